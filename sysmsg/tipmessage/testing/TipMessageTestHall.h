#pragma once
// The fixture of the tip-message tests: the stand-in hall with the Bantry.dll controls, the style
// manager, the download centre (tasks held), the statistics service, the own-player manager (game
// VIP or not), the login data (UIN 10001), the picture decoder, a temporary drive C: and the manual
// clock; the tip-message control and display made and wired as the builder does.
#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "ownplayer/records/TelluBaseUserInfo.h"
#include "platform/bantry/SkinControls.h"
#include "platform/bantry/UiServices.h"
#include "platform/dlcentre/CDownloadCenter.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/hallsvc/CLoginStandIn.h"
#include "platform/lmstring/LMString.h"
#include "platform/statreport/StatReportCenterStandIn.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/testkit/HallTest.h"
#include "platform/user32/Windows.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "sysmsg/tipmessage/CADTip2UIProvider.h"
#include "sysmsg/tipmessage/CTipMessage2Control.h"
#include "sysmsg/tipmessage/CTipMessage2Display.h"

namespace tipmessagetesting {

constexpr uint32_t kUin = 10001;
constexpr uint32_t kNow = 777;

struct Item {
    int32_t kind;
    std::u16string text1;
    std::u16string text2;
};

inline std::vector<uint8_t> BitmapFile(int32_t width, int32_t height) {
    gdi::PixelImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height, 0xFF336699u);
    return gdi::EncodeBitmap(image);
}

class TipMessageTestHall : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        ui.Install(Hall().Context(), Hall().Objects());
        tessaly2::RegisterClasses();
        centre.SetHoldTasks(true);
        stats.SetCurrentTime(kNow);
        TelluBaseUserInfo info;
        info.Set<TelluBaseUserInfo::Uin>(kUin);
        login.SetBaseUserInfo(std::vector<uint8_t>(info.data(), info.data() + info.kSize));
        ON_CALL(idento, IsLumoraSuperPlayer()).WillByDefault([this] { return vip; });
        Hall().Objects().RegisterGlobalObject(kDownloadCenterId, &centre);
        Hall().Objects().RegisterGlobalObject(kStatReportCenterGlobalId, &stats);
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &idento);
        Hall().Objects().RegisterGlobalObject(kLoginGlobalId, &login);
        LoadConfig(u"[OfflineMsg]\nEnable=2\n");
        const std::pair<uint32_t, std::u16string> strings[] = {
            {37259, u"Lumora tips"}, {65167, u"Watch"}, {62032, u"Close tip"}, {37271, u"No more tips"}};
        for (const auto& [id, text] : strings) lmstring::SetString(id, text);
        win::SetMaximizedSize(1280, 760);
        RegisterModuleClass<CTipMessage2Control>(kTipMessage2ControlClassId);
        RegisterModuleClass<CTipMessage2Display>(kTipMessage2DisplayClassId);
        RegisterModuleClass<CADTip2UIProvider>(kADTip2UIProviderClassId);
        control = Create<CTipMessage2Control>(kTipMessage2ControlClassId);
        display = Create<CTipMessage2Display>(kTipMessage2DisplayClassId);
        ASSERT_TRUE(control && display);
        ASSERT_TRUE(display->Initialize(nullptr, control));
    }
    void TearDown() override {
        display->Finalize();
        Release(display);
        Release(control);
        Hall().Context().FlushDeferredReleases();
        EXPECT_EQ(Count(kSkinADTipClassId), 0u) << "a tip window outlived the display";
        EXPECT_TRUE(ui.Styles().Registered().empty()) << "a control is still registered with the style manager";
        EXPECT_EQ(centre.SinkCount(), 0u);
        for (uint32_t id : {kDownloadCenterId, kStatReportCenterGlobalId, kIdentoManagerGlobalId, kLoginGlobalId})
            Hall().Objects().UnregisterGlobalObject(id);
        tessaly2::UnregisterClasses();
        ui.Uninstall(Hall().Context(), Hall().Objects());
        win::ResetWindows();
        HallTest::TearDown();
    }

    // A type-15 message as the manager hands it to the control.
    void Send(uint32_t type, const std::u16string& title, const std::u16string& content, const std::vector<Item>& items,
              int32_t duration = 0) {
        SystemMessageInfo message;
        message.nType = 15;
        message.nSubType = type;
        message.nParam = duration;
        SystemMessageInfo::CopyText(message.szTitle, title);
        SystemMessageInfo::CopyText(message.szContent, content);
        message.shItemCount = static_cast<int16_t>(items.size());
        for (size_t i = 0; i < items.size(); ++i) message.items[i] = {items[i].kind, items[i].text1, items[i].text2};
        Deliver([&] { control->OnSystemMessage(&message); });
    }
    void SendText(const std::u16string& content, int32_t duration = 0) {
        Send(1, u"Caption", content, {{0, u"", u"lumora://watch"}, {1, u"Season", u"http://games.example/s"}},
             duration);
    }
    void SendPicture(const std::u16string& address, uint32_t type = 2) {
        Send(type, u"Caption", u"Body", {{0, u"Go", u"lumora://watch"}, {1, u"Title", u""}, {2, address, u""}});
    }
    // The picture as if downloaded into the hall's download folder.
    void PutPicture(const std::string& name, int32_t width = 80, int32_t height = 60) {
        drive.PutFile("Lumora/download/" + name, BitmapFile(width, height));
    }

    size_t Count(uint32_t classId) {
        size_t n = 0;
        for (const auto& made : ui.Factory().Outstanding()) n += made.classId == classId ? 1 : 0;
        return n;
    }
    template <class T = ISkinWindow>
    T* Find(uint32_t classId, uint32_t controlId = 0) {
        for (const auto& made : ui.Factory().Outstanding()) {
            bantry::SkinState* state = bantry::StateOf(made.object);
            if (made.classId == classId && state && (!controlId || state->controlId == controlId))
                return dynamic_cast<T*>(made.object);
        }
        return nullptr;
    }
    ISkinADTip* Tip() {
        auto* tip = Find<ISkinADTip>(kSkinADTipClassId);
        bantry::SkinState* state = bantry::StateOf(tip);
        return state && state->visible ? tip : nullptr;
    }
    std::u16string Text(uint32_t classId, uint32_t id) {
        ISkinWindow* c = Find(classId, id);
        return c ? std::u16string(c->GetWindowText()) : u"<none>";
    }
    void Click(uint32_t classId, uint32_t id) {
        ISkinWindow* c = Find(classId, id);
        ASSERT_NE(c, nullptr) << std::hex << classId << " " << id;
        Deliver([&] { EXPECT_TRUE(bantry::Click(c)); });
    }
    std::vector<std::u16string> Ran() {
        std::vector<std::u16string> ran;
        for (const auto& c : Commands()) ran.push_back(c.command);
        return ran;
    }
    std::u16string UserConfig() { return u"C:\\Lumora\\Config\\Users\\10001\\Config.ini"; }

    bantry::UiServices ui;
    win::ScopedTempDrive drive;
    tessaly2::ScopedManualClock clock;
    dlcentre::CDownloadCenter centre{u"C:\\Download"};
    statreport::StatReportCenterStandIn stats;
    ::testing::NiceMock<MockIdentoManager> idento;
    hallsvc::CLoginStandIn login;
    bool vip = false;
    CTipMessage2Control* control = nullptr;
    CTipMessage2Display* display = nullptr;
};

}  // namespace tipmessagetesting
