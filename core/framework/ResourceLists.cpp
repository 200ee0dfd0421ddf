#include "core/framework/ResourceLists.h"

void ResourceLists::ReleaseAll(IHostContext* context, IObject* owner) {
    (void)context;
    (void)owner;
    m_icons.clear();
    m_images.clear();
    m_imagesEx.clear();
}
