#pragma once
#include <cstdint>
#include <memory>

#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/LogHelpImpl.h"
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
    enum AnswerState : int32_t { kPending = 0, kAnswered = 4, kFailed = 5 };
    enum TimerId : uint32_t { kWatchdogTimer = 0, kSaveTimer = 1, kCreateTimer = 2, kRefreshTimer = 3 };
    static constexpr uint32_t kTimerMilliseconds = 50000;
    static constexpr uint32_t kRequestTimeoutMilliseconds = 6000;

    CPersonalResourceServerInfoManager();
    ~CPersonalResourceServerInfoManager() override;

    bool Initialize(const LoginInfo* login, IPersonalResourceServerInfoManagerEvent* sink) override;
    bool RequestDetailIdento() override;
    void RequestRefreshMoney() override;
    int32_t GetUserItemList(const UserItemList** out) override;
    int32_t GetAvatarProfile(const AvatarProfileInfo** out) override;
    int32_t GetSex() override { return m_sex == 2 ? 2 : 1; }
    void SaveAvatarInfo(ChangeAvatarInfo* change) override;
    void CreateAvatarInfo(const ::CreateAvatarInfo* record) override;
    bool RegisterProtocolHandlers() override;
    int32_t OnRegister() override { return 1; }

    // Answers, as the handlers' sinks hear them.
    void OnDetailAnswer(const BaseIdentoInfo* answer);
    void OnAvatarProfileAnswer(const AvatarProfileInfo* answer);
    void OnItemListAnswer(const UserItemList* answer);
    void OnSaveAnswer(const AvatarChangeAnswer* answer);
    void OnCreateAnswer(const AvatarChangeAnswer* answer);
    void OnSystemMessages(const void* list, uint32_t length);
    void OnRequestTimeout(uint32_t protocolId);
    void OnTimer(uint32_t timerId);
    void OnItemQueryResponse(uint32_t cookie, int32_t error, uint32_t count, const ItemQueryEntry* items);

private:
    template <class E>
    class Sink;
    class DetailSink;
    class AvatarSink;
    class ItemListSink;
    class SaveSink;
    class CreateSink;
    class SystemMessageSink;
    class TimerSink;
    class ItemDataSink;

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
    T* CreateHandler(uint32_t classId);
    void ReleaseHandler(IObject* handler);

    LoginInfo m_login;
    IPersonalResourceServerInfoManagerEvent* m_sink = nullptr;

    IGetAllProfileProtocolHandler* m_pAllProfile = nullptr;
    IListUserItemProtocolHandler* m_pListUserItem = nullptr;
    IRequestAvatarProfileProtocol* m_pAvatarHandler = nullptr;
    IGetBaseIdentoProtocol* m_pBaseIdento = nullptr;
    ICreateAvatarProfileProtocol* m_pCreateAvatar = nullptr;
    ISystemMessageProtocol* m_pSystemMessage = nullptr;
    ISaveAvatarProfileProtocol* m_pSaveAvatar = nullptr;   // the host's shared handler, borrowed
    IQuilletProtocolHandlerHost* m_pHost = nullptr;
    ITimeout2* m_timers[4] = {nullptr, nullptr, nullptr, nullptr};

    std::unique_ptr<DetailSink> m_detailSink;
    std::unique_ptr<AvatarSink> m_avatarSink;
    std::unique_ptr<ItemListSink> m_itemListSink;
    std::unique_ptr<SaveSink> m_saveSink;
    std::unique_ptr<CreateSink> m_createSink;
    std::unique_ptr<SystemMessageSink> m_systemMessageSink;
    std::unique_ptr<TimerSink> m_timerSink;
    std::unique_ptr<ItemDataSink> m_itemDataSink;

    int32_t m_itemListState = kPending;
    int32_t m_detailState = kPending;
    int32_t m_avatarState = kPending;
    int32_t m_systemMessageState = kPending;
    bool m_firstDetailDelivered = false;
    std::unique_ptr<UserItemList> m_pUserItemList;
    std::unique_ptr<AvatarProfileInfo> m_pAvatarProfile;

    uint32_t m_sex = 0;   // 0 until known
    ChangeAvatarInfo m_pendingChange;
    ::CreateAvatarInfo m_pendingCreate;
    uint32_t m_itemQueryCookie = 0;
    int32_t m_resendBudget = 1;
};
