#include "sysmsg/normaltip/CNormalMessageController.h"

#include <cstring>

#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/IGameRepositoryManager.h"

CNormalMessageController::~CNormalMessageController() = default;

int32_t CNormalMessageController::ReadSetting(const char16_t* section, const char16_t* key, int32_t defaultValue) {
    int32_t value = defaultValue;
    if (auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId))
        (void)store->GetInt(section, key, &value, defaultValue);
    return value;
}

bool CNormalMessageController::Initialize() {
    KIV::IRootView* view = GetMainRootView();
    if (!view) return true;  // no full-screen notices: tips are never held back for them
    view->PrepareEventSinks();
    m_rootView.Observe(view, 0);
    // Only while the hall still hands that view out: the sink goes where Finalize finds it again.
    m_rootView.RemoveOnlyIf([this](KIV::IRootView* observed) { return GetMainRootView() == observed; });
    return true;
}

void CNormalMessageController::Finalize() {
    m_tasks.clear();
    m_rootView.Reset();
}

void CNormalMessageController::OnSystemMessage(const SystemMessageInfo* message) {
    // The record is kept whole, so only a whole one is taken.
    if (!message || message->nType != kOfflineMessageType || !message->pRawRecord ||
        message->nRawLength < OfflineMessage::kSize)
        return;
    OfflineMessage record;
    std::memcpy(record.data(), message->pRawRecord, OfflineMessage::kSize);
    const uint32_t kind = record.Get<OfflineMessage::MsgKind>();
    if (kind != OfflineMessage::kOfflineTip && kind != OfflineMessage::kBubbleTip) return;
    AddTask(record);
}

void CNormalMessageController::AddTask(const OfflineMessage& record) {
    if (ReadSetting(kOfflineSection, kEnableKey, 1) == 0) {
        LogInfo(u"[OfflineMsg] Disable Offline Tips");
        return;
    }
    if (record.Get<OfflineMessage::MsgKind>() == OfflineMessage::kBubbleTip) {
        // Past the list, the history and the full-screen hold: one bubble in the control's life.
        if (m_bBubbleShown) return;
        m_bBubbleShown = true;
        FireEvent(&INormalMessageControllerEvent::OnShowTask, &record, int32_t{0});
        return;
    }
    // The VIP filter spares no tip, so the player's VIP flag is not asked.
    if (record.Get<OfflineMessage::ServiceType>() == kWebTipServiceType) {
        auto* repository = GetGlobalObject<IGameRepositoryManager>(kGameRepositoryGlobalId);
        if (repository && repository->GetBaseDataStatus() != IGameRepositoryManager::kBaseDataReady) {
            LogInfo(u"[OfflineMsg]clientData not ready,return");
            return;
        }
        if (ReadSetting(kSocietySection, kSocietyKey, 1) != 1) {
            LogInfo(u"[OfflineMsg]Web Tip Disable");
            return;
        }
    }
    m_nCurPos = static_cast<uint32_t>(m_history.size());
    m_history.push_back(record);
    if (m_bShowing) {
        LogTrace(u"[OfflineMsg] Cache to Task List");
        m_tasks.push_back(record);
        return;
    }
    LogTrace(u"[OfflineMsg] ShowTask Begin");
    FireEvent(&INormalMessageControllerEvent::OnShowMiniTip, int32_t{0});
    m_bShowing = true;
    FireEvent(&INormalMessageControllerEvent::OnShowTask, &record, int32_t{0});
}

void CNormalMessageController::ShowFront() {
    const OfflineMessage front = m_tasks.front();
    m_tasks.pop_front();
    FireEvent(&INormalMessageControllerEvent::OnShowTask, &front, int32_t{0});
}

void CNormalMessageController::ShowTaskEnd() {
    LogTrace(u"[OfflineMsg] ShowTask End");
    if (!m_bFullScreen) m_bShowing = false;
    if (!m_tasks.empty()) {
        FireEvent(&INormalMessageControllerEvent::OnShowMiniTip, int32_t{0});
        // While a full-screen program runs the list waits for it to close.
        if (!m_bShowing && !m_tasks.empty()) {
            LogTrace(u"[OfflineMsg] ShowTask from List");
            m_bShowing = true;
            ShowFront();
        }
        return;
    }
    LogTrace(u"[OfflineMsg] Task List is empty");
    if (ReadSetting(kOfflineSection, kMiniTipKey, 1) == 1)
        FireEvent(&INormalMessageControllerEvent::OnShowMiniTip, int32_t{1});
}

void CNormalMessageController::ShowNextVipTip() {
    if (m_history.empty()) return;
    if (m_nCurPos >= m_history.size()) m_nCurPos = 0;
    LogTrace(u"[OfflineMsg] ShowNextVipTip CurPos %d", m_nCurPos);
    FireEvent(&INormalMessageControllerEvent::OnShowMiniTip, int32_t{0});
    m_bShowing = true;
    // Moved on before the tip goes out, so a tip arriving from inside the event keeps its place.
    const OfflineMessage& tip = m_history[m_nCurPos++];
    FireEvent(&INormalMessageControllerEvent::OnShowTask, &tip, int32_t{1});
}

void CNormalMessageController::OnFullScreenApp(int32_t opened) {
    m_bFullScreen = opened != 0;
    if (opened) {
        LogTrace(u"OnFullScreenApp Open");
        m_bShowing = true;
    } else {
        LogTrace(u"OnFullScreenApp Close");
        if (!m_tasks.empty()) {
            // Hands on the oldest tip even while the display has not reported the last one's end.
            m_bShowing = true;
            ShowFront();
        } else {
            m_bShowing = false;
        }
    }
}
