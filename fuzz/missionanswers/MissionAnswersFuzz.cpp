// Input: byte 0 picks the reader, the rest is the answer, in an exact-size block so that a read
// past its end is caught. Each reader is checked against a plain model of its layout: what it
// takes, what it refuses, and that a list carries the answer's bytes and zeros after them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/wendrop/MissionFeedHandlers.h"

namespace {

// Aborts instead of using assert, so a mismatch still stops the run in a build with NDEBUG.
void Check(bool condition) {
    if (!condition) std::abort();
}

// Copies through memcpy because an offset into the answer need not be aligned for T. There is no
// bounds check here: the caller must already know that offset + sizeof(T) bytes exist.
template <class T>
T At(const uint8_t* base, size_t offset) {
    T value;
    std::memcpy(&value, base + offset, sizeof value);
    return value;
}

// The model of a list: a head of `head` bytes at `at` with its count word at `countAt`, then
// `count` entries of `entrySize`.
bool ListFits(const uint8_t* bytes, size_t size, size_t at, size_t head, size_t countAt, size_t entrySize,
              size_t maxEntries, size_t* length) {
    // Must come first: it makes the count word readable and keeps size - at below from wrapping.
    if (size < at + head) return false;
    const size_t count = At<uint16_t>(bytes, at + countAt);
    // A count over the limit is refused even when the bytes for all its entries are present.
    if (count > maxEntries) return false;
    *length = head + count * entrySize;
    // Bytes left over after the last entry are accepted. With at 0, a head of 8, entries of 4 and
    // a count of 3, the length is 20: 19 bytes are refused, 25 are taken and the last 5 ignored.
    return size - at >= *length;
}

// The length must not exceed List::kSize; the entry limit in ListFits is what bounds it. Checking
// the tail for zeros shows that neither trailing answer bytes nor uninitialised memory end up in
// the list.
template <class List>
void CheckList(const List& list, const uint8_t* bytes, size_t length) {
    Check(std::memcmp(list.data(), bytes, length) == 0);
    for (size_t i = length; i < List::kSize; ++i) Check(list.data()[i] == 0);
}

template <class List, class Answer>
void CheckListAnswer(const Answer& answer, const uint8_t* bytes, size_t size, size_t head, size_t countAt,
                     size_t entrySize, size_t maxEntries) {
    size_t length = 0;
    // Four bytes alone are a valid answer, a result without a list. From 5 bytes on, a complete
    // list head is required, so 5 bytes are refused while 4 are taken. The size tests come first,
    // so a null or short answer is not read.
    const bool fits =
        size >= 4 && (size == 4 || ListFits(bytes, size, 4, head, countAt, entrySize, maxEntries, &length));
    Check(answer.has_value() == fits);
    if (!answer) return;
    Check(answer->result == At<int16_t>(bytes, 0));
    // The list pointer tells the two accepted forms apart: null for exactly four bytes, set for
    // anything longer.
    Check((answer->list != nullptr) == (size > 4));
    if (answer->list) CheckList(*answer->list, bytes + 4, length);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t length = size - 1;
    std::unique_ptr<uint8_t[]> block(new uint8_t[length ? length : 1]);
    if (length) std::memcpy(block.get(), data + 1, length);
    // An empty answer is passed as a null pointer with length 0, so each reader has to refuse it
    // without touching the pointer.
    const uint8_t* bytes = length ? block.get() : nullptr;
    switch (data[0] % 9) {
        case 0: {
            const auto read = wendrop::ReadMissionLoginAnswer(bytes, length);
            Check(read.has_value() == (length >= 2));
            if (read) Check(*read == At<int16_t>(bytes, 0));
            break;
        }
        case 1: {
            const auto read = wendrop::ReadMissionLogoutAnswer(bytes, length);
            Check(read.has_value() == (length >= 8));
            if (read) Check(read->result == At<int16_t>(bytes, 0) && read->uin == At<uint32_t>(bytes, 4));
            break;
        }
        case 2: {
            const auto read = wendrop::ReadTitleListAnswer(bytes, length);
            size_t listLength = 0;
            // This answer has no result word in front, so the list starts at offset 0, and a
            // refusal is a null pointer, not an empty optional.
            Check((read != nullptr) ==
                  (bytes && ListFits(bytes, length, 0, wendrop::kTitleListAnswerHead, TitleList::Num::kOffset, 4,
                                     TitleList::kMaxTitles, &listLength)));
            if (read) CheckList(*read, bytes, listLength);
            break;
        }
        case 3: {
            const auto read = wendrop::ReadUseTitleAnswer(bytes, length);
            // Bytes 2-3 and 10-11 lie between the fields and are not compared, but they count
            // towards the 16 required.
            Check(read.has_value() == (length >= 16));
            if (read)
                Check(read->result == At<int16_t>(bytes, 0) && read->uin == At<uint32_t>(bytes, 4) &&
                      read->gameId == At<int16_t>(bytes, 8) && read->titleId == At<uint32_t>(bytes, 12));
            break;
        }
        case 4:
            // The answer's head constant includes the four bytes before the list, while the model
            // wants the list's own head, hence the subtraction.
            CheckListAnswer<MissionStatusList>(wendrop::ReadMissionStatusAnswer(bytes, length), bytes, length,
                                               wendrop::kMissionStatusAnswerHead - 4, MissionStatusList::Num::kOffset,
                                               40, MissionStatusList::kMaxMissions);
            break;
        case 5:
            CheckListAnswer<AchievementStatusList>(
                wendrop::ReadAchievementAnswer(bytes, length), bytes, length, wendrop::kAchievementAnswerHead - 4,
                AchievementStatusList::Num::kOffset, 48, AchievementStatusList::kMaxAchievements);
            break;
        case 6: {
            const auto read = wendrop::ReadMissionVersionAnswer(bytes, length);
            Check(read.has_value() == (length >= 4));
            if (read) Check(read->result == At<int16_t>(bytes, 0) && read->version == At<uint16_t>(bytes, 2));
            break;
        }
        case 7: {
            const auto read = wendrop::ReadTitleInfoAnswer(bytes, length);
            Check(read.has_value() == (length >= 12));
            if (read)
                for (size_t i = 0; i < 3; ++i) Check(read->words[i] == At<uint32_t>(bytes, i * 4));
            break;
        }
        default: {
            const auto read = wendrop::ReadMissionCompletePush(bytes, length);
            // The length is tested before the kind is read. A push of full length whose kind is
            // neither 1 nor 2 must still be refused.
            const bool known = length >= 16 && (At<uint16_t>(bytes, 0) == 1 || At<uint16_t>(bytes, 0) == 2);
            Check(read.has_value() == known);
            if (read)
                Check(read->kind == At<uint16_t>(bytes, 0) && read->uin == At<uint32_t>(bytes, 4) &&
                      read->gameId == At<int16_t>(bytes, 8) && read->id == At<int16_t>(bytes, 10) &&
                      read->finishTime == At<uint32_t>(bytes, 12));
            break;
        }
    }
    return 0;
}
