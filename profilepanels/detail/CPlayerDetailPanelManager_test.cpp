/*
 * Drives the detail panel manager inside a simulated hall, with two fake panel classes standing
 * where it looks up the self and others panels. The fakes append what they are asked to a static
 * journal, and the tests compare its lines with the expected order of calls. A test starts the
 * manager, opens panels by UIN, fires close or hall events, then reads the journal and the
 * manager's own table. The journal is shared by the panels of a test, so its text and numbering
 * are reset before each one, and its counters of live and initialised panels are expected to be
 * back at zero afterwards.
 */
#include "profilepanels/detail/CPlayerDetailPanelManager.h"

#include <boost/shared_ptr.hpp>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/framework/IEventProducerImpl.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/testkit/HallTest.h"
#include "platform/testkit/SlotOf.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::NiceMock;
using ::testing::Return;
using ::testing::UnorderedElementsAre;

// Smaller than the other UINs used here (20002 and 30003), so the own panel comes first wherever
// the table is walked in key order.
constexpr uint32_t kOwnUin = 10001;

// What the fake panels were asked, one line per call: "self1 init", "other2 show 20002".
struct PanelJournal {
    // Static because the manager creates the panels by class id, which leaves a test no way to
    // hand them an object of its own.
    static inline std::vector<std::string> lines;
    static inline bool initializeAnswer = true;
    // Raised by the constructor and lowered by the destructor; TearDown expects 0, so a panel
    // still referenced by then fails the test.
    static inline int live = 0;
    static inline int initialised = 0;  // Initialize answered true and no Uninitialize since
    // One counter for both kinds of panel: opening an other, a self and an other gives "other1",
    // "self2" and "other3".
    static inline int made = 0;
    // Runs inside ShowPanel once (a panel that closes while the hall hides it).
    static inline std::function<void(IPlayerDetailPanelUIController*)> onShowPanel;
};

// A detail panel on the real producer, which holds itself while it fires, as both panels do.
template <uint32_t Id>
class FakePanel
    : public ILogicObjectImpl<
          Id, 1, FakePanel<Id>,
          IEventProducerImpl<FakePanel<Id>, IPlayerDetailPanelUIControllerEvent, IPlayerDetailPanelUIController>> {
public:
    FakePanel()
        : m_name((Id == kSelfDetailPanelUIControllerClassId ? "self" : "other") +
                 std::to_string(++PanelJournal::made)) {
        ++PanelJournal::live;
    }
    ~FakePanel() override {
        if (m_initialised) --PanelJournal::initialised;
        --PanelJournal::live;
        Note("gone");
    }

    bool Initialize() override {
        Note("init");
        // Remembered per panel, so that an Uninitialize after a refused Initialize, or a second
        // Uninitialize, does not lower the shared counter again.
        m_initialised = PanelJournal::initializeAnswer;
        if (m_initialised) ++PanelJournal::initialised;
        return PanelJournal::initializeAnswer;
    }
    void Uninitialize() override {
        Note("uninit");
        if (m_initialised) --PanelJournal::initialised;
        m_initialised = false;
    }
    void ShowPlayer(uint32_t uin) override { Note("show " + std::to_string(uin)); }
    void ShowTop() override { Note("top"); }
    void ShowPanel(bool show) override {
        Note(show ? "visible" : "hidden");
        // Taken out before it runs, so a nested ShowPanel cannot start it again. The explicit null
        // is needed because a moved-from std::function has an unspecified content.
        auto hook = std::move(PanelJournal::onShowPanel);
        PanelJournal::onShowPanel = nullptr;
        if (hook) hook(this);
    }

    // The window closed: tells the listeners, with the panel's own interface.
    void Close() { this->FireEvent(&IPlayerDetailPanelUIControllerEvent::OnPanelClosed, this); }

private:
    // The name leads each line, which lets one flat list show the order of calls across several
    // panels.
    void Note(const std::string& what) { PanelJournal::lines.push_back(m_name + " " + what); }
    std::string m_name;
    bool m_initialised = false;
};
using FakeSelfPanel = FakePanel<kSelfDetailPanelUIControllerClassId>;
using FakeOthersPanel = FakePanel<kOthersDetailPanelUIControllerClassId>;

// Supplies the module classes, the own-player mock and the journal, and ends each test with a
// check that no panel is left alive or initialised.
class PlayerDetailPanelManagerTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        PanelJournal::lines.clear();
        PanelJournal::initializeAnswer = true;
        PanelJournal::made = 0;
        PanelJournal::onShowPanel = nullptr;
        // The three classes are registered under the real ids, so the manager's own creation code
        // runs unchanged and receives the fakes.
        RegisterModuleClass<CPlayerDetailPanelManager>(kPlayerDetailPanelManagerClassId);
        RegisterModuleClass<FakeSelfPanel>(kSelfDetailPanelUIControllerClassId);
        RegisterModuleClass<FakeOthersPanel>(kOthersDetailPanelUIControllerClassId);
        ON_CALL(idento, GetUin()).WillByDefault(Return(kOwnUin));
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &idento);
        identoRegistered = true;
        EnableLogging();
    }
    void TearDown() override {
        // The manager goes first: its destructor uninitialises and releases the panels a test left
        // open, and only then can the counters below be expected at zero.
        StopManager();
        // One test unregisters the mock itself and clears the flag, so it is not unregistered
        // twice.
        if (identoRegistered) Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        EXPECT_EQ(PanelJournal::live, 0);
        EXPECT_EQ(PanelJournal::initialised, 0);
        HallTest::TearDown();
    }

    // As the own-player manager makes it: a shared object, then Initialize.
    void StartManager() {
        boost::shared_ptr<IObject> object;
        // A failing ASSERT leaves this helper only, not the test that called it.
        ASSERT_TRUE(Context()->CreateSharedObject(object, nullptr, kModuleName, kPlayerDetailPanelManagerClassId));
        manager = boost::dynamic_pointer_cast<IPlayerDetailPanelManager>(object);
        ASSERT_TRUE(manager);
        ASSERT_TRUE(manager->Initialize());
    }
    // As the own-player manager lets it go: Uninitialize, then its reference dropped.
    void StopManager() {
        if (!manager) return;
        // Uninitialize ends the hall subscription but keeps the panels; they are uninitialised
        // when the reset drops the last reference.
        manager->Uninitialize();
        manager.reset();
    }
    const CPlayerDetailPanelManager::PanelTable& Table() {
        // Needs a started manager: the cast is unchecked, and a null manager would be
        // dereferenced.
        return static_cast<CPlayerDetailPanelManager*>(manager.get())->PanelsForTesting();
    }
    std::vector<uint32_t> OpenUins() {
        std::vector<uint32_t> uins;
        // The table is a std::map, so the UINs come out ascending whatever the order of opening.
        for (auto& entry : Table()) uins.push_back(entry.first);
        return uins;
    }
    template <class P>
    P* PanelOf(uint32_t uin) {
        // Null both for a UIN without a panel and for a panel of the other kind, which makes it a
        // check of the class too. The pointer owns nothing and dangles once the panel is closed.
        auto found = Table().find(uin);
        return found == Table().end() ? nullptr : dynamic_cast<P*>(found->second.get());
    }
    void Show(uint32_t uin) {
        Deliver([&] { manager->ShowPlayerDetailPanel(uin); });
    }
    std::vector<std::string> TakeLines() {
        std::vector<std::string> lines;
        // Swapping empties the journal, so the next expectation sees only what happened after this
        // call.
        lines.swap(PanelJournal::lines);
        return lines;
    }

    NiceMock<MockIdentoManager> idento;
    bool identoRegistered = false;
    boost::shared_ptr<IPlayerDetailPanelManager> manager;
};

// The second request finds the UIN in the table and ends in ShowTop. A second panel would show up
// as "other2", and a reload as another "show 20002".
TEST_F(PlayerDetailPanelManagerTest, SecondRequestForAUinBringsItsPanelToTheFrontWithoutReloading) {
    StartManager();
    Show(20002);
    Show(20002);
    EXPECT_THAT(TakeLines(), ElementsAre("other1 init", "other1 show 20002", "other1 top"));
    EXPECT_THAT(OpenUins(), ElementsAre(20002u));
    EXPECT_TRUE(Logged(u"Show new Panel, UIN:20002"));
    EXPECT_TRUE(Logged(u"Panel exist, show Top"));
}

TEST_F(PlayerDetailPanelManagerTest, OwnUinOpensTheOwnPanelAndOthersTheReadOnlyOne) {
    StartManager();
    Show(kOwnUin);
    Show(30003);
    EXPECT_NE(PanelOf<FakeSelfPanel>(kOwnUin), nullptr);
    EXPECT_NE(PanelOf<FakeOthersPanel>(30003), nullptr);

    // Without the own-player manager the own UIN is taken as 0: everybody gets the read-only panel.
    StopManager();
    // The manager asks for the own UIN each time it creates a panel, so removing the global object
    // changes which class the next panel gets.
    Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
    identoRegistered = false;
    StartManager();
    Show(kOwnUin);
    EXPECT_NE(PanelOf<FakeOthersPanel>(kOwnUin), nullptr);
}

// The closed panel sits in the middle of the opening order, though its UIN is the lowest key. Its
// number is 2 because the other panel opened before it took 1.
TEST_F(PlayerDetailPanelManagerTest, ClosingTheSecondOfThreeKeepsTheOthersAndReleasesIt) {
    StartManager();
    for (uint32_t uin : {20002u, kOwnUin, 30003u}) Show(uin);
    TakeLines();
    FakeSelfPanel* second = PanelOf<FakeSelfPanel>(kOwnUin);
    ASSERT_NE(second, nullptr);
    // The one sink is the manager's, added when the panel entered the table; the close event below
    // reaches the manager through it.
    EXPECT_EQ(second->WeakSinkCount(), 1u);
    Deliver([&] { second->Close(); });
    // Uninitialised inside its own firing call, destroyed once that call returned.
    EXPECT_THAT(TakeLines(), ElementsAre("self2 uninit", "self2 gone"));
    EXPECT_THAT(OpenUins(), ElementsAre(20002u, 30003u));
    EXPECT_EQ(PanelJournal::live, 2);

    // A fresh panel for the same UIN afterwards.
    Show(kOwnUin);
    // Number 4, since three panels were made before; a reused panel would still call itself
    // "self2" and would not be initialised again.
    EXPECT_THAT(TakeLines(), ElementsAre("self4 init", "self4 show 10001"));
}

// The manager identifies a closing panel by comparing pointers with its table, so an event
// carrying a panel outside the table, or null, must end before anything is uninitialised or
// erased.
TEST_F(PlayerDetailPanelManagerTest, CloseEventsOfUnknownOrNullPanelsChangeNothing) {
    StartManager();
    Show(20002);
    FakeOthersPanel* open = PanelOf<FakeOthersPanel>(20002);
    ASSERT_NE(open, nullptr);
    // A panel the manager never made, firing at the manager's sink.
    boost::shared_ptr<IObject> strayObject;
    ASSERT_TRUE(
        Context()->CreateSharedObject(strayObject, nullptr, kModuleName, kOthersDetailPanelUIControllerClassId));
    auto* stray = dynamic_cast<FakeOthersPanel*>(strayObject.get());
    ASSERT_NE(stray, nullptr);
    // The open panel's event carrying another panel, then null: nothing is forgotten.
    Deliver([&] {
        open->FireEvent(&IPlayerDetailPanelUIControllerEvent::OnPanelClosed,
                        static_cast<IPlayerDetailPanelUIController*>(stray));
        open->FireEvent(&IPlayerDetailPanelUIControllerEvent::OnPanelClosed,
                        static_cast<IPlayerDetailPanelUIController*>(nullptr));
    });
    EXPECT_THAT(OpenUins(), ElementsAre(20002u));
    EXPECT_THAT(TakeLines(), ElementsAre("other1 init", "other1 show 20002"));
    // The sink is still attached, so the open panel can report its own closing later.
    EXPECT_EQ(open->WeakSinkCount(), 1u);
    strayObject.reset();
}

TEST_F(PlayerDetailPanelManagerTest, NothingOpensForUinZeroOrARefusedPanel) {
    StartManager();
    // UIN 0 differs from the own UIN 10001, so a panel of the others class is made for it.
    Show(0);
    // The panel is made and initialised before the insert refuses UIN 0: it is undone and dropped.
    EXPECT_THAT(TakeLines(), ElementsAre("other1 init", "other1 uninit", "other1 gone"));
    // A panel that refuses Initialize is only dropped: there is no "uninit" line, because
    // Uninitialize is called only after a successful Initialize.
    PanelJournal::initializeAnswer = false;
    Show(20002);
    EXPECT_THAT(TakeLines(), ElementsAre("other2 init", "other2 gone"));
    EXPECT_THAT(OpenUins(), IsEmpty());
    EXPECT_FALSE(Logged(u"Show new Panel"));
}

// The replaced module entry answers for the manager's class alone, so the manager starts normally
// and the panel creation comes back empty.
TEST_F(PlayerDetailPanelManagerTest, MissingPanelClassIsLogged) {
    SetModuleEntry([](uint32_t classId) -> IObject* {
        return classId == kPlayerDetailPanelManagerClassId ? new CPlayerDetailPanelManager : nullptr;
    });
    StartManager();
    Show(20002);
    EXPECT_TRUE(Logged(u"create new panel failed!"));
    EXPECT_THAT(OpenUins(), IsEmpty());
}

// Opened as 30003 (other1), 10001 (self2) and 20002 (other3), the panels are walked by ascending
// UIN: self2, other3, other1. OnRestore adds no line.
TEST_F(PlayerDetailPanelManagerTest, HallHideAndShowReachEveryPanelInUinOrder) {
    StartManager();
    for (uint32_t uin : {30003u, kOwnUin, 20002u}) Show(uin);
    TakeLines();
    Deliver([&] { Producer(kVisibleControllerEventId).Fire(&IVisibleControllerEvent::OnHide); });
    Deliver([&] { Producer(kVisibleControllerEventId).Fire(&IVisibleControllerEvent::OnShow); });
    Deliver([&] { Producer(kVisibleControllerEventId).Fire(&IVisibleControllerEvent::OnRestore); });
    EXPECT_THAT(TakeLines(), ElementsAre("self2 hidden", "other3 hidden", "other1 hidden", "self2 visible",
                                         "other3 visible", "other1 visible"));

    // Uninitialize leaves the broadcast but keeps the panels open.
    manager->Uninitialize();
    Deliver([&] { Producer(kVisibleControllerEventId).Fire(&IVisibleControllerEvent::OnHide); });
    EXPECT_THAT(TakeLines(), IsEmpty());
    EXPECT_EQ(OpenUins().size(), 3u);
}

// The own panel closes inside its ShowPanel and leaves the table at once, yet "self1 gone" comes
// last: the copy the manager walks over still holds the panel until the walk ends.
TEST_F(PlayerDetailPanelManagerTest, APanelClosingWhileTheHallHidesItDoesNotDisturbTheWalk) {
    StartManager();
    for (uint32_t uin : {kOwnUin, 20002u, 30003u}) Show(uin);
    TakeLines();
    PanelJournal::onShowPanel = [](IPlayerDetailPanelUIController* panel) {
        // The unchecked cast holds because the hook runs once, in the first panel walked, and the
        // lowest UIN belongs to the self panel.
        static_cast<FakeSelfPanel*>(panel)->Close();
    };
    Deliver([&] { Producer(kVisibleControllerEventId).Fire(&IVisibleControllerEvent::OnHide); });
    EXPECT_THAT(TakeLines(),
                ElementsAre("self1 hidden", "self1 uninit", "other2 hidden", "other3 hidden", "self1 gone"));
    EXPECT_THAT(OpenUins(), ElementsAre(20002u, 30003u));
}

TEST_F(PlayerDetailPanelManagerTest, PanelsStillOpenAreUninitialisedWhenTheManagerGoes) {
    StartManager();
    for (uint32_t uin : {kOwnUin, 20002u}) Show(uin);
    TakeLines();
    StopManager();
    // Every panel is uninitialised, in UIN order, before any is released.
    const std::vector<std::string> lines = TakeLines();
    // Fatal on purpose: the iterator ranges below reach past the end if lines are missing.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_THAT(std::vector<std::string>(lines.begin(), lines.begin() + 2),
                ElementsAre("self1 uninit", "other2 uninit"));
    // The order of release comes from the map's destruction, which the language leaves open, so
    // only the set of lines is compared.
    EXPECT_THAT(std::vector<std::string>(lines.begin() + 2, lines.end()),
                UnorderedElementsAre("self1 gone", "other2 gone"));
}

// Pins the position of each virtual method in its interface. Inserting or reordering methods
// shifts the later ones and fails here, before a caller built against the old layout calls the
// wrong one.
TEST(PlayerDetailPanelSlots, OperationsSitAtTheirSlots) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using testkit::SlotOf;
    EXPECT_EQ(SlotOf(&IPlayerDetailPanelManager::Initialize), 5);
    EXPECT_EQ(SlotOf(&IPlayerDetailPanelManager::Uninitialize), 6);
    EXPECT_EQ(SlotOf(&IPlayerDetailPanelManager::ShowPlayerDetailPanel), 7);
    EXPECT_EQ(SlotOf(&IPlayerDetailPanelUIController::Initialize), 5);
    EXPECT_EQ(SlotOf(&IPlayerDetailPanelUIController::Uninitialize), 6);
    EXPECT_EQ(SlotOf(&IPlayerDetailPanelUIController::ShowPlayer), 7);
    EXPECT_EQ(SlotOf(&IPlayerDetailPanelUIController::ShowTop), 8);
    EXPECT_EQ(SlotOf(&IPlayerDetailPanelUIController::ShowPanel), 9);
    EXPECT_EQ(SlotOf(&IPlayerDetailPanelUIControllerEvent::OnPanelClosed), 1);
}

}  // namespace
