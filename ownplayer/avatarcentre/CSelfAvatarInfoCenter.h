#pragma once
#include <array>
#include <cstdint>

#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "ownplayer/interfaces/ISelfAvatarInfoCenterEvent.h"
#include "ownplayer/interfaces/ISelfAvatarInfoCenter.h"

constexpr uint32_t kSelfAvatarInfoCenterClassId = 0x9018;

// Keeps the avatar part of the own avatar profile for the avatar views. Every record pushed in is
// stamped with the own UIN and sex, so a view never shows another player's number on the own face.
class CSelfAvatarInfoCenter
    : public IEventProducerImpl<CSelfAvatarInfoCenter, ISelfAvatarInfoCenterEvent,
                                ILogicObjectImpl<kSelfAvatarInfoCenterClassId, 1, CSelfAvatarInfoCenter,
                                                 ISelfAvatarInfoCenter>> {
public:
    static constexpr size_t kRecordSize = 3668;
    static constexpr size_t kSexOffset = kRecordSize - 4;

    CSelfAvatarInfoCenter();
    ~CSelfAvatarInfoCenter() override = default;

    int32_t Initialize() override { return 1; }
    void Finalize() override {}
    void SetAvatarInfo(const void* record) override;
    int32_t GetAvatarInfo(const void** out) override;
    int32_t OnRegister() override { return 1; }

private:
    std::array<uint8_t, kRecordSize> m_record{};
    int32_t m_hasInfo = 0;
};
