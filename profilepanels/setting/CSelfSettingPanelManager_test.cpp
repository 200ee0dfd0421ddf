#include "profilepanels/setting/CSelfSettingPanelManager.h"

#include <boost/shared_ptr.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/framework/IEventProducerImpl.h"
#include "platform/fennow2/LogStandIn.h"
#include "platform/testkit/HallTest.h"
#include "platform/testkit/SlotOf.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What the fake panels were asked, one line per call: "avatar1 init", "face2 show".
struct PanelJournal {
    static inline std::vector<std::string> lines;
    static inline bool initializeAnswer = true;
    static inline int live = 0;
    static inline int made = 0;
};

// A setting panel on the real producer, which holds itself while it fires, as the panels do.
template <uint32_t Id, class Interface, class Event>
class FakePanel : public ILogicObjectImpl<Id, 1, FakePanel<Id, Interface, Event>,
                                          IEventProducerImpl<FakePanel<Id, Interface, Event>, Event, Interface>> {
public:
    FakePanel() : m_name(Kind() + std::to_string(++PanelJournal::made)) { ++PanelJournal::live; }
    ~FakePanel() override {
        --PanelJournal::live;
        Note("gone");
    }
    bool Initialize() override {
        Note("init");
        return PanelJournal::initializeAnswer;
    }
    void Uninitialize() override { Note("uninit"); }
    void ShowPanel() override { Note("show"); }

    // The window closed: tells the listeners.
    void Close() { this->FireEvent(&Event::OnPanelClosed); }

private:
    static std::string Kind() {
        switch (Id) {
            case kUploadPhotoPanelUIControllerClassId:
                return "upload";
            case kVideoCertifyPanelUIControllerClassId:
                return "video";
            case kChangeAvatarPanelUIControllerClassId:
                return "avatar";
            default:
                return "face";
        }
    }
    void Note(const std::string& what) { PanelJournal::lines.push_back(m_name + " " + what); }
    std::string m_name;
};
using FakeUploadPanel =
    FakePanel<kUploadPhotoPanelUIControllerClassId, IUploadPhotoPanelUIController, IUploadPhotoPanelUIControllerEvent>;
using FakeVideoPanel = FakePanel<kVideoCertifyPanelUIControllerClassId, IVideoCertifyPanelUIController,
                                 IVideoCertifyPanelUIControllerEvent>;
using FakeAvatarPanel = FakePanel<kChangeAvatarPanelUIControllerClassId, IChangeAvatarPanelUIController,
                                  IChangeAvatarPanelUIControllerEvent>;
using FakeFacePanel =
    FakePanel<kChangeFacePanelUIControllerClassId, IChangeFacePanelUIController, IChangeFacePanelUIControllerEvent>;

class SelfSettingPanelManagerTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        PanelJournal::lines.clear();
        PanelJournal::initializeAnswer = true;
        PanelJournal::made = 0;
        RegisterModuleClass<CSelfSettingPanelManager>(kSelfSettingPanelManagerClassId);
        RegisterModuleClass<FakeUploadPanel>(kUploadPhotoPanelUIControllerClassId);
        RegisterModuleClass<FakeVideoPanel>(kVideoCertifyPanelUIControllerClassId);
        RegisterModuleClass<FakeAvatarPanel>(kChangeAvatarPanelUIControllerClassId);
        RegisterModuleClass<FakeFacePanel>(kChangeFacePanelUIControllerClassId);
        EnableLogging();
        // As the own-player manager makes it: a shared object, then Initialize.
        boost::shared_ptr<IObject> object;
        ASSERT_TRUE(Context()->CreateSharedObject(object, nullptr, kModuleName, kSelfSettingPanelManagerClassId));
        manager = boost::dynamic_pointer_cast<ISelfSettingPanelManager>(object);
        ASSERT_TRUE(manager);
        ASSERT_TRUE(manager->Initialize());
        fennow2::ClearLines();
    }
    void TearDown() override {
        manager.reset();
        EXPECT_EQ(PanelJournal::live, 0);
        HallTest::TearDown();
    }

    void Show(int32_t page) {
        Deliver([&] { manager->ShowSettingPanel(page); });
    }
    template <class P>
    P* PanelOf(int32_t page) {
        return dynamic_cast<P*>(static_cast<CSelfSettingPanelManager*>(manager.get())->PanelForTesting(page));
    }
    std::vector<std::string> TakeLines() {
        std::vector<std::string> lines;
        lines.swap(PanelJournal::lines);
        return lines;
    }
    std::vector<std::string> ManagerLog() {
        std::vector<std::string> lines;
        for (const fennow2::LogLine& line : LogLines())
            if (line.category == u"CSelfSettingPanelManager")
                lines.push_back(std::to_string(line.level) + " " + Narrow(line.text));
        return lines;
    }

    boost::shared_ptr<ISelfSettingPanelManager> manager;
};

TEST(SelfSettingPanelManagerSlots, OperationsSitAtTheirSlots) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using testkit::SlotOf;
    EXPECT_EQ(SlotOf(&ISelfSettingPanelManager::Initialize), 5);
    EXPECT_EQ(SlotOf(&ISelfSettingPanelManager::CloseAllPanels), 6);
    EXPECT_EQ(SlotOf(&ISelfSettingPanelManager::ShowSettingPanel), 7);
}

TEST_F(SelfSettingPanelManagerTest, EachPageOpensItsOwnKindOfPanelAndOtherNumbersNothing) {
    const struct Case {
        int32_t page;
        uint32_t classId;  // 0: nothing opens
        const char* trace;
    } cases[] = {
        {0, 0, nullptr},
        {1, 0, nullptr},
        {2, kUploadPhotoPanelUIControllerClassId, "Show UploadPhoto Panel!"},
        {3, kVideoCertifyPanelUIControllerClassId, "Show VideoCertify Panel!"},
        {4, 0, nullptr},
        {11, kChangeAvatarPanelUIControllerClassId, "Show ChangeAvatar Panel!"},
        {12, kChangeFacePanelUIControllerClassId, "Show ChangeFace Panel!"},
        {13, 0, nullptr},
        {-2, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        fennow2::ClearLines();
        Show(c.page);
        IObject* panel = static_cast<CSelfSettingPanelManager*>(manager.get())->PanelForTesting(c.page);
        if (!c.classId) {
            EXPECT_EQ(panel, nullptr);
            EXPECT_THAT(TakeLines(), IsEmpty());
            EXPECT_THAT(ManagerLog(), IsEmpty());
            continue;
        }
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetClassID(), c.classId);
        EXPECT_THAT(ManagerLog(), ElementsAre(std::string("10 ") + c.trace));
        const std::vector<std::string> lines = TakeLines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_THAT(lines[0], ::testing::EndsWith(" init"));
        EXPECT_THAT(lines[1], ::testing::EndsWith(" show"));
    }
    // One of each kind open at once.
    EXPECT_EQ(PanelJournal::live, 4);
}

TEST_F(SelfSettingPanelManagerTest, AnOpenPageIsOnlyRaisedAndItsSinkRegisteredOnce) {
    Show(11);
    Show(11);
    EXPECT_THAT(TakeLines(), ElementsAre("avatar1 init", "avatar1 show", "avatar1 show"));
    ASSERT_NE(PanelOf<FakeAvatarPanel>(11), nullptr);
    EXPECT_EQ(PanelOf<FakeAvatarPanel>(11)->WeakSinkCount(), 1u);
    EXPECT_EQ(PanelJournal::live, 1);
}

TEST_F(SelfSettingPanelManagerTest, APanelThatClosesItselfIsReleasedAndTheNextRequestMakesANewOne) {
    Show(2);
    Show(12);
    TakeLines();
    FakeUploadPanel* upload = PanelOf<FakeUploadPanel>(2);
    ASSERT_NE(upload, nullptr);
    Deliver([&] { upload->Close(); });
    // Uninitialised inside its own firing call, destroyed once that call returned.
    EXPECT_THAT(TakeLines(), ElementsAre("upload1 uninit", "upload1 gone"));
    EXPECT_EQ(PanelOf<FakeUploadPanel>(2), nullptr);
    EXPECT_NE(PanelOf<FakeFacePanel>(12), nullptr);

    Show(2);
    EXPECT_THAT(TakeLines(), ElementsAre("upload3 init", "upload3 show"));

    // Held elsewhere too, a closed panel lives on without the manager's sink: its second close
    // event reaches nobody.
    FakeUploadPanel* again = PanelOf<FakeUploadPanel>(2);
    ASSERT_NE(again, nullptr);
    boost::shared_ptr<IObject> held = again->SelfReference().lock();
    Deliver([&] { again->Close(); });
    EXPECT_THAT(TakeLines(), ElementsAre("upload3 uninit"));
    EXPECT_EQ(again->WeakSinkCount(), 0u);
    Deliver([&] { again->Close(); });
    EXPECT_THAT(TakeLines(), IsEmpty());
    held.reset();
    EXPECT_THAT(TakeLines(), ElementsAre("upload3 gone"));
}

TEST_F(SelfSettingPanelManagerTest, CloseAllPanelsLeavesTheFacePickerOpen) {
    for (int32_t page : {12, 2, 3, 11}) Show(page);
    TakeLines();
    FakeFacePanel* face = PanelOf<FakeFacePanel>(12);
    Deliver([&] { manager->CloseAllPanels(); });
    EXPECT_THAT(TakeLines(), ElementsAre("avatar4 uninit", "avatar4 gone", "upload2 uninit", "upload2 gone",
                                         "video3 uninit", "video3 gone"));
    EXPECT_EQ(PanelOf<FakeFacePanel>(12), face);
    for (int32_t page : {2, 3, 11})
        EXPECT_EQ(static_cast<CSelfSettingPanelManager*>(manager.get())->PanelForTesting(page), nullptr);

    // Nothing left to close: a second call changes nothing.
    Deliver([&] { manager->CloseAllPanels(); });
    EXPECT_THAT(TakeLines(), IsEmpty());
}

TEST_F(SelfSettingPanelManagerTest, FailedCreationLeavesTheSlotEmptyAndALaterRequestTriesAgain) {
    RegisterModuleClass(kVideoCertifyPanelUIControllerClassId, [] { return static_cast<IObject*>(nullptr); });
    Show(3);
    EXPECT_THAT(ManagerLog(), ElementsAre("10 Show VideoCertify Panel!"));
    EXPECT_EQ(static_cast<CSelfSettingPanelManager*>(manager.get())->PanelForTesting(3), nullptr);

    RegisterModuleClass<FakeVideoPanel>(kVideoCertifyPanelUIControllerClassId);
    Show(3);
    EXPECT_THAT(TakeLines(), ElementsAre("video1 init", "video1 show"));
}

TEST_F(SelfSettingPanelManagerTest, APanelWhoseInitializeFailsIsKeptRegisteredAndShown) {
    PanelJournal::initializeAnswer = false;
    Show(11);
    EXPECT_THAT(TakeLines(), ElementsAre("avatar1 init", "avatar1 show"));
    FakeAvatarPanel* panel = PanelOf<FakeAvatarPanel>(11);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->WeakSinkCount(), 1u);
}

TEST_F(SelfSettingPanelManagerTest, PanelsStillOpenWhenTheManagerGoesAreUninitialisedFirst) {
    for (int32_t page : {11, 2, 3, 12}) Show(page);
    TakeLines();
    manager.reset();
    EXPECT_THAT(TakeLines(), ElementsAre("face4 uninit", "face4 gone", "video3 uninit", "video3 gone", "upload2 uninit",
                                         "upload2 gone", "avatar1 uninit", "avatar1 gone"));
}

}  // namespace
