#pragma once
// The hall's resource manager (host context operation 7): images, icons and cursors from the
// hall's folders and texts by string id, each handed out to an owner and given back by it.
// Operations in slot order; the first four slots are the object operations.
#include <cstddef>
#include <cstdint>

#include "platform/sdk/GdiTypes.h"
#include "platform/sdk/IObject.h"

// The formatter's arguments (platform/crt/WideFormat.h); callers that build them include it.
namespace crt {
struct FormatArg;
}

class IGDIResourceManager : public IObject {
public:
    // 4: a bitmap from a path under the hall's resource folder; 1 and *out on success.
    virtual int32_t LoadBitmap(IObject* owner, const char16_t* path, uint32_t flags, HBITMAP* out) = 0;
    // 5: gives back an image of LoadBitmapEx.
    virtual int32_t ReleaseBitmapEx(IObject* owner, HBITMAP image) = 0;
    // 6: a bitmap loaded with a parameter (colour key or scale, the loader's); null on failure.
    virtual HBITMAP LoadBitmapEx(IObject* owner, const char16_t* path, uint32_t parameter, uint32_t reserved) = 0;
    // 7: the skin-bitmap load: a bitmap whose colour key shows through; null on failure.
    virtual HBITMAP LoadSkinBitmap(IObject* owner, const char16_t* path, COLORREF colourKey) = 0;
    // 8: an icon of the asked size (0, 0: its own size); 1 and *out on success.
    virtual int32_t LoadIcon(IObject* owner, const char16_t* path, uint32_t flags, HICON* out, int32_t width,
                             int32_t height) = 0;
    // 9: gives back a bitmap of LoadSkinBitmap.
    virtual int32_t ReleaseSkinBitmap(IObject* owner, HBITMAP image) = 0;
    // 10: a cursor from a path under the hall's resource folder; null on failure.
    virtual HCURSOR LoadCursor(IObject* owner, const char16_t* path) = 0;
    // 11: the text of a string id of a string library into buffer (at most capacity units, no
    // terminator counted); answers the length, 0 when the id is unknown.
    virtual int32_t LoadString(IObject* owner, uint32_t stringId, const char16_t* library, char16_t* buffer,
                               uint32_t capacity) = 0;
    // 12: gives back a bitmap of LoadBitmap.
    virtual int32_t ReleaseBitmap(IObject* owner, HBITMAP image) = 0;
    // 13: gives back an icon.
    virtual int32_t ReleaseIcon(IObject* owner, HICON icon) = 0;
    // 14: gives back a cursor.
    virtual int32_t ReleaseCursor(IObject* owner, HCURSOR cursor) = 0;
    // 15 to 23: operations the module does not use.
    virtual void Reserved15() = 0;
    virtual void Reserved16() = 0;
    virtual void Reserved17() = 0;
    virtual void Reserved18() = 0;
    virtual void Reserved19() = 0;
    virtual void Reserved20() = 0;
    virtual void Reserved21() = 0;
    virtual void Reserved22() = 0;
    virtual void Reserved23() = 0;
    // 24: the text of a string id formatted with the owner's arguments; answers 1 when written.
    virtual int32_t FormatOwnerString(IObject* owner, uint32_t stringId, char16_t* buffer, uint32_t capacity,
                                      const crt::FormatArg* args, size_t count) = 0;
    // 25: the same without an owner.
    virtual int32_t FormatString(uint32_t stringId, char16_t* buffer, uint32_t capacity, const crt::FormatArg* args,
                                 size_t count) = 0;

protected:
    ~IGDIResourceManager() = default;
};
