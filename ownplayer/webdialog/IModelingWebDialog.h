#pragma once
#include <cstdint>

#include "platform/sdk/GdiTypes.h"
#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/IWebDialogCallback.h"

constexpr uint32_t kModelingWebDialogClassId = 0x9019;

// A web dialog whose caption, address and size are set beforehand; the address is signed as the
// logged-in player once the dialog window exists. Operations 9 to 11 do nothing.
class IModelingWebDialog : public ILogicObject {
public:
    virtual void Navigate(const char16_t* address, int32_t show) = 0;
    virtual void CreateWithColor(HWND parent) = 0;
    virtual bool Create(HWND parent, uint32_t value) = 0;
    virtual void SetIcon(HICON icon) = 0;
    virtual void SetTitle(const char16_t* text) = 0;
    virtual void SetSize(int32_t width, int32_t height) = 0;
    virtual void SetCallback(IWebDialogCallback* callback, uint32_t unused) = 0;
    virtual void ClearCallback(uint32_t unused) = 0;
    virtual void BringToTop() = 0;
    virtual void ShowDialog() = 0;
    virtual void HideDialog() = 0;
    virtual void SetPage(const char16_t* caption, const char16_t* address, int32_t width, int32_t height) = 0;
    virtual ~IModelingWebDialog() = default;
};
