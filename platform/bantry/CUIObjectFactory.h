#pragma once
// Stand-in of the hall's user-interface object factory (host context operation 4). It makes the
// classes of the Kelmar2 catalogue (Bantry.dll and the other control libraries register there),
// initialises logic objects with the host context it was given, and keeps track of what it
// handed out. A release with flag 1 waits until FlushDeferredReleases, which the stand-in hall's
// context runs when the delivery returns, so that a control may be released inside its own event.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/IHostContext.h"
#include "platform/sdk/IUIObjectFactory.h"

namespace bantry {

class CUIObjectFactory : public IUIObjectFactory {
public:
    struct Made {
        IObject* object;
        std::u16string moduleName;
        uint32_t classId;
        uint32_t parameter;
    };

    explicit CUIObjectFactory(IHostContext* context = nullptr) : m_context(context) {}
    CUIObjectFactory(const CUIObjectFactory&) = delete;
    CUIObjectFactory& operator=(const CUIObjectFactory&) = delete;
    virtual ~CUIObjectFactory();

    IObject* CreateUIObject(IObject* owner, const char16_t* moduleName, uint32_t classId) override;
    void Reserved0() override {}
    void Reserved1() override {}
    int32_t ReleaseUIObject(IObject* object, uint32_t flag) override;
    IObject* CreateUIObjectEx(IObject* owner, const char16_t* moduleName, uint32_t classId,
                              uint32_t parameter) override;

    void FlushDeferredReleases();
    const std::vector<Made>& Outstanding() const { return m_made; }
    void SetHostContext(IHostContext* context) { m_context = context; }

private:
    IObject* Make(IObject* owner, const char16_t* moduleName, uint32_t classId, uint32_t parameter);

    IHostContext* m_context;
    std::vector<Made> m_made;
    std::vector<IObject*> m_deferred;
    // What the context's deferred task reaches: gone with the factory.
    std::shared_ptr<CUIObjectFactory*> m_self = std::make_shared<CUIObjectFactory*>(this);
};

}  // namespace bantry
