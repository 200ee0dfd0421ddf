/*
 * Drives the catalogue through its factories: creation and tracking, a creator that throws,
 * refused frees and the lookup through the installed library. The tests share the process-wide
 * state, so they undo what they set up; an object or block left behind by one would upset the
 * exact lists and counts that another expects.
 */
#include "platform/kelmar2/ObjectCatalogue.h"

#include <gtest/gtest.h>
#include <stdexcept>

#include "platform/kernel32/ModuleRegistry.h"
#include "platform/testkit/FakeObject.h"

namespace {

// Owned by the factory that made it, so a release destroys it.
struct Probe : testkit::FakeObject<IObject, 0x4001001> {
    explicit Probe(int* destroyed) : m_destroyed(destroyed) {}
    void Release() override { delete this; }
    ~Probe() override { ++*m_destroyed; }
    // Points at a counter of the test, which must outlive the probe because the destructor writes
    // to it.
    int* m_destroyed;
};

}  // namespace

TEST(ObjectCatalogue, FactoryCreatesRegisteredClassesWithoutRegardToCaseAndTracksThem) {
    int destroyed = 0;
    // The creator refers to a local counter, so the class has to be unregistered before the test
    // returns.
    kelmar2::RegisterClass(u"Tessaly2.dll", 0x4001001, [&](IObject*) { return new Probe(&destroyed); });
    IObjectFactory* factory = kelmar2::GetObjectFactory();
    IObject* object = factory->CreateObject(nullptr, u"TESSALY2.DLL", 0x4001001);
    ASSERT_NE(object, nullptr);
    // The whole list is compared, so this also fails when an earlier object is still out.
    EXPECT_EQ(kelmar2::OutstandingObjectClassIds(), std::vector<uint32_t>{0x4001001});
    EXPECT_EQ(factory->CreateObject(nullptr, u"Tessaly2.dll", 0x4001099), nullptr);
    EXPECT_EQ(factory->CreateObject(nullptr, nullptr, 0x4001001), nullptr);

    EXPECT_EQ(factory->ReleaseObject(object, 0), 1);
    EXPECT_EQ(destroyed, 1);
    // The pointer dangles by now; the factory only looks it up as a key and does not follow it.
    EXPECT_EQ(factory->ReleaseObject(object, 0), 0);  // a second release is refused, not a double delete
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(kelmar2::OutstandingObjectClassIds().empty());
    kelmar2::UnregisterClass(u"tessaly2.dll", 0x4001001);
    EXPECT_FALSE(kelmar2::HasClass(u"Tessaly2.dll", 0x4001001));
}

TEST(ObjectCatalogue, ThrowingCreatorAnswersNull) {
    kelmar2::RegisterClass(u"Bad.dll", 1, [](IObject*) -> IObject* { throw std::bad_alloc(); });
    EXPECT_EQ(kelmar2::GetObjectFactory()->CreateObject(nullptr, u"Bad.dll", 1), nullptr);
    kelmar2::UnregisterClass(u"Bad.dll", 1);
}

TEST(ObjectCatalogue, MemoryBlocksAreTrackedAndForeignOrRepeatedFreesRefused) {
    IMemoryFactory* memory = kelmar2::GetMemoryFactory();
    void* block = memory->Allocate(nullptr, 64);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(kelmar2::OutstandingBlockCount(), 1u);
    int local = 0;
    // A stack address was never recorded, so it is refused before it could reach std::free.
    EXPECT_EQ(memory->Free(&local), 0);
    EXPECT_EQ(memory->Free(block), 1);
    EXPECT_EQ(memory->Free(block), 0);
    EXPECT_EQ(memory->Free(nullptr), 0);
    EXPECT_EQ(kelmar2::OutstandingBlockCount(), 0u);

    // Taken as a baseline, since the total includes the blocks of earlier calls and tests.
    const size_t allocated = kelmar2::AllocatedBlockCount();
    // The first request uses up the count, so the second one succeeds.
    kelmar2::FailNextAllocations(1);
    EXPECT_EQ(memory->Allocate(nullptr, 8), nullptr);
    void* again = memory->Allocate(nullptr, 8);
    EXPECT_NE(again, nullptr);
    memory->Free(again);
    EXPECT_EQ(kelmar2::AllocatedBlockCount(), allocated + 1);  // the refused one is not counted
}

TEST(ObjectCatalogue, InstalledLibraryAnswersBothFactoriesThroughGetFactory) {
    kelmar2::Install();
    // Asked for in lower case although installed as Kelmar2.dll, so the library table must ignore
    // case as well.
    HMODULE module = win::GetModuleHandleW(u"kelmar2.dll");
    ASSERT_NE(module, nullptr);
    auto getFactory = reinterpret_cast<GetFactoryFunction>(win::GetProcAddress(module, "GetFactory"));
    ASSERT_NE(getFactory, nullptr);
    EXPECT_EQ(getFactory(5), static_cast<void*>(kelmar2::GetObjectFactory()));
    EXPECT_EQ(getFactory(8), static_cast<void*>(kelmar2::GetMemoryFactory()));
    EXPECT_EQ(getFactory(6), nullptr);
    kelmar2::Uninstall();
    EXPECT_EQ(win::GetModuleHandleW(u"Kelmar2.dll"), nullptr);
}
