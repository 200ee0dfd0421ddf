/*
 * Turns invite and game-notice records into tip items and shows them one at a time. A record from
 * the control's event goes through AddItem into m_queue, or into m_pending when the proxy can't
 * describe its room yet; directory events run WalkPending, which feeds parked records back through
 * AddItem. TryShowTip starts a tip while m_state is kNoTip, so an item that arrives during a tip
 * waits until OnTipClosed resets the state and tries again. m_current holds the item on show and
 * is what Accept reads.
 */
#include "socialui/tips/CInviteToGameTipMsgDisplay.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/crt/WideFormat.h"
#include "platform/sdk/IUIStyleManager.h"
#include "platform/user32/Windows.h"

namespace {

constexpr int32_t kOwnerNone = -1;
constexpr size_t kGameNameUnits = 128;
constexpr uint32_t kTipStyleId = 1;

struct TypeTexts {
    uint32_t mainText;
    uint32_t firstButton;
    uint32_t secondButton;
};
constexpr TypeTexts kInviteTexts{37346, 37344, 37345};
constexpr TypeTexts kNoticeTexts{37347, 37348, 53250};

// Copies as much text as fits and terminates it, since u16string::copy writes no terminator. With
// N = 4, "abcdef" gives n = 3 and is stored as "abc"; an empty text stores just the terminator.
template <size_t N>
void PutText(char16_t (&field)[N], const std::u16string& text) {
    const size_t n = std::min(text.size(), N - 1);
    text.copy(field, n);
    field[n] = 0;
}

}  // namespace

// Teardown runs bottom up: the provider's events stop, the provider closes its side while the
// window still exists, the tip's events stop, and last the window goes. With tipEvents gone first,
// DestroyTip can't reach OnTipClosed through this sink. The style is unregistered before
// DestroyTip because the style part is fetched from the tip.
CInviteToGameTipMsgDisplay::Shown::Shown(CInviteToGameTipMsgDisplay& owner)
    : tip{[&owner](ISkinADTip* t) {
          owner.RegisterTipStyle(t, false);
          (void)t->DestroyTip();
      }},
      tipEvents{&owner.m_tipSink},
      provider{[](IInviteToGameTipUIProvider* p) { p->CloseTip(); }},
      providerEvents{&owner.m_providerSink} {}

CInviteToGameTipMsgDisplay::Held::Held(CInviteToGameTipMsgDisplay& owner)
    : dirEvents{&owner.m_dirSink}, controlEvents{&owner.m_controlSink}, proxy{[](ISNSGameProxy* p) {
          p->Uninitialize();
      }} {}

CInviteToGameTipMsgDisplay::~CInviteToGameTipMsgDisplay() = default;

bool CInviteToGameTipMsgDisplay::Initialize(HWND mainWindow, IInviteToGameTipMsgControl* control,
                                            ISNSRelationshipManager* relationshipManager) {
    m_mainWindow = mainWindow;
    m_control = control;
    m_relationships = relationshipManager;
    if (!mainWindow || !control || !relationshipManager) {
        LogError(u"InviteToGameTipMsgDisplay::Initialize without main window, control or relationships");
        return false;
    }
    // The holder's function calls Uninitialize, so a proxy goes into m_held after its own
    // Initialize has succeeded; one that fails is released directly.
    ISNSGameProxy* proxy = nullptr;
    if (!CreateModuleObject(kModuleName, kSNSGameProxyClassId, proxy)) {
        LogError(u"InviteToGameTipMsgDisplay::Initialize the game proxy could not be made");
        return false;
    }
    if (!proxy->Initialize(relationshipManager)) {
        LogError(u"InviteToGameTipMsgDisplay::Initialize the game proxy did not initialise");
        (void)ReleaseObject(proxy);
        return false;
    }
    m_held->proxy.Reset(HostContext(), proxy);
    (void)m_held->controlEvents.Observe(control);
    // A false return from here on leaves the proxy and the control's sink in m_held, so Finalize
    // must still be called after it.
    auto* directory = GetGlobalObject<IDirTreeModel>(IDirTreeModel::kGlobalId);
    if (!directory) {
        LogError(u"InviteToGameTipMsgDisplay::Initialize the hall has no game directory");
        return false;
    }
    (void)m_held->dirEvents.Observe(directory);
    return true;
}

void CInviteToGameTipMsgDisplay::Finalize() {
    LogTrace(u"Finalize begin");
    m_mainWindow = nullptr;
    // The sinks and the proxy go before the tip, so no control or directory event can start a new
    // tip while the current one is taken down.
    m_held.Reset();
    m_shown.Reset();
    m_state = kNoTip;
    LogTrace(u"Finalize end");
}

// --- Items -------------------------------------------------------------------------------------------

void CInviteToGameTipMsgDisplay::OnTipMessage(const SNSSysMessageInfo* record) {
    if (!record) {
        LogError(u"ShowTipMessage assert failed");
        return;
    }
    LogTrace(u"收到一条好友系统tip消息，UIN:%u, type:%d", record->Get<SNSSysMessageInfo::Uin>(),
             static_cast<int32_t>(record->Get<SNSSysMessageInfo::Type>()));
    // Parks a copy, because the record is merely borrowed for the length of the event.
    if (!AddItem(*record)) m_pending.push_back(*record);
}

bool CInviteToGameTipMsgDisplay::AddItem(const SNSSysMessageInfo& record) {
    InviteTipItem item;
    item.type = record.Get<SNSSysMessageInfo::Type>();
    item.uin = record.Get<SNSSysMessageInfo::Uin>();
    item.serverId = record.Get<SNSSysMessageInfo::ServerId>();
    item.gameId = record.Get<SNSSysMessageInfo::GameId>();
    item.roomId = record.Get<SNSSysMessageInfo::RoomId>();
    item.tableId = record.Get<SNSSysMessageInfo::TableId>();
    // Starts empty, so without a proxy the main text is formatted with an empty game name.
    char16_t gameName[kGameNameUnits] = {};
    // Without a proxy the texts stay empty and nothing waits for the directory.
    if (ISNSGameProxy* proxy = m_held->proxy.get()) {
        // This check comes before anything is queued, so a false result leaves no trace and the
        // caller can keep the record. OnTipMessage appends it to m_pending, WalkPending keeps it
        // at the front.
        if (!proxy->GetRoomDescription(item.roomDescription, std::size(item.roomDescription), item.serverId,
                                       item.roomId, item.tableId))
            return false;
        (void)proxy->GetGameNameFromGameID(gameName, kGameNameUnits, item.gameId);
        (void)proxy->GetRoomGameStatus(record.Get<SNSSysMessageInfo::GameStatusKind>(), item.gameStatusText,
                                       std::size(item.gameStatusText));
    }
    item.faceId = record.Get<SNSSysMessageInfo::FaceId>();
    item.faceType = record.Get<SNSSysMessageInfo::FaceType>();
    // The string returned by GetText lives until the end of this whole expression, so its c_str()
    // stays valid while Format reads it.
    PutText(item.title, crt::Format(u"%s(%u)", record.GetText<SNSSysMessageInfo::NickName>().c_str(), item.uin));
    const TypeTexts& texts = item.type == kSNSTipInviteToGame ? kInviteTexts : kNoticeTexts;
    if (item.type == kSNSTipInviteToGame)
        (void)FormatResourceString(item.mainText, texts.mainText, std::size(item.mainText), gameName);
    else
        (void)FormatResourceString(item.mainText, texts.mainText, std::size(item.mainText), gameName,
                                   item.gameStatusText);
    PutText(item.firstButtonText, framework_detail::ResourceText(texts.firstButton));
    PutText(item.secondButtonText, framework_detail::ResourceText(texts.secondButton));
    // Queued before the attempt to show, since TryShowTip takes its item from the front and older
    // items must go first. The true result below means queued, not shown.
    m_queue.push_back(item);
    TryShowTip();
    return true;
}

// A record whose room the directory now knows is taken out and built again, oldest first. The walk
// goes over what was parked when it began: a record that parks again goes back to the front and
// ends the walk, as does the first room still unknown; the rest keep their order.
void CInviteToGameTipMsgDisplay::WalkPending() {
    if (m_pending.empty()) return;
    std::vector<SNSSysMessageInfo> waiting;
    // Works on a private list, because AddItem can put up a tip and m_pending may grow meanwhile;
    // a nested walk would see just those newcomers.
    waiting.swap(m_pending);
    size_t next = 0;
    while (next < waiting.size()) {
        // Looked up again for each record; if the directory has gone, the walk ends and the
        // remaining records stay parked.
        auto* directory = GetGlobalObject<IDirTreeModel>(IDirTreeModel::kGlobalId);
        const SNSSysMessageInfo& record = waiting[next];
        if (!directory ||
            !directory->IsRoomKnown(record.Get<SNSSysMessageInfo::ServerId>(), record.Get<SNSSysMessageInfo::RoomId>()))
            break;
        const SNSSysMessageInfo taken = record;
        ++next;
        if (!AddItem(taken)) {
            --next;
            break;
        }
    }
    // Whatever was parked meanwhile stays behind the records that were already waiting.
    waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(next));
    waiting.insert(waiting.end(), m_pending.begin(), m_pending.end());
    // With rooms 11, 12 and 13 waiting and 12 unknown, next stops at 1, the first entry is erased,
    // and 12 and 13 stay parked although 13 is known.
    m_pending.swap(waiting);
}

// --- The tip window -------------------------------------------------------------------------------------

void CInviteToGameTipMsgDisplay::RegisterTipStyle(ISkinADTip* tip, bool registering) {
    auto* styles = GetGlobalObject<IUIStyleManager>(kUIStyleManagerId);
    void* part = tip ? tip->GetStylePart(1) : nullptr;
    if (!styles || !part) return;
    if (registering)
        (void)styles->RegisterUIStyle(part, kTipStyleId, 0);
    else
        (void)styles->UnregisterUIStyle(part);
}

bool CInviteToGameTipMsgDisplay::MakeTip() {
    if (m_shown->tip) return true;
    ISkinADTip* tip = nullptr;
    if (!CreateFixedUIObject(FixedUIObject::SkinADTip, tip)) {
        LogError(u"InviteToGameTipMsgDisplay::TryShowTip the tip window could not be made");
        return false;
    }
    // The holder's function calls DestroyTip, so a window that CreateTip refused is released here
    // and doesn't enter the holder.
    if (!tip->CreateTip(kTipWidth, kTipHeight)) {
        LogError(u"InviteToGameTipMsgDisplay::TryShowTip the tip window could not be created");
        (void)ReleaseUIObject(tip);
        return false;
    }
    tip->SetUpTip();
    tip->SetTipValue(kTipValue);
    m_shown->tip.Reset(HostContext(), tip);
    RegisterTipStyle(tip, true);
    (void)m_shown->tipEvents.Observe(tip);
    return true;
}

bool CInviteToGameTipMsgDisplay::MakeProvider() {
    if (m_shown->provider) return true;
    IInviteToGameTipUIProvider* provider = nullptr;
    if (!CreateModuleObject(kModuleName, kInviteToGameTipUIProviderClassId, provider)) {
        LogError(u"InviteToGameTipMsgDisplay::TryShowTip the provider could not be made");
        return false;
    }
    m_shown->provider.Reset(HostContext(), provider);
    (void)m_shown->providerEvents.Observe(provider);
    return true;
}

void CInviteToGameTipMsgDisplay::TryShowTip() {
    LogTrace(u"TryShowTip, status is %d", static_cast<int32_t>(m_state));
    if (m_state != kNoTip || m_queue.empty()) return;
    m_current = m_queue.front();
    // Both are attempted before the test, so each failure gets its own log line; the test's order
    // keeps ShowTip from being called on a missing provider.
    const bool tipMade = MakeTip();
    const bool providerMade = MakeProvider();
    if (tipMade && providerMade && m_shown->provider->ShowTip(m_shown->tip.get(), &m_current)) {
        m_state = kTipBuilt;
        PlaceAndShow();
        m_queue.pop_front();
        return;
    }
    // The item stays at the front of the queue and the state stays kNoTip, so the next record that
    // is queued triggers another attempt at this same item.
    LogError(u"create SkinADTip or InviteToGameTipUIProvider error");
    // A half-built tip is not reused: the next try starts from a fresh window and provider.
    m_shown.Reset();
}

void CInviteToGameTipMsgDisplay::PlaceAndShow() {
    ISkinADTip* tip = m_shown->tip.get();
    if (m_state != kTipBuilt || !tip) return;
    // For a maximised size of 1280 by 760 the tip's corner is at 1007, 580. With its 255 by 170 it
    // ends at 1262, 750, leaving 18 to the right and 10 below.
    const int32_t x = win::GetSystemMetrics(win::SM_CXMAXIMIZED) - kRightOffset;
    const int32_t y = win::GetSystemMetrics(win::SM_CYMAXIMIZED) - kBottomOffset;
    (void)tip->MoveWindow(x, y, kTipWidth, kTipHeight);
    tip->SetDisplayTime(kDisplayTime);
    m_state = kTipShown;
    (void)tip->ShowWindow();
}

// Must run before Close: closing can bring up the next item at once, which overwrites m_current,
// and the wrong room would be entered.
void CInviteToGameTipMsgDisplay::Accept() {
    ISNSGameProxy* proxy = m_held->proxy.get();
    if (!proxy) return;
    // A failure is the proxy's to log; the tip closes anyway.
    (void)proxy->DoOnAcceptInvite(kOwnerNone, m_current.serverId, m_current.roomId, m_current.tableId,
                                  m_current.gameId);
}

void CInviteToGameTipMsgDisplay::Close() {
    ISkinADTip* tip = m_shown->tip.get();
    if (!tip) return;
    // Set before CloseTip, because OnTipClosed may run inside that call and put the state back to
    // kNoTip. Written afterwards, kTipClosing would overwrite that and block later tips.
    m_state = kTipClosing;
    // The closed notification tidies up, possibly before this call returns.
    (void)tip->CloseTip();
}

void CInviteToGameTipMsgDisplay::OnTipClosed(ISkinADTip* tip) {
    // A late notification from a window that is no longer held must not end the tip now on show.
    if (!tip || tip != m_shown->tip.get()) return;
    // TryShowTip does nothing unless the state is kNoTip, and the old window and provider must be
    // gone for it to build new ones, so both resets come before it.
    m_state = kNoTip;
    m_shown.Reset();
    if (!m_queue.empty()) TryShowTip();
}
