#include "ownplayer/webdialog/CModelingWebDialog.h"

#include <algorithm>
#include <array>

namespace {

// Copies at most capacity - 1 units of a terminated text and terminates it.
void CopyCut(char16_t* out, size_t capacity, const char16_t* text) {
    size_t n = 0;
    while (n + 1 < capacity && text[n]) {
        out[n] = text[n];
        ++n;
    }
    out[n] = 0;
}

}  // namespace

CModelingWebDialog::CModelingWebDialog() {
    SetSignLogSink([this](int32_t level, const std::u16string& line) {
        if (GetLogHelper().IsLevelEnabled(level)) GetLogHelper().LogV(level, u"%s", line.c_str());
    });
}

CModelingWebDialog::~CModelingWebDialog() = default;

int32_t CModelingWebDialog::OnRegister() {
    SetSignHostContext(m_pHostContext);
    return 1;
}

bool CModelingWebDialog::Create(HWND parent, uint32_t value) {
    if (SkinDialog()) {
        LogError(u"ModelingWebDialog::Create the dialog exists already");
        return false;
    }
    SubscribeVisibility();
    KeepCreateArguments(parent, value);
    LoadTitleIcon();
    if (!CreateSkinDialog() || !CreateDialogWindow(kDialogStyle, parent, 0)) {
        LogError(u"Create the Skin Dialog of WebDialog failed.\n");
        LogError(u"Create Web Dialog failed.\n");
        return false;
    }
    return true;
}

void CModelingWebDialog::SetPage(const char16_t* caption, const char16_t* address, int32_t width, int32_t height) {
    if (!caption || !address) return;
    CopyCut(m_caption, kCaptionUnits, caption);
    CopyCut(m_address, kAddressUnits, address);
    m_width = width;
    m_height = height;
}

void CModelingWebDialog::OnDialogCreated() {
    // A dialog reports its creation once; a second report must not make a second browser.
    if (Browser()) return;
    if (!CreateBrowser()) LogError(u"Create Web Dialog failed.\n");
    DecorateDialog();
    // The signed address carries the login signature: it stays in this buffer, is wiped after
    // use and never reaches a log. A failed signing opens an empty address.
    std::array<char16_t, kAddressUnits> signedAddress{};
    if (!SignUrl(m_address, signedAddress.data(), signedAddress.size(), u"$UIN$", u"$SIG$")) signedAddress[0] = 0;
    SetTitle(m_caption);
    SetSize(m_width, m_height);
    Navigate(signedAddress.data(), 1);
    std::fill(signedAddress.begin(), signedAddress.end(), u'\0');
}
