#pragma once
// The friends entry button of the hall main window ("BtnMyFriends" with its count label
// "MyFriendCount"): a tooltip, the friends page on a click, and the count the hall UI manager
// hands in.
#include <cstdint>

#include "core/framework/IEventImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "ownplayer/interfaces/IGameFriendsEntryUI.h"
#include "platform/sdk/KIVControl.h"
#include "platform/sdk/KIVEvents.h"

class CGameFriendsEntryUI
    : public ILogicObjectImpl<kGameFriendsEntryUIClassId, 1, CGameFriendsEntryUI, IGameFriendsEntryUI> {
public:
    static constexpr uint32_t kToolTipStringId = 38004;
    static constexpr uint32_t kClickNotification = 528;
    static constexpr const char16_t* kOpenFriendsCommand = u"lumora://openmyfriends:open";

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"CGameFriendsEntryUI";
    ~CGameFriendsEntryUI() override;

    int32_t Initialize() override;
    void Uninitialize() override;
    void SetFriendCount(uint32_t count) override;

private:
    class ButtonSink : public Sink<KIV::IKivBoxBtnEvent> {
    public:
        using Sink::Sink;
        void OnClick(KIV::IControl* control) override;
        void OnMouseEnter(KIV::IControl*) override {}
        void OnMouseLeave(KIV::IControl*) override {}
    };

    void OnButtonClick(KIV::IControl* control);
    void AttachToolTip(KIV::IRootView* view);

    ButtonSink m_buttonSink{this};
    KIV::IControl* m_countLabel = nullptr;
    // The button is held only while the entry listens to it.
    ScopedSink<KIV::IControl> m_button{&m_buttonSink};
};
