#include "socialui/tips/CInviteToGameTipMsgDisplay.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/bantry/SkinControls.h"
#include "platform/bantry/UiServices.h"
#include "platform/dunvel/CustomImageCollector.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/hallsvc/CDirTreeModelStandIn.h"
#include "platform/lmstring/LMString.h"
#include "platform/lumora/SkinColorManagerStandIn.h"
#include "platform/testkit/HallTest.h"
#include "platform/testkit/SlotOf.h"
#include "platform/user32/Windows.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "social/testing/CallJournal.h"
#include "social/testing/FakeRelationships.h"
#include "social/testing/FakeSNSGameProxy.h"
#include "socialui/tips/CInviteToGameTipMsgControl.h"
#include "socialui/tips/CInviteToGameTipUIProvider.h"

namespace {

constexpr uint16_t kServer = 3, kGame = 7, kNoTable = 0xFFFF;
constexpr uint32_t kUin = 30303;

// The server, game and status kind match what SetUp teaches the fakes: game 7 is "Chess" and
// status 2 is "playing". FaceType stays unset, which the paint tests rely on for the system face;
// the custom face test sets it to 1.
SNSSysMessageInfo Record(uint32_t type, uint32_t uin, uint16_t room, uint16_t table = kNoTable,
                         const std::u16string& nick = u"Lin") {
    SNSSysMessageInfo record;
    record.Set<SNSSysMessageInfo::Type>(type);
    record.Set<SNSSysMessageInfo::Uin>(uin);
    record.Set<SNSSysMessageInfo::ServerId>(kServer);
    record.Set<SNSSysMessageInfo::GameId>(kGame);
    record.Set<SNSSysMessageInfo::RoomId>(room);
    record.Set<SNSSysMessageInfo::TableId>(table);
    record.Set<SNSSysMessageInfo::FaceId>(3);
    record.Set<SNSSysMessageInfo::GameStatusKind>(2);
    record.SetText<SNSSysMessageInfo::NickName>(nick);
    return record;
}

// The pixels are one flat colour, since the tests look at where and how large an image is drawn
// rather than at its content. The cast makes the product a size_t multiplication.
std::vector<uint8_t> BitmapFile(int32_t width, int32_t height) {
    gdi::PixelImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height, 0xFF336699u);
    return gdi::EncodeBitmap(image);
}

class InviteTipTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        // The hall's services and the module classes must be in place before the control and
        // display are created at the end of SetUp.
        ui.Install(Hall().Context(), Hall().Objects());
        dunvel::RegisterClasses();
        RegisterModuleClass<CInviteToGameTipMsgControl>(kInviteToGameTipMsgControlClassId);
        RegisterModuleClass<CInviteToGameTipMsgDisplay>(kInviteToGameTipMsgDisplayClassId);
        RegisterModuleClass<CInviteToGameTipUIProvider>(kInviteToGameTipUIProviderClassId);
        RegisterModuleClass(kSNSGameProxyClassId, [this] { return proxy.Create(); });
        // The display looks the directory up by this id in Initialize and refuses to start without
        // it.
        Hall().Objects().RegisterGlobalObject(IDirTreeModel::kGlobalId, &dirs);
        Hall().Objects().RegisterGlobalObject(kSkinColorManagerGlobalId, &colours);
        KnowRoom(4, u"Room Four");
        proxy.gameNames[kGame] = u"Chess";
        proxy.statusTexts[2] = u"playing";
        // These ids are the ones the display and provider ask for. The two main texts differ in
        // their placeholders: 37346 takes the game name, 37347 the game name and the status text.
        const std::pair<uint32_t, std::u16string> strings[] = {{37346, u"invites you to %s"},
                                                               {37347, u"is in %s (%s)"},
                                                               {37344, u"Join"},
                                                               {37345, u"Later"},
                                                               {37348, u"Watch"},
                                                               {53250, u"Close"},
                                                               {37349, u"Playmates"},
                                                               {62032, u"Close tip"}};
        for (const auto& [id, text] : strings) lmstring::SetString(id, text);
        // Fixes the size the display subtracts its offsets from, so the tip's expected position
        // doesn't depend on the machine.
        win::SetMaximizedSize(1280, 760);
        mainWindow = win::CreateWindowExW(0, u"Hall", u"", 0x10000000, 0, 0, 900, 700, nullptr);
        control = Create<CInviteToGameTipMsgControl>(kInviteToGameTipMsgControlClassId);
        display = Create<CInviteToGameTipMsgDisplay>(kInviteToGameTipMsgDisplayClassId);
        ASSERT_TRUE(control && display);
        ASSERT_TRUE(display->Initialize(mainWindow, control, &relationships));
    }
    void TearDown() override {
        // An assertion in SetUp may have stopped it before the display existed, and TearDown still
        // runs then.
        if (display) {
            display->Finalize();
            Release(display);
        }
        Release(control);
        // These checks come after Finalize and Release, so whatever is still counted here has
        // outlived the display. They run for each test of the fixture, including those that end
        // with a tip on screen.
        EXPECT_EQ(Count(kSkinADTipClassId), 0u) << "a tip window outlived the display";
        EXPECT_TRUE(ui.Styles().Registered().empty()) << "a control is still registered with the style manager";
        EXPECT_EQ(dirs.SinkCount(), 0u);
        EXPECT_FALSE(proxy.Live());
        Hall().Objects().UnregisterGlobalObject(kSkinColorManagerGlobalId);
        Hall().Objects().UnregisterGlobalObject(IDirTreeModel::kGlobalId);
        dunvel::UnregisterClasses();
        dunvel::ClearImageData();
        dunvel::ClearRequests();
        ui.Uninstall(Hall().Context(), Hall().Objects());
        win::ResetWindows();
        lmstring::ClearStrings();
        HallTest::TearDown();
    }

    // A room has to be known in two places: the directory answers the walk's IsRoomKnown, and the
    // proxy supplies the description AddItem needs. A test that wants them to disagree sets just
    // one.
    void KnowRoom(uint16_t room, const std::u16string& text) {
        dirs.SetPlaceText(kServer, room, text);
        proxy.rooms[{kServer, room}] = text;
    }
    // Enters through the control rather than the display, so the type filter and the event
    // connection are exercised too.
    void Send(const SNSSysMessageInfo& record) {
        Deliver([&] { control->OnSNSSysMessage(&record); });
    }

    size_t Count(uint32_t classId) {
        size_t n = 0;
        for (const auto& made : ui.Factory().Outstanding()) n += made.classId == classId ? 1 : 0;
        return n;
    }
    // Returns the first outstanding object that matches; a controlId of 0 matches whatever id the
    // object has. The result is null when nothing matches or the object isn't a T.
    template <class T = ISkinWindow>
    T* Find(uint32_t classId, uint32_t controlId = 0) {
        for (const auto& made : ui.Factory().Outstanding()) {
            bantry::SkinState* state = bantry::StateOf(made.object);
            if (made.classId == classId && state && (!controlId || state->controlId == controlId))
                return dynamic_cast<T*>(made.object);
        }
        return nullptr;
    }
    ISkinADTip* Tip() { return Find<ISkinADTip>(kSkinADTipClassId); }
    // A missing control yields a marker text, so a comparison fails with a readable message
    // instead of a null access.
    std::u16string Text(uint32_t classId, uint32_t id) {
        ISkinWindow* control = Find(classId, id);
        return control ? std::u16string(control->GetWindowText()) : u"<none>";
    }
    std::u16string Title() { return Text(kSkinLabelClassId, CInviteToGameTipUIProvider::kTitleId); }
    void Click(uint32_t classId, uint32_t id) {
        ISkinWindow* button = Find(classId, id);
        ASSERT_NE(button, nullptr);
        Deliver([&] { EXPECT_TRUE(bantry::Click(button)); });
    }

    bantry::UiServices ui;
    win::ScopedTempDrive drive;
    hallsvc::CDirTreeModelStandIn dirs;
    lumora::SkinColorManagerStandIn colours;
    socialtesting::CallJournal journal;
    socialtesting::FakeSNSGameProxy proxy{journal};
    socialtesting::FakeRelationships relationships;
    HWND mainWindow = nullptr;
    CInviteToGameTipMsgControl* control = nullptr;
    CInviteToGameTipMsgDisplay* display = nullptr;
};

// One text is well over its limit, one slightly, and the link address has 256 units, the first
// length that no longer fits. A field that was not set must read as empty or zero, not as leftover
// memory.
TEST(SNSSysMessageInfoTest, CopiesCutTextsAndUnusedFieldsStayZero) {
    SNSSysMessageInfo record;
    record.SetText<SNSSysMessageInfo::NickName>(std::u16string(45, u'n'));
    record.SetText<SNSSysMessageInfo::MessageText>(std::u16string(300, u'm'));
    record.SetText<SNSSysMessageInfo::LinkAddress>(std::u16string(256, u'a'));
    EXPECT_EQ(record.GetText<SNSSysMessageInfo::NickName>(), std::u16string(39, u'n'));
    EXPECT_EQ(record.GetText<SNSSysMessageInfo::MessageText>(), std::u16string(255, u'm'));
    EXPECT_EQ(record.GetText<SNSSysMessageInfo::LinkAddress>(), std::u16string(255, u'a'));
    EXPECT_EQ(record.GetText<SNSSysMessageInfo::LinkText>(), u"");
    EXPECT_EQ(record.Get<SNSSysMessageInfo::FaceType>(), 0u);
    EXPECT_EQ(record.Get<SNSSysMessageInfo::Group>(), 0);
}

// Pins the slot numbers of interface methods. Adding, removing or reordering a virtual method
// ahead of one of these moves its number and fails the row; the test is skipped where slots can't
// be read.
TEST(SkinADTipSlotsTest, OperationsAndEventsSitAtTheHallsNumbers) {
    if (!testkit::kSlotsReadable) GTEST_SKIP();
    using testkit::SlotOf;
    const std::pair<std::ptrdiff_t, std::ptrdiff_t> slots[] = {{SlotOf(&ISkinADTip::ShowWindow), 7},
                                                               {SlotOf(&ISkinADTip::CloseTip), 8},
                                                               {SlotOf(&ISkinADTip::MoveWindow), 11},
                                                               {SlotOf(&ISkinADTip::CreateTip), 19},
                                                               {SlotOf(&ISkinADTip::SetUpTip), 20},
                                                               {SlotOf(&ISkinADTip::DestroyTip), 21},
                                                               {SlotOf(&ISkinADTip::SetTipValue), 24},
                                                               {SlotOf(&ISkinADTip::GetContentWindow), 26},
                                                               {SlotOf(&ISkinADTip::SetDisplayTime), 27},
                                                               {SlotOf(&ISkinADTip::GetWidth), 28},
                                                               {SlotOf(&ISkinADTip::GetHeight), 29},
                                                               {SlotOf(&ISkinADTipEvent::OnTipClosed), 2},
                                                               {SlotOf(&ISkinADTipEvent::OnCloseRequest), 4},
                                                               {SlotOf(&ISkinADTipEvent::OnTipPaint), 6},
                                                               {SlotOf(&IDirTreeModel::IsRoomKnown), 6},
                                                               {SlotOf(&IDirTreeModelEvent::OnDirTreeUpdated), 1},
                                                               {SlotOf(&IDirTreeModelEvent::OnDirTreeRefreshed), 2}};
    // The pair holds the actual slot first and the expected one second. Rows count from 0, so "row
    // 3" is CreateTip.
    for (size_t i = 0; i < std::size(slots); ++i) EXPECT_EQ(slots[i].first, slots[i].second) << "row " << i;
}

TEST_F(InviteTipTest, ItemsOfBothTypesShowTheirTextsInTheCorner) {
    struct Case {
        uint32_t type;
        uint16_t table;
        std::u16string mainText, room, first, second;
    };
    // Table 5 appears as "T6", so the text counts tables from one, while kNoTable leaves the room
    // text without a table. The second case also shows that a type 1 record uses the notice texts,
    // with the status in brackets.
    const Case cases[] = {{0, kNoTable, u"invites you to Chess", u"Room Four", u"Join", u"Later"},
                          {1, 5, u"is in Chess (playing)", u"Room Four T6", u"Watch", u"Close"}};
    for (const Case& c : cases) {
        Send(Record(c.type, kUin, 4, c.table));
        ASSERT_NE(Tip(), nullptr) << c.type;
        EXPECT_EQ(display->StateForTesting(), CInviteToGameTipMsgDisplay::kTipShown);
        EXPECT_EQ(Title(), u"Lin(30303)");
        EXPECT_EQ(Text(kSkinLabelClassId, CInviteToGameTipUIProvider::kMainTextId), c.mainText);
        EXPECT_EQ(Text(kSkinLabelClassId, CInviteToGameTipUIProvider::kRoomId), c.room);
        EXPECT_EQ(Text(kSkinButtonClassId, CInviteToGameTipUIProvider::kAcceptId), c.first);
        EXPECT_EQ(Text(kSkinButtonClassId, CInviteToGameTipUIProvider::kIgnoreId), c.second);
        bantry::SkinState* tip = bantry::StateOf(Tip());
        // The window must be created before it is set up and given its value, so the order of the
        // first three calls matters, not just their presence.
        const std::vector<std::u16string> sequence(tip->journal.begin(), tip->journal.begin() + 3);
        EXPECT_EQ(sequence, (std::vector<std::u16string>{u"CreateTip 255 170", u"SetUpTip", u"SetTipValue 1000"}));
        // The left edge comes to 1007 and the top to 580.
        EXPECT_EQ(tip->rect.left, 1280 - 273);
        EXPECT_EQ(tip->rect.top, 760 - 180);
        EXPECT_EQ(tip->options[bantry::kDisplayTimeOption], 10000);
        EXPECT_TRUE(tip->visible);
        // Ending the tip also prepares the next case: the display returns to kNoTip, and the
        // second record gets its own window instead of waiting in the queue.
        Deliver([&] { EXPECT_TRUE(bantry::ExpireTip(Tip())); });
        EXPECT_EQ(Tip(), nullptr);
    }
    // Other types are not this pipeline's.
    Send(Record(2, kUin, 4));
    // The control returns on null before it reads the type, so no event is fired; the empty queue
    // below covers both this call and the type 2 record before it.
    Deliver([&] { control->OnSNSSysMessage(nullptr); });
    EXPECT_EQ(Tip(), nullptr);
    EXPECT_EQ(display->QueuedForTesting(), 0u);
}

// The cut happens in the record's nickname field, which keeps 39 of the 60 units. The number in
// brackets survives because the title is formatted from the name already cut.
TEST_F(InviteTipTest, LongNicknameIsCutInTheTitle) {
    Send(Record(0, kUin, 4, kNoTable, std::u16string(60, u'x')));
    EXPECT_EQ(Title(), std::u16string(39, u'x') + u"(30303)");
}

// Each way of closing has to end in the same clean-up, after which the waiting item appears
// without a new message. The last tip is expired as well, so each round starts from kNoTip.
TEST_F(InviteTipTest, SecondInvitationShowsAfterTheFirstCloses) {
    enum class Way { Ignore, CloseButton, CloseRequest, DisplayTime };
    for (Way way : {Way::Ignore, Way::CloseButton, Way::CloseRequest, Way::DisplayTime}) {
        Send(Record(0, 1, 4));
        Send(Record(0, 2, 4));
        EXPECT_EQ(Title(), u"Lin(1)");
        // The first item left the queue when it was shown, so the count covers just the waiting
        // one.
        EXPECT_EQ(display->QueuedForTesting(), 1u);
        // Usable until the switch closes it; after that the display has released this window and
        // the pointer must not be followed.
        ISkinADTip* first = Tip();
        switch (way) {
            case Way::Ignore:
                Click(kSkinButtonClassId, CInviteToGameTipUIProvider::kIgnoreId);
                break;
            case Way::CloseButton:
                Click(kSkinCloseButtonClassId, CInviteToGameTipUIProvider::kCloseId);
                break;
            case Way::CloseRequest:
                Deliver([&] { EXPECT_TRUE(bantry::AskToCloseTip(first)); });
                break;
            case Way::DisplayTime:
                Deliver([&] { EXPECT_TRUE(bantry::ExpireTip(first)); });
                break;
        }
        EXPECT_EQ(Count(kSkinADTipClassId), 1u) << "each tip gets a new window";
        EXPECT_EQ(Title(), u"Lin(2)") << static_cast<int>(way);
        EXPECT_EQ(display->QueuedForTesting(), 0u);
        Deliver([&] { EXPECT_TRUE(bantry::ExpireTip(Tip())); });
        EXPECT_EQ(display->StateForTesting(), CInviteToGameTipMsgDisplay::kNoTip);
    }
    // None of the four ways may enter a room; that is left to the accept button.
    EXPECT_TRUE(proxy.accepted.empty());
}

TEST_F(InviteTipTest, AcceptEntersTheRoomOrTableAndCloses) {
    for (uint16_t table : {kNoTable, uint16_t{5}}) {
        // The fake keeps its list between rounds, so it is emptied to let the size check see this
        // round's call alone.
        proxy.accepted.clear();
        Send(Record(0, kUin, 4, table));
        Click(kSkinButtonClassId, CInviteToGameTipUIProvider::kAcceptId);
        ASSERT_EQ(proxy.accepted.size(), 1u);
        const auto& accept = proxy.accepted[0];
        // The display passes its kOwnerNone here; the other values must be those of the record
        // sent, with kNoTable handed on unchanged when no table was given.
        EXPECT_EQ(accept.owner, -1);
        EXPECT_EQ(accept.serverId, kServer);
        EXPECT_EQ(accept.roomId, 4);
        EXPECT_EQ(accept.tableId, table);
        EXPECT_EQ(accept.gameId, kGame);
        EXPECT_EQ(Tip(), nullptr);
        EXPECT_EQ(Count(kSkinButtonClassId), 0u) << "the provider's controls went with it";
    }
    // A failing entry is the proxy's to report; the tip closes anyway.
    proxy.acceptAnswer = false;
    Send(Record(0, kUin, 4));
    Click(kSkinButtonClassId, CInviteToGameTipUIProvider::kAcceptId);
    EXPECT_EQ(Tip(), nullptr);
}

// Exercises the walk over parked records: its stop at the first unknown room, the order of what
// remains, and both directory events as triggers.
TEST_F(InviteTipTest, UnknownRoomsWaitForTheDirectoryInOrder) {
    Send(Record(0, 1, 11));  // known later, first
    Send(Record(0, 2, 12));  // still unknown at the first notice
    Send(Record(0, 3, 13));  // known at the first notice, but behind an unknown one
    EXPECT_EQ(Tip(), nullptr);
    EXPECT_EQ(display->PendingForTesting(), 3u);

    KnowRoom(11, u"R11");
    KnowRoom(13, u"R13");
    // The walk takes the record for room 11 and stops at 12. Room 13 is known by now but stays
    // parked, since letting it pass would change the order, so two remain.
    Deliver([&] { dirs.FireUpdated(); });
    EXPECT_EQ(Title(), u"Lin(1)");
    EXPECT_EQ(display->PendingForTesting(), 2u);

    KnowRoom(12, u"R12");
    // The first tip is still on screen, so the records for rooms 12 and 13 move from the parked
    // list to the queue, and the pending count drops to 0 without a new window.
    Deliver([&] { dirs.FireRefreshed(); });
    EXPECT_EQ(display->PendingForTesting(), 0u);
    std::vector<std::u16string> shown;
    // Each expiry brings up the next queued item, and the loop ends when the queue is empty and no
    // window is left.
    while (Tip()) {
        shown.push_back(Title());
        Deliver([&] { EXPECT_TRUE(bantry::ExpireTip(Tip())); });
    }
    EXPECT_EQ(shown, (std::vector<std::u16string>{u"Lin(1)", u"Lin(2)", u"Lin(3)"}));
}

TEST_F(InviteTipTest, RecordThatParksAgainGoesBackToTheFrontAndEndsTheWalk) {
    Send(Record(0, 1, 21));
    Send(Record(0, 2, 22));
    // The directory knows both rooms, yet their descriptions still fail.
    dirs.SetPlaceText(kServer, 21, u"R21");
    dirs.SetPlaceText(kServer, 22, u"R22");
    // The first record is taken out, fails in AddItem and is counted back in, so next returns to 0
    // and nothing is erased. The second isn't tried at all.
    Deliver([&] { dirs.FireUpdated(); });
    EXPECT_EQ(display->PendingForTesting(), 2u);
    EXPECT_EQ(Tip(), nullptr);

    KnowRoom(21, u"R21");
    KnowRoom(22, u"R22");
    Deliver([&] { dirs.FireUpdated(); });
    // Title 1 coming first shows that the failed walk kept the order. One item is on screen and
    // the other queued, hence 1 queued and 0 pending.
    EXPECT_EQ(Title(), u"Lin(1)");
    EXPECT_EQ(display->QueuedForTesting(), 1u);
    EXPECT_EQ(display->PendingForTesting(), 0u);
}

// ShowTip fails here after the window and provider have been made, which is the case where
// TryShowTip has something to throw away.
TEST_F(InviteTipTest, FailedShowReleasesTheHalfBuiltTipAndTheNextTipRetries) {
    dunvel::UnregisterClasses();  // the provider cannot make its face collector
    EnableLogging();
    Send(Record(0, 1, 4));
    EXPECT_TRUE(Logged(u"create SkinADTip or InviteToGameTipUIProvider error"));
    EXPECT_EQ(display->StateForTesting(), CInviteToGameTipMsgDisplay::kNoTip);
    // An item is popped after a successful show, so the failed one must still be there.
    EXPECT_EQ(display->QueuedForTesting(), 1u);
    EXPECT_TRUE(ui.Factory().Outstanding().empty()) << "tip window or controls left behind";

    dunvel::RegisterClasses();
    // This record is put behind the failed item, and its arrival is what triggers the retry. The
    // older item is shown and the new one waits, so the count is 1 again.
    Send(Record(0, 2, 4));
    EXPECT_EQ(Title(), u"Lin(1)") << "the head of the queue comes first";
    EXPECT_EQ(display->QueuedForTesting(), 1u);
}

// Uses a second display, as the fixture's own is already connected. The cases follow the order of
// the checks in Initialize: missing arguments, a proxy that fails, a missing directory.
TEST_F(InviteTipTest, InitializeRefusesMissingPieces) {
    CInviteToGameTipMsgDisplay* other = Create<CInviteToGameTipMsgDisplay>(kInviteToGameTipMsgDisplayClassId);
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->Initialize(nullptr, control, &relationships));
    EXPECT_FALSE(other->Initialize(mainWindow, nullptr, &relationships));
    EXPECT_FALSE(other->Initialize(mainWindow, control, nullptr));

    // Compared as a difference, so the check doesn't depend on what the fake has counted before.
    const int releasedBefore = proxy.released;
    proxy.initializeAnswer = false;
    EXPECT_FALSE(other->Initialize(mainWindow, control, &relationships));
    EXPECT_EQ(proxy.released, releasedBefore + 1) << "a proxy that failed is released";
    proxy.initializeAnswer = true;

    // The directory is looked up last, so this attempt has already stored the proxy and connected
    // to the control when it fails. That is why Finalize is called before Release. The directory
    // goes back first because TearDown unregisters it.
    Hall().Objects().UnregisterGlobalObject(IDirTreeModel::kGlobalId);
    EXPECT_FALSE(other->Initialize(mainWindow, control, &relationships));
    Hall().Objects().RegisterGlobalObject(IDirTreeModel::kGlobalId, &dirs);
    other->Finalize();
    Release(other);
}

// Checks the layout inside the 255 by 170 tip, the controls' style registration, and that all of
// it is gone once the tip expires.
TEST_F(InviteTipTest, ProviderControlsSitWhereTheTipSizeSaysAndFollowTheStyleManager) {
    Send(Record(0, kUin, 4));
    struct Case {
        uint32_t classId, id;
        RECT rect;
    };
    // Rectangles are left, top, right, bottom within the tip. The content window ends at 254, 169,
    // one short of the tip's own width and height.
    const Case cases[] = {
        {kSkinCloseButtonClassId, 112, RECT{204, 1, 245, 22}}, {kSkinWndClassId, 2, RECT{1, 24, 254, 169}},
        {kSkinLabelClassId, 100, RECT{65, 26, 250, 66}},       {kSkinLabelClassId, 101, RECT{65, 40, 250, 80}},
        {kSkinLabelClassId, 102, RECT{20, 74, 240, 113}},      {kSkinButtonClassId, 110, RECT{115, 120, 175, 140}},
        {kSkinButtonClassId, 111, RECT{180, 120, 240, 140}}};
    for (const Case& c : cases) {
        ISkinWindow* control = Find(c.classId, c.id);
        ASSERT_NE(control, nullptr) << c.id;
        bantry::SkinState* state = bantry::StateOf(control);
        EXPECT_EQ(state->style, 0x50000000u) << c.id;
        // RECT has no comparison operator, so the edges are compared one by one.
        EXPECT_TRUE(state->rect.left == c.rect.left && state->rect.top == c.rect.top &&
                    state->rect.right == c.rect.right && state->rect.bottom == c.rect.bottom)
            << c.id;
        EXPECT_EQ(ui.Styles().Registered().count(control->GetStylePart(1)), 1u) << c.id;
    }
    // Seven controls and the tip itself make eight; the tooltip is created too but isn't
    // registered.
    EXPECT_EQ(ui.Styles().Registered().size(), std::size(cases) + 1) << "the controls and the tip";
    EXPECT_EQ(bantry::StateOf(Find(kSkinLabelClassId, 102))->options[17], 1);
    EXPECT_EQ(bantry::StateOf(Find(kSkinButtonClassId, 110))->options[22], 1);
    ISkinToolTip* toolTip = Find<ISkinToolTip>(kSkinToolTipClassId);
    ASSERT_NE(toolTip, nullptr);
    ASSERT_EQ(bantry::StateOf(toolTip)->tools.size(), 1u);
    EXPECT_EQ(bantry::StateOf(toolTip)->tools[0].text, u"Close tip");
    Deliver([&] { EXPECT_TRUE(bantry::ExpireTip(Tip())); });
    EXPECT_TRUE(ui.Styles().Registered().empty());
    EXPECT_TRUE(ui.Factory().Outstanding().empty());
}

// Adds what drawing needs: a background and a face image on the temporary drive, and a memory DC
// whose 260 by 180 bitmap is larger than the 255 by 170 tip, so nothing is cut off at the edges.
class InviteTipPaintTest : public InviteTipTest {
protected:
    void SetUp() override {
        InviteTipTest::SetUp();
        drive.PutFile("Lumora/Res/SNS/FaceBG.png", BitmapFile(40, 40));
        drive.PutFile("Lumora/Face/4-1.png", BitmapFile(30, 28));
        dc = win::CreateCompatibleDC(nullptr);
        bitmap = win::CreateCompatibleBitmap(nullptr, 260, 180);
        old = win::SelectObject(dc, bitmap);
    }
    void TearDown() override {
        // The bitmap has to be selected out of the DC before it can be deleted, so the old one
        // goes back first. The base fixture is torn down last, as it resets the window system
        // these handles belong to.
        win::SelectObject(dc, old);
        win::DeleteObject(bitmap);
        win::DeleteDC(dc);
        InviteTipTest::TearDown();
    }
    // Paints just the content window and returns what was drawn. Frame and caption are drawn by
    // PaintTip, so a test that wants them calls that itself.
    std::vector<gdi::Drawn> PaintContent() {
        Deliver([&] { EXPECT_TRUE(bantry::Paint(Find(kSkinWndClassId, 2), dc)); });
        return gdi::TakeDrawn(dc);
    }
    // Kind and all four edges must match exactly, so an image at the right place but in another
    // size doesn't count.
    static bool Has(const std::vector<gdi::Drawn>& drawn, gdi::Drawn::Kind kind, RECT rect) {
        for (const gdi::Drawn& d : drawn)
            if (d.kind == kind && d.rect.left == rect.left && d.rect.top == rect.top && d.rect.right == rect.right &&
                d.rect.bottom == rect.bottom)
                return true;
        return false;
    }
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
};

// Follows one tip through painting its frame, its content, and its frame again after the skin
// colour has changed.
TEST_F(InviteTipPaintTest, FrameCaptionBackgroundAndSystemFaceInSkinColours) {
    colours.SetColour(0x000000);
    Send(Record(0, kUin, 4));
    Deliver([&] { EXPECT_TRUE(bantry::PaintTip(Tip(), dc)); });
    const std::vector<gdi::Drawn> frame = gdi::TakeDrawn(dc);
    ASSERT_GE(frame.size(), 2u);
    EXPECT_EQ(frame[0].kind, gdi::Drawn::Kind::Rectangle);
    // The expected colour is computed by the same colour manager the tip uses, so the test checks
    // that the adjustment is applied, not its formula.
    EXPECT_EQ(frame[0].colour, colours.AdjustColor(0xBA4B03, 0));
    EXPECT_EQ(frame[0].fill, 0xFFFFFFu);
    // The caption is expected as the last thing drawn, so that the frame's fill can't cover it.
    const gdi::Drawn& caption = frame.back();
    EXPECT_EQ(caption.kind, gdi::Drawn::Kind::Text);
    EXPECT_EQ(caption.text, u"Playmates");
    EXPECT_TRUE(caption.bold);
    EXPECT_EQ(caption.colour, 0xD25E27u);
    EXPECT_TRUE(caption.format & win::DT_SINGLELINE);
    EXPECT_TRUE(Has(frame, gdi::Drawn::Kind::Text, RECT{25, 8, 253, 26}));

    const std::vector<gdi::Drawn> content = PaintContent();
    // Exactly four operations: two gradients, of which one is a strip a single unit high, then the
    // face background and the face.
    ASSERT_EQ(content.size(), 4u);
    EXPECT_EQ(content[0].kind, gdi::Drawn::Kind::Gradient);
    EXPECT_EQ(content[0].angle, 90.0f);
    EXPECT_TRUE(Has(content, gdi::Drawn::Kind::Gradient, RECT{3, 0, 143, 1}));
    EXPECT_TRUE(Has(content, gdi::Drawn::Kind::Image, RECT{18, 17, 58, 57}));
    // The file is 30 by 28, so from 22, 21 the image must end at 52, 49 without being stretched.
    // The background above it is likewise 40 by 40, from 18, 17 to 58, 57.
    EXPECT_TRUE(Has(content, gdi::Drawn::Kind::Image, RECT{22, 21, 52, 49})) << "the face at its own size";
    // The rectangle alone doesn't tell which file was used, so the resource journal is searched
    // too: a record with face id 3 must load 4-1.png.
    bool faceFile = false;
    for (const auto& entry : ui.Resources().Journal())
        faceFile = faceFile || entry.path == u"C:\\Lumora\\Face\\4-1.png";
    EXPECT_TRUE(faceFile);

    // A new skin colour adapts the colours again.
    Deliver([&] { colours.SetColour(0x202020); });
    Deliver([&] { EXPECT_TRUE(bantry::PaintTip(Tip(), dc)); });
    // The expectation is computed anew under the changed colour, so a tip that kept the colour
    // from its first painting would fail, provided the two results differ.
    EXPECT_EQ(gdi::TakeDrawn(dc)[0].colour, colours.AdjustColor(0xBA4B03, 0));
}

// A custom face may not have arrived when the tip appears. The tip must ask for it, leave the
// place empty, and repaint by itself when the collector reports it.
TEST_F(InviteTipPaintTest, CustomFaceIsDrawnOnlyOnceTheCollectorHasIt) {
    SNSSysMessageInfo record = Record(0, kUin, 4);
    record.Set<SNSSysMessageInfo::FaceType>(1);
    Send(record);
    // A 32 by 32 area, although the image supplied below is 16 by 16: a custom face is scaled to a
    // fixed size, unlike the system face.
    const RECT face{22, 21, 54, 53};
    EXPECT_FALSE(Has(PaintContent(), gdi::Drawn::Kind::Image, face));
    // The request is checked for being non-empty first, as back() on an empty list is undefined.
    ASSERT_FALSE(dunvel::Requests().empty());
    EXPECT_EQ(dunvel::Requests().back().kind, 2u);

    dunvel::SetImageData(kUin, 2, BitmapFile(16, 16));
    ISkinWindow* content = Find(kSkinWndClassId, 2);
    // The counter may already have risen while the tip was shown, so its value is taken right
    // before the notification.
    const int32_t repaints = bantry::StateOf(content)->repaints;
    Deliver([&] { dunvel::NotifyImageReady(kUin, 2, 1); });
    EXPECT_GT(bantry::StateOf(content)->repaints, repaints);
    const std::vector<gdi::Drawn> drawn = PaintContent();
    EXPECT_TRUE(Has(drawn, gdi::Drawn::Kind::Image, face));
    // The system face file does exist on the drive, so its absence from the drawing comes from the
    // face type and not from a missing file.
    EXPECT_FALSE(Has(drawn, gdi::Drawn::Kind::Image, RECT{22, 21, 52, 49})) << "no system face for a custom one";
}

}  // namespace
