#pragma once
// Web-game notices (common notices of type 4) as system messages of type 19 for the
// system-message manager (global 0x70003). A game's notices appear only when the hall's
// configuration store does not switch the game off ("snswebgamenotice", absent counts as on) and
// the player switched them on in the own settings file ("SNSNotice" of "Config.ini", default off).
// The hall creates this by class id once the social system root is there, and finalises it before
// the root.
#include <cstdint>

#include "core/files/TINIFileManipulate.h"
#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "platform/sdk/ICommonNotifyDispatcher.h"
#include "platform/sdk/IDecodeHelper.h"
#include "social/interfaces/ISNSWebGameNoticeHandler.h"

class CSNSWebGameNoticeHandler final
    : public ILogicObjectImpl<kSNSWebGameNoticeHandlerClassId, 1, CSNSWebGameNoticeHandler,
                              IEventProducerImpl<CSNSWebGameNoticeHandler, IEvent, ISNSWebGameNoticeHandler>>,
      public TINIFileManipulate<CSNSWebGameNoticeHandler> {
public:
    static constexpr const char16_t* kStoreSection = u"snswebgamenotice";
    static constexpr const char16_t* kUserSection = u"SNSNotice";
    static constexpr const char16_t* kUserFile = u"Config.ini";

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"CSNSWebGameNoticeHandler";
    CSNSWebGameNoticeHandler();
    ~CSNSWebGameNoticeHandler() override;

    bool Initialize() override;
    void Finalize() override;

    // The notice entry, for the fuzz target and tests without a dispatcher.
    void OnNotifyCommonNoticeForTesting(const void* notice) { OnNotice(notice); }

private:
    class NoticeSink final : public Sink<ICommonNotifyDispatcherEvent> {
    public:
        using Sink::Sink;
        void OnNotifyCommonNotice(const void* notice) override { owner().OnNotice(notice); }
    };

    void OnNotice(const void* notice);
    // The game's two switches, in the store and in the player's own file.
    bool GameSwitchedOn(uint16_t gameId);
    bool DispatcherHandedOut(const IEventProducer* dispatcher) const;

    NoticeSink m_noticeSink{this};
    ICommonNotifyDispatcher* m_dispatcher = nullptr;  // borrowed from the social root
    // Released from the last up: the reader, then the subscription.
    ScopedSink<> m_dispatcherObservation{&m_noticeSink};
    FactoryObject<IDecodeHelper> m_reader{[](IDecodeHelper* reader) { reader->Detach(); }};
};
