#pragma once
#include <cstdint>

#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "ownplayer/interfaces/ISelfAvatarInfoCenter.h"
#include "ownplayer/interfaces/ISelfAvatarInfoCenterEvent.h"
#include "platform/sdk/Record.h"

constexpr uint32_t kSelfAvatarInfoCenterClassId = 0x9018;

// Keeps the avatar part of the own avatar profile for the avatar views. Every record pushed in is
// stamped with the own UIN and sex, so a view never shows another player's number on the own face.
class CSelfAvatarInfoCenter
    : public IEventProducerImpl<
          CSelfAvatarInfoCenter, ISelfAvatarInfoCenterEvent,
          ILogicObjectImpl<kSelfAvatarInfoCenterClassId, 1, CSelfAvatarInfoCenter, ISelfAvatarInfoCenter>> {
public:
    static constexpr size_t kRecordSize = 3668;
    static constexpr size_t kSexOffset = kRecordSize - 4;

    // The avatar part of the own avatar profile, as the avatar views read it.
    struct AvatarRecord : ByteRecord<kRecordSize> {
        using Uin = RecordField<uint32_t, 0>;
        using Sex = RecordField<int32_t, kSexOffset>;
    };

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"CSelfAvatarInfoCenter";
    ~CSelfAvatarInfoCenter() override = default;

    int32_t Initialize() override { return 1; }
    void Finalize() override {}
    void SetAvatarInfo(const void* record) override;
    int32_t GetAvatarInfo(const void** out) override;

private:
    AvatarRecord m_record;
    int32_t m_hasInfo = 0;
};
static_assert(sizeof(CSelfAvatarInfoCenter::AvatarRecord) == CSelfAvatarInfoCenter::kRecordSize,
              "the avatar part is 3668 bytes");
