#pragma once
// Mix-in of a logic object that talks to servers: the hall's protocol-handler factory (host
// context operation 5) and the creation and release of base connections and protocol handlers
// through it, with the object itself as owner. Each operation answers 1 on success and 0 when the
// context, the factory or the object is missing; none of them logs or throws. A handler of
// another interface than the one asked for is released again and counts as missing.
//
//   class CPersonalResourceServerInfoManager : public ILogicObjectImpl<...>,
//                                              public TBaseProtocolHandlerHelper<CPersonalResourceServerInfoManager> {...};
#include <cstdint>
#include <type_traits>

#include "core/protocol/ScopedHandler.h"
#include "platform/sdk/IHostContext.h"
#include "platform/sdk/IObject.h"
#include "platform/sdk/IProtocolHandlerFactory.h"

template <class C>
class TBaseProtocolHandlerHelper {
public:
    int32_t GetProtocolHandlerFactory(IProtocolHandlerFactory*& out) {
        IHostContext* context = Self().HostContext();
        IProtocolHandlerFactory* factory = context ? context->GetProtocolHandlerFactory() : nullptr;
        if (!factory) return 0;
        out = factory;
        return 1;
    }

    // out is untouched when the answer is 0.
    template <class T>
    int32_t CreateBaseProtocolHandler(const char16_t* moduleName, uint32_t classId, T*& out) {
        return Create(true, moduleName, classId, out);
    }
    template <class T>
    int32_t ReleaseBaseProtocolHandler(T* connection, uint32_t flag = 0) {
        return Take(true, connection, flag);
    }
    template <class T>
    int32_t CreateProtocolHandler(const char16_t* moduleName, uint32_t classId, T*& out) {
        return Create(false, moduleName, classId, out);
    }
    template <class T>
    int32_t ReleaseProtocolHandler(T* handler, uint32_t flag = 0) {
        return Take(false, handler, flag);
    }
    // Fills an empty holder with a new handler of the module's class; true when the holder holds
    // one, also when it already did.
    template <class H>
    bool CreateScopedHandler(const char16_t* moduleName, uint32_t classId, ScopedHandler<H>& holder) {
        if (holder) return true;
        H* handler = nullptr;
        if (!CreateProtocolHandler(moduleName, classId, handler)) return false;
        holder.Reset(Self().HostContext(), handler);
        return true;
    }

protected:
    TBaseProtocolHandlerHelper() = default;
    ~TBaseProtocolHandlerHelper() = default;

private:
    C& Self() { return static_cast<C&>(*this); }

    template <class T>
    static IObject* ToObject(T* object) {
        if constexpr (std::is_base_of_v<IObject, T>)
            return static_cast<IObject*>(object);
        else
            return dynamic_cast<IObject*>(object);
    }

    template <class T>
    int32_t Create(bool connection, const char16_t* moduleName, uint32_t classId, T*& out) {
        IProtocolHandlerFactory* factory = nullptr;
        if (!moduleName || !GetProtocolHandlerFactory(factory)) return 0;
        IObject* owner = Self().ObjectPart();
        IObject* object = connection ? factory->CreateBaseProtocolHandler(owner, moduleName, classId)
                                     : factory->CreateProtocolHandler(owner, moduleName, classId);
        if (!object) return 0;
        T* typed = nullptr;
        if constexpr (std::is_same_v<T, IObject>)
            typed = object;
        else
            typed = dynamic_cast<T*>(object);
        if (!typed) {
            if (connection)
                factory->ReleaseBaseProtocolHandler(object, 0);
            else
                factory->ReleaseProtocolHandler(object, 0);
            return 0;
        }
        out = typed;
        return 1;
    }

    template <class T>
    int32_t Take(bool connection, T* object, uint32_t flag) {
        IProtocolHandlerFactory* factory = nullptr;
        if (!object || !GetProtocolHandlerFactory(factory)) return 0;
        IObject* part = ToObject(object);
        if (!part) return 0;
        const int32_t answer =
            connection ? factory->ReleaseBaseProtocolHandler(part, flag) : factory->ReleaseProtocolHandler(part, flag);
        return answer ? 1 : 0;
    }
};
