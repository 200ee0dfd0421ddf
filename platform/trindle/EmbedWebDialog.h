#pragma once
// Stand-in of "Trindle.dll": the embedded web dialog (class 0x22011, IEmbedWebDialog), offered
// through the Kelmar2.dll catalogue by trindle::RegisterClasses. No page is loaded: every Open is
// recorded with its nine values, Close and Release too, and a test plays the user closing the
// window with UserClosesWebDialogs, which fires IEmbedWebDialogEvent::OnDialogClosed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdk/Types.h"

namespace trindle {

struct WebDialogCall {
    size_t dialog = 0;      // which dialog, numbered from 1 in order of creation
    std::string operation;  // "Create", "Open", "Close", "Release"
    // Open's nine values, in order.
    HWND parent = nullptr;
    std::u16string caption;
    int32_t centred = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t height = 0;
    int32_t width = 0;
    uint32_t style = 0;
    std::u16string address;
};

// Offers the class in the catalogue (again is harmless), or takes it away.
void RegisterClasses();
void UnregisterClasses();

const std::vector<WebDialogCall>& WebDialogCalls();
// The Open calls alone, in order.
std::vector<WebDialogCall> WebDialogOpens();
void ClearWebDialogCalls();  // also restarts the dialog numbers
size_t LiveWebDialogCount();
size_t OpenWebDialogCount();
// The user closes every open dialog's window: each is marked closed, then fires OnDialogClosed
// with itself (its listeners may Close and release it meanwhile). Answers how many fired.
size_t UserClosesWebDialogs();

}  // namespace trindle
