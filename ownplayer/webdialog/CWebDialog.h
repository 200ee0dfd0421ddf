#pragma once
#include <cstdint>

#include "ownplayer/webdialog/IWebDialog.h"
#include "ownplayer/webdialog/TWebDialogImpl.h"

// The hall's web dialog: shows whatever address it is given.
class CWebDialog : public TWebDialogImpl<CWebDialog, kWebDialogClassId, IWebDialog> {
public:
    static constexpr uint32_t kDialogStyle = webdialog::kStyleClipSiblings | webdialog::kStyleClipChildren |
                                             webdialog::kStyleSysMenu | webdialog::kStyleSkinDialog;

    static constexpr const char16_t* kLogCategory = u"CWebDialog";
    ~CWebDialog() override;

    bool Create(HWND parent, uint32_t value) override;
    void BringToTop() override { DoBringToTop(); }
    void ShowDialog() override { DoShowDialog(); }
    void HideDialog() override { DoHideDialog(); }
};
