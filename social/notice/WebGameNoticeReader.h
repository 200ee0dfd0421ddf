#pragma once
// The payload of a web-game notice (common notice type 4) as the system message it becomes. The
// payload is a u16 item count and that many items of u16 tag, u16 value length and value, read
// through the hall's parameter-stream reader (network byte order):
//   15 u16 game id (its switch is asked)      26 u8 text kind: 1 local code page, 2 UTF-8
//   19 to 24: 2 bytes skipped, then text      25 u8 display value        others: skipped
// Every read is bounded by the payload; a text value is taken up to 256 bytes, the rest skipped.
//
//   WebGameNotice notice = ReadWebGameNotice(reader, payload, length, gameOn, log);
//   if (notice.outcome == WebGameNotice::Outcome::Show) manager->ReceiveMessage(&notice.message);
#include <cstdint>
#include <functional>
#include <string>

#include "sysmsg/interfaces/SystemMessageInfo.h"

class IDecodeHelper;

namespace webgame_notice {

constexpr uint16_t kTagGameId = 15;
constexpr uint16_t kTagTextKind = 26;
constexpr uint16_t kTagDisplayValue = 25;
constexpr uint16_t kFirstTextTag = 19;
constexpr uint16_t kLastTextTag = 24;
constexpr uint32_t kMessageType = 19;
constexpr int32_t kDisplayValueOnFailedRead = 48;
constexpr int16_t kItemCount = 3;
constexpr size_t kTextBufferBytes = 256;
constexpr size_t kMaxTextUnits = 1024;
constexpr size_t kTitleUnits = 20;
constexpr size_t kBodyUnits = 140;
constexpr size_t kLinkTitleUnits = 20;
constexpr uint16_t kNoGame = 0xFFFF;

struct WebGameNotice {
    enum class Outcome {
        Show,         // message holds the notice
        Unreadable,   // the count, or tag 26, could not be read; or no tag 26
        BadTextKind,  // tag 26 other than 1 or 2
        SwitchedOff,  // the game's switch is off
        NoGame,       // no game id (or 65535)
    };
    Outcome outcome = Outcome::Unreadable;
    uint16_t gameId = kNoGame;
    SystemMessageInfo message;
};

// Asked once per game id read: true lets the notice through.
using GameSwitch = std::function<bool(uint16_t gameId)>;
// Told the lines of the reading: trace lines and, with error true, malformed items.
using NoticeLog = std::function<void(bool error, const std::u16string& line)>;

// The reader is attached to the payload for each pass and detached at the end.
WebGameNotice ReadWebGameNotice(IDecodeHelper& reader, const uint8_t* payload, uint16_t length,
                                const GameSwitch& gameOn, const NoticeLog& log);

}  // namespace webgame_notice
