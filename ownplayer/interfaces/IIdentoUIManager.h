#pragma once
#include <cstdint>

#include "ownplayer/interfaces/IIdentoManager.h"
#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kIdentoUIManagerClassId = 0x9002;

// The hall user-interface manager of the own-player area (class 0x9002).
class IIdentoUIManager : public ILogicObject {
public:
    virtual bool Initialize(void* context, IIdentoManager* owner) = 0;
    virtual void OpenSelfSetting(int32_t page) = 0;
    virtual void Uninitialize() = 0;
    virtual void Reserved8() = 0;
    virtual SelfFaceImage GetSelfFaceImage(SelfFaceImage* out) = 0;
    virtual void HideIdentoUI() = 0;
    virtual void SetBusyFlag() = 0;
    virtual void ClearBusyFlag() = 0;
    virtual ~IIdentoUIManager() = default;
    virtual int32_t OnRegister() = 0;   // subscribes to the own-player manager
};
