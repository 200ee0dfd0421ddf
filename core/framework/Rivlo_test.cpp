#include "core/framework/Rivlo.h"

#include <gtest/gtest.h>

#include "platform/kernel32/DebugOutput.h"
#include "platform/lumora/ComponentCatalogue.h"

namespace {

struct CountedComponent : Rivlo::IComponent {
    int32_t AddReference(uint32_t) override { return ++references; }
    int32_t ReleaseReference() override { return --references; }
    virtual ~CountedComponent() = default;
    int references = 0;
};

class CUser : public Rivlo::TRivlo<CUser> {
public:
    static constexpr uint32_t kRivloComponentId = 0x461;
};

class ComponentHolder : public ::testing::Test {
protected:
    void SetUp() override {
        lumora::InstallComponentLibrary();
        lumora::RegisterComponent(0x461, [this](const char16_t*) -> Rivlo::IComponent* {
            ++made;
            return &component;
        });
    }
    void TearDown() override {
        lumora::UnregisterComponent(0x461);
        lumora::RemoveComponentLibrary();
    }
    CountedComponent component;
    int made = 0;
};

}  // namespace

TEST_F(ComponentHolder, MakesOneComponentPerIdAndGivesItBackWithTheOwner) {
    {
        CUser user;
        Rivlo::IComponent* first = nullptr;
        Rivlo::IComponent* second = nullptr;
        ASSERT_TRUE(user.GetComponent(first, u"Rivlo.ini"));
        ASSERT_TRUE(user.GetComponent(second, u"Rivlo.ini"));
        EXPECT_EQ(first, &component);
        EXPECT_EQ(second, first);
        EXPECT_EQ(made, 1);
        EXPECT_EQ(component.references, 1);
        Rivlo::IComponent* missing = nullptr;
        EXPECT_FALSE(user.GetComponent(missing, 0x999, u""));
    }
    EXPECT_EQ(component.references, 0);
}

TEST_F(ComponentHolder, WithoutTheLibraryNothingIsKeptAndALaterCallTriesAgain) {
    lumora::RemoveComponentLibrary();
    CUser user;
    Rivlo::IComponent* out = nullptr;
    EXPECT_FALSE(user.GetComponent(out, u""));
    lumora::InstallComponentLibrary();
    EXPECT_TRUE(user.GetComponent(out, u""));
    EXPECT_EQ(out, &component);
}

TEST_F(ComponentHolder, IdZeroIsReportedToTheDebugger) {
    win::TakeDebugOutput();
    Rivlo::TRivloPtr<Rivlo::IComponent, 1> pointer(u"", 0);
    EXPECT_FALSE(pointer);
    auto output = win::TakeDebugOutput();
    ASSERT_EQ(output.size(), 1u);
    EXPECT_EQ(output[0], u"[Rivlo_Error] TRivloPtr with ComponentId = 0\n");
}
