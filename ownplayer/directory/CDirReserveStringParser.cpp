#include "ownplayer/directory/CDirReserveStringParser.h"

#include <array>

using DirectoryText::Number;
using DirectoryText::StartsWithNoCase;

namespace {

constexpr std::u16string_view kGuidePrefix = u"guidestring=";

bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

bool CDirReserveStringParser::Initialize(const char16_t* reserveString) {
    m_fields.Clear();
    if (!reserveString) return false;
    LogTrace(u"Initialize reserver string is %s", reserveString);
    if (std::char_traits<char16_t>::length(reserveString) <= kMaxText)
        m_fields.Assign(reserveString, kMaxText, u'$', kMaxFields);
    LogTrace(u"SplitReserveString Token Count = %d", static_cast<int32_t>(m_fields.Count()));
    return true;
}

void CDirReserveStringParser::Finalize() {
    m_fields.Clear();
    if (m_roomParser) m_roomParser->Finalize();
}

bool CDirReserveStringParser::GetSID(uint32_t* out) {
    for (size_t i = 0; i < m_fields.Count(); ++i) {
        const std::u16string_view field = m_fields.Field(i);
        if (StartsWith(field, u"SID:") && field.size() > 4) {
            if (out) *out = Number(field.substr(4));
            return true;
        }
    }
    return false;
}

uint32_t CDirReserveStringParser::GetAppId() {
    const std::u16string_view field = m_fields.Field(0);
    return StartsWith(field, u"appid=") && field.size() > 6 ? Number(field.substr(6)) : 0;
}

bool CDirReserveStringParser::GetComPkgList(ComPkgList* list) {
    if (!list) return false;
    for (size_t i = 0; i < m_fields.Count(); ++i) {
        const std::u16string_view field = m_fields.Field(i);
        if (!StartsWith(field, u"ComPkg:")) continue;
        for (std::u16string_view item : DirectoryText::SplitKeepEmpty(field.substr(7), u';', kMaxText)) {
            const size_t colon = item.find(u':');
            const std::u16string_view id = item.substr(0, colon);
            if (id.empty()) continue;
            const uint32_t version = colon == std::u16string_view::npos ? 0 : Number(item.substr(colon + 1));
            if (!list->Append(static_cast<uint16_t>(Number(id)), version)) break;
        }
        return true;
    }
    return false;
}

bool CDirReserveStringParser::ReparseGuide() {
    for (size_t i = 0; i < m_fields.Count(); ++i) {
        const std::u16string_view field = m_fields.Field(i);
        if (!StartsWithNoCase(field, kGuidePrefix)) continue;
        if (!m_roomParser) {
            IRoomGuideStringParser* parser = nullptr;
            if (!CreateObjectFromDll(kModuleName, kRoomGuideStringParserClassId, parser)) {
                LogError(u"CDirReserveStringParser::ReparseGuide cannot create the room parser");
                continue;
            }
            LogTrace(u"CreateRoomParser");
            if (!parser->Initialize()) {
                LogError(u"RoomParser Initialize failed");
                parser->Finalize();
                (void)ReleaseObject(parser);
                continue;
            }
            m_roomParser.Reset(HostContext(), parser);
        }
        LogTrace(u"TryParseRoomGuideString get room guide string");
        m_roomParser->Initialize();
        const std::u16string guide(field.substr(kGuidePrefix.size()));
        m_roomParser->Parse(guide.c_str());
    }
    return static_cast<bool>(m_roomParser);
}

bool CDirReserveStringParser::HasGuideField(int32_t n) {
    if (!ReparseGuide()) return false;
    int32_t found = 0;
    m_roomParser->HasField(n, &found);
    return found != 0;
}

uint32_t CDirReserveStringParser::GetGuideNumber79() {
    if (!ReparseGuide()) return 0;
    std::array<char16_t, 24> value{};
    int32_t found = 0;
    m_roomParser->GetFieldText(79, &found, value.data(), static_cast<uint32_t>(value.size()));
    return found ? Number(value.data()) : 0;
}

uint32_t CDirReserveStringParser::GetGuideNumber4() {
    if (!ReparseGuide()) return 0;
    std::array<char16_t, 512> value{};
    int32_t found = 0;
    m_roomParser->GetFieldText(4, &found, value.data(), static_cast<uint32_t>(value.size()));
    return found ? Number(value.data()) : 0;
}

bool CDirReserveStringParser::HasGuideField42() { return HasGuideField(42); }
bool CDirReserveStringParser::HasGuideField47() { return HasGuideField(47); }
bool CDirReserveStringParser::HasGuideField49() { return HasGuideField(49); }
bool CDirReserveStringParser::HasGuideField62() { return HasGuideField(62); }
bool CDirReserveStringParser::HasGuideField73() { return ReparseGuide() && m_roomParser->HasField73Flag(); }

// Answers from the last parse, without parsing again.
uint32_t CDirReserveStringParser::GetGuideNumber73() { return m_roomParser ? m_roomParser->GetField73Number() : 0; }

uint32_t CDirReserveStringParser::GetGuideColour() { return ReparseGuide() ? m_roomParser->GetColour() : 0; }
uint32_t CDirReserveStringParser::GetGuideNumber91() { return ReparseGuide() ? m_roomParser->GetField91Number() : 0; }
uint32_t CDirReserveStringParser::GetGuideNumber96() { return ReparseGuide() ? m_roomParser->GetField96Number() : 0; }

bool CDirReserveStringParser::GetGuideField95(uint32_t* out) { return ReparseGuide() && m_roomParser->HasField95(out); }

bool CDirReserveStringParser::HasGuideField104() { return ReparseGuide() && m_roomParser->HasField104Flag(); }

uint32_t CDirReserveStringParser::GetGuideNumber104() { return m_roomParser ? m_roomParser->GetField104Number() : 0; }
