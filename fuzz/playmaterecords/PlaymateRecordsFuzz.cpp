// Input: a sequence of steps, each a selector byte (low 2 bits: base record, status push, game
// list, reset) and up to the record's size of bytes (short input leaves the rest zero). After
// every step one playmate is read through all its readers, and what it answers is checked against
// the limits of its tables: nicks of at most 40 units, at most 10 games, known status bits only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "social/interfaces/PlaymateRecords.h"
#include "social/playmates/CSNSPlaymate.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

size_t Length(const char16_t* text) {
    Check(text != nullptr);
    size_t n = 0;
    while (text[n]) ++n;
    return n;
}

template <class R>
R Take(const uint8_t*& data, size_t& size) {
    R record;
    const size_t n = size < R::kSize ? size : R::kSize;
    if (n) std::memcpy(record.data(), data, n);
    data += n;
    size -= n;
    return record;
}

void ReadAll(CSNSPlaymate& playmate) {
    bool social = false;
    Check(Length(playmate.GetShowNick(&social)) <= 40);
    Check(Length(playmate.GetTelluNick()) <= 40);
    Check((static_cast<uint16_t>(playmate.GetStatus()) & ~0x11Du) == 0);
    const int16_t face = playmate.GetFaceId();
    Check(face >= 0 && (face < 173 || face > 3000));

    char16_t text[300];
    for (int32_t length : {0, 1, 12, 300}) {
        (void)playmate.GetGameStatusText(length ? text : nullptr, length);
        (void)playmate.GetGameName(length ? text : nullptr, length);
        (void)playmate.GetGamePlaceText(length ? text : nullptr, length);
    }
    GameStatusEntry entry;
    (void)playmate.GetGameStatus(&entry);
    GameStatusDetail detail;
    (void)playmate.GetGameStatusDetail(&detail);
    auto list = std::make_unique<GameStatusDetailList>();
    if (playmate.GetGameStatusDetailList(list.get())) {
        const uint16_t count = list->Get<GameStatusDetailList::Count>();
        Check(count >= 1 && count <= 10);
    }
    uint8_t level = 0;
    if (playmate.GetVipLevel(&level)) Check(level <= 7);
    (void)playmate.GetVipKind();
    (void)playmate.HasVipMark100();
    (void)playmate.HasVipMark200();
    (void)playmate.HasVipMark400();
    (void)playmate.IsOnline();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CSNSPlaymate playmate;  // no hall: the own player and the game services are absent
    while (size > 0) {
        const uint8_t selector = *data++;
        --size;
        switch (selector & 3) {
            case 0: {
                const PlaymateInfo info = Take<PlaymateInfo>(data, size);
                playmate.SetPlaymateInfo(&info);
                break;
            }
            case 1: {
                const StatusRecord record = Take<StatusRecord>(data, size);
                playmate.UpdateStatus(&record);
                break;
            }
            case 2: {
                const GameStatusList list = Take<GameStatusList>(data, size);
                playmate.SetGameStatusList(&list);
                break;
            }
            default:
                playmate.ResetStatus();
                playmate.SetRankValue(selector, selector >> 2, static_cast<int16_t>(selector) - 128);
                break;
        }
        ReadAll(playmate);
    }
    return 0;
}
