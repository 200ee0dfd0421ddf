#include "ownplayer/hallui/CGameFriendsEntryUI.h"

#include <string>

#include "ownplayer/hallui/HallUiCommon.h"
#include "ownplayer/hallui/ToolTipRecords.h"
#include "platform/crt/WideFormat.h"
#include "platform/sdk/IHallNotifyService.h"

CGameFriendsEntryUI::~CGameFriendsEntryUI() = default;

int32_t CGameFriendsEntryUI::Initialize() {
    KIV::IRootView* view = hallui::MainRootView(*this);
    if (!view) return 0;
    const bool hasButton = m_button.Observe(view->FindControl(u"BtnMyFriends"));
    m_countLabel = view->FindControl(u"MyFriendCount");
    if (hasButton) AttachToolTip(view);
    return 0;
}

void CGameFriendsEntryUI::AttachToolTip(KIV::IRootView* view) {
    KIV::IKivToolTipManager* manager = view->GetToolTipManager();
    if (!manager) return;
    hallui::FriendsToolTipRecord record;
    hallui::PrepareRecord(manager, record);
    record.SetText<hallui::FriendsToolTipRecord::Text>(
        hallui::StringText(kToolTipStringId, hallui::FriendsToolTipRecord::kTextUnits));
    manager->AttachToolTip(m_button.GetSource(), hallui::ToInfo(record));
}

void CGameFriendsEntryUI::Uninitialize() { m_button.Reset(); }

void CGameFriendsEntryUI::SetFriendCount(uint32_t count) {
    KIV::IControl* button = m_button.GetSource();
    if (!button || !m_countLabel) return;
    const std::u16string text = crt::Format(u"%u", count);
    m_countLabel->SetText(text.c_str());
    button->Relayout();
    button->Invalidate();
}

void CGameFriendsEntryUI::ButtonSink::OnClick(KIV::IControl* control) { owner().OnButtonClick(control); }

void CGameFriendsEntryUI::OnButtonClick(KIV::IControl* control) {
    if (!m_button.IsObserving(control)) return;
    // The hall hears of the click before the friends page opens.
    if (IHallNotifyService* hall = GetGlobalObject<IHallNotifyService>(kHallNotifyServiceGlobalId))
        hall->Notify(kClickNotification);
    hallui::RunCommand(*this, kOpenFriendsCommand);
}
