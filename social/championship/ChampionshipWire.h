#pragma once
// Where a championship record names its room: the information and match-information answers
// carry the room id at byte 36, the notice push at byte 0. The rest of each record belongs to the
// hall's protocol library and rooms and is passed on untouched.
#include <cstddef>
#include <cstdint>

enum class ChampionshipRecordKind { kInfo, kNotify, kMatchInfo };

// False (out untouched) for null bytes or a record that ends before its room id.
bool ReadChampionshipRoomId(ChampionshipRecordKind kind, const void* bytes, size_t length, uint32_t* roomId);
