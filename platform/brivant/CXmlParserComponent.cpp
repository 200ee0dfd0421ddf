#include "platform/brivant/CXmlParserComponent.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/brivant/Brivant.h"
#include "platform/kernel32/CodePage.h"
#include "platform/lumora/ComponentCatalogue.h"
#include "platform/winfile/FileSystem.h"

namespace brivant {
namespace {

size_t g_live = 0;

// The prolog is looked at only near the start; a declaration longer than this is not one.
constexpr size_t kPrologWindow = 256;

enum class Decoding { Auto, Utf8, Latin1, Gbk, Unknown };

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// The encoding named by an ASCII prolog ("<?xml ... encoding='x' ?>"); Auto when the bytes carry
// a byte-order mark or no ASCII prolog, Utf8 for a prolog without an encoding.
Decoding DecodingOf(const uint8_t* bytes, size_t length) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), std::min(length, kPrologWindow));
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") return Decoding::Auto;
    if (text.substr(0, 5) != "<?xml") return Decoding::Auto;
    const size_t end = text.find("?>");
    if (end == std::string_view::npos) return Decoding::Auto;  // the parser refuses it
    const std::string_view prolog = text.substr(0, end);
    const size_t key = prolog.find("encoding");
    if (key == std::string_view::npos) return Decoding::Utf8;
    size_t p = key + 8;
    while (p < prolog.size() && (prolog[p] == ' ' || prolog[p] == '\t' || prolog[p] == '\r' || prolog[p] == '\n')) ++p;
    if (p >= prolog.size() || prolog[p] != '=') return Decoding::Unknown;
    ++p;
    while (p < prolog.size() && (prolog[p] == ' ' || prolog[p] == '\t' || prolog[p] == '\r' || prolog[p] == '\n')) ++p;
    if (p >= prolog.size() || (prolog[p] != '"' && prolog[p] != '\'')) return Decoding::Unknown;
    const char quote = prolog[p++];
    const size_t close = prolog.find(quote, p);
    if (close == std::string_view::npos) return Decoding::Unknown;
    std::string name;
    for (char c : prolog.substr(p, close - p)) name.push_back(Lower(c));
    if (name == "utf-8" || name == "utf8") return Decoding::Utf8;
    if (name == "gb2312" || name == "gbk" || name == "cp936" || name == "gb18030") return Decoding::Gbk;
    if (name == "iso-8859-1" || name == "latin1" || name == "iso8859-1") return Decoding::Latin1;
    return Decoding::Unknown;
}

void CopyOut(const std::u16string& text, char16_t* buffer, uint32_t capacity) {
    if (!buffer || capacity == 0) return;
    const size_t n = std::min<size_t>(text.size(), capacity - 1);
    if (n) std::memcpy(buffer, text.data(), n * sizeof(char16_t));
    buffer[n] = 0;
}

}  // namespace

CXmlParserComponent::CXmlParserComponent() { ++g_live; }
CXmlParserComponent::~CXmlParserComponent() { --g_live; }

int32_t CXmlParserComponent::AddReference(uint32_t) { return ++m_references; }

int32_t CXmlParserComponent::ReleaseReference() {
    const int32_t left = --m_references;
    if (left <= 0) delete this;
    return left;
}

bool CXmlParserComponent::Loaded(const pugi::xml_parse_result& result) {
    if (!result) m_document.reset();
    ResetPos();
    return static_cast<bool>(result);
}

bool CXmlParserComponent::Load(const char16_t* path) {
    std::vector<uint8_t> bytes;
    win::FileFailure failure;
    m_loadError.clear();
    if (!path || !*path) {
        failure.kind = win::FileFailureKind::BadPath;
    } else if (win::ReadFileBytesLimited(path, bytes, win::kMaxTextFileBytes, nullptr, &failure) ==
               win::ReadResult::Ok) {
        if (ParseBytes(bytes.data(), static_cast<uint32_t>(bytes.size()))) return true;
        m_loadError = u"cannot be read as XML";
        return false;
    }
    m_loadError = win::DescribeFileFailure(failure);
    m_document.reset();
    ResetPos();
    return false;
}

bool CXmlParserComponent::Parse(const char16_t* text) {
    if (!text) return Loaded(pugi::xml_parse_result());
    const std::string utf8 = win::Utf16ToUtf8(text);
    return Loaded(m_document.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8));
}

bool CXmlParserComponent::ParseBytes(const void* bytes, uint32_t length) {
    if (!bytes || length == 0) return Loaded(pugi::xml_parse_result());
    const auto* data = static_cast<const uint8_t*>(bytes);
    switch (DecodingOf(data, length)) {
        case Decoding::Auto:
            return Loaded(m_document.load_buffer(data, length, pugi::parse_default, pugi::encoding_auto));
        case Decoding::Utf8:
            return Loaded(m_document.load_buffer(data, length, pugi::parse_default, pugi::encoding_utf8));
        case Decoding::Latin1:
            return Loaded(m_document.load_buffer(data, length, pugi::parse_default, pugi::encoding_latin1));
        case Decoding::Gbk: {
            const std::string utf8 = win::Utf16ToUtf8(
                win::MultiByteToWide(win::CP_GBK, std::string_view(reinterpret_cast<const char*>(data), length)));
            return Loaded(m_document.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8));
        }
        case Decoding::Unknown:
            break;
    }
    return Loaded(pugi::xml_parse_result());
}

void CXmlParserComponent::ResetPos() {
    m_level = m_document;
    m_current = pugi::xml_node();
}

bool CXmlParserComponent::FindElem(const char16_t* name) {
    if (!name || !m_level) return false;
    const std::string wanted = win::Utf16ToUtf8(name);
    pugi::xml_node node = m_current ? m_current.next_sibling() : m_level.first_child();
    for (; node; node = node.next_sibling()) {
        if (node.type() == pugi::node_element && wanted == node.name()) {
            m_current = node;
            return true;
        }
    }
    return false;
}

bool CXmlParserComponent::IntoElem() {
    if (!m_current) return false;
    m_level = m_current;
    m_current = pugi::xml_node();
    return true;
}

bool CXmlParserComponent::OutOfElem() {
    if (!m_level || m_level == m_document) return false;
    m_current = m_level;
    m_level = m_level.parent();
    return true;
}

bool CXmlParserComponent::GetAttrib(const char16_t* name, char16_t* buffer, uint32_t capacity) {
    CopyOut(u"", buffer, capacity);
    if (!name || !m_current) return false;
    pugi::xml_attribute attribute = m_current.attribute(win::Utf16ToUtf8(name).c_str());
    if (!attribute) return false;
    CopyOut(win::Utf8ToUtf16(attribute.value()), buffer, capacity);
    return true;
}

bool CXmlParserComponent::GetData(char16_t* buffer, uint32_t capacity) {
    CopyOut(u"", buffer, capacity);
    if (!m_current) return false;
    CopyOut(win::Utf8ToUtf16(m_current.text().get()), buffer, capacity);
    return true;
}

// --- The library ------------------------------------------------------------------------------------

Rivlo::IXmlParserComponent* CreateXmlParser() { return new CXmlParserComponent; }

void Install() {
    lumora::RegisterComponent(Rivlo::kXmlParserComponentId,
                              [](const char16_t*) -> Rivlo::IComponent* { return CreateXmlParser(); });
    lumora::InstallComponentLibrary();
}

void Uninstall() {
    lumora::RemoveComponentLibrary();
    lumora::UnregisterComponent(Rivlo::kXmlParserComponentId);
}

size_t LiveParserCount() { return g_live; }

}  // namespace brivant
