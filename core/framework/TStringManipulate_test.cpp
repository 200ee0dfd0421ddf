#include "core/framework/TStringManipulate.h"

#include <gtest/gtest.h>

#include "core/framework/testing/TestClasses.h"
#include "platform/gdi/CGDIResourceManager.h"
#include "platform/lmstring/LMString.h"
#include "platform/testkit/HallTest.h"

namespace {
class CTexts : public ILogicObjectImpl<0x9f30, 1, CTexts, IProbe>, public TStringManipulate<CTexts> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    void Ping(uint32_t) override {}
};
}  // namespace

class StringMembers : public HallTest {};

TEST_F(StringMembers, FailuresAreLoggedThroughTheOwnersLogger) {
    EnableLogging(40);
    CTexts texts;
    char16_t buffer[4] = u"old";
    EXPECT_EQ(texts.SafeCopy(buffer, 4, u"longer"), 0);
    EXPECT_EQ(std::u16string(buffer), u"old");
    EXPECT_TRUE(Logged(u"StringCheck Fail: Pointer:"));
    EXPECT_FALSE(Logged(u"longer"));  // the text itself may be a secret
    EXPECT_EQ(texts.SafeCopy(buffer, 4, u"abc"), 1);
    EXPECT_EQ(std::u16string(buffer), u"abc");

    EXPECT_EQ(texts.SmartStringFormat(buffer, 4, u"%d", 123456), 0);
    EXPECT_TRUE(Logged(u"SmartStringFormat Overflow! Result:123"));
    EXPECT_EQ(texts.SmartStringFormat(buffer, 4, u"%d", 12), 1);
    EXPECT_EQ(std::u16string(buffer), u"12");
    EXPECT_EQ(texts.SmartStringFormat(buffer, 4, 1, u"%d", 98765), 1);  // a cut allowed
    EXPECT_EQ(std::u16string(buffer), u"987");

    char16_t path[300];
    const std::u16string folder(270, u'x');
    EXPECT_EQ(texts.FormatMaxPath(path, 300, u"C:\\%s", folder.c_str()), 0);  // at most 260 units
    EXPECT_TRUE(Logged(u"SmartStringFormat Overflow! Result:C:\\xxx"));
    EXPECT_EQ(texts.FormatMaxPath(path, 300, u"C:\\%s", u"Lumora"), 1);
    EXPECT_EQ(std::u16string(path), u"C:\\Lumora");
}

TEST_F(StringMembers, StringsByIdNeedTheResourceManagerAndAreCut) {
    lmstring::SetString(37298, u"Lumora hall");
    auto* texts = new CTexts;
    texts->Init(Context());
    char16_t buffer[7];
    EXPECT_EQ(texts->LoadString(37298, buffer, 7), 0);
    gdi::CGDIResourceManager resources;
    Hall().Context().SetGDIResourceManager(&resources);
    EXPECT_EQ(texts->LoadString(37298, buffer, 7), 6);
    EXPECT_EQ(std::u16string(buffer), u"Lumora");
    EXPECT_EQ(texts->LoadString(1, buffer, 7), 0);
    EXPECT_EQ(texts->LoadString(37298, nullptr, 7), 0);
    Hall().Context().SetGDIResourceManager(nullptr);
    texts->Release();
}
