#pragma once
// The user-interface services of the stand-in hall in one object, for the hall program and for
// tests: the resource manager (host context operation 7), the user-interface object factory
// (operation 4) with the Bantry.dll classes, the message-box helper of Skenna.dll, the style
// manager (global 0xd001) and the layout loader (global 0x70014). Install puts them in place,
// Uninstall takes them out again; the object must outlive the installation.
#include "platform/bantry/CUIObjectFactory.h"
#include "platform/gdi/CGDIResourceManager.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/skenna/CUIStyleManager.h"

namespace lumora {
class HostContext;
class GlobalObjectManager;
}  // namespace lumora

namespace bantry {

class UiServices {
public:
    UiServices() = default;
    UiServices(const UiServices&) = delete;
    UiServices& operator=(const UiServices&) = delete;
    ~UiServices() = default;

    void Install(lumora::HostContext& context, lumora::GlobalObjectManager& objects);
    void Uninstall(lumora::HostContext& context, lumora::GlobalObjectManager& objects);

    gdi::CGDIResourceManager& Resources() { return m_resources; }
    CUIObjectFactory& Factory() { return m_factory; }
    skenna::CUIStyleManager& Styles() { return m_styles; }
    kiv::CRootViewLoader& Loader() { return m_loader; }

private:
    gdi::CGDIResourceManager m_resources;
    CUIObjectFactory m_factory;
    skenna::CUIStyleManager m_styles;
    kiv::CRootViewLoader m_loader;
};

}  // namespace bantry
