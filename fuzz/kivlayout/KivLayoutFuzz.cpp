// Input: byte 0 picks the limits (bit 0: tight ones, so that every limit is reached by small
// inputs), the rest is the file. A tree that is read keeps every limit and its names, and written
// back out (values escaped) it reads to the same tree; a refused file names a line and gives no tree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/kernel32/CodePage.h"
#include "platform/kiv/LayoutParser.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// XML's name characters in ASCII, anything beyond it (where XML allows letters of every script);
// never a space, a quote or markup, which would break the tree written back.
bool IsName(const std::u16string& name) {
    if (name.empty()) return false;
    for (char16_t c : name) {
        const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                        c == u'_' || c == u'-' || c == u'.' || c == u':' || c >= 0x80;
        if (!ok) return false;
    }
    const char16_t first = name[0];
    return !(first >= u'0' && first <= u'9') && first != u'-' && first != u'.';
}

void CheckNode(const kiv::LayoutNode& node, size_t depth, const kiv::ParseLimits& limits, size_t& elements) {
    Check(depth <= limits.maxDepth);
    Check(++elements <= limits.maxElements);
    Check(IsName(node.element));
    Check(node.attributes.size() <= limits.maxAttributes);
    for (size_t i = 0; i < node.attributes.size(); ++i) {
        Check(IsName(node.attributes[i].first));
        Check(node.attributes[i].second.size() <= limits.maxValueUnits);
        for (size_t j = 0; j < i; ++j) Check(node.attributes[j].first != node.attributes[i].first);
        Check(node.Attribute(node.attributes[i].first) == &node.attributes[i].second);
    }
    for (const auto& child : node.children) {
        Check(child != nullptr);
        Check(child->line >= node.line);
        CheckNode(*child, depth + 1, limits, elements);
    }
}

// Text and entities only where the reader needs them; the file is written as UTF-16LE with its mark.
void Write(const kiv::LayoutNode& node, std::u16string& out) {
    out += u'<';
    out += node.element;
    for (const auto& [key, value] : node.attributes) {
        out += u' ';
        out += key;
        out += u"=\"";
        for (char16_t c : value) {
            if (c == u'&') out += u"&amp;";
            else if (c == u'<') out += u"&lt;";
            else if (c == u'"') out += u"&quot;";
            else out += c;
        }
        out += u'"';
    }
    if (node.children.empty()) {
        out += u"/>";
        return;
    }
    out += u'>';
    for (const auto& child : node.children) Write(*child, out);
    out += u"</";
    out += node.element;
    out += u'>';
}

bool Same(const kiv::LayoutNode& a, const kiv::LayoutNode& b) {
    if (a.element != b.element || a.attributes != b.attributes || a.children.size() != b.children.size()) return false;
    for (size_t i = 0; i < a.children.size(); ++i)
        if (!Same(*a.children[i], *b.children[i])) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    kiv::ParseLimits limits;
    if (data[0] & 1) {
        limits.maxBytes = 2048;
        limits.maxDepth = 4;
        limits.maxElements = 12;
        limits.maxAttributes = 3;
        limits.maxValueUnits = 16;
    }
    // The file in an exact-size block, so that a read past its end is caught.
    const size_t fileSize = size - 1;
    std::unique_ptr<uint8_t[]> file(fileSize ? new uint8_t[fileSize] : nullptr);
    for (size_t i = 0; i < fileSize; ++i) file[i] = data[1 + i];

    const kiv::ParseResult result = kiv::ParseLayout(file.get(), fileSize, limits);
    if (!result.root) {
        Check(result.error.compare(0, 5, u"line ") == 0);
        return 0;
    }
    Check(result.error.empty());
    size_t elements = 0;
    CheckNode(*result.root, 1, limits, elements);

    std::u16string text;
    Write(*result.root, text);
    std::string bytes("\xFF\xFE");
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    kiv::ParseLimits roomy = limits;
    roomy.maxBytes = bytes.size();
    const kiv::ParseResult again =
        kiv::ParseLayout(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), roomy);
    Check(again.root && Same(*result.root, *again.root));
    return 0;
}
