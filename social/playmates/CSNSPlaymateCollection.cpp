/*
 * Keeps playmates by UIN and releases those still stored when it is destroyed. Creating and
 * storing are separate steps: CreatePlaymate only returns an object, and AddPlaymate puts it in
 * the map.
 */
#include "social/playmates/CSNSPlaymateCollection.h"

#include "social/interfaces/PlaymateRecords.h"

CSNSPlaymateCollection::~CSNSPlaymateCollection() {
    std::map<uint32_t, ISNSPlaymate*> playmates;
    // The map is emptied before the releases, so a call back into the collection meanwhile finds
    // no half-released entry.
    playmates.swap(m_playmates);
    for (auto& entry : playmates) (void)ReleaseObject(entry.second);
}

ISNSPlaymate* CSNSPlaymateCollection::CreatePlaymate(uint32_t uin) {
    if (uin == 0) return nullptr;
    ISNSPlaymate* playmate = nullptr;
    if (!CreateObjectFromDll(kModuleName, kSNSPlaymateClassId, playmate) || !playmate) return nullptr;
    PlaymateInfo info;
    info.Set<PlaymateInfo::Uin>(uin);
    playmate->SetPlaymateInfo(&info);
    LogTrace(u"创建了一个%u的Playmate对象!", uin);
    return playmate;
}

// When this returns false the playmate was not stored and stays with the caller.
bool CSNSPlaymateCollection::AddPlaymate(ISNSPlaymate* playmate) {
    if (!playmate) return false;
    const uint32_t uin = playmate->GetUin();
    // UIN 0 could never be found again, so it is not kept.
    if (uin == 0 || m_playmates.count(uin)) return false;
    m_playmates[uin] = playmate;
    return true;
}

// Hands the playmate back without releasing it, so the caller must do that.
ISNSPlaymate* CSNSPlaymateCollection::RemovePlaymate(uint32_t uin) {
    auto it = m_playmates.find(uin);
    if (it == m_playmates.end()) return nullptr;
    ISNSPlaymate* playmate = it->second;
    m_playmates.erase(it);
    return playmate;
}

void CSNSPlaymateCollection::ReleasePlaymate(ISNSPlaymate* playmate) {
    if (!playmate) return;
    // A stored playmate released here must not stay in the map, or the destructor would release
    // it a second time.
    for (auto it = m_playmates.begin(); it != m_playmates.end(); ++it) {
        if (it->second == playmate) {
            m_playmates.erase(it);
            break;
        }
    }
    (void)ReleaseObject(playmate);
}

// The result stays in the map, so it is valid only until it is released there.
ISNSPlaymate* CSNSPlaymateCollection::FindPlaymate(uint32_t uin) {
    if (uin == 0) return nullptr;
    auto it = m_playmates.find(uin);
    return it == m_playmates.end() ? nullptr : it->second;
}
