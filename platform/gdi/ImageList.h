#pragma once
// Stand-in of the Windows image lists (comctl32): a list of same-sized images addressed by index.
// It keeps the handle each image was added from, not a copy of its pixels, so that tests can tell
// which image a control shows; the caller keeps what it added until the list is destroyed. Lists
// are counted so that tests can check each was destroyed.
#include <cstddef>
#include <cstdint>

#include "platform/sdk/GdiTypes.h"

namespace win {

constexpr uint32_t ILC_COLOR32 = 0x20;
constexpr uint32_t ILC_MASK = 0x1;
// Null for a size below 1.
HIMAGELIST ImageList_Create(int32_t width, int32_t height, uint32_t flags, int32_t initial, int32_t grow);
// Answer the new image's index, -1 for an unknown list or a null image.
int32_t ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int32_t ImageList_AddIcon(HIMAGELIST list, HICON icon);
int32_t ImageList_GetImageCount(HIMAGELIST list);  // 0 for an unknown list
int32_t ImageList_Destroy(HIMAGELIST list);        // 0 for an unknown list

}  // namespace win

namespace gdi {

// The handle an image of the list was added from (bitmap or icon); null when it has none.
const void* ImageListEntry(HIMAGELIST list, int32_t index);
size_t LiveImageListCount();

}  // namespace gdi
