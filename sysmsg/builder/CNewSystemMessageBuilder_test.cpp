/*
 * Drives the builder against fakes that write each creation, call and release into one shared
 * journal, so most checks compare journal entries rather than object state. One test pins the
 * complete journal of a normal life, one runs a table of missing or refusing parts, one covers the
 * two configuration keys, and the last puts the real manager between the fake controls. The table
 * tests take a fresh builder for each row and clear the journal between rows, because the fakes
 * and the hall are shared by the whole test.
 */
#include "sysmsg/builder/CNewSystemMessageBuilder.h"

#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/testkit/FakeRootView.h"
#include "platform/testkit/HallTest.h"
#include "sysmsg/manager/CSystemMessageManager.h"
#include "sysmsg/testing/FakeMessageObjects.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Only compared by value: the displays must receive exactly the handle that the view gave the
// builder. The tests create no window for it.
HWND const kWindow = reinterpret_cast<HWND>(0x1234);

// The hall object passed to Initialize. Its address matters too, as the offline-tip display must
// get this same view through SetMainRootView.
class MainView final : public testkit::FakeRootView {
public:
    HWND GetNativeWindow() override { return kWindow; }
};

class NewSystemMessageBuilderTest : public HallTest {
protected:
    // The fakes and the builder class must be registered before Create. The parts themselves are
    // looked up later, during Initialize, so a test can still change a fake's answers or register
    // another class after SetUp.
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        // The fakes know their class ids and how to make themselves; the lambda lends them the
        // fixture's RegisterModuleClass, which they cannot reach on their own.
        fakes.RegisterAll([this](uint32_t id, std::function<IObject*()> make) { RegisterModuleClass(id, make); });
        RegisterModuleClass<CNewSystemMessageBuilder>(kNewSystemMessageBuilderClassId);
        builder = Create<INewSystemMessageBuilder>(kNewSystemMessageBuilderClassId);
        ASSERT_NE(builder, nullptr);
    }
    // The builder goes first, because its destructor is what releases the parts; a fake still live
    // after that means a reference was left behind. The base class is taken down last, while
    // nothing of the builder remains.
    void TearDown() override {
        Release(builder);
        EXPECT_FALSE(fakes.AnyLive());
        HallTest::TearDown();
    }
    // Looks up the same global id under which the builder registers the manager; the tests expect
    // null once Finalize has run.
    IObject* Registered() { return Hall().Objects().GetGlobalObject(kSystemMessageManagerGlobalId); }
    // Every entry of the journal from the first that starts with prefix on.
    std::vector<std::string> From(const std::string& prefix) {
        const auto& all = fakes.journal.Entries();
        auto it = std::find_if(all.begin(), all.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
        return std::vector<std::string>(it, all.end());
    }

    MainView view;
    // Only the address is used: the builder passes it on as a void pointer and never reads the
    // number.
    int value = 0;
    // The fake objects are members of this one, so a test can compare addresses such as
    // &fakes.manager with what the builder handed out, and can still read their fields after the
    // builder has released them.
    sysmsgtesting::MessageObjectFakes fakes;
    INewSystemMessageBuilder* builder = nullptr;
};

// The whole life of the pipeline as one journal: creation, wiring, registration, take-down and
// release, each in its fixed order.
TEST_F(NewSystemMessageBuilderTest, BuildsRegistersFinalisesAndReleasesInTheirOrders) {
    // Loaded before Initialize, because the builder reads the two keys there, straight after the
    // manager's own Initialize.
    LoadConfig(u"[SystemMessage]\nMaxDelayPeriod=600\nMessageCheckInterval=10\n");
    IObject* registeredAtInitialize = nullptr;
    // The hook looks at the global at the moment the manager's Initialize is journalled. A check
    // after the builder's Initialize could not tell whether the registration came before that call
    // or after it.
    fakes.journal.onEntry = [&](const std::string& entry) {
        if (entry == "SystemMessageManager.Initialize") registeredAtInitialize = Registered();
    };
    ASSERT_TRUE(builder->Initialize(&view, &value));
    EXPECT_EQ(registeredAtInitialize, static_cast<IObject*>(&fakes.manager));
    // One display stands for the six that are made in the same loop with the same window; the
    // offline-tip display has its own call and is checked separately, with its extra value and
    // root view.
    EXPECT_EQ(fakes.enterHallDisplay.window, kWindow);
    EXPECT_EQ(fakes.normalDisplay.window, kWindow);
    EXPECT_EQ(fakes.normalDisplay.value, &value);
    EXPECT_EQ(fakes.normalDisplay.rootView, &view);
    // The three controls the manager also keeps by their own interface. Matching addresses show
    // that each dynamic_cast in the registration found its interface rather than giving null.
    EXPECT_EQ(fakes.manager.normal, &fakes.normal);
    EXPECT_EQ(fakes.manager.roundAd, &fakes.roundAd);
    EXPECT_EQ(fakes.manager.msgCenter, &fakes.msgCenter);
    builder->Finalize();
    EXPECT_EQ(Registered(), nullptr);
    // Finalize leaves the builder's references in place, so no release may be journalled until the
    // builder itself goes.
    EXPECT_FALSE(fakes.journal.Starting("SystemMessageManager.release").size()) << "nothing released in Finalize";
    Release(builder);
    // Cleared so that TearDown does not release the same pointer a second time.
    builder = nullptr;

    // The whole journal is compared, so an extra, missing or moved entry fails the test. A new
    // control or display therefore needs its entries in each phase: creation, registration for a
    // control, take-down and release. The manager's Initialize and SetParams come before the first
    // control is made.
    EXPECT_THAT(fakes.journal.Entries(),
                ElementsAreArray(std::vector<std::string>{
                    "create SystemMessageManager",
                    "SystemMessageManager.Initialize",
                    "SystemMessageManager.SetParams 600 10",
                    // Controls in creation order.
                    "create RoomTopTipController",
                    "RoomTopTipController.Initialize",
                    "create EnterHallMessageControl",
                    "EnterHallMessageControl.Initialize",
                    "create TipMessage2Control",
                    "TipMessage2Control.Initialize",
                    "create VIPTipMessageControl",
                    "VIPTipMessageControl.Initialize",
                    "create AntiIndulgenceMessageControl",
                    "AntiIndulgenceMessageControl.Initialize",
                    "create ComUserTipMessageControl",
                    "ComUserTipMessageControl.Initialize",
                    "create SNSWebGameTipMessageControl",
                    "SNSWebGameTipMessageControl.Initialize",
                    "create NormalMessageController",
                    "NormalMessageController.Initialize",
                    "create RoundAdController",
                    "RoundAdController.Initialize",
                    "create MsgCenterController",
                    "MsgCenterController.Initialize",
                    // Displays, each with its control.
                    "create EnterHallMessageDisplay",
                    "EnterHallMessageDisplay.Initialize EnterHallMessageControl",
                    "create TipMessage2Display",
                    "TipMessage2Display.Initialize TipMessage2Control",
                    "create VIPTipMessageDisplay",
                    "VIPTipMessageDisplay.Initialize VIPTipMessageControl",
                    "create AntiIndulgenceMessageDisplay",
                    "AntiIndulgenceMessageDisplay.Initialize AntiIndulgenceMessageControl",
                    "create ComUserTipMessageDisplay",
                    "ComUserTipMessageDisplay.Initialize ComUserTipMessageControl",
                    "create SNSWebGameTipMessageDisplay",
                    "SNSWebGameTipMessageDisplay.Initialize SNSWebGameTipMessageControl",
                    "create NormalMessageDisplay",
                    "NormalMessageDisplay.Initialize NormalMessageController",
                    "NormalMessageDisplay.SetMainRootView",
                    // Registration: the enter-hall control before the room top tip, the kept ones set
                    // right after their AddController.
                    "SystemMessageManager.AddController EnterHallMessageControl",
                    "SystemMessageManager.AddController RoomTopTipController",
                    "SystemMessageManager.AddController TipMessage2Control",
                    "SystemMessageManager.AddController VIPTipMessageControl",
                    "SystemMessageManager.AddController AntiIndulgenceMessageControl",
                    "SystemMessageManager.AddController ComUserTipMessageControl",
                    "SystemMessageManager.AddController SNSWebGameTipMessageControl",
                    "SystemMessageManager.AddController NormalMessageController",
                    "SystemMessageManager.SetNormalMessageController NormalMessageController",
                    "SystemMessageManager.AddController RoundAdController",
                    "SystemMessageManager.SetRoundAdController RoundAdController",
                    "SystemMessageManager.AddController MsgCenterController",
                    "SystemMessageManager.SetMsgCenterController MsgCenterController",
                    // Finalize.
                    "SystemMessageManager.RemoveController EnterHallMessageControl",
                    "SystemMessageManager.RemoveController RoomTopTipController",
                    "SystemMessageManager.RemoveController TipMessage2Control",
                    "SystemMessageManager.RemoveController VIPTipMessageControl",
                    "SystemMessageManager.RemoveController AntiIndulgenceMessageControl",
                    "SystemMessageManager.RemoveController ComUserTipMessageControl",
                    "SystemMessageManager.RemoveController SNSWebGameTipMessageControl",
                    "SystemMessageManager.RemoveController NormalMessageController",
                    "SystemMessageManager.RemoveController RoundAdController",
                    "SystemMessageManager.RemoveController MsgCenterController",
                    "SystemMessageManager.Finalize",
                    "EnterHallMessageDisplay.Finalize",
                    "TipMessage2Display.Finalize",
                    "VIPTipMessageDisplay.Finalize",
                    "AntiIndulgenceMessageDisplay.Finalize",
                    "ComUserTipMessageDisplay.Finalize",
                    "SNSWebGameTipMessageDisplay.Finalize",
                    "NormalMessageDisplay.Finalize",
                    "RoomTopTipController.Finalize",
                    "EnterHallMessageControl.Finalize",
                    "TipMessage2Control.Finalize",
                    "VIPTipMessageControl.Finalize",
                    "AntiIndulgenceMessageControl.Finalize",
                    "ComUserTipMessageControl.Finalize",
                    "SNSWebGameTipMessageControl.Finalize",
                    "NormalMessageController.Finalize",
                    "RoundAdController.Finalize",
                    "MsgCenterController.Finalize",
                    // Released with the builder: the manager, the displays, the controls.
                    "SystemMessageManager.release",
                    "EnterHallMessageDisplay.release",
                    "TipMessage2Display.release",
                    "VIPTipMessageDisplay.release",
                    "AntiIndulgenceMessageDisplay.release",
                    "ComUserTipMessageDisplay.release",
                    "SNSWebGameTipMessageDisplay.release",
                    "NormalMessageDisplay.release",
                    "RoomTopTipController.release",
                    "EnterHallMessageControl.release",
                    "TipMessage2Control.release",
                    "VIPTipMessageControl.release",
                    "AntiIndulgenceMessageControl.release",
                    "ComUserTipMessageControl.release",
                    "SNSWebGameTipMessageControl.release",
                    "NormalMessageController.release",
                    "RoundAdController.release",
                    "MsgCenterController.release",
                }));
}

// What the builder does when a part is missing or refuses: the case's journal entries appear (in
// this order), the absent ones do not, and Initialize answers as given.
TEST_F(NewSystemMessageBuilderTest, MissingOrRefusingPartsStayAbsentAndTheRestIsBuilt) {
    // One row of the table. arrange changes the fakes or the hall before Initialize, and
    // nullHallObject also decides the expected answer: false with a null hall object, true in the
    // other rows, even when there is no manager.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool nullHallObject;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // In the row where TipMessage2Control cannot be made, its slot stays empty: the display is
    // initialised with null, registration skips the slot and goes on to VIPTipMessageControl, and
    // Finalize has nothing to call for it. Where a control refuses instead, its Finalize and
    // release come before its display gets null.
    const Case cases[] = {
        {"no hall object", [] {}, true, {}, {"create SystemMessageManager"}},
        {"no manager",
         [&] { fakes.manager.refuseCreation = true; },
         false,
         {},
         {"create RoomTopTipController", "create EnterHallMessageDisplay"}},
        {"the manager cannot be registered",
         [&] { Hall().Context().SetGlobalObjectManager(nullptr); },
         false,
         {"create SystemMessageManager", "SystemMessageManager.release"},
         {"SystemMessageManager.Initialize", "create RoomTopTipController"}},
        {"a control cannot be made",
         [&] { fakes.tipMessage2.refuseCreation = true; },
         false,
         {"TipMessage2Display.Initialize null", "SystemMessageManager.AddController VIPTipMessageControl"},
         {"SystemMessageManager.AddController TipMessage2Control", "TipMessage2Control.Finalize"}},
        {"a control refuses",
         [&] { fakes.vipTip.initializeAnswer = false; },
         false,
         {"VIPTipMessageControl.Initialize", "VIPTipMessageControl.Finalize", "VIPTipMessageControl.release",
          "VIPTipMessageDisplay.Initialize null"},
         {"SystemMessageManager.AddController VIPTipMessageControl"}},
        {"a display refuses",
         [&] { fakes.antiIndulgenceDisplay.initializeAnswer = false; },
         false,
         {"AntiIndulgenceMessageDisplay.Initialize AntiIndulgenceMessageControl",
          "AntiIndulgenceMessageDisplay.Finalize", "AntiIndulgenceMessageDisplay.release",
          "create ComUserTipMessageDisplay"},
         {}},
        {"the tips' control is missing and its display refuses",
         [&] {
             // Both are needed to show the null control reaching the display and the refusal being
             // handled: the display is finalised and released before SetMainRootView, while the
             // registration still goes on to RoundAdController.
             fakes.normal.refuseCreation = true;
             fakes.normalDisplay.initializeAnswer = false;
         },
         false,
         {"NormalMessageDisplay.Initialize null", "NormalMessageDisplay.Finalize", "NormalMessageDisplay.release",
          "SystemMessageManager.AddController RoundAdController"},
         {"NormalMessageDisplay.SetMainRootView", "SystemMessageManager.SetNormalMessageController"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        bool answer = false;
        Deliver([&] { answer = builder->Initialize(c.nullHallObject ? nullptr : &view, &value); });
        // A refusing part does not change the answer; only the null hall object does.
        EXPECT_EQ(answer, !c.nullHallObject);
        // Puts back the object manager that one row takes away. It has to be there before the next
        // row, whose builder registers its manager through it.
        Hall().Context().SetGlobalObjectManager(&Hall().Objects());
        // A copy, because the journal is cleared below while the iterators still walk these
        // entries.
        const std::vector<std::string> entries = fakes.journal.Entries();
        auto at = entries.begin();
        for (const std::string& entry : c.present) {
            // The search goes on from the last match, so the entries must appear in the given
            // order, though others may lie between them. Once one is not found, at stays at the
            // end and the rest of the row's entries are reported as well.
            at = std::find(at, entries.end(), entry);
            EXPECT_NE(at, entries.end()) << "missing or out of order: " << entry;
        }
        // Searched over the whole copy, as an absent entry must not appear at any point of
        // Initialize.
        for (const std::string& entry : c.absent)
            EXPECT_EQ(std::find(entries.begin(), entries.end(), entry), entries.end()) << "unexpected: " << entry;
        // A part that went is not taken down again.
        fakes.journal.Clear();
        // Run on a clean journal, so that only the take-down calls are looked at below.
        builder->Finalize();
        // The part's name before the dot is turned into its release entry:
        // VIPTipMessageControl.Finalize becomes VIPTipMessageControl.release. If the row lists
        // that entry, the part had already been let go during Initialize, and a call to it now is
        // a failure.
        for (const std::string& entry : fakes.journal.Entries())
            EXPECT_EQ(std::find(c.present.begin(), c.present.end(), entry.substr(0, entry.find('.')) + ".release"),
                      c.present.end())
                << entry;
        Release(builder);
        fakes.journal.Clear();
        // Takes back the refusals set by arrange, which would otherwise carry over into the next
        // row.
        fakes.ResetAnswers();
        builder = Create<INewSystemMessageBuilder>(kNewSystemMessageBuilderClassId);
        ASSERT_NE(builder, nullptr);
    }
    // Checked once after the loop. The rows without a manager and with a manager that cannot be
    // registered both take the path that logs this line.
    EXPECT_TRUE(Logged(u"create SystemMessageManager and register it as global object failed!"));
}

// Covers the bounds of the check in ConfigureManager: 1 and 1 is the smallest pair passed on,
// while a zero, a negative value, a missing key, a word in place of a number or an empty section
// leaves the manager's own values alone.
TEST_F(NewSystemMessageBuilderTest, ThePostponementIsSetOnlyWhenBothKeysAreThereAndAtLeastOne) {
    struct Case {
        const char16_t* settings;
        const char* setParams;  // the manager's call, or null
    };
    const Case cases[] = {
        {u"MaxDelayPeriod=600\nMessageCheckInterval=10", "SystemMessageManager.SetParams 600 10"},
        {u"MaxDelayPeriod=1\nMessageCheckInterval=1", "SystemMessageManager.SetParams 1 1"},
        {u"MaxDelayPeriod=600\nMessageCheckInterval=0", nullptr},
        {u"MaxDelayPeriod=-5\nMessageCheckInterval=10", nullptr},
        {u"MaxDelayPeriod=60", nullptr},
        {u"MaxDelayPeriod=ten\nMessageCheckInterval=10", nullptr},
        {u"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.settings));
        // Without this a key from an earlier row could remain; the row with only MaxDelayPeriod
        // depends on there being no interval at all.
        Hall().Config().Clear();
        LoadConfig(std::u16string(u"[SystemMessage]\n") + c.settings + u"\n");
        ASSERT_TRUE(builder->Initialize(&view, &value));
        const std::vector<std::string> calls = fakes.journal.Starting("SystemMessageManager.SetParams");
        // Exactly one call with these numbers is expected, or none. The manager is made and
        // initialised in either case, so an empty list speaks only of SetParams.
        if (c.setParams)
            EXPECT_THAT(calls, ElementsAre(c.setParams));
        else
            EXPECT_THAT(calls, IsEmpty());
        builder->Finalize();
        Release(builder);
        // The journal now holds the old builder's releases as well; the next row must start
        // without any earlier SetParams entry.
        fakes.journal.Clear();
        builder = Create<INewSystemMessageBuilder>(kNewSystemMessageBuilderClassId);
        ASSERT_NE(builder, nullptr);
    }
}

// With the real manager: a message sent to global 0x70003 is offered to the enter-hall control
// before the room top tip, although the latter was made first.
TEST_F(NewSystemMessageBuilderTest, WithTheRealManagerMessagesReachTheControlsInRegistrationOrder) {
    // Registered before Initialize so that the builder gets the real manager instead of the fake;
    // the cast below to CSystemMessageManager fails the test if it did not. The controls and
    // displays remain fakes.
    RegisterModuleClass<CSystemMessageManager>(kSystemMessageManagerClassId);
    LoadConfig(u"[SystemMessage]\nMaxDelayPeriod=600\nMessageCheckInterval=10\n");
    ASSERT_TRUE(builder->Initialize(&view, &value));
    auto* manager = dynamic_cast<CSystemMessageManager*>(Registered());
    ASSERT_NE(manager, nullptr);
    // The keys are in seconds and the manager's values are a thousand times as large: 600 becomes
    // 600000 and 10 becomes 10000.
    EXPECT_EQ(manager->MaxDelayPeriodForTesting(), 600000);
    EXPECT_EQ(manager->MessageCheckIntervalForTesting(), 10000);
    EXPECT_EQ(manager->GetNormalMessageController(), &fakes.normal);
    EXPECT_EQ(manager->GetRoundAdController(), &fakes.roundAd);
    EXPECT_EQ(manager->GetMsgCenterController(), &fakes.msgCenter);
    // Drops the entries of the build, so that the comparison below sees only what the message
    // causes.
    fakes.journal.Clear();
    SystemMessageInfo message;
    message.nInfoID = 5;
    message.nType = 1;
    Deliver([&] { manager->ReceiveMessage(&message); });
    std::vector<std::string> offered;
    // The expected entries are built from the registration list itself, so they follow it when it
    // changes. The 5 at the end of each is the nInfoID given above, and the first entry is
    // EnterHallMessageControl.OnSystemMessage 5.
    for (MessageControl row : kMessageControlRegistration)
        offered.push_back(std::string(kMessageControls[row].name) + ".OnSystemMessage 5");
    EXPECT_EQ(fakes.journal.Entries(), offered);
    builder->Finalize();
    EXPECT_EQ(Registered(), nullptr);
    fakes.journal.Clear();
    // The pointer is still good here: Finalize has removed the global, but the builder holds its
    // reference until TearDown releases it. The same message now finds no control to go to.
    Deliver([&] { manager->ReceiveMessage(&message); });
    EXPECT_THAT(fakes.journal.Entries(), IsEmpty()) << "every control was removed";
}

}  // namespace
