#pragma once
// Registers what the own-player manager and its resource client make when they start: the
// Tessaly2 classes and the five protocol-handler classes of Wendrop.dll, each handler made kept
// under its class id in made, so that a test (or the start-up benchmark) can answer it.
#include <cstdint>
#include <map>

#include "platform/hallsvc/PersonalResourceHandlers.h"
#include "platform/sdk/IObject.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/wendrop/Wendrop.h"

inline void RegisterManagerHandlerClasses(std::map<uint32_t, IObject*>& made) {
    tessaly2::RegisterClasses();
    hallsvc::RegisterPersonalResourceHandlers();
    for (uint32_t id :
         {wendrop::kGetAllProfileClassId, wendrop::kGetBaseIdentoClassId, wendrop::kRequestAvatarProfileClassId,
          wendrop::kFetchUserVipInfoClassId, wendrop::kSystemMessageClassId}) {
        wendrop::RegisterHandlerClass(wendrop::kWendropModule, id, [&made, id](IObject*) -> IObject* {
            IObject* object = nullptr;
            if (id == wendrop::kGetAllProfileClassId)
                object = new hallsvc::CGetAllProfileHandler;
            else if (id == wendrop::kGetBaseIdentoClassId)
                object = new hallsvc::CGetBaseIdentoHandler;
            else if (id == wendrop::kRequestAvatarProfileClassId)
                object = new hallsvc::CRequestAvatarProfileHandler;
            else if (id == wendrop::kSystemMessageClassId)
                object = new hallsvc::CSystemMessageHandler;
            else
                object = new hallsvc::CFetchUserVipInfoHandler;
            made[id] = object;
            return object;
        });
    }
}
