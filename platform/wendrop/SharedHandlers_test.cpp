/*
 * Checks that the factory makes the four shared handlers under their class ids, with the right
 * interface, protocol id and owner. The fixture registers the classes for each test and then
 * checks that each object made was released.
 */
#include "platform/wendrop/SharedHandlers.h"

#include <gtest/gtest.h>

#include "platform/testkit/FakeObject.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/Wendrop.h"

namespace {

class SharedHandlersTest : public ::testing::Test {
protected:
    // Needed before each test, because the network member's destructor resets the catalogue.
    void SetUp() override { wendrop::RegisterSharedHandlers(); }
    // Runs while the fixture's members still exist, so the count is taken before the network scope
    // clears up.
    void TearDown() override {
        EXPECT_TRUE(wendrop::OutstandingClassIds().empty());
        wendrop::TakeDiagnostics();
    }
    IObject* Make(uint32_t classId) { return factory->CreateProtocolHandler(&owner, u"wendrop.dll", classId); }

    // Must stay declared before clock, which is initialised from it.
    wendrop::StandInNetworkScope network;
    tessaly2::ManualClock* clock = &network.Clock();
    IProtocolHandlerFactory* factory = wendrop::GetProtocolHandlerFactory();
    testkit::FakeObject<IObject, 0x90aa> owner;
};

template <class Interface>
bool Is(IObject* object) {
    return dynamic_cast<Interface*>(object) != nullptr;
}

TEST_F(SharedHandlersTest, TheFourAreInTheCatalogueAsSocialHandlersOfTheirOwnInterfaces) {
    struct Case {
        uint32_t classId;
        uint32_t protocolId;
        bool (*ofItsInterface)(IObject*);
    };
    const Case cases[] = {
        {0x2002010, 0x2010, &Is<ISNSRequestTelluGroupProtocolHandler>},
        {0x2002015, 0x2015, &Is<ISNSQueryCrossSvrProtocolHandler>},
        {0x200200c, 0x200c, &Is<ISNSNotifyReportProtocolHandler>},
        {0x2002038, 0x2038, &Is<IGameQuilletChannelProtocolHandler>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classId);
        IObject* object = Make(c.classId);
        // An assertion that stops the test, as the lines below dereference the object.
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetClassID(), c.classId);
        EXPECT_TRUE(c.ofItsInterface(object));
        EXPECT_TRUE(Is<IQuilletProtocolHandler>(object));
        auto* core = dynamic_cast<wendrop::StandInHandlerCore*>(object);
        ASSERT_NE(core, nullptr);
        EXPECT_EQ(core->ProtocolId(), c.protocolId);
        EXPECT_EQ(core->Owner(), &owner);
        // Without this release the check in TearDown would fail.
        EXPECT_EQ(factory->ReleaseProtocolHandler(object, 0), 1);
    }
}

}  // namespace
