// Input: byte 0 is where the caption ends (in units), the rest is UTF-16LE text: the caption, then
// the address. The address check takes exactly the three schemes at the start, letter case aside,
// and reads nothing past the terminator (each text lives in an exact-size block); the modelling
// dialog keeps a terminated prefix of its caption and address that fits its buffers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "ownplayer/webdialog/CModelingWebDialog.h"
#include "ownplayer/webdialog/TWebDialogImpl.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// ASCII letters only: the check must not take a look-alike of another script for a scheme letter.
bool Openable(std::u16string_view text) {
    for (std::u16string_view scheme : {u"http://", u"https://", u"lumora://"}) {
        if (text.size() < scheme.size()) continue;
        bool same = true;
        for (size_t i = 0; i < scheme.size() && same; ++i) {
            char16_t c = text[i];
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
            same = c == scheme[i];
        }
        if (same) return true;
    }
    return false;
}

std::unique_ptr<char16_t[]> Terminated(std::u16string_view text) {
    std::unique_ptr<char16_t[]> block(new char16_t[text.size() + 1]);
    for (size_t i = 0; i < text.size(); ++i) block[i] = text[i];
    block[text.size()] = 0;
    return block;
}

// What a terminated copy cut to capacity - 1 units must hold.
void CheckCut(const char16_t* kept, size_t capacity, std::u16string_view given) {
    const std::u16string_view held(kept);
    Check(held.size() < capacity);
    const std::u16string_view upToNul = given.substr(0, given.find(u'\0'));
    Check(held == upToNul.substr(0, capacity - 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    std::u16string text;
    for (size_t i = 1; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
    const size_t split = data[0] < text.size() ? data[0] : text.size();
    const std::u16string_view caption = std::u16string_view(text).substr(0, split);
    const std::u16string_view address = std::u16string_view(text).substr(split);

    const auto addressBlock = Terminated(address);
    const std::u16string_view upToNul = address.substr(0, address.find(u'\0'));
    Check(webdialog::IsOpenableAddress(addressBlock.get()) == Openable(upToNul));
    Check(!webdialog::IsOpenableAddress(nullptr));

    static CModelingWebDialog* dialog = new CModelingWebDialog;  // one for the run, as the hall keeps it
    const auto captionBlock = Terminated(caption);
    dialog->SetPage(captionBlock.get(), addressBlock.get(), static_cast<int32_t>(split), -1);
    CheckCut(dialog->Caption(), CModelingWebDialog::kCaptionUnits, caption);
    CheckCut(dialog->PageAddress(), CModelingWebDialog::kAddressUnits, address);
    Check(dialog->PageWidth() == static_cast<int32_t>(split) && dialog->PageHeight() == -1);
    // A missing text leaves the page as it was.
    dialog->SetPage(nullptr, captionBlock.get(), 1, 1);
    CheckCut(dialog->PageAddress(), CModelingWebDialog::kAddressUnits, address);
    return 0;
}
