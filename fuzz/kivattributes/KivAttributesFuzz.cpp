// Input: byte 0 picks the control kind, byte 1 the number of "item" children; then attributes,
// each a name byte (an index into the names the controls read), a length byte and that many
// bytes, one unit each (bytes from 0x80 on become units beyond ASCII). The element is built
// straight, without the XML reader, so that every value reaches the number readers. A built
// control shows what a plain model of the values gives: its rectangle, visibility, paddings,
// range and selection, and a text kept within its limit.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/kiv/KivControls.h"
#include "platform/kiv/LayoutParser.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

constexpr const char16_t* kKinds[] = {u"view",       u"box",     u"edit",     u"slider", u"progress",
                                      u"combobox",   u"tab",     u"checkbox", u"label",  u"image",
                                      u"multiimage", u"iconbar", u"radio",    u"unknown"};
constexpr const char16_t* kNames[] = {u"x",       u"y",     u"width", u"height", u"visible", u"enabled",
                                      u"checked", u"style", u"hover", u"limit",  u"padding", u"spacing",
                                      u"min",     u"max",   u"pos",   u"sel",    u"text",    u"name"};

// A whole decimal of at most nine digits with an optional sign; nullopt for anything else.
std::optional<int32_t> Whole(std::u16string_view v) {
    bool negative = false;
    if (!v.empty() && (v[0] == u'-' || v[0] == u'+')) {
        negative = v[0] == u'-';
        v.remove_prefix(1);
    }
    if (v.empty() || v.size() > 9) return std::nullopt;
    int64_t n = 0;
    for (char16_t c : v) {
        if (c < u'0' || c > u'9') return std::nullopt;
        n = n * 10 + (c - u'0');
    }
    return static_cast<int32_t>(negative ? -n : n);
}

int32_t NumberOf(const kiv::LayoutNode& node, std::u16string_view name, int32_t fallback) {
    const std::u16string* value = node.Attribute(name);
    if (!value) return fallback;
    return Whole(*value).value_or(fallback);
}

// Exactly four whole numbers between commas.
std::optional<std::array<int32_t, 4>> Four(std::u16string_view text) {
    std::array<int32_t, 4> out{};
    size_t index = 0;
    for (;;) {
        const size_t comma = text.find(u',');
        if (index >= 4) return std::nullopt;
        const auto n = Whole(text.substr(0, comma));
        if (!n) return std::nullopt;
        out[index++] = *n;
        if (comma == std::u16string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (index != 4) return std::nullopt;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    auto node = std::make_shared<kiv::LayoutNode>();
    node->element = kKinds[data[0] % (sizeof kKinds / sizeof kKinds[0])];
    node->line = 1;
    for (size_t at = 2; at + 2 <= size;) {
        const std::u16string name = kNames[data[at] % (sizeof kNames / sizeof kNames[0])];
        size_t length = data[at + 1];
        at += 2;
        if (length > size - at) length = size - at;
        std::u16string value;
        for (size_t i = 0; i < length; ++i)
            value.push_back(data[at + i] < 0x80 ? static_cast<char16_t>(data[at + i])
                                                : static_cast<char16_t>(0xFF00 + data[at + i]));
        at += length;
        if (!node->Attribute(name))
            node->attributes.emplace_back(name, std::move(value));  // names are unique in a tree read
    }
    const size_t items = data[1] % 8;
    for (size_t i = 0; i < items; ++i) {
        auto item = std::make_shared<kiv::LayoutNode>();
        item->element = u"item";
        item->line = 2;
        item->attributes.emplace_back(u"text", u"i");
        node->children.push_back(item);
    }

    std::u16string error;
    std::unique_ptr<kiv::ControlBase> control = kiv::BuildControl(node, error);
    if (!control) {
        // Only an unknown kind is refused: itself, or an "item" child of a kind that takes no items.
        Check(error.compare(0, 5, u"line ") == 0 && (node->element == u"unknown" || items > 0));
        return 0;
    }
    Check(error.empty());

    const int32_t x = NumberOf(*node, u"x", 0), y = NumberOf(*node, u"y", 0);
    const int32_t w = NumberOf(*node, u"width", 0), h = NumberOf(*node, u"height", 0);
    RECT rect{};
    Check(control->GetRect(&rect) == 1);
    Check(rect.left == x && rect.top == y && rect.right == x + w && rect.bottom == y + h);
    Check(control->IsVisible() == (NumberOf(*node, u"visible", 1) != 0 ? 1 : 0));
    Check(control->IsEnabled() == (NumberOf(*node, u"enabled", 1) != 0 ? 1 : 0));
    Check(control->GetStyle() == static_cast<uint32_t>(NumberOf(*node, u"style", 0)));

    KIV::LayoutParam layout;
    Check(control->GetLayoutParam(&layout) == 1);
    Check(layout.words[1] == x && layout.words[2] == y && layout.words[4] == w && layout.words[5] == h);
    Check(layout.words[10] == NumberOf(*node, u"spacing", 0));
    const std::u16string* padding = node->Attribute(u"padding");
    const auto four = padding ? Four(*padding) : std::nullopt;
    if (four) {
        Check(layout.words[6] == (*four)[0] && layout.words[7] == (*four)[1]);
        Check(layout.words[9] == (*four)[2] && layout.words[8] == (*four)[3]);
    } else {
        Check(layout.words[6] == 0 && layout.words[7] == 0 && layout.words[8] == 0 && layout.words[9] == 0);
    }

    auto* self = static_cast<KIV::IControl*>(control.get());
    if (auto* range = dynamic_cast<KIV::IRangeValue*>(self)) {
        const int32_t low = NumberOf(*node, u"min", 0);
        const int32_t high = std::max(low, NumberOf(*node, u"max", 100));
        Check(range->GetPos() == std::clamp(NumberOf(*node, u"pos", low), low, high));
    }
    if (auto* list = dynamic_cast<KIV::IItemList*>(self)) {
        const int32_t sel = NumberOf(*node, u"sel", -1);
        const int32_t count = list->GetItemCount();
        const int32_t current = list->GetCurSel();
        Check(current >= -1 && current < std::max(count, 1));
        if (sel < 0) Check(current == -1);
        for (int32_t i = 0; i < count; ++i) Check(list->GetItemText(i) != nullptr);
        Check(list->GetItemText(count) == nullptr && list->GetItemText(-1) == nullptr);
    }

    // An attribute read copies at most what the buffer holds and answers the whole length.
    char16_t small[4] = {u'#', u'#', u'#', u'#'};
    for (const auto& [name, value] : node->attributes) {
        Check(control->GetAttribute(name.c_str(), small, 3) == static_cast<int32_t>(value.size()));
        Check(small[std::min<size_t>(value.size(), 2)] == 0 && small[3] == u'#');
    }
    const int32_t limit = std::max(0, NumberOf(*node, u"limit", 0));
    const std::u16string longText(300, u'a');
    control->SetText(longText.c_str());
    Check(std::u16string_view(control->GetText()).size() ==
          (limit ? std::min<size_t>(300, static_cast<size_t>(limit)) : 300));
    return 0;
}
