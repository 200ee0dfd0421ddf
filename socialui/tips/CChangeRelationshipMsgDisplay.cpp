#include "socialui/tips/CChangeRelationshipMsgDisplay.h"

#include <algorithm>
#include <array>

#include "core/files/HostPath.h"
#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/interfaces/ISelfVipInfoHelper.h"
#include "ownplayer/interfaces/IVipInfoHelper.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/ICommandExecutor.h"
#include "platform/sdk/IHotKeyManager.h"
#include "platform/sdk/IRootViewLoader.h"
#include "platform/sdk/ISNSSystem.h"
#include "social/interfaces/ISNSRelationshipManager.h"
#include "sysmsg/common/TipCommand.h"

namespace {

constexpr uint32_t kTextUnits = 1024;
constexpr uint32_t kLinkTextUnits = 256;
constexpr uint32_t kAddressUnits = 1024;

// String ids.
constexpr uint32_t kTextFriendAdded = 37330, kTextBatchFailed = 37331, kTextBatchDone = 37332, kTextBatchMixed = 37333,
                   kTextFriendLeft1 = 37334, kTextFriendLeft2 = 37335, kTextNotice56 = 37336, kTextAddFriend = 37339,
                   kCaptionAddFriend = 37340, kTextSecurity = 37341, kLinkTextSecurity = 37342, kCaptionNotice = 53249,
                   kCaptionAnnual = 539, kCaptionVip = 86, kCaptionFollow = 591, kCaptionPresent = 590,
                   kSecondButton = 510;
constexpr uint32_t kFriendLinkTextId = 592, kConcernorLinkTextId = 593, kBlackListLinkTextId = 594;

// The action values of the boxes.
constexpr uint32_t kValueFriendAdded = 50, kValueVipLink = 51;

constexpr const char16_t* kFriendRelationSection = u"FriendRelation";
constexpr const char16_t* kFriendLinkTextKey = u"FriendLinkText";
constexpr const char16_t* kConcernorLinkTextKey = u"ConcernorLinkText";
constexpr const char16_t* kBlackListLinkTextKey = u"BlackListLinkText";
constexpr const char16_t* kPresentVipKey = u"PresentVipURL";
constexpr const char16_t* kSNSSystemSection = u"SNSSystem";
constexpr const char16_t* kSecurityUrlKey = u"SecurityUrl";
constexpr const char16_t* kVipBoxLayout = u"UI\\vipmsgbox.kiv";
constexpr int32_t kVipBoxSettings[3] = {0, 1, 0};
constexpr int32_t kVipBoxModeless = 0;

// Plain boxes report back with the value 1; friend requests count from 2 so the two never meet.
constexpr uint32_t kPlainBoxValue = 1;

// The message-box results a friend request's box answers, and what each sends.
struct RequestAnswer {
    int32_t result;
    uint8_t answer;
};
constexpr RequestAnswer kRequestAnswers[] = {{1, AckAddFriendAnswer::kAccept},
                                             {2, AckAddFriendAnswer::kRefuse},
                                             {3, AckAddFriendAnswer::kBlacklist},
                                             {8, AckAddFriendAnswer::kIgnore}};

// The link text and action value of a server notice's group.
struct GroupLink {
    const char16_t* key;
    uint32_t value;
    uint32_t defaultTextId;
};
GroupLink LinkOfGroup(int16_t group) {
    switch (group) {
        case 1:
        case -2:
            return {kFriendLinkTextKey, 52, kFriendLinkTextId};
        case 2:
            return {kConcernorLinkTextKey, 53, kConcernorLinkTextId};
        case 4:
            return {kBlackListLinkTextKey, 54, kBlackListLinkTextId};
        default:
            return {nullptr, 52, kFriendLinkTextId};
    }
}

bool ShowsAtOnce(uint32_t type) { return type == kSNSTipNotice1 || type == kSNSTipSecurity || type == kSNSTipNotice8; }

ISelfVipInfoHelper* OwnVipHelper(IIdentoManager* manager) {
    return manager ? manager->GetSelfVipInfoHelper() : nullptr;
}

}  // namespace

CChangeRelationshipMsgDisplay::Held::Held(CChangeRelationshipMsgDisplay& owner)
    : proxy{[](ISNSGameProxy* p) { p->Uninitialize(); }},
      controlEvents{&owner.m_controlSink},
      trayEvents{&owner.m_traySink} {}

CChangeRelationshipMsgDisplay::CChangeRelationshipMsgDisplay() : m_lastRequest(kPlainBoxValue) {
    SetSignLogSink([this](int32_t level, const std::u16string& line) {
        if (GetLogHelper().IsLevelEnabled(level)) GetLogHelper().LogV(level, u"%s", line.c_str());
    });
}

CChangeRelationshipMsgDisplay::~CChangeRelationshipMsgDisplay() = default;

int32_t CChangeRelationshipMsgDisplay::OnRegister() {
    SetSignHostContext(HostContext());
    return 1;
}

bool CChangeRelationshipMsgDisplay::Initialize(HWND mainWindow, IChangeRelationMagControl* control,
                                               ISNSRelationshipManager* relationshipManager) {
    m_mainWindow = mainWindow;
    m_control = control;
    m_relationships = relationshipManager;
    if (!mainWindow || !control || !relationshipManager) {
        LogError(u"ChangeRelationshipMsgDisplay::Initialize without main window, control or relationships");
        return false;
    }
    for (size_t i = 0; i < 2; ++i) {
        if (m_icons[i]) continue;
        if (!LoadIcon(kTrayIconPaths[i], kTrayIconFlags, m_icons[i], 0, 0)) {
            LogError(u"ChangeRelationshipMsgDisplay::Initialize the tray icon %s did not load", kTrayIconPaths[i]);
            return false;
        }
    }
    if (!m_held->proxy) {
        ISNSGameProxy* proxy = nullptr;
        if (!CreateModuleObject(kModuleName, kSNSGameProxyClassId, proxy)) {
            LogError(u"ChangeRelationshipMsgDisplay::Initialize the game proxy could not be made");
            return false;
        }
        if (!proxy->Initialize(relationshipManager)) {
            LogError(u"ChangeRelationshipMsgDisplay::Initialize the game proxy did not initialise");
            (void)ReleaseObject(proxy);
            return false;
        }
        m_held->proxy.Reset(HostContext(), proxy);
    }
    if (!Tray()) {
        LogError(u"ChangeRelationshipMsgDisplay::Initialize the hall has no tray icon");
        return false;
    }
    (void)m_held->controlEvents.Observe(control);
    return true;
}

// Stops a flash no tip will answer any more, and lets no VIP box report to a freed display.
void CChangeRelationshipMsgDisplay::Finalize() {
    if (m_flashing) {
        if (ITrayIcon* tray = Tray()) tray->StopFlash();
        m_flashing = false;
    }
    m_held.Reset();
    m_vipBoxes.clear();
    for (HICON& icon : m_icons) {
        if (icon) (void)ReleaseIcon(icon);
        icon = nullptr;
    }
    m_mainWindow = nullptr;
    m_control = nullptr;
    m_relationships = nullptr;
}

ITrayIcon* CChangeRelationshipMsgDisplay::Tray() { return GetGlobalObject<ITrayIcon>(kTrayIconGlobalId); }

// --- The queue and the tray --------------------------------------------------------------------------

void CChangeRelationshipMsgDisplay::OnTip(const SNSSysMessageInfo* record) {
    if (!record) return;
    LogTrace(u"pstSNSSysMessageInfo");
    m_queue.push_back(*record);
    ProcessQueue();
}

// Tips that show at once go on until the head is one that waits: the tray then flashes for it.
void CChangeRelationshipMsgDisplay::ProcessQueue() {
    while (m_mainWindow && !m_queue.empty()) {
        if (!ShowsAtOnce(m_queue.front().Get<SNSSysMessageInfo::Type>())) {
            ITrayIcon* tray = Tray();
            if (!tray) return;
            // One subscription however often the head is looked at: one tray action, one tip.
            if (!m_held->trayEvents.IsObserving()) (void)m_held->trayEvents.Observe(tray);
            tray->SetFlashIcons(m_icons, 2);
            tray->StartFlash(kFlashInterval);
            m_flashing = true;
            return;
        }
        m_current = m_queue.front();
        m_queue.pop_front();
        Show(m_current);
    }
}

void CChangeRelationshipMsgDisplay::OnTrayAction() {
    m_held->trayEvents.Reset();
    if (ITrayIcon* tray = Tray()) tray->StopFlash();
    m_flashing = false;
    if (m_queue.empty()) return;
    m_current = m_queue.front();
    m_queue.pop_front();
    Show(m_current);
    ProcessQueue();
}

// --- Showing by type -----------------------------------------------------------------------------------

void CChangeRelationshipMsgDisplay::Show(const SNSSysMessageInfo& tip) {
    const std::u16string nick = tip.GetText<SNSSysMessageInfo::NickName>();
    const uint32_t uin = tip.Get<SNSSysMessageInfo::Uin>();
    const uint32_t type = tip.Get<SNSSysMessageInfo::Type>();
    auto* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    auto vipCaption = [&] {
        ISelfVipInfoHelper* vip = OwnVipHelper(manager);
        const char16_t* annual = vip ? vip->GetAnnualIconPath() : nullptr;
        return annual && *annual ? kCaptionAnnual : kCaptionVip;
    };
    const GroupLink group = LinkOfGroup(tip.Get<SNSSysMessageInfo::Group>());
    switch (type) {
        case kSNSTipFriendAdded:
            ShowVipBox({Format(kTextFriendAdded, nick.c_str(), uin), vipCaption(),
                        VipBoxAction{kOpenPayLink, kValueFriendAdded, uin}, kFriendLinkTextKey, kFriendLinkTextId,
                        kVipBoxOptionAdd});
            break;
        case kSNSTipBatchResult: {
            const uint32_t s = tip.Get<SNSSysMessageInfo::ServerId>(), f = tip.Get<SNSSysMessageInfo::GameId>();
            if (s == 0 && f > 0)
                ShowBox(Format(kTextBatchFailed, f));
            else if (s >= 1 && f == 0)
                ShowBox(Format(kTextBatchDone, s));
            else if (s >= 1 && f >= 1)
                ShowBox(Format(kTextBatchMixed, s, f));
            break;
        }
        case kSNSTipFriendLeft2:
            ShowBox(Format(kTextFriendLeft2, nick.c_str(), uin, nick.c_str(), uin));
            break;
        case kSNSTipFriendLeft1:
            ShowBox(Format(kTextFriendLeft1, nick.c_str(), uin));
            break;
        case kSNSTipNotice56:
            ShowVipBox({Format(kTextNotice56, nick.c_str(), uin), kCaptionFollow,
                        VipBoxAction{kFollowPlayer, kValueVipLink, uin}, kFriendLinkTextKey, kConcernorLinkTextId,
                        kVipBoxOptionFollow});
            break;
        case kSNSTipNotice1:
            ShowVipBox({tip.GetText<SNSSysMessageInfo::MessageText>(), vipCaption(),
                        VipBoxAction{kOpenPayLink, group.value, uin}, group.key, group.defaultTextId,
                        kVipBoxOptionAdd});
            break;
        case kSNSTipNotice8:
            ShowVipBox({tip.GetText<SNSSysMessageInfo::MessageText>(), kCaptionPresent,
                        VipBoxAction{kOpenPresentPage, kValueVipLink, uin}, group.key, group.defaultTextId,
                        kVipBoxOptionAdd});
            break;
        case kSNSTipNoticeOther: {
            const std::u16string caption = Text(kCaptionNotice);
            (void)ShowMessageBoxEx(kBoxKind, tip.GetText<SNSSysMessageInfo::MessageText>().c_str(), caption.c_str(),
                                   tip.GetText<SNSSysMessageInfo::LinkText>().c_str(),
                                   tip.GetText<SNSSysMessageInfo::LinkAddress>().c_str(), nullptr, 0, 0, 0, 1, 0, 0, 1);
            break;
        }
        case kSNSTipAddFriend: {
            // Each box answers for its own asker: later requests do not replace it.
            const uint32_t sequence = ++m_lastRequest;
            m_requests[sequence] = OpenRequest{type, uin};
            const std::u16string text = Format(kTextAddFriend, nick.c_str(), uin);
            const std::u16string caption = Text(kCaptionAddFriend);
            if (!ShowMessageBoxEx(kBoxKind, text.c_str(), caption.c_str(), u"", u"", nullptr, 0, 1, sequence, 1, 0, 0,
                                  1))
                m_requests.erase(sequence);
            break;
        }
        case kSNSTipSecurity: {
            const std::u16string caption = Text(kCaptionNotice);
            const std::u16string text = Text(kTextSecurity);
            const std::u16string linkText = Text(kLinkTextSecurity);
            const std::u16string address = ConfigText(kSNSSystemSection, kSecurityUrlKey, u"", kAddressUnits);
            (void)ShowMessageBoxEx(kBoxKind, text.c_str(), caption.c_str(), linkText.c_str(), address.c_str(), nullptr,
                                   0, 0, 0, 1, 0, 0, 1);
            break;
        }
        default:
            break;
    }
}

void CChangeRelationshipMsgDisplay::ShowBox(const std::u16string& text) {
    (void)ShowMessageBox(text.c_str(), nullptr, 0, kBoxKind, 1, nullptr, kPlainBoxValue);
}

void CChangeRelationshipMsgDisplay::ShowVipBox(const VipBoxContent& content) {
    if (!GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId)) {
        LogWarning(u"ChangeRelationshipMsgDisplay::ShowVipBox no configuration store: the tip is not shown");
        return;
    }
    ISelfVipInfoHelper* vip = OwnVipHelper(GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId));
    const char16_t* friendUrl = vip ? vip->GetVipFriendURL(static_cast<int32_t>(kValueVipLink)) : nullptr;
    std::u16string link = Signed(friendUrl ? friendUrl : u"");
    if (link.size() >= kAddressUnits) link.resize(kAddressUnits - 1);
    VipMsgBoxSetup setup;
    setup.layoutLoader = GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId);
    setup.hotKeys = GetGlobalObject<IHotKeyManager>(kHotKeyManagerGlobalId);
    setup.executor = GetGlobalObject<ICommandExecutor>(kCommandExecutorGlobalId);
    setup.layoutPath = files::MakeHostPath(kVipBoxLayout);
    setup.message = content.text;
    const std::u16string defaultLinkText = Text(content.defaultLinkTextId);
    setup.linkText = content.linkTextKey
                         ? ConfigText(kFriendRelationSection, content.linkTextKey, defaultLinkText, kLinkTextUnits)
                         : defaultLinkText;
    setup.linkAddress = link;
    setup.firstButton = Text(content.captionId ? content.captionId : kCaptionNotice);
    if (content.captionId) setup.secondButton = Text(kSecondButton);
    setup.kind = content.option;
    std::copy(std::begin(kVipBoxSettings), std::end(kVipBoxSettings), setup.settings);

    IVipMsgBox* box = nullptr;
    if (!CreateModuleObject(kVipMsgBoxModule, kVipMsgBoxClassId, box)) return;
    auto open = std::make_unique<OpenVipBox>(&m_vipBoxSink);
    open->box.Reset(HostContext(), box);
    (void)open->events.Observe(box);
    m_vipBoxes.push_back(std::move(open));
    (void)box->Setup(setup);
    box->SetActionData(content.action.kind, content.action.value, content.action.uin);
    (void)box->Show(kVipBoxModeless);
}

// --- Answers -------------------------------------------------------------------------------------------

void CChangeRelationshipMsgDisplay::OnVipAction(const VipBoxAction* action) {
    if (!action) return;
    ISelfVipInfoHelper* vip = OwnVipHelper(GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId));
    switch (action->kind) {
        case kOpenPayLink: {
            const char16_t* link = vip ? vip->GetNewPayURL(static_cast<int32_t>(action->value), nullptr) : nullptr;
            if (link) (void)vip->ExecuteCommand(link);
            break;
        }
        case kFollowPlayer:
            if (auto* sns = GetGlobalObject<ISNSSystem>(kSNSSystemGlobalId))
                (void)sns->UpdateRelationship(action->uin, kNoGroupId, kSecondGroupId);
            break;
        case kOpenPresentPage: {
            auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId);
            char16_t host[260] = {};
            char16_t portal[260] = {};
            if (store) {
                (void)store->GetStringDefault(kHostSection, kHostKey, host, 260, kDefaultLoginJumpHost);
                (void)store->GetStringDefault(kVipLinkSection, kVipPortalHostKey, portal, 260, kDefaultVipPortalHost);
            }
            host[259] = portal[259] = 0;
            const std::u16string fallback =
                u"lumora://openembedwebdialog:Caption=开通会员,Height=535,Width=500,URL=https://" +
                std::u16string(host[0] ? host : kDefaultLoginJumpHost) +
                u"/jump?clientuin=$UIN$&clientkey=$SIG$&aid=7000201&keyindex=1&u1=https%3A%2F%2F" +
                std::u16string(portal[0] ? portal : kDefaultVipPortalHost) +
                u"%2Fqd_pop_15%2Fpay_pop_all.html%3Frefer%3DOXA.HALL.TISHI.FRIENDSSEND%26ADTAG%3D"
                u"OXA.HALL.TISHI.FRIENDSSEND";
            const std::u16string page =
                Signed(ConfigText(kFriendRelationSection, kPresentVipKey, fallback, kAddressUnits));
            if (vip) (void)vip->ExecuteCommand(page.c_str());
            break;
        }
        default:
            break;
    }
}

void CChangeRelationshipMsgDisplay::OnVipBoxClosed(IVipMsgBox* box) {
    auto it = std::find_if(m_vipBoxes.begin(), m_vipBoxes.end(),
                           [box](const std::unique_ptr<OpenVipBox>& open) { return box && open->box.get() == box; });
    if (it == m_vipBoxes.end()) return;
    std::unique_ptr<OpenVipBox> open = std::move(*it);
    m_vipBoxes.erase(it);
    open->events.Reset();
    // Still inside the box's own event: it goes once that has returned.
    (void)ReleaseObject(open->box.Detach(), 1);
}

void CChangeRelationshipMsgDisplay::OnMessageBoxResult(int32_t result, uint32_t userValue) {
    auto it = m_requests.find(userValue);
    if (it == m_requests.end()) return;
    const OpenRequest request = it->second;
    m_requests.erase(it);
    Answer(request, result);
}

void CChangeRelationshipMsgDisplay::Answer(const OpenRequest& request, int32_t result) {
    if (!m_relationships || request.type != kSNSTipAddFriend) return;
    const auto* answer = std::find_if(std::begin(kRequestAnswers), std::end(kRequestAnswers),
                                      [result](const RequestAnswer& a) { return a.result == result; });
    if (answer == std::end(kRequestAnswers)) return;
    AckAddFriendBlock block;
    block.answer.Set<AckAddFriendAnswer::AskerUin>(request.uin);
    block.answer.Set<AckAddFriendAnswer::Code>(answer->answer);
    if (answer->answer == AckAddFriendAnswer::kAccept) {
        if (ISNSGameProxy* proxy = m_held->proxy.get()) {
            (void)proxy->FillSelfGameInfo(&block.self);
            (void)proxy->UpdateGameEntries(&block.status);
        }
    }
    m_relationships->AckAddFriend(&block.answer);
}

// A server's link: only hall commands and web addresses reach the executor.
void CChangeRelationshipMsgDisplay::OnMsgBoxLinkClicked(const char16_t* address) {
    (void)RunTipCommand(GetGlobalObject<ICommandExecutor>(kCommandExecutorGlobalId), address, GetLogHelper());
}

// --- Texts ---------------------------------------------------------------------------------------------

std::u16string CChangeRelationshipMsgDisplay::Text(uint32_t stringId) {
    std::array<char16_t, kTextUnits> buffer{};
    (void)LoadResString(buffer.data(), stringId, kTextUnits);
    return buffer.data();
}

template <class... A>
std::u16string CChangeRelationshipMsgDisplay::Format(uint32_t stringId, const A&... args) {
    std::array<char16_t, kTextUnits> buffer{};
    (void)FormatResString(stringId, buffer.data(), kTextUnits, args...);
    buffer.back() = 0;
    return buffer.data();
}

std::u16string CChangeRelationshipMsgDisplay::ConfigText(const char16_t* section, const char16_t* key,
                                                         const std::u16string& fallback, uint32_t units) {
    auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId);
    if (!store) return fallback;
    std::vector<char16_t> buffer(units, 0);
    (void)store->GetStringDefault(section, key, buffer.data(), units, fallback.c_str());
    buffer.back() = 0;
    return buffer.data();
}

// "$UIN$" and "$SIG$" filled for the login-jump host only; the result is never logged.
std::u16string CChangeRelationshipMsgDisplay::Signed(const std::u16string& address) {
    if (address.empty()) return address;
    std::vector<char16_t> out(kMaxAddress + 1, 0);
    if (!SignUrl(address.c_str(), out.data(), out.size(), u"$UIN$", u"$SIG$")) return address;
    return out.data();
}
