#pragma once
// The hall's reader of a script call's arguments (Tessaly2.dll class 0x400c010), made through the
// object factory. Entries are numbered as the web view hands them: entry 0 is the call's last
// argument, entry count - 1 its first.
//
//   IScriptArgumentReader* reader = nullptr;
//   if (CreateObjectByFactory(tessaly2::kModuleName, kScriptArgumentReaderClassId, reader) && reader &&
//       reader->Attach(arguments, count) && reader->GetCount() == 1)
//       reader->GetText(0, text, 256);
//   ReleaseObjectByFactory(reader, 0);
#include <cstdint>

#include "platform/sdk/IObject.h"

constexpr uint32_t kScriptArgumentReaderClassId = 0x400c010;

class IScriptArgumentReader : public IObject {
public:
    // arguments: count script values (VARIANT), borrowed until Detach or the next Attach. False
    // (and nothing attached) for a negative count or null values with a count above 0.
    virtual bool Attach(const void* arguments, int32_t count) = 0;
    virtual void Detach() = 0;
    virtual int32_t GetCount() = 0;
    // Entry index as a number: a 32-bit integer, a boolean (-1 or 0), or a text that is an
    // optional minus sign and at most nine decimal digits. False, out untouched, for anything
    // else or an index outside the call.
    virtual bool GetNumber(int32_t index, int32_t* out) = 0;
    // Entry index as text into buffer, cut to capacity - 1 units and terminated; false (buffer
    // untouched) when the entry is no text or capacity is 0.
    virtual bool GetText(int32_t index, char16_t* buffer, uint32_t capacity) = 0;

protected:
    ~IScriptArgumentReader() = default;
};
