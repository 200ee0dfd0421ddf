#pragma once
// The custom-face collector of "CAAddins\Dunvel.dll" (class 0x8012): the players' own uploaded
// faces and photos as image file bytes, fetched in the background. Fires
// ICustomImageProviderCollectorEvent when the data of a player and kind has arrived.
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IObject.h"

constexpr const char16_t* kCustomImageCollectorModule = u"CAAddins\\Dunvel.dll";
constexpr uint32_t kCustomImageCollectorClassId = 0x8012;

class ICustomImageProviderCollector : public IObject, public IEventProducer {
public:
    // Kind 2: custom face, 4: photo. Answers 1 with the bytes (owned by the collector, valid until
    // its next call) when they are there; 0 with *data null and *size 0 while they are not, after
    // which the collector starts fetching them.
    virtual int32_t GetImageData(uint32_t uin, uint32_t ownerUin, uint32_t kind, const void** data,
                                 uint32_t* size) = 0;

protected:
    ~ICustomImageProviderCollector() = default;
};

class ICustomImageProviderCollectorEvent : public IEvent {
public:
    virtual void OnCustomImageReady(uint32_t uin, uint32_t kind, int32_t ok) = 0;

protected:
    ~ICustomImageProviderCollectorEvent() = default;
};
