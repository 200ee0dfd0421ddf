// Input: byte 0 the number of script arguments (0 to 7); then per argument a type byte (integer,
// boolean, text, empty) and, for a text, a length byte and that many UTF-16LE units (an integer
// takes four bytes); the rest is a page address as UTF-16LE units. No read goes past a value or a
// text; numbers come only from integers, booleans and short decimal texts; texts are cut to the
// buffer; the filled address stays within its limit; an encoded text holds only the kept
// characters and "%XX"; a trace text holds no control character.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ole32/OleAuto.h"
#include "platform/sdk/IScriptArgumentReader.h"
#include "platform/tessaly2/Tessaly2.h"
#include "sysmsg/normaltip/OfflineTipReports.h"
#include "sysmsg/normaltip/WebTipAddress.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

struct Input {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool Byte(uint8_t& out) {
        if (at >= size) return false;
        out = data[at++];
        return true;
    }
    std::u16string Units(size_t count) {
        std::u16string text;
        while (count-- > 0 && at + 2 <= size) {
            text.push_back(static_cast<char16_t>(data[at] | (data[at + 1] << 8)));
            at += 2;
        }
        return text;
    }
};

bool Encoded(const std::u16string& text) {
    const auto hex = [](char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'); };
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'%') {
            if (i + 2 >= text.size() || !hex(text[i + 1]) || !hex(text[i + 2])) return false;
            i += 2;
            continue;
        }
        const bool kept = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                          std::u16string_view(u"$-_.!*'(),+").find(c) != std::u16string_view::npos;
        if (!kept) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in{data, size};
    uint8_t count = 0;
    if (!in.Byte(count)) return 0;
    count %= 8;
    // Texts live until the reader is done; each is terminated as the view's are.
    std::vector<std::unique_ptr<std::u16string>> texts;
    std::vector<VARIANT> values(count);
    for (VARIANT& value : values) {
        uint8_t type = 0, length = 0;
        if (!in.Byte(type)) break;
        switch (type % 4) {
            case 0: {
                value.vt = VT_I4;
                const std::u16string units = in.Units(2);
                int32_t n = 0;
                std::memcpy(&n, units.data(), std::min<size_t>(units.size() * 2, 4));
                value.lVal = n;
                break;
            }
            case 1:
                value.vt = VT_BOOL;
                value.boolVal = static_cast<int16_t>(type & 0x80 ? -1 : 0);
                break;
            case 2:
                (void)in.Byte(length);
                texts.push_back(std::make_unique<std::u16string>(in.Units(length)));
                value.vt = VT_BSTR;
                value.bstrVal = texts.back()->data();
                break;
            default:
                break;
        }
    }
    IObject* object = tessaly2::CreateObject(kScriptArgumentReaderClassId);
    auto* reader = dynamic_cast<IScriptArgumentReader*>(object);
    Check(reader != nullptr);
    Check(reader->Attach(values.data(), count));
    Check(reader->GetCount() == count);
    for (int32_t i = -1; i <= count; ++i) {
        int32_t number = 0x5a5a5a5a;
        const bool ok = reader->GetNumber(i, &number);
        Check(ok || number == 0x5a5a5a5a);
        Check(!ok || (i >= 0 && i < count && values[static_cast<size_t>(i)].vt != VT_EMPTY));
        char16_t buffer[9];
        std::memset(buffer, 0x7f, sizeof buffer);
        if (reader->GetText(i, buffer, 8)) {
            Check(std::char_traits<char16_t>::length(buffer) <= 7);
            Check(buffer[8] == 0x7f7f);
            Check(offlinetip::CleanTraceText(buffer).size() <= 7);
        }
    }
    reader->Release();

    const std::u16string address = in.Units((size - in.at) / 2);
    offlinetip::UserPlaceholders user;
    user.nick = offlinetip::EncodeNickName(address, 0);
    user.nickUtf8 = offlinetip::EncodeNickName(address, 65001);
    Check(Encoded(user.nick) && user.nick.size() <= offlinetip::kMaxEncodedUnits);
    Check(Encoded(user.nickUtf8) && user.nickUtf8.size() <= offlinetip::kMaxEncodedUnits);
    std::u16string filled = address;
    offlinetip::ReplaceUserPlaceholders(filled, user);
    Check(filled.size() <= std::max(address.size(), offlinetip::kMaxAddressUnits));
    (void)offlinetip::HostOf(filled);
    if (const auto link = offlinetip::LinkClickOf(address)) Check(link->gameId > 0);
    for (const char16_t c : offlinetip::CleanTraceText(address)) Check(c >= 32 && !(c >= 127 && c < 160));
    return 0;
}
