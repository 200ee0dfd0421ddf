/*
 * Checks lookup, creation and merging, partly on a small hand-made table and partly on the
 * module's real rows. The test classes cover a plain object, one whose object interface lies
 * inside it, and one whose constructor throws. Their destructors count into a shared counter,
 * which shows whether Release destroyed the whole object.
 */
#include "module/ClassTable.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/framework/ILogicObjectImpl.h"

namespace {

// Other tests destroy objects too, so a test that compares this counter sets it to 0 first.
int g_destroyed = 0;

class IPlain : public ILogicObject {
protected:
    // Protected, so that an object can't be deleted through this interface; the tests give objects
    // up with Release.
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

// Sorted by id, as CreateFromTable requires. Two rows are listed under an id other than the one
// their class answers: CController under 0x902e instead of 0x902a, CPlain under 0x1203d instead of
// 0x9086.
const classes::ClassRow kTestRows[] = {
    classes::RowAs<CThrows>(0x9003),
    classes::RowAs<CController>(0x902e),
    classes::RowAs<CPlain>(0x1203d),
};

}  // namespace

// Comparing each row with the one before it is enough: if every step is strictly upwards, the
// table is sorted and no id occurs twice.
TEST(ClassTable, RowsAreSortedUniqueAndComplete) {
    const classes::ClassRow* rows = module::ClassRows();
    for (size_t i = 0; i < module::ClassRowCount(); ++i) {
        EXPECT_NE(rows[i].create, nullptr) << std::hex << rows[i].classId;
        if (i) {
            EXPECT_LT(rows[i - 1].classId, rows[i].classId) << "rows must stay sorted and unique";
        }
    }
}

TEST(ClassTable, UnknownIdsAndThrowingConstructorsAnswerNull) {
    // Each id fails in its own way: 0 lies below the first row and 0xffffffff beyond the last,
    // 0x9003 is found but its constructor throws, 0x9086 is only the id CPlain answers, and 0x9099
    // lands on the row of 0x1203d, whose id differs.
    for (uint32_t id : {0u, 0x9003u, 0x9086u, 0x9099u, 0xffffffffu})
        EXPECT_EQ(module::CreateFromTable(kTestRows, std::size(kTestRows), id), nullptr) << std::hex << id;
    EXPECT_EQ(module::CreateFromTable(nullptr, 0, 0x9001), nullptr);
    for (uint32_t id : {0u, 0x9003u, 0x9086u, 0x9099u}) EXPECT_EQ(module::CreateClassObject(id), nullptr);
}

// The table's id chooses the class, while GetClassID answers the id given in the class's own base.
TEST(ClassTable, CreationIdAndAnsweredClassIdMayDiffer) {
    IObject* object = module::CreateFromTable(kTestRows, std::size(kTestRows), 0x1203d);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetClassID(), 0x9086u);
    EXPECT_EQ(object->IsValid(), 1);
    object->Release();
}

// Two objects are made, so that the counter going to 1 and then to 2 shows each Release destroying
// its own object and no other.
TEST(ClassTable, ObjectPartInsideTheObjectReleasesTheWholeObject) {
    g_destroyed = 0;
    IObject* first = module::CreateFromTable(kTestRows, std::size(kTestRows), 0x902e);
    IObject* second = module::CreateFromTable(kTestRows, std::size(kTestRows), 0x902e);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    auto* whole = dynamic_cast<CController*>(first);
    ASSERT_NE(whole, nullptr);
    // The casts to void compare the bare addresses. Compared directly, the CController pointer
    // would first be converted to its IObject part, and the two would be equal.
    EXPECT_NE(static_cast<void*>(first), static_cast<void*>(whole));  // not the object's start
    EXPECT_EQ(first->GetClassID(), 0x902au);
    first->Release();
    EXPECT_EQ(g_destroyed, 1);
    second->Release();
    EXPECT_EQ(g_destroyed, 2);
}

namespace {
// CPlain is in both lists, which makes 0x9086 the clash. The second list also brings 0x9001, lower
// than anything in the first, so the merge has to reorder across subsystems.
const std::vector<classes::ClassRow>& FirstRows() {
    static const std::vector<classes::ClassRow> rows = {classes::Row<CController>(), classes::Row<CPlain>()};
    return rows;
}
const std::vector<classes::ClassRow>& SecondRows() {
    static const std::vector<classes::ClassRow> rows = {classes::RowAs<CThrows>(0x9001), classes::Row<CPlain>()};
    return rows;
}
}  // namespace

TEST(ClassTable, RowsTakeTheirIdFromTheClass) {
    EXPECT_EQ(classes::Row<CPlain>().classId, 0x9086u);
    EXPECT_EQ(classes::RowAs<CPlain>(0x1203d).classId, 0x1203du);
}

// Four rows go in, 0x902a and 0x9086 from the first list and 0x9001 and 0x9086 from the second;
// three come out, and the dropped one is described once with both names.
TEST(ClassTable, MergeSortsAndNamesBothSubsystemsOfADuplicateId) {
    std::vector<std::string> duplicates;
    const std::vector<classes::ClassRow> rows =
        module::MergeRows({{"ownplayer", &FirstRows}, {"social", &SecondRows}}, &duplicates);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].classId, 0x9001u);
    EXPECT_EQ(rows[1].classId, 0x902au);
    EXPECT_EQ(rows[2].classId, 0x9086u);
    EXPECT_EQ(duplicates, std::vector<std::string>{"0x9086 in ownplayer and social"});
}

TEST(ClassTable, TheModulesSubsystemsClaimNoIdTwice) {
    std::vector<std::string> duplicates;
    module::MergeRows(module::Subsystems(), &duplicates);
    // The streamed message is evaluated only when the check fails, so front is never called on an
    // empty list.
    EXPECT_TRUE(duplicates.empty()) << duplicates.front();
    // The classes of every subsystem, by creation id.
    std::vector<uint32_t> ids;
    // The whole list is compared, so adding, removing or renumbering a class in any subsystem
    // means changing the expected ids below, which have to stay in ascending order.
    for (size_t i = 0; i < module::ClassRowCount(); ++i) ids.push_back(module::ClassRows()[i].classId);
    // clang-format off
    EXPECT_EQ(ids, (std::vector<uint32_t>{
        0x9001, 0x9002, 0x9006, 0x9007, 0x9009, 0x900a, 0x9016, 0x9017, 0x9018, 0x9019, 0x901b, 0x901c, 0x901d, 0x901e, 0x901f,
        0x9020, 0x9021, 0x9024, 0x9028, 0x902a, 0x902b, 0x902d, 0x902e, 0x902f, 0x9030, 0x9031, 0x9032, 0x9033,
        0x9035, 0x9036, 0x9037, 0x9038, 0x9039, 0x903a, 0x903b, 0x903c, 0x903d, 0x903e,
        0x903f, 0x9040, 0x9041, 0x9042, 0x9043, 0x9044, 0x9045, 0x9046, 0x9047, 0x9048, 0x9049, 0x904a, 0x904b, 0x904c,
        0x904d,
        0x9070, 0x9071, 0x9072, 0x9073,
        0x9076, 0x9078, 0x9079, 0x907a, 0x907b, 0x907c, 0x907d, 0x907e, 0x907f, 0x9080, 0x9081, 0x9082, 0x9083, 0x9084,
        0x9085, 0x9087, 0x9088,
        0x9089, 0x908a,
        0x908b, 0x908c, 0x908d,
        0x908e,
        0x908f, 0x9090,
        0x9091, 0x9092, 0x9095, 0x9096, 0x9097, 0x90a1, 0x90a2, 0x90a3, 0x90a5, 0x90a7, 0x90a8, 0x90a9, 0x90aa, 0x90ab,
        0x90ad, 0x90ae, 0x90af, 0x90b1, 0x90b2,
        0x1203d, 0x1000011, 0x1000012, 0x1002004, 0x1002008}));
    // clang-format on
}
