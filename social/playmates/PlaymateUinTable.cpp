#include "social/playmates/PlaymateUinTable.h"

#include <utility>

bool PlaymateUinTable::Insert(uint32_t uin, ISNSPlaymate* playmate) {
    if (uin == 0 || !playmate || Contains(uin)) return false;
    if ((m_size + 1) * 2 > m_slots.size()) Grow();
    size_t i = Home(uin);
    while (m_slots[i].uin != 0) i = (i + 1) & m_mask;
    m_slots[i] = Slot{uin, playmate};
    ++m_size;
    return true;
}

void PlaymateUinTable::Erase(uint32_t uin) {
    if (uin == 0 || m_slots.empty()) return;
    size_t hole = Home(uin);
    while (m_slots[hole].uin != uin) {
        if (m_slots[hole].uin == 0) return;
        hole = (hole + 1) & m_mask;
    }
    // Later slots of the run move back into the hole when their home does not lie between the
    // hole and them, so every look-up still meets its UIN before a free slot.
    for (size_t next = (hole + 1) & m_mask; m_slots[next].uin != 0; next = (next + 1) & m_mask) {
        const size_t home = Home(m_slots[next].uin);
        const bool homeBetween = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
        if (homeBetween) continue;
        m_slots[hole] = m_slots[next];
        hole = next;
    }
    m_slots[hole] = Slot{};
    --m_size;
}

void PlaymateUinTable::Clear() {
    m_slots.clear();
    m_mask = 0;
    m_size = 0;
}

void PlaymateUinTable::Grow() {
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    m_mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.uin == 0) continue;
        size_t i = Home(slot.uin);
        while (m_slots[i].uin != 0) i = (i + 1) & m_mask;
        m_slots[i] = slot;
    }
}
