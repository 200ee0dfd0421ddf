#include "sysmsg/common/OwnAvatarShow.h"

#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/records/AvatarProfileInfo.h"

int32_t OwnAvatarShow::FlagOf(IIdentoManager* idento) {
    const AvatarProfileInfo* profile = nullptr;
    if (!idento || idento->GetAvatarProfile(&profile) != 1 || !profile) return 1;
    return profile->Get<AvatarProfileInfo::Sex>() == 1 ? 1 : 0;
}

void OwnAvatarShow::Refresh(IIdentoManager* idento) {
    const int32_t flag = FlagOf(idento);
    if (flag == m_flag) return;
    m_flag = flag;
    if (m_show && m_uin != 0) (void)m_show->ShowAvatar(m_x, m_y, m_uin, m_flag);
}
