#include "sysmsg/normaltip/CLayoutParserHelper.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/brivant/Brivant.h"
#include "platform/dlcentre/CDownloadCenter.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/kiv/CRootView.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/kiv/KivDriver.h"
#include "platform/sdk/IBubbleTipManager.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/testkit/HallTest.h"
#include "platform/user32/Windows.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "sysmsg/standin/RecordingSystemMessageManager.h"
#include "sysmsg/testing/OfflineMessageBytes.h"

namespace {

using ::testing::Return;

const char kTipLayout[] = R"(<kiv>
  <view name="OfflineTip" width="300" height="200">
    <label name="Label_Text" text="plain"/>
    <image name="Image_Pic"/>
    <imagebtn name="ID_Cancel"/>
    <checkbox name="CheckBox_No_Remind"/>
  </view>
</kiv>
)";

const char kMainLayout[] = R"(<kiv><view name="Main" width="800" height="600"/></kiv>)";

constexpr const char* kData = R"(<OfflineData><Control type="Label" id="Label_Text" caption="hi"/></OfflineData>)";

// What the window told its display, in order: "shown 1", "ended 4", ...
class TipEvents final : public ILayoutParserHelperEvent {
public:
    int32_t IsValid() override { return 1; }
    void OnTipShown(int32_t kind) override { journal.push_back("shown " + std::to_string(kind)); }
    void OnTipEnded(int32_t kind) override { journal.push_back("ended " + std::to_string(kind)); }
    std::vector<std::string> journal;
};

struct Message {
    uint32_t kind = OfflineMessage::kOfflineTip;
    uint32_t displayTime = 0;
    uint32_t showDuration = 5;
    uint32_t service = 100;
    uint32_t subService = 7;
    uint32_t msgId = 42;
};

class LayoutParserHelperTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        tessaly2::RegisterClasses();
        brivant::Install();
        drive.CreateFolder("Lumora/Res/OfflineMsg");
        drive.CreateFolder("downloads");
        drive.PutFile("downloads/OfflineMsg12.kiv", kTipLayout);
        drive.PutFile("downloads/Main.kiv", kMainLayout);
        PutData(kData);
        win::SetMaximizedSize(1280, 760);
        LoadConfig(u"[OfflineMsg]\nPreUrl=http://dl.example/\nDownTimeOut=5000\n");
        ON_CALL(idento, GetUin()).WillByDefault(Return(10001));
        ON_CALL(idento, GetNickName()).WillByDefault(Return(u"Nick"));
        Hall().Objects().RegisterGlobalObject(kDownloadCenterId, &centre);
        Hall().Objects().RegisterGlobalObject(KIV::kRootViewLoaderId, &loader);
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &idento);
        Hall().Objects().RegisterGlobalObject(kSystemMessageManagerGlobalId, &messages);
        centre.SetHoldTasks(true);
        main = loader.LoadRootView(u"C:\\downloads\\Main.kiv", nullptr, 0, 1);
        ASSERT_TRUE(main);
        (void)main->CreateViewWindow(nullptr);
        window = std::make_unique<CLayoutParserHelper>();
        (void)window->Init(&Hall().Context());
        ASSERT_TRUE(window->Initialize());
        window->AddEventSink(&events, 0);
    }
    void TearDown() override {
        window->RemoveEventSink(&events);
        window->Finalize();
        window.reset();
        main.reset();
        for (uint32_t id :
             {kDownloadCenterId, KIV::kRootViewLoaderId, kIdentoManagerGlobalId, kSystemMessageManagerGlobalId})
            Hall().Objects().UnregisterGlobalObject(id);
        brivant::Uninstall();
        tessaly2::UnregisterClasses();
        win::ResetWindows();
        HallTest::TearDown();
    }

    // The files as the tip finds them in its folder ("Res\OfflineMsg\" of the hall).
    void PutTipFiles() {
        drive.PutFile("Lumora/Res/OfflineMsg/OfflineMsg12.kiv", kTipLayout);
        drive.PutFile("Lumora/Res/OfflineMsg/OfflineMsg12_data3.xml", data);
    }
    // The data file the download centre serves.
    void PutData(const std::string& file) {
        data = file;
        drive.PutFile("downloads/OfflineMsg12_data3.xml", file);
    }
    void Load(const Message& m, int32_t replay = 0) {
        sysmsgtesting::ByteList record = sysmsgtesting::OfflineRecord(m.kind, m.showDuration, {}, 0, -1, m.msgId);
        sysmsgtesting::Put<uint32_t>(record, OfflineMessage::DisplayIndex::kOffset, 12);
        sysmsgtesting::Put<uint32_t>(record, OfflineMessage::DisplayVer::kOffset, 3);
        sysmsgtesting::Put<uint32_t>(record, OfflineMessage::DisplayTime::kOffset, m.displayTime);
        sysmsgtesting::Put<uint32_t>(record, OfflineMessage::ServiceType::kOffset, m.service);
        sysmsgtesting::Put<uint32_t>(record, OfflineMessage::SubServiceType::kOffset, m.subService);
        Deliver([&] { window->LoadOfflineMessage(record.data(), static_cast<uint32_t>(record.size()), replay); });
    }
    // A held task runs: its file is written (when the centre has it) and its status told.
    void Finish(size_t task, int32_t status = IDownloadCenter::kTaskFinished) {
        const dlcentre::CDownloadCenter::Task t = centre.Tasks().at(task);
        if (status == IDownloadCenter::kTaskFinished) {
            ASSERT_EQ(centre.RunTask(t.address, t.localPath), 0);
        }
        Deliver([&] { centre.Report(t.id, status); });
    }
    void Advance(uint32_t milliseconds) {
        Deliver([&] { clock->Advance(milliseconds); });
    }
    kiv::CToolTipManager& ToolTips() { return dynamic_cast<kiv::CRootView*>(main.get())->ToolTips(); }
    std::vector<std::u16string> BubbleOperations() {
        std::vector<std::u16string> operations;
        for (const auto& call : ToolTips().BubbleCalls()) operations.push_back(call.operation);
        return operations;
    }
    KIV::IRootView* TipView() { return window->GetTipRootView(); }

    win::ScopedTempDrive drive;
    tessaly2::ScopedManualClock clock;
    dlcentre::CDownloadCenter centre{u"C:\\downloads"};
    kiv::CRootViewLoader loader;
    ::testing::NiceMock<MockIdentoManager> idento;
    RecordingSystemMessageManager messages;
    boost::shared_ptr<KIV::IRootView> main;
    std::unique_ptr<CLayoutParserHelper> window;
    TipEvents events;
    std::string data;
};

using Operations = std::vector<std::u16string>;

// The bubble's record, byte for byte, for the offline-tip window (kind 1, lower right of the work
// area, top-most) and the bubble window (kind 4, a child of the main window at a fixed point).
TEST_F(LayoutParserHelperTest, TheBubbleRecordOfEachKind) {
    PutTipFiles();
    struct Case {
        uint32_t kind;
        bool bubbleWindow;
        int32_t x, y;
    };
    for (const Case& c : {Case{1, false, 1280 - 300 - 20, 760 - 200}, Case{4, true, 76, 54}}) {
        SCOPED_TRACE(c.kind);
        window->AttachRootView(main.get(), c.bubbleWindow);
        events.journal.clear();
        Message m;
        m.kind = c.kind;
        Load(m);
        ASSERT_NE(TipView(), nullptr);
        const auto& add = ToolTips().BubbleCalls().at(ToolTips().BubbleCalls().size() - 2);
        ASSERT_EQ(add.operation, u"AddBubbleTip");
        KIV::BubbleTipInfo expected;
        expected.Set<KIV::BubbleTipInfo::FieldMask>(0x1D);
        expected.Set<KIV::BubbleTipInfo::ShowDuration>(5000);
        expected.Set<KIV::BubbleTipInfo::Word584>(0);
        expected.Set<KIV::BubbleTipInfo::PointX>(c.x);
        expected.Set<KIV::BubbleTipInfo::PointY>(c.y);
        expected.Set<KIV::BubbleTipInfo::PositionSet>(1);
        expected.Set<KIV::BubbleTipInfo::BubbleId>(1002);
        expected.Set<KIV::BubbleTipInfo::Word1128>(0);
        expected.Set<KIV::BubbleTipInfo::Word1132>(0);
        EXPECT_EQ(std::vector<uint8_t>(add.info.data(), add.info.data() + add.info.kSize),
                  std::vector<uint8_t>(expected.data(), expected.data() + expected.kSize));
        EXPECT_EQ(add.view, TipView());
        EXPECT_EQ(ToolTips().BubbleCalls().back().operation, u"ShowBubbleTip");
        EXPECT_EQ(events.journal, std::vector<std::string>{"shown " + std::to_string(c.kind)});
        EXPECT_EQ(dynamic_cast<kiv::CRootView*>(TipView())->EventPreparations(), 1);
        EXPECT_EQ(TipView()->GetParentWindow(), c.bubbleWindow ? main->GetHWND() : nullptr);
        EXPECT_EQ(win::IsWindowTopMost(TipView()->GetHWND()), c.kind == 1 ? 1 : 0);
        EXPECT_EQ(std::u16string(TipView()->FindControl(u"Label_Text")->GetText()), u"hi");
        // The bubble's duration ends the tip; its view is closed.
        Advance(5000);
        EXPECT_EQ(events.journal.back(), "ended " + std::to_string(c.kind));
        EXPECT_EQ(TipView(), nullptr);
        EXPECT_EQ(messages.noLongerRemindRequests, 0);
    }
}

// Missing files are fetched from "PreUrl" + "OfflineMsg/" with the configured time-out; the tip
// builds once the last of them is there, and a download that fails or cannot start ends it once,
// abandoning the other one.
TEST_F(LayoutParserHelperTest, MissingFilesAreFetchedAndAnyFailureEndsTheTipOnce) {
    window->AttachRootView(main.get(), false);
    struct Case {
        const char* what;
        bool layoutThere, dataThere;
        int32_t acceptLimit;               // -1: the centre takes every task
        std::vector<int32_t> statuses;     // told to the tasks in order
        std::vector<std::string> journal;  // what the display hears
        bool built;
    };
    const Case cases[] = {
        {"data missing", true, false, -1, {5}, {"shown 1"}, true},
        {"layout missing", false, true, -1, {5}, {"shown 1"}, true},
        {"both missing, both come", false, false, -1, {5, 5}, {"shown 1"}, true},
        {"both missing, the layout fails", false, false, -1, {4, 5}, {"ended 1"}, false},
        {"both missing, the data fails", false, false, -1, {5, 4}, {"ended 1"}, false},
        {"the data cannot start", false, false, 1, {5}, {"ended 1"}, false},
        {"nothing can start", false, true, 0, {}, {"ended 1"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(drive.Host("Lumora/Res/OfflineMsg"));
        drive.CreateFolder("Lumora/Res/OfflineMsg");
        if (c.layoutThere) drive.PutFile("Lumora/Res/OfflineMsg/OfflineMsg12.kiv", kTipLayout);
        if (c.dataThere) drive.PutFile("Lumora/Res/OfflineMsg/OfflineMsg12_data3.xml", data);
        const size_t first = centre.Tasks().size();
        const size_t adds = ToolTips().BubbleCalls().size();
        centre.SetAcceptLimit(c.acceptLimit < 0 ? -1 : static_cast<int32_t>(first) + c.acceptLimit);
        events.journal.clear();
        Load(Message{});
        for (size_t i = 0; i < c.statuses.size(); ++i) {
            if (i == 0) {
                EXPECT_TRUE(events.journal.empty() || !c.built) << "built before its files were there";
            }
            Finish(first + i, c.statuses[i]);
        }
        EXPECT_EQ(events.journal, c.journal);
        EXPECT_EQ(ToolTips().BubbleCalls().size() > adds, c.built);
        for (size_t i = first; i < centre.Tasks().size(); ++i) {
            const auto& task = centre.Tasks()[i];
            EXPECT_EQ(task.kind, 1);
            EXPECT_EQ(task.flags, 0);
            const std::u16string name = task.localPath.substr(task.localPath.rfind(u'\\') + 1);
            EXPECT_EQ(task.localPath, u"C:\\Lumora\\Res\\OfflineMsg\\" + name);
            EXPECT_EQ(task.address, u"http://dl.example/OfflineMsg/" + name);
            if (task.id != 0) {
                EXPECT_EQ(task.timeOut, 5000u);
            }
        }
        Advance(60000);  // the tip's bubble ends, if it showed
    }
    centre.SetAcceptLimit(-1);
}

// A download still running when "DownTimeOut" passes fails and ends the tip.
TEST_F(LayoutParserHelperTest, ADownloadThatTimesOutEndsTheTip) {
    window->AttachRootView(main.get(), false);
    drive.PutFile("Lumora/Res/OfflineMsg/OfflineMsg12.kiv", kTipLayout);
    Load(Message{});
    Advance(4999);
    EXPECT_TRUE(events.journal.empty());
    Advance(1);
    EXPECT_EQ(events.journal, std::vector<std::string>{"ended 1"});
    EXPECT_TRUE(Logged(u"[OfflineMsg] Download DataFile Failed"));
}

// Without the main window's tool-tip manager nothing shows and nothing ends; a layout that does
// not load ends the tip without a bubble.
TEST_F(LayoutParserHelperTest, NoToolTipManagerWaitsAndABrokenLayoutEndsWithoutABubble) {
    PutTipFiles();
    Load(Message{});
    EXPECT_TRUE(events.journal.empty());
    EXPECT_EQ(TipView(), nullptr);
    window->AttachRootView(main.get(), false);
    drive.PutFile("Lumora/Res/OfflineMsg/OfflineMsg12.kiv", "<kiv>");
    Load(Message{});
    EXPECT_EQ(events.journal, std::vector<std::string>{"ended 1"});
    EXPECT_TRUE(ToolTips().BubbleCalls().empty());
}

// A picture still coming when the display time has passed shows the tip on its arrival; a replay
// shows at once and fetches nothing.
TEST_F(LayoutParserHelperTest, ALatePictureShowsTheTipAndAReplayShowsAtOnce) {
    window->AttachRootView(main.get(), false);
    PutData(
        R"(<OfflineData><Control type="Image" id="Image_Pic" image_addr="pics/late.bmp" default_img="default.bmp"/></OfflineData>)");
    PutTipFiles();
    gdi::PixelImage image;
    image.width = image.height = 2;
    image.pixels.assign(4, 0xff00ff);
    const std::vector<uint8_t> bytes = gdi::EncodeBitmap(image);
    drive.PutFile("downloads/late.bmp", std::string(bytes.begin(), bytes.end()));
    drive.PutFile("Lumora/Res/default.bmp", std::string(bytes.begin(), bytes.end()));
    drive.CreateFolder("Lumora/Res/pics");
    LoadConfig(u"[OfflineMsg]\nPreUrl=http://dl.example/\nDownTimeOut=60000\n");
    ASSERT_TRUE(window->Initialize());
    Message m;
    m.displayTime = 10;
    m.showDuration = 0;
    Load(m);
    ASSERT_EQ(centre.Tasks().size(), 1u);
    EXPECT_EQ(centre.Tasks()[0].timeOut, 60000u);
    EXPECT_EQ(centre.Tasks()[0].localPath, u"C:\\Lumora\\Res\\pics\\late.bmp");
    Advance(10000);
    EXPECT_EQ(events.journal, std::vector<std::string>{});
    Advance(2000);
    Finish(0);
    EXPECT_EQ(events.journal, std::vector<std::string>{"shown 1"});
    EXPECT_EQ(TipView()->FindControl(u"Image_Pic")->GetImage()->GetPath(), std::u16string(u"pics\\late.bmp"));
    Deliver([&] { (void)ToolTips().HideBubbleTip(window->TipHandleForTesting(), 1); });
    EXPECT_EQ(events.journal.back(), "ended 1");

    // The replay: DisplayTime counts as 0 and the picture not at hand takes its default.
    std::filesystem::remove(drive.Host("Lumora/Res/pics/late.bmp"));
    events.journal.clear();
    Load(m, 1);
    EXPECT_EQ(events.journal, std::vector<std::string>{"shown 1"});
    EXPECT_EQ(centre.Tasks().size(), 1u);
    EXPECT_EQ(TipView()->FindControl(u"Image_Pic")->GetImage()->GetPath(), std::u16string(u"default.bmp"));
}

// A web tip waits for its page at most 10 s: a silent page ends it unseen, one that asks to show
// shows it at once (or when its display time passes).
TEST_F(LayoutParserHelperTest, AWebTipShowsWhenItsPageAsksAndEndsUnseenWhenItStaysSilent) {
    window->AttachRootView(main.get(), false);
    PutTipFiles();
    Message web;
    web.service = CLayoutParserHelper::kWebTipService;
    web.showDuration = 0;
    Load(web);
    Advance(9999);
    EXPECT_TRUE(events.journal.empty());
    Advance(1);
    EXPECT_EQ(events.journal, std::vector<std::string>{"ended 1"});
    EXPECT_EQ(BubbleOperations(), (Operations{u"InitBubbleTip", u"AddBubbleTip", u"RemoveBubbleTip"}));
    EXPECT_EQ(TipView(), nullptr);
    EXPECT_TRUE(Logged(u"[OfflineMsg] Web Tip, Never Get order to show!"));

    struct Case {
        uint32_t displayTime;
        uint32_t askAt, shownAt;
    };
    for (const Case& c : {Case{0, 3000, 3000}, Case{5, 2000, 5000}}) {
        SCOPED_TRACE(c.displayTime);
        events.journal.clear();
        web.displayTime = c.displayTime;
        Load(web);
        Advance(c.askAt);
        Deliver([&] { window->OnWebPageShowRequest(); });
        EXPECT_EQ(events.journal.empty(), c.shownAt > c.askAt);
        Advance(c.shownAt - c.askAt);
        EXPECT_EQ(events.journal, std::vector<std::string>{"shown 1"});
        Advance(20000);  // the wait timer was stopped
        EXPECT_EQ(events.journal, std::vector<std::string>{"shown 1"});
        Deliver([&] { (void)ToolTips().HideBubbleTip(window->TipHandleForTesting(), 1); });
    }
}

// A full-screen program opening while the tip shows hides the bubble, which ends the tip.
TEST_F(LayoutParserHelperTest, AFullScreenProgramHidesAndEndsTheTip) {
    window->AttachRootView(main.get(), false);
    PutTipFiles();
    Message m;
    m.showDuration = 0;
    Load(m);
    ASSERT_NE(TipView(), nullptr);
    Deliver([&] { kiv::FullScreenApp(TipView(), false); });
    EXPECT_EQ(events.journal, std::vector<std::string>{"shown 1"});
    Deliver([&] { kiv::FullScreenApp(TipView(), true); });
    EXPECT_EQ(events.journal, (std::vector<std::string>{"shown 1", "ended 1"}));
    EXPECT_EQ(ToolTips().BubbleCalls().back().flag, 1);
    EXPECT_EQ(TipView(), nullptr);
    EXPECT_TRUE(ToolTips().BubbleTips().empty());
}

// A ticked do-not-remind box asks the server, when the bubble hides, not to show the message
// again, unless the data file keeps the choice local.
TEST_F(LayoutParserHelperTest, TheDoNotRemindRequestUnlessTheChoiceStaysLocal) {
    window->AttachRootView(main.get(), true);
    struct Case {
        const char* control;
        bool tick;
        int requests;
    };
    const Case cases[] = {
        {R"(<Control type="CheckBox" id="CheckBox_No_Remind"/>)", true, 1},
        {R"(<Control type="CheckBox" id="CheckBox_No_Remind" save_local="1"/>)", true, 0},
        {R"(<Control type="CheckBox" id="CheckBox_No_Remind"/>)", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        PutData(std::string("<OfflineData>") + c.control + "</OfflineData>");
        PutTipFiles();
        messages.remindRequests.clear();
        Message m;
        m.kind = OfflineMessage::kBubbleTip;
        m.service = 300;
        m.subService = 9;
        m.msgId = 0x01020304;
        Load(m);
        if (c.tick) Deliver([&] { ASSERT_TRUE(kiv::Click(TipView()->FindControl(u"CheckBox_No_Remind"))); });
        EXPECT_EQ(window->NoRemindCheckedForTesting(), c.tick);
        Advance(5000);
        EXPECT_EQ(events.journal.back(), "ended 4");
        ASSERT_EQ(static_cast<int>(messages.remindRequests.size()), c.requests);
        if (c.requests == 0) continue;
        NoLongerRemindRequest expected;
        expected.Set<NoLongerRemindRequest::MsgKind>(4);
        expected.Set<NoLongerRemindRequest::MsgId>(0x01020304);
        expected.Set<NoLongerRemindRequest::ServiceType>(300);
        expected.Set<NoLongerRemindRequest::SubServiceType>(9);
        const NoLongerRemindRequest& sent = messages.remindRequests[0];
        EXPECT_EQ(std::vector<uint8_t>(sent.data(), sent.data() + sent.kSize),
                  std::vector<uint8_t>(expected.data(), expected.data() + expected.kSize));
    }
}

}  // namespace
