/*
 * Gives a class C creation and release of skinned controls by passing itself as the template
 * argument; the static_cast to C is valid only if C derives from TUIControlManager<C>. C must
 * provide HostContext(), the way to the factory, and ObjectPart(), the owner named in each
 * creation. The create calls all end in Make, which returns a pointer of the requested interface
 * or releases the object again. The mix-in keeps no list of what it made, so the caller must hand
 * each object back through ReleaseUIObject.
 */
#pragma once
// Mix-in of a logic object C: the hall's skinned controls, created and released through the
// user-interface object factory of the owner's host context. Every operation answers 0 when the
// factory or the object is missing.
#include <cstdint>
#include <type_traits>

#include "platform/sdk/IHostContext.h"
#include "platform/sdk/ISkinControls.h"
#include "platform/sdk/IUIObjectFactory.h"

// The (module, class id) pairs some call sites create by name.
enum class FixedUIObject : uint32_t {
    SkinButton,      // "Bantry.dll" 0x1fff001
    SkinList,        // 0x1fff003
    SkinWnd,         // 0x1fff00a
    SkinToolTip,     // 0x1fff011
    SkinGifPlayer,   // 0x1fff012
    SkinADTip,       // 0x1fff017
    SkinPicture,     // 0x1fff100
    CellRenderer,    // "Harrik.dll" 0x100a006
};

// The name points at a string literal, so a pair may be copied and kept freely.
struct FixedUIObjectPair {
    const char16_t* moduleName;
    uint32_t classId;
};

// There is no default case, so compilers that check enum switches can warn when a new enumerator
// lacks its pair. The final return is reached only by a value outside the enumerators.
inline FixedUIObjectPair FixedUIObjectPairOf(FixedUIObject which) {
    switch (which) {
        case FixedUIObject::SkinButton: return {u"Bantry.dll", kSkinButtonClassId};
        case FixedUIObject::SkinList: return {u"Bantry.dll", kSkinListClassId};
        case FixedUIObject::SkinWnd: return {u"Bantry.dll", kSkinWndClassId};
        case FixedUIObject::SkinToolTip: return {u"Bantry.dll", kSkinToolTipClassId};
        case FixedUIObject::SkinGifPlayer: return {u"Bantry.dll", kSkinGifPlayerClassId};
        case FixedUIObject::SkinADTip: return {u"Bantry.dll", kSkinADTipClassId};
        case FixedUIObject::SkinPicture: return {u"Bantry.dll", kSkinPictureClassId};
        case FixedUIObject::CellRenderer: return {u"Harrik.dll", 0x100a006};
    }
    return {u"", 0};
}

template <class C>
class TUIControlManager {
public:
    int32_t GetUIObjectFactory(IUIObjectFactory*& out) {
        IHostContext* context = static_cast<C*>(this)->HostContext();
        IUIObjectFactory* factory = context ? context->GetUIObjectFactory() : nullptr;
        if (!factory) return 0;
        // Written only on success. The factory is borrowed from the context and is not released
        // here.
        out = factory;
        return 1;
    }
    // out is untouched when the answer is 0; an object of another interface is released again.
    template <class T>
    int32_t CreateUIObject(const char16_t* moduleName, uint32_t classId, T*& out) {
        // The 0 is a filler: with ex false, Make does not use the parameter.
        return Make(moduleName, classId, false, 0, out);
    }
    template <class T>
    int32_t CreateUIObjectEx(const char16_t* moduleName, uint32_t classId, uint32_t parameter, T*& out) {
        return Make(moduleName, classId, true, parameter, out);
    }
    // T comes from the caller's pointer and is not tied to the enumerator; a mismatch shows at run
    // time as answer 0.
    template <class T>
    int32_t CreateFixedUIObject(FixedUIObject which, T*& out) {
        const FixedUIObjectPair pair = FixedUIObjectPairOf(which);
        return CreateUIObject(pair.moduleName, pair.classId, out);
    }
    // The pointer is taken by value, so the caller's copy is left dangling after a release and
    // should be cleared. The factory's own answer is returned.
    template <class T>
    int32_t ReleaseUIObject(T* object, uint32_t flag = 0) {
        IUIObjectFactory* factory = nullptr;
        if (!object || !GetUIObjectFactory(factory)) return 0;
        IObject* part = AsObject(object);
        return part ? factory->ReleaseUIObject(part, flag) : 0;
    }

private:
    template <class T>
    static IObject* AsObject(T* object) {
        // An accessible, unambiguous IObject base is reached by a compile-time upcast. Otherwise
        // the cast searches the whole object at run time, which needs a polymorphic T and may give
        // null; ReleaseUIObject then releases nothing and answers 0.
        if constexpr (std::is_convertible_v<T*, IObject*>) return static_cast<IObject*>(object);
        else return dynamic_cast<IObject*>(object);
    }
    template <class T>
    int32_t Make(const char16_t* moduleName, uint32_t classId, bool ex, uint32_t parameter, T*& out) {
        IUIObjectFactory* factory = nullptr;
        if (!moduleName || !GetUIObjectFactory(factory)) return 0;
        IObject* owner = static_cast<C*>(this)->ObjectPart();
        IObject* object = ex ? factory->CreateUIObjectEx(owner, moduleName, classId, parameter)
                             : factory->CreateUIObject(owner, moduleName, classId);
        if (!object) return 0;
        T* typed = nullptr;
        if constexpr (std::is_same_v<T, IObject>) typed = object;
        else typed = dynamic_cast<T*>(object);
        if (!typed) {
            // The caller never sees this object and so could not release it; without this call it
            // would leak.
            factory->ReleaseUIObject(object, 0);
            return 0;
        }
        out = typed;
        return 1;
    }
};
