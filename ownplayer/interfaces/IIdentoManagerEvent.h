#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

struct RegionInfo;

// Events of the own-player manager (producer 0x9001). A listener overrides what it handles and
// keeps the empty default for the rest.
class IIdentoManagerEvent : public IEvent {
public:
    // The detail record and the VIP record have both arrived; again at every later arrival.
    virtual void OnIdentoReady() {}
    virtual void OnBaseInfoRefreshed() {}
    virtual void OnResourceInfoUpdated() {}
    virtual void OnStateValueChanged(uint32_t value) { (void)value; }
    virtual void OnResourceInfoNotified(uint32_t sex) { (void)sex; }
    // code 0 from SetValue64; a failed detail request passes its failure code with value 0.
    virtual void OnValue64Changed(uint32_t code, uint32_t low, uint32_t high) { (void)code, (void)low, (void)high; }
    virtual void OnOnlineStateChanged(uint32_t value) { (void)value; }
    // block: the 108-byte game-feeling block.
    virtual void OnGameFeelingUpdated(const void* block) { (void)block; }
    virtual void OnRegionChanged(const RegionInfo* region) { (void)region; }
    virtual void OnRegionFlagChanged(uint16_t flags) { (void)flags; }
    virtual void OnChangeAvatarInfoResult(uint32_t result, uint32_t flags) { (void)result, (void)flags; }
    virtual void OnResourceResult(uint32_t result) { (void)result; }
    virtual void OnPhotoSettingChanged(uint32_t code, int32_t photoVisible, int32_t faceType) {
        (void)code, (void)photoVisible, (void)faceType;
    }
    virtual void OnBusyCountChanged(int32_t idle) { (void)idle; }
    virtual void OnHavePhotoChanged(bool value) { (void)value; }
    virtual void OnCertificationChanged(bool value) { (void)value; }
    virtual void OnNoticeBlockChanged() {}
    virtual void OnGameRepositoryResult(uint32_t code, uint32_t low, uint32_t high) { (void)code, (void)low, (void)high; }
    virtual void OnHistoryFaceChanged(uint32_t result, const uint32_t* ids, int32_t count) {
        (void)result, (void)ids, (void)count;
    }

protected:
    ~IIdentoManagerEvent() = default;
};
