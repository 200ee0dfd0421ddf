/*
 * Each event handler here builds one SNSSysMessageInfo on the stack, may complete it from the
 * playmate it concerns, and passes it to Dispatch, which offers it to both tip controls.
 * Initialize attaches the event sinks and then makes the two controls before the two displays,
 * because a display is started with a pointer to its control. Objects that fail to start leave
 * their holder empty, and the rest carries on without them. Uninitialize empties the holder group
 * first and then forgets the borrowed cross query and relationship manager.
 */
#include "socialui/tips/CSNSSysMsgManager.h"

#include "social/interfaces/ISNSCrossQuery.h"
#include "social/interfaces/ISNSPlaymate.h"
#include "social/interfaces/ISNSRelationshipManager.h"
#include "social/interfaces/InviteRequest.h"
#include "social/interfaces/PlaymateRecords.h"
#include "social/interfaces/RelationshipRecords.h"
#include "socialui/interfaces/SNSSysMessageInfo.h"

namespace {

// Notice kinds of a relationship notice that have tip types of their own.
constexpr uint16_t kNoticeKind1 = 1, kNoticeKind5 = 5, kNoticeKind6 = 6, kNoticeKind8 = 8;
// Change kinds of a successful move.
constexpr uint8_t kChangeKind1 = 1, kChangeKind2 = 2, kChangeKind3 = 3;

// Fields a handler does not set keep the record's defaults, and the controls see them that way.
// Notices about no particular player leave the UIN at 0.
SNSSysMessageInfo NewRecord(uint32_t type, uint32_t uin = 0) {
    SNSSysMessageInfo record;
    record.Set<SNSSysMessageInfo::Type>(type);
    record.Set<SNSSysMessageInfo::Uin>(uin);
    return record;
}

}  // namespace

// Each lambda is the undo step its holder runs before releasing the object, so a display or
// control is shut down by the same call that Make uses after a failed start. Members go in reverse
// declaration order, which takes both displays down before the controls they were given.
CSNSSysMsgManager::Held::Held(CSNSSysMsgManager& owner)
    : relationshipEvents{&owner.m_relationshipSink},
      crossQueryEvents{&owner.m_crossQuerySink},
      inviteControl{[](IInviteToGameTipMsgControl* c) { c->Uninitialize(); }},
      relationshipControl{[](IChangeRelationMagControl* c) { c->Uninitialize(); }},
      relationshipDisplay{[](IChangeRelationshipMsgDisplay* d) { d->Finalize(); }},
      inviteDisplay{[](IInviteToGameTipMsgDisplay* d) { d->Finalize(); }} {}

CSNSSysMsgManager::~CSNSSysMsgManager() = default;

// A pipeline object whose start fails is undone (Uninitialize or Finalize) and released at once.
template <class T, class Start, class Undo>
void CSNSSysMsgManager::Make(HostObject<T>& slot, uint32_t classId, Start start, Undo undo) {
    // A filled slot is kept, so calling Initialize again only makes the objects that are still
    // absent.
    if (slot) return;
    T* object = nullptr;
    if (!CreateModuleObject(kModuleName, classId, object)) {
        LogError(u"SNSSysMsgManager::Initialize class 0x%x could not be made", classId);
        return;
    }
    // The slot takes the object only after a successful start. Until then get() on the slot gives
    // null, which is what the displays and Dispatch rely on to see that a control is not there.
    if (start(object)) {
        slot.Reset(HostContext(), object);
        return;
    }
    LogError(u"SNSSysMsgManager::Initialize class 0x%x did not initialise", classId);
    // The object never entered the slot, so the holder's own undo will not run for it and the call
    // has to be made here, before the release.
    undo(object);
    (void)ReleaseObject(object);
}

// The answer tells only whether a relationship manager was found. A control or display that fails
// is logged by Make and does not change the result.
bool CSNSSysMsgManager::Initialize(ISNSCrossQuery* crossQuery) {
    m_crossQuery = crossQuery;
    m_relationships = crossQuery ? crossQuery->GetRelationshipManager() : nullptr;
    // Both sinks are attached or neither is: a cross query without a relationship manager is not
    // listened to at all.
    if (m_crossQuery && m_relationships) {
        (void)m_held->crossQueryEvents.Observe(m_crossQuery);
        (void)m_held->relationshipEvents.Observe(m_relationships);
    }
    // The controls come first because the displays below receive their raw pointers.
    Make(
        m_held->relationshipControl, kChangeRelationshipMsgControlClassId,
        [](IChangeRelationMagControl* c) { return c->Initialize() != 0; },
        [](IChangeRelationMagControl* c) { c->Uninitialize(); });
    Make(
        m_held->inviteControl, kInviteToGameTipMsgControlClassId,
        [](IInviteToGameTipMsgControl* c) { return c->Initialize() != 0; },
        [](IInviteToGameTipMsgControl* c) { c->Uninitialize(); });
    // Without a relationship manager both displays refuse and go again.
    const HWND mainWindow = GetMainWindowHandle();
    // This is null when the control failed to start, and the display is then started with a null
    // control.
    IInviteToGameTipMsgControl* inviteControl = m_held->inviteControl.get();
    Make(
        m_held->inviteDisplay, kInviteToGameTipMsgDisplayClassId,
        [&](IInviteToGameTipMsgDisplay* d) { return d->Initialize(mainWindow, inviteControl, m_relationships); },
        [](IInviteToGameTipMsgDisplay* d) { d->Finalize(); });
    IChangeRelationMagControl* relationshipControl = m_held->relationshipControl.get();
    Make(
        m_held->relationshipDisplay, kChangeRelationshipMsgDisplayClassId,
        [&](IChangeRelationshipMsgDisplay* d) {
            return d->Initialize(mainWindow, relationshipControl, m_relationships);
        },
        [](IChangeRelationshipMsgDisplay* d) { d->Finalize(); });
    return m_relationships != nullptr;
}

void CSNSSysMsgManager::Uninitialize() {
    // The sinks detach in here, so the cross query and the relationship manager must still be
    // alive when Uninitialize is called.
    m_held.Reset();
    m_crossQuery = nullptr;
    m_relationships = nullptr;
}

// --- Records from events ----------------------------------------------------------------------------

void CSNSSysMsgManager::OnNotice(const UpdateFailInfo* info) {
    if (!info) return;
    const uint16_t kind = info->Get<UpdateFailInfo::Reason>();
    // Any kind without a tip type of its own keeps this one. For example kinds 5 and 6 share
    // kSNSTipNotice56, while kind 2 stays kSNSTipNoticeOther.
    uint32_t type = kSNSTipNoticeOther;
    if (kind == kNoticeKind1)
        type = kSNSTipNotice1;
    else if (kind == kNoticeKind8)
        type = kSNSTipNotice8;
    else if (kind == kNoticeKind5 || kind == kNoticeKind6)
        type = kSNSTipNotice56;
    SNSSysMessageInfo record = NewRecord(type, info->Get<UpdateFailInfo::Uin>());
    // The unsigned group id is reinterpreted as signed, so 0xfffe is stored as -2.
    record.Set<SNSSysMessageInfo::Group>(static_cast<int16_t>(info->Get<UpdateFailInfo::ToGroup>()));
    record.SetText<SNSSysMessageInfo::NickName>(info->GetText<UpdateFailInfo::Nick>());
    record.SetText<SNSSysMessageInfo::MessageText>(info->GetText<UpdateFailInfo::Text1>());
    record.SetText<SNSSysMessageInfo::LinkText>(info->GetText<UpdateFailInfo::Text2>());
    record.SetText<SNSSysMessageInfo::LinkAddress>(info->GetText<UpdateFailInfo::Text3>());
    Dispatch(&record);
}

void CSNSSysMsgManager::OnMoved(const UpdateSuccessInfo* info) {
    if (!info) return;
    // The change kind is the low byte of the push's word.
    const auto kind = static_cast<uint8_t>(info->Get<UpdateSuccessInfo::Word>() & 0xFF);
    const uint16_t from = info->Get<UpdateSuccessInfo::FromGroup>();
    const uint16_t to = info->Get<UpdateSuccessInfo::ToGroup>();
    // The event's nickname is stored before FillFromPlaymate, which replaces it only when it is
    // empty. At most one tip comes out of a move, since the two tests below need different target
    // groups.
    auto build = [&](uint32_t type) {
        SNSSysMessageInfo record = NewRecord(type, info->Get<UpdateSuccessInfo::Uin>());
        record.SetText<SNSSysMessageInfo::NickName>(info->GetText<UpdateSuccessInfo::Nick>());
        FillFromPlaymate(record, true);
        Dispatch(&record);
    };
    // Leaving the friends group counts only when the player ends in no group at all. A move from
    // friends to another group, or with change kind 3, makes no tip.
    if (from == kFriendsGroupId && to == kNoGroupId) {
        if (kind == kChangeKind1)
            build(kSNSTipFriendLeft1);
        else if (kind == kChangeKind2)
            build(kSNSTipFriendLeft2);
    }
    if (to == kFriendsGroupId && (kind == kChangeKind1 || kind == kChangeKind3)) build(kSNSTipFriendAdded);
}

void CSNSSysMsgManager::OnAddFriend(const AddFriendRequestInfo* info) {
    if (!info) return;
    // The record carries the asker's UIN and first nickname only; face and game fields stay at
    // their defaults because the playmate is not looked up.
    SNSSysMessageInfo record = NewRecord(kSNSTipAddFriend, info->Get<AddFriendRequestInfo::AskerUin>());
    record.SetText<SNSSysMessageInfo::NickName>(info->GetText<AddFriendRequestInfo::Nick1>());
    Dispatch(&record);
}

void CSNSSysMsgManager::OnBatchResult(int16_t succeeded, int16_t failed) {
    SNSSysMessageInfo record = NewRecord(kSNSTipBatchResult);
    // A batch result has no player or place, so the record's server and game fields carry the two
    // counts: 3 added and 2 failed give ServerId 3 and GameId 2.
    record.Set<SNSSysMessageInfo::ServerId>(static_cast<uint16_t>(succeeded));
    record.Set<SNSSysMessageInfo::GameId>(static_cast<uint16_t>(failed));
    Dispatch(&record);
}

// A missing invitation record is ignored: an invitation to server 0, room 0 would be no use.
void CSNSSysMsgManager::OnInvite(const InviteRequest* invitation) {
    if (!invitation) return;
    SNSSysMessageInfo record = NewRecord(kSNSTipInviteToGame, invitation->Get<InviteRequest::Uin>());
    // The four Place entries are server, game, room and table in that order, so places 1, 2, 3, 4
    // become ServerId 1, GameId 2, RoomId 3 and TableId 4.
    record.Set<SNSSysMessageInfo::ServerId>(invitation->GetAt<InviteRequest::Place>(0));
    record.Set<SNSSysMessageInfo::GameId>(invitation->GetAt<InviteRequest::Place>(1));
    record.Set<SNSSysMessageInfo::RoomId>(invitation->GetAt<InviteRequest::Place>(2));
    record.Set<SNSSysMessageInfo::TableId>(invitation->GetAt<InviteRequest::Place>(3));
    // The inviter's face and name only: the invitation names the place, not his game status.
    FillFromPlaymate(record, false);
    Dispatch(&record);
}

void CSNSSysMsgManager::OnPlaymateGame(uint32_t uin) {
    // For a player the relationship manager does not know, the record still goes out, with just
    // the type and the UIN.
    SNSSysMessageInfo record = NewRecord(kSNSTipPlaymateGame, uin);
    FillFromPlaymate(record, true);
    Dispatch(&record);
}

void CSNSSysMsgManager::OnSecurity() {
    const SNSSysMessageInfo record = NewRecord(kSNSTipSecurity);
    Dispatch(&record);
}

void CSNSSysMsgManager::FillFromPlaymate(SNSSysMessageInfo& record, bool gameStatus) {
    // The lookup uses the UIN already in the record, so the caller must set it beforehand.
    ISNSPlaymate* playmate =
        m_relationships ? m_relationships->FindPlaymate(record.Get<SNSSysMessageInfo::Uin>()) : nullptr;
    if (!playmate) return;
    record.Set<SNSSysMessageInfo::FaceType>(static_cast<uint32_t>(playmate->GetVipKind()));
    record.Set<SNSSysMessageInfo::FaceId>(static_cast<uint16_t>(playmate->GetFaceId()));
    // A nickname that came with the event wins over the playmate's own.
    if (record.GetText<SNSSysMessageInfo::NickName>().empty()) {
        const char16_t* nick = playmate->GetShowNick(nullptr);
        if (nick) record.SetText<SNSSysMessageInfo::NickName>(nick);
    }
    if (!gameStatus) return;
    GameStatusEntry status;
    // Without a game status the face and name set above remain and the game fields stay 0.
    if (!playmate->GetGameStatus(&status)) return;
    // DirKey1 becomes the server and DirKey2 the room: a status with keys 3 and 30, game 1001 and
    // table 5 fills ServerId 3, GameId 1001, RoomId 30 and TableId 5.
    record.Set<SNSSysMessageInfo::ServerId>(status.Get<GameStatusEntry::DirKey1>());
    record.Set<SNSSysMessageInfo::GameId>(static_cast<uint16_t>(status.Get<GameStatusEntry::GameId>()));
    record.Set<SNSSysMessageInfo::RoomId>(status.Get<GameStatusEntry::DirKey2>());
    record.Set<SNSSysMessageInfo::TableId>(static_cast<uint16_t>(status.Get<GameStatusEntry::TableNumber>()));
    record.Set<SNSSysMessageInfo::GameStatusKind>(status.Get<GameStatusEntry::StateKind>());
}

// The invite-to-game control first; each control takes only its own types and copies what it keeps.
void CSNSSysMsgManager::Dispatch(const SNSSysMessageInfo* record) {
    if (!record) {
        LogError(u"receive a null SNSSysMsgInfo point!");
        return;
    }
    // Either control may be absent after a failed start, and the other one still gets the record.
    if (IInviteToGameTipMsgControl* invite = m_held->inviteControl.get()) invite->OnSNSSysMessage(record);
    if (IChangeRelationMagControl* relationship = m_held->relationshipControl.get())
        relationship->OnSNSSysMessage(record);
}
