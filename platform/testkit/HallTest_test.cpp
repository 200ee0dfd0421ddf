#include "platform/testkit/HallTest.h"

#include <gtest/gtest-spi.h>

#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/sdk/ILogicObject.h"
#include "platform/testkit/FakeObject.h"

namespace {

// Owned by the hall once made, so a release destroys it.
struct Thing : testkit::FakeObject<ILogicObject, 0x9abc> {
    void Release() override { delete this; }
};

struct Sink : IEvent {
    int32_t IsValid() override { return 1; }
    virtual ~Sink() = default;
};

// Runs the fixture's own set-up and teardown inside a test, to see what the teardown reports.
class Fixture : public HallTest {
public:
    void TestBody() override {}
    using HallTest::Create;
    using HallTest::Hall;
    using HallTest::RegisterModuleClass;
    using HallTest::SetUp;
    using HallTest::TearDown;
};

}  // namespace

TEST(HallTestTeardown, ReportsEveryKindOfLeftover) {
    IObject* object = nullptr;
    void* block = nullptr;
    struct Case {
        const char* what;
        std::function<void(Fixture&)> leak;
        std::function<void()> cleanUp = nullptr;
    } cases[] = {
        {"object 0x9abc of Idento.dll never released", [](Fixture& f) { f.Create(0x9abc); }},
        {"sink(s) still attached to hall producer 0x3008",
         [](Fixture& f) {
             static Sink sink;
             f.Hall().Producer(0x3008).AddEventSink(&sink, 0);
         }},
        {"subscription(s) left in the global event centre",
         [](Fixture& f) {
             static Sink sink;
             f.Hall().Events().Subscribe(0x7777, &sink, 0);
         }},
        {"Kelmar2 factory object",
         [&](Fixture&) { object = kelmar2::GetObjectFactory()->CreateObject(nullptr, u"Thing.dll", 1); },
         [&] { kelmar2::GetObjectFactory()->ReleaseObject(object, 0); }},
        {"memory block(s)", [&](Fixture&) { block = kelmar2::GetMemoryFactory()->Allocate(nullptr, 4); },
         [&] { kelmar2::GetMemoryFactory()->Free(block); }},
    };
    kelmar2::RegisterClass(u"Thing.dll", 1, [](IObject*) { return new Thing; });
    for (const Case& c : cases) {
        Fixture fixture;
        fixture.SetUp();
        fixture.RegisterModuleClass<Thing>(0x9abc);
        c.leak(fixture);
        EXPECT_NONFATAL_FAILURE(fixture.TearDown(), c.what);
        if (c.cleanUp) c.cleanUp();  // factory objects and blocks stay with their factory
    }
    kelmar2::UnregisterClass(u"Thing.dll", 1);
}
