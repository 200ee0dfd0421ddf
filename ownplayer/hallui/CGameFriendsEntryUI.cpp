#include "ownplayer/hallui/CGameFriendsEntryUI.h"

#include <string>

#include "ownplayer/hallui/HallUiCommon.h"
#include "ownplayer/hallui/ToolTipRecords.h"
#include "platform/crt/WideFormat.h"
#include "platform/sdk/IHallNotifyService.h"

CGameFriendsEntryUI::CGameFriendsEntryUI() {
    m_log.Initialize(u"Idento");
    m_log.SetCategory(u"CGameFriendsEntryUI");
}

CGameFriendsEntryUI::~CGameFriendsEntryUI() {
    if (m_button) m_button->RemoveEventSink(&m_buttonSink);
}

int32_t CGameFriendsEntryUI::Initialize() {
    KIV::IRootView* view = hallui::MainRootView(*this);
    if (!view) return 0;
    m_button = view->FindControl(u"BtnMyFriends");
    if (m_button) m_button->AddEventSink(&m_buttonSink, 0);
    m_countLabel = view->FindControl(u"MyFriendCount");
    if (m_button) AttachToolTip(view);
    return 0;
}

void CGameFriendsEntryUI::AttachToolTip(KIV::IRootView* view) {
    KIV::IKivToolTipManager* manager = view->GetToolTipManager();
    if (!manager) return;
    hallui::FriendsToolTipRecord record;
    hallui::PrepareRecord(manager, record);
    record.SetText<hallui::FriendsToolTipRecord::Text>(hallui::StringText(kToolTipStringId, 255));
    manager->AttachToolTip(m_button, hallui::ToInfo(record));
}

void CGameFriendsEntryUI::Uninitialize() {
    if (!m_button) return;
    m_button->RemoveEventSink(&m_buttonSink);
    m_button = nullptr;
}

void CGameFriendsEntryUI::SetFriendCount(uint32_t count) {
    if (!m_button || !m_countLabel) return;
    const std::u16string text = crt::Format(u"%u", count);
    m_countLabel->SetText(text.c_str());
    m_button->Relayout();
    m_button->Invalidate();
}

void CGameFriendsEntryUI::ButtonSink::OnClick(KIV::IControl* control) { owner().OnButtonClick(control); }

void CGameFriendsEntryUI::OnButtonClick(KIV::IControl* control) {
    if (!control || control != m_button) return;
    // The hall hears of the click before the friends page opens.
    if (IHallNotifyService* hall = GetGlobalObject<IHallNotifyService>(kHallNotifyServiceGlobalId))
        hall->Notify(kClickNotification);
    hallui::RunCommand(*this, kOpenFriendsCommand);
}
