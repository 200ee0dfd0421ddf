#pragma once
// The fixture of the tip-message tests: the tip kinds' hall (sysmsg/common/testing) with the
// download centre (tasks held), the statistics service, the own-player manager (game VIP or not),
// the login data (UIN 10001) and the picture decoder; the tip-message control and display made and
// wired as the builder does.
#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "ownplayer/records/TelluBaseUserInfo.h"
#include "platform/dlcentre/CDownloadCenter.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/hallsvc/CLoginStandIn.h"
#include "platform/lmstring/LMString.h"
#include "platform/statreport/StatReportCenterStandIn.h"
#include "sysmsg/common/testing/TipTestHall.h"
#include "sysmsg/tipmessage/CADTip2UIProvider.h"
#include "sysmsg/tipmessage/CTipMessage2Control.h"
#include "sysmsg/tipmessage/CTipMessage2Display.h"

namespace tipmessagetesting {

constexpr uint32_t kUin = 10001;
constexpr uint32_t kNow = 777;

// One entry of a message's item list, copied field by field into message.items by Send. Which text
// carries an address depends on the sender below: SendText puts addresses in text2, SendPicture
// puts the picture's address in text1 of its third item.
struct Item {
    int32_t kind;
    std::u16string text1;
    std::u16string text2;
};

// The encoded bytes of a bitmap filled with a single colour; 80 x 60 gives 4800 equal pixels. The
// width is widened to size_t before the multiplication, so the product is not computed in 32-bit
// int.
inline std::vector<uint8_t> BitmapFile(int32_t width, int32_t height) {
    gdi::PixelImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height, 0xFF336699u);
    return gdi::EncodeBitmap(image);
}

class TipMessageTestHall : public tiptesting::TipTestHall {
protected:
    void SetUp() override {
        TipTestHall::SetUp();
        centre.SetHoldTasks(true);
        stats.SetCurrentTime(kNow);
        TelluBaseUserInfo info;
        info.Set<TelluBaseUserInfo::Uin>(kUin);
        login.SetBaseUserInfo(std::vector<uint8_t>(info.data(), info.data() + info.kSize));
        // The lambda reads vip at each call, so a test may change the flag after SetUp and the
        // next question gets the new answer.
        ON_CALL(idento, IsLumoraSuperPlayer()).WillByDefault([this] { return vip; });
        // The services are members of the fixture registered by address. They have to be
        // unregistered in TearDown, before the fixture is destroyed, or the hall would keep
        // dangling pointers.
        Hall().Objects().RegisterGlobalObject(kDownloadCenterId, &centre);
        Hall().Objects().RegisterGlobalObject(kStatReportCenterGlobalId, &stats);
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &idento);
        Hall().Objects().RegisterGlobalObject(kLoginGlobalId, &login);
        const std::pair<uint32_t, std::u16string> strings[] = {
            {37259, u"Lumora tips"}, {65167, u"Watch"}, {62032, u"Close tip"}, {37271, u"No more tips"}};
        for (const auto& [id, text] : strings) lmstring::SetString(id, text);
        // The provider's class is registered although nothing here creates one.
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
        // Releases that were put off are carried out before the sinks are counted; an object still
        // waiting for its release could otherwise be counted as a sink left behind in the download
        // centre.
        Hall().Context().FlushDeferredReleases();
        EXPECT_EQ(centre.SinkCount(), 0u);
        for (uint32_t id : {kDownloadCenterId, kStatReportCenterGlobalId, kIdentoManagerGlobalId, kLoginGlobalId})
            Hall().Objects().UnregisterGlobalObject(id);
        TipTestHall::TearDown();
    }

    // A type-15 message as the manager hands it to the control.
    void Send(uint32_t type, const std::u16string& title, const std::u16string& content, const std::vector<Item>& items,
              int32_t duration = 0) {
        // The loop below does not compare the list with SystemMessageInfo::kMaxItems, so a test
        // keeps its list within that limit. The lambda given to Deliver refers to this local
        // message, which lives only until Send returns.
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
    // A tip of sub-type 1 with two items: the first has an address and no text, the second has
    // both.
    void SendText(const std::u16string& content, int32_t duration = 0) {
        Send(1, u"Caption", content, {{0, u"", u"lumora://watch"}, {1, u"Season", u"http://games.example/s"}},
             duration);
    }
    // A tip with three items, the picture's address being the first text of the last one. The
    // sub-type is 2 unless the test passes another.
    void SendPicture(const std::u16string& address, uint32_t type = 2) {
        Send(type, u"Caption", u"Body", {{0, u"Go", u"lumora://watch"}, {1, u"Title", u""}, {2, address, u""}});
    }
    // The picture as if downloaded into the hall's download folder.
    void PutPicture(const std::string& name, int32_t width = 80, int32_t height = 60) {
        // The content is a bitmap whatever extension the name carries; the name is appended to the
        // folder as given.
        drive.PutFile("Lumora/download/" + name, BitmapFile(width, height));
    }

    // The folder 10001 is kUin written out by hand, so the two must change together.
    std::u16string UserConfig() { return u"C:\\Lumora\\Config\\Users\\10001\\Config.ini"; }

    dlcentre::CDownloadCenter centre{u"C:\\Download"};
    statreport::StatReportCenterStandIn stats;
    ::testing::NiceMock<MockIdentoManager> idento;
    hallsvc::CLoginStandIn login;
    bool vip = false;
    // Both pointers come from Create in SetUp and are given back with Release in TearDown.
    CTipMessage2Control* control = nullptr;
    CTipMessage2Display* display = nullptr;
};

}  // namespace tipmessagetesting
