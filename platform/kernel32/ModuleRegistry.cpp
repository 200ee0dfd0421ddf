/*
 * Maps library names to tables of export addresses in one process-wide list guarded by a mutex. A
 * handle is the address of a list entry; look-ups compare it with the entries and never
 * dereference it, so an unknown handle yields null. Removing a library empties its exports, and an
 * entry without exports counts as not loaded.
 */
#include "platform/kernel32/ModuleRegistry.h"

#include <memory>
#include <mutex>
#include <vector>

namespace {

struct StandInModule {
    std::u16string name;
    std::map<std::string, void*> exports;
};

// Folds ASCII letters only; other characters must match exactly.
char16_t Fold(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c; }

bool SameName(const std::u16string& a, const char16_t* b) {
    size_t i = 0;
    for (; i < a.size(); ++i) {
        // Stops at the end of b before reading past it; the final check then rejects a longer b,
        // such as "a.dll" against "a.dllx".
        if (b[i] == 0 || Fold(a[i]) != Fold(b[i])) return false;
    }
    return b[i] == 0;
}

struct Registry {
    std::mutex lock;
    // Entries are never freed while the process runs, so a handle stays a valid key even after
    // the library is removed (a removed library simply has no exports left).
    std::vector<std::unique_ptr<StandInModule>> modules;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

namespace win {

HMODULE GetModuleHandleW(const char16_t* moduleName) {
    if (!moduleName) return nullptr;
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    for (auto& m : r.modules) {
        if (!m->exports.empty() && SameName(m->name, moduleName)) return reinterpret_cast<HMODULE>(m.get());
    }
    return nullptr;
}

void* GetProcAddress(HMODULE module, const char* exportName) {
    if (!module || !exportName) return nullptr;
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    for (auto& m : r.modules) {
        if (reinterpret_cast<HMODULE>(m.get()) == module) {
            auto it = m->exports.find(exportName);
            return it == m->exports.end() ? nullptr : it->second;
        }
    }
    return nullptr;
}

HMODULE InstallStandInModule(const std::u16string& moduleName, const std::map<std::string, void*>& exports) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    for (auto& m : r.modules) {
        if (SameName(m->name, moduleName.c_str())) {
            // Reusing the entry lets handles given out earlier reach the new exports, even after a
            // removal.
            m->exports = exports;
            return reinterpret_cast<HMODULE>(m.get());
        }
    }
    // The entry lives on the heap, so its address, which is the handle, survives growth of the
    // vector.
    r.modules.push_back(std::make_unique<StandInModule>(StandInModule{moduleName, exports}));
    return reinterpret_cast<HMODULE>(r.modules.back().get());
}

void RemoveStandInModule(const std::u16string& moduleName) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    for (auto& m : r.modules) {
        if (SameName(m->name, moduleName.c_str())) m->exports.clear();
    }
}

}  // namespace win
