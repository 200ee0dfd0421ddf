#include "platform/kiv/LayoutParser.h"

#include "platform/crt/WideFormat.h"
#include "platform/kernel32/CodePage.h"

namespace kiv {

const std::u16string* LayoutNode::Attribute(std::u16string_view name) const {
    for (const auto& [key, value] : attributes)
        if (key == name) return &value;
    return nullptr;
}

std::u16string LayoutNode::AttributeOr(std::u16string_view name, std::u16string_view fallback) const {
    const std::u16string* value = Attribute(name);
    return value ? *value : std::u16string(fallback);
}

namespace {

class Parser {
public:
    Parser(std::u16string text, const ParseLimits& limits) : m_text(std::move(text)), m_limits(limits) {}

    ParseResult Run() {
        ParseResult result;
        SkipMisc();
        if (!Failed() && AtEnd()) Fail(u"no element");
        if (!Failed()) result.root = Element(1);
        if (!Failed()) {
            SkipMisc();
            if (!AtEnd()) Fail(u"text after the root element");
        }
        if (Failed()) {
            result.root.reset();
            result.error = m_error;
        }
        return result;
    }

private:
    bool AtEnd() const { return m_pos >= m_text.size(); }
    bool Failed() const { return !m_error.empty(); }
    char16_t Peek(size_t ahead = 0) const { return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : 0; }
    bool StartsWith(std::u16string_view s) const { return m_text.compare(m_pos, s.size(), s) == 0; }
    void Advance(size_t n = 1) {
        for (size_t i = 0; i < n && m_pos < m_text.size(); ++i, ++m_pos)
            if (m_text[m_pos] == u'\n') ++m_line;
    }
    void Fail(std::u16string_view what) {
        if (!Failed()) m_error = crt::Format(u"line %u: %s", m_line, std::u16string(what));
    }
    static bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
    static bool IsNameChar(char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
               c == u'-' || c == u'.' || c == u':';
    }
    void SkipSpace() {
        while (!AtEnd() && IsSpace(Peek())) Advance();
    }
    // Spaces, comments and declarations between elements.
    void SkipMisc() {
        for (;;) {
            SkipSpace();
            if (StartsWith(u"<!--")) {
                size_t end = m_text.find(u"-->", m_pos + 4);
                if (end == std::u16string::npos) return Fail(u"comment not closed");
                Advance(end + 3 - m_pos);
            } else if (StartsWith(u"<?")) {
                size_t end = m_text.find(u"?>", m_pos + 2);
                if (end == std::u16string::npos) return Fail(u"declaration not closed");
                Advance(end + 2 - m_pos);
            } else {
                return;
            }
        }
    }
    std::u16string Name() {
        size_t start = m_pos;
        while (!AtEnd() && IsNameChar(Peek())) Advance();
        if (m_pos == start) Fail(u"a name was expected");
        return m_text.substr(start, m_pos - start);
    }
    bool Entity(std::u16string& out) {
        size_t end = m_text.find(u';', m_pos);
        if (end == std::u16string::npos || end - m_pos > 10) {
            Fail(u"bad entity");
            return false;
        }
        std::u16string_view name(m_text.data() + m_pos + 1, end - m_pos - 1);
        Advance(end + 1 - m_pos);
        if (name == u"amp") out += u'&';
        else if (name == u"lt") out += u'<';
        else if (name == u"gt") out += u'>';
        else if (name == u"quot") out += u'"';
        else if (name == u"apos") out += u'\'';
        else if (name.size() >= 2 && name[0] == u'#') {
            const bool hex = name[1] == u'x' || name[1] == u'X';
            uint32_t code = 0;
            size_t i = hex ? 2 : 1;
            if (i >= name.size()) {
                Fail(u"bad entity");
                return false;
            }
            for (; i < name.size(); ++i) {
                const char16_t c = name[i];
                uint32_t digit;
                if (c >= u'0' && c <= u'9') digit = c - u'0';
                else if (hex && c >= u'a' && c <= u'f') digit = c - u'a' + 10;
                else if (hex && c >= u'A' && c <= u'F') digit = c - u'A' + 10;
                else {
                    Fail(u"bad entity");
                    return false;
                }
                code = code * (hex ? 16 : 10) + digit;
                if (code > 0x10FFFF) {
                    Fail(u"bad entity");
                    return false;
                }
            }
            if (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) {
                Fail(u"bad entity");
                return false;
            }
            if (code < 0x10000) {
                out += static_cast<char16_t>(code);
            } else {
                code -= 0x10000;
                out += static_cast<char16_t>(0xD800 + (code >> 10));
                out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
            }
        } else {
            Fail(u"unknown entity");
            return false;
        }
        return true;
    }
    std::u16string Value() {
        std::u16string out;
        const char16_t quote = Peek();
        if (quote != u'"' && quote != u'\'') {
            Fail(u"a quoted value was expected");
            return out;
        }
        Advance();
        for (;;) {
            if (AtEnd()) {
                Fail(u"value not closed");
                return out;
            }
            const char16_t c = Peek();
            if (c == quote) {
                Advance();
                return out;
            }
            if (c == u'<') {
                Fail(u"'<' in a value");
                return out;
            }
            if (c == u'&') {
                if (!Entity(out)) return out;
            } else {
                out += c;
                Advance();
            }
            if (out.size() > m_limits.maxValueUnits) {
                Fail(u"value too long");
                return out;
            }
        }
    }
    std::shared_ptr<LayoutNode> Element(size_t depth) {
        if (depth > m_limits.maxDepth) {
            Fail(u"elements nested too deep");
            return nullptr;
        }
        if (++m_elements > m_limits.maxElements) {
            Fail(u"too many elements");
            return nullptr;
        }
        if (Peek() != u'<') {
            Fail(u"an element was expected");
            return nullptr;
        }
        auto node = std::make_shared<LayoutNode>();
        node->line = m_line;
        Advance();
        node->element = Name();
        if (Failed()) return nullptr;
        for (;;) {
            SkipSpace();
            if (AtEnd()) {
                Fail(u"element not closed");
                return nullptr;
            }
            if (StartsWith(u"/>")) {
                Advance(2);
                return node;
            }
            if (Peek() == u'>') {
                Advance();
                break;
            }
            std::u16string key = Name();
            if (Failed()) return nullptr;
            SkipSpace();
            if (Peek() != u'=') {
                Fail(u"'=' was expected");
                return nullptr;
            }
            Advance();
            SkipSpace();
            std::u16string value = Value();
            if (Failed()) return nullptr;
            if (node->Attribute(key)) {
                Fail(u"attribute given twice: " + key);
                return nullptr;
            }
            if (node->attributes.size() >= m_limits.maxAttributes) {
                Fail(u"too many attributes");
                return nullptr;
            }
            node->attributes.emplace_back(std::move(key), std::move(value));
        }
        // Content: children, comments and ignored text, up to the matching end tag.
        for (;;) {
            while (!AtEnd() && Peek() != u'<') Advance();
            if (AtEnd()) {
                Fail(u"end tag of " + node->element + u" missing");
                return nullptr;
            }
            if (StartsWith(u"<!--") || StartsWith(u"<?")) {
                SkipMisc();
                if (Failed()) return nullptr;
                continue;
            }
            if (StartsWith(u"</")) {
                Advance(2);
                std::u16string end = Name();
                if (Failed()) return nullptr;
                SkipSpace();
                if (end != node->element || Peek() != u'>') {
                    Fail(u"end tag does not match " + node->element);
                    return nullptr;
                }
                Advance();
                return node;
            }
            auto child = Element(depth + 1);
            if (!child) return nullptr;
            node->children.push_back(std::move(child));
        }
    }

    std::u16string m_text;
    ParseLimits m_limits;
    size_t m_pos = 0;
    uint32_t m_line = 1;
    size_t m_elements = 0;
    std::u16string m_error;
};

}  // namespace

ParseResult ParseLayout(const uint8_t* bytes, size_t size, const ParseLimits& limits) {
    ParseResult result;
    if (!bytes || size == 0) {
        result.error = u"line 0: empty file";
        return result;
    }
    if (size > limits.maxBytes) {
        result.error = u"line 0: file too large";
        return result;
    }
    std::u16string text;
    if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        if (size % 2 != 0) {
            result.error = u"line 0: odd length of a UTF-16 file";
            return result;
        }
        text.resize((size - 2) / 2);
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char16_t>(bytes[2 + 2 * i] | (bytes[3 + 2 * i] << 8));
    } else {
        size_t skip = (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) ? 3 : 0;
        text = win::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(bytes) + skip, size - skip));
    }
    return Parser(std::move(text), limits).Run();
}

}  // namespace kiv
