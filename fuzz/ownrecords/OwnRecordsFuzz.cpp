// Input: byte 0 picks the record (low 2 bits: detail, item list, save answer, create answer) and
// how its bytes are given (bit 7: laid from offset 0; else patches of a 16-bit offset, a length
// byte and that many bytes, so that small inputs reach the far fields). Byte 1 is the size word
// a caller sets for the copy-out; the rest is the record. Each record arrives in an exact-size
// block, and the derivations and the client's handling are checked against plain models.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ownplayer/records/AvatarChangeAnswer.h"
#include "ownplayer/records/AvatarProfileInfo.h"
#include "ownplayer/records/BaseIdentoInfo.h"
#include "ownplayer/records/IdentoItemSummary.h"
#include "ownplayer/records/LoginInfo.h"
#include "ownplayer/records/SizedCopy.h"
#include "ownplayer/records/UserItemList.h"
#include "ownplayer/resclient/CPersonalResourceServerInfoManager.h"

namespace {

// Aborts in every build, unlike assert, so a broken rule ends the run as a crash that the fuzzer
// records with its input.
void Check(bool condition) {
    if (!condition) std::abort();
}

// Builds the record on the heap at its own size. Bytes the input does not reach stay as a new
// record has them, so an empty input gives a fresh record.
template <class R>
std::unique_ptr<R> Fill(const uint8_t* data, size_t size, bool raw) {
    auto record = std::make_unique<R>();
    if (raw) {
        std::memcpy(record->data(), data, size < R::kSize ? size : R::kSize);
        return record;
    }
    // A patch takes at least its 3 head bytes, so the loop ends; one or two bytes left over are
    // ignored. Later patches may overwrite earlier ones.
    for (size_t at = 0; at + 3 <= size;) {
        // The offset is little-endian and wraps at the record size, so no patch is lost: in a
        // 17088-byte record the bytes C4 42 give 17092, which lands at offset 4.
        const size_t offset = (static_cast<size_t>(data[at]) | static_cast<size_t>(data[at + 1]) << 8) % R::kSize;
        size_t length = data[at + 2];
        at += 3;
        // Two cuts are needed, first to the input that is left and then to the room behind the
        // offset; without them the copy would read past the input or write past the record.
        if (length > size - at) length = size - at;
        if (length > R::kSize - offset) length = R::kSize - offset;
        std::memcpy(record->data() + offset, data + at, length);
        at += length;
    }
    return record;
}

// Copies the bytes out instead of casting the pointer, so any offset works whatever its alignment.
// The caller must keep offset plus size inside the record.
template <class T>
T At(const uint8_t* base, size_t offset) {
    T value;
    std::memcpy(&value, base + offset, sizeof value);
    return value;
}

// The model for the record's counts: with a most of 256, -5 gives 0 and 300 gives 256.
int32_t Clamp(int32_t n, int32_t most) { return n < 0 ? 0 : n > most ? most : n; }

// The copy-out into a caller's buffer exactly as large as its size word says.
template <class R>
void CopyOut(const R& record, uint32_t word, SizeWord width) {
    const size_t wordSize = width == SizeWord::Bits16 ? 2 : 4;
    // Size words 0 and 1 (up to 3 for the 32-bit width) are smaller than the word itself, so the
    // buffer still gets room to hold it.
    const size_t bufferSize = word < wordSize ? wordSize : word;
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[bufferSize]());
    std::memcpy(buffer.get(), &word, wordSize);
    // A record whose first 16 bits are zero counts as not arrived.
    const bool arrived = record.template Get<RecordField<uint16_t, 0>>() != 0;
    const int result = CopySizedRecord(buffer.get(), record.data(), R::kSize, arrived, width);
    // The size is judged before the arrival: for a 248-byte record, word 247 gives -1 either way,
    // while 248 or more gives 1 or 0.
    Check(result == (word < R::kSize ? -1 : arrived ? 1 : 0));
    if (result == 1) Check(std::memcmp(buffer.get(), record.data(), R::kSize) == 0);
    // A successful copy overwrites the caller's size word with the record's own first bytes, so
    // the word can only be compared when nothing was copied.
    if (result != 1) Check(ReadSizeWord(buffer.get(), width) == word);
    Check(CopySizedRecord(nullptr, record.data(), R::kSize, true, width) == -1);
}

// Works on any bytes, valid or not: the expected values are read at fixed offsets, independent of
// the record's own methods where possible.
void CheckDetail(const BaseIdentoInfo& detail, uint32_t word) {
    const int32_t items = detail.Get<BaseIdentoInfo::ItemCount>();
    const int32_t history = detail.Get<BaseIdentoInfo::HistoryCount>();
    Check(detail.CountsAreValid() ==
          (detail.HasArrived() && items >= 0 && items <= 256 && history >= 0 && history <= 7));
    // CountsAreValid refuses a bad count, but this one is cut to the table, so the walk below
    // stays inside the record even when the counts are invalid.
    const int32_t n = detail.ItemCountInRecord();
    Check(n == Clamp(items, 256));
    Check(detail.HistoryCountInRecord() == Clamp(history, 7));
    // Runs one step before and two steps into the range past the seven ids. The last id ends at
    // 17060 + 28 = 17088, the end of the record, so the index itself must be bounded, whatever the
    // history count says.
    for (int32_t i = -1; i <= 8; ++i)
        Check(detail.HistoryId(i) == (i >= 0 && i < 7 ? At<uint32_t>(detail.data(), 17060 + 4 * i) : 0));
    Check(detail.Item(-1).Get<BaseIdentoItem::Id>() == 0 && detail.Item(256).Get<BaseIdentoItem::Value>() == 0);

    // The nickname: after the first U+001E of the terminated name text, 1..39 units.
    std::u16string text;
    // The field is 134 units long and may lack a terminator, so the length stops the read as well
    // as the zero.
    for (size_t i = 0; i < 134; ++i) {
        const char16_t unit = At<char16_t>(detail.data(), 204 + 2 * i);
        if (unit == 0) break;
        text.push_back(unit);
    }
    const auto nick = detail.NickNameFromText();
    const size_t separator = text.find(u'\x1e');
    // The npos test must come first, as the subtraction would be meaningless without a separator.
    // With the separator at 2, a text of 42 units leaves 39 and gives a name; 43 units leave 40
    // and give none. A second separator stays part of the name.
    if (separator == std::u16string::npos || text.size() - separator - 1 == 0 || text.size() - separator - 1 >= 40) {
        Check(!nick);
    } else {
        Check(nick && *nick == text.substr(separator + 1));
    }

    // The byte counts years from 1900, with 0 for unknown: 90 gives 34 in 2024, and 200 gives -76,
    // since the age is not cut at zero.
    const uint8_t birth = detail.data()[520];
    const auto age = detail.AgeInYear(2024);
    Check(birth == 0 ? !age : age && *age == 2024 - 1900 - birth);

    // The item summary: the first 20 entries with a value, in table order; lookups by id.
    IdentoItemSummary summary;
    summary.Rebuild(detail);
    uint32_t count = 0;
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t* item = detail.data() + BaseIdentoInfo::kItemsOffset + 48 * static_cast<size_t>(i);
        const uint16_t id = At<uint16_t>(item, 0);
        const auto found = detail.FindEntry(id);
        // Id 0 is never found, even if an entry carries it. With duplicate ids only the id is
        // compared, so the check does not settle which entry is returned.
        if (id == 0) {
            Check(!found);
        } else {
            Check(found && found->Get<BaseIdentoItem::Id>() == id);
        }
        const uint32_t value = At<uint32_t>(item, 44);
        // Entries without a value take no slot: values 5, 0, 9 fill slots 0 and 1 with 5 and 9.
        // After 20 the loop goes on instead of breaking, so that the id lookup is still checked
        // for the later entries.
        if (value == 0 || count == 20) continue;
        Check(summary.EntryId(count) == id && summary.EntryValue(count) == value &&
              summary.EntryShortValue(count) == At<int16_t>(item, 28));
        ++count;
    }
    Check(summary.Get<IdentoItemSummary::Count>() == count && summary.Get<IdentoItemSummary::SizeWord>() == 248);
    // Index 20 is the first past the summary's slots; reads there give zero.
    Check(summary.EntryId(20) == 0 && summary.EntryValue(99) == 0);
    CopyOut(summary, word, SizeWord::Bits16);
    CopyOut(detail, word * 67u, SizeWord::Bits16);  // 67 * 255 reaches past the 17088-byte record
}

void CheckItems(const UserItemList& list) {
    const int32_t n = list.EntryCountInRecord();
    Check(n == Clamp(list.Get<UserItemList::EntryCount>(), 256));
    // The edges of the count and of the table. Entries are bounded by the 256-place table and not
    // by the count, so index n still reads the raw bytes there; with n at 0, n - 1 is simply
    // another -1.
    for (int32_t i : {-1, 0, n - 1, n, 255, 256}) {
        const UserItemList::Entry entry = list.EntryAt(i);
        if (i < 0 || i >= 256) {
            Check(entry.kind == 0 && entry.value == 0 && entry.expiry == 0);
        } else {
            Check(entry.kind == At<uint32_t>(list.data(), 6176 + 20 * static_cast<size_t>(i)));
        }
    }
}

// The same history rules as in the detail record, with the seven ids at offset 3944.
void CheckAnswer(const AvatarChangeAnswer& answer) {
    Check(answer.HistoryCountInRecord() == Clamp(answer.Get<AvatarChangeAnswer::HistoryCount>(), 7));
    for (int32_t i = -1; i <= 8; ++i)
        Check(answer.HistoryId(i) == (i >= 0 && i < 7 ? At<uint32_t>(answer.data(), 3944 + 4 * i) : 0));
}

// Counts what the client reports and checks the arguments during the call: a detail record must
// have valid counts, and a notified sex must be 1 or 2.
struct Sink final : IPersonalResourceServerInfoManagerEvent {
    int details = 0, online = 0, updates = 0, saves = 0, results = 0;
    uint32_t lastSex = 0;
    int32_t IsValid() override { return 1; }
    void OnStateValue(uint32_t) override {}
    void OnDetailIdento(uint32_t, const BaseIdentoInfo* record) override {
        Check(record && record->CountsAreValid());
        ++details;
    }
    void OnResourceInfoUpdated() override { ++updates; }
    void OnBaseInfo() override {}
    void OnSaveAvatarInfo(uint32_t, uint32_t, const AvatarChangeAnswer*) override { ++saves; }
    void OnResourceResult(uint32_t) override { ++results; }
    void OnResourceInfoNotified(uint32_t sex) override {
        Check(sex == 1 || sex == 2);
        lastSex = sex;
    }
    void OnSystemMessages(const void*, uint32_t) override {}
    void OnOnlineState(uint32_t) override { ++online; }
};

// The client keeps a good item list and profile, then hears the arbitrary answer.
void Client(int kind, const BaseIdentoInfo* detail, const UserItemList* list, const AvatarChangeAnswer* answer) {
    // Declared before the client, so it is destroyed after it and outlives the object that reports
    // to it.
    Sink sink;
    auto client = std::make_unique<CPersonalResourceServerInfoManager>();
    LoginInfo login;
    client->Initialize(&login, &sink);  // no hall here: the handlers fail, the sink stays

    auto goodList = std::make_unique<UserItemList>();
    goodList->Set<UserItemList::EntryCount>(1);
    std::memcpy(goodList->data() + UserItemList::kEntriesOffset, "\xCA\0\0\0\x05\0\0\0\xFF\xFF\xFF\xFF", 12);
    client->OnItemListAnswer(goodList.get());
    auto profile = std::make_unique<AvatarProfileInfo>();
    // Sex and nickname must be good here, because the checks after a refused answer still ask for
    // sex 1 or 2 and a non-empty name.
    profile->Set<AvatarProfileInfo::Sex>(2);
    profile->SetText<AvatarProfileInfo::NickName>(u"kept");
    client->OnAvatarProfileAnswer(profile.get());
    const AvatarProfileInfo* kept = nullptr;
    Check(client->GetAvatarProfile(&kept) == 1 && kept);
    // A copy of its own, as the pointer comes from the client and its record may change with the
    // next answer.
    auto before = std::make_unique<AvatarProfileInfo>(*kept);

    if (kind == 0) {
        client->OnDetailAnswer(detail);
        Check(sink.details == (detail->Get<BaseIdentoInfo::Result>() == 0 && detail->CountsAreValid() ? 1 : 0));
        client->OnDetailAnswer(detail);
        Check(sink.details <= 1);  // only the first good answer is delivered
    } else if (kind == 1) {
        // The good list above may already have been reported, so only the difference belongs to
        // this answer.
        const int onlineBefore = sink.online;
        client->OnItemListAnswer(list);
        const UserItemList* now = nullptr;
        const int16_t result = list->Get<UserItemList::Result>();
        const int16_t count = list->Get<UserItemList::EntryCount>();
        const int state = client->GetUserItemList(&now);
        // Three outcomes: a good result with a count outside 0..256 keeps the earlier list, one
        // with a count inside replaces it byte for byte, and a failed result drops even the good
        // list, whatever its count.
        if (result == 0 && (count < 0 || count > 256)) {
            Check(state == 1 && now && std::memcmp(now->data(), goodList->data(), UserItemList::kSize) == 0);
        } else if (result == 0) {
            Check(state == 1 && now && std::memcmp(now->data(), list->data(), UserItemList::kSize) == 0);
            Check(sink.online - onlineBefore <= count);
        } else {
            Check(state == -1 && !now);
        }
    } else {
        if (kind == 2) client->OnSaveAnswer(answer);
        else client->OnCreateAnswer(answer);
        const AvatarProfileInfo* after = nullptr;
        Check(client->GetAvatarProfile(&after) == 1 && after);
        const int32_t sex = after->Get<AvatarProfileInfo::Sex>();
        Check(sex == 1 || sex == 2);
        Check(client->GetSex() == sex);
        // The kept word and block never change through an answer.
        Check(after->Get<AvatarProfileInfo::KeptWord>() == before->Get<AvatarProfileInfo::KeptWord>());
        Check(std::memcmp(after->data() + AvatarProfileInfo::kKeptBlockOffset,
                          before->data() + AvatarProfileInfo::kKeptBlockOffset, AvatarProfileInfo::kKeptBlockSize) == 0);
        const std::u16string nick = after->GetText<AvatarProfileInfo::NickName>();
        Check(!nick.empty() && nick.size() < 40);
        // A save answer needs result 0 and the marker 'P'; a create answer needs only result 0. If
        // not applied, the profile must stay identical to the last byte; if applied, only the
        // general rules above are checked.
        const bool applied = answer->Get<AvatarChangeAnswer::Result>() == 0 &&
                             (kind == 3 || answer->Get<AvatarChangeAnswer::SourceMarker>() == 'P');
        if (!applied) Check(std::memcmp(after->data(), before->data(), AvatarProfileInfo::kSize) == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Both head bytes are read before anything else, so shorter inputs are passed over.
    if (size < 2) return 0;
    const int kind = data[0] & 3;
    const bool raw = (data[0] & 0x80) != 0;
    const uint32_t word = static_cast<uint32_t>(data[1]) * 1u;
    data += 2;
    size -= 2;
    // In each branch the record's own methods are checked before the client receives the same
    // block, so a fault in them stops the run there first.
    if (kind == 0) {
        auto detail = Fill<BaseIdentoInfo>(data, size, raw);
        CheckDetail(*detail, word);
        Client(kind, detail.get(), nullptr, nullptr);
    } else if (kind == 1) {
        auto list = Fill<UserItemList>(data, size, raw);
        CheckItems(*list);
        // One byte reaches only 255; times 45 the size word goes up to 11475, beyond the end of
        // the entry table at 6176 + 20 * 256 = 11296.
        CopyOut(*list, word * 45u, SizeWord::Bits32);
        Client(kind, nullptr, list.get(), nullptr);
    } else {
        auto answer = Fill<AvatarChangeAnswer>(data, size, raw);
        CheckAnswer(*answer);
        // Times 16 the size word goes up to 4080, beyond the end of the history at 3944 + 28 =
        // 3972.
        CopyOut(*answer, word * 16u, SizeWord::Bits32);
        Client(kind, nullptr, nullptr, answer.get());
    }
    return 0;
}
