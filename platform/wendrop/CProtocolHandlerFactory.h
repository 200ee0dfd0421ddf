#pragma once
#include <cstdint>
#include <map>

#include "platform/sdk/IProtocolHandlerFactory.h"

namespace wendrop {

// Makes stand-in connections and handlers from the catalogue and takes back only what it made.
class CProtocolHandlerFactory final : public IProtocolHandlerFactory {
public:
    CProtocolHandlerFactory() = default;
    virtual ~CProtocolHandlerFactory() = default;

    void Reserved0() override {}
    void Reserved1() override {}
    IObject* CreateBaseProtocolHandler(IObject* owner, const char16_t* moduleName, uint32_t classId) override;
    int32_t ReleaseBaseProtocolHandler(IObject* connection, uint32_t flag) override;
    IObject* CreateProtocolHandler(IObject* owner, const char16_t* moduleName, uint32_t classId) override;
    int32_t ReleaseProtocolHandler(IObject* handler, uint32_t flag) override;

    struct HandedOut {
        uint32_t classId;
        bool connection;
    };
    const std::map<IObject*, HandedOut>& Outstanding() const { return m_outstanding; }

private:
    IObject* Create(bool connection, IObject* owner, const char16_t* moduleName, uint32_t classId);
    int32_t Take(bool connection, IObject* object, const char* operation);

    std::map<IObject*, HandedOut> m_outstanding;
};

}  // namespace wendrop
