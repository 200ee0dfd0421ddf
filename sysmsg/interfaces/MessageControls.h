#pragma once
// The ten message controls of the system-message pipeline, in the order the builder creates them,
// with the names their classes go by. The manager offers every message in its own order
// (kMessageControlRegistration); the three it keeps have interfaces of their own.
#include <array>
#include <cstddef>
#include <cstdint>

#include "sysmsg/interfaces/IMsgCenterController.h"
#include "sysmsg/interfaces/INormalMessageController.h"
#include "sysmsg/interfaces/IRoundAdController.h"

enum MessageControl : size_t {
    kRoomTopTip,      // type 2
    kEnterHall,       // type 1
    kTipMessage2,     // type 15
    kVIPTip,          // type 16
    kAntiIndulgence,  // type 17
    kComUserTip,      // type 18
    kSNSWebGameTip,   // type 19
    kNormalMessage,   // type 20, offline and bubble tips
    kRoundAd,         // type 20, rotating ads
    kMsgCenter,       // types 21 and 22
    kMessageControlCount
};

struct MessageControlRow {
    uint32_t classId;
    const char* name;  // the class's name without its C
};

inline constexpr std::array<MessageControlRow, kMessageControlCount> kMessageControls = {{
    {0x9016, "RoomTopTipController"},
    {0x9021, "EnterHallMessageControl"},
    {0x902a, "TipMessage2Control"},
    {0x902e, "VIPTipMessageControl"},
    {0x9031, "AntiIndulgenceMessageControl"},
    {0x9035, "ComUserTipMessageControl"},
    {0x9039, "SNSWebGameTipMessageControl"},
    {kNormalMessageControllerClassId, "NormalMessageController"},
    {kRoundAdControllerClassId, "RoundAdController"},
    {kMsgCenterControllerClassId, "MsgCenterController"},
}};

// The enter-hall control before the room top-tip control, although the latter is made first.
inline constexpr std::array<MessageControl, kMessageControlCount> kMessageControlRegistration = {
    kEnterHall,  kRoomTopTip,    kTipMessage2,   kVIPTip,  kAntiIndulgence,
    kComUserTip, kSNSWebGameTip, kNormalMessage, kRoundAd, kMsgCenter};
