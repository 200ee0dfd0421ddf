#pragma once
// The invite-to-game tips' filter (class 0x907f): the social tip manager hands it every social tip
// record; invitations (type 0) and playmates' game notices (type 1) go on to the display through
// IInviteToGameTipMsgControlEvent, the rest are not its business.
#include <cstdint>

#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "socialui/interfaces/IInviteToGameTipMsgControl.h"

class CInviteToGameTipMsgControl final
    : public ILogicObjectImpl<
          kInviteToGameTipMsgControlClassId, 1, CInviteToGameTipMsgControl,
          IEventProducerImpl<CInviteToGameTipMsgControl, IInviteToGameTipMsgControlEvent, IInviteToGameTipMsgControl>> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CInviteToGameTipMsgControl";

    int32_t Initialize() override { return 1; }
    void OnSNSSysMessage(const SNSSysMessageInfo* record) override;
    void Uninitialize() override {}
    int32_t OnRegister() override { return 1; }
};
