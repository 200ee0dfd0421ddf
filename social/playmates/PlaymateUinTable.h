#pragma once
// A group's members by UIN: open addressing in one flat array, so a presence push finds its
// member in one or two cache lines, with no division and no node to follow. UIN 0 is never a
// member and marks a free slot.
//
//   PlaymateUinTable byUin;
//   byUin.Insert(uin, playmate);           // false when the UIN is there already
//   ISNSPlaymate* found = byUin.Find(uin);  // null when it is not
//   byUin.Erase(uin);
#include <cstddef>
#include <cstdint>
#include <vector>

class ISNSPlaymate;

class PlaymateUinTable {
public:
    ISNSPlaymate* Find(uint32_t uin) const {
        if (uin == 0 || m_slots.empty()) return nullptr;
        for (size_t i = Home(uin);; i = (i + 1) & m_mask) {
            const Slot& slot = m_slots[i];
            if (slot.uin == uin) return slot.playmate;
            if (slot.uin == 0) return nullptr;
        }
    }
    bool Contains(uint32_t uin) const { return Find(uin) != nullptr; }
    // False for UIN 0, a null playmate, or a UIN already there.
    bool Insert(uint32_t uin, ISNSPlaymate* playmate);
    void Erase(uint32_t uin);
    void Clear();
    size_t Size() const { return m_size; }

private:
    struct Slot {
        uint32_t uin = 0;
        ISNSPlaymate* playmate = nullptr;
    };

    // UINs are given out in runs, so they are spread by a multiplication before the mask.
    size_t Home(uint32_t uin) const { return static_cast<size_t>((uin * 0x9E3779B1u) >> 7) & m_mask; }
    void Grow();

    std::vector<Slot> m_slots;  // a power of two, at most half full
    size_t m_mask = 0;
    size_t m_size = 0;
};
