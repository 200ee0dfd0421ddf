#include "ownplayer/directory/CRoomGuideStringParser.h"

#include <algorithm>

#include "platform/kernel32/DebugOutput.h"

using DirectoryText::Number;

namespace {

// The room blob: a tag-length-value container in network byte order (u16 item count, then per
// item u16 tag, u16 length and its bytes) holding one item, tag 1, whose five bytes are u16 0,
// u16 1 and u8 the number.
namespace RoomBlob {
constexpr size_t kCountOffset = 0;
constexpr size_t kTagOffset = 2;
constexpr size_t kLengthOffset = 4;
constexpr size_t kValueOffset = 6;
constexpr size_t kValueWord1Offset = kValueOffset;
constexpr size_t kValueWord2Offset = kValueOffset + 2;
constexpr size_t kValueNumberOffset = kValueOffset + 4;
constexpr uint16_t kValueLength = 5;
constexpr size_t kSize = kValueOffset + kValueLength;
constexpr uint16_t kNumberTag = 1;
}  // namespace RoomBlob

template <size_t Offset, size_t N>
void PutBig16(std::array<uint8_t, N>& blob, uint16_t v) {
    static_assert(Offset + 2 <= N, "the field lies outside the blob");
    blob[Offset] = uint8_t(v >> 8);
    blob[Offset + 1] = uint8_t(v);
}

}  // namespace

CRoomGuideStringParser::CRoomGuideStringParser() { Reset(); }

void CRoomGuideStringParser::Reset() {
    m_guide.Clear();
    m_showId.Clear();
    m_roomType = 0;
    m_flag7 = m_flag21 = m_flag60 = m_flag64 = m_flag73 = m_flag76 = false;
    m_kind1 = false;
    m_number39 = m_number61 = m_number68 = 0;
    m_number73 = 0;
    m_part77Second = m_part77Third = 0;
    m_colour = 0;
    m_number91 = 0;
    m_blob.fill(0);
    m_blobLength = 0;
    m_number56 = m_number78 = m_number80First = m_number80Second = -1;
    m_number76 = 0xffffffffu;
}

bool CRoomGuideStringParser::Initialize() {
    Reset();
    return true;
}

void CRoomGuideStringParser::Finalize() { Reset(); }

void CRoomGuideStringParser::Parse(const char16_t* guideText) {
    if (!guideText || !guideText[0]) return;
    const std::u16string_view text(guideText);
    win::OutputDebugStringW(
        (u"[WebRoom]GuideString:" + std::u16string(text.substr(0, std::min<size_t>(text.size(), 259)))).c_str());
    LogTrace(u"RoomType %s", guideText);
    m_guide.Assign(guideText, kGuideUnits, u';', kMaxItems);
    ApplyGuideFields();
}

void CRoomGuideStringParser::ApplyGuideFields() {
    std::u16string_view value;
    auto has = [&](int32_t n) { return m_guide.Find(n, &value); };

    // In this order: a later room type overwrites an earlier one.
    if (has(5)) m_roomType = 5;
    if (has(42)) m_roomType = 7;
    if (has(49)) m_roomType = 3;
    if (has(77)) {
        const auto parts = DirectoryText::SplitKeepEmpty(value, u'_', 15);
        const uint32_t kind = parts.empty() ? 0 : Number(parts[0]);
        if (kind == 1)
            m_kind1 = true;
        else if ((kind == 9 || kind == 10) && m_roomType == 3)
            m_roomType = static_cast<int32_t>(kind);
        else if (kind == 11) {
            m_roomType = 6;
            m_kind11 = true;
        }
        if ((m_roomType == 9 || m_roomType == 10) && parts.size() >= 2) m_part77Second = Number(parts[1]);
        if (m_roomType == 10 && parts.size() >= 3) m_part77Third = Number(parts[2]);
    }
    if (has(80)) {
        const auto parts = DirectoryText::SplitKeepEmpty(value, u',', 2);
        if (parts.size() == 2) {
            m_number80First = static_cast<int32_t>(Number(parts[0]));
            m_number80Second = static_cast<int32_t>(Number(parts[1]));
            SetBlob(static_cast<uint32_t>(m_number80Second));
        }
    }
    if (has(70)) m_roomType = 1;
    if (has(51)) m_roomType = 4;
    if (has(47)) m_roomType = 6;
    if (has(60)) m_flag60 = true;
    if (has(64)) m_flag64 = true;
    if (has(7)) m_flag7 = true;
    if (has(21)) m_flag21 = true;
    if (has(95)) {
        m_flag95 = true;
        m_number95 = Number(value);
    }
    if (has(104)) {
        m_flag104 = true;
        m_number104 = Number(value);
    }
    if (has(56)) {
        const int32_t number = static_cast<int32_t>(Number(value));
        m_number56 = number == 0 ? 1 : number;
    }
    if (has(61)) m_number61 = static_cast<int32_t>(Number(value));
    if (has(68)) m_number68 = static_cast<int32_t>(Number(value));
    if (has(39)) m_number39 = static_cast<int32_t>(Number(value));
    if (has(78)) m_number78 = static_cast<int32_t>(Number(value));
    if (has(73)) {
        m_flag73 = true;
        m_number73 = Number(value);
    }
    if (has(76)) {
        m_flag76 = true;
        m_number76 = Number(value);
    }
    if (has(97)) m_flag97 = Number(value) == 1;
    if (has(151)) m_number151 = static_cast<uint16_t>(Number(value));
}

// A tag-length-value container in network byte order (u16 count, then u16 tag, u16 length and
// the bytes per item) holding one item, tag 1: u16 0, u16 1, u8 the number.
void CRoomGuideStringParser::SetBlob(uint32_t number) {
    static_assert(RoomBlob::kSize <= kMaxBlob, "the room blob fits its buffer");
    PutBig16<RoomBlob::kCountOffset>(m_blob, 1);
    PutBig16<RoomBlob::kTagOffset>(m_blob, RoomBlob::kNumberTag);
    PutBig16<RoomBlob::kLengthOffset>(m_blob, RoomBlob::kValueLength);
    PutBig16<RoomBlob::kValueWord1Offset>(m_blob, 0);
    PutBig16<RoomBlob::kValueWord2Offset>(m_blob, 1);
    m_blob[RoomBlob::kValueNumberOffset] = uint8_t(number & 0xff);
    m_blobLength = RoomBlob::kSize;
}

void CRoomGuideStringParser::SetRoomShowID(const char16_t* showIdText) {
    if (!showIdText || !showIdText[0]) return;
    LogTrace(u"RoomShowID %s", showIdText);
    m_showId.Assign(showIdText, kShowIdUnits, u';', kMaxItems);
    std::u16string_view value;
    if (m_showId.Find(88, &value)) {
        const auto parts = DirectoryText::SplitKeepEmpty(value, u'_', 4);
        if (parts.size() >= 2) {
            m_showId88First = Number(parts[0]);
            m_showId88Second = Number(parts[1]);
        }
    }
}

bool CRoomGuideStringParser::NumberWithin(int32_t n, size_t maxUnits, uint32_t* out) const {
    std::u16string_view value;
    if (!m_guide.FindWithin(n, maxUnits, &value)) return false;
    if (out) *out = Number(value);
    return true;
}

bool CRoomGuideStringParser::GetField2Number(uint32_t* out) { return NumberWithin(2, 9, out); }
bool CRoomGuideStringParser::GetField65Number(uint32_t* out) { return NumberWithin(65, 9, out); }

uint32_t CRoomGuideStringParser::GetField73Number() {
    uint32_t number = 0;
    if (NumberWithin(73, 31, &number)) m_number73 = number;
    return m_number73;
}

void CRoomGuideStringParser::GetFieldText(int32_t n, int32_t* found, char16_t* buffer, uint32_t capacity) {
    m_guide.GetFieldText(n, found, buffer, capacity);
}

void CRoomGuideStringParser::HasField(int32_t n, int32_t* found) { m_guide.HasField(n, found); }

void CRoomGuideStringParser::GetShowIdFieldText(int32_t n, int32_t* found, char16_t* buffer, uint32_t capacity) {
    m_showId.GetFieldText(n, found, buffer, capacity);
}

void CRoomGuideStringParser::HasShowIdField(int32_t n, int32_t* found) { m_showId.HasField(n, found); }

int16_t CRoomGuideStringParser::GetRoomBlob(uint8_t* buffer, int16_t capacity) {
    if (!buffer || capacity < 0 || m_blobLength > kMaxBlob || m_blobLength > static_cast<size_t>(capacity)) return 0;
    std::copy(m_blob.begin(), m_blob.begin() + static_cast<std::ptrdiff_t>(m_blobLength), buffer);
    return static_cast<int16_t>(m_blobLength);
}

bool CRoomGuideStringParser::HasField76(uint32_t* number) {
    if (number) *number = m_number76;
    return m_flag76;
}

bool CRoomGuideStringParser::HasField95(uint32_t* number) {
    if (number) *number = m_number95;
    return m_flag95;
}

uint32_t CRoomGuideStringParser::ColourFromHex(std::u16string_view text) {
    uint32_t rgb = 0;
    size_t digits = 0;
    for (char16_t c : text) {
        uint32_t v;
        if (c >= u'0' && c <= u'9')
            v = c - u'0';
        else if (c >= u'a' && c <= u'f')
            v = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            v = c - u'A' + 10;
        else
            break;
        if (++digits > 6) break;
        rgb = (rgb << 4) | v;
    }
    return ((rgb & 0xff) << 16) | (rgb & 0xff00) | ((rgb >> 16) & 0xff);
}

uint32_t CRoomGuideStringParser::GetColour() {
    std::u16string_view value;
    if (m_guide.Find(90, &value)) m_colour = ColourFromHex(value);
    return m_colour;
}

uint32_t CRoomGuideStringParser::GetField91Number() {
    std::u16string_view value;
    if (m_guide.Find(91, &value)) m_number91 = Number(value);
    return m_number91;
}

uint32_t CRoomGuideStringParser::GetField96Number() {
    std::u16string_view value;
    return m_guide.Find(96, &value) ? Number(value) : 0;
}
