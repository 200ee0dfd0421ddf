/*
 * Keeps the user's playmate groups in memory and brings them in line with what the server answers
 * and pushes. Initialize builds the collection, the groups and the protocol handlers; the
 * hall-ready broadcast sends the login, and its success asks for the stored groups.
 * UpdateRelationship only sends a move: the groups change later, in OnNotifyUpdateSuccess. Moves
 * sent inside a batch are counted in m_telluAdds and end in one result event, raised by the last
 * answer or by the timer. The recent playmates are uploaded only once m_reportReady is set.
 * Finalize sends the logout first, then takes everything down, handlers before groups and groups
 * before the collection.
 */
#include "social/relationship/CSNSRelationshipManager.h"

#include <algorithm>
#include <cstring>

#include "core/framework/ILogicObjectImpl.h"
#include "ownplayer/interfaces/IIdentoManager.h"
#include "platform/sdk/IHallStateService.h"
#include "platform/sdk/ILobbyController.h"
#include "platform/sdk/ISNSRequestTelluGroupProtocolHandler.h"
#include "platform/sdk/IStatReportCenter.h"
#include "platform/tessaly2/Clock.h"
#include "social/interfaces/ISNSPlaymate.h"
#include "social/interfaces/RelationshipRecords.h"

using relationship::MoveStage;

namespace {

// The module the protocol handlers are created from; the collection, the providers and the recent
// list come from kModuleName instead.
constexpr const char16_t* kWendrop = u"Wendrop.dll";
// These three handlers are looked up in the host by name and only observed; the others are created
// by class id in CreateHandlers.
constexpr const char16_t* kTelluGroupHandlerName = u"QUILLET_REQUEST_TELLU_GROUP_PROTOCOL";
constexpr const char16_t* kNotifyReportHandlerName = u"QUILLET_NOTIFY_REPORT_PROTOCOL";
constexpr const char16_t* kCrossSvrHandlerName = u"QUILLET_QUERY_CROSS_SVR_PROTOCOL";
constexpr const char16_t* kTelluGroupName = u"Tellu好友";
constexpr uint32_t kLoginConstant = 2;
// Cleared when a playmate leaves the friends group or enters a group other than friends, see
// ClearRelationFlag.
constexpr uint32_t kRelationFlagBit = 1;
// The names of groups 1 to 4, in group order.
constexpr uint32_t kGroupNameIds[4] = {36931, 36932, 36934, 36933};

struct HallStateRecord : ByteRecord<kHallStateRecordSize> {
    using State = RecordField<uint32_t, 4>;
};
static_assert(sizeof(HallStateRecord) == kHallStateRecordSize, "HallStateRecord is 8 bytes");

// Size is an input, set before the call in HallVersion; Version is read back only after the call
// reports success.
struct RunningVersionRecord : ByteRecord<kRunningLobbyVersionSize> {
    using Size = RecordField<uint16_t, 0>;
    using Version = RecordField<uint32_t, 4>;
};
static_assert(sizeof(RunningVersionRecord) == kRunningLobbyVersionSize, "RunningVersionRecord is 524 bytes");

// Group ids are logged as the signed words they are (-2, -1).
int GroupText(uint16_t group) { return static_cast<int16_t>(group); }
const char16_t* FlagText(bool flag) { return flag ? u"TRUE" : u"FALSE"; }
// Wall time cut to the 32 bits the request records have for it.
uint32_t Now() { return static_cast<uint32_t>(tessaly2::GetWallTime()); }

}  // namespace

CSNSRelationshipManager::~CSNSRelationshipManager() {
    // The session keeps pointers to the handlers it was given: they leave it before they go.
    ReleaseHandlers();
    // The timer was started with the address of m_timerSink, a member, so it must not go on
    // running once this object is gone.
    StopBatchTimer();
}

// Returns 1 even when the subscription fails, which is only logged. The subscription brings the
// hall-ready event that starts the login in OnGlobalEvent.
int32_t CSNSRelationshipManager::OnRegister() {
    if (!m_broadcast.Subscribe(HostContext(), kGlobalBroadcastId))
        LogError(u"SNSRelationshipManager::OnRegister the hall's broadcast could not be subscribed");
    return 1;
}

// --- Start -----------------------------------------------------------------------------------------

bool CSNSRelationshipManager::Initialize(IQuilletProtocolHandlerHost* host) {
    // Each part below is made only when it is absent, so a repeated call fills gaps and keeps what
    // exists; host and session are taken anew each time.
    if (!host) return false;
    m_pHost = host;
    m_pSession = host->GetQuilletSession();
    if (!m_collection) {
        ISNSPlaymateCollection* collection = nullptr;
        if (CreateObjectFromDll(kModuleName, kSNSPlaymateCollectionClassId, collection))
            m_collection.Reset(HostContext(), collection);
        else
            LogError(u"SNSRelationshipManager::Initialize the playmate collection could not be created");
    }
    // Comes after the collection, because every provider is initialised with the collection's
    // pointer.
    if (m_groups.empty()) CreateGroups();
    if (!m_recent) {
        ISNSUpdateRecentPlaymate* recent = nullptr;
        if (CreateObjectFromDll(kModuleName, kSNSUpdateRecentPlaymateCreationId, recent)) {
            m_recent.Reset(HostContext(), recent);
            (void)m_recentObservation.Observe(ProducerOf(recent));
        }
    }
    if (!m_timer) {
        ITimeout2* timer = nullptr;
        if (CreateTimeout(timer) && timer) m_timer.Reset(timer);
    }
    // Only the handlers decide the result. A collection, recent list or timer that could not be
    // made does not turn it false; the code that uses them checks for null.
    return CreateHandlers();
}

// Makes groups 1 to 4 and then the messenger group. It stops at the first provider that cannot be
// created and leaves the groups made so far in place.
bool CSNSRelationshipManager::CreateGroups() {
    for (uint16_t i = 0; i < 4; ++i) {
        GroupRecord record;
        // Group ids start at 1 while the name table starts at 0: i = 0 makes group 1 with name
        // 36931, i = 3 makes group 4 with name 36933.
        record.Set<GroupRecord::GroupId>(static_cast<uint16_t>(i + 1));
        record.SetText<GroupRecord::Name>(framework_detail::ResourceText(kGroupNameIds[i]));
        ISNSPlaymateProvider* provider = MakeProvider(record);
        if (!provider) return false;
        LogTrace(u"创建了索引为%d的Provider对象!", static_cast<int>(i));
    }
    // Stays 0 when the hall gives no uin; in that case nobody is added to the friends group.
    uint32_t ownUin = 0;
    if (ReadOwnUin(&ownUin))
        if (ISNSPlaymateProvider* friends = GetProviderByGroupId(kFriendsGroupId)) (void)friends->AddPlaymate(ownUin);
    // The messenger group has no index and is not counted.
    ISNSPlaymateProvider* provider = nullptr;
    if (!CreateObjectFromDll(kModuleName, kSNSPlaymateProviderClassId, provider)) return false;
    auto group = std::make_unique<Group>();
    group->id = kTelluFriendGroupId;
    group->provider.Reset(HostContext(), provider);
    GroupRecord record;
    record.Set<GroupRecord::GroupId>(kTelluFriendGroupId);
    record.Set<GroupRecord::Count>(1);
    record.SetAt<GroupRecord::Uins>(0, ownUin);
    record.SetText<GroupRecord::Name>(kTelluGroupName);
    (void)provider->Initialize(m_collection.get(), &record);
    m_groups.push_back(std::move(group));
    return true;
}

// A provider with an index: initialised with the record and entered in both lists.
ISNSPlaymateProvider* CSNSRelationshipManager::MakeProvider(const GroupRecord& record) {
    // Does not look for a group that already has this id, so callers must: CreateGroups runs only
    // on an empty list, and the fetch answer is checked with GetProviderByGroupId first.
    ISNSPlaymateProvider* provider = nullptr;
    if (!CreateObjectFromDll(kModuleName, kSNSPlaymateProviderClassId, provider)) return nullptr;
    const uint16_t id = record.Get<GroupRecord::GroupId>();
    auto group = std::make_unique<Group>();
    group->id = id;
    group->provider.Reset(HostContext(), provider);
    // Raised before it is stored, so indexes follow the order of creation. GetProviderByIndex
    // turns them back into group ids.
    ++m_providerCounter;
    m_indexList.emplace_back(m_providerCounter, id);
    m_groups.push_back(std::move(group));
    (void)provider->Initialize(m_collection.get(), &record);
    return provider;
}

// One failure does not stop the rest: it only turns the result false. The four helpers below
// differ in who holds the handler: the host, nobody here (observed only), a fixed slot of the
// session, or the session's list.
bool CSNSRelationshipManager::CreateHandlers() {
    if (!m_pHost || !m_pSession) {
        LogError(u"SNSRelationshipManager::Initialize the host hands out no session");
        return false;
    }
    bool all = true;
    if (!m_held->sessionObservation.IsObserving()) (void)m_held->sessionObservation.Observe(ProducerOf(m_pSession));
    auto make = [&](auto& holder, uint32_t classId) {
        if (CreateScopedHandler(kWendrop, classId, holder)) return true;
        LogError(u"SNSRelationshipManager::Initialize handler 0x%x could not be created", classId);
        return false;
    };
    auto intoHost = [&](auto& holder, uint32_t classId) {
        // A holder is finished only when it also has a host. One that was created but not inserted
        // is made again by the next call.
        if (holder && holder.Host()) return;
        if (!make(holder, classId) || !holder.InsertInto(m_pHost)) all = false;
    };
    intoHost(m_held->report, kSNSReportHandlerClassId);
    intoHost(m_held->withVerify, kSNSUpdateNotifyWithVerifyHandlerClassId);
    intoHost(m_held->success, kSNSUpdateNotifySuccessHandlerClassId);
    intoHost(m_held->fail, kSNSUpdateNotifyFailHandlerClassId);
    intoHost(m_held->noticeSubscribe, kNoticeSubscribeHandlerClassId);
    intoHost(m_held->noticeUnSubscribe, kNoticeUnSubscribeHandlerClassId);

    // Keeps just an observation of a handler the host already has, so nothing has to be taken out
    // of the host again for these.
    auto shared = [&](ScopedSink<>& observation, const char16_t* name) {
        if (observation.IsObserving()) return;
        if (!observation.Observe(ProducerOf(m_pHost->GetQuilletCommonProtocolHandler(name)))) all = false;
    };
    shared(m_held->telluGroup, kTelluGroupHandlerName);
    shared(m_held->notifyReport, kNotifyReportHandlerName);
    shared(m_held->crossSvr, kCrossSvrHandlerName);

    // Login, heart and logout each have their own setter on the session, hence the member pointer.
    // Each one needs its matching Remove call in ReleaseHandlers.
    auto sessionHandler = [&](ScopedHandler<IQuilletSessionProtocolHandler>& holder, uint32_t classId,
                              void (IQuilletSession::*set)(IQuilletProtocolHandler*)) {
        if (holder) return;
        if (make(holder, classId))
            (m_pSession->*set)(holder.get());
        else
            all = false;
    };
    sessionHandler(m_held->login, kSessionLoginHandlerClassId, &IQuilletSession::SetLoginHandler);
    sessionHandler(m_held->heart, kSessionHeartHandlerClassId, &IQuilletSession::SetHeartHandler);
    sessionHandler(m_held->logout, kSessionLogoutHandlerClassId, &IQuilletSession::SetLogoutHandler);

    // A handler added here must also stand in the list in ReleaseHandlers, or the session would
    // keep a pointer to it after it is gone.
    auto added = [&](auto& holder, uint32_t classId) {
        if (holder) return;
        if (!make(holder, classId) || !m_pSession->AddProtocolHandler(holder.get())) all = false;
    };
    added(m_held->fetch, kSNSFetchHandlerClassId);
    added(m_held->update, kSNSUpdateInitiateHandlerClassId);
    added(m_held->updateFromTellu, kSNSUpdateInitiateFromTelluHandlerClassId);
    added(m_held->ack, kSNSUpdateAckWithVerifyHandlerClassId);
    return all;
}

// --- Hall services -----------------------------------------------------------------------------------

bool CSNSRelationshipManager::ReadOwnUin(uint32_t* uin) {
    // Writes *uin in every case. 0 means unknown and gives false, so a caller that ignores the
    // result goes on with 0 as the own uin.
    IIdentoManager* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    *uin = manager ? manager->GetUin() : 0;
    return *uin != 0;
}

// On failure *flag is left untouched, unlike ReadOwnUin, so callers must initialise it. Any state
// other than 0 becomes 1: a state of 5 gives flag 1.
bool CSNSRelationshipManager::ReadStateFlag(uint32_t* flag) {
    IHallStateService* state = GetGlobalObject<IHallStateService>(kHallStateServiceGlobalId);
    HallStateRecord record;
    if (!state || !state->GetStateRecord(record.data())) return false;
    *flag = record.Get<HallStateRecord::State>() != 0 ? 1 : 0;
    return true;
}

// Gives 0 when there is no lobby controller or when its call returns 0 or less; the callers send
// that 0 on as the version.
uint32_t CSNSRelationshipManager::HallVersion() {
    ILobbyController* lobby = GetGlobalObject<ILobbyController>(kLobbyControllerGlobalId);
    if (!lobby) return 0;
    RunningVersionRecord record;
    record.Set<RunningVersionRecord::Size>(kRunningLobbyVersionSize);
    if (lobby->GetRunningLobbyVersion(record.data()) <= 0) return 0;
    return record.Get<RunningVersionRecord::Version>();
}

// Callers pass the groups as the request or push names them, and do so before their own checks, so
// moves that are then refused or ignored come through here as well. Some moves have no report, and
// a missing report centre is passed over silently.
void CSNSRelationshipManager::ReportMove(uint32_t uin, uint16_t fromGroup, uint16_t toGroup, MoveStage stage) {
    const auto report = relationship::ReportOfMove(fromGroup, toGroup, stage);
    if (!report) return;
    IStatReportCenter* centre = GetGlobalObject<IStatReportCenter>(kStatReportCenterGlobalId);
    if (!centre) return;
    const relationship::StatActionRecord record = relationship::MakeStatAction(uin, *report);
    (void)centre->ReportAction(record.data());
}

// --- Session -----------------------------------------------------------------------------------------

void CSNSRelationshipManager::OnGlobalEvent(uint32_t id) {
    if (id != kGlobalEventHallReady) return;
    uint32_t uin = 0;
    uint32_t flag = 0;
    // Everything is checked before the first request goes out. When something is missing the
    // subscription stays, so a later hall-ready event can try again.
    if (!m_pSession || !m_held->login || !m_held->noticeSubscribe || !ReadOwnUin(&uin) || !ReadStateFlag(&flag)) return;
    // The login handler gets its record before the session is told to log in.
    relationship::LoginRecord record;
    record.Set<relationship::LoginRecord::OwnUin>(uin);
    record.Set<relationship::LoginRecord::Time>(Now());
    record.Set<relationship::LoginRecord::StateFlag>(flag);
    record.Set<relationship::LoginRecord::Constant>(kLoginConstant);
    (void)m_held->login->SendRequest(record.data(), record.size(), kLoginTimeoutMilliseconds);
    (void)m_pSession->Login();
    (void)m_held->noticeSubscribe->SendRequest(uin, HallVersion());
    m_broadcast.Reset();  // the hall is ready once
}

void CSNSRelationshipManager::OnLoginSucc() {
    uint32_t uin = 0;
    uint32_t flag = 0;
    // Without an own uin neither the heart nor the fetch is sent; a missing state flag stops
    // neither of them.
    if (!ReadOwnUin(&uin)) return;
    (void)ReadStateFlag(&flag);  // 0 when the hall does not say
    if (m_held->heart) {
        relationship::HeartRecord record;
        record.Set<relationship::HeartRecord::OwnUin>(uin);
        record.Set<relationship::HeartRecord::StateFlag>(flag);
        record.Set<relationship::HeartRecord::HallVersion>(HallVersion());
        (void)m_held->heart->SendRequest(record.data(), record.size(), 0);
    }
    // Independent of the heart above. The answer arrives in OnFetchRelationshipResult.
    if (m_held->fetch) (void)m_held->fetch->SendRequest(uin, kFetchTimeoutMilliseconds);
}

// --- Groups ------------------------------------------------------------------------------------------

void CSNSRelationshipManager::OnFetchRelationshipResult(const void* answer, uint32_t length) {
    // An answer that cannot be read changes nothing: m_fetched keeps its value and no event is
    // raised.
    const auto groups = relationship::ReadFetchAnswer(answer, length);
    if (!groups) {
        LogError(u"SNSRelationshipManager::OnFetchRelationshipResult the answer of %u bytes is too short", length);
        return;
    }
    for (const GroupRecord& record : *groups) {
        const uint16_t id = record.Get<GroupRecord::GroupId>();
        // A group that exists already is only added to. Playmates the answer leaves out stay in
        // it, and its name is not taken from the record here.
        if (ISNSPlaymateProvider* provider = GetProviderByGroupId(id)) {
            const int16_t count = record.Get<GroupRecord::Count>();  // cut to 0..400 by the reader
            for (int16_t i = 0; i < count; ++i)
                (void)provider->AddPlaymate(record.GetAt<GroupRecord::Uins>(static_cast<size_t>(i)));
            continue;
        }
        // m_groups also holds the messenger group, which therefore takes one of the kMaxGroups
        // places. The loop goes on after a dropped group because later records may belong to
        // groups that exist.
        if (m_groups.size() >= kMaxGroups) {
            LogError(u"SNSRelationshipManager::OnFetchRelationshipResult group %d dropped, %d groups are the most",
                     GroupText(id), static_cast<int>(kMaxGroups));
            continue;
        }
        // The new provider receives the whole record, uins included, through its Initialize, so no
        // playmate is added here.
        if (MakeProvider(record)) LogTrace(u"创建了分组%d的Provider对象!", GroupText(id));
    }
    // Set before the event and the upload check, so that OnRecentPlaymateLoaded, if it comes
    // later, sees the fetch as done.
    m_fetched = true;
    FireEvent(&ISNSRelationshipManagerEvent::OnFetchRelationshipSuccess);
    // OnRecentPlaymateLoaded uploads nothing while the fetch is outstanding; this makes up for it
    // when the list was loaded first. The upload raises the fetch event again once it has sent the
    // list.
    if (m_recentLoaded && m_reportReady) {
        LogTrace(u"最近玩伴在Fetch成功之前已经被加载，上报最近玩伴!");
        UploadRecentList();
    }
}

ISNSPlaymate* CSNSRelationshipManager::FindPlaymate(uint32_t uin) {
    // 0 stands for no uin and is not looked up; the collection may be missing when it could not be
    // created or after Finalize.
    if (uin == 0 || !m_collection) return nullptr;
    return m_collection->FindPlaymate(uin);
}

uint16_t CSNSRelationshipManager::GetGroupCount() {
    // Takes off the messenger group: with groups 1 to 4 and that one, 5 - 1 = 4. The empty list is
    // tested first because 0 - 1 would come out as 65535.
    return m_groups.empty() ? 0 : static_cast<uint16_t>(m_groups.size() - 1);
}

ISNSPlaymateProvider* CSNSRelationshipManager::GetProviderByIndex(uint16_t index) {
    // An index that is not in the list leaves kNoGroupId, which then goes through the ordinary
    // lookup by id.
    uint16_t id = kNoGroupId;
    for (const auto& entry : m_indexList)
        if (entry.first == index) {
            id = entry.second;
            break;
        }
    return GetProviderByGroupId(id);
}

// The pointer is borrowed from the group and holds only until ReleaseGroups.
ISNSPlaymateProvider* CSNSRelationshipManager::GetProviderByGroupId(uint16_t groupId) {
    for (const auto& group : m_groups)
        if (group->id == groupId) return group->provider.get();
    return nullptr;
}

bool CSNSRelationshipManager::IsInGroup(uint16_t groupId, uint32_t uin) {
    // A group that does not exist counts as not holding the playmate.
    ISNSPlaymateProvider* provider = GetProviderByGroupId(groupId);
    return provider && provider->FindPlaymate(uin);
}

// Looks at these three groups only, and the first hit wins. A playmate who is found just in the
// recent or the messenger group gives kNoGroupId.
uint16_t CSNSRelationshipManager::HoldingGroup(uint32_t uin) {
    for (uint16_t group : {kFriendsGroupId, kSecondGroupId, kBlacklistGroupId})
        if (IsInGroup(group, uin)) return group;
    return kNoGroupId;
}

// The nick from the push wins; the collection is asked only when the push has none, and an unknown
// playmate gives an empty text.
std::u16string CSNSRelationshipManager::NickOf(uint32_t uin, const std::u16string& pushed) {
    if (!pushed.empty()) return pushed;
    ISNSPlaymate* playmate = FindPlaymate(uin);
    if (!playmate) {
        LogTrace(u"找不到这个人：%u", uin);
        return std::u16string();
    }
    const char16_t* nick = playmate->GetShowNick(nullptr);
    // A string cannot be built from a null pointer, so a missing nick becomes the empty text.
    return nick ? nick : u"";
}

void CSNSRelationshipManager::ClearRelationFlag(uint32_t uin) {
    // Takes away bit 0 and keeps the others: flags 5 become 4, flags 4 stay 4. An unknown playmate
    // is skipped.
    if (ISNSPlaymate* playmate = FindPlaymate(uin))
        playmate->SetRelationFlags(playmate->GetRelationFlags() & ~kRelationFlagBit);
}

// --- Moves -------------------------------------------------------------------------------------------

bool CSNSRelationshipManager::UpdateRelationship(const UpdateRelationshipRequest* request, int32_t* result) {
    int32_t ignored = 0;
    // Lets every path below write *result without testing it again.
    if (!result) result = &ignored;
    if (!request) {
        *result = kUpdateNotSent;
        return false;
    }
    *result = kUpdateSent;
    const uint32_t uin = request->Get<UpdateRelationshipRequest::Uin>();
    const uint16_t asked = request->Get<UpdateRelationshipRequest::FromGroup>();
    const uint16_t to = request->Get<UpdateRelationshipRequest::ToGroup>();
    // Uses the source group the caller named, not the one worked out further down.
    ReportMove(uin, asked, to, MoveStage::kRequest);
    // Nobody is moved into this group by request; UploadRecentList and OnRecentPlaymateChanged
    // fill it from the recent list.
    if (to == kRecentGroupId) {
        LogTrace(u"【UpdateRelationship】不能把玩伴：%u加到最近玩伴分组!", uin);
        *result = kUpdateToRecentGroup;
        return false;
    }
    if (IsInGroup(to, uin)) {
        LogTrace(u"【UpdateRelationship】玩伴：%u已经在分组：%d内了，操作失败!", uin, GroupText(to));
        *result = kUpdateAlreadyInGroup;
        return false;
    }
    // A named source group is taken as given, without checking that the playmate is in it. For the
    // recent group or none, the group really holding the playmate is used: asked from the recent
    // group, a playmate on the blacklist gives kBlacklistGroupId, and one in none of the three
    // searched groups gives kNoGroupId.
    const uint16_t from = asked != kRecentGroupId && asked != kNoGroupId ? asked : HoldingGroup(uin);
    LogTrace(u"【UpdateRelationship】UI-Logic 请求把玩伴：%u，从分组：%d移动到分组：%d", uin, GroupText(from),
             GroupText(to));
    // Only the handler differs for moves out of the messenger group; both get the same record.
    ScopedHandler<ISNSUpdateInitiateProtocolHandler>& handler =
        from == kTelluFriendGroupId ? m_held->updateFromTellu : m_held->update;
    // Stays false on both failing paths, so a move that never went out is not put on the batch
    // list, where no answer would ever settle it.
    bool sent = false;
    if (!m_pSession || !handler) {
        *result = kUpdateNotSent;
    } else {
        relationship::UpdateRecord record;
        uint32_t ownUin = 0;
        (void)ReadOwnUin(&ownUin);
        record.Set<relationship::UpdateRecord::OwnUin>(ownUin);
        record.Set<relationship::UpdateRecord::Time>(Now());
        record.Set<relationship::UpdateRecord::Uin>(uin);
        record.Set<relationship::UpdateRecord::FromGroup>(from);
        record.Set<relationship::UpdateRecord::ToGroup>(to);
        sent = handler->SendRequest(record.data(), record.size(), 0) != 0;
        if (!sent) {
            LogError(u"SNSRelationshipManager::UpdateRelationship the handler refused the move of %u", uin);
            *result = kUpdateRefusedByHandler;
        }
    }
    LogTrace(u"【UpdateRelationship】BatchFlag：%s", FlagText(m_batch));
    // One entry per uin: a second move of the same playmate is sent too, but is not counted again
    // and keeps the result kUpdateSent. Entries are made for any source group while the batch is
    // open.
    if (sent && m_batch && !FindTelluAdd(uin)) {
        m_telluAdds.push_back(TelluAdd{uin, kPending});
        LogTrace(u"【AddUinToAddFromTelluFriendList】%u", uin);
        *result = kUpdateSentInBatch;
    }
    return sent;
}

void CSNSRelationshipManager::BeginUpdateRelationship() {
    // Raises the flag only. Entries still waiting from an earlier batch stay on the list and are
    // counted with the new ones.
    LogTrace(u"【BeginUpdateRelationship】BatchFlag：%s => TRUE", FlagText(m_batch));
    m_batch = true;
}

void CSNSRelationshipManager::EndUpdateRelationship() {
    LogTrace(u"【EndUpdateRelationship】BatchFlag：%s => FALSE", FlagText(m_batch));
    m_batch = false;
    // The countdown runs from the end of the batch, not from its first move. If the list is empty
    // when it runs out, FinishTelluAdds raises no event.
    StartBatchTimer();
}

void CSNSRelationshipManager::OnNotifyUpdateSuccess(const void* bytes, uint32_t length) {
    const auto push = relationship::ReadUpdateSuccessPush(bytes, length);
    if (!push) {
        LogError(u"SNSRelationshipManager::OnNotifyUpdateSuccess the push of %u bytes is too short", length);
        return;
    }
    const uint32_t uin = push->uin;
    const uint16_t to = push->toGroup;
    ReportMove(uin, push->fromGroup, to, MoveStage::kSuccess);
    // A repeated push ends here, so neither the groups nor the listeners see the same move twice.
    if (IsInGroup(to, uin)) {
        LogTrace(u"SNSRelationshipManager::OnNotifyUpdateSuccess %u is already in group %d", uin, GroupText(to));
        return;
    }
    if (to == kRecentGroupId) {
        LogTrace(u"【OnUpdateRelationshipSuccess】服务器返回的目标分组是：最近玩伴");
        return;
    }
    // The source is taken from the groups as they stand, since they may differ from the push; the
    // push's own source group goes into the report only.
    const uint16_t from = HoldingGroup(uin);
    if (from == kFriendsGroupId) ClearRelationFlag(uin);
    // The playmate is in none of the searched groups and is to go into none, so there is nothing
    // to remove or add.
    if (from == kNoGroupId && to == kNoGroupId) return;
    if (ISNSPlaymateProvider* provider = from != kNoGroupId ? GetProviderByGroupId(from) : nullptr)
        provider->RemovePlaymate(uin);
    // With kNoGroupId as the target the move is a plain removal and ends with the step above.
    if (to != kNoGroupId) {
        if (to != kFriendsGroupId) ClearRelationFlag(uin);
        if (ISNSPlaymateProvider* provider = GetProviderByGroupId(to)) (void)provider->AddPlaymate(uin);
    }
    LogTrace(u"【OnUpdateRelationshipSuccess】把玩伴：%u从分组：%d移动到分组：%d", uin, GroupText(from), GroupText(to));
    if (to == kFriendsGroupId) {
        // A batch move into friends raises no event of its own; it is only counted. MarkTelluAdd
        // may empty the list, so entry must not be used after it.
        if (TelluAdd* entry = FindTelluAdd(uin)) {
            MarkTelluAdd(*entry, kSucceeded);
            return;
        }
    }
    // A local record: the pointer given to the listeners is good only while the event runs.
    UpdateSuccessInfo info;
    info.Set<UpdateSuccessInfo::Uin>(uin);
    info.Set<UpdateSuccessInfo::Word>(push->word);
    info.Set<UpdateSuccessInfo::FromGroup>(from);
    info.Set<UpdateSuccessInfo::ToGroup>(to);
    info.SetText<UpdateSuccessInfo::Nick>(NickOf(uin, push->nick));
    FireEvent(&ISNSRelationshipManagerEvent::OnUpdateRelationshipSuccess, static_cast<const UpdateSuccessInfo*>(&info));
}

void CSNSRelationshipManager::OnNotifyUpdateFail(const void* bytes, uint32_t length) {
    const auto push = relationship::ReadUpdateFailPush(bytes, length);
    if (!push) {
        LogError(u"SNSRelationshipManager::OnNotifyUpdateFail the push of %u bytes is too short", length);
        return;
    }
    ReportMove(push->uin, push->fromGroup, push->toGroup, MoveStage::kFail);
    // The groups stay as they are after a failure. For a batch entry only the count survives; the
    // reason and the texts of the push are not passed on.
    if (TelluAdd* entry = FindTelluAdd(push->uin)) {
        MarkTelluAdd(*entry, kFailed);
        return;
    }
    UpdateFailInfo info;
    info.Set<UpdateFailInfo::Uin>(push->uin);
    info.Set<UpdateFailInfo::ToGroup>(push->toGroup);
    info.Set<UpdateFailInfo::Reason>(push->reason);
    info.SetText<UpdateFailInfo::Nick>(NickOf(push->uin, push->nick));
    info.SetText<UpdateFailInfo::Text1>(push->texts[0]);
    info.SetText<UpdateFailInfo::Text2>(push->texts[1]);
    info.SetText<UpdateFailInfo::Text3>(push->texts[2]);
    FireEvent(&ISNSRelationshipManagerEvent::OnUpdateRelationshipFail, static_cast<const UpdateFailInfo*>(&info));
}

// --- Batch of moves from the messenger group ------------------------------------------------------------

CSNSRelationshipManager::TelluAdd* CSNSRelationshipManager::FindTelluAdd(uint32_t uin) {
    // The pointer goes into the vector, so it is lost as soon as an entry is added or the list is
    // cleared.
    for (TelluAdd& entry : m_telluAdds)
        if (entry.uin == uin) return &entry;
    return nullptr;
}

void CSNSRelationshipManager::MarkTelluAdd(TelluAdd& entry, AddState state) {
    // A second answer for the same move would count it twice and end the batch early.
    if (entry.state != kPending) return;
    entry.state = state;
    // Picks the counter by state and raises that one.
    ++(state == kSucceeded ? m_succeeded : m_failed);
    // The batch is over when every entry has an answer. With three entries and two successes, 2 +
    // 0 < 3 keeps waiting; a failure then makes 2 + 1 = 3 and goes on.
    if (static_cast<size_t>(m_succeeded) + static_cast<size_t>(m_failed) < m_telluAdds.size()) return;
    // Stopped first, or the old countdown could run out in the middle of a later batch.
    // FinishTelluAdds then clears the list that entry refers to.
    StopBatchTimer();
    LogTrace(u"【StopNotifyAddFromTelluFriendTimeout】关闭Connect定时器(%d秒)", static_cast<int>(kBatchSeconds));
    FinishTelluAdds();
}

void CSNSRelationshipManager::StartBatchTimer() {
    // A countdown already running is dropped, so ending a second batch starts the full time again.
    StopBatchTimer();
    // Without a timer a batch ends only when all of its moves have been answered.
    if (!m_timer) return;
    LogTrace(u"【StartNotifyAddFromTelluFriendTimeout】启动倒计时(%d秒), ", static_cast<int>(kBatchSeconds));
    // When Start returns 0 the flag stays false, and StopBatchTimer then leaves the timer alone.
    m_timerRunning = m_timer->Start(kBatchSeconds * 1000, &m_timerSink, kBatchTimerId, nullptr) != 0;
}

void CSNSRelationshipManager::StopBatchTimer() {
    if (m_timer && m_timerRunning) m_timer->Stop();
    m_timerRunning = false;
}

void CSNSRelationshipManager::OnTimeout(uint32_t timerId) {
    if (timerId != kBatchTimerId) return;
    // Lowered before the result event: a listener may end a new batch from inside it, and that
    // starts the timer and sets the flag again.
    m_timerRunning = false;
    FinishTelluAdds();
}

void CSNSRelationshipManager::FinishTelluAdds() {
    // What has no answer by now counts as failed: with three successes, one failure and one entry
    // waiting, the event gets 3 and 2. Called from MarkTelluAdd, no entry is waiting.
    for (const TelluAdd& entry : m_telluAdds)
        if (entry.state == kPending) ++m_failed;
    m_telluAdds.clear();
    // Copied and set to 0 before the event, so that a batch begun by a listener starts its count
    // from nothing.
    const int16_t succeeded = m_succeeded;
    const int16_t failed = m_failed;
    m_succeeded = 0;
    m_failed = 0;
    if (succeeded >= 1 || failed >= 1)
        FireEvent(&ISNSRelationshipManagerEvent::OnAddFromTelluFriendResult, succeeded, failed);
}

// --- Add-friend requests ------------------------------------------------------------------------------

void CSNSRelationshipManager::OnNotifyAddFriend(const void* bytes, uint32_t length) {
    const auto push = relationship::ReadAddFriendPush(bytes, length);
    if (!push) {
        LogError(u"SNSRelationshipManager::OnNotifyAddFriend the push of %u bytes is too short", length);
        return;
    }
    // One entry per asker. Asking again replaces the verify word and data, so that the answer
    // carries the newest ones, and raises no second event.
    for (AddFriendRequest& request : m_addFriendRequests) {
        if (request.askerUin != push->askerUin) continue;
        request.verifyWord = push->verifyWord;
        request.verifyData = push->verifyData;
        return;
    }
    // Stored before the event, because AckAddFriend needs the entry and a listener may answer at
    // once.
    m_addFriendRequests.push_back(AddFriendRequest{push->askerUin, push->verifyWord, push->verifyData});
    AddFriendRequestInfo info;
    info.Set<AddFriendRequestInfo::AskerUin>(push->askerUin);
    info.SetText<AddFriendRequestInfo::Nick1>(push->nick1);
    info.SetText<AddFriendRequestInfo::Nick2>(push->nick2);
    FireEvent(&ISNSRelationshipManagerEvent::OnNotifyAddFriend, static_cast<const AddFriendRequestInfo*>(&info));
}

void CSNSRelationshipManager::AckAddFriend(const AckAddFriendAnswer* answer) {
    if (!answer) return;
    const uint32_t uin = answer->Get<AckAddFriendAnswer::AskerUin>();
    const uint8_t choice = answer->Get<AckAddFriendAnswer::Code>();
    // Accept becomes 1, refuse and blacklist both become 0, ignore becomes 2. Only 0 and 1 are
    // ever sent.
    uint8_t code = 0;
    switch (choice) {
        case AckAddFriendAnswer::kAccept:
            LogTrace(u"【AckAddFriend】接受玩伴：%u添加好友的请求", uin);
            code = 1;
            break;
        case AckAddFriendAnswer::kRefuse:
            LogTrace(u"【AckAddFriend】拒绝玩伴：%u添加好友的请求", uin);
            code = 0;
            break;
        case AckAddFriendAnswer::kBlacklist:
            LogTrace(u"【AckAddFriend】把玩伴：%u添加到黑名单", uin);
            code = 0;
            break;
        case AckAddFriendAnswer::kIgnore:
            LogTrace(u"【AckAddFriend】忽略玩伴：%u添加好友的请求", uin);
            code = 2;
            break;
        // An unknown choice does nothing, and the request stays on the list.
        default:
            return;
    }
    auto pending = std::find_if(m_addFriendRequests.begin(), m_addFriendRequests.end(),
                                [uin](const AddFriendRequest& request) { return request.askerUin == uin; });
    // The answer must return the verify word and data of the request, so without a stored request
    // nothing is sent. If the session or the handler is missing, the request stays stored.
    if (m_pSession && m_held->ack && pending != m_addFriendRequests.end()) {
        relationship::AckRecord record;
        uint32_t ownUin = 0;
        (void)ReadOwnUin(&ownUin);
        record.Set<relationship::AckRecord::OwnUin>(ownUin);
        record.Set<relationship::AckRecord::Time>(Now());
        record.Set<relationship::AckRecord::AskerUin>(uin);
        record.Set<relationship::AckRecord::Code>(code);
        record.Set<relationship::AckRecord::VerifyWord>(pending->verifyWord);
        record.SetBlock<relationship::AckRecord::VerifyData>(pending->verifyData.data());
        // Pending is invalid from here on, so all that is needed from it must already be in the
        // record. An ignored request is erased as well, which lets the same asker raise a new
        // event later.
        m_addFriendRequests.erase(pending);
        if (code == 0 || code == 1) (void)m_held->ack->SendRequest(record.data(), record.size(), 0);
    }
    // The blacklist step does not depend on a stored request: it runs even when there was none to
    // answer.
    if (choice != AckAddFriendAnswer::kBlacklist) return;
    // UpdateRelationship would refuse this move as well, but only after handing it to ReportMove.
    if (IsInGroup(kBlacklistGroupId, uin)) {
        LogTrace(u"【AckAddFriend】玩伴：%u已经在黑名单分组，不再送往服务器!", uin);
        return;
    }
    UpdateRelationshipRequest move;
    move.Set<UpdateRelationshipRequest::Uin>(uin);
    move.Set<UpdateRelationshipRequest::FromGroup>(0);
    move.Set<UpdateRelationshipRequest::ToGroup>(kBlacklistGroupId);
    // The blacklist group itself changes only when the success push for this move comes in.
    int32_t result = 0;
    (void)UpdateRelationship(&move, &result);
}

// --- Messenger friends, report pushes, recent playmates ----------------------------------------------------

void CSNSRelationshipManager::OnResponseFriendGroups(const void* answer) {
    // No length comes with this answer, so it must point to at least kTelluGroupAnswerSize bytes;
    // null is passed on as length 0.
    const auto friends = relationship::ReadTelluFriendAnswer(answer, answer ? kTelluGroupAnswerSize : 0);
    if (!friends || friends->kind != 0) return;
    ISNSPlaymateProvider* provider = GetProviderByGroupId(kTelluFriendGroupId);
    if (!provider) return;
    // Only adds: a friend missing from the answer stays in the group.
    for (uint32_t uin : friends->uins) (void)provider->AddPlaymate(uin);
}

void CSNSRelationshipManager::OnNotifyReport(void* push, uint32_t length) {
    IIdentoManager* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    // Without a manager the faces are corrected as if the system were enabled. The correction is
    // written into the push's own bytes.
    if (!manager || manager->IsFaceSystemEnabled())
        (void)relationship::CorrectVipFaces(static_cast<uint8_t*>(push), push ? length : 0);
    SetReportReady();
}

void CSNSRelationshipManager::OnCrossPlaymateRecord(const PlaymateInfo* record) {
    // Only the arrival of a record counts here; its content is not read.
    if (record) SetReportReady();
}

void CSNSRelationshipManager::SetReportReady() {
    // Report pushes and cross-server records can both come again and again; only the first one
    // leads to the upload.
    if (m_reportReady) return;
    m_reportReady = true;
    UploadRecentList();
}

void CSNSRelationshipManager::UploadRecentList() {
    if (!m_recent || !m_held->report) return;
    // Cut to the number of uins the report has room for.
    const int16_t n = std::min<int16_t>(m_recent->GetCount(), kMaxRecentReportUins);
    if (n <= 0) return;
    std::vector<uint32_t> uins(static_cast<size_t>(n));
    // Cut again in case the list claims to have written more than the n places it was given; a
    // result of 0 or less ends the upload.
    const int16_t got = std::min<int16_t>(m_recent->GetRecentList(uins.data(), n), n);
    if (got < 1) return;
    uint32_t ownUin = 0;
    (void)ReadOwnUin(&ownUin);
    RecentPlaymateReport report;
    report.Set<RecentPlaymateReport::OwnUin>(ownUin);
    report.Set<RecentPlaymateReport::Time>(Now());
    // The whole list goes out as added with nothing removed; later changes are sent by
    // OnRecentPlaymateChanged.
    report.Set<RecentPlaymateReport::RemovedCount>(0);
    report.Set<RecentPlaymateReport::AddedCount>(got);
    for (int16_t i = 0; i < got; ++i)
        (void)report.SetAt<RecentPlaymateReport::Added>(static_cast<size_t>(i), uins[static_cast<size_t>(i)]);
    (void)m_held->report->SendRequest(report.data(), report.size(), 0);
    if (ISNSPlaymateProvider* recent = GetProviderByGroupId(kRecentGroupId))
        for (int16_t i = 0; i < got; ++i) (void)recent->AddPlaymate(uins[static_cast<size_t>(i)]);
    // The recent group has just been filled, so listeners get the same event as after a fetch.
    FireEvent(&ISNSRelationshipManagerEvent::OnFetchRelationshipSuccess);
}

void CSNSRelationshipManager::OnRecentPlaymateLoaded() {
    // Set even when the upload has to wait, since OnFetchRelationshipResult looks at it to catch
    // up.
    m_recentLoaded = true;
    if (!m_fetched || !m_reportReady) return;
    LogTrace(u"加载最近玩伴在Fetch成功之后，上报最近玩伴!");
    UploadRecentList();
}

void CSNSRelationshipManager::OnRecentPlaymateMoved(uint32_t uin) {
    // Changes only the order within the group; nothing is reported to the server.
    if (ISNSPlaymateProvider* recent = GetProviderByGroupId(kRecentGroupId)) recent->MoveToNewest(uin);
}

void CSNSRelationshipManager::OnRecentPlaymateChanged(int16_t removedCount, const uint32_t* removed, int16_t addedCount,
                                                      const uint32_t* added) {
    // Both arrays must be given, even with a count of 0.
    if (removedCount < 0 || addedCount < 0 || !removed || !added) return;
    // Both counts are cut to the report's room before the loops, so the group and the report work
    // with the same entries.
    removedCount = std::min(removedCount, kMaxRecentReportUins);
    addedCount = std::min(addedCount, kMaxRecentReportUins);
    ISNSPlaymateProvider* recent = GetProviderByGroupId(kRecentGroupId);
    // Removals come before additions, so a uin in both lists ends up in the group. Each event is
    // raised only for a playmate whose membership really changed.
    for (int16_t i = 0; recent && i < removedCount; ++i) {
        if (!recent->FindPlaymate(removed[i])) continue;
        recent->RemovePlaymate(removed[i]);
        FireEvent(&ISNSRelationshipManagerEvent::OnGroupChanged, removed[i], false);
    }
    for (int16_t i = 0; recent && i < addedCount; ++i) {
        if (recent->FindPlaymate(added[i]) || !recent->AddPlaymate(added[i])) continue;
        FireEvent(&ISNSRelationshipManagerEvent::OnGroupChanged, added[i], true);
    }
    // Nothing is sent before the report is ready; SetReportReady then uploads the recent list as a
    // whole.
    if (!m_held->report || !m_reportReady) return;
    uint32_t ownUin = 0;
    (void)ReadOwnUin(&ownUin);
    RecentPlaymateReport report;
    report.Set<RecentPlaymateReport::OwnUin>(ownUin);
    report.Set<RecentPlaymateReport::Time>(Now());
    // The report carries the lists as they were given, including uins the loops above skipped.
    report.Set<RecentPlaymateReport::RemovedCount>(removedCount);
    for (int16_t i = 0; i < removedCount; ++i)
        (void)report.SetAt<RecentPlaymateReport::Removed>(static_cast<size_t>(i), removed[i]);
    report.Set<RecentPlaymateReport::AddedCount>(addedCount);
    for (int16_t i = 0; i < addedCount; ++i)
        (void)report.SetAt<RecentPlaymateReport::Added>(static_cast<size_t>(i), added[i]);
    (void)m_held->report->SendRequest(report.data(), report.size(), 0);
}

// --- End ---------------------------------------------------------------------------------------------

void CSNSRelationshipManager::ReleaseHandlers() {
    // The session keeps pointers to what it was given: the handlers leave it, the session-scoped
    // ones first, before any of them goes.
    if (m_pSession) {
        // The four holders have different handler types, so each is cast to the common base for
        // the list.
        for (IQuilletProtocolHandler* handler : {static_cast<IQuilletProtocolHandler*>(m_held->fetch.get()),
                                                 static_cast<IQuilletProtocolHandler*>(m_held->update.get()),
                                                 static_cast<IQuilletProtocolHandler*>(m_held->updateFromTellu.get()),
                                                 static_cast<IQuilletProtocolHandler*>(m_held->ack.get())})
            if (handler) m_pSession->RemoveProtocolHandler(handler);
        if (m_held->login) (void)m_pSession->RemoveLoginHandler();
        if (m_held->heart) (void)m_pSession->RemoveHeartHandler();
        if (m_held->logout) (void)m_pSession->RemoveLogoutHandler();
    }
    // Drops the handlers and the observations kept with them, now that the session has let go of
    // them. With the session set to null, a second call, as from the destructor after Finalize,
    // asks nothing of it.
    m_held.Reset();
    m_pSession = nullptr;
}

void CSNSRelationshipManager::ReleaseGroups() {
    for (auto& group : m_groups) {
        LogTrace(u"删除了分组%d的Provider对象!", GroupText(group->id));
        group->provider.Reset();  // Uninitialize, then release
    }
    m_groups.clear();
    // Cleared together with the groups, since its entries name groups that no longer exist.
    m_indexList.clear();
}

void CSNSRelationshipManager::Finalize() {
    uint32_t uin = 0;
    // Logout, stop and unsubscribe have to come before ReleaseHandlers, which drops these handlers
    // and forgets the session. Without an own uin they are all left out and only the teardown is
    // done.
    if (m_pSession && m_held->logout && m_held->noticeUnSubscribe && ReadOwnUin(&uin)) {
        relationship::LogoutRecord record;
        record.Set<relationship::LogoutRecord::OwnUin>(uin);
        (void)m_held->logout->SendRequest(record.data(), record.size(), 0);
        m_pSession->StopLogin();
        (void)m_held->noticeUnSubscribe->SendRequest(uin, kUnsubscribeTimeoutMilliseconds);
    }
    m_addFriendRequests.clear();
    ReleaseHandlers();
    // The observation ends before the object it watches is let go.
    m_recentObservation.Reset();
    m_recent.Reset();
    // The providers hold the collection they were initialised with, so they go before it.
    ReleaseGroups();
    m_collection.Reset();
    // Needs m_timer to stop a running countdown, so it comes before the reset.
    StopBatchTimer();
    m_timer.Reset();
    // A batch still open is dropped with a log line for each entry and no result event.
    for (const TelluAdd& entry : m_telluAdds)
        LogTrace(u"【ClearAddFromTelluFriendList】未处理的Tellu好友：%u", entry.uin);
    m_telluAdds.clear();
    m_succeeded = 0;
    m_failed = 0;
}
