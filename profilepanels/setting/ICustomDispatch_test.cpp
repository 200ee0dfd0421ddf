#include "profilepanels/setting/ICustomDispatch.h"

#include <gtest/gtest.h>

#include "platform/testkit/SlotOf.h"

namespace {

TEST(CustomDispatch, OperationsSitAtTheAutomationSlots) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using testkit::SlotOf;
    EXPECT_EQ(SlotOf(&IDispatch::QueryInterface), 0);
    EXPECT_EQ(SlotOf(&IDispatch::AddRef), 1);
    EXPECT_EQ(SlotOf(&IDispatch::Release), 2);
    EXPECT_EQ(SlotOf(&IDispatch::GetTypeInfoCount), 3);
    EXPECT_EQ(SlotOf(&IDispatch::GetTypeInfo), 4);
    EXPECT_EQ(SlotOf(&IDispatch::GetIDsOfNames), 5);
    EXPECT_EQ(SlotOf(&IDispatch::Invoke), 6);
}

TEST(CustomDispatch, AnswersOnlyForIDispatch) {
    ICustomDispatch object;
    const IID other = {0x12345678, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8}};
    const struct {
        const char* what;
        IID iid;
        HRESULT result;
        bool given;
    } cases[] = {
        {"IDispatch", IID_IDispatch, S_OK, true},
        {"IUnknown is refused too", IID_IUnknown, E_NOINTERFACE, false},
        {"the null id", IID_NULL, E_NOINTERFACE, false},
        {"another id", other, E_NOINTERFACE, false},
    };
    for (const auto& c : cases) {
        const ULONG before = object.ReferenceCount();
        void* out = &object;  // stale: cleared unless the answer gives the object
        EXPECT_EQ(object.QueryInterface(c.iid, &out), c.result) << c.what;
        EXPECT_EQ(out, c.given ? static_cast<IDispatch*>(&object) : nullptr) << c.what;
        EXPECT_EQ(object.ReferenceCount(), before + (c.given ? 1 : 0)) << c.what;
    }
    EXPECT_EQ(object.QueryInterface(IID_IDispatch, nullptr), E_NOINTERFACE);
    EXPECT_EQ(object.ReferenceCount(), 1u);
}

TEST(CustomDispatch, CountsReferencesWithoutFreeingItself) {
    ICustomDispatch object;
    EXPECT_EQ(object.ReferenceCount(), 0u);
    EXPECT_EQ(object.AddRef(), 1u);
    EXPECT_EQ(object.AddRef(), 2u);
    EXPECT_EQ(object.Release(), 1u);
    EXPECT_EQ(object.Release(), 0u);
    // An unbalanced release leaves the count at 0 instead of wrapping round.
    EXPECT_EQ(object.Release(), 0u);
    EXPECT_EQ(object.AddRef(), 1u);
}

TEST(CustomDispatch, DescribesNoTypesAndKnowsNoNames) {
    ICustomDispatch object;
    UINT count = 7;
    ITypeInfo* info = nullptr;
    EXPECT_EQ(object.GetTypeInfoCount(&count), E_NOTIMPL);
    EXPECT_EQ(count, 7u);
    EXPECT_EQ(object.GetTypeInfo(0, LOCALE_USER_DEFAULT, &info), E_NOTIMPL);
    EXPECT_EQ(object.GetTypeInfo(0, LOCALE_USER_DEFAULT, nullptr), E_NOTIMPL);

    char16_t name[] = u"WebCallClosePanel";
    LPOLESTR names[] = {name};
    DISPID id = 42;
    EXPECT_EQ(object.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
    EXPECT_EQ(id, 42);
    VARIANT result;
    result.vt = VT_I4;
    result.lVal = 5;
    EXPECT_EQ(object.Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, nullptr, &result, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(result.vt, VT_I4);
    EXPECT_EQ(result.lVal, 5);
}

}  // namespace
