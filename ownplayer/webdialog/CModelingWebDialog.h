#pragma once
#include <cstddef>
#include <cstdint>

#include "core/links/URLWithSignHelper.h"
#include "ownplayer/webdialog/IModelingWebDialog.h"
#include "ownplayer/webdialog/TWebDialogImpl.h"

// The modelling web dialog: caption, address and size are set with SetPage before the dialog is
// made; once its window exists the address is signed as the logged-in player and opened.
class CModelingWebDialog : public TWebDialogImpl<CModelingWebDialog, kModelingWebDialogClassId, IModelingWebDialog>,
                           public URLWithSignHelper {
public:
    static constexpr uint32_t kDialogStyle = webdialog::kStyleSysMenu | webdialog::kStyleSkinDialog;
    static constexpr size_t kCaptionUnits = 260;
    static constexpr size_t kAddressUnits = 1024;

    static constexpr const char16_t* kLogCategory = u"CModelingWebDialog";
    CModelingWebDialog();
    ~CModelingWebDialog() override;

    int32_t OnRegister() override;
    bool Create(HWND parent, uint32_t value) override;
    void BringToTop() override {}
    void ShowDialog() override {}
    void HideDialog() override {}
    void SetPage(const char16_t* caption, const char16_t* address, int32_t width, int32_t height) override;

    const char16_t* Caption() const { return m_caption; }
    const char16_t* PageAddress() const { return m_address; }
    int32_t PageWidth() const { return m_width; }
    int32_t PageHeight() const { return m_height; }

protected:
    void OnDialogCreated() override;

private:
    char16_t m_caption[kCaptionUnits] = {};
    char16_t m_address[kAddressUnits] = {};
    int32_t m_width = 0;
    int32_t m_height = 0;
};
