/*
 * Gathers the registration calls of the social handler groups into one, so that a program needs a
 * single call before it asks the factory for any of them.
 */
#include "platform/wendrop/SocialHandlers.h"

#include "platform/wendrop/CrossQueryHandlers.h"
#include "platform/wendrop/LockedCurrencyChampionshipHandlers.h"
#include "platform/wendrop/MissionFeedHandlers.h"
#include "platform/wendrop/NoticeHandlers.h"
#include "platform/wendrop/OfflineMessageHandlers.h"
#include "platform/wendrop/QuickGameAvatarHandlers.h"
#include "platform/wendrop/RelationshipHandlers.h"
#include "platform/wendrop/SessionHandlers.h"
#include "platform/wendrop/SharedHandlers.h"
#include "platform/wendrop/StatusInviteHandlers.h"
#include "platform/wendrop/TempChatHandlers.h"

namespace wendrop {

// The shared group only adds makers to the catalogue and builds no handler. StandInNetworkScope
// resets the catalogue when it goes, so a later scope needs this call again.
void RegisterSocialHandlers() {
    RegisterSessionHandlers();
    RegisterSharedHandlers();
    RegisterRelationshipHandlers();
    RegisterNoticeHandlers();
    RegisterCrossQueryHandlers();
    RegisterStatusInviteHandlers();
    RegisterTempChatHandlers();
    RegisterQuickGameAvatarHandlers();
    RegisterMissionFeedHandlers();
    RegisterLockedCurrencyChampionshipHandlers();
    RegisterOfflineMessageHandlers();
}

}  // namespace wendrop
