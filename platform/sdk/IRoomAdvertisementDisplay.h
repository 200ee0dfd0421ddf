#pragma once
// Room component 10011, the advertisement strip of a game room, and the top-tip record it takes.
#include <cstdint>

#include "platform/sdk/IObject.h"
#include "platform/sdk/Record.h"

constexpr uint32_t kRoomAdvertisementDisplayComponent = 10011;

// One top tip for the strip: a text and an optional link, each at most 255 units and terminated.
struct RoomTopTipRecord : ByteRecord<1028> {
    using Text = RecordText<0, 256>;
    using Url = RecordText<512, 256>;
    using HasLink = RecordField<uint32_t, 1024>;
};
static_assert(sizeof(RoomTopTipRecord) == 1028, "RoomTopTipRecord is 1028 bytes");

class IRoomAdvertisementDisplay : public IObject {
public:
    // 4 to 16: operations the module does not use.
    virtual void Reserved4() = 0;
    virtual void Reserved5() = 0;
    virtual void Reserved6() = 0;
    virtual void Reserved7() = 0;
    virtual void Reserved8() = 0;
    virtual void Reserved9() = 0;
    virtual void Reserved10() = 0;
    virtual void Reserved11() = 0;
    virtual void Reserved12() = 0;
    virtual void Reserved13() = 0;
    virtual void Reserved14() = 0;
    virtual void Reserved15() = 0;
    virtual void Reserved16() = 0;
    // 17: shows one top tip; the record is the caller's and valid during the call only.
    virtual void ShowTopTip(const RoomTopTipRecord* record) = 0;

protected:
    ~IRoomAdvertisementDisplay() = default;
};
