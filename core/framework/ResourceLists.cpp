#include "core/framework/ResourceLists.h"

#include "platform/sdk/IGDIResourceManager.h"
#include "platform/sdk/IHostContext.h"

void ResourceLists::ReleaseAll(IHostContext* context, IObject* owner) {
    if (IGDIResourceManager* manager = context ? context->GetGDIResourceManager() : nullptr) {
        for (HICON icon : m_icons)
            if (icon) manager->ReleaseIcon(owner, icon);
        for (HBITMAP image : m_images)
            if (image) manager->ReleaseBitmap(owner, image);
        for (HBITMAP image : m_imagesEx)
            if (image) manager->ReleaseBitmapEx(owner, image);
    }
    m_icons.clear();
    m_images.clear();
    m_imagesEx.clear();
}
