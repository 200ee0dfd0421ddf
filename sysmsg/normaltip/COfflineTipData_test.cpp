#include "sysmsg/normaltip/COfflineTipData.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "core/framework/LogHelpImpl.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/brivant/CXmlParserComponent.h"
#include "platform/dlcentre/CDownloadCenter.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/kiv/CRootView.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/kiv/KivControls.h"
#include "platform/sdk/ICommandExecutor.h"
#include "platform/sdk/KIVEvents.h"
#include "platform/tessaly2/CDecodeHelper.h"
#include "platform/testkit/HallTest.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "sysmsg/normaltip/IOfflineTipDataHost.h"
#include "sysmsg/testing/OfflineMessageBytes.h"

namespace {

using ::testing::NiceMock;
using ::testing::Return;

const char kTipLayout[] = R"(<kiv>
  <view name="OfflineTip" width="300" height="200">
    <view name="Bkg" width="300" height="200"/>
    <label name="Label_Text" text="plain"/>
    <image name="Image_Pic"/>
    <imagebtn name="Imagebtn_Pic"/>
    <imagebtn name="Imagebtn_Avatar" x="12" y="34" width="40" height="40"/>
    <hyperlink name="Link_Go" text="go"/>
    <richlabel name="Rich"/>
    <checkimagebtn name="CheckBox_No_Remind"/>
    <browser name="Web"/>
  </view>
</kiv>
)";

const char kMainLayout[] = R"(<kiv>
  <view name="Main" width="800" height="600">
    <textbtn name="Btn_Shop" x="100" y="40" width="60" height="20"/>
    <textbtn name="Btn_Flat" x="10" y="10" width="60" height="0"/>
  </view>
</kiv>
)";

// The tip window as the data file sees it: it records what it was asked to do.
class RecordingHost : public IOfflineTipDataHost, public KIV::ISimpleHyperLinkEvent {
public:
    virtual ~RecordingHost() = default;
    KIV::IRootView* GetTipRootView() override { return tip.get(); }
    KIV::IRootView* GetMainRootView() override { return main.get(); }
    bool IsReplay() override { return replay; }
    IEvent* GetClickSink(const char16_t* type) override {
        sinkTypes.push_back(type);
        return static_cast<KIV::ISimpleHyperLinkEvent*>(this);
    }
    void ShowAvatar() override { ++avatarShows; }
    void LoadWebTip(KIV::IControl* view, const char16_t* address) override {
        webTips.push_back(std::u16string(view->GetName()) + u" " + address);
    }
    void MoveBubbleTo(int32_t x, int32_t y) override { bubbleMoves.push_back({x, y}); }
    void SetDownloadTimeOut(int32_t id) override { timeOuts.push_back(id); }

    int32_t IsValid() override { return 1; }
    void OnClick(KIV::IControl* control) override { clicks.push_back(control->GetName()); }
    void OnMouseEnter(KIV::IControl*) override {}
    void OnMouseLeave(KIV::IControl*) override {}

    boost::shared_ptr<KIV::IRootView> tip;
    boost::shared_ptr<KIV::IRootView> main;
    bool replay = false;
    std::vector<std::u16string> sinkTypes;
    std::vector<std::u16string> webTips;
    std::vector<std::u16string> clicks;
    std::vector<std::pair<int32_t, int32_t>> bubbleMoves;
    std::vector<int32_t> timeOuts;
    int avatarShows = 0;
};

class OfflineTipDataTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        m_log.Initialize(u"DefaultSwitch");
        m_drive.PutFile("Lumora/UI/Tip.kiv", kTipLayout);
        m_drive.PutFile("Lumora/UI/Main.kiv", kMainLayout);
        m_drive.CreateFolder("Lumora/Res/OfflineMsg");
        m_drive.CreateFolder("downloads");
        PutPicture("Lumora/Res/pics/at.bmp");
        PutPicture("Lumora/Res/default.bmp");
        PutPicture("Lumora/Res/own.bmp");
        ON_CALL(m_self, GetNickName()).WillByDefault(Return(u"Nick"));
        m_centre.SetHoldTasks(true);
        m_data.SetServices({&m_xml, &m_reader, &m_centre, &m_loader, &m_self});
        m_data.SetHallFolder(u"C:\\Lumora");
        m_data.SetPreUrl(u"http://dl.example/");
        m_host.main = m_loader.LoadRootView(u"UI\\Main.kiv", nullptr, 0, 1);
    }
    void TearDown() override {
        m_host.tip.reset();
        m_host.main.reset();
        HallTest::TearDown();
    }
    void PutPicture(const std::string& relative) {
        gdi::PixelImage image;
        image.width = image.height = 2;
        image.pixels.assign(4, 0xff00ff);
        const std::vector<uint8_t> bytes = gdi::EncodeBitmap(image);
        m_drive.PutFile(relative, std::string(bytes.begin(), bytes.end()));
    }
    // Applies the data file (its elements inside OfflineData) to a freshly loaded tip.
    bool Apply(const std::string& elements, const std::vector<std::pair<uint16_t, std::u16string>>& params = {}) {
        return ApplyFile("<OfflineData>" + elements + "</OfflineData>", sysmsgtesting::AdStream(params),
                         static_cast<int32_t>(params.size()));
    }
    // No file: the data file is missing.
    bool ApplyFile(const std::optional<std::string>& file, const sysmsgtesting::ByteList& stream, int32_t paraNum) {
        if (file)
            m_drive.PutFile("Lumora/Res/OfflineMsg/OfflineMsg12_data3.xml", *file);
        else
            std::filesystem::remove(m_drive.Host("Lumora/Res/OfflineMsg/OfflineMsg12_data3.xml"));
        sysmsgtesting::ByteList record = sysmsgtesting::OfflineRecord(1, 5, stream, paraNum);
        sysmsgtesting::Put<uint32_t>(record, OfflineMessage::DisplayIndex::kOffset, 12);
        sysmsgtesting::Put<uint32_t>(record, OfflineMessage::DisplayVer::kOffset, 3);
        m_host.tip = m_loader.LoadRootView(u"UI\\Tip.kiv", nullptr, 0, 1);
        m_data.Begin(record.data(), static_cast<uint32_t>(record.size()));
        return m_data.LoadDataInfo();
    }
    kiv::ControlBase* Control(const char16_t* name) {
        return dynamic_cast<kiv::ControlBase*>(m_host.tip->FindControl(name));
    }
    std::u16string PictureOf(const char16_t* name) {
        boost::shared_ptr<KIV::IImage> image = Control(name)->GetImage();
        return image ? image->GetPath() : u"";
    }
    RECT ViewRect() {
        RECT r{};
        m_host.tip->GetViewRect(&r);
        return r;
    }

    win::ScopedTempDrive m_drive;
    kiv::CRootViewLoader m_loader;
    brivant::CXmlParserComponent m_xml;
    tessaly2::CDecodeHelper m_reader;
    dlcentre::CDownloadCenter m_centre{u"C:\\downloads"};
    NiceMock<MockIdentoManager> m_self;
    LogHelper m_log;
    RecordingHost m_host;
    COfflineTipData m_data{m_host, m_log};
};

TEST_F(OfflineTipDataTest, NamesAndPlaces) {
    EXPECT_EQ(COfflineTipData::LayoutFileName(12), u"OfflineMsg12.kiv");
    EXPECT_EQ(COfflineTipData::DataFileName(12, 3), u"OfflineMsg12_data3.xml");
    EXPECT_EQ(m_data.LocalFolderPath(), u"C:\\Lumora\\Res\\OfflineMsg\\");
    EXPECT_EQ(m_data.FileAddress(u"OfflineMsg12.kiv"), u"http://dl.example/OfflineMsg/OfflineMsg12.kiv");
}

// The root view's rectangle takes exactly four pieces; an empty piece counts as 0.
TEST_F(OfflineTipDataTest, RootViewRectNeedsExactlyFourPieces) {
    struct Case {
        const char* rect;
        RECT expected;
    };
    const RECT loaded{0, 0, 300, 200};
    const Case cases[] = {
        {"10,20,300,200", {10, 20, 310, 220}},
        {",20,300,200", {0, 20, 300, 220}},
        {"10,20,300", loaded},
        {"10,20,300,200,", loaded},  // the trailing comma makes a fifth piece
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rect);
        EXPECT_TRUE(Apply(std::string(R"(<RootView bkgid="Bkg" bkgrender="skin:blue" rect=")") + c.rect + "\"/>"));
        EXPECT_EQ(ViewRect(), c.expected);
        EXPECT_EQ(Control(u"Bkg")->RenderText(), u"skin:blue");
    }
    // Without a background named nothing of it applies.
    EXPECT_TRUE(Apply(R"(<RootView bkgid="Nope" rect="10,20,30,40"/>)"));
    EXPECT_EQ(ViewRect(), loaded);
}

// The bubble points at the middle of the anchor's lower edge, moved by offset_pos.
TEST_F(OfflineTipDataTest, AnchorControlPlacesTheBubble) {
    EXPECT_TRUE(Apply(R"(<RootView asso_ctrl="Btn_Shop" offset_pos="-5"/>)"));
    ASSERT_EQ(m_host.bubbleMoves.size(), 1u);
    EXPECT_EQ(m_host.bubbleMoves[0], std::make_pair(100 + 30 - 5, 60));
    m_host.bubbleMoves.clear();
    EXPECT_TRUE(Apply(R"(<RootView asso_ctrl="Btn_Shop" offset_pos="abc"/><Control/>)"));
    EXPECT_TRUE(Apply(R"(<RootView asso_ctrl="Btn_Flat"/>)"));  // no height: not an anchor
    EXPECT_TRUE(Apply(R"(<RootView asso_ctrl="Missing"/>)"));
    ASSERT_EQ(m_host.bubbleMoves.size(), 1u);
    EXPECT_EQ(m_host.bubbleMoves[0], std::make_pair(130, 60));
    // The offline-tip window has no main root view: nothing moves.
    m_host.main.reset();
    m_host.bubbleMoves.clear();
    EXPECT_TRUE(Apply(R"(<RootView asso_ctrl="Btn_Shop"/>)"));
    EXPECT_TRUE(m_host.bubbleMoves.empty());
}

TEST_F(OfflineTipDataTest, LabelColoursWrapAndBrushesSetTheirWords) {
    struct Case {
        const char* attributes;
        kiv::LabelColours expected;
    };
    const COLORREF none = kiv::kNoEffect;
    const Case cases[] = {
        {R"(color="255,0,0")", {0x0000FF, none, none}}, {R"(color="300,0,0")", {44, none, none}},
        {R"(color="1,2,3,4")", {0x030201, none, none}}, {R"(color="-1,0,256")", {0x0000FF, none, none}},
        {R"(color="1,2")", {none, none, none}},         {R"(brush="1")", {0xFCFF18, 0x4B1700, none}},
        {R"(brush="2")", {none, none, 0x4B1700}},       {R"(brush="3")", {none, none, none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        EXPECT_TRUE(Apply(std::string(R"(<Control type="Label" id="Label_Text" )") + c.attributes + "/>"));
        kiv::LabelColours colours;
        ASSERT_TRUE(kiv::LabelColoursOf(Control(u"Label_Text"), colours));
        EXPECT_EQ(colours.text, c.expected.text);
        EXPECT_EQ(colours.firstEffect, c.expected.firstEffect);
        EXPECT_EQ(colours.secondEffect, c.expected.secondEffect);
    }
}

// show is compared exactly, viewalign falls back to centre, stat_id reads its leading digits; a
// control the layout lacks, or one of another kind than its type, is skipped alone.
TEST_F(OfflineTipDataTest, ControlAttributesApplyOneByOne) {
    EXPECT_TRUE(Apply(R"(
      <Control type="Label" id="Missing" caption="lost"/>
      <Control type="Label" id="Label_Text" show="0" caption="hello" viewalign="rightbottom" stat_id="42x"/>
      <Control type="Image" id="Link_Go" caption="not an image" show="false"/>
      <Control type="Other" id="Rich" viewalign="middle" stat_id="x1" show="TRUE"/>
      <Control id="Imagebtn_Pic" caption="no type"/>
      <Control type="Label" caption="no id"/>)"));
    kiv::ControlBase* label = Control(u"Label_Text");
    EXPECT_FALSE(label->IsVisible());
    EXPECT_EQ(std::u16string(label->GetText()), u"hello");
    EXPECT_EQ(label->ContentAlign(), 7);
    kiv::ControlBase* link = Control(u"Link_Go");
    EXPECT_FALSE(link->IsVisible());  // show applies before the kind is checked
    EXPECT_EQ(std::u16string(link->GetText()), u"go");
    kiv::ControlBase* rich = Control(u"Rich");
    EXPECT_TRUE(rich->IsVisible());
    EXPECT_EQ(rich->ContentAlign(), 0);
    EXPECT_EQ(std::u16string(Control(u"Imagebtn_Pic")->GetText()), u"no type");
    const TipStatIds& ids = m_data.StatIds();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids.at(label), 42u);
    EXPECT_EQ(ids.at(rich), 0u);

    EXPECT_TRUE(Apply(
        R"(<Control type="Label" id="Label_Text" show="1"/><Control type="Label" id="Label_Text" show="TRUE"/>)"));
    EXPECT_TRUE(Control(u"Label_Text")->IsVisible());
}

TEST_F(OfflineTipDataTest, SubstitutionRunsParametersInOrderThenTheNickname) {
    const std::vector<std::pair<uint16_t, std::u16string>> params = {
        {1, u"a$2$"}, {2, u"b"}, {12, u"twelve"}, {3, u"$NICK_NAME$!"}};
    EXPECT_TRUE(Apply(R"(<Control type="Label" id="Label_Text" caption="$1$|$12$|$3$|$2$$2$|$4$"/>)", params));
    EXPECT_EQ(std::u16string(Control(u"Label_Text")->GetText()), u"ab|twelve|Nick!|bb|$4$");
    ASSERT_EQ(m_data.Params().size(), 4u);
    EXPECT_EQ(m_data.Params()[3].ParaID, 3);

    // The nickname comes last: a token inside it stays as it is.
    ON_CALL(m_self, GetNickName()).WillByDefault(Return(u"$1$"));
    EXPECT_TRUE(Apply(R"(<Control type="Label" id="Label_Text" caption="$NICK_NAME$ $1$"/>)", {{1, u"x"}}));
    EXPECT_EQ(std::u16string(Control(u"Label_Text")->GetText()), u"$1$ x");
}

// Each parameter doubling the next one's tokens would grow the value past any memory; it stops
// at the cap.
TEST_F(OfflineTipDataTest, ChainedTokensStopGrowingAtTheCap) {
    std::vector<std::pair<uint16_t, std::u16string>> params;
    for (uint16_t id = 1; id < 40; ++id) params.push_back({id, crt::Format(u"$%u$$%u$$%u$", id + 1, id + 1, id + 1)});
    params.push_back({40, u"zzzz"});  // as long as its token: the cut value keeps its length
    std::vector<TipParam> list;
    for (auto& [id, text] : params) list.push_back(TipParam{id, text});
    std::u16string value = u"$1$";
    COfflineTipData::ReplaceParams(value, list);
    EXPECT_EQ(value.size(), COfflineTipData::kMaxValueUnits);
    EXPECT_EQ(value.find(u"$40$"), std::u16string::npos);

    EXPECT_TRUE(Apply(R"(<Control type="Label" id="Label_Text" caption="$1$"/>)", params));
    EXPECT_EQ(std::u16string(Control(u"Label_Text")->GetText()).size(), COfflineTipData::kMaxValueUnits);
}

TEST_F(OfflineTipDataTest, PictureSourcesTakeTheirTurn) {
    // image_addr at hand wins over image.
    EXPECT_TRUE(Apply(R"(<Control type="Image" id="Image_Pic" image_addr="pics/at.bmp" image="own.bmp"/>)"));
    EXPECT_EQ(PictureOf(u"Image_Pic"), u"pics\\at.bmp");
    EXPECT_TRUE(m_centre.Tasks().empty());

    // image_addr not at hand: downloaded first; the picture waits for it.
    EXPECT_TRUE(Apply(
        R"(<Control type="ImageButton" id="Imagebtn_Pic" image_addr="pics/new.bmp" image="own.bmp" default_img="default.bmp"/>)"));
    EXPECT_EQ(PictureOf(u"Imagebtn_Pic"), u"");
    ASSERT_EQ(m_centre.Tasks().size(), 1u);
    EXPECT_EQ(m_centre.Tasks()[0].localPath, u"C:\\Lumora\\Res\\pics\\new.bmp");
    EXPECT_EQ(m_centre.Tasks()[0].address, u"http://dl.example/pics/new.bmp");
    ASSERT_EQ(m_data.ImageDownloads().size(), 1u);
    const TipImageDownload& download = m_data.ImageDownloads()[0];
    EXPECT_EQ(download.downloadId, m_centre.Tasks()[0].id);
    EXPECT_EQ(download.controlType, u"ImageButton");
    EXPECT_EQ(download.controlId, u"Imagebtn_Pic");
    EXPECT_EQ(download.pictureName, u"pics/new.bmp");
    EXPECT_EQ(download.defaultImage, u"default.bmp");
    EXPECT_EQ(m_host.timeOuts, std::vector<int32_t>{download.downloadId});
    // When it has arrived the window applies it by the kept name.
    PutPicture("Lumora/Res/pics/new.bmp");
    EXPECT_TRUE(m_data.ApplyImage(download.controlType, download.controlId, download.pictureName));
    EXPECT_EQ(PictureOf(u"Imagebtn_Pic"), u"pics\\new.bmp");

    // down_url: fetched from its address into "Res\OfflineMsg\" by its last segment.
    EXPECT_TRUE(
        Apply(R"(<Control type="Image" id="Image_Pic" down_url="http://cdn.example/a/b/face.bmp" image="own.bmp"/>)"));
    ASSERT_EQ(m_centre.Tasks().size(), 2u);
    EXPECT_EQ(m_centre.Tasks()[1].localPath, u"C:\\Lumora\\Res\\OfflineMsg\\face.bmp");
    EXPECT_EQ(m_centre.Tasks()[1].address, u"http://cdn.example/a/b/face.bmp");
    ASSERT_EQ(m_data.ImageDownloads().size(), 1u);  // the records start over with each tip
    EXPECT_EQ(m_data.ImageDownloads()[0].pictureName, u"OfflineMsg/face.bmp");

    // image alone: the hall's own picture.
    EXPECT_TRUE(Apply(R"(<Control type="Image" id="Image_Pic" image="own.bmp"/>)"));
    EXPECT_EQ(PictureOf(u"Image_Pic"), u"own.bmp");
    // A download that cannot start falls back to the default picture.
    m_centre.SetAcceptLimit(0);
    EXPECT_TRUE(
        Apply(R"(<Control type="Image" id="Image_Pic" image_addr="pics/new2.bmp" default_img="default.bmp"/>)"));
    EXPECT_EQ(PictureOf(u"Image_Pic"), u"default.bmp");
    EXPECT_TRUE(m_data.ImageDownloads().empty());
}

// A replay starts no download: a picture not at hand takes the default at once, the avatar's
// place holder runs the avatar show.
TEST_F(OfflineTipDataTest, ReplayFallsBackAtOnce) {
    m_host.replay = true;
    EXPECT_TRUE(Apply(R"(
      <Control type="Image" id="Image_Pic" image_addr="pics/new.bmp" default_img="default.bmp"/>
      <Control type="ImageButton" id="Imagebtn_Pic" down_url="http://cdn.example/new.bmp" default_img="default.bmp"/>
      <Control type="ImageButton" id="Imagebtn_Avatar" image_addr="pics/avatar.bmp"/>)"));
    EXPECT_TRUE(m_centre.Tasks().empty());
    EXPECT_EQ(PictureOf(u"Image_Pic"), u"default.bmp");
    EXPECT_EQ(PictureOf(u"Imagebtn_Pic"), u"default.bmp");
    EXPECT_EQ(m_host.avatarShows, 1);
    EXPECT_EQ(m_data.AvatarOffsetX(), 12);
    EXPECT_EQ(m_data.AvatarOffsetY(), 34);

    // Without image_addr the avatar show runs whatever else the element says.
    m_host.replay = false;
    m_host.avatarShows = 0;
    EXPECT_TRUE(Apply(R"(<Control type="ImageButton" id="Imagebtn_Avatar" image="own.bmp"/>)"));
    EXPECT_EQ(m_host.avatarShows, 1);
}

// Server-named pictures stay inside their folders: a refused name downloads nothing and takes the
// default picture.
TEST_F(OfflineTipDataTest, HostilePictureNamesAreRefused) {
    const char* const cases[] = {
        R"(image_addr="../../evil.bmp")",
        R"(image_addr="pics/../../evil.bmp")",
        R"(image_addr="C:/Windows/evil.bmp")",
        R"(image_addr="/evil.bmp")",
        R"(image_addr="\\server\share\evil.bmp")",
        R"(image_addr="pics//evil.bmp")",
        R"(image_addr="pics/evil.bmp:stream")",
        R"(image_addr="pics/&#1;evil.bmp")",
        R"(image_addr="")",
        R"(down_url="http://cdn.example/..\..\evil.bmp")",
        R"(down_url="http://cdn.example/")",
        R"(down_url="evil.bmp")",
        R"(down_url="http://cdn.example/x/..")",
    };
    for (const char* attributes : cases) {
        SCOPED_TRACE(attributes);
        EXPECT_TRUE(Apply(std::string(R"(<Control type="Image" id="Image_Pic" default_img="default.bmp" )") +
                          attributes + "/>"));
        EXPECT_TRUE(m_centre.Tasks().empty());
        EXPECT_TRUE(m_data.ImageDownloads().empty());
        EXPECT_EQ(PictureOf(u"Image_Pic"), u"default.bmp");
    }
    EXPECT_EQ(m_data.DownloadImage(u"../evil.bmp"), 0);
    EXPECT_EQ(m_data.DownloadImageDirectory(u"http://cdn.example/evil.bmp", u"OfflineMsg/../../evil.bmp"), 0);
    EXPECT_TRUE(m_centre.Tasks().empty());
    EXPECT_TRUE(Logged(u"picture name refused"));
}

// Links keep their targets for the window's click sinks; a click goes through the guarded command
// call.
TEST_F(OfflineTipDataTest, LinksAndTheirClicks) {
    EXPECT_TRUE(Apply(R"x(
      <Control type="HyperLink" id="Link_Go" href="lumora://gotogame?gameid=$1$" click_close="true"/>
      <Control type="ImageButton" id="Imagebtn_Pic" href="javascript:alert(1)"/>
      <Control type="Label" id="Label_Text" href="http://ignored.example/"/>
      <Control type="RichLabel" id="Rich" caption="see &lt;a&gt;here&lt;/a&gt;" click_close="1"/>
      <Control type="IeProcessView" id="Web" href="http://page.example/tip"/>
      <Control type="CheckImageBoxBtn" id="CheckBox_No_Remind" save_local="1"/>)x",
                      {{1, u"1001"}}));
    const std::vector<TipLinkInfo>& links = m_data.Links();
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].control, m_host.tip->FindControl(u"Link_Go"));
    EXPECT_EQ(links[0].target, u"lumora://gotogame?gameid=1001");
    EXPECT_EQ(links[0].bClickClose, 1);
    EXPECT_EQ(links[1].bClickClose, 0);
    EXPECT_EQ(links[2].target, u"see <a>here</a>");
    EXPECT_EQ(links[2].bClickClose, 1);
    EXPECT_EQ(m_host.sinkTypes, (std::vector<std::u16string>{u"HyperLink", u"ImageButton", u"RichLabel"}));
    EXPECT_EQ(m_host.webTips, std::vector<std::u16string>{u"Web http://page.example/tip"});
    EXPECT_TRUE(m_data.KeepLocal());

    ICommandExecutor* executor =
        dynamic_cast<ICommandExecutor*>(Hall().Objects().GetGlobalObject(kCommandExecutorGlobalId));
    ASSERT_EQ(m_data.FindLink(m_host.tip->FindControl(u"Link_Go")), &links[0]);
    EXPECT_EQ(m_data.OpenLink(links[0], executor), 1);
    EXPECT_EQ(m_data.OpenLink(links[1], executor), 0);
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0].command, u"lumora://gotogame?gameid=1001");
    EXPECT_EQ(m_data.FindLink(m_host.tip->FindControl(u"Label_Text")), nullptr);
}

TEST_F(OfflineTipDataTest, BadFilesAndBlocksEndTheTip) {
    // A block that breaks off in the middle.
    sysmsgtesting::ByteList stream = sysmsgtesting::AdStream({{1, u"a"}});
    EXPECT_FALSE(ApplyFile("<OfflineData/>", stream, 2));
    EXPECT_TRUE(Logged(u"Paser Param Failed!, Param Index 1"));
    // A missing, oversized or malformed file.
    EXPECT_FALSE(ApplyFile(std::nullopt, {}, 0));
    EXPECT_TRUE(Logged(u"Load Msg Data Failed, File Path: OfflineMsg12_data3.xml"));
    const std::string padding(COfflineTipData::kMaxDataFileBytes, ' ');
    EXPECT_FALSE(ApplyFile("<OfflineData>" + padding + "</OfflineData>", {}, 0));
    EXPECT_TRUE(Logged(u"too large"));
    EXPECT_FALSE(ApplyFile("<OfflineData><Control", {}, 0));
    // Without OfflineData the answer is false after what was found applied.
    EXPECT_FALSE(ApplyFile(R"(<Other/><Control type="Label" id="Label_Text" caption="top"/>)", {}, 0));
    EXPECT_EQ(std::u16string(Control(u"Label_Text")->GetText()), u"top");
    // Without the XML component or the reader nothing is read.
    m_data.SetServices({nullptr, &m_reader, &m_centre, &m_loader, &m_self});
    EXPECT_FALSE(Apply(""));
}

}  // namespace
