#pragma once
// The images and icons an object obtained from the hall's resource manager. Whatever is still
// listed when the object is destroyed goes back to the manager: icons first, then plain images,
// then extended images.
#include <vector>

class IHostContext;
class IObject;

class ResourceLists {
public:
    using Handle = void*;

    std::vector<Handle>& Images() { return m_images; }       // plain bitmap operation
    std::vector<Handle>& Icons() { return m_icons; }
    std::vector<Handle>& ImagesEx() { return m_imagesEx; }   // extended bitmap operation

    // Gives every non-null entry back through the context's resource manager and clears the lists.
    // Without a context or manager the entries are only forgotten.
    void ReleaseAll(IHostContext* context, IObject* owner);

private:
    std::vector<Handle> m_images;
    std::vector<Handle> m_icons;
    std::vector<Handle> m_imagesEx;
};
