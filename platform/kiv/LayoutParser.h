#pragma once
// Reader of the stand-in's ".kiv" layout files, read with pugixml: a small XML form of our own
// (elements with attributes, comments, a declaration, the five named entities and numeric ones;
// text between elements is ignored, a DOCTYPE is skipped and never expanded). The bytes are UTF-8
// (with or without a byte-order mark) or UTF-16LE with its mark. The size is checked before the
// parse, depth and counts while the tree is built; a bad file gives a message with its line and
// no tree.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kiv {

struct LayoutNode {
    std::u16string element;
    std::vector<std::pair<std::u16string, std::u16string>> attributes;
    std::vector<std::shared_ptr<LayoutNode>> children;
    uint32_t line = 0;

    // The attribute's value, or null when absent (names compare exactly).
    const std::u16string* Attribute(std::u16string_view name) const;
    std::u16string AttributeOr(std::u16string_view name, std::u16string_view fallback) const;
};

struct ParseLimits {
    size_t maxBytes = 4u << 20;
    size_t maxDepth = 64;
    size_t maxElements = 20000;
    size_t maxAttributes = 64;
    size_t maxValueUnits = 8192;
};

struct ParseResult {
    std::shared_ptr<LayoutNode> root;   // null on failure
    std::u16string error;               // "line N: ..." on failure
};

ParseResult ParseLayout(const uint8_t* bytes, size_t size, const ParseLimits& limits = ParseLimits());

}  // namespace kiv
