#pragma once
// The embedded web dialog of "Trindle.dll" (class 0x22011): a captioned window showing one web
// page. Its producer part fires IEmbedWebDialogEvent when the user closes the window; the owner
// then calls Close and releases the object.
//
//   IEmbedWebDialog* dialog = nullptr;
//   if (CreateModuleObject(kEmbedWebDialogModule, kEmbedWebDialogClassId, dialog)) {
//       dialog->AddEventSink(&m_webDialogSink, 0);
//       dialog->Open(nullptr, caption, 1, 0, 0, height, width, 0, address);
//   }
#include <cstdint>

#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/Types.h"

constexpr const char16_t* kEmbedWebDialogModule = u"Trindle.dll";
constexpr uint32_t kEmbedWebDialogClassId = 0x22011;

class IEmbedWebDialog : public ILogicObject, public IEventProducer {
public:
    // Opens the window on the page. parent null: owned by the hall's main window. centred 1 puts
    // it in the middle of the screen, else at (x, y); style 0 is the hall's plain frame. Answers 1
    // when the window is open; a second Open replaces the page.
    virtual int32_t Open(HWND parent, const char16_t* caption, int32_t centred, int32_t x, int32_t y, int32_t height,
                         int32_t width, uint32_t style, const char16_t* address) = 0;
    // Closes the window (nothing is fired); safe when it is not open.
    virtual void Close() = 0;
    virtual int32_t IsOpen() = 0;

protected:
    ~IEmbedWebDialog() = default;
};
