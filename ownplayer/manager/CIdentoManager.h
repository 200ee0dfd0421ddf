#pragma once
#include <array>
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <memory>
#include <string>

#include "core/framework/GlobalSubscription.h"
#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/links/ISignIdentity.h"
#include "core/protocol/ScopedHandler.h"
#include "ownplayer/interfaces/IFamilyInfoManagerEvent.h"
#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/interfaces/IIdentoManagerEvent.h"
#include "ownplayer/interfaces/IPersonalResourceServerInfoManagerEvent.h"
#include "ownplayer/manager/CIdentoConfigFile.h"
#include "ownplayer/records/BaseIdentoInfo.h"
#include "ownplayer/records/GameFeelingBlock.h"
#include "ownplayer/records/IdentoBriefInfo.h"
#include "ownplayer/records/IdentoItemSummary.h"
#include "ownplayer/records/LoginInfo.h"
#include "ownplayer/records/RegionInfo.h"
#include "ownplayer/records/TelluBaseUserInfo.h"
#include "ownplayer/records/VipDateInfo.h"
#include "platform/sdk/ICommonNotifyDispatcher.h"
#include "platform/sdk/IGameRepositoryManager.h"
#include "platform/sdk/IPersonalResourceProtocols.h"

class IPersonalResourceServerInfoManager;
class IFamilyInfoManager;
class IIdentoUIManager;
class ITelluDownloadMissionAward;
class IQuilletProtocolHandlerHost;
struct AvatarChangeAnswer;
struct UserVipInfo;

// The hub of the own player's data: builds the record from the login data, the settings file and
// the servers' answers, serves it through IIdentoManager and tells IIdentoManagerEvent listeners.
class CIdentoManager
    : public IEventProducerImpl<CIdentoManager, IIdentoManagerEvent,
                                ILogicObjectImpl<kIdentoManagerClassId, 1, CIdentoManager, IIdentoManager>>,
      public ISignIdentity {
public:
    // The two records whose arrival makes the own player ready.
    enum ReadyBit : uint32_t { kDetailArrived = 1, kVipArrived = 2, kAllArrived = kDetailArrived | kVipArrived };

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = kModuleName;
    CIdentoManager();
    ~CIdentoManager() override;

    // IIdentoManager
    uint64_t GetValue64() override { return m_value64; }
    uint32_t GetUin() override { return m_baseUserInfo.Get<TelluBaseUserInfo::Uin>(); }
    const char16_t* GetNickName() override { return m_nickName.c_str(); }
    int16_t GetFaceId() override { return static_cast<int16_t>(m_brief.Get<IdentoBriefInfo::FaceId>() & 0xFFFF); }
    bool GetAccount(char16_t* buffer, int32_t length) override;
    bool GetClientKeyHex(char16_t* buffer, int32_t length) override;
    bool IsLumoraSuperPlayer() override;
    int32_t GetDetailValue1() override { return m_detail.Get<BaseIdentoInfo::DetailValue1>(); }
    int32_t GetDetailValue2() override { return m_detail.Get<BaseIdentoInfo::DetailValue2>(); }
    void RequestRefreshMoney() override;
    void SetStateValue(uint32_t value) override;
    bool StartInitialize(void* a, void* b) override;
    bool GetExtBlock248(void* out) override;
    bool GetSignatureHex(char16_t* buffer, int32_t length) override { return GetClientKeyHex(buffer, length); }
    int32_t GetDetailIdento(void* out) override;
    int32_t GetUserItemList(const UserItemList** out) override;
    int32_t GetAvatarProfile(const AvatarProfileInfo** out) override;
    const LoginInfo* GetLoginInfo() override { return &m_loginInfo; }
    int32_t GetSex() override;
    void OpenSelfSetting(int32_t page) override;
    void SetValue64(uint32_t low, uint32_t high) override;
    uint32_t GetElapsedSinceInit() override;
    uint32_t GetServerTime() override;
    uint32_t GetOnlineState() override { return m_onlineState; }
    void SetOnlineState(uint32_t value) override;
    bool IsRegionValid() override { return m_region.IsValid(); }
    const char16_t* GetRegionText1() override { return RegionText(0); }
    const char16_t* GetRegionText2() override { return RegionText(1); }
    const char16_t* GetRegionText3() override { return RegionText(2); }
    const char16_t* GetRegionText4() override { return RegionText(3); }
    const char16_t* GetRegionText5() override { return RegionText(6); }
    const char16_t* GetRegionText6() override { return RegionText(4); }
    const char16_t* GetRegionText7() override { return RegionText(5); }
    const RegionInfo* GetRegionInfo() override { return &m_region; }
    int32_t GetAge() override { return m_age; }
    bool NotifyChangeRegion(const RegionInfo* region) override;
    bool NotifyChangeGameFeeling(const void* block) override;
    void CreateAvatarInfo(const ::CreateAvatarInfo* record) override;
    void GetBaseBlock128(void* out) override;
    void SaveAvatarInfo(ChangeAvatarInfo* change) override;
    int32_t GetPhotoVisible() override;
    bool HasPhoto() override { return FlagBit(BaseIdentoInfo::kHasPhotoBit); }
    bool IsCertified() override { return FlagBit(BaseIdentoInfo::kCertifiedBit); }
    bool IsFlag30Clear() override { return !FlagBit(BaseIdentoInfo::kFlag30Bit); }
    bool SavePhotoFlags(int32_t kind) override;
    bool IsIdentoReady() override { return (m_readyBits & kAllArrived) == kAllArrived; }
    void SetBusyCount(int32_t busy) override;
    int32_t GetBusyCount() override { return m_idle; }
    void NotifyChangeHavePhoto(bool value) override;
    void NotifyChangeCertification(bool value) override;
    void NotifyChangePhotoSetting(int32_t gameShowType, int32_t faceType) override;
    void ForwardUISlot8() override;
    void GetVipSnapshot(void* out) override;
    ISelfVipInfoHelper* GetSelfVipInfoHelper() override;
    SelfFaceImage GetSelfFaceImage(SelfFaceImage* out) override;
    void ConvertPhotoFlags(void* record, IIdentoManagerEvent* sink) override;
    bool FindDetailEntry(uint16_t id, void* out) override;
    IScoreCleaner* GetScoreCleaner() override;
    IGameVipTipManager* GetGameVipTipManager() override;
    void HideIdentoUI() override;
    void GetPlayerDetailPanelManager(boost::shared_ptr<IPlayerDetailPanelManager>& out) override;
    bool GetNoticeBlock(void* out) override;
    bool GetBaseBlock12(void* out) override;
    bool RequestGameRepositoryInfo() override;
    void BeginUIOperation() override;
    void EndUIOperation() override;
    void SetCoinCount(uint32_t count) override { m_coinCount = count; }
    uint32_t GetCoinCount() override { return m_coinCount; }
    IEscapeRateCleaner* GetEscapeRateCleaner() override;
    void GetSelfSettingPanelManager(boost::shared_ptr<ISelfSettingPanelManager>& out) override;
    int32_t GetFaceType() override;
    bool IsFaceSystemEnabled() override { return m_faceSystemEnabled != 0; }
    const uint32_t* GetAvatarHistory(uint32_t* count) override;
    void SetIncognito(bool value) override { m_incognito = value; }
    bool IsIncognito() override { return m_incognito; }
    int32_t OnRegister() override;
    void SetValue64Again(uint32_t a, uint32_t b) override { SetValue64(a, b); }
    void Reserved79() override {}
    void Reserved80() override {}
    void Reserved81() override {}
    void Reserved82() override {}
    void Reserved83() override {}
    void Reserved84() override {}
    void Reserved85() override {}

    // What the sinks hear.
    void OnBaseDataIsReady();
    void OnDetailIdento(uint32_t result, const BaseIdentoInfo* record);
    void OnVipInfo(const UserVipInfo* record);
    void OnVipTimeout();
    void OnVipPair(const uint32_t* pair);
    void OnAvatarProfileApplied();
    void OnClientSex(uint32_t sex);
    void OnClientCreationResult(uint32_t result);
    void OnSaveAvatarAnswer(uint32_t result, uint32_t sentMask, const AvatarChangeAnswer* answer);
    void OnCommonNotice(const void* notice);
    void OnSystemMessages(const void* list, uint32_t length);
    void OnGameRepositoryAnswer(uint32_t a, const void* record, uint32_t length);

    // For tests and the hall program.
    const BaseIdentoInfo& DetailRecord() const { return m_detail; }
    const IdentoBriefInfo& BriefRecord() const { return m_brief; }
    const CIdentoConfigFile& ConfigFile() const { return m_configFile; }

private:
    class ClientSink final : public Sink<IPersonalResourceServerInfoManagerEvent> {
    public:
        using Sink::Sink;
        void OnStateValue(uint32_t value) override { owner().SetStateValue(value); }
        void OnDetailIdento(uint32_t result, const BaseIdentoInfo* record) override {
            owner().OnDetailIdento(result, record);
        }
        void OnResourceInfoUpdated() override { owner().FireEvent(&IIdentoManagerEvent::OnResourceInfoUpdated); }
        void OnBaseInfo() override { owner().OnAvatarProfileApplied(); }
        void OnSaveAvatarInfo(uint32_t result, uint32_t mask, const AvatarChangeAnswer* answer) override {
            owner().OnSaveAvatarAnswer(result, mask, answer);
        }
        void OnResourceResult(uint32_t result) override { owner().OnClientCreationResult(result); }
        void OnResourceInfoNotified(uint32_t sex) override { owner().OnClientSex(sex); }
        void OnSystemMessages(const void* list, uint32_t length) override { owner().OnSystemMessages(list, length); }
        void OnOnlineState(uint32_t value) override { owner().SetOnlineState(value); }
    };
    class GameRepositorySink final : public Sink<IGameRepositoryManagerEvent> {
    public:
        using Sink::Sink;
        void OnBaseDataIsReady() override { owner().OnBaseDataIsReady(); }
        void OnGameListChanged() override {}
    };
    class RepositoryProtocolsSink final : public Sink<IGameRepositoryProtocolsQuilletEvent> {
    public:
        using Sink::Sink;
        void OnResponse(uint32_t a, const void* record, uint32_t length) override {
            owner().OnGameRepositoryAnswer(a, record, length);
        }
    };
    class VipSink final : public Sink<IFetchUserVipInfoProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override { owner().OnVipTimeout(); }
        void OnResponseFetchUserVipInfo(const UserVipInfo* record) override { owner().OnVipInfo(record); }
        void OnVipPair(const uint32_t* pair) override { owner().OnVipPair(pair); }
    };
    class NoticeSink final : public Sink<ICommonNotifyDispatcherEvent> {
    public:
        using Sink::Sink;
        void OnNotifyCommonNotice(const void* notice) override { owner().OnCommonNotice(notice); }
    };
    class FamilySink final : public Sink<IFamilyInfoManagerEvent> {
    public:
        using Sink::Sink;
        void OnRefreshFamilyInfo(const uint32_t*, int32_t) override {}
        void OnRefreshPositionInfo() override {}
    };

    // Creates classId into holder and initialises it; null, logged and released, when either fails.
    template <class T, class Initialise>
    T* CreateSubObject(uint32_t classId, HostObject<T>& holder, Initialise initialise, const char16_t* createFailed,
                       const char16_t* initialiseFailed);
    bool ReadLoginData();
    void SetBaseInfo();
    void CreateSubObjects();
    int32_t ReadFaceSwitch();
    void ReadIncognito();
    void ReadyCheck();
    bool SocialSystemHandsOut(const IEventProducer* dispatcher) const;
    void RefreshNickFromProfile();
    void SaveNickNameAsProfileNick();
    void PushAvatarPart();
    void CreateDownloadGift();
    void SetNickName(const std::u16string& nick);
    void UpdateRegionTexts();
    void UpdateHistoryCopy();
    void TakeVipSnapshot();
    void WriteFaceInfo();
    void WritePhotoVisible();
    void ReportFaceChange();
    bool CheckDetailRecord(const BaseIdentoInfo& record);
    const char16_t* RegionText(int index) const;
    bool FlagBit(uint32_t bit) const { return (m_detail.Get<BaseIdentoInfo::FlagWord>() >> bit) & 1; }
    void SetFlagBit(uint32_t bit, bool on);
    void SetSecondFlagBit(uint32_t bit, bool on);
    int32_t DetailPhotoVisible() const;
    int32_t DetailFaceType() const;

    LoginInfo m_loginInfo;
    TelluBaseUserInfo m_baseUserInfo;
    BaseIdentoInfo m_detail;
    IdentoBriefInfo m_brief;
    IdentoItemSummary m_summary;
    RegionInfo m_region;
    VipDateInfo m_vipDate;
    GameFeelingBlock m_unusedBlock;
    CIdentoConfigFile m_configFile;

    ClientSink m_clientSink{this};
    GameRepositorySink m_gameRepositorySink{this};
    RepositoryProtocolsSink m_repositoryProtocolsSink{this};
    VipSink m_vipSink{this};
    NoticeSink m_noticeSink{this};
    FamilySink m_familySink{this};

    std::u16string m_nickName;
    std::array<std::u16string, 7> m_regionTexts;
    std::array<uint32_t, BaseIdentoInfo::kMaxHistory> m_history{};
    uint32_t m_historyCount = 0;

    int32_t m_loginDataPresent = 0;
    uint32_t m_readyBits = 0;
    int32_t m_saveInProgress = 0;
    int32_t m_busyCount = 0;
    int32_t m_idle = 1;
    uint32_t m_stateValue = 0xFFFFFFFFu;
    uint32_t m_onlineState = 0xFFFFFFFFu;
    uint64_t m_value64 = ~0ull;
    uint32_t m_coinCount = 0;
    int32_t m_gameVip = 0;
    int32_t m_faceSystemEnabled = 1;
    bool m_incognito = false;
    int32_t m_nickNameSet = 0;
    uint32_t m_detailTick = 0;
    int32_t m_age = 0;

    // Declaration order is release order, read from the bottom up: the destructor lets the VIP
    // handler, the repository subscriptions and the registrations go first; then the notice sink
    // and the sub-objects' sinks leave, and the sub-objects are released from the detail-panel
    // manager and the client on.
    boost::shared_ptr<ISelfSettingPanelManager> m_pSelfSettingPanelManager;
    HostObject<ITelluDownloadMissionAward> m_downloadGift;
    HostObject<IEscapeRateCleaner> m_escapeRateCleaner;
    HostObject<IGameVipTipManager> m_gameVipTipManager;
    HostObject<IScoreCleaner> m_scoreCleaner;
    HostObject<ISelfVipInfoHelper> m_vipHelper;
    HostObject<IIdentoUIManager> m_uiManager;
    HostObject<IFamilyInfoManager> m_familyInfoManager;
    HostObject<IPersonalResourceServerInfoManager> m_resourceClient;
    // First of the sub-objects to go: its open panels use the others while they uninitialise.
    SharedHostObject<IPlayerDetailPanelManager> m_detailPanelManager;
    ScopedSink<> m_familyObservation{&m_familySink};
    ScopedSink<> m_clientObservation{&m_clientSink};
    // The dispatcher and the protocol host belong to the social system, which the hall may release
    // first: they are touched only while the social system still hands them out.
    ScopedSink<> m_noticeObservation{&m_noticeSink};
    GlobalSubscription m_gameRepository{&m_gameRepositorySink};
    ScopedSink<> m_repositoryProtocolsObservation{&m_repositoryProtocolsSink};
    ScopedHandler<IFetchUserVipInfoProtocolHandler> m_vipHandler{&m_vipSink, &::SocialSystemHandsOut};
};
