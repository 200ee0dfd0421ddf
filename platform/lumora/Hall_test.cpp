#include "platform/lumora/Hall.h"

#include <gtest/gtest.h>

#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/ICommandExecutor.h"
#include "platform/sdk/IGlobalEventCenter.h"
#include "platform/sdk/IGlobalObjectManager.h"
#include "platform/sdk/IHallValue.h"
#include "platform/sdk/IHostContext.h"
#include "platform/sdk/IItemData.h"
#include "platform/sdk/IItemDataManager.h"
#include "platform/sdk/IItemShop.h"
#include "platform/sdk/ILobbyController.h"
#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/IPlatMissionManager.h"
#include "platform/sdk/IProtocolHandlerFactory.h"
#include "platform/sdk/ISkinColorManager.h"
#include "platform/sdk/IStoreObjectFactory.h"
#include "platform/sdk/IZoneDataProvider.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/SlotOf.h"

namespace {

class IPingEvent : public IEvent {
public:
    virtual void OnPing(uint32_t value) = 0;

protected:
    ~IPingEvent() = default;
};

struct PingSink : IPingEvent {
    int32_t IsValid() override { return 1; }
    void OnPing(uint32_t value) override { received.push_back(value); }
    virtual ~PingSink() = default;
    std::vector<uint32_t> received;
};

// A logic object of a hall library: counts Init calls and destructions.
struct Gadget : testkit::FakeObject<ILogicObject, 0x777> {
    explicit Gadget(int* destroyed) : m_destroyed(destroyed) {}
    void Release() override { delete this; }
    void SetSelfReference(boost::shared_ptr<IObject> self) override { m_self = self; }
    int32_t Init(IHostContext* context) override {
        initContext = context;
        selfSetBeforeInit = !m_self.expired();
        return 1;
    }
    ~Gadget() override { ++*m_destroyed; }
    int* m_destroyed;
    IHostContext* initContext = nullptr;
    bool selfSetBeforeInit = false;
    boost::weak_ptr<IObject> m_self;
};

class StandInHall : public ::testing::Test {
protected:
    void SetUp() override {
        kelmar2::RegisterClass(u"Gadget.dll", 0x777, [this](IObject*) { return new Gadget(&destroyed); });
    }
    void TearDown() override { kelmar2::UnregisterClass(u"Gadget.dll", 0x777); }
    lumora::Hall hall;
    int destroyed = 0;
};

}  // namespace

TEST_F(StandInHall, CreatesInitialisesAndTracksObjectsOfEveryModule) {
    hall.Context().SetModuleEntry(
        [this](uint32_t id) -> IObject* { return id == 0x9001 ? new Gadget(&destroyed) : nullptr; });
    auto* own = dynamic_cast<Gadget*>(hall.Context().CreateObject(nullptr, u"IDENTO.DLL", 0x9001));
    auto* other = dynamic_cast<Gadget*>(hall.Context().CreateObject(nullptr, u"gadget.dll", 0x777));
    ASSERT_NE(own, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(own->initContext, &hall.Context());
    EXPECT_EQ(other->initContext, &hall.Context());
    EXPECT_EQ(hall.Context().CreateObject(nullptr, u"Idento.dll", 0x9002), nullptr);
    EXPECT_EQ(hall.Context().CreateObject(nullptr, nullptr, 0x777), nullptr);
    EXPECT_EQ(hall.Leftovers().size(), 2u);

    EXPECT_EQ(hall.Context().ReleaseObject(own, 0), 1);
    EXPECT_EQ(hall.Context().ReleaseObject(own, 0), 0);  // twice: refused and noted, not destroyed again
    EXPECT_EQ(destroyed, 1);
    hall.Context().ReleaseObject(other, 0);
    ASSERT_EQ(hall.Leftovers().size(), 1u);
    EXPECT_NE(hall.Leftovers()[0].find(u"not created here"), std::u16string::npos);
}

TEST_F(StandInHall, SharedObjectsGetTheirSelfReferenceBeforeInitAndGoWithTheLastReference) {
    boost::shared_ptr<IObject> shared;
    ASSERT_EQ(hall.Context().CreateSharedObject(shared, nullptr, u"Gadget.dll", 0x777), 1);
    EXPECT_TRUE(dynamic_cast<Gadget*>(shared.get())->selfSetBeforeInit);
    EXPECT_EQ(hall.Context().ReleaseObject(shared.get(), 0), 0);  // owned by its references
    EXPECT_EQ(destroyed, 0);
    shared.reset();
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(hall.Context().LiveObjects().empty());
    hall.Context().ClearErrors();
}

TEST_F(StandInHall, ReleaseWithFlagOneIsDeferredToTheEndOfTheOutermostDelivery) {
    IObject* object = hall.Context().CreateObject(nullptr, u"Gadget.dll", 0x777);
    hall.Deliver([&] {
        hall.Deliver([&] { hall.Context().ReleaseObject(object, 1); });
        EXPECT_EQ(destroyed, 0);
        EXPECT_EQ(hall.Context().ReleaseObject(object, 1), 0);  // already on its way
    });
    EXPECT_EQ(destroyed, 1);
    hall.Context().ClearErrors();
    EXPECT_TRUE(hall.Leftovers().empty());
}

TEST_F(StandInHall, SubscriptionsWaitForTheirProducerAndSurviveItsAbsence) {
    PingSink early, late;
    lumora::StandInProducer producer(0x9001);
    hall.Events().Subscribe(0x9001, &early, 0);
    hall.Events().RegisterProducer(0x9001, &producer);
    hall.Events().Subscribe(0x9001, &late, 0);
    producer.Fire(&IPingEvent::OnPing, 1u);
    hall.Events().UnregisterProducer(0x9001);
    producer.Fire(&IPingEvent::OnPing, 2u);  // detached while unregistered
    hall.Events().RegisterProducer(0x9001, &producer);
    producer.Fire(&IPingEvent::OnPing, 3u);
    EXPECT_EQ(early.received, (std::vector<uint32_t>{1, 3}));
    EXPECT_EQ(late.received, (std::vector<uint32_t>{1, 3}));
    EXPECT_EQ(hall.Events().Unsubscribe(0x9001, &early), 1);
    EXPECT_EQ(hall.Events().Unsubscribe(0x9001, &early), 0);
    hall.Events().Unsubscribe(0x9001, &late);
    hall.Events().UnregisterProducer(0x9001);
    EXPECT_EQ(producer.SinkCount(), 0u);
}

TEST_F(StandInHall, HallProducersAndServicesAreInPlace) {
    PingSink sink;
    hall.Events().Subscribe(lumora::kGlobalBroadcastEvents, &sink, 0);
    hall.Producer(lumora::kGlobalBroadcastEvents).Fire(&IPingEvent::OnPing, 12u);
    EXPECT_EQ(sink.received, std::vector<uint32_t>{12});
    EXPECT_EQ(hall.Leftovers().size(), 2u);  // the sink on the producer and the subscription
    hall.Events().Unsubscribe(lumora::kGlobalBroadcastEvents, &sink);
    for (uint32_t id : {0x5010u, 0x5011u, 0x1au, 0xf002u}) EXPECT_NE(hall.Events().Producer(id), nullptr);
    EXPECT_EQ(hall.Objects().GetGlobalObject(0x30001), static_cast<IObject*>(&hall.Config()));
    EXPECT_EQ(hall.Objects().GetGlobalObject(0x300b), static_cast<IObject*>(&hall.Commands()));
    hall.Commands().Execute(u"lumora://openitemshop", 1, 0, 0);
    ASSERT_EQ(hall.Commands().Commands().size(), 1u);
    EXPECT_EQ(hall.Commands().Commands()[0].command, u"lumora://openitemshop");
    EXPECT_EQ(hall.Commands().Execute(nullptr, 1, 0, 0), 0);
}

TEST(CommandExecutorRoutes, ARouteAnswersItsPrefixAfterTheRecordAndMayRunFurtherCommands) {
    lumora::CommandExecutor commands;
    std::vector<std::u16string> seen;
    commands.SetRoute(u"lumora://selfsetting:", [&](const std::u16string& rest) {
        seen.push_back(rest);
        // A page the route opens runs a command of its own at once.
        if (rest == u"11") commands.Execute(u"lumora://selfsetting:2", 1, 0, 0);
    });
    commands.Execute(u"lumora://selfsetting:11", 1, 0, 0);
    commands.Execute(u"lumora://openitemshop", 1, 0, 0);
    commands.Execute(u"lumora://selfsetting", 1, 0, 0);  // not the prefix
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"11", u"2"}));
    ASSERT_EQ(commands.Commands().size(), 4u);
    EXPECT_EQ(commands.Commands()[1].command, u"lumora://selfsetting:2");

    commands.SetRoute(u"lumora://selfsetting:", nullptr);
    commands.Execute(u"lumora://selfsetting:3", 1, 0, 0);
    EXPECT_EQ(seen.size(), 2u);
}

// The key is hidden by its value, under whatever parameter (or none) a command carries it; the
// record itself keeps the command as it was run.
TEST(CommandExecutorText, TheLoginKeyIsLeftOutOfPrintedCommandsWhateverCarriesIt) {
    lumora::CommandExecutor commands;
    commands.HideSecret(u"");  // nothing to hide
    commands.HideSecret(u"00FF10abcdef");
    const struct {
        const char16_t* command;
        const char16_t* printed;
    } cases[] = {
        {u"lumora://a?clientuin=1&clientkey=00ff10abcdef&u1=x&clientkey=00ff10abcdef",
         u"lumora://a?clientuin=1&clientkey=(hidden)&u1=x&clientkey=(hidden)"},
        {u"https://jump.example/j?k=00ff10abcdef", u"https://jump.example/j?k=(hidden)"},
        {u"lumora://openembedwebdialog:URL=https://jump.example/j?ClientKey=00FF10ABCDEF&u=1",
         u"lumora://openembedwebdialog:URL=https://jump.example/j?ClientKey=(hidden)&u=1"},
        {u"x/00ff10abcdef00ff10abcdef", u"x/(hidden)(hidden)"},
        {u"lumora://selfsetting:1", u"lumora://selfsetting:1"},
        {u"x?clientkey=00ff", u"x?clientkey=00ff"},  // not the key
    };
    for (const auto& c : cases) {
        ASSERT_EQ(commands.Execute(c.command, 0, 0, 0), 1);
        EXPECT_EQ(commands.Commands().back().command, c.command);
        EXPECT_EQ(commands.Commands().back().printable, c.printed);
        EXPECT_EQ(commands.Printable(c.command), c.printed);
    }
}

TEST(ConfigurationStore, ReadsSectionsAndKeysWithoutRegardToCase) {
    lumora::ConfigurationStore store;
    size_t bad = store.Load(
        u"\xFEFF; comment\r\n[SNSSystem]\r\nMaxDelayPeriod = 30\r\nHex=0x1F\r\nNeg=-4\r\n"
        u"Name=Lumora Hall\r\nbroken line\r\n[Open\r\nNotANumber=12ab\r\nOrphan=1\n");
    EXPECT_EQ(bad, 2u);  // "broken line" and "[Open"
    int32_t value = 0;
    struct Case {
        const char16_t* key;
        int32_t expected;
    } cases[] = {{u"maxdelayperiod", 30}, {u"HEX", 31}, {u"Neg", -4}, {u"NotANumber", 99}, {u"Missing", 99}};
    for (const Case& c : cases) {
        store.GetInt(u"snssystem", c.key, &value, 99);
        EXPECT_EQ(value, c.expected) << std::string(c.key, c.key + std::char_traits<char16_t>::length(c.key));
    }
    char16_t buffer[8];
    EXPECT_EQ(store.GetString(u"SNSSYSTEM", u"name", buffer, 8), 7);
    EXPECT_EQ(std::u16string(buffer), u"Lumora ");
    EXPECT_EQ(store.GetString(u"SNSSystem", u"Missing", buffer, 8), -1);
    EXPECT_EQ(store.GetString(u"SNSSystem", u"Name", buffer, 0), -1);
    store.GetStringDefault(u"SNSSystem", u"Missing", buffer, 8, u"dflt");
    EXPECT_EQ(std::u16string(buffer), u"dflt");
    EXPECT_EQ(store.GetString(nullptr, u"Name", buffer, 8), -1);
    EXPECT_FALSE(store.Reads().empty());
}

// The module reaches the hall's services through these by slot number.
TEST(HallServiceSlots, OperationsSitAtTheSlotsTheHallNumbers) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using testkit::SlotOf;
    EXPECT_EQ(SlotOf(&IHostContext::CreateObject), 2);
    EXPECT_EQ(SlotOf(&IHostContext::ReleaseObject), 3);
    EXPECT_EQ(SlotOf(&IHostContext::GetUIObjectFactory), 4);
    EXPECT_EQ(SlotOf(&IHostContext::GetProtocolHandlerFactory), 5);
    EXPECT_EQ(SlotOf(&IHostContext::GetStoreObjectFactory), 6);
    EXPECT_EQ(SlotOf(&IHostContext::GetGDIResourceManager), 7);
    EXPECT_EQ(SlotOf(&IHostContext::GetGlobalObjectManager), 8);
    EXPECT_EQ(SlotOf(&IHostContext::GetGlobalEventCenter), 9);
    EXPECT_EQ(SlotOf(&IHostContext::CreateSharedObject), 11);
    EXPECT_EQ(SlotOf(&IGlobalObjectManager::GetGlobalObject), 5);
    EXPECT_EQ(SlotOf(&IGlobalObjectManager::UnregisterGlobalObject), 7);
    EXPECT_EQ(SlotOf(&IGlobalEventCenter::Subscribe), 5);
    EXPECT_EQ(SlotOf(&IGlobalEventCenter::UnregisterProducer), 8);
    EXPECT_EQ(SlotOf(&IProtocolHandlerFactory::CreateBaseProtocolHandler), 2);
    EXPECT_EQ(SlotOf(&IProtocolHandlerFactory::ReleaseProtocolHandler), 5);
    EXPECT_EQ(SlotOf(&IStoreObjectFactory::CreateStoreObject), 2);
    EXPECT_EQ(SlotOf(&IStoreObjectFactory::ReleaseStoreObject), 3);
}

TEST(HallServiceSlots, GlobalServicesOperationsSitAtTheSlotsTheHallNumbers) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using testkit::SlotOf;
    EXPECT_EQ(SlotOf(&IClientDataFileAdapter::GetInt), 6);
    EXPECT_EQ(SlotOf(&IClientDataFileAdapter::GetString), 7);
    EXPECT_EQ(SlotOf(&IClientDataFileAdapter::GetStringDefault), 8);
    EXPECT_EQ(SlotOf(&ICommandExecutor::Execute), 5);
    EXPECT_EQ(SlotOf(&IItemShop::BuyItem), 5);
    EXPECT_EQ(SlotOf(&IItemDataManager::Query), 5);
    EXPECT_EQ(SlotOf(&IItemData::GetCount), 20);
    EXPECT_EQ(SlotOf(&IItemData::SetCount), 26);
    EXPECT_EQ(SlotOf(&ILobbyController::GetRunningLobbyVersion), 5);
    EXPECT_EQ(SlotOf(&ILobbyController::GetMainRootView), 7);
    EXPECT_EQ(SlotOf(&ILobbyController::GetProxyParam), 12);
    EXPECT_EQ(SlotOf(&ILobbyController::GetServerPort), 14);
    EXPECT_EQ(SlotOf(&IHallValue::GetPurchaseChannel), 18);
    EXPECT_EQ(SlotOf(&IPlatMissionManager::IsPlatformEnabled), 15);
    EXPECT_EQ(SlotOf(&ISkinColorManager::AdjustColor), 8);
    EXPECT_EQ(SlotOf(&IZoneDataProvider::GetZone), 11);
    EXPECT_EQ(SlotOf(&IZoneData::GetRootView), 11);
}
