/*
 * Reads a notice payload in up to two passes and fills a system message from it. The first pass
 * looks for the game id, asks its switch and finds the text kind; the second starts again at the
 * first item and decodes the texts, which need that kind. The second runs only when the id came
 * before the kind. Both go through Pass, which keeps the shared reader attached for as long as it
 * lives, so one has to end before the next begins.
 */
#include "social/notice/WebGameNoticeReader.h"

#include <algorithm>
#include <array>

#include "core/text/StringConvert.h"
#include "core/text/StringManipulate.h"
#include "platform/crt/WideFormat.h"
#include "platform/sdk/IDecodeHelper.h"

namespace webgame_notice {

namespace {

constexpr uint8_t kKindLocal = 1;
constexpr uint8_t kKindUtf8 = 2;
constexpr uint32_t kUtf8CodePage = 65001;
constexpr uint32_t kLocalCodePage = 0;  // the system's code page
constexpr uint32_t kTextLead = 2;       // bytes before the text of a text tag

// Ties the reader's attachment to a scope, so an early return detaches it too. It keeps references
// to the reader and the log, and both have to outlive it.
class Pass {
public:
    Pass(IDecodeHelper& reader, const uint8_t* payload, uint16_t length, const NoticeLog& log)
        : m_reader(reader), m_length(length), m_log(log) {
        m_attached = m_reader.Attach(payload, length);
    }
    ~Pass() { m_reader.Detach(); }

    // A failed attach is reported here as a missing count, so callers need no separate check.
    bool ReadCount(uint16_t* count) { return m_attached && m_reader.ReadU16(count); }
    // Tag and value length of the next item; false when they cannot be read or the value claims
    // more than the payload still holds.
    bool NextItem(uint16_t* tag, uint16_t* valueLength) {
        // The tag is written before the length is read or checked, and the second pass relies on
        // it after a failure to recognise a cut display value.
        if (!m_reader.ReadU16(tag) || !m_reader.ReadU16(valueLength)) return false;
        // With 27 bytes of payload and 24 consumed, 3 are left, so a value claiming 200 is refused
        // and one of 3 passes.
        if (*valueLength > m_length - m_reader.GetConsumed()) {
            Error(crt::Format(u"SNSWebGameNoticeHandler::OnNotifyCommonNotice tag %d claims %d bytes, %d left", *tag,
                              *valueLength, m_length - m_reader.GetConsumed()));
            return false;
        }
        return true;
    }
    // A value of a fixed width; the rest of a longer value is skipped, a shorter one fails.
    template <class T>
    bool ReadValue(uint16_t valueLength, T* out) {
        // A game id sent as 4 bytes gives its first two and skips the other two; one sent as a
        // single byte fails without reading it.
        if (valueLength < sizeof(T)) {
            Error(crt::Format(u"SNSWebGameNoticeHandler::OnNotifyCommonNotice a value of %d bytes for %d", valueLength,
                              static_cast<int32_t>(sizeof(T))));
            return false;
        }
        bool read = false;
        if constexpr (sizeof(T) == 1)
            read = m_reader.ReadU8(out);
        else
            read = m_reader.ReadU16(out);
        return read && m_reader.Skip(valueLength - static_cast<uint32_t>(sizeof(T)));
    }
    bool Skip(uint32_t count) { return m_reader.Skip(count); }
    // The text of a text tag as bytes, at most kTextBufferBytes of it; false when it cannot be read.
    bool ReadText(uint16_t tag, uint16_t valueLength, std::array<char, kTextBufferBytes + 1>& bytes, size_t* size) {
        *size = 0;
        // A value too short for the lead is not an error for the caller: the result is that of the
        // skip and size stays 0, so the reading goes on with the next item.
        if (valueLength < kTextLead) {
            Error(crt::Format(u"SNSWebGameNoticeHandler::OnNotifyCommonNotice text tag %d of %d bytes, skipped", tag,
                              valueLength));
            return m_reader.Skip(valueLength);
        }
        const uint32_t textBytes = valueLength - kTextLead;
        // For a value of 558 bytes, textBytes is 556, taken is 256 and the remaining 300 are
        // skipped below to reach the next item.
        const uint32_t taken = std::min<uint32_t>(textBytes, kTextBufferBytes);
        if (!m_reader.Skip(kTextLead) || !m_reader.ReadBytes(bytes.data(), taken)) return false;
        if (taken < textBytes) {
            Error(crt::Format(u"SNSWebGameNoticeHandler::OnNotifyCommonNotice text tag %d of %d bytes, %d taken", tag,
                              textBytes, taken));
            if (!m_reader.Skip(textBytes - taken)) return false;
        }
        // The array has one byte more than kTextBufferBytes, so the zero fits even after 256
        // bytes. ConvertText gets only a pointer and needs it to find the end.
        bytes[taken] = 0;
        *size = taken;
        return true;
    }
    void Trace(const std::u16string& line) const {
        // An empty std::function throws when called, so a caller may pass no log at all.
        if (m_log) m_log(false, line);
    }
    void Error(const std::u16string& line) const {
        if (m_log) m_log(true, line);
    }

private:
    IDecodeHelper& m_reader;
    uint32_t m_length;
    const NoticeLog& m_log;
    bool m_attached = false;
};

// The texts of the message cut to their fields.
std::u16string Cut(const std::u16string& text, size_t units) { return text.substr(0, std::min(text.size(), units)); }

// Empty texts never get here, so a field keeps its built value unless there is something to store.
// Tags 20 and 21 each fill two places; 19, 21 and 22 are stored without a cut.
void StoreText(uint16_t tag, const std::u16string& text, SystemMessageInfo& message) {
    auto& items = message.items;
    switch (tag) {
        case 19:
            items[2].strText1 = text;
            break;
        case 20:
            items[0].strText1 = Cut(text, kBodyUnits);
            SystemMessageInfo::CopyText(message.szContent, Cut(text, kBodyUnits));
            break;
        case 21:
            items[0].strText2 = text;
            items[2].strText2 = text;
            break;
        case 22:
            items[1].strText2 = text;
            break;
        case 23:
            SystemMessageInfo::CopyText(message.szTitle, Cut(text, kTitleUnits));
            break;
        case 24:
            items[1].strText1 = Cut(text, kLinkTitleUnits);
            break;
        default:
            break;
    }
}

// Bytes of the notice as wide text without leading and trailing U+0020; empty when nothing is left.
std::u16string ConvertText(const char* bytes, uint8_t kind) {
    // 256 bytes of UTF-8 give at most 256 units, so the buffer has ample room; the zero fill ends
    // the text.
    std::array<char16_t, kMaxTextUnits + 1> wide{};
    if (!StringConvert::MultiByteToWide(wide.data(), bytes, wide.size(),
                                        kind == kKindUtf8 ? kUtf8CodePage : kLocalCodePage))
        return {};
    std::array<char16_t, kMaxTextUnits + 1> trimmed{};
    // Nothing but spaces counts as no text, the same result as a failed conversion.
    if (StringManipulate::TrimSpaces(wide.data(), trimmed.data(), trimmed.size()) <= 0) return {};
    return std::u16string(trimmed.data());
}

}  // namespace

WebGameNotice ReadWebGameNotice(IDecodeHelper& reader, const uint8_t* payload, uint16_t length,
                                const GameSwitch& gameOn, const NoticeLog& log) {
    // The outcome starts as Unreadable, so a return that sets nothing else drops the notice.
    WebGameNotice notice;
    uint8_t kind = 0;
    bool kindRead = false;
    bool textsFollow = false;  // the first pass ended at tag 26 after the game id
    {
        Pass pass(reader, payload, length, log);
        uint16_t count = 0;
        if (!pass.ReadCount(&count)) {
            pass.Error(u"SNSWebGameNoticeHandler::OnNotifyCommonNotice no item count, dropped");
            return notice;
        }
        pass.Trace(crt::Format(u"收到notice信息，TLV数目：%d", count));
        bool gameRead = false;
        for (uint16_t i = 0; i < count; ++i) {
            uint16_t tag = 0;
            uint16_t valueLength = 0;
            // Leaves the loop but not the function: what was read before the malformed item still
            // decides the outcome.
            if (!pass.NextItem(&tag, &valueLength)) break;
            if (tag == kTagGameId) {
                uint16_t gameId = kNoGame;
                if (!pass.ReadValue(valueLength, &gameId)) break;
                notice.gameId = gameId;
                gameRead = true;
                // A missing switch function counts as switched off. If the id is repeated before
                // the kind, each one is asked about and the last is kept.
                if (!gameOn || !gameOn(gameId)) {
                    notice.outcome = WebGameNotice::Outcome::SwitchedOff;
                    return notice;
                }
            } else if (tag == kTagTextKind) {
                if (!pass.ReadValue(valueLength, &kind)) break;
                if (kind != kKindLocal && kind != kKindUtf8) {
                    pass.Error(
                        crt::Format(u"SNSWebGameNoticeHandler::OnNotifyCommonNotice text kind %d, dropped", kind));
                    notice.outcome = WebGameNotice::Outcome::BadTextKind;
                    return notice;
                }
                kindRead = true;
                // Stopping here is enough, as the second pass reads the items from the beginning.
                // Without an id so far, the loop goes on looking for one.
                if (gameRead) {
                    textsFollow = true;
                    break;
                }
            } else if (!pass.Skip(valueLength)) {
                break;
            }
        }
    }
    if (!kindRead) {
        // The pass has already ended with its scope, so the log is called directly.
        if (log) log(true, u"SNSWebGameNoticeHandler::OnNotifyCommonNotice no text kind, dropped");
        return notice;
    }

    SystemMessageInfo& message = notice.message;
    // Ids above 32767 become negative but keep their bits: 40000 is stored as -25536.
    message.shParam1 = static_cast<int16_t>(notice.gameId);
    message.nType = kMessageType;
    message.nSubType = 0;
    message.shItemCount = kItemCount;
    message.items[0].nKind = 1;
    message.items[1].nKind = 0;
    message.items[2].nKind = 2;

    if (textsFollow) {
        Pass pass(reader, payload, length, log);
        // Stays 0 if the attach or the read fails, and then the loop does not run.
        uint16_t count = 0;
        (void)pass.ReadCount(&count);
        for (uint16_t i = 0; i < count; ++i) {
            uint16_t tag = 0;
            uint16_t valueLength = 0;
            if (!pass.NextItem(&tag, &valueLength)) {
                // A display value cut off by the payload's end is a failed read.
                if (tag == kTagDisplayValue) message.nParam = kDisplayValueOnFailedRead;
                break;
            }
            // An empty value leaves the reader at the next header already, and an empty display
            // value leaves nParam unchanged.
            if (valueLength == 0) continue;
            // Tags 15 and 26 match neither branch and are skipped, since the first pass has used
            // them.
            if (tag >= kFirstTextTag && tag <= kLastTextTag) {
                std::array<char, kTextBufferBytes + 1> bytes{};
                size_t size = 0;
                if (!pass.ReadText(tag, valueLength, bytes, &size)) break;
                if (size == 0) continue;
                const std::u16string text = ConvertText(bytes.data(), kind);
                if (!text.empty()) StoreText(tag, text, message);
            } else if (tag == kTagDisplayValue) {
                uint8_t value = 0;
                message.nParam = pass.ReadValue(valueLength, &value) ? value : kDisplayValueOnFailedRead;
            } else if (!pass.Skip(valueLength)) {
                break;
            }
        }
    }
    // An id of 65535 in the payload equals the initial value and so counts as no id.
    notice.outcome = notice.gameId == kNoGame ? WebGameNotice::Outcome::NoGame : WebGameNotice::Outcome::Show;
    return notice;
}

}  // namespace webgame_notice
