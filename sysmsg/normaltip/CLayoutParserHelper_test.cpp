#include "sysmsg/normaltip/CLayoutParserHelper.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "ownplayer/manager/testing/FakeSelfVipInfoHelper.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "ownplayer/records/IdentoBriefInfo.h"
#include "ownplayer/records/PlatLevelInfo.h"
#include "platform/bantry/SkinControls.h"
#include "platform/bantry/UiServices.h"
#include "platform/brivant/Brivant.h"
#include "platform/dlcentre/CDownloadCenter.h"
#include "platform/figurel/GameShowWrapper.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/kiv/CRootView.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/kiv/KivControls.h"
#include "platform/kiv/KivDriver.h"
#include "platform/lumora/LobbyControllerStandIn.h"
#include "platform/lumora/PlatMissionManagerStandIn.h"
#include "platform/sdk/IBubbleTipManager.h"
#include "platform/statreport/StatReportCenterStandIn.h"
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
    <hyperlink name="Link_Go"/>
    <checkimagebtn name="Check_Go"/>
    <imagebtn name="Img_Go"/>
    <richlabel name="Rich_Text"/>
    <imagebtn name="Imagebtn_Avatar" x="20" y="30" width="80" height="90"/>
    <browser name="Web_Page"/>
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
        ui.Install(Hall().Context(), Hall().Objects());
        figurel::RegisterGameShowClass();
        figurel::ClearGameShowCalls();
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
        Hall().Objects().RegisterGlobalObject(kStatReportCenterGlobalId, &stats);
        Hall().Objects().RegisterGlobalObject(kLobbyControllerGlobalId, &lobby);
        Hall().Objects().RegisterGlobalObject(kPlatMissionManagerGlobalId, &missions);
        lobby.SetVersion(0x05060708);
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
        EXPECT_EQ(figurel::LiveGameShowCount(), 0u) << "an avatar show outlived the window";
        for (uint32_t id :
             {kDownloadCenterId, KIV::kRootViewLoaderId, kIdentoManagerGlobalId, kSystemMessageManagerGlobalId,
              kStatReportCenterGlobalId, kLobbyControllerGlobalId, kPlatMissionManagerGlobalId})
            Hall().Objects().UnregisterGlobalObject(id);
        figurel::UnregisterGameShowClass();
        ui.Uninstall(Hall().Context(), Hall().Objects());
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

    bantry::UiServices ui;
    win::ScopedTempDrive drive;
    tessaly2::ScopedManualClock clock;
    dlcentre::CDownloadCenter centre{u"C:\\downloads"};
    kiv::CRootViewLoader loader;
    ::testing::NiceMock<MockIdentoManager> idento;
    RecordingSystemMessageManager messages;
    statreport::StatReportCenterStandIn stats;
    lumora::LobbyControllerStandIn lobby;
    lumora::PlatMissionManagerStandIn missions;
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
        EXPECT_EQ(win::GetWindowLongW(TipView()->GetHWND(), win::GWL_EXSTYLE) & 0x80, 0x80);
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

namespace {

// The click record as the statistics service gets it: the header of a fresh record, then the
// words at 140 (the hall version) to 160 and the texts.
std::vector<uint8_t> ClickBytes(std::vector<uint32_t> words, std::vector<std::u16string> texts) {
    ClickReportInfo record;
    record.Set<ClickReportInfo::HallVersion>(0x05060708);
    for (size_t i = 0; i < words.size(); ++i) std::memcpy(record.data() + 144 + 4 * i, &words[i], 4);
    const size_t textAt[] = {172, 300, 428, 556};
    for (size_t i = 0; i < texts.size(); ++i)
        std::memcpy(record.data() + textAt[i], texts[i].data(), texts[i].size() * 2);
    return std::vector<uint8_t>(record.data(), record.data() + record.kSize);
}

std::vector<uint8_t> DataBytes(uint32_t id, std::vector<int32_t> values, std::u16string text = {}) {
    std::vector<uint8_t> record(3752);
    const uint32_t header[] = {3752, id, id};
    std::memcpy(record.data(), header, sizeof header);
    const uint32_t count = static_cast<uint32_t>(values.size());
    std::memcpy(record.data() + 20, &count, 4);
    std::memcpy(record.data() + 24, values.data(), values.size() * 4);
    const uint32_t texts = text.empty() ? 0 : 1;
    std::memcpy(record.data() + 144, &texts, 4);
    std::memcpy(record.data() + 148, text.data(), text.size() * 2);
    return record;
}

const char kClickData[] = R"(<OfflineData>
  <Control type="HyperLink" id="Link_Go" href="http://a.example/1" stat_id="11"/>
  <Control type="CheckImageBoxBtn" id="Check_Go" href="lumora://gotogame?GAMEID=123" click_close="1" stat_id="12"/>
  <Control type="ImageButton" id="Img_Go" href="http://b.example/"/>
  <Control type="ImageButton" id="ID_Cancel" href="http://cancel.example/" stat_id="13"/>
  <Control type="RichLabel" id="Rich_Text" caption="go &lt;a&gt;http://c.example/&lt;/a&gt;" click_close="true"/>
  <Control type="CheckBox" id="CheckBox_No_Remind" stat_id="14"/>
</OfflineData>)";

std::vector<std::u16string> Addresses(const std::vector<lumora::ExecutedCommand>& commands) {
    std::vector<std::u16string> out;
    for (const auto& c : commands) out.push_back(c.command + u"," + std::u16string(1, u'0' + c.a));
    return out;
}

// Each kind of control: what a click opens (with the executor's first word 1), whether the tip
// ends, and the control-click report of a control with a statistics id, sent before anything else.
TEST_F(LayoutParserHelperTest, TheClickTablePerControlKind) {
    window->AttachRootView(main.get(), false);
    PutData(kClickData);
    PutTipFiles();
    struct Case {
        const char16_t* control;
        std::vector<std::u16string> opened;
        int32_t statId;  // 0: no control-click report
        bool ends;
    };
    const Case cases[] = {
        {u"Link_Go", {u"http://a.example/1,1"}, 11, false},
        {u"Check_Go", {u"lumora://gotogame?GAMEID=123,1"}, 12, true},
        {u"Img_Go", {u"http://b.example/,1"}, 0, false},
        {u"ID_Cancel", {}, 13, true},
        {u"Rich_Text", {u"http://c.example/,1"}, 0, true},
        {u"CheckBox_No_Remind", {}, 14, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(win::Utf16ToUtf8(c.control));
        Message m;
        m.showDuration = 0;
        Load(m);
        ASSERT_EQ(events.journal.back(), "shown 1");
        Hall().Commands().ClearCommands();
        stats.Clear();
        // Held with its view: a click that ends the tip lets the view go, and the check state is
        // read afterwards.
        const boost::shared_ptr<KIV::IControl> held = TipView()->FindControlRef(c.control);
        KIV::IControl* control = held.get();
        ASSERT_NE(control, nullptr);
        if (std::u16string_view(c.control) == u"Rich_Text")
            Deliver([&] { ASSERT_TRUE(kiv::ClickLink(control, 0)); });
        else
            Deliver([&] { ASSERT_TRUE(kiv::Click(control)); });
        EXPECT_EQ(Addresses(Commands()), c.opened);
        if (c.statId) {
            ASSERT_FALSE(stats.Clicks().empty());
            const std::u16string id = win::Utf8ToUtf16(std::to_string(c.statId));
            EXPECT_EQ(stats.Clicks().front(),
                      ClickBytes({40007, 2013060402, 42, 1250001, 3}, {u"42", u"100", u"7", id}));
        } else {
            EXPECT_TRUE(stats.Clicks().empty());
        }
        EXPECT_EQ(events.journal.back(), c.ends ? "ended 1" : "shown 1");
        if (std::u16string_view(c.control) == u"Check_Go") {
            EXPECT_EQ(control->GetCheck(), 0) << "the check state is set back";
        }
        if (std::u16string_view(c.control) == u"CheckBox_No_Remind") {
            EXPECT_TRUE(window->NoRemindCheckedForTesting());
        }
        if (!c.ends) Deliver([&] { (void)ToolTips().HideBubbleTip(window->TipHandleForTesting(), 1); });
    }
}

// A link to a game command reports the click and its data; a static-info tip (ServiceType 102)
// reports the clicked control's name; the tip-shown report goes with every kind-1 tip loaded.
TEST_F(LayoutParserHelperTest, TheReportsAsBytes) {
    window->AttachRootView(main.get(), false);
    PutData(
        R"(<OfflineData><Control type="HyperLink" id="Link_Go" href="LUMORA://GOTOGAME?x=1&amp;GAMEID=123"/></OfflineData>)");
    PutTipFiles();
    Message m;
    m.service = 102;
    m.showDuration = 0;
    Load(m);
    ASSERT_EQ(stats.Clicks().size(), 1u);
    EXPECT_EQ(stats.Clicks()[0], ClickBytes({50001, 2012070602, 30002, 120001, 3}, {u"42|102|7"}));
    stats.Clear();
    Deliver([&] { ASSERT_TRUE(kiv::Click(TipView()->FindControl(u"Link_Go"))); });
    ASSERT_EQ(stats.Clicks().size(), 1u);
    EXPECT_EQ(stats.Clicks()[0], ClickBytes({50001, 2012070602, 30002, 120002, 3}, {u"42|102|7"}));
    ASSERT_EQ(stats.DataReports().size(), 2u);
    EXPECT_EQ(stats.DataReports()[0], DataBytes(85, {12, 3, 102, 7, 123}));
    EXPECT_EQ(stats.DataReports()[1], DataBytes(95, {102, 7}, u"Link_Go"));
    EXPECT_TRUE(Logged(u"[OfflineMsg] NavigateURL LUMORA://GOTOGAME?x=1&GAMEID=123"));
    Deliver([&] { (void)ToolTips().HideBubbleTip(window->TipHandleForTesting(), 1); });

    // A replay reports 120004; a bubble tip (kind 4) of ServiceType 100 reports its showing and
    // its end with the box ticked, other bubble tips nothing.
    stats.Clear();
    Load(m, 1);
    ASSERT_EQ(stats.Clicks().size(), 1u);
    EXPECT_EQ(stats.Clicks()[0], ClickBytes({50001, 2012070602, 30002, 120004, 3}, {u"42|102|7"}));
    Deliver([&] { (void)ToolTips().HideBubbleTip(window->TipHandleForTesting(), 1); });
    for (uint32_t service : {100u, 101u}) {
        SCOPED_TRACE(service);
        stats.Clear();
        Message bubble;
        bubble.kind = OfflineMessage::kBubbleTip;
        bubble.service = service;
        Load(bubble);
        Deliver([&] { ASSERT_TRUE(kiv::Click(TipView()->FindControl(u"CheckBox_No_Remind"))); });
        Advance(5000);
        EXPECT_EQ(events.journal.back(), "ended 4");
        if (service != 100) {
            EXPECT_TRUE(stats.Clicks().empty());
            continue;
        }
        ASSERT_EQ(stats.Clicks().size(), 2u);
        EXPECT_EQ(stats.Clicks()[0], ClickBytes({50001, 2013012901, 30030, 820001, 3}, {u"42|100|7"}));
        EXPECT_EQ(stats.Clicks()[1], ClickBytes({50001, 2013012901, 30030, 820003, 3}, {u"42|100|7"}));
    }
}

// The place holder gives way to the own avatar: a child window of 80 by 90 at its place, the
// show in it sized 98 by 110 and drawn from (-18, -20).
TEST_F(LayoutParserHelperTest, TheOwnAvatarTakesThePlaceHoldersPlace) {
    window->AttachRootView(main.get(), false);
    PutData(R"(<OfflineData><Control type="ImageButton" id="Imagebtn_Avatar"/></OfflineData>)");
    PutTipFiles();
    Load(Message{});
    ASSERT_NE(TipView(), nullptr);
    EXPECT_FALSE(TipView()->FindControl(u"Imagebtn_Avatar")->IsVisible());
    ISkinWindow* box = nullptr;
    for (const auto& made : ui.Factory().Outstanding())
        if (made.classId == kSkinWndClassId) box = dynamic_cast<ISkinWindow*>(made.object);
    ASSERT_NE(box, nullptr);
    RECT rect{};
    box->GetWindowRect(&rect);
    EXPECT_EQ(std::vector<int32_t>({rect.left, rect.top, rect.right, rect.bottom}),
              (std::vector<int32_t>{20, 30, 100, 120}));
    EXPECT_EQ(win::GetParent(box->GetHWND()), TipView()->GetHWND());
    std::vector<std::string> operations;
    for (const auto& call : figurel::GameShowCalls()) operations.push_back(call.operation);
    EXPECT_EQ(operations, (std::vector<std::string>{"Create", "Attach", "Value12", "Value28", "Size", "ShowAvatar"}));
    EXPECT_EQ(figurel::GameShowCallsOf("Attach").at(0).window, box->GetHWND());
    const auto size = figurel::GameShowCallsOf("Size").at(0);
    EXPECT_EQ(std::vector<int32_t>(size.values, size.values + 2), (std::vector<int32_t>{98, 110}));
    const auto show = figurel::GameShowCallsOf("ShowAvatar").at(0);
    EXPECT_EQ(std::vector<int32_t>(show.values, show.values + 4), (std::vector<int32_t>{-18, -20, 10001, 1}));
    Advance(5000);
    EXPECT_EQ(figurel::LiveGameShowCount(), 0u) << "the show goes with its tip";
}

class WebTipTest : public LayoutParserHelperTest {
protected:
    void SetUp() override {
        LayoutParserHelperTest::SetUp();
        window->AttachRootView(main.get(), false);
        ON_CALL(idento, GetSignatureHex(::testing::_, ::testing::_))
            .WillByDefault([](char16_t* buffer, int32_t length) {
                const std::u16string key = u"C0FFEE5EC12E7";
                if (length <= static_cast<int32_t>(key.size())) return false;
                std::copy(key.begin(), key.end(), buffer);
                buffer[key.size()] = 0;
                return true;
            });
        ON_CALL(idento, GetBaseBlock128(::testing::_)).WillByDefault([](void* out) {
            IdentoBriefInfo base;
            base.SetText<IdentoBriefInfo::NickName>(u"Ann B/中");
            std::memcpy(out, base.data(), base.kSize);
        });
        ON_CALL(idento, GetNoticeBlock(::testing::_)).WillByDefault([](void* out) {
            PlatLevelInfo notice;
            notice.Set<PlatLevelInfo::Level>(17);
            std::memcpy(out, notice.data(), notice.kSize);
            return true;
        });
        ON_CALL(idento, GetDetailValue1()).WillByDefault(Return(321));
        ON_CALL(idento, GetSelfVipInfoHelper()).WillByDefault(Return(&vip));
    }
    // A web tip whose page is href; the address its view loaded.
    std::u16string LoadPage(const std::string& href, uint32_t displayTime = 0) {
        PutData(R"(<OfflineData><Control type="IeProcessView" id="Web_Page" href=")" + href + R"("/></OfflineData>)");
        PutTipFiles();
        Message web;
        web.service = CLayoutParserHelper::kWebTipService;
        web.showDuration = 0;
        web.displayTime = displayTime;
        Load(web);
        const kiv::BrowserRecord* record = Page() ? kiv::BrowserRecordOf(Page()) : nullptr;
        return record && !record->Navigations().empty() ? record->Navigations().back() : u"<none>";
    }
    KIV::IControl* Page() { return TipView() ? TipView()->FindControl(u"Web_Page") : nullptr; }
    bool Call(std::u16string_view name, const std::vector<VARIANT>& arguments = {}) {
        bool found = false;
        Deliver([&] { found = kiv::CallScript(Page(), name, arguments); });
        return found;
    }
    static VARIANT Number(int32_t n) {
        VARIANT v;
        v.vt = VT_I4;
        v.lVal = n;
        return v;
    }
    static VARIANT Text(const char16_t* text) {
        VARIANT v;
        v.vt = VT_BSTR;
        v.bstrVal = const_cast<char16_t*>(text);
        return v;
    }

    ::testing::NiceMock<FakeSelfVipInfoHelper> vip;
};

// The UIN fills the first "$UIN$" and the key the first "$SIG$", on the login-jump host only; off
// it the address opens as it stands and the refusal is logged. The key is in no log line.
TEST_F(WebTipTest, TheUinAndTheKeyGoOnlyIntoTheLoginJumpHost) {
    EXPECT_EQ(LoadPage("https://jump.lumora.example/go?u=$UIN$&amp;v=$UIN$&amp;s=$SIG$"),
              u"https://jump.lumora.example/go?u=10001&v=$UIN$&s=C0FFEE5EC12E7");
    Deliver([&] { (void)ToolTips().HideBubbleTip(window->TipHandleForTesting(), 1); });
    Advance(10000);
    EXPECT_EQ(LoadPage("https://page.example/?u=$UIN$&amp;s=$SIG$"), u"https://page.example/?u=$UIN$&s=$SIG$");
    EXPECT_TRUE(Logged(u"[OfflineMsg] Web Tip opens its address unsigned"));
    EXPECT_EQ(LoadPage("https://page.example/?u=$UIN$&amp;b=$UIN$"), u"https://page.example/?u=10001&b=$UIN$");
    for (const auto& line : LogLines()) {
        EXPECT_EQ(line.text.find(u"C0FFEE5EC12E7"), std::u16string::npos) << win::Utf16ToUtf8(line.text);
    }
}

TEST_F(WebTipTest, TheOwnPlayersPlaceholdersForAVipAndANonVip) {
    const std::string page =
        "http://page.example/"
        "?n=$NICK$&amp;u=$NICKUTF8$&amp;p=$PLATLEVEL$&amp;g=$GROWTH$&amp;v=$ISVIP$&amp;a=$ISANNUALFEE$"
        "&amp;l=$ISLUXURYVIP$&amp;s=$ISSUPERVIP$&amp;L=$VIPLEVEL$";
    EXPECT_EQ(LoadPage(page),
              u"http://page.example/?n=Ann+B%2F%D6%D0&u=Ann+B%2F%E4%B8%AD&p=17&g=321&v=0&a=0&l=0&s=0&L=0");
    vip.flags["IsBaseVipActive"] = true;
    vip.flags["IsAnnualActive"] = true;
    vip.flags["IsExpandVipActive"] = true;
    vip.numbers["GetVipLevel"] = 5;
    EXPECT_EQ(LoadPage(page),
              u"http://page.example/?n=Ann+B%2F%D6%D0&u=Ann+B%2F%E4%B8%AD&p=17&g=321&v=1&a=1&l=0&s=1&L=5");
}

// The page's calls: "ShowWnd" before and after the display time, "CloseWnd", "SetMissionNum" with
// exactly five arguments, "TraceLog" cleaned; a page that left the tip's host is not heard.
TEST_F(WebTipTest, ThePagesScriptCalls) {
    LoadPage("http://page.example/tip", 5);
    Advance(2000);
    EXPECT_TRUE(Call(u"ShowWnd"));
    EXPECT_TRUE(events.journal.empty()) << "the display time has not passed";
    Advance(3000);
    EXPECT_EQ(events.journal, std::vector<std::string>{"shown 1"});
    EXPECT_FALSE(Call(u"NoSuchName"));

    EXPECT_TRUE(Call(u"SetMissionNum", {Number(1), Number(2), Number(3), Number(4)}));
    EXPECT_TRUE(missions.Calls().empty()) << "four arguments";
    EXPECT_TRUE(Call(u"SetMissionNum", {Number(7), Text(u"8"), Number(0), Number(0), Number(0)}));
    EXPECT_EQ(missions.Calls(), std::vector<std::string>{"missionnum:7,8"});
    EXPECT_TRUE(Call(u"TraceLog", {Text(u"step\r\n2")}));
    EXPECT_TRUE(Logged(u"Tip--Trace Log:step2"));
    EXPECT_TRUE(Call(u"TraceLog", {Text(u"a"), Text(u"b")}));
    EXPECT_FALSE(Logged(u"Tip--Trace Log:a"));

    // The page's own navigations are the hall's to open, through the tip command call.
    Hall().Commands().ClearCommands();
    EXPECT_FALSE(kiv::UserNavigate(dynamic_cast<kiv::ControlBase*>(Page()), u"http://page.example/more"))
        << "the hall opened it instead";
    EXPECT_EQ(Addresses(Commands()), std::vector<std::u16string>{u"http://page.example/more,0"});
    EXPECT_FALSE(kiv::UserNavigate(dynamic_cast<kiv::ControlBase*>(Page()), u"file:///C:/secret"));
    EXPECT_EQ(Commands().size(), 1u) << "a refused address is neither run nor opened";

    // Off its host the page is not heard.
    ASSERT_TRUE(kiv::MovePage(Page(), u"http://other.example/"));
    EXPECT_TRUE(Call(u"CloseWnd"));
    EXPECT_EQ(events.journal, std::vector<std::string>{"shown 1"});
    ASSERT_TRUE(kiv::MovePage(Page(), u"http://PAGE.example/back"));
    EXPECT_TRUE(Call(u"CloseWnd"));
    EXPECT_EQ(events.journal, (std::vector<std::string>{"shown 1", "ended 1"}));
    EXPECT_EQ(TipView(), nullptr);
    EXPECT_TRUE(ToolTips().BubbleTips().empty());
}

// Without a display time the page's "ShowWnd" shows the tip at once and the wait ends.
TEST_F(WebTipTest, ShowWndWithoutDisplayTimeShowsAtOnce) {
    LoadPage("http://page.example/tip");
    Advance(3000);
    EXPECT_TRUE(events.journal.empty());
    EXPECT_TRUE(Call(u"ShowWnd"));
    EXPECT_EQ(events.journal, std::vector<std::string>{"shown 1"});
    Advance(20000);
    EXPECT_EQ(events.journal, std::vector<std::string>{"shown 1"});
}

}  // namespace
