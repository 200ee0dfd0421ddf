#include "core/entry/ClassTable.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/framework/ILogicObjectImpl.h"

namespace {

int g_destroyed = 0;

class IPlain : public ILogicObject {
protected:
    ~IPlain() = default;
};

// A message controller's own interface comes first, so the object interface lies inside.
class IController {
public:
    virtual int32_t OnSystemMessage() = 0;
protected:
    ~IController() = default;
};

class CPlain : public ILogicObjectImpl<0x9086, 1, CPlain, IPlain> {
public:
    ~CPlain() override { ++g_destroyed; }
};

class CController : public IController, public ILogicObjectImpl<0x902a, 1, CController, IPlain> {
public:
    int32_t OnSystemMessage() override { return 1; }
    ~CController() override { ++g_destroyed; }
    char payload[64] = {};
};

class CThrows : public ILogicObjectImpl<0x9003, 1, CThrows, IPlain> {
public:
    CThrows() { throw std::runtime_error("constructor fails"); }
};

const entry::ClassRow kTestRows[] = {
    {0x9003, &entry::Construct<CThrows>},
    {0x902e, &entry::Construct<CController>},
    {0x1203d, &entry::Construct<CPlain>},
};

}  // namespace

TEST(ClassTable, RowsAreSortedUniqueAndComplete) {
    const entry::ClassRow* rows = entry::ClassRows();
    for (size_t i = 0; i < entry::ClassRowCount(); ++i) {
        EXPECT_NE(rows[i].create, nullptr) << std::hex << rows[i].classId;
        if (i) {
            EXPECT_LT(rows[i - 1].classId, rows[i].classId) << "rows must stay sorted and unique";
        }
    }
}

TEST(ClassTable, UnknownIdsAndThrowingConstructorsAnswerNull) {
    for (uint32_t id : {0u, 0x9003u, 0x9086u, 0x9099u, 0xffffffffu})
        EXPECT_EQ(entry::CreateFromTable(kTestRows, std::size(kTestRows), id), nullptr) << std::hex << id;
    EXPECT_EQ(entry::CreateFromTable(nullptr, 0, 0x9001), nullptr);
    for (uint32_t id : {0u, 0x9003u, 0x9086u, 0x9099u}) EXPECT_EQ(entry::CreateClassObject(id), nullptr);
}

TEST(ClassTable, CreationIdAndAnsweredClassIdMayDiffer) {
    IObject* object = entry::CreateFromTable(kTestRows, std::size(kTestRows), 0x1203d);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetClassID(), 0x9086u);
    EXPECT_EQ(object->IsValid(), 1);
    object->Release();
}

TEST(ClassTable, ObjectPartInsideTheObjectReleasesTheWholeObject) {
    g_destroyed = 0;
    IObject* first = entry::CreateFromTable(kTestRows, std::size(kTestRows), 0x902e);
    IObject* second = entry::CreateFromTable(kTestRows, std::size(kTestRows), 0x902e);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    auto* whole = dynamic_cast<CController*>(first);
    ASSERT_NE(whole, nullptr);
    EXPECT_NE(static_cast<void*>(first), static_cast<void*>(whole));   // not the object's start
    EXPECT_EQ(first->GetClassID(), 0x902au);
    first->Release();
    EXPECT_EQ(g_destroyed, 1);
    second->Release();
    EXPECT_EQ(g_destroyed, 2);
}
