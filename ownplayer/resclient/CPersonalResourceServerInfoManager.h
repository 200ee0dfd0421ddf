/*
 * Gathers every callback of the personal-resource exchange into one object. Small nested sinks
 * turn a handler's answer, time-out or timer event into a call on one owner method, and those
 * methods work on the shared state kept below: the answer states, the two records, the pending
 * requests and the item-query cookie. Control runs from Initialize, which makes the handlers,
 * through RegisterProtocolHandlers, which puts five of them into the social host, to the requests,
 * whose results go to the single event sink. The order of the data members matters, because it
 * fixes the order in which sinks and handlers are released.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/LogHelpImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/protocol/ScopedHandler.h"
#include "ownplayer/interfaces/IPersonalResourceServerInfoManager.h"
#include "ownplayer/interfaces/IPersonalResourceServerInfoManagerEvent.h"
#include "ownplayer/records/AvatarChangeAnswer.h"
#include "ownplayer/records/AvatarProfileInfo.h"
#include "ownplayer/records/ChangeAvatarInfo.h"
#include "ownplayer/records/CreateAvatarInfo.h"
#include "ownplayer/records/LoginInfo.h"
#include "ownplayer/records/UserItemList.h"
#include "platform/sdk/IItemDataManager.h"
#include "platform/sdk/IPersonalResourceProtocols.h"
#include "platform/sdk/ITimeout2.h"
#include "platform/sdk/ITimeoutEvent2.h"

class IQuilletProtocolHandlerHost;

// The own player's client of the personal-resource server: asks for the whole profile, keeps the
// avatar profile and the item list, sends profile changes and the first-avatar creation, and
// reports everything to the one sink the own-player manager hands in.
class CPersonalResourceServerInfoManager
    : public IEventProducerImpl<CPersonalResourceServerInfoManager, IPersonalResourceServerInfoManagerEvent,
                                ILogicObjectImpl<kPersonalResourceClientClassId, 1, CPersonalResourceServerInfoManager,
                                                 IPersonalResourceServerInfoManager>> {
public:
    // The values are not consecutive, so compare by name. A state is not what the getters return:
    // they answer 1 with a record, and GetUserItemList answers -1 after a failed list.
    enum AnswerState : int32_t { kPending = 0, kAnswered = 4, kFailed = 5 };
    // The ids run from 0 to 3, matching the four entries of m_timers. A new id needs a new entry
    // there too.
    enum TimerId : uint32_t { kWatchdogTimer = 0, kSaveTimer = 1, kCreateTimer = 2, kRefreshTimer = 3 };
    // Much longer than the request time-out below: a request and its one resend have both timed
    // out after 12000 ms, well before a guard timer ends at 50000 ms.
    static constexpr uint32_t kTimerMilliseconds = 50000;
    static constexpr uint32_t kRequestTimeoutMilliseconds = 6000;

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"CPersonalResourceServerInfoManager ----";
    CPersonalResourceServerInfoManager();
    ~CPersonalResourceServerInfoManager() override;
    CPersonalResourceServerInfoManager(const CPersonalResourceServerInfoManager&) = delete;
    CPersonalResourceServerInfoManager& operator=(const CPersonalResourceServerInfoManager&) = delete;

    // Answers false for a null login record or when a handler cannot be created. In the second
    // case the handlers already made are released before the call returns.
    bool Initialize(const LoginInfo* login, IPersonalResourceServerInfoManagerEvent* sink) override;
    bool RequestDetailIdento() override;
    void RequestRefreshMoney() override;
    // Answers 0 when out is null, 1 with the kept list, and -1 with *out set to null after a
    // failed answer. The list stays owned by the manager.
    int32_t GetUserItemList(const UserItemList** out) override;
    int32_t GetAvatarProfile(const AvatarProfileInfo** out) override;
    // Folds everything but 2 into 1, so callers get 1 while m_sex is still 0.
    int32_t GetSex() override { return m_sex == 2 ? 2 : 1; }
    // Without the shared save handler nothing is sent and no timer starts: the sink hears result
    // 65540 before the call returns, along with the change's own mask.
    void SaveAvatarInfo(ChangeAvatarInfo* change) override;
    // The leading :: is required, because inside the class the plain name finds this method and
    // not the record type.
    void CreateAvatarInfo(const ::CreateAvatarInfo* record) override;
    bool RegisterProtocolHandlers() override;

    // Answers, as the handlers' sinks hear them.
    void OnDetailAnswer(const BaseIdentoInfo* answer);
    // A sex of 1 or 2 in the answer wins; another value, such as 0 or 9, falls back to the login
    // data. An answer claiming more worn items than the record holds, such as 257, is dropped
    // whole and the earlier profile stays.
    void OnAvatarProfileAnswer(const AvatarProfileInfo* answer);
    // A count the record cannot hold, such as 300, leaves the kept list alone, while an answer
    // with a failure result takes the list away from GetUserItemList.
    void OnItemListAnswer(const UserItemList* answer);
    // The save handler is shared, so answers to other senders arrive here as well. One whose
    // source marker is not 'P' is ignored and leaves the guard timer running.
    void OnSaveAnswer(const AvatarChangeAnswer* answer);
    void OnCreateAnswer(const AvatarChangeAnswer* answer);
    void OnSystemMessages(const void* list, uint32_t length);
    void OnRequestTimeout(uint32_t protocolId);
    void OnTimer(uint32_t timerId);
    // An answer counts only if its cookie matches the one of the open query.
    void OnItemQueryResponse(uint32_t cookie, int32_t error, uint32_t count, const ItemQueryEntry* items);

private:
    // This sink also serves the whole-profile handler, which is why its time-out passes the
    // protocol id on: the owner needs it to tell the two requests apart.
    class DetailSink final : public Sink<IGetBaseIdentoProtocolEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t id) override { owner().OnRequestTimeout(id); }
        void OnResponseGetBaseIdento(const BaseIdentoInfo* answer) override { owner().OnDetailAnswer(answer); }
    };
    class AvatarSink final : public Sink<IRequestAvatarProfileProtocolEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t id) override { owner().OnRequestTimeout(id); }
        void OnResponse(const AvatarProfileInfo* answer) override { owner().OnAvatarProfileAnswer(answer); }
    };
    class ItemListSink final : public Sink<IListUserItemProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t id) override { owner().OnRequestTimeout(id); }
        void OnResponse(const UserItemList* answer) override { owner().OnItemListAnswer(answer); }
    };
    class SaveSink final : public Sink<ISaveAvatarProfileProtocolEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t id) override { owner().OnRequestTimeout(id); }
        void OnResponseSaveAvatar(const AvatarChangeAnswer* answer) override { owner().OnSaveAnswer(answer); }
    };
    class CreateSink final : public Sink<ICreateAvatarProfileProtocolEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t id) override { owner().OnRequestTimeout(id); }
        void OnResponseCreateAvatar(const AvatarChangeAnswer* answer) override { owner().OnCreateAnswer(answer); }
    };
    class SystemMessageSink final : public Sink<ISystemMessageProtocolEvent> {
    public:
        using Sink::Sink;
        void OnSystemMessages(const void* list, uint32_t length) override { owner().OnSystemMessages(list, length); }
    };
    class TimerSink final : public Sink<ITimeoutEvent2> {
    public:
        using Sink::Sink;
        void OnTimeout(uint32_t id) override { owner().OnTimer(id); }
    };
    class ItemDataSink final : public Sink<IItemDataManagerEvent> {
    public:
        using Sink::Sink;
        // The unnamed argument is dropped here; the owner does not get it.
        void OnItemQueryResponse(uint32_t cookie, int32_t error, uint32_t, uint32_t count,
                                 const ItemQueryEntry* items) override {
            owner().OnItemQueryResponse(cookie, error, count, items);
        }
    };

    bool CreateHandlers();
    void ReleaseHandlers();
    bool SendWholeProfileRequest();
    void StartTimer(uint32_t id);
    void StopTimer(uint32_t id);
    uint32_t BaseInfoSex();
    void QueryWornItems();
    // Applies a save (isSave) or creation answer to the kept profile; the answer is the caller's copy.
    void ApplyAnswerToProfile(AvatarChangeAnswer& answer, bool isSave);
    void RebuildRegion(const AvatarChangeAnswer& answer);
    IProtocolHandlerFactory* Factory();
    template <class T>
    bool CreateHandler(uint32_t classId, ScopedHandler<T>& holder);
    void LeaveHost();
    // Static, so that it can be handed to FactoryObject as a plain function when m_timers is
    // initialised.
    static void StopTimeout(ITimeout2* timer) { timer->Stop(); }
    static void CloseAvatarHandler(IRequestAvatarProfileProtocol* handler) { handler->Close(); }
    bool HostStillHandedOut() const;

    LoginInfo m_login;
    IPersonalResourceServerInfoManagerEvent* m_sink = nullptr;

    int32_t m_itemListState = kPending;
    int32_t m_detailState = kPending;
    int32_t m_avatarState = kPending;
    int32_t m_systemMessageState = kPending;
    // Lets the sink hear OnDetailIdento for the first successful detail only; later ones still
    // raise OnStateValue.
    bool m_firstDetailDelivered = false;
    std::unique_ptr<UserItemList> m_pUserItemList;
    std::unique_ptr<AvatarProfileInfo> m_pAvatarProfile;

    uint32_t m_sex = 0;  // 0 until known
    // A save time-out comes without an answer record, so the mask it reports has to be remembered
    // from the request.
    ChangeAvatarInfo m_pendingChange;
    ::CreateAvatarInfo m_pendingCreate;
    uint32_t m_itemQueryCookie = 0;
    // One resend in all: the first whole-profile time-out takes this from 1 to 0 and sends again,
    // the second sends nothing.
    int32_t m_resendBudget = 1;

    // The sinks stand before the handlers that take their addresses. Members are destroyed in
    // reverse order, so each sink outlives the handler that points to it.
    DetailSink m_detailSink{this};
    AvatarSink m_avatarSink{this};
    ItemListSink m_itemListSink{this};
    SaveSink m_saveSink{this};
    CreateSink m_createSink{this};
    SystemMessageSink m_systemMessageSink{this};
    TimerSink m_timerSink{this};
    ItemDataSink m_itemDataSink{this};

    // Declaration order is release order, read from the bottom up, once the destructor has taken
    // the inserted handlers out of the host: each handler's sink leaves before the handler goes.
    FactoryObject<ITimeout2> m_timers[4] = {
        FactoryObject<ITimeout2>(StopTimeout), FactoryObject<ITimeout2>(StopTimeout),
        FactoryObject<ITimeout2>(StopTimeout), FactoryObject<ITimeout2>(StopTimeout)};
    // The social protocol host and its shared save handler belong to the social system, which the
    // hall may release first: they are touched only while the social system still hands the host out.
    ScopedHandler<IGetBaseIdentoProtocol> m_baseIdento{&m_detailSink, &::SocialSystemHandsOut};
    // The one protocol handler here with a function of its own for closing.
    ScopedHandler<IRequestAvatarProfileProtocol> m_avatarHandler{&m_avatarSink, &::SocialSystemHandsOut,
                                                                 CloseAvatarHandler};
    ScopedHandler<ICreateAvatarProfileProtocol> m_createAvatar{&m_createSink, &::SocialSystemHandsOut};
    IQuilletProtocolHandlerHost* m_pHost = nullptr;
    ISaveAvatarProfileProtocol* m_pSaveAvatar = nullptr;  // the host's shared handler, borrowed
    // Only this registration belongs to the manager, not the handler behind it, which may be
    // destroyed first.
    ScopedSink<> m_saveObservation{&m_saveSink};
    ScopedHandler<IListUserItemProtocolHandler> m_listUserItem{&m_itemListSink, &::SocialSystemHandsOut};
    // The whole-profile request's time-out is heard on the detail sink.
    ScopedHandler<IGetAllProfileProtocolHandler> m_allProfile{&m_detailSink, &::SocialSystemHandsOut};
    // Has no social-system check, because this handler is never inserted into the social host.
    ScopedHandler<ISystemMessageProtocol> m_systemMessage{&m_systemMessageSink};
};
