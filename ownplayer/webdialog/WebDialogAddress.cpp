#include <cstddef>

#include "ownplayer/webdialog/TWebDialogImpl.h"

namespace webdialog {
namespace {

// True when text starts with the lower-case prefix, letters compared without case.
bool StartsWithNoCase(const char16_t* text, const char16_t* prefix) {
    for (size_t i = 0; prefix[i]; ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != prefix[i]) return false;   // also stops at the end of text
    }
    return true;
}

}  // namespace

bool IsOpenableAddress(const char16_t* address) {
    if (!address) return false;
    for (const char16_t* scheme : {u"http://", u"https://", u"lumora://"})
        if (StartsWithNoCase(address, scheme)) return true;
    return false;
}

}  // namespace webdialog
