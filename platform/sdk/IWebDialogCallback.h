#pragma once
// The hall's listener of a web dialog (handed in with SetCallback): it hears the dialog's own
// notification, decides first on a page's new-window request, and hears the browser's last event.
#include <cstdint>

class ILogicObject;

class IWebDialogCallback {
public:
    // The dialog's notification after a close request; dialog is the web dialog's interface.
    virtual void OnDialogNotification(ILogicObject* dialog, uint32_t value) = 0;
    // Write non-zero to *handled when the address was taken care of.
    virtual void OnNewWindow(const char16_t* address, int32_t* handled) = 0;
    virtual void OnBrowserNotification(uint32_t a, uint32_t b) = 0;

protected:
    ~IWebDialogCallback() = default;
};
