#include "ownplayer/avatarcentre/CSelfAvatarInfoCenter.h"

#include <cstring>

#include "ownplayer/interfaces/IIdentoManager.h"

void CSelfAvatarInfoCenter::SetAvatarInfo(const void* record) {
    if (!record) return;
    std::memcpy(m_record.data(), record, kRecordSize);
    // Looked up at every push rather than kept: the hall may release the manager and make a new
    // one (another login), and a kept pointer would then name a released object.
    if (IIdentoManager* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId)) {
        const int32_t sex = manager->GetSex();
        const uint32_t uin = manager->GetUin();
        m_record.Set<AvatarRecord::Sex>(sex);
        m_record.Set<AvatarRecord::Uin>(uin);
    } else {
        LogWarning(u"SelfAvatarInfoCenter::SetAvatarInfo no own-player manager, record kept unstamped");
    }
    m_hasInfo = 1;
    const void* kept = m_record.data();
    FireEvent(&ISelfAvatarInfoCenterEvent::OnAvatarInfoChanged, kept);
}

int32_t CSelfAvatarInfoCenter::GetAvatarInfo(const void** out) {
    if (!out) return 0;
    *out = m_record.data();
    return m_hasInfo;
}
