#include "ownplayer/manager/CIdentoManager.h"

#include <cstring>
#include <string>

#include "core/files/HostPath.h"
#include "core/files/IniFileReader.h"
#include "core/links/ClickReportInfo.h"
#include "ownplayer/interfaces/IEscapeRateCleaner.h"
#include "ownplayer/interfaces/IFamilyInfoManager.h"
#include "ownplayer/interfaces/IFamilyInfoManagerEvent.h"
#include "ownplayer/interfaces/IGameVipTipManager.h"
#include "ownplayer/interfaces/IIdentoUIManager.h"
#include "ownplayer/interfaces/IPersonalResourceServerInfoManager.h"
#include "ownplayer/interfaces/IPlayerDetailPanelManager.h"
#include "ownplayer/interfaces/IScoreCleaner.h"
#include "ownplayer/interfaces/ISelfAvatarInfoCenter.h"
#include "ownplayer/interfaces/ISelfSettingPanelManager.h"
#include "ownplayer/interfaces/ISelfVipInfoHelper.h"
#include "ownplayer/interfaces/ISystemMessageManager.h"
#include "ownplayer/interfaces/ITelluDownloadMissionAward.h"
#include "ownplayer/records/AvatarChangeAnswer.h"
#include "ownplayer/records/AvatarProfileInfo.h"
#include "ownplayer/records/ChangeAvatarInfo.h"
#include "ownplayer/records/PhotoFlagsRecord.h"
#include "ownplayer/records/SizedCopy.h"
#include "ownplayer/sysmsglist/SystemMessageListDecoder.h"
#include "platform/crt/WideFormat.h"
#include "platform/sdk/IBaseDataProvider.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/ICommonNotifyDispatcher.h"
#include "platform/sdk/IDataManager.h"
#include "platform/sdk/IDecodeHelper.h"
#include "platform/sdk/IFaceImageList.h"
#include "platform/sdk/IGameRepositoryManager.h"
#include "platform/sdk/ILogin.h"
#include "platform/sdk/IPersonalResourceProtocols.h"
#include "platform/sdk/IProtocolHandlerFactory.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "platform/sdk/ISNSSystem.h"
#include "platform/sdk/IStatReportCenter.h"
#include "platform/tessaly2/Clock.h"
#include "social/interfaces/CommonNoticeInfo.h"

namespace {
constexpr uint32_t kVipRequestTimeout = 60000;
constexpr uint32_t kCoinItemId = 540010003;

const char16_t* const kFaceInfo = u"FaceInfo";
const char16_t* const kPhotoSection = u"LastPhotoVisible";

int32_t PhotoVisibleOf(uint32_t flagWord) {
    if (flagWord & (1u << BaseIdentoInfo::kPhotoVisible2Bit)) return 2;
    if (flagWord & (1u << BaseIdentoInfo::kPhotoVisible1Bit)) return 1;
    return 0;
}
int32_t FaceTypeOf(uint32_t faceWord) {
    if (faceWord & (1u << BaseIdentoInfo::kFaceType2Bit)) return 2;
    if (faceWord & (1u << BaseIdentoInfo::kFaceType1Bit)) return 1;
    return 0;
}
int32_t OneOrTwo(int64_t value) { return value == 1 || value == 2 ? static_cast<int32_t>(value) : 0; }
}  // namespace

// --- Life cycle ----------------------------------------------------------------------------------

CIdentoManager::CIdentoManager()
    : m_gameVipTipManager([](IGameVipTipManager* tips) { tips->Finalize(); }),
      m_uiManager([](IIdentoUIManager* ui) { ui->Uninitialize(); }),
      m_familyInfoManager([](IFamilyInfoManager* family) { family->Finalize(); }),
      m_detailPanelManager([](IPlayerDetailPanelManager* panel) { panel->Uninitialize(); }) {
    m_detail.Set<BaseIdentoInfo::Value12>(-100);
    m_configFile.SetLog(files::OwnerLog(this));
    m_noticeObservation.RemoveOnlyIf([this](IEventProducer* dispatcher) { return SocialSystemHandsOut(dispatcher); });
}

CIdentoManager::~CIdentoManager() {
    (void)m_configFile.Flush();  // settings of a start that never became ready
    // The hall's finalisation order: the VIP handler leaves first, then the repository's sinks and
    // this object's registrations; the members do the rest, in the order they are declared.
    m_vipHandler.Reset();
    m_repositoryProtocolsObservation.Reset();
    m_gameRepository.Reset();
    (void)UnregisterEventProducer(kIdentoManagerGlobalId);
    (void)UnregisterGlobalObject(kIdentoManagerGlobalId);
    if (m_familyInfoManager) (void)UnregisterGlobalObject(kFamilyInfoManagerGlobalId);
}

int32_t CIdentoManager::OnRegister() {
    (void)RegisterGlobalObject(kIdentoManagerGlobalId, ObjectPart());
    (void)RegisterEventProducer(kIdentoManagerGlobalId, ProducerPart());
    (void)m_gameRepository.Subscribe(HostContext(), kGameRepositoryEventId);
    return 1;
}

bool CIdentoManager::SocialSystemHandsOut(const IEventProducer* dispatcher) const {
    auto* sns = GetGlobalObject<ISNSSystem>(kSNSSystemGlobalId);
    return sns && dispatcher && ProducerOf(sns->GetCommonNotifyDispatcher()) == dispatcher;
}

template <class T, class Initialise>
T* CIdentoManager::CreateSubObject(uint32_t classId, HostObject<T>& holder, Initialise initialise,
                                   const char16_t* createFailed, const char16_t* initialiseFailed) {
    T* object = nullptr;
    if (!CreateObjectFromDll(kModuleName, classId, object)) {
        LogError(createFailed);
        return nullptr;
    }
    holder.Reset(HostContext(), object);
    if (!initialise(object)) {
        LogError(initialiseFailed);
        // Never started, so released without its finish step.
        (void)ReleaseObject(holder.Detach());
        return nullptr;
    }
    return object;
}

// --- Start ---------------------------------------------------------------------------------------

bool CIdentoManager::StartInitialize(void* a, void* b) {
    if (!a || !b) return false;
    LogTrace(u"IdentoManager::StartInitialize");
    files::GetHostFolder();
    bool result = false;
    if (ReadLoginData()) {
        SetBaseInfo();
        IIdentoUIManager* ui = nullptr;
        if (CreateObjectFromDll(kModuleName, kIdentoUIManagerClassId, ui)) {
            m_uiManager.Reset(HostContext(), ui);
            result = ui->Initialize(b, this);
        } else {
            LogError(u"IdentoManager::StartInitialize Create IdentoUIManager failed.\n");
        }
        CreateSubObjects();
    } else {
        LogError(u"Get data from logindata failed.\n");
    }
    ReadIncognito();
    return result;
}

bool CIdentoManager::ReadLoginData() {
    auto* login = GetGlobalObject<ILogin>(kLoginGlobalId);
    if (!login) {
        LogError(u"InterfaceObject value is null.\n");
        return false;
    }
    LoginInfo loginInfo;
    if (!login->GetLoginInfo(loginInfo.data())) {
        LogError(u"Get LoginInfo fail.\n");
        return false;
    }
    TelluBaseUserInfo base;
    if (!login->GetBaseUserInfo(base.data())) {
        LogError(u"Get TelluBaseUserInfo fail.\n");
        return false;
    }
    m_loginInfo = loginInfo;
    m_baseUserInfo = base;
    m_configFile.SetUin(base.Get<TelluBaseUserInfo::Uin>());
    m_loginDataPresent = 1;
    return true;
}

int32_t CIdentoManager::ReadFaceSwitch() {
    int32_t value = 1;
    if (auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId))
        store->GetInt(u"FaceSystem", u"SetFaceEnable", &value, 1);
    return value;
}

void CIdentoManager::SetBaseInfo() {
    m_brief.Set<IdentoBriefInfo::Uin>(m_baseUserInfo.Get<TelluBaseUserInfo::Uin>());
    const int32_t faceSwitch = ReadFaceSwitch();
    const uint32_t baseFace = m_baseUserInfo.Get<TelluBaseUserInfo::FaceId>();
    uint32_t faceId = baseFace;
    const files::IniFileReader config = m_configFile.Reader();
    const int64_t everSet = config.ReadInt64(kFaceInfo, u"IsEverSetFace", 0);
    if (faceSwitch && everSet != 0) {
        const int64_t stored = config.ReadInt64(kFaceInfo, u"FaceID", -1);
        if (stored != -1 && stored != 0xFFFFFFFFll) faceId = static_cast<uint32_t>(stored);
    }
    m_brief.Set<IdentoBriefInfo::FaceId>(faceId);
    LogTrace(u"IdentoManager::SetBaseInfo FaceID = %d, TelluBaseUserInfo FaceID = %d", faceId, baseFace);
    SetNickName(m_baseUserInfo.GetText<TelluBaseUserInfo::NickName>());
    m_brief.Set<IdentoBriefInfo::SexOneFlag>(m_baseUserInfo.IsSexOneFlag() ? 1 : 0);
    if (m_loginInfo.IsFlagSet(LoginInfo::kFlagGameVip)) {
        m_gameVip = 1;
        m_brief.Set<IdentoBriefInfo::GameVip>(1);
        LogTrace(u"IdentoManage::SetBaseInfo() bIsGameVip = %d", m_gameVip);
    }
    if (m_loginInfo.IsFlagSet(LoginInfo::kFlagSecondMarker)) m_brief.Set<IdentoBriefInfo::LoginFlag15>(1);
    m_noticeObservation.Reset();
}

void CIdentoManager::CreateSubObjects() {
    if (auto* client = CreateSubObject(
            kPersonalResourceClientClassId, m_resourceClient,
            [this](IPersonalResourceServerInfoManager* c) { return c->Initialize(&m_loginInfo, &m_clientSink); },
            u"Create PersonalResourceServerManager failed.\n",
            u"The intialize of PersonalResourceServerManager failed.\n"))
        (void)m_clientObservation.Observe(client);

    auto initialiseFamily = [this](IFamilyInfoManager* family) {
        return family->Initialize(GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId),
                                  GetGlobalObject<IBaseDataProvider>(kBaseDataGlobalId));
    };
    if (auto* family = CreateSubObject(kFamilyInfoManagerClassId, m_familyInfoManager, initialiseFamily,
                                       u"Create FamilyServerManager failed.\n",
                                       u"The initialize of FamilyServerManager failed.\n")) {
        (void)RegisterGlobalObject(kFamilyInfoManagerGlobalId, family);
        (void)m_familyObservation.Observe(family);
    }

    (void)GetSelfVipInfoHelper();
}

void CIdentoManager::ReadIncognito() {
    auto* data = GetGlobalObject<IDataManager>(kDataManagerGlobalId);
    if (!data) return;
    const uint32_t value = data->GetValue(u"DATAMANAGER_INCOG_GLAG");
    if (value != 0xFFFFFFFFu) {
        LogInfo(u"Get incog flag from data manager, bIncog=%d", value);
        m_incognito = value != 0;
    }
}

// --- Base data and the two records -----------------------------------------------------------------

void CIdentoManager::OnBaseDataIsReady() {
    // The settings of the two answers go into the player's file together once both arrived.
    if (!IsIdentoReady()) m_configFile.Hold();
    auto* sns = GetGlobalObject<ISNSSystem>(kSNSSystemGlobalId);
    IQuilletProtocolHandlerHost* host = sns ? sns->GetQuilletProtocolHandlerHost() : nullptr;
    IHostContext* context = nullptr;
    IProtocolHandlerFactory* factory = GetHostContext(context) ? context->GetProtocolHandlerFactory() : nullptr;
    if (host && factory) {
        // A repeated ready signal asks again through the handler already kept.
        if (!m_vipHandler) {
            IObject* object =
                factory->CreateProtocolHandler(ObjectPart(), u"Wendrop.dll", wendrop::kFetchUserVipInfoClassId);
            auto* handler = dynamic_cast<IFetchUserVipInfoProtocolHandler*>(object);
            if (object && !handler) factory->ReleaseProtocolHandler(object, 0);
            if (handler) {
                // Out of the host again before its release, so that the host never calls a
                // released handler.
                m_vipHandler.Reset(context, handler);
                (void)m_vipHandler.InsertInto(host);
            }
        }
        if (m_vipHandler) m_vipHandler->SendRequest(GetUin(), GetUin(), kVipRequestTimeout);
    }
    m_loginDataPresent = 1;
    if (m_loginDataPresent && m_resourceClient) {
        LogTrace(u"IdentoManager::RequestGetDetailIdento");
        m_resourceClient->RegisterProtocolHandlers();
        m_resourceClient->RequestDetailIdento();
    }
}

bool CIdentoManager::CheckDetailRecord(const BaseIdentoInfo& record) {
    if (record.CountsAreValid()) return true;
    LogError(u"IdentoManager::OnDetailIdento record refused: size %d, items %d, history %d",
             record.Get<BaseIdentoInfo::SizeWord>(), record.Get<BaseIdentoInfo::ItemCount>(),
             record.Get<BaseIdentoInfo::HistoryCount>());
    return false;
}

void CIdentoManager::OnDetailIdento(uint32_t result, const BaseIdentoInfo* record) {
    if (!record) return;
    if (result != 0) FireEvent(&IIdentoManagerEvent::OnValue64Changed, result, 0u, 0u);
    if (result != 0 || !CheckDetailRecord(*record)) {
        // Nothing to wait for: what the start kept is stored now.
        if (!IsIdentoReady()) (void)m_configFile.Flush();
    } else {
        m_faceSystemEnabled = ReadFaceSwitch();
        m_detail = *record;
        // The record's server time and its arrival tick go together: listeners told below (the
        // ready and value events) may already ask for the server time.
        m_detailTick = tessaly2::GetTickCount();
        m_coinCount = m_detail.Get<BaseIdentoInfo::CoinCount>();
        tessaly2::IClock& clock = tessaly2::GetClock();
        const tessaly2::CalendarTime local =
            tessaly2::ToCalendarTime(m_detail.Get<BaseIdentoInfo::ServerTime>(), 0, clock.GetTimeZoneBias());
        if (auto age = m_detail.AgeInYear(local.year)) m_age = *age;
        m_summary.Rebuild(m_detail);
        m_brief.Set<IdentoBriefInfo::SummaryCount>(m_summary.Get<IdentoItemSummary::Count>());
        if (auto nick = m_detail.NickNameFromText()) {
            SetNickName(*nick);
            m_nickNameSet = 1;
            LogTrace(u"SetLumoraName");
        }
        WritePhotoVisible();
        TakeVipSnapshot();
        m_readyBits |= kDetailArrived;
        UpdateHistoryCopy();
        if (m_historyCount >= 1 && m_faceSystemEnabled) m_brief.Set<IdentoBriefInfo::FaceId>(m_history[0]);
        WriteFaceInfo();
        ReadyCheck();
        const uint64_t value = m_detail.Get<BaseIdentoInfo::Value64>();
        SetValue64(static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32));
        CreateDownloadGift();
    }
    LogTrace(u"IdentoManager::OnDetailIdento history count %d, first id %d, face id %d", m_historyCount,
             m_historyCount ? m_history[0] : 0u, m_brief.Get<IdentoBriefInfo::FaceId>());
    LogTrace(u"IdentoManager::OnDetailIdento vip %u %u %u %u %d %d", m_vipDate.Get<VipDateInfo::StartTime>(),
             m_vipDate.Get<VipDateInfo::EndTime>(), m_vipDate.Get<VipDateInfo::YearBeginDate>(),
             m_vipDate.Get<VipDateInfo::YearEndDate>(), m_vipDate.Get<VipDateInfo::GrowthSpeed>(),
             m_vipDate.Get<VipDateInfo::HighestGrowthSpeed>());
}

void CIdentoManager::TakeVipSnapshot() {
    // The snapshot takes the block's first 44 bytes; the rest of it stays clear.
    constexpr size_t kSnapshotBytes = 44;
    static_assert(kSnapshotBytes <= VipDateInfo::kSize && kSnapshotBytes <= BaseIdentoInfo::VipBlock::kSize,
                  "snapshot");
    std::memcpy(m_vipDate.data(), m_detail.BlockData<BaseIdentoInfo::VipBlock>(), kSnapshotBytes);
}

void CIdentoManager::OnVipInfo(const UserVipInfo* record) {
    if (!record) return;
    if (m_vipHelper) m_vipHelper->SetVipInfo(record);
    m_readyBits |= kVipArrived;
    ReadyCheck();
}

void CIdentoManager::OnVipPair(const uint32_t* pair) {
    if (pair && m_vipHelper) m_vipHelper->SetVipPair(pair);
}

void CIdentoManager::ReadyCheck() {
    if (!IsIdentoReady()) return;
    FireEvent(&IIdentoManagerEvent::OnIdentoReady);
    if (m_vipHelper) {
        m_configFile.WriteInt(u"VipInfo", u"VipLevel", m_vipHelper->GetVipLevel());
        const char16_t* icon = m_vipHelper->GetVipIconPath();
        if (icon && *icon) m_configFile.WriteText(u"VipInfo", u"VipPic", icon);
    }
    (void)m_configFile.Flush();
}

void CIdentoManager::OnVipTimeout() {
    LogWarning(u"IdentoManager::FetchUserVipInfo timeout");
    if (!IsIdentoReady()) (void)m_configFile.Flush();  // nothing to wait for
}

void CIdentoManager::UpdateHistoryCopy() {
    m_historyCount = static_cast<uint32_t>(m_detail.HistoryCountInRecord());
    m_history.fill(0);
    for (uint32_t i = 0; i < m_historyCount && i < m_history.size(); ++i)
        m_history[i] = m_detail.HistoryId(static_cast<int32_t>(i));
}

void CIdentoManager::WriteFaceInfo() {
    m_configFile.WriteInt(kFaceInfo, u"FaceID", static_cast<int32_t>(m_brief.Get<IdentoBriefInfo::FaceId>()));
    if (m_faceSystemEnabled) m_configFile.WriteInt(kFaceInfo, u"FaceType", DetailFaceType());
}

void CIdentoManager::WritePhotoVisible() {
    m_configFile.WriteInt(kPhotoSection, u"PhotoVisible", DetailPhotoVisible());
}

int32_t CIdentoManager::DetailPhotoVisible() const { return PhotoVisibleOf(m_detail.Get<BaseIdentoInfo::FlagWord>()); }
int32_t CIdentoManager::DetailFaceType() const { return FaceTypeOf(m_detail.Get<BaseIdentoInfo::SecondFlagWord>()); }

void CIdentoManager::CreateDownloadGift() {
    if (m_downloadGift) return;
    ITelluDownloadMissionAward* gift = CreateSubObject(
        kTelluDownloadMissionAwardClassId, m_downloadGift, [](ITelluDownloadMissionAward*) { return true; },
        u"Create TelluDownloadGifgObj failed.\n", u"");
    if (!gift) return;
    if (!gift->IsEnabled()) {
        LogTrace(u"The TelluDownload Gift disabled");
        return;
    }
    if (gift->IsFirstDownloaderUser() == 1) gift->RequestGift();
}

void CIdentoManager::SetNickName(const std::u16string& nick) {
    // At most 79 units are taken; the brief record keeps what its field holds.
    m_nickName = nick.substr(0, 79);
    m_brief.SetText<IdentoBriefInfo::NickName>(m_nickName);
}

// --- Client events -------------------------------------------------------------------------------

void CIdentoManager::RefreshNickFromProfile() {
    const AvatarProfileInfo* profile = nullptr;
    if (!m_resourceClient || m_resourceClient->GetAvatarProfile(&profile) != 1 || !profile) return;
    const std::u16string nick = profile->GetText<AvatarProfileInfo::NickName>();
    if (nick.empty() || nick.size() >= 40) return;
    SetNickName(nick);
    m_nickNameSet = 1;
    LogTrace(u"Refresh Nick:%s", m_nickName.c_str());
}

void CIdentoManager::SaveNickNameAsProfileNick() {
    if (m_nickNameSet || m_nickName.empty() || !m_resourceClient) return;
    ChangeAvatarInfo change;
    change.Set<ChangeAvatarInfo::ModifyMask>(ChangeAvatarInfo::kModifyNickName);
    change.Set<ChangeAvatarInfo::Uin>(GetUin());
    change.Set<ChangeAvatarInfo::Gender>(static_cast<uint32_t>(GetSex()));
    change.SetText<ChangeAvatarInfo::NickName>(m_nickName);
    m_resourceClient->SaveAvatarInfo(&change);
    LogTrace(u"Save TelluName As Nick! TelluName:%s", m_nickName.c_str());
}

void CIdentoManager::PushAvatarPart() {
    const AvatarProfileInfo* profile = nullptr;
    if (!m_resourceClient || m_resourceClient->GetAvatarProfile(&profile) != 1 || !profile) return;
    // The centre belongs to the hall, which may release it before this object: it is looked up
    // at every push rather than kept.
    auto* centre = GetGlobalObject<ISelfAvatarInfoCenter>(kSelfAvatarInfoCenterGlobalId);
    if (centre) centre->SetAvatarInfo(profile->BlockData<AvatarProfileInfo::AvatarPart>());
}

void CIdentoManager::OnAvatarProfileApplied() {
    RefreshNickFromProfile();
    SaveNickNameAsProfileNick();
    const AvatarProfileInfo* profile = nullptr;
    if (m_resourceClient && m_resourceClient->GetAvatarProfile(&profile) == 1 && profile) {
        PushAvatarPart();
        const RegionInfo region = profile->GetRecord<AvatarProfileInfo::Region, RegionInfo>();
        NotifyChangeRegion(&region);
    }
    FireEvent(&IIdentoManagerEvent::OnBaseInfoRefreshed);
}

void CIdentoManager::OnClientSex(uint32_t sex) {
    PushAvatarPart();
    FireEvent(&IIdentoManagerEvent::OnResourceInfoNotified, sex);
}

void CIdentoManager::OnClientCreationResult(uint32_t result) {
    if (result == 0) {
        PushAvatarPart();
        RefreshNickFromProfile();
    }
    FireEvent(&IIdentoManagerEvent::OnResourceResult, result);
}

// --- Profile changes -------------------------------------------------------------------------------

void CIdentoManager::SaveAvatarInfo(ChangeAvatarInfo* change) {
    if (m_saveInProgress) {
        FireEvent(&IIdentoManagerEvent::OnChangeAvatarInfoResult, kChangeResultBusy,
                  change ? change->Get<ChangeAvatarInfo::ModifyMask>() : 0u);
        return;
    }
    if (change && m_resourceClient) {
        m_saveInProgress = 1;
        change->Set<ChangeAvatarInfo::Uin>(GetUin());
        m_resourceClient->SaveAvatarInfo(change);
        return;
    }
    FireEvent(&IIdentoManagerEvent::OnChangeAvatarInfoResult, kChangeResultNoClient, 0u);
}

bool CIdentoManager::SavePhotoFlags(int32_t kind) {
    if (m_saveInProgress) {
        FireEvent(&IIdentoManagerEvent::OnPhotoSettingChanged, kChangeResultBusy, GetPhotoVisible(), GetFaceType());
        return false;
    }
    ChangeAvatarInfo change;
    change.Set<ChangeAvatarInfo::Uin>(GetUin());
    change.Set<ChangeAvatarInfo::ModifyMask>(ChangeAvatarInfo::kModifyPhotoType | ChangeAvatarInfo::kModifyFaceType);
    if (kind == 1) {
        SetFlagBit(BaseIdentoInfo::kHasPhotoBit, true);
        change.Set<ChangeAvatarInfo::PhotoWord>(1u << 27);
        change.Set<ChangeAvatarInfo::FaceWord>(1u << 28);
        FireEvent(&IIdentoManagerEvent::OnHavePhotoChanged, true);
    } else if (kind == 2) {
        SetFlagBit(BaseIdentoInfo::kCertifiedBit, true);
        change.Set<ChangeAvatarInfo::PhotoWord>(1u << 28);
        change.Set<ChangeAvatarInfo::FaceWord>(1u << 29);
        FireEvent(&IIdentoManagerEvent::OnCertificationChanged, true);
    }
    if (!m_resourceClient) {
        FireEvent(&IIdentoManagerEvent::OnPhotoSettingChanged, kChangeResultNoClient, GetPhotoVisible(), GetFaceType());
        return false;
    }
    m_saveInProgress = 1;
    m_resourceClient->SaveAvatarInfo(&change);
    // A save that failed at once (no save handler) has already cleared the mark: it never started.
    return m_saveInProgress != 0;
}

void CIdentoManager::OnSaveAvatarAnswer(uint32_t result, uint32_t sentMask, const AvatarChangeAnswer* answer) {
    LogInfo(u"OnSaveAvatarInfo: result = %d, flag = %d", result, sentMask);
    m_saveInProgress = 0;
    const bool applied = result == 0 && answer;
    const uint32_t photoWord = answer ? answer->Get<AvatarChangeAnswer::PhotoWord>() : 0;
    const uint32_t faceWord = answer ? answer->Get<AvatarChangeAnswer::FaceWord>() : 0;
    auto copyFaceBits = [&] {
        uint32_t second = m_detail.Get<BaseIdentoInfo::SecondFlagWord>() & ~(3u << 28);
        m_detail.Set<BaseIdentoInfo::SecondFlagWord>(second | (faceWord & (3u << 28)));
        WriteFaceInfo();
    };
    if (sentMask & ChangeAvatarInfo::kModifyPhotoType) {
        if (applied) {
            uint32_t flags = m_detail.Get<BaseIdentoInfo::FlagWord>() & ~(3u << 27);
            m_detail.Set<BaseIdentoInfo::FlagWord>(flags | (photoWord & (3u << 27)));
            WritePhotoVisible();
            if (sentMask & ChangeAvatarInfo::kModifyFaceType) copyFaceBits();
        }
        FireEvent(&IIdentoManagerEvent::OnPhotoSettingChanged, result, GetPhotoVisible(), GetFaceType());
    }
    if (applied && (sentMask & 0x200)) SetFlagBit(BaseIdentoInfo::kFlag30Bit, (photoWord >> 30) & 1);
    if (applied && (sentMask & 0xC00)) {
        uint32_t settings = m_detail.Get<BaseIdentoInfo::SmallSettings>();
        if (sentMask & 0x400) settings = (settings & ~3u) | ((photoWord >> 14) & 3u);
        if (sentMask & 0x800) settings = (settings & ~0xCu) | (((photoWord >> 10) & 3u) << 2);
        m_detail.Set<BaseIdentoInfo::SmallSettings>(settings);
    }
    if (applied && (sentMask & ChangeAvatarInfo::kModifyExtended)) {
        const AvatarProfileInfo* profile = nullptr;
        if (m_resourceClient && m_resourceClient->GetAvatarProfile(&profile) == 1 && profile) {
            const RegionInfo region = profile->GetRecord<AvatarProfileInfo::Region, RegionInfo>();
            NotifyChangeRegion(&region);
        }
    }
    if (applied && (sentMask & ChangeAvatarInfo::kModifyAge))
        m_age = static_cast<int32_t>(answer->Get<AvatarChangeAnswer::Age>());
    if (result == 0 && (sentMask & ChangeAvatarInfo::kModifyNickName)) RefreshNickFromProfile();
    if (applied && (sentMask & ChangeAvatarInfo::kModifyGameFeeling))
        NotifyChangeGameFeeling(answer->BlockData<AvatarChangeAnswer::GameFeeling>());
    if (applied && (sentMask & ChangeAvatarInfo::kModifyFaceId)) {
        const int32_t count = answer->HistoryCountInRecord();
        if (count >= 1) {
            m_brief.Set<IdentoBriefInfo::FaceId>(answer->HistoryId(0));
            m_configFile.WriteInt(kFaceInfo, u"IsEverSetFace", 1);
            std::array<uint32_t, AvatarChangeAnswer::kMaxHistory> ids{};
            for (int32_t i = 0; i < count; ++i) ids[static_cast<size_t>(i)] = answer->HistoryId(i);
            // The own record keeps what its history holds; the answer's limit is not its own.
            (void)m_detail.SetHistory(ids.data(), count);
            UpdateHistoryCopy();
        }
        WriteFaceInfo();
        const uint32_t* ids = m_history.data();
        FireEvent(&IIdentoManagerEvent::OnHistoryFaceChanged, result, ids, count);
        if (count >= 1) ReportFaceChange();
    }
    if (applied && (sentMask & ChangeAvatarInfo::kModifyFaceType)) {
        copyFaceBits();
        FireEvent(&IIdentoManagerEvent::OnPhotoSettingChanged, result, GetPhotoVisible(), GetFaceType());
    }
    FireEvent(&IIdentoManagerEvent::OnChangeAvatarInfoResult, result, sentMask);
}

void CIdentoManager::ReportFaceChange() {
    auto* stats = GetGlobalObject<IStatReportCenter>(kStatReportCenterGlobalId);
    if (!stats) return;
    uint32_t realFace = m_brief.Get<IdentoBriefInfo::FaceId>();
    if (auto* faces = GetGlobalObject<IFaceImageList>(kFaceImageListGlobalId))
        realFace = faces->GetRealFaceId(realFace);
    ClickReportInfo report;
    report.SetClickIds(40001, 2012053101, 30069, 2600002);
    report.SetText<ClickReportInfo::Text1>(crt::Format(u"%u", realFace));
    stats->ReportClick(report.data());
}

void CIdentoManager::CreateAvatarInfo(const ::CreateAvatarInfo* record) {
    if (m_resourceClient) m_resourceClient->CreateAvatarInfo(record);
}

// --- Simple operations ---------------------------------------------------------------------------

bool CIdentoManager::GetAccount(char16_t* buffer, int32_t length) {
    auto* login = GetGlobalObject<ILogin>(kLoginGlobalId);
    if (!login) {
        LogError(u"InterfaceObject value is null.\n");
        return false;
    }
    if (!login->GetAccount(buffer, length)) {
        LogError(u"Get Account fail.\n");
        return false;
    }
    return true;
}

bool CIdentoManager::GetClientKeyHex(char16_t* buffer, int32_t length) {
    if (!buffer || length < 300) return false;
    if (auto* login = GetGlobalObject<ILogin>(kLoginGlobalId)) {
        LoginInfo fresh;
        if (login->GetLoginInfo(fresh.data())) m_loginInfo = fresh;
    }
    std::memset(buffer, 0, static_cast<size_t>(length) * sizeof(char16_t));
    // A length byte that claims more than the record holds is refused rather than read past.
    if (!m_loginInfo.KeyLengthIsValid()) {
        LogError(u"IdentoManager::GetClientKeyHex key length outside the login record");
        return false;
    }
    static const char16_t kDigits[] = u"0123456789abcdef";
    const size_t keyLength = m_loginInfo.KeyLengthInRecord();
    std::u16string text;
    size_t formatted = 0;
    for (size_t i = 0; i < keyLength && text.size() < 299; ++i, ++formatted) {
        const uint8_t byte = m_loginInfo.GetAt<LoginInfo::Key>(i);
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0xF]);
    }
    if (formatted != keyLength || text.empty() || text.size() > 299) return false;
    std::memcpy(buffer, text.data(), text.size() * sizeof(char16_t));
    return true;
}

bool CIdentoManager::IsLumoraSuperPlayer() {
    LogTrace(u"IdentoManager::IsLumoraSuperPlayer IsGameVip = %d", m_gameVip);
    return m_gameVip != 0;
}

void CIdentoManager::RequestRefreshMoney() {
    if (m_resourceClient) m_resourceClient->RequestRefreshMoney();
}

void CIdentoManager::SetStateValue(uint32_t value) {
    if (value == m_stateValue) return;
    m_stateValue = value;
    FireEvent(&IIdentoManagerEvent::OnStateValueChanged, value);
}

void CIdentoManager::SetOnlineState(uint32_t value) {
    if (value == m_onlineState) return;
    m_onlineState = value;
    FireEvent(&IIdentoManagerEvent::OnOnlineStateChanged, value);
}

void CIdentoManager::SetValue64(uint32_t low, uint32_t high) {
    m_value64 = (static_cast<uint64_t>(high) << 32) | low;
    FireEvent(&IIdentoManagerEvent::OnValue64Changed, 0u, low, high);
}

bool CIdentoManager::GetExtBlock248(void* out) {
    if (!out || ReadSizeWord(out, SizeWord::Bits16) < IdentoItemSummary::kSize) return false;
    std::memcpy(out, m_summary.data(), IdentoItemSummary::kSize);
    return true;
}

int32_t CIdentoManager::GetDetailIdento(void* out) {
    return CopySizedRecord(out, m_detail.data(), BaseIdentoInfo::kSize, m_detail.HasArrived(), SizeWord::Bits16);
}

int32_t CIdentoManager::GetUserItemList(const UserItemList** out) {
    return m_resourceClient ? m_resourceClient->GetUserItemList(out) : 0;
}

int32_t CIdentoManager::GetAvatarProfile(const AvatarProfileInfo** out) {
    return m_resourceClient ? m_resourceClient->GetAvatarProfile(out) : 0;
}

int32_t CIdentoManager::GetSex() { return m_resourceClient ? m_resourceClient->GetSex() : 1; }

void CIdentoManager::OpenSelfSetting(int32_t page) {
    if (m_uiManager && page != 0) m_uiManager->OpenSelfSetting(page);
}

uint32_t CIdentoManager::GetElapsedSinceInit() {
    if (!m_detail.HasArrived()) return 0;
    return tessaly2::GetTickCount() - m_detailTick;
}

uint32_t CIdentoManager::GetServerTime() {
    uint32_t time = m_detail.Get<BaseIdentoInfo::ServerTime>();
    const int32_t elapsed = static_cast<int32_t>(GetElapsedSinceInit());
    if (elapsed > 0) time += static_cast<uint32_t>(elapsed) / 1000;
    LogTrace(u"server time is %d", time);
    return time;
}

const char16_t* CIdentoManager::RegionText(int index) const {
    if (!m_region.IsValid() || index < 0 || index >= 7) return nullptr;
    return m_regionTexts[static_cast<size_t>(index)].c_str();
}

void CIdentoManager::UpdateRegionTexts() {
    m_regionTexts[0] = m_region.GetText<RegionInfo::Text1>();
    m_regionTexts[1] = m_region.GetText<RegionInfo::Text2>();
    m_regionTexts[2] = m_region.GetText<RegionInfo::Text3>();
    m_regionTexts[3] = m_region.GetText<RegionInfo::Text4>();
    m_regionTexts[4] = m_region.GetText<RegionInfo::Text5>();
    m_regionTexts[5] = m_region.GetText<RegionInfo::Text6>();
    m_regionTexts[6] = m_region.GetText<RegionInfo::Text7>();
}

bool CIdentoManager::NotifyChangeRegion(const RegionInfo* region) {
    if (!region) return false;
    const uint16_t oldFlags = m_region.Get<RegionInfo::Flags>();
    const uint16_t newFlags = region->Get<RegionInfo::Flags>();
    LogTrace(u"NotifyChangeRegion, flag %d to %d", oldFlags, newFlags);
    m_region = *region;
    UpdateRegionTexts();
    m_configFile.WriteInt(u"RegionInfo", u"CityID", static_cast<int32_t>(m_region.Get<RegionInfo::CityId>()));
    FireEvent(&IIdentoManagerEvent::OnRegionChanged, region);
    if (oldFlags != newFlags) FireEvent(&IIdentoManagerEvent::OnRegionFlagChanged, newFlags);
    return true;
}

bool CIdentoManager::NotifyChangeGameFeeling(const void* block) {
    if (!m_uiManager || !block) return false;
    FireEvent(&IIdentoManagerEvent::OnGameFeelingUpdated, block);
    return true;
}

void CIdentoManager::GetBaseBlock128(void* out) {
    if (out) std::memcpy(out, m_brief.data(), IdentoBriefInfo::kSize);
}

int32_t CIdentoManager::GetPhotoVisible() {
    if (IsIdentoReady()) return DetailPhotoVisible();
    return OneOrTwo(m_configFile.ReadInt(kPhotoSection, u"PhotoVisible", 0));
}

int32_t CIdentoManager::GetFaceType() {
    if (!m_faceSystemEnabled) return GetPhotoVisible();
    if (IsIdentoReady()) return DetailFaceType();
    return OneOrTwo(m_configFile.ReadInt(kFaceInfo, u"FaceType", 0));
}

void CIdentoManager::SetFlagBit(uint32_t bit, bool on) {
    uint32_t word = m_detail.Get<BaseIdentoInfo::FlagWord>();
    word = on ? (word | (1u << bit)) : (word & ~(1u << bit));
    m_detail.Set<BaseIdentoInfo::FlagWord>(word);
}

void CIdentoManager::SetSecondFlagBit(uint32_t bit, bool on) {
    uint32_t word = m_detail.Get<BaseIdentoInfo::SecondFlagWord>();
    word = on ? (word | (1u << bit)) : (word & ~(1u << bit));
    m_detail.Set<BaseIdentoInfo::SecondFlagWord>(word);
}

void CIdentoManager::SetBusyCount(int32_t busy) {
    if (busy)
        ++m_busyCount;
    else if (m_busyCount > 0)
        --m_busyCount;
    if (m_busyCount < 1 && m_idle == 0) {
        m_idle = 1;
        FireEvent(&IIdentoManagerEvent::OnBusyCountChanged, m_idle);
    } else if (m_busyCount >= 1 && m_idle == 1) {
        m_idle = 0;
        FireEvent(&IIdentoManagerEvent::OnBusyCountChanged, m_idle);
    }
}

void CIdentoManager::NotifyChangeHavePhoto(bool value) {
    LogTrace(u"NotifyChangeHavePhoto");
    if (value == HasPhoto()) return;
    LogTrace(u"ChangeHavePhoto %d to %d", HasPhoto() ? 1 : 0, value ? 1 : 0);
    SetFlagBit(BaseIdentoInfo::kHasPhotoBit, value);
    FireEvent(&IIdentoManagerEvent::OnHavePhotoChanged, value);
}

void CIdentoManager::NotifyChangeCertification(bool value) {
    LogTrace(u"NotifyChangeCertification");
    if (value == IsCertified()) return;
    LogTrace(u"ChangeCertification %d to %d", IsCertified() ? 1 : 0, value ? 1 : 0);
    SetFlagBit(BaseIdentoInfo::kCertifiedBit, value);
    FireEvent(&IIdentoManagerEvent::OnCertificationChanged, value);
}

void CIdentoManager::NotifyChangePhotoSetting(int32_t gameShowType, int32_t faceType) {
    LogTrace(u"NotifyChangePhotoSetting");
    const int32_t photoVisible = GetPhotoVisible();
    if (gameShowType != photoVisible) {
        LogTrace(u"[VipFace]ChangePhotoSetting GameShowType %d to %d", photoVisible, gameShowType);
        SetFlagBit(BaseIdentoInfo::kPhotoVisible1Bit, false);
        SetFlagBit(BaseIdentoInfo::kPhotoVisible2Bit, false);
        if (gameShowType == 1) {
            SetFlagBit(BaseIdentoInfo::kHasPhotoBit, true);
            SetFlagBit(BaseIdentoInfo::kPhotoVisible1Bit, true);
        } else if (gameShowType == 2) {
            SetFlagBit(BaseIdentoInfo::kCertifiedBit, true);
            SetFlagBit(BaseIdentoInfo::kPhotoVisible2Bit, true);
        }
    } else if (faceType == GetFaceType()) {
        return;
    }
    const int32_t currentFace = GetFaceType();
    if (faceType != currentFace) {
        LogTrace(u"[VipFace]ChangePhotoSetting FaceType %d to %d", currentFace, faceType);
        SetSecondFlagBit(BaseIdentoInfo::kFaceType1Bit, false);
        SetSecondFlagBit(BaseIdentoInfo::kFaceType2Bit, false);
        if (faceType == 1)
            SetSecondFlagBit(BaseIdentoInfo::kFaceType1Bit, true);
        else if (faceType == 2)
            SetSecondFlagBit(BaseIdentoInfo::kFaceType2Bit, true);
    }
    FireEvent(&IIdentoManagerEvent::OnPhotoSettingChanged, 0u, gameShowType, faceType);
}

void CIdentoManager::ConvertPhotoFlags(void* record, IIdentoManagerEvent* sink) {
    if (!record) return;
    using Layout = PhotoFlagsRecord;
    // The hall hands the record without a length: it holds at least the fields converted here.
    RecordView<Layout> view(record, Layout::kSize);
    uint32_t flags = view.Get<Layout::FlagWord>();
    uint32_t second = view.Get<Layout::SecondFlagWord>();
    constexpr uint32_t kVisible1 = 1u << Layout::kVisible1Bit;
    constexpr uint32_t kVisible2 = 1u << Layout::kVisible2Bit;
    constexpr uint32_t kCertified = 1u << Layout::kCertifiedBit;
    auto typeOf = [](uint32_t word) { return (word & kVisible2) ? 2 : (word & kVisible1) ? 1 : 0; };
    if (view.Get<Layout::Direction>() != 0) {
        NotifyChangeCertification((flags & kCertified) != 0);
        const int32_t photoVisible = typeOf(flags);
        const int32_t faceType = m_faceSystemEnabled ? typeOf(second) : photoVisible;
        NotifyChangePhotoSetting(photoVisible, faceType);
        return;
    }
    flags = IsCertified() ? (flags | kCertified) : (flags & ~kCertified);
    flags &= ~(kVisible1 | kVisible2);
    const int32_t photoVisible = GetPhotoVisible();
    if (photoVisible == 2)
        flags |= kVisible2;
    else if (photoVisible == 1)
        flags |= kVisible1;
    const int32_t faceType = GetFaceType();
    if (faceType == 2)
        second |= kVisible2;
    else if (faceType == 1)
        second |= kVisible1;
    (void)view.Write<Layout::FlagWord>(flags);
    (void)view.Write<Layout::SecondFlagWord>(second);
    if (sink) AddEventSink(sink, 0);
}

void CIdentoManager::ForwardUISlot8() {
    if (m_uiManager) m_uiManager->Reserved8();
}

void CIdentoManager::GetVipSnapshot(void* out) {
    if (out) std::memcpy(out, m_vipDate.data(), VipDateInfo::kSize);
}

SelfFaceImage CIdentoManager::GetSelfFaceImage(SelfFaceImage* out) {
    SelfFaceImage image;
    if (m_uiManager) image = m_uiManager->GetSelfFaceImage(out);
    if (out) *out = image;
    return image;
}

bool CIdentoManager::FindDetailEntry(uint16_t id, void* out) {
    if (id == 0 || !out || !m_detail.HasArrived()) return false;
    auto entry = m_detail.FindEntry(id);
    if (!entry) return false;
    std::memcpy(out, entry->data(), BaseIdentoItem::kSize);
    return true;
}

void CIdentoManager::HideIdentoUI() {
    if (m_uiManager) m_uiManager->HideIdentoUI();
}

bool CIdentoManager::GetBaseBlock12(void* out) {
    if (!out) return false;
    m_detail.GetBlock<BaseIdentoInfo::Block12>(out);
    return true;
}

void CIdentoManager::BeginUIOperation() {
    if (m_uiManager) m_uiManager->SetBusyFlag();
}

void CIdentoManager::EndUIOperation() {
    if (m_uiManager) m_uiManager->ClearBusyFlag();
}

const uint32_t* CIdentoManager::GetAvatarHistory(uint32_t* count) {
    if (count) *count = m_historyCount;
    return m_history.data();
}

// --- Created on first use --------------------------------------------------------------------------

ISelfVipInfoHelper* CIdentoManager::GetSelfVipInfoHelper() {
    if (m_vipHelper) return m_vipHelper.get();
    return CreateSubObject(
        kSelfVipInfoHelperClassId, m_vipHelper, [](ISelfVipInfoHelper* helper) { return helper->Initialize(); },
        u"Create UserVipInfoHelper failed.\n", u"The intialize of UserVipInfoHelper failed.\n");
}

IScoreCleaner* CIdentoManager::GetScoreCleaner() {
    if (m_scoreCleaner) return m_scoreCleaner.get();
    return CreateSubObject(
        kScoreCleanerClassId, m_scoreCleaner, [this](IScoreCleaner* cleaner) { return cleaner->Initialize(GetUin()); },
        u"Create NegativeScoreZero failed.\n", u"Create NegativeScoreZero failed.\n");
}

IEscapeRateCleaner* CIdentoManager::GetEscapeRateCleaner() {
    if (m_escapeRateCleaner) return m_escapeRateCleaner.get();
    return CreateSubObject(
        kEscapeRateCleanerClassId, m_escapeRateCleaner,
        [](IEscapeRateCleaner* cleaner) { return cleaner->Initialize(); }, u"Create NegativeScoreZero failed.\n",
        u"Create NegativeScoreZero failed.\n");
}

IGameVipTipManager* CIdentoManager::GetGameVipTipManager() {
    if (m_gameVipTipManager) return m_gameVipTipManager.get();
    return CreateSubObject(
        kGameVipTipManagerClassId, m_gameVipTipManager, [](IGameVipTipManager* tips) { return tips->Initialize(); },
        u"Create GameVipManager failed.\n", u"The intialize of GameVipManager failed.\n");
}

void CIdentoManager::GetPlayerDetailPanelManager(boost::shared_ptr<IPlayerDetailPanelManager>& out) {
    if (!m_detailPanelManager) {
        // Held only once initialised: a refused one is dropped without its Uninitialize.
        auto panel = CreateSharedObject<IPlayerDetailPanelManager>(kModuleName, kPlayerDetailPanelManagerClassId);
        if (!panel) {
            LogError(u"Create PlayerPanelManager failed.\n");
        } else if (!panel->Initialize()) {
            LogError(u"The intialize of PlayerPanelManager failed.\n");
        } else {
            m_detailPanelManager.Reset(panel);
        }
    }
    out = m_detailPanelManager.Shared();
}

void CIdentoManager::GetSelfSettingPanelManager(boost::shared_ptr<ISelfSettingPanelManager>& out) {
    if (!m_pSelfSettingPanelManager) {
        m_pSelfSettingPanelManager =
            CreateSharedObject<ISelfSettingPanelManager>(kModuleName, kSelfSettingPanelManagerClassId);
        if (!m_pSelfSettingPanelManager) {
            LogError(u"Create SelfSettingPanelMgrPtr failed.\n");
        } else if (!m_pSelfSettingPanelManager->Initialize()) {
            LogError(u"The intialize of SelfSettingPanelMgrPtr failed.\n");
            m_pSelfSettingPanelManager.reset();
        }
    }
    out = m_pSelfSettingPanelManager;
}

// --- Server system messages ------------------------------------------------------------------------

void CIdentoManager::OnSystemMessages(const void* list, uint32_t length) {
    if (!list) {
        LogError(u"receive a null SystemMessageInfo point!");
        return;
    }
    auto* messages = GetGlobalObject<ISystemMessageManager>(kSystemMessageManagerGlobalId);
    if (!messages) return;
    // The decoder refuses a list whose count the bytes cannot hold before handing on anything.
    const SystemMessageListDecoder::Result result = SystemMessageListDecoder::Decode(
        list, length, [messages](const SystemMessageInfo& info) { messages->ReceiveMessage(&info); });
    if (result.status == SystemMessageListDecoder::Status::TooShort)
        LogError(u"IdentoManager::OnSystemMessages %d messages claimed in %u bytes, list dropped", result.count,
                 length);
}

// --- Notices and the game repository -----------------------------------------------------------------

bool CIdentoManager::GetNoticeBlock(void* out) {
    if (!out) return false;
    m_detail.GetBlock<BaseIdentoInfo::SelfFamilyInfo>(out);
    if (!m_noticeObservation.IsObserving()) {
        auto* sns = GetGlobalObject<ISNSSystem>(kSNSSystemGlobalId);
        (void)m_noticeObservation.Observe(sns ? sns->GetCommonNotifyDispatcher() : nullptr);
    }
    return true;
}

void CIdentoManager::OnCommonNotice(const void* notice) {
    if (!notice) return;
    const auto& info = *static_cast<const CommonNoticeInfo*>(notice);
    const uint16_t type = info.Get<CommonNoticeInfo::Type>();
    const uint16_t length = info.Get<CommonNoticeInfo::PayloadLength>();
    if (type != CommonNoticeInfo::kTypeSelfFamily && type != CommonNoticeInfo::kTypeRefreshItems) return;
    // A length word claiming more than the notice holds would read past it.
    if (!info.PayloadFits()) {
        LogError(u"IdentoManager::OnCommonNotice payload of %u bytes is longer than the notice, dropped", length);
        return;
    }
    IDecodeHelper* decoder = nullptr;
    if (!CreateObjectByFactory(u"Tessaly2.dll", 0x400900d, decoder)) {
        LogError(u"IdentoManager::OnCommonNotice no decode helper");
        return;
    }
    // Every read below is checked by the helper against the payload length.
    decoder->Attach(info.Payload(), length);
    if (type == 6) {
        uint32_t values[8] = {};
        static_assert(sizeof values == BaseIdentoInfo::SelfFamilyInfo::kSize, "the notice refills the whole block");
        bool ok = true;
        for (uint32_t& value : values) ok = ok && decoder->ReadU32(&value);
        if (ok) {
            m_detail.SetBlock<BaseIdentoInfo::SelfFamilyInfo>(values);
            FireEvent(&IIdentoManagerEvent::OnNoticeBlockChanged);
        } else {
            LogError(u"IdentoManager::OnCommonNotice family notice too short, dropped");
        }
    } else {
        LogTrace(u"Get Notice to Refresh MyItems!");
        uint32_t notifyFlag = 0xFFFFFFFFu;
        decoder->ReadU32(&notifyFlag);
        LogTrace(u"Notice info, Notify flag: %d", notifyFlag);
        if (notifyFlag & 2u) {
            uint32_t itemId = 0;
            decoder->ReadU32(&itemId);
            LogTrace(u"Notice info, itemsID:%d", itemId);
            if (itemId == kCoinItemId) {
                uint32_t flag = 0xFFFFFFFFu;
                uint64_t coins = 0;
                decoder->ReadU32(&flag);
                LogTrace(u"Notice info, Flag:%d", flag);
                decoder->ReadU64(&coins);
                LogTrace(u"Notice info, Coin Num:%I64d", coins);
                if (flag == 0)
                    m_coinCount += static_cast<uint32_t>(coins);
                else if (flag == 1)
                    m_coinCount = static_cast<uint32_t>(coins);
            }
        }
    }
    decoder->Detach();
    (void)ReleaseObjectByFactory(decoder);
}

bool CIdentoManager::RequestGameRepositoryInfo() {
    auto* repository = GetGlobalObject<IGameRepositoryManager>(kGameRepositoryGlobalId);
    IGameRepositoryProtocolsQuillet* protocols = repository ? repository->GetProtocols() : nullptr;
    if (!protocols) return false;
    // Observe leaves a protocols object observed before.
    if (!m_repositoryProtocolsObservation.IsObserving(ProducerOf(protocols)))
        (void)m_repositoryProtocolsObservation.Observe(protocols);
    protocols->SendRequest(1, 1);
    return true;
}

void CIdentoManager::OnGameRepositoryAnswer(uint32_t a, const void* record, uint32_t length) {
    ByteReader reader(record, length);
    uint32_t first = 0;
    uint32_t low = 0;
    uint32_t high = 0;
    if (!reader.Read(0, &first) || !reader.Read(16, &low) || !reader.Read(20, &high)) {
        LogError(u"IdentoManager::OnGameRepositoryAnswer answer too short");
        return;
    }
    if (first == 1) FireEvent(&IIdentoManagerEvent::OnGameRepositoryResult, a, low, high);
}
