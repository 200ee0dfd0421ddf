#pragma once
// The names a web page's scripts may call on the window that shows the page, handed to the page's
// web view (KIV::IWebBrowser::SetDispatchHandler). The view asks GetCount and GetName once per
// index for the table, then calls Invoke with the id of the name the page called and the call's
// arguments: an array of argumentCount script values (VARIANT of platform/ole32/OleAuto.h), the
// last argument first, borrowed for the call. A script argument reader (Tessaly2.dll 0x400c010)
// reads them.
#include <cstdint>

class IIEDispatchHandler {
public:
    virtual int32_t GetCount() = 0;
    // Copies the name of entry index into buffer (size units with the terminator) and writes its
    // id; false for an index outside the table or a name that does not fit.
    virtual bool GetName(int32_t index, char16_t* buffer, int32_t size, int32_t* id) = 0;
    virtual void Invoke(int32_t id, const void* arguments, int32_t argumentCount) = 0;

protected:
    ~IIEDispatchHandler() = default;
};
