#pragma once
// The relationship-change tips' filter (class 0x9082): the social tip manager hands it every social
// tip record; relationship changes, friend requests, batch results, server and security notices
// (types 2 to 11) go on to the display through IChangeRelationMagControlEvent.
#include <cstdint>

#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "socialui/interfaces/IChangeRelationMagControl.h"

class CChangeRelationshipMsgControl final
    : public ILogicObjectImpl<kChangeRelationshipMsgControlClassId, 1, CChangeRelationshipMsgControl,
                              IEventProducerImpl<CChangeRelationshipMsgControl, IChangeRelationMagControlEvent,
                                                 IChangeRelationMagControl>> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CChangeRelationshipMsgControl";

    int32_t Initialize() override { return 1; }
    void OnSNSSysMessage(const SNSSysMessageInfo* record) override;
    void Uninitialize() override {}
    int32_t OnRegister() override { return 1; }
};
