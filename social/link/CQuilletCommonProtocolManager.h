#pragma once
// The social link's shared protocol handlers: five Wendrop.dll handlers that several classes
// listen to (messenger-friend groups, cross-server queries, report pushes, the game channel and the
// avatar save). The handler host makes this once, and it makes the handlers, binds them to the
// link and hands them out by name; users subscribe on them and never release them.
//
//   CQuilletCommonProtocolManager* manager = ...;   // class 0x90aa of Idento.dll
//   if (!manager->Initialize(host)) ...             // the host's own Initialize fails
//   IQuilletProtocolHandler* cross = manager->GetHandlerByName(u"QUILLET_QUERY_CROSS_SVR_PROTOCOL");
//   ...
//   manager->Finalize();                            // before the host unbinds the rest
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/protocol/TBaseProtocolHandlerHelper.h"
#include "platform/sdk/IEvent.h"
#include "platform/sdk/IQuilletProtocolHandler.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "social/interfaces/IQuilletCommonProtocolMananger.h"

class CQuilletCommonProtocolManager final
    : public ILogicObjectImpl<
          kQuilletCommonProtocolManagerClassId, 1, CQuilletCommonProtocolManager,
          IEventProducerImpl<CQuilletCommonProtocolManager, IEvent, IQuilletCommonProtocolMananger>>,
      public TBaseProtocolHandlerHelper<CQuilletCommonProtocolManager> {
public:
    static constexpr size_t kHandlerCount = 5;

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CQuilletCommonProtocolManager";
    // Without Finalize the handlers still go back to the factory (see the .cpp for the host).
    ~CQuilletCommonProtocolManager() override;

    bool Initialize(IQuilletProtocolHandlerHost* host) override;
    void Finalize() override;
    IQuilletProtocolHandler* GetHandlerByName(std::u16string name) override;

    // The handler of row `index` (creation order), or null.
    IQuilletProtocolHandler* HandlerForTesting(size_t index) const {
        return index < kHandlerCount ? m_slots[index].handler : nullptr;
    }

private:
    struct Slot {
        IQuilletProtocolHandler* handler = nullptr;  // made through the factory, owned
        bool inserted = false;                       // the host took it
    };

    // Takes every handler out of the host (when leaveHost), out of the map and back to the factory.
    void ReleaseHandlers(bool leaveHost);

    IQuilletProtocolHandlerHost* m_host = nullptr;  // borrowed
    std::array<Slot, kHandlerCount> m_slots{};
    std::map<std::u16string, IQuilletProtocolHandler*> m_byName;
};
