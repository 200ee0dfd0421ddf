/*
 * Keeps one locked, process-wide state with the class creators and the objects and memory blocks
 * handed out. A creation folds the module name, copies the creator out under the lock, runs it
 * unlocked and then records the result, so that a later release can look the pointer up before
 * touching it. Memory blocks follow the same path of record first, check on return. Install
 * publishes GetFactory in the library table, through which a module reaches both factories;
 * classes can be registered with or without it.
 */
#include "platform/kelmar2/ObjectCatalogue.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <new>
#include <utility>

#include "platform/kernel32/ModuleRegistry.h"

namespace kelmar2 {
namespace {

// Lowers only A to Z, so u"TESSALY2.DLL" and u"Tessaly2.dll" give one key, while letters outside
// that range must match exactly.
std::u16string Fold(std::u16string_view name) {
    std::u16string folded(name);
    for (auto& c : folded)
        if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
    return folded;
}

struct State {
    // Recursive, so a thread that already holds it can enter another catalogue function without
    // blocking itself.
    std::recursive_mutex lock;
    std::map<std::pair<std::u16string, uint32_t>, ObjectCreator> classes;
    std::map<IObject*, uint32_t> objects;  // handed out by the object factory, with class id
    std::map<void*, size_t> blocks;        // handed out by the memory factory
    // Goes down by one with each refused allocation; at 0 requests are served again.
    size_t failAllocations = 0;
    // A free does not lower this total, unlike the size of blocks.
    size_t allocated = 0;
};

State& TheState() {
    static State* state = new State;  // outlives every static object that may release late
    return *state;
}

class ObjectFactory : public IObjectFactory {
public:
    IObject* CreateObject(IObject* owner, const char16_t* moduleName, uint32_t classId) override {
        if (!moduleName) return nullptr;
        IObject* object = CreateFromCatalogue(owner, moduleName, classId);
        if (!object) return nullptr;
        State& s = TheState();
        std::lock_guard<std::recursive_mutex> guard(s.lock);
        // Keyed by address: a creator that answers the same pointer twice has one entry, so that
        // pointer can be released once.
        s.objects[object] = classId;
        return object;
    }
    // Destroys an object it handed out; anything else is refused (answers 0), never destroyed.
    int32_t ReleaseObject(IObject* object, uint32_t) override {
        if (!object) return 0;
        State& s = TheState();
        {
            std::lock_guard<std::recursive_mutex> guard(s.lock);
            auto it = s.objects.find(object);
            if (it == s.objects.end()) return 0;
            s.objects.erase(it);
        }
        // The entry is already erased, so a repeated release from inside this call finds nothing,
        // and the lock is dropped, so a long destructor does not hold up other threads.
        object->Release();
        return 1;
    }
    virtual ~ObjectFactory() = default;
};

class MemoryFactory : public IMemoryFactory {
public:
    void* Allocate(IObject*, size_t size) override {
        State& s = TheState();
        std::lock_guard<std::recursive_mutex> guard(s.lock);
        if (s.failAllocations) {
            --s.failAllocations;
            return nullptr;
        }
        // The block comes zeroed. A request for 0 bytes takes 1, so success gives a non-null
        // pointer, while the size recorded stays 0.
        void* block = std::calloc(1, size ? size : 1);
        if (block) {
            s.blocks[block] = size;
            ++s.allocated;
        }
        return block;
    }
    int32_t Free(void* block) override {
        if (!block) return 0;
        State& s = TheState();
        std::lock_guard<std::recursive_mutex> guard(s.lock);
        auto it = s.blocks.find(block);
        if (it == s.blocks.end()) return 0;  // not ours, or freed twice
        s.blocks.erase(it);
        std::free(block);
        return 1;
    }
    virtual ~MemoryFactory() = default;
};

}  // namespace

void RegisterClass(std::u16string_view moduleName, uint32_t classId, ObjectCreator create) {
    State& s = TheState();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    // A second registration under the same key replaces the first creator.
    s.classes[{Fold(moduleName), classId}] = std::move(create);
}

void UnregisterClass(std::u16string_view moduleName, uint32_t classId) {
    State& s = TheState();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    s.classes.erase({Fold(moduleName), classId});
}

bool HasClass(std::u16string_view moduleName, uint32_t classId) {
    State& s = TheState();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    return s.classes.count({Fold(moduleName), classId}) != 0;
}

IObject* CreateFromCatalogue(IObject* owner, std::u16string_view moduleName, uint32_t classId) {
    ObjectCreator create;
    {
        State& s = TheState();
        std::lock_guard<std::recursive_mutex> guard(s.lock);
        auto it = s.classes.find({Fold(moduleName), classId});
        // An empty creator counts as an unknown class.
        if (it == s.classes.end() || !it->second) return nullptr;
        create = it->second;  // a copy: the creator may register classes itself
    }
    // Runs with the lock released, and stops exceptions here so that none crosses the factory
    // interface.
    try {
        return create(owner);
    } catch (...) {
        return nullptr;
    }
}

IObjectFactory* GetObjectFactory() {
    // Made on first use and never deleted, so a pointer to it stays good until the process ends.
    static ObjectFactory* factory = new ObjectFactory;
    return factory;
}

IMemoryFactory* GetMemoryFactory() {
    static MemoryFactory* factory = new MemoryFactory;
    return factory;
}

void* GetFactory(uint32_t factoryId) {
    if (factoryId == kObjectFactoryId) return static_cast<void*>(GetObjectFactory());
    if (factoryId == kMemoryFactoryId) return static_cast<void*>(GetMemoryFactory());
    return nullptr;
}

void Install() { win::InstallStandInModule(u"Kelmar2.dll", {{"GetFactory", reinterpret_cast<void*>(&GetFactory)}}); }

void Uninstall() { win::RemoveStandInModule(u"Kelmar2.dll"); }

std::vector<uint32_t> OutstandingObjectClassIds() {
    State& s = TheState();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    std::vector<uint32_t> ids;
    // One id per object, in the order of their addresses and not of creation; two objects of one
    // class give the id twice.
    for (auto& entry : s.objects) ids.push_back(entry.second);
    return ids;
}

size_t OutstandingBlockCount() {
    State& s = TheState();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    return s.blocks.size();
}

size_t AllocatedBlockCount() {
    State& s = TheState();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    return s.allocated;
}

void FailNextAllocations(size_t count) {
    State& s = TheState();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    // Replaces what is left of an earlier count and does not add to it; 0 ends the refusals.
    s.failAllocations = count;
}

}  // namespace kelmar2
