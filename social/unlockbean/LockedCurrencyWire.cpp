/*
 * Turns the raw bytes of an answer into a LockAnswer, and that into the LockInfo record given to
 * listeners. Both readers check pointers and length first and fill a local answer, copied out only
 * once it is complete, so a failed read never leaves a half-written result.
 */
#include "social/unlockbean/LockedCurrencyWire.h"

namespace {

bool ReadCommon(const RecordView<LockAnswerLayout>& view, LockAnswer& answer) {
    return view.Read<LockAnswerLayout::K5>(&answer.k5) && view.Read<LockAnswerLayout::K6>(&answer.k6) &&
           view.Read<LockAnswerLayout::Value>(&answer.value) && view.Read<LockAnswerLayout::Result>(&answer.result) &&
           view.Read<LockAnswerLayout::K2>(&answer.k2);
}

}  // namespace

bool ReadLockInfoAnswer(const void* bytes, size_t length, LockAnswer* out) {
    if (!out || !bytes || length < kLockInfoAnswerSize) return false;
    const RecordView<LockAnswerLayout> view(bytes, length);
    LockAnswer answer;
    if (!ReadCommon(view, answer)) return false;
    ByteReader reader(bytes, length);
    // The values are read one by one from byte 28, two bytes apart; the fourth takes bytes 34 and
    // 35, the last of the 36 required.
    for (size_t i = 0; i < LockAnswerLayout::Values::kCount; ++i)
        if (!reader.Read(LockAnswerLayout::Values::kOffset + i * sizeof(uint16_t), &answer.values[i])) return false;
    *out = answer;
    return true;
}

// The values stay zero, even when the answer is long enough to hold them.
bool ReadUnlockAnswer(const void* bytes, size_t length, LockAnswer* out) {
    if (!out || !bytes || length < kUnlockAnswerSize) return false;
    const RecordView<LockAnswerLayout> view(bytes, length);
    LockAnswer answer;
    if (!ReadCommon(view, answer)) return false;
    *out = answer;
    return true;
}

LockInfo MakeLockInfo(const LockAnswer& answer) {
    LockInfo info;
    info.Set<LockInfo::Result>(answer.result);
    info.Set<LockInfo::K5>(answer.k5);
    info.Set<LockInfo::K6>(answer.k6);
    info.Set<LockInfo::K2>(answer.k2);
    for (size_t i = 0; i < LockInfo::Values::kCount; ++i) (void)info.SetAt<LockInfo::Values>(i, answer.values[i]);
    info.Set<LockInfo::Value>(answer.value);
    return info;
}
