#include "platform/kiv/LayoutParser.h"

#include <pugixml.hpp>

#include <functional>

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

// pugixml reads the structure only: no entity, end-of-line or white-space rewriting, so values come
// back as written and the entities are decoded (and refused) below; comments, declarations,
// processing instructions, CDATA and a DOCTYPE are skipped, never stored or expanded. As a
// fragment, text outside the root element is kept, so that it can be refused.
constexpr unsigned kParseOptions = pugi::parse_minimal | pugi::parse_fragment;

std::u16string Failure(uint32_t line, std::u16string_view what) {
    return crt::Format(u"line %u: %s", line, std::u16string(what));
}

std::u16string StatusText(const pugi::xml_parse_result& parsed, bool atEnd) {
    switch (parsed.status) {
    case pugi::status_out_of_memory: return u"out of memory";
    case pugi::status_unrecognized_tag: return u"a tag was expected";
    case pugi::status_bad_pi: return u"bad declaration or processing instruction";
    case pugi::status_bad_comment: return u"bad comment";
    case pugi::status_bad_cdata: return u"bad CDATA section";
    case pugi::status_bad_doctype: return u"bad DOCTYPE";
    case pugi::status_bad_pcdata: return u"bad text";
    case pugi::status_bad_start_element: return u"bad start tag";
    case pugi::status_bad_attribute: return u"bad attribute (a name, '=' and a quoted value are expected)";
    case pugi::status_bad_end_element: return u"bad end tag";
    case pugi::status_end_element_mismatch: return atEnd ? u"end tag missing" : u"end tag does not match";
    case pugi::status_no_document_element: return u"no element";
    default: return u"malformed file";
    }
}

class Builder {
public:
    // `text` is the file in UTF-8, `size` its length without the padding that the parse sacrifices.
    Builder(const std::string& text, size_t size, const ParseLimits& limits)
        : m_text(text), m_size(size), m_limits(limits) {}

    ParseResult Run(const pugi::xml_document& document) {
        ParseResult result;
        pugi::xml_node root;
        for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
            if (!root && node.type() == pugi::node_element) {
                root = node;
                result.root = Tree(root);
                if (!result.root) break;
            } else if (node.type() == pugi::node_element || node.type() == pugi::node_pcdata) {
                Fail(LineOf(node), root ? u"text after the root element" : u"an element was expected");
                break;
            }
        }
        if (!root && m_error.empty()) Fail(LineAt(m_size), u"no element");
        if (!m_error.empty()) {
            result.root.reset();
            result.error = m_error;
        }
        return result;
    }

private:
    void Fail(uint32_t line, std::u16string_view what) {
        if (m_error.empty()) m_error = Failure(line, what);
    }

    // Lines are asked for in file order while the tree is built, so the count goes forward.
    uint32_t LineAt(size_t offset) {
        if (offset > m_size) offset = m_size;
        if (offset < m_linePos) {
            m_linePos = 0;
            m_line = 1;
        }
        for (; m_linePos < offset; ++m_linePos)
            if (m_text[m_linePos] == '\n') ++m_line;
        return m_line;
    }
    // Text is reported where its first visible character stands, as a reader would look for it.
    uint32_t LineOf(const pugi::xml_node& node) {
        const ptrdiff_t found = node.offset_debug();
        size_t offset = found < 0 ? m_size : static_cast<size_t>(found);
        if (node.type() == pugi::node_pcdata)
            while (offset < m_size && (m_text[offset] == ' ' || m_text[offset] == '\t' || m_text[offset] == '\r' ||
                                       m_text[offset] == '\n'))
                ++offset;
        return LineAt(offset);
    }
    // The offset of an attribute value in the parsed copy of the text, whose start is where the
    // element's name lies less its offset; m_size when the value is not in it (an empty one).
    size_t OffsetOf(const pugi::xml_node& element, const char* value) const {
        const ptrdiff_t nameOffset = element.offset_debug();
        if (nameOffset < 0) return m_size;
        const std::less<const char*> before;
        const char* begin = element.name() - nameOffset;
        if (before(value, begin) || !before(value, begin + m_size)) return m_size;
        return static_cast<size_t>(value - begin);
    }

    // Elements in document order without recursion; the chain of open parents is never longer
    // than the depth limit, which is checked before an element is entered.
    std::shared_ptr<LayoutNode> Tree(const pugi::xml_node& top) {
        std::shared_ptr<LayoutNode> root;
        std::vector<LayoutNode*> parents;
        pugi::xml_node source = top;
        for (;;) {
            std::shared_ptr<LayoutNode> node = Element(source, parents.size() + 1);
            if (!node) return nullptr;
            LayoutNode* built = node.get();
            if (parents.empty()) root = std::move(node);
            else parents.back()->children.push_back(std::move(node));

            if (pugi::xml_node child = NextElement(source.first_child())) {
                parents.push_back(built);
                source = child;
                continue;
            }
            for (;;) {
                if (source == top) return root;
                if (pugi::xml_node sibling = NextElement(source.next_sibling())) {
                    source = sibling;
                    break;
                }
                source = source.parent();
                parents.pop_back();
            }
        }
    }
    static pugi::xml_node NextElement(pugi::xml_node node) {
        while (node && node.type() != pugi::node_element) node = node.next_sibling();
        return node;
    }

    std::shared_ptr<LayoutNode> Element(const pugi::xml_node& source, size_t depth) {
        const uint32_t line = LineOf(source);
        if (depth > m_limits.maxDepth) {
            Fail(line, u"elements nested too deep");
            return nullptr;
        }
        if (++m_elements > m_limits.maxElements) {
            Fail(line, u"too many elements");
            return nullptr;
        }
        auto node = std::make_shared<LayoutNode>();
        node->line = line;
        node->element = win::Utf8ToUtf16(source.name());
        for (pugi::xml_attribute attribute = source.first_attribute(); attribute;
             attribute = attribute.next_attribute()) {
            std::u16string key = win::Utf8ToUtf16(attribute.name());
            std::u16string value;
            if (!Value(source, attribute.value(), line, value)) return nullptr;
            if (node->Attribute(key)) {
                Fail(line, u"attribute given twice: " + key);
                return nullptr;
            }
            if (node->attributes.size() >= m_limits.maxAttributes) {
                Fail(line, u"too many attributes");
                return nullptr;
            }
            node->attributes.emplace_back(std::move(key), std::move(value));
        }
        return node;
    }

    // A value as written: the five named entities and numeric ones are decoded, anything else
    // after '&' is refused, and so is '<'. A fault names the line it stands on.
    bool Value(const pugi::xml_node& element, const char* raw, uint32_t elementLine, std::u16string& out) {
        const std::u16string text = win::Utf8ToUtf16(raw);
        size_t pos = 0;
        auto fail = [&](std::u16string_view what) {
            uint32_t line = LineAt(OffsetOf(element, raw));
            if (line < elementLine) line = elementLine;
            for (size_t i = 0; i < pos && i < text.size(); ++i)
                if (text[i] == u'\n') ++line;
            Fail(line, what);
            return false;
        };
        while (pos < text.size()) {
            const char16_t c = text[pos];
            if (c == u'<') return fail(u"'<' in a value");
            if (c == u'&') {
                if (!Entity(text, pos, out, fail)) return false;
            } else {
                out += c;
                ++pos;
            }
            if (out.size() > m_limits.maxValueUnits) return fail(u"value too long");
        }
        return true;
    }
    template <typename FailFn>
    static bool Entity(const std::u16string& text, size_t& pos, std::u16string& out, FailFn& fail) {
        const size_t end = text.find(u';', pos);
        if (end == std::u16string::npos || end - pos > 10) return fail(u"bad entity");
        const std::u16string_view name(text.data() + pos + 1, end - pos - 1);
        if (name == u"amp") out += u'&';
        else if (name == u"lt") out += u'<';
        else if (name == u"gt") out += u'>';
        else if (name == u"quot") out += u'"';
        else if (name == u"apos") out += u'\'';
        else if (name.size() >= 2 && name[0] == u'#') {
            const bool hex = name[1] == u'x' || name[1] == u'X';
            size_t i = hex ? 2 : 1;
            if (i >= name.size()) return fail(u"bad entity");
            uint32_t code = 0;
            for (; i < name.size(); ++i) {
                const char16_t d = name[i];
                uint32_t digit;
                if (d >= u'0' && d <= u'9') digit = d - u'0';
                else if (hex && d >= u'a' && d <= u'f') digit = d - u'a' + 10;
                else if (hex && d >= u'A' && d <= u'F') digit = d - u'A' + 10;
                else return fail(u"bad entity");
                code = code * (hex ? 16 : 10) + digit;
                if (code > 0x10FFFF) return fail(u"bad entity");
            }
            if (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) return fail(u"bad entity");
            if (code < 0x10000) {
                out += static_cast<char16_t>(code);
            } else {
                code -= 0x10000;
                out += static_cast<char16_t>(0xD800 + (code >> 10));
                out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
            }
        } else {
            return fail(u"unknown entity");
        }
        pos = end + 1;
        return true;
    }

    const std::string& m_text;
    const size_t m_size;
    const ParseLimits& m_limits;
    size_t m_linePos = 0;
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
    // The reader gets UTF-8 whatever the file holds, so that its offsets count in one text.
    std::string text;
    if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        if (size % 2 != 0) {
            result.error = u"line 0: odd length of a UTF-16 file";
            return result;
        }
        std::u16string wide((size - 2) / 2, u'\0');
        for (size_t i = 0; i < wide.size(); ++i)
            wide[i] = static_cast<char16_t>(bytes[2 + 2 * i] | (bytes[3 + 2 * i] << 8));
        text = win::Utf16ToUtf8(wide);
    } else {
        const size_t skip = (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) ? 3 : 0;
        text.assign(reinterpret_cast<const char*>(bytes) + skip, size - skip);
    }
    const size_t contentSize = text.size();
    // pugixml stops at a NUL as at the end of the file, which would drop what follows unseen.
    if (const size_t nul = text.find('\0'); nul != std::string::npos) {
        uint32_t line = 1;
        for (size_t i = 0; i < nul; ++i)
            if (text[i] == '\n') ++line;
        result.error = Failure(line, u"NUL character in the file");
        return result;
    }
    // The parse takes the last character for its end mark: a spare line end keeps the file whole.
    // It works on a copy, so that `text` keeps every line end for counting lines.
    text += '\n';
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
    if (!parsed) {
        size_t offset = parsed.offset < 0 ? contentSize : static_cast<size_t>(parsed.offset);
        if (offset > contentSize) offset = contentSize;
        uint32_t line = 1;
        for (size_t i = 0; i < offset; ++i)
            if (text[i] == '\n') ++line;
        result.error = Failure(line, StatusText(parsed, offset >= contentSize));
        return result;
    }
    return Builder(text, contentSize, limits).Run(document);
}

}  // namespace kiv
