/*
 * Creates objects through Make, keeps a record of each live one in the Tracker, and decides when
 * they are released. Plain objects go through ReleaseObject, at once or queued; shared ones go
 * when their last boost reference drops. The outermost Deliver drains the queue of releases and
 * tasks, and the destructor drains what is still waiting. Misuse is not thrown but added as text
 * to the error list.
 */
#include "platform/lumora/HostContext.h"

#include <algorithm>

#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/sdk/ILogicObject.h"

namespace lumora {

// Held by shared_ptr because the deleters of shared objects hold it too: a last reference dropped
// after the context is gone still finds a valid list.
struct HostContext::Tracker {
    std::vector<Created> live;
    std::vector<std::u16string> errors;
    std::vector<std::function<void()>> deferredTasks;  // run with the deferred releases

    std::vector<Created>::iterator Find(IObject* object) {
        return std::find_if(live.begin(), live.end(), [&](const Created& c) { return c.object == object; });
    }
    void Forget(IObject* object) {
        auto it = Find(object);
        if (it != live.end()) live.erase(it);
    }
};

namespace {
// Compares without regard to ASCII case, so kModule must stay lower case. Both strings have to end
// together: "IDENTO.dll" matches, while "idento.dl" stops at i = 9 with an 'l' left over and
// fails.
bool IsModule(const char16_t* name) {
    static const char16_t kModule[] = u"idento.dll";
    size_t i = 0;
    for (; name[i] && kModule[i]; ++i) {
        char16_t c = name[i];
        if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
        if (c != kModule[i]) return false;
    }
    return name[i] == 0 && kModule[i] == 0;
}

// Takes the lowest digit first and puts each in front, so 0x1003 yields 3, 0, 0, 1 and reads
// "0x1003". The do loop gives zero its one digit, "0x0".
std::u16string Hex(uint32_t value) {
    static const char16_t kDigits[] = u"0123456789abcdef";
    std::u16string text;
    do {
        text.insert(text.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value);
    return u"0x" + text;
}
}  // namespace

HostContext::HostContext() : m_tracker(std::make_shared<Tracker>()) {}

HostContext::~HostContext() { FlushDeferredReleases(); }

IObject* HostContext::Make(IObject* owner, const char16_t* moduleName, uint32_t classId) {
    if (!moduleName) return nullptr;
    if (IsModule(moduleName)) {
        if (!m_moduleEntry) return nullptr;
        // An exception from the module's entry counts as a failed creation; one from the catalogue
        // below passes on to the caller.
        try {
            return m_moduleEntry(classId);
        } catch (...) {
            return nullptr;
        }
    }
    return kelmar2::CreateFromCatalogue(owner, moduleName, classId);
}

IObject* HostContext::CreateObject(IObject* owner, const char16_t* moduleName, uint32_t classId) {
    IObject* object = Make(owner, moduleName, classId);
    if (!object) return nullptr;
    // Recorded before Init, so that calls Init makes back into this context already find the
    // object.
    m_tracker->live.push_back({object, moduleName, classId, false});
    if (auto* logic = dynamic_cast<ILogicObject*>(object)) logic->Init(this);
    return object;
}

int32_t HostContext::CreateSharedObject(boost::shared_ptr<IObject>& out, IObject* owner, const char16_t* moduleName,
                                        uint32_t classId) {
    IObject* object = Make(owner, moduleName, classId);
    if (!object) return 0;
    m_tracker->live.push_back({object, moduleName, classId, true});
    std::shared_ptr<Tracker> tracker = m_tracker;
    boost::shared_ptr<IObject> shared(object, [tracker](IObject* o) {
        // Forgotten before Release, so the list never holds a pointer to an object that is already
        // released.
        tracker->Forget(o);
        o->Release();
    });
    // The self reference is set before Init runs; `out` is written last and stays untouched when
    // creation fails.
    object->SetSelfReference(shared);
    if (auto* logic = dynamic_cast<ILogicObject*>(object)) logic->Init(this);
    out = shared;
    return 1;
}

int32_t HostContext::ReleaseObject(IObject* object, uint32_t flag) {
    if (!object) return 0;
    auto it = m_tracker->Find(object);
    if (it == m_tracker->live.end()) {
        Error(u"HostContext::ReleaseObject: the object was not created here or is already destroyed");
        return 0;
    }
    if (it->shared) {
        Error(u"HostContext::ReleaseObject: a shared object " + Hex(it->classId) + u" goes with its last reference");
        return 0;
    }
    // A queued object stays in the live list until the flush, so a second release has to be looked
    // for in the queue.
    if (std::find(m_deferred.begin(), m_deferred.end(), object) != m_deferred.end()) {
        Error(u"HostContext::ReleaseObject: object " + Hex(it->classId) + u" released twice");
        return 0;
    }
    if (flag == 1) {
        m_deferred.push_back(object);
        return 1;
    }
    // Erased first: Release may run code that calls back into this context and changes the list,
    // which would invalidate `it`.
    m_tracker->live.erase(it);
    object->Release();
    return 1;
}

// Deliveries may nest; only the one that brings the depth back to 0 flushes.
void HostContext::Deliver(const std::function<void()>& stimulus) {
    ++m_depth;
    if (stimulus) stimulus();
    --m_depth;
    if (m_depth == 0) FlushDeferredReleases();
}

void HostContext::FlushDeferredReleases() {
    while (!m_deferred.empty() || !m_tracker->deferredTasks.empty()) {
        std::vector<IObject*> due;
        // The queue is swapped out because a release or task may queue more while the loop runs;
        // those land in the emptied member and are taken by the next round. In each round objects
        // go before tasks.
        due.swap(m_deferred);
        for (IObject* object : due) {
            m_tracker->Forget(object);
            object->Release();
        }
        std::vector<std::function<void()>> tasks;
        tasks.swap(m_tracker->deferredTasks);
        for (auto& task : tasks)
            if (task) task();
    }
}

void HostContext::RunWithDeferredReleases(std::function<void()> task) {
    if (task) m_tracker->deferredTasks.push_back(std::move(task));
}

std::vector<HostContext::Created> HostContext::LiveObjects() const { return m_tracker->live; }

std::vector<std::u16string> HostContext::Errors() const { return m_tracker->errors; }

void HostContext::ClearErrors() { m_tracker->errors.clear(); }

void HostContext::ReleaseLeftovers() {
    FlushDeferredReleases();
    for (;;) {
        // Searches from the start each time, since a Release may add or remove entries. Shared
        // objects are skipped because their references still own them.
        auto it =
            std::find_if(m_tracker->live.begin(), m_tracker->live.end(), [](const Created& c) { return !c.shared; });
        if (it == m_tracker->live.end()) break;
        IObject* object = it->object;
        m_tracker->live.erase(it);
        object->Release();
    }
}

void HostContext::Error(std::u16string text) { m_tracker->errors.push_back(std::move(text)); }

}  // namespace lumora
