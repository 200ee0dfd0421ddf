#pragma once
// Other players' avatar profiles from the social server, by UIN. A profile received is kept (in a
// block of the hall's memory factory) until Finalize, so a later ask answers it at once; one
// request per UIN is in flight. A request the server leaves unanswered past its time-out gives
// its UIN up, so it can be asked for again.
//
//   avatars->Initialize();                               // through the social system root (0x301C)
//   if (const AvatarProfileInfo* p = avatars->GetOthersAvartarInfo(uin)) Show(p);
//   // else later: OnResponseAvatarProfile(profile) or OnResponseAvatarProfileFail(uin, result)
#include <cstdint>
#include <map>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/protocol/ScopedHandler.h"
#include "core/protocol/TBaseProtocolHandlerHelper.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "platform/sdk/IRequestOthersAvatarProfileProtocol.h"
#include "platform/sdk/IRequestOthersAvatarProfileProtocolEvent.h"
#include "social/interfaces/IGetOthersAvartarFromSvr.h"
#include "social/interfaces/IGetOthersAvartarFromSvrEvent.h"

class CGetOthersAvartarFromSvr final
    : public ILogicObjectImpl<
          kGetOthersAvartarFromSvrClassId, 1, CGetOthersAvartarFromSvr,
          IEventProducerImpl<CGetOthersAvartarFromSvr, IGetOthersAvartarFromSvrEvent, IGetOthersAvartarFromSvr>>,
      public TBaseProtocolHandlerHelper<CGetOthersAvartarFromSvr> {
public:
    static constexpr uint32_t kRequestTimeoutMilliseconds = 6000;
    static constexpr int32_t kDefaultConnectTimeout = 10;
    static constexpr int32_t kDefaultMaxConnectFailTimes = 3;

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CGetOthersAvartarFromSvr";
    ~CGetOthersAvartarFromSvr() override;

    bool Initialize() override;
    const AvatarProfileInfo* GetOthersAvartarInfo(uint32_t uin) override;
    void Finalize() override;

    // For tests: the state the rules speak of.
    std::vector<uint32_t> PendingForTesting() const;
    size_t CachedCountForTesting() const { return m_cache.size(); }
    uint32_t RequestUinForTesting() const { return m_request.Get<OthersAvatarRequest::Uin>(); }

private:
    class AvatarSink : public Sink<IRequestOthersAvatarProfileProtocolEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override { owner().OnRequestTimeout(); }
        void OnResponseAvatarProfile(const void* answer, uint32_t length) override {
            owner().OnResponseAvatarProfile(answer, length);
        }
    };

    // A UIN asked for and not yet answered, with the tick count of its request.
    struct Pending {
        uint32_t uin = 0;
        uint32_t sentTick = 0;
    };

    void OnResponseAvatarProfile(const void* answer, uint32_t length);
    void OnRequestTimeout();
    bool IsPending(uint32_t uin) const;
    void RemovePending(uint32_t uin);
    void FreeCache();

    AvatarSink m_avatarSink{this};

    IQuilletProtocolHandlerHost* m_pHost = nullptr;  // borrowed from the social system root
    std::map<uint32_t, AvatarProfileInfo*> m_cache;  // blocks of the memory factory
    std::vector<Pending> m_pending;                  // request order
    OthersAvatarRequest m_request;
    int32_t m_connectTimeout = kDefaultConnectTimeout;
    int32_t m_maxConnectFailTimes = kDefaultMaxConnectFailTimes;

    // Loses its sink, leaves the host while the social system still hands it out, is torn down
    // and released.
    ScopedHandler<IRequestOthersAvatarProfileProtocol> m_handler{
        &m_avatarSink, &SocialSystemHandsOut, [](IRequestOthersAvatarProfileProtocol* handler) { handler->Close(); }};
};
