#pragma once
// Slot tables for tests that pin whole interfaces the hall and the other subsystems call by slot.
// Slots are numbered as the hall numbers them: a logic object's own operations start at
// kFirstOwnSlot (after IObject's four and ILogicObject's Init), an event interface's at
// kFirstEventSlot (after IEvent's IsValid).
//
//   testkit::ExpectOwnOperations(&IFoo::Initialize, &IFoo::Finalize);              // slots 5 and 6
//   testkit::ExpectOwnOperationsThenHook(&IFoo::OnRegister, &IFoo::Initialize);    // 5, destructor, hook
//   testkit::ExpectEventOperations(&IFooEvent::OnDone, &IFooEvent::OnFail);        // slots 1 and 2
//   EXPECT_EQ(testkit::SlotOf(&IFoo::Connect), testkit::AfterDestructor(9));       // the hall's 9
//
// The virtual destructor fills one slot in the hall's compiler and two here (complete and
// deleting), so an operation the hall numbers after it sits one further here: AfterDestructor
// turns the hall's number into this compiler's.
#include <cstddef>
#include <gtest/gtest.h>
#include <vector>

#include "platform/testkit/SlotOf.h"

namespace testkit {

constexpr std::ptrdiff_t kFirstOwnSlot = 5;
constexpr std::ptrdiff_t kFirstEventSlot = 1;

// The slots of the operations, in the order given.
template <class... M>
std::vector<std::ptrdiff_t> SlotsOf(M... members) {
    return {SlotOf(members)...};
}

// count slots in a row from first.
inline std::vector<std::ptrdiff_t> SlotRun(std::ptrdiff_t first, size_t count) {
    std::vector<std::ptrdiff_t> slots(count);
    for (size_t i = 0; i < count; ++i) slots[i] = first + static_cast<std::ptrdiff_t>(i);
    return slots;
}

// The slot here of an operation the hall numbers hallSlot, behind the destructor.
constexpr std::ptrdiff_t AfterDestructor(std::ptrdiff_t hallSlot) { return hallSlot + 1; }

// A logic-object interface whose own operations are these, from kFirstOwnSlot in this order.
template <class... M>
void ExpectOwnOperations(M... operations) {
    EXPECT_EQ(SlotsOf(operations...), SlotRun(kFirstOwnSlot, sizeof...(M)));
}

// The same, then the virtual destructor and the register hook.
template <class H, class... M>
void ExpectOwnOperationsThenHook(H hook, M... operations) {
    ExpectOwnOperations(operations...);
    EXPECT_EQ(SlotOf(hook), AfterDestructor(kFirstOwnSlot + static_cast<std::ptrdiff_t>(sizeof...(M)) + 1));
}

// An event interface whose handlers are these, from kFirstEventSlot in this order.
template <class... M>
void ExpectEventOperations(M... handlers) {
    EXPECT_EQ(SlotsOf(handlers...), SlotRun(kFirstEventSlot, sizeof...(M)));
}

}  // namespace testkit
