/*
 * Sends the own player's profile, refresh, save and create requests and turns their answers into
 * kept records and calls on one event sink. Initialize creates the handlers and timers,
 * RegisterProtocolHandlers puts the handlers into the social host, and only then can requests be
 * answered through it. Answers arrive in the On... methods, which check them, update the kept
 * profile, item list and settled sex, and notify the sink. Refresh, save and create each run a
 * timer, so that a missing answer still ends in a sink call.
 */
#include "ownplayer/resclient/CPersonalResourceServerInfoManager.h"

#include <cstring>
#include <string>
#include <vector>

#include "ownplayer/records/BaseIdentoInfo.h"
#include "ownplayer/records/RegionInfo.h"
#include "ownplayer/records/TelluBaseUserInfo.h"
#include "platform/crt/WideFormat.h"
#include "platform/sdk/IDataManager.h"
#include "platform/sdk/ILogin.h"
#include "platform/sdk/IPersonalResourceProtocols.h"
#include "platform/sdk/IProfileTextService.h"
#include "platform/sdk/IProtocolHandlerFactory.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "platform/sdk/ISNSSystem.h"
#include "platform/tessaly2/Clock.h"

namespace {
constexpr const char16_t* kWendrop = u"Wendrop.dll";
constexpr const char16_t* kSaveHandlerName = u"QUILLET_REQUEST_SAVEAVATAR_PROTOCOL";
constexpr uint32_t kTimeoutResult = kChangeResultTimeout;
}  // namespace

CPersonalResourceServerInfoManager::CPersonalResourceServerInfoManager() {
    // The observation may be removed only while the SNS system still hands out the host this
    // object registered with; otherwise the shared save handler may have gone together with that
    // host.
    m_saveObservation.RemoveOnlyIf([this](IEventProducer*) { return HostStillHandedOut(); });
}

CPersonalResourceServerInfoManager::~CPersonalResourceServerInfoManager() {
    // Handlers leave the host before the members are destroyed, and an item query still open is
    // closed so that it does not outlive its sink.
    LeaveHost();
    if (m_itemQueryCookie) {
        if (auto* items = GetGlobalObject<IItemDataManager>(kItemDataManagerGlobalId))
            items->CloseQuery(m_itemQueryCookie);
    }
}

IProtocolHandlerFactory* CPersonalResourceServerInfoManager::Factory() {
    IHostContext* context = nullptr;
    if (!GetHostContext(context)) return nullptr;
    return context->GetProtocolHandlerFactory();
}

// Creates a handler through the host's factory and hands it to the holder only if it offers the
// wanted interface. On any failure the holder is left as it was.
template <class T>
bool CPersonalResourceServerInfoManager::CreateHandler(uint32_t classId, ScopedHandler<T>& holder) {
    IProtocolHandlerFactory* factory = Factory();
    if (!factory) return false;
    IObject* object = factory->CreateProtocolHandler(ObjectPart(), kWendrop, classId);
    if (!object) return false;
    T* typed = dynamic_cast<T*>(object);
    if (!typed) {
        // The holder has not taken the object yet, so it must go back to the factory here or it
        // would leak.
        factory->ReleaseProtocolHandler(object, 0);
        return false;
    }
    holder.Reset(HostContext(), typed);
    return true;
}

bool CPersonalResourceServerInfoManager::CreateHandlers() {
    // Starting from empty holders lets Initialize be called again. A failure further down leaves
    // the handlers made so far, and Initialize then releases them.
    ReleaseHandlers();
    if (!CreateHandler(wendrop::kGetAllProfileClassId, m_allProfile)) return false;
    if (!CreateHandler(wendrop::kListUserItemClassId, m_listUserItem)) return false;
    if (!CreateHandler(wendrop::kRequestAvatarProfileClassId, m_avatarHandler)) return false;
    if (!CreateHandler(wendrop::kGetBaseIdentoClassId, m_baseIdento)) return false;
    if (!CreateHandler(wendrop::kCreateAvatarProfileClassId, m_createAvatar)) return false;
    if (!CreateHandler(wendrop::kSystemMessageClassId, m_systemMessage)) return false;
    for (FactoryObject<ITimeout2>& timer : m_timers) {
        ITimeout2* made = nullptr;
        if (!CreateTimeout(made)) return false;
        timer.Reset(made);
    }
    return true;
}

// True only when a host was registered and the SNS system still returns that same pointer; a
// missing SNS system or a replaced host gives false.
bool CPersonalResourceServerInfoManager::HostStillHandedOut() const {
    auto* sns = GetGlobalObject<ISNSSystem>(kSNSSystemGlobalId);
    return m_pHost && sns && sns->GetQuilletProtocolHandlerHost() == m_pHost;
}

void CPersonalResourceServerInfoManager::LeaveHost() {
    // The handlers put into the host leave it before any of them is released, so that the host
    // never calls a released handler.
    m_createAvatar.LeaveHost();
    m_allProfile.LeaveHost();
    m_baseIdento.LeaveHost();
    m_listUserItem.LeaveHost();
    m_avatarHandler.LeaveHost();
}

void CPersonalResourceServerInfoManager::ReleaseHandlers() {
    // The members' own release order, for a start that failed half-way or is made again.
    LeaveHost();
    m_systemMessage.Reset();
    m_allProfile.Reset();
    m_listUserItem.Reset();
    // Has to come before m_pHost is cleared: the observation's removal condition compares m_pHost
    // with the current host and would be false for a null one.
    m_saveObservation.Reset();
    // The save handler was borrowed from the host by name and not made by the factory, so the
    // pointer is just dropped.
    m_pSaveAvatar = nullptr;
    m_pHost = nullptr;
    m_createAvatar.Reset();
    m_avatarHandler.Reset();
    m_baseIdento.Reset();
    for (FactoryObject<ITimeout2>& timer : m_timers) timer.Reset();
}

// Answers 1 or 2 and never 0: without the login service or its record the sex falls back to 1.
uint32_t CPersonalResourceServerInfoManager::BaseInfoSex() {
    auto* login = GetGlobalObject<ILogin>(kLoginGlobalId);
    if (!login) return 1;
    TelluBaseUserInfo base;
    if (!login->GetBaseUserInfo(base.data())) return 1;
    return base.Sex();
}

// Needs both a login record and a sink. The login record is copied, so the caller's may go away
// afterwards; its Uin goes into later requests.
bool CPersonalResourceServerInfoManager::Initialize(const LoginInfo* login,
                                                    IPersonalResourceServerInfoManagerEvent* sink) {
    bool ok = false;
    if (login && sink) {
        std::memcpy(m_login.data(), login->data(), LoginInfo::kSize);
        m_sink = sink;
        if (!CreateHandlers()) {
            LogError(u"Initialize: creating the protocol handlers or timers failed");
            ReleaseHandlers();
        } else {
            m_avatarHandler->SetProfileTextService(GetGlobalObject<IObject>(kProfileTextServiceGlobalId));
            ok = true;
        }
    }
    // Set on failure too, so that m_sex holds 1 or 2 from here on, before any profile answer has
    // arrived.
    m_sex = BaseInfoSex();
    return ok;
}

bool CPersonalResourceServerInfoManager::RegisterProtocolHandlers() {
    auto* sns = GetGlobalObject<ISNSSystem>(kSNSSystemGlobalId);
    m_pHost = sns ? sns->GetQuilletProtocolHandlerHost() : nullptr;
    if (!m_pHost) {
        LogError(u"RegisterProtocolHandlers: no social protocol host");
        return false;
    }
    // Stops at the first refusal. Handlers inserted before it stay in the host until LeaveHost
    // takes them out, on release or destruction.
    const bool inserted = m_createAvatar.InsertInto(m_pHost) && m_allProfile.InsertInto(m_pHost) &&
                          m_baseIdento.InsertInto(m_pHost) && m_listUserItem.InsertInto(m_pHost) &&
                          m_avatarHandler.InsertInto(m_pHost);
    if (!inserted) LogError(u"RegisterProtocolHandlers: a handler was refused");
    return inserted;
}

// Shared by the first request and the resends after a time-out. True means that the handler
// accepted the request, not that an answer came.
bool CPersonalResourceServerInfoManager::SendWholeProfileRequest() {
    if (!m_allProfile) return false;
    const uint32_t words[6] = {
        m_login.Get<LoginInfo::Uin>(), static_cast<uint32_t>(tessaly2::GetWallTime()), 3, 0, 1, 1};
    return m_allProfile->SendRequest(words, kRequestTimeoutMilliseconds,
                                     GetGlobalObject<IObject>(kHallObjectGlobalId)) != 0;
}

// The id is both the index into the four timers and the value passed along for OnTimer to switch
// on. An id of 4 or more, or a timer not created, is ignored.
void CPersonalResourceServerInfoManager::StartTimer(uint32_t id) {
    if (id < 4 && m_timers[id]) m_timers[id]->Start(kTimerMilliseconds, &m_timerSink, id, 0);
}

void CPersonalResourceServerInfoManager::StopTimer(uint32_t id) {
    if (id < 4 && m_timers[id]) m_timers[id]->Stop();
}

bool CPersonalResourceServerInfoManager::RequestDetailIdento() {
    const bool sent = SendWholeProfileRequest();
    // Started even when sending failed. This timer only writes warnings about answers still
    // pending; it does not report to the sink.
    StartTimer(kWatchdogTimer);
    return sent;
}

void CPersonalResourceServerInfoManager::RequestRefreshMoney() {
    LogTrace(u"RequestRefreshMoney() Send GetBaseIdento Request");
    // Started before sending and even without a handler: an answer given during the send finds the
    // timer running and can stop it, and a request that was never sent still ends in the time-out
    // report.
    StartTimer(kRefreshTimer);
    if (m_baseIdento)
        m_baseIdento->SendRequest(m_login.Get<LoginInfo::Uin>(), static_cast<uint32_t>(tessaly2::GetWallTime()),
                                  kRequestTimeoutMilliseconds);
}

// Answers 1 with the kept list, -1 with null after a failed request, or 0 while pending, in which
// case out is not written. The list stays owned by this object and the next good answer overwrites
// it in place, so callers should not hold on to the pointer.
int32_t CPersonalResourceServerInfoManager::GetUserItemList(const UserItemList** out) {
    if (m_itemListState == kAnswered && m_pUserItemList) {
        if (out) *out = m_pUserItemList.get();
        return 1;
    }
    if (m_itemListState == kFailed) {
        if (out) *out = nullptr;
        return -1;
    }
    return 0;
}

// Same three answers as GetUserItemList. A failed request hides a profile kept from before until
// the next good answer.
int32_t CPersonalResourceServerInfoManager::GetAvatarProfile(const AvatarProfileInfo** out) {
    if (m_avatarState == kAnswered && m_pAvatarProfile) {
        if (out) *out = m_pAvatarProfile.get();
        return 1;
    }
    if (m_avatarState == kFailed) {
        if (out) *out = nullptr;
        return -1;
    }
    return 0;
}

// Marks the caller's record, keeps a copy and sends that copy. The copy also supplies the modify
// mask and photo word when the answer or time-out comes, so a second save before then would
// replace what the first is compared with.
void CPersonalResourceServerInfoManager::SaveAvatarInfo(ChangeAvatarInfo* change) {
    LogTrace(u"Save Avatar Info()");
    // The save handler is fetched on first use rather than at registration, and a failed lookup is
    // tried again at the next save.
    if (!m_pSaveAvatar && m_pHost) {
        IQuilletProtocolHandler* shared = m_pHost->GetQuilletCommonProtocolHandler(kSaveHandlerName);
        auto* save = dynamic_cast<ISaveAvatarProfileProtocol*>(shared);
        if (save) {
            m_pSaveAvatar = save;
            (void)m_saveObservation.Observe(save);
        }
    }
    if (!change) return;
    // Without the save handler nothing can be sent and no answer would ever come: the save is
    // reported as failed at once, so that the caller's one-save-at-a-time mark is cleared.
    if (!m_pSaveAvatar) {
        LogError(u"PersonalResourceServerInfoManager::SaveAvatarInfo no save handler, change not sent");
        if (m_sink)
            m_sink->OnSaveAvatarInfo(kChangeResultNoClient, change->Get<ChangeAvatarInfo::ModifyMask>(), nullptr);
        return;
    }
    // OnSaveAnswer drops answers that do not carry this marker, so a change sent without it would
    // run into the time-out.
    change->Set<ChangeAvatarInfo::SourceMarker>(AvatarChangeAnswer::kOwnMarker);
    std::memcpy(m_pendingChange.data(), change->data(), ChangeAvatarInfo::kSize);
    StartTimer(kSaveTimer);
    m_pSaveAvatar->SendRequest(&m_pendingChange, kRequestTimeoutMilliseconds);
}

// The leading :: is needed because inside the class this method's name hides the record type of
// the same name.
void CPersonalResourceServerInfoManager::CreateAvatarInfo(const ::CreateAvatarInfo* record) {
    LogTrace(u"create Avatar Info()");
    if (!record) return;
    std::memcpy(m_pendingCreate.data(), record->data(), ::CreateAvatarInfo::kSize);
    // As with the refresh, a missing handler leaves the timer running, and the sink then gets the
    // time-out result.
    StartTimer(kCreateTimer);
    if (m_createAvatar) m_createAvatar->SendRequest(&m_pendingCreate, kRequestTimeoutMilliseconds);
}

void CPersonalResourceServerInfoManager::OnDetailAnswer(const BaseIdentoInfo* answer) {
    if (!answer) return;
    const int16_t result = answer->Get<BaseIdentoInfo::Result>();
    LogInfo(u"On Response GetBaseIdento ResultID:%d", result);
    if (result != 0) {
        StopTimer(kRefreshTimer);
        m_detailState = kFailed;
        return;
    }
    if (!answer->CountsAreValid()) {
        // Taken as not arrived: the first good answer is still the one delivered, and the refresh
        // time-out still runs, so the manager hears of a refresh that never got a usable answer.
        LogError(u"On Response GetBaseIdento record refused: size %d, items %d, history %d",
                 answer->Get<BaseIdentoInfo::SizeWord>(), answer->Get<BaseIdentoInfo::ItemCount>(),
                 answer->Get<BaseIdentoInfo::HistoryCount>());
        return;
    }
    StopTimer(kRefreshTimer);
    m_detailState = kAnswered;
    // Only the first good answer goes to the sink whole; later ones pass on just the state value
    // and the newbie mark below.
    if (!m_firstDetailDelivered) {
        m_firstDetailDelivered = true;
        if (m_sink) m_sink->OnDetailIdento(0, answer);
    }
    if (m_sink) m_sink->OnStateValue(answer->Get<BaseIdentoInfo::StateValue>());
    // The newbie word counts as set only when all its bits are 1; any other value, 0 included,
    // stores 0.
    if (auto* data = GetGlobalObject<IDataManager>(kDataManagerGlobalId))
        data->SetValue(u"DATAMANAGER_AM_I_NEWBIE", answer->Get<BaseIdentoInfo::NewbieWord>() == 0xFFFFFFFFu ? 1 : 0);
}

void CPersonalResourceServerInfoManager::OnAvatarProfileAnswer(const AvatarProfileInfo* answer) {
    if (!answer) return;
    const int16_t result = answer->Get<AvatarProfileInfo::Result>();
    LogInfo(u"OnResponse Requst AvatarProfile, resultID:%d", result);
    if (result != 0) {
        m_avatarState = kFailed;
        return;
    }
    const uint16_t worn = answer->Get<AvatarProfileInfo::WornCount>();
    if (worn > AvatarProfileInfo::kMaxWornItems) {
        // More worn items than the avatar part holds: taken as not arrived, the kept profile stays.
        LogError(u"OnResponse Requst AvatarProfile: worn-item count %d outside the record, answer dropped", worn);
        return;
    }
    m_avatarState = kAnswered;
    if (!m_pAvatarProfile) m_pAvatarProfile.reset(new AvatarProfileInfo);
    std::memcpy(m_pAvatarProfile->data(), answer->data(), AvatarProfileInfo::kSize);
    // Only 1 and 2 are sexes; any other word counts as not given.
    const int32_t word = m_pAvatarProfile->Get<AvatarProfileInfo::Sex>();
    const uint32_t profileSex = (word == 1 || word == 2) ? static_cast<uint32_t>(word) : 0;
    // A valid sex that differs replaces the settled one: with m_sex 1, an answer of 2 makes it 2.
    // An answer of 0 or 5 counts as not given and leaves it at 1.
    if (profileSex != 0 && profileSex != m_sex)
        m_sex = profileSex;
    else if (m_sex == 0)
        m_sex = BaseInfoSex();
    // Written back so that the kept profile and m_sex agree even if the answer gave no valid sex.
    // It must precede QueryWornItems, whose answer is filtered by m_sex.
    m_pAvatarProfile->Set<AvatarProfileInfo::Sex>(static_cast<int32_t>(m_sex));
    if (m_sink) m_sink->OnResourceInfoNotified(m_sex);
    QueryWornItems();
    if (m_sink) m_sink->OnBaseInfo();
}

// Asks the item service about the worn items in one query, for example "itemid=5|itemid=9" for two
// of them. Its answer comes to OnItemQueryResponse under the returned cookie.
void CPersonalResourceServerInfoManager::QueryWornItems() {
    if (!m_pAvatarProfile) return;
    const uint16_t n = m_pAvatarProfile->Get<AvatarProfileInfo::WornCount>();
    if (n < 1 || n > AvatarProfileInfo::kMaxWornItems) return;
    auto* items = GetGlobalObject<IItemDataManager>(kItemDataManagerGlobalId);
    if (!items) return;
    std::u16string query;
    for (uint16_t i = 0; i < n; ++i) {
        const int32_t id = static_cast<int32_t>(m_pAvatarProfile->WornItemId(i));
        query += crt::Format(i + 1 < n ? u"itemid=%d|" : u"itemid=%d", id);
    }
    // Only one query is kept open. Closing the old one and storing the new cookie makes a late
    // answer to the old query fail the cookie comparison; 0 means no query, also when Query
    // refused.
    if (m_itemQueryCookie) items->CloseQuery(m_itemQueryCookie);
    uint32_t cookie = 0;
    m_itemQueryCookie = items->Query(&cookie, query.c_str(), &m_itemDataSink) ? cookie : 0;
}

void CPersonalResourceServerInfoManager::OnItemQueryResponse(uint32_t cookie, int32_t error, uint32_t count,
                                                             const ItemQueryEntry* items) {
    // A failed answer leaves the cookie in place, for the next QueryWornItems or the destructor to
    // close.
    if (cookie == 0 || cookie != m_itemQueryCookie || error != 0) return;
    auto* manager = GetGlobalObject<IItemDataManager>(kItemDataManagerGlobalId);
    std::vector<uint32_t> kept;
    size_t leftOut = 0;
    if (items) {
        for (uint32_t i = 0; i < count && kept.size() < AvatarProfileInfo::kMaxWornItems; ++i) {
            const uint32_t restriction = items[i].sexRestriction;
            // Restriction 0 fits either sex. With m_sex 1, items restricted to 0, 1 and 2 give two
            // kept and one left out, and that one is enough to trigger the replacement below.
            if (restriction != 0 && restriction != m_sex)
                ++leftOut;
            else
                kept.push_back(items[i].itemId);
        }
    }
    // Cleared before the service is checked, so the same answer cannot be handled twice.
    m_itemQueryCookie = 0;
    if (!manager) return;
    manager->CloseQuery(cookie);
    if (leftOut > 0) manager->ReplaceWornItems(kept.data(), static_cast<uint32_t>(kept.size()), &m_itemDataSink);
}

void CPersonalResourceServerInfoManager::OnItemListAnswer(const UserItemList* answer) {
    if (!answer) return;
    const int16_t result = answer->Get<UserItemList::Result>();
    LogInfo(u"OnResponse ListUserItem ResultID: %d", result);
    const int16_t count = answer->Get<UserItemList::EntryCount>();
    // The count matters only when the result is 0; a failed answer is recorded as failed whatever
    // its count says.
    if (result == 0 && (count < 0 || count > UserItemList::kMaxEntries)) {
        // A count the record cannot hold: the answer is not taken, what was kept stays.
        LogError(u"OnResponse ListUserItem: entry count %d outside the record, answer dropped", count);
        return;
    }
    if (result == 0) {
        m_itemListState = kAnswered;
        if (!m_pUserItemList) m_pUserItemList.reset(new UserItemList);
        std::memcpy(m_pUserItemList->data(), answer->data(), UserItemList::kSize);
        const int32_t n = m_pUserItemList->EntryCountInRecord();
        for (int32_t i = 0; i < n; ++i) {
            const UserItemList::Entry entry = m_pUserItemList->EntryAt(i);
            // An online state is reported only if it never expires and is not negative: kind 202
            // with value 3 and expiry 0xFFFFFFFF calls OnOnlineState(3). Several such entries are
            // reported in record order.
            if (entry.kind == UserItemList::kOnlineStateKind && entry.value >= 0 &&
                entry.expiry == UserItemList::kNeverExpires && m_sink)
                m_sink->OnOnlineState(static_cast<uint32_t>(entry.value));
        }
    } else {
        m_itemListState = kFailed;
    }
    // Reached for success and failure alike, so the sink has to ask GetUserItemList which it was;
    // a dropped answer returned earlier and gives no call.
    if (m_sink) m_sink->OnResourceInfoUpdated();
}

// Builds a new region block from the answer's ids and replaces the profile's block as a whole, so
// no text of the old region remains. Without the text service or a kept profile nothing changes.
void CPersonalResourceServerInfoManager::RebuildRegion(const AvatarChangeAnswer& answer) {
    auto* texts = GetGlobalObject<IProfileTextService>(kProfileTextServiceGlobalId);
    if (!texts || !m_pAvatarProfile) return;
    RegionInfo region;
    region.Set<RegionInfo::Flags>(answer.Get<AvatarChangeAnswer::RegionFlags>());
    region.Set<RegionInfo::RegionId1>(answer.Get<AvatarChangeAnswer::RegionId1>());
    region.Set<RegionInfo::RegionId2>(answer.Get<AvatarChangeAnswer::RegionId2>());
    region.Set<RegionInfo::CityId>(answer.Get<AvatarChangeAnswer::CityId>());
    region.Set<RegionInfo::Value4>(answer.Get<AvatarChangeAnswer::RegionValue4>());
    region.Set<RegionInfo::Value5>(answer.Get<AvatarChangeAnswer::RegionValue5>());
    region.Set<RegionInfo::Value6>(answer.Get<AvatarChangeAnswer::RegionValue6>());
    region.Set<RegionInfo::Value7>(static_cast<uint8_t>(answer.Get<AvatarChangeAnswer::RegionValue7>()));
    auto lookUp = [&](uint32_t kind, uint32_t id, size_t units) {
        // One unit more than the field holds, and zeroed: an id for which nothing is written gives
        // an empty text, and a text that fills all units still ends at the forced terminator.
        std::vector<char16_t> buffer(units + 1, 0);
        texts->LookUp(kind, id, buffer.data(), static_cast<uint32_t>(units));
        buffer[units] = 0;
        return std::u16string(buffer.data());
    };
    region.SetText<RegionInfo::Text3>(lookUp(IProfileTextService::City, region.Get<RegionInfo::CityId>(), 64));
    region.SetText<RegionInfo::Text4>(lookUp(IProfileTextService::Value4, region.Get<RegionInfo::Value4>(), 32));
    region.SetText<RegionInfo::Text5>(lookUp(IProfileTextService::Value5, region.Get<RegionInfo::Value5>(), 16));
    region.SetText<RegionInfo::Text6>(lookUp(IProfileTextService::Value6, region.Get<RegionInfo::Value6>(), 16));
    region.SetText<RegionInfo::Text7>(lookUp(IProfileTextService::Value7, region.Get<RegionInfo::Value7>(), 16));
    m_pAvatarProfile->SetRecord<AvatarProfileInfo::Region>(region);
}

// Merges a successful answer into the kept profile. It also changes the answer, which OnSaveAnswer
// hands on to the sink afterwards, so callers pass their own copy and not the received record. A
// non-zero result or a missing profile leaves both untouched.
void CPersonalResourceServerInfoManager::ApplyAnswerToProfile(AvatarChangeAnswer& answer, bool isSave) {
    if (answer.Get<AvatarChangeAnswer::Result>() != 0 || !m_pAvatarProfile) return;
    AvatarProfileInfo& profile = *m_pAvatarProfile;
    // These fields never change through an answer: the profile's copy goes into the answer first.
    answer.Set<AvatarChangeAnswer::KeptWord>(profile.Get<AvatarProfileInfo::KeptWord>());
    // SetBlock takes a bare pointer to the other record's block, so the sizes must match or the
    // copy would take in neighbouring fields.
    static_assert(AvatarChangeAnswer::KeptBlock::kSize == AvatarProfileInfo::KeptBlock::kSize, "kept blocks");
    static_assert(AvatarChangeAnswer::AvatarPart::kSize == AvatarProfileInfo::AvatarPart::kSize, "avatar parts");
    static_assert(AvatarChangeAnswer::GameFeeling::kSize == AvatarProfileInfo::GameFeeling::kSize, "game feelings");
    answer.SetBlock<AvatarChangeAnswer::KeptBlock>(profile.BlockData<AvatarProfileInfo::KeptBlock>());
    // Copied whatever the modify flags say, unlike the game feeling and region below. It must come
    // before the sex is settled, because it overwrites the profile's sex word.
    profile.SetBlock<AvatarProfileInfo::AvatarPart>(answer.BlockData<AvatarChangeAnswer::AvatarPart>());
    const uint32_t flags = answer.Get<AvatarChangeAnswer::ModifyFlags>();
    if (flags & ChangeAvatarInfo::kModifyGameFeeling)
        profile.SetBlock<AvatarProfileInfo::GameFeeling>(answer.BlockData<AvatarChangeAnswer::GameFeeling>());
    if (flags & ChangeAvatarInfo::kModifyExtended) RebuildRegion(answer);
    const int32_t sex = answer.Get<AvatarChangeAnswer::Sex>();
    // With m_sex 1, an answer of 2 changes both the member and the profile; an answer of 1, 0 or 7
    // takes the other branch. Only a save announces the change to the sink.
    if ((sex == 1 || sex == 2) && static_cast<uint32_t>(sex) != m_sex) {
        m_sex = static_cast<uint32_t>(sex);
        profile.Set<AvatarProfileInfo::Sex>(sex);
        if (isSave && m_sink) m_sink->OnResourceInfoNotified(m_sex);
    } else {
        // The avatar part copied above carries the answer's sex word; keep the settled one.
        profile.Set<AvatarProfileInfo::Sex>(static_cast<int32_t>(m_sex));
    }
    const std::u16string nick = answer.GetText<AvatarChangeAnswer::NickName>();
    // An empty name or one of 40 units or more leaves the old nickname in place.
    if (!nick.empty() && nick.size() < 40) profile.SetText<AvatarProfileInfo::NickName>(nick);
}

void CPersonalResourceServerInfoManager::OnSaveAnswer(const AvatarChangeAnswer* received) {
    if (!received) return;
    AvatarChangeAnswer answer;
    // Worked on as a copy, because ApplyAnswerToProfile writes the kept fields into it.
    std::memcpy(answer.data(), received->data(), AvatarChangeAnswer::kSize);
    const uint8_t marker = answer.Get<AvatarChangeAnswer::SourceMarker>();
    LogInfo(u"OnResponseSaveAvatar: result = %d, flag = %d, source=%c", answer.Get<AvatarChangeAnswer::Result>(),
            answer.Get<AvatarChangeAnswer::ModifyFlags>(), static_cast<char16_t>(marker));
    // Returns before the timer is stopped, so an answer without the own marker does not end the
    // wait for the pending save.
    if (marker != AvatarChangeAnswer::kOwnMarker) return;
    StopTimer(kSaveTimer);
    ApplyAnswerToProfile(answer, true);
    uint32_t result = answer.Get<AvatarChangeAnswer::Result>();
    // The result can be 0 while the photo change was not accepted: if the answer's photo word
    // differs from the requested one, the sink gets the photo-refused result. By then the profile
    // has already taken over what the answer holds.
    if ((answer.Get<AvatarChangeAnswer::ModifyFlags>() & ChangeAvatarInfo::kModifyPhotoType) && result == 0 &&
        answer.Get<AvatarChangeAnswer::PhotoWord>() != m_pendingChange.Get<ChangeAvatarInfo::PhotoWord>())
        result = kChangeResultPhotoRefused;
    if (m_sink) m_sink->OnSaveAvatarInfo(result, m_pendingChange.Get<ChangeAvatarInfo::ModifyMask>(), &answer);
}

void CPersonalResourceServerInfoManager::OnCreateAnswer(const AvatarChangeAnswer* received) {
    if (!received) return;
    AvatarChangeAnswer answer;
    std::memcpy(answer.data(), received->data(), AvatarChangeAnswer::kSize);
    LogInfo(u"OnResponseCreateAvatar, resultID:%d", answer.Get<AvatarChangeAnswer::Result>());
    StopTimer(kCreateTimer);
    // Passed as no save, so a changed sex is stored without a notification; the sink hears only
    // the result.
    ApplyAnswerToProfile(answer, false);
    if (m_sink) m_sink->OnResourceResult(answer.Get<AvatarChangeAnswer::Result>());
}

void CPersonalResourceServerInfoManager::OnSystemMessages(const void* list, uint32_t length) {
    if (!list) {
        LogError(u"receive a null SystemMessageInfo point!");
        return;
    }
    m_systemMessageState = kAnswered;
    // The list is passed straight through and nothing is kept of it here.
    if (m_sink) m_sink->OnSystemMessages(list, length);
}

void CPersonalResourceServerInfoManager::OnRequestTimeout(uint32_t protocolId) {
    if (protocolId != wendrop::kGetAllProfileProtocolId) return;
    LogWarning(u"The Get ALL ProFile Protocol is timeout and is not sent successfully ,ID is 177");
    // Each time-out uses up one resend whether or not it could be sent. A budget of 2 gives two
    // resends, logged as 1 and 0 left, and the third time-out only warns.
    if (m_resendBudget > 0) {
        SendWholeProfileRequest();
        --m_resendBudget;
        LogWarning(u"ReSend the 177 protocol request, the resend num is %d", m_resendBudget);
    }
}

void CPersonalResourceServerInfoManager::OnTimer(uint32_t timerId) {
    switch (timerId) {
        case kSaveTimer:
            LogWarning(u"Save Avatar Timeout");
            // Stopped before the sink is told: a new save begun inside that call restarts this
            // same timer, and stopping it afterwards would leave the new save without a time-out.
            StopTimer(kSaveTimer);
            if (m_sink)
                m_sink->OnSaveAvatarInfo(kTimeoutResult, m_pendingChange.Get<ChangeAvatarInfo::ModifyMask>(), nullptr);
            break;
        case kCreateTimer:
            LogWarning(u"Create Avatar Timeout");
            StopTimer(kCreateTimer);
            if (m_sink) m_sink->OnResourceResult(kTimeoutResult);
            break;
        case kRefreshTimer: {
            LogWarning(u"Request BaseSelf Info ID:159 timeout not response");
            StopTimer(kRefreshTimer);
            // The sink gets a record with no answer data in place of null. It lives on the stack,
            // so it is valid only during the call.
            BaseIdentoInfo empty;
            if (m_sink) m_sink->OnDetailIdento(kTimeoutResult, &empty);
            break;
        }
        case kWatchdogTimer:
            StopTimer(kWatchdogTimer);
            // Just the states still pending are logged, and they stay pending, so an answer that
            // comes later is taken as usual.
            if (m_itemListState == kPending) LogWarning(u"List UserItem State ID:227 not response");
            if (m_detailState == kPending) LogWarning(u"Get BaseSelf Info ID:159 not response");
            if (m_avatarState == kPending) LogWarning(u"Request Avatar ID: 167 not Response");
            break;
        default:
            break;
    }
}
