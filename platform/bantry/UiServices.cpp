#include "platform/bantry/UiServices.h"

#include "platform/bantry/SkinControls.h"
#include "platform/lumora/GlobalObjectManager.h"
#include "platform/lumora/HostContext.h"
#include "platform/skenna/CMsgBoxHelper.h"

namespace bantry {

void UiServices::Install(lumora::HostContext& context, lumora::GlobalObjectManager& objects) {
    bantry::Install();
    skenna::Install();
    m_factory.SetHostContext(&context);
    context.SetGDIResourceManager(&m_resources);
    context.SetUIObjectFactory(&m_factory);
    objects.RegisterGlobalObject(kUIStyleManagerId, &m_styles);
    objects.RegisterGlobalObject(KIV::kRootViewLoaderId, &m_loader);
}

void UiServices::Uninstall(lumora::HostContext& context, lumora::GlobalObjectManager& objects) {
    objects.UnregisterGlobalObject(KIV::kRootViewLoaderId);
    objects.UnregisterGlobalObject(kUIStyleManagerId);
    m_factory.FlushDeferredReleases();
    context.SetUIObjectFactory(nullptr);
    context.SetGDIResourceManager(nullptr);
    skenna::Uninstall();
    bantry::Uninstall();
}

}  // namespace bantry
