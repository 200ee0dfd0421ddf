#pragma once
// The images and icons an object obtained from the hall's resource manager. Whatever is still
// listed when the object is destroyed goes back to the manager: icons first, then plain images,
// then extended images.
#include <vector>

#include "platform/sdk/GdiTypes.h"

class IHostContext;
class IObject;

class ResourceLists {
public:
    std::vector<HBITMAP>& Images() { return m_images; }       // plain bitmap operation
    std::vector<HICON>& Icons() { return m_icons; }
    std::vector<HBITMAP>& ImagesEx() { return m_imagesEx; }   // extended bitmap operation

    // Gives every non-null entry back through the context's resource manager and clears the lists.
    // Without a context or manager the entries are only forgotten.
    void ReleaseAll(IHostContext* context, IObject* owner);

private:
    std::vector<HBITMAP> m_images;
    std::vector<HICON> m_icons;
    std::vector<HBITMAP> m_imagesEx;
};
