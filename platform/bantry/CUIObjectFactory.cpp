/*
 * Creates interface objects from the Kelmar2 catalogue and keeps a record of each until it is
 * released. Both creation calls end in Make, which adds the entry to m_made; ReleaseUIObject
 * accepts just what is recorded there. A deferred object stays in m_made and also waits in
 * m_deferred, until FlushDeferredReleases takes it out of both.
 */
#include "platform/bantry/CUIObjectFactory.h"

#include <algorithm>

#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/kernel32/DebugOutput.h"
#include "platform/lumora/HostContext.h"
#include "platform/sdk/ILogicObject.h"

namespace bantry {

CUIObjectFactory::~CUIObjectFactory() {
    // Deferred objects are still in m_made, so they must go first or they would be released twice.
    FlushDeferredReleases();
    // What an owner forgot goes with the hall.
    std::vector<Made> left;
    left.swap(m_made);
    for (Made& made : left) made.object->Release();
}

IObject* CUIObjectFactory::Make(IObject* owner, const char16_t* moduleName, uint32_t classId, uint32_t parameter) {
    if (!moduleName) return nullptr;
    IObject* object = kelmar2::CreateFromCatalogue(owner, moduleName, classId);
    if (!object) return nullptr;
    m_made.push_back({object, moduleName, classId, parameter});
    if (auto* logic = dynamic_cast<ILogicObject*>(object); logic && m_context) logic->Init(m_context);
    return object;
}

IObject* CUIObjectFactory::CreateUIObject(IObject* owner, const char16_t* moduleName, uint32_t classId) {
    return Make(owner, moduleName, classId, 0);
}

IObject* CUIObjectFactory::CreateUIObjectEx(IObject* owner, const char16_t* moduleName, uint32_t classId,
                                            uint32_t parameter) {
    return Make(owner, moduleName, classId, parameter);
}

int32_t CUIObjectFactory::ReleaseUIObject(IObject* object, uint32_t flag) {
    auto it = std::find_if(m_made.begin(), m_made.end(), [&](const Made& m) { return m.object == object; });
    // An object already deferred is refused, so a second call cannot queue its release again.
    if (!object || it == m_made.end() || std::find(m_deferred.begin(), m_deferred.end(), object) != m_deferred.end()) {
        win::OutputDebugStringW(u"UIObjectFactory::ReleaseUIObject: not an object of this factory");
        return 0;
    }
    if (flag == 1) {
        m_deferred.push_back(object);
        if (auto* hall = dynamic_cast<lumora::HostContext*>(m_context)) {
            std::weak_ptr<CUIObjectFactory*> self = m_self;
            hall->RunWithDeferredReleases([self] {
                if (auto factory = self.lock()) (*factory)->FlushDeferredReleases();
            });
        }
        return 1;
    }
    // The entry goes first: a nested factory call during Release could invalidate the iterator.
    m_made.erase(it);
    object->Release();
    return 1;
}

void CUIObjectFactory::FlushDeferredReleases() {
    // Release may defer more objects; each pass swaps out one batch until none is left.
    while (!m_deferred.empty()) {
        std::vector<IObject*> due;
        due.swap(m_deferred);
        for (IObject* object : due) {
            auto it = std::find_if(m_made.begin(), m_made.end(), [&](const Made& m) { return m.object == object; });
            if (it != m_made.end()) m_made.erase(it);
            object->Release();
        }
    }
}

}  // namespace bantry
