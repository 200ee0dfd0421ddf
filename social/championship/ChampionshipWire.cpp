/*
 * Picks a fixed byte layout from the record kind and reads the room id through a length-aware
 * view, so one template serves both layouts.
 */
#include "social/championship/ChampionshipWire.h"

#include "platform/sdk/Record.h"

namespace {

struct AnswerLayout {
    using RoomId = RecordField<uint32_t, 36>;
    static constexpr size_t kSize = RoomId::kEnd;
};
struct NotifyLayout {
    using RoomId = RecordField<uint32_t, 0>;
    static constexpr size_t kSize = RoomId::kEnd;
};

template <class Layout>
bool Read(const void* bytes, size_t length, uint32_t* roomId) {
    const RecordView<Layout> view(bytes, length);
    return view.template Read<typename Layout::RoomId>(roomId);
}

}  // namespace

bool ReadChampionshipRoomId(ChampionshipRecordKind kind, const void* bytes, size_t length, uint32_t* roomId) {
    if (!bytes || !roomId) return false;
    // Every kind other than kNotify takes the answer layout, so a new enumerator would be read at
    // byte 36 unless it gets its own case.
    return kind == ChampionshipRecordKind::kNotify ? Read<NotifyLayout>(bytes, length, roomId)
                                                   : Read<AnswerLayout>(bytes, length, roomId);
}
