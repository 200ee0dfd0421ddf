#include "ownplayer/webdialog/CWebDialog.h"

CWebDialog::~CWebDialog() = default;

bool CWebDialog::Create(HWND parent, uint32_t value) {
    if (SkinDialog()) {
        LogError(u"WebDialog::Create the dialog exists already");
        return false;
    }
    KeepCreateArguments(parent, value);
    LoadTitleIcon();
    bool dialogMade = CreateSkinDialog();
    if (dialogMade) {
        dialogMade = CreateDialogWindow(kDialogStyle, parent, 1);
        if (dialogMade) DecorateDialog();
    }
    const bool browserMade = dialogMade && CreateBrowser();
    if (!dialogMade) LogError(u"Create the Skin Dialog of WebDialog failed.\n");
    if (!dialogMade || !browserMade) {
        LogError(u"Create Web Dialog failed.\n");
        return false;
    }
    SubscribeVisibility();
    return true;
}
