// Input: a switch byte (bit 0: the game's switch on), then the payload of a web-game notice. The
// payload lives in a block of exactly its size, so a read past its end is caught; the message it
// becomes must keep its texts within their fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/tessaly2/CDecodeHelper.h"
#include "social/notice/WebGameNoticeReader.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

size_t Length(const char16_t* text, size_t units) {
    size_t n = 0;
    while (n < units && text[n]) ++n;
    Check(n < units);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 1 + 0xFFFF) return 0;
    const bool on = data[0] & 1;
    const size_t length = size - 1;
    std::unique_ptr<uint8_t[]> payload(length ? new uint8_t[length] : nullptr);
    for (size_t i = 0; i < length; ++i) payload[i] = data[1 + i];

    tessaly2::CDecodeHelper reader;
    using webgame_notice::WebGameNotice;
    const WebGameNotice notice = webgame_notice::ReadWebGameNotice(
        reader, payload.get(), static_cast<uint16_t>(length), [on](uint16_t) { return on; },
        [](bool, const std::u16string&) {});
    if (notice.outcome != WebGameNotice::Outcome::Show) return 0;
    Check(on && notice.gameId != webgame_notice::kNoGame);
    const SystemMessageInfo& m = notice.message;
    Check(m.nType == 19 && m.shItemCount == 3);
    Check(Length(m.szTitle, SystemMessageInfo::kTextUnits) <= 20);
    Check(Length(m.szContent, SystemMessageInfo::kTextUnits) <= 140);
    Check(m.nParam == -1 || (m.nParam >= 0 && m.nParam <= 255));
    for (const SystemMessageItem& item : m.items) Check(item.strText1.size() <= 256 && item.strText2.size() <= 256);
    Check(m.items[0].strText1.size() <= 140 && m.items[1].strText1.size() <= 20);
    return 0;
}
