#pragma once
// The invite-to-game tips' display (class 0x9081): turns each record its control fires into a
// queued item (title, texts, room, buttons) and shows the items one at a time for ten seconds in a
// skinned tip window in the screen's bottom-right corner, the content built by a provider (0x9080);
// accepting enters the room or table through its own game proxy (0x9085). An invitation whose room
// the game directory does not know yet is parked until the directory reports a change.
//
//   display->Initialize(mainWindow, control, relationships);
//   ...                      // control fires -> queued -> shown; a button or the time closes it
//   display->Finalize();
#include <cstdint>
#include <deque>
#include <vector>

#include "core/framework/HolderGroup.h"
#include "core/framework/HostObject.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/ui/KIVEventDefaults.h"
#include "core/ui/TUIControlManager.h"
#include "platform/sdk/IDirTreeModel.h"
#include "platform/sdk/ISkinControls.h"
#include "social/interfaces/ISNSGameProxy.h"
#include "socialui/interfaces/IInviteToGameTipMsgControl.h"
#include "socialui/interfaces/IInviteToGameTipMsgDisplay.h"
#include "socialui/interfaces/IInviteToGameTipUIProvider.h"
#include "socialui/interfaces/SNSSysMessageInfo.h"

class CInviteToGameTipMsgDisplay final
    : public ILogicObjectImpl<kInviteToGameTipMsgDisplayClassId, 1, CInviteToGameTipMsgDisplay,
                              IInviteToGameTipMsgDisplay>,
      public TUIControlManager<CInviteToGameTipMsgDisplay> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CInviteToGameTipMsgDisplay";

    enum State : uint32_t { kNoTip = 0, kTipBuilt = 1, kTipShown = 2, kTipClosing = 3 };
    // The tip window's size, its distance from the corner of a maximised window, its display time.
    static constexpr int32_t kTipWidth = 255, kTipHeight = 170;
    static constexpr int32_t kRightOffset = 273, kBottomOffset = 180;
    static constexpr uint32_t kDisplayTime = 10000;
    static constexpr int32_t kTipValue = 1000;

    ~CInviteToGameTipMsgDisplay() override;

    bool Initialize(HWND mainWindow, IInviteToGameTipMsgControl* control,
                    ISNSRelationshipManager* relationshipManager) override;
    void Finalize() override;
    int32_t OnRegister() override { return 1; }

    State StateForTesting() const { return m_state; }
    size_t QueuedForTesting() const { return m_queue.size(); }
    size_t PendingForTesting() const { return m_pending.size(); }

private:
    class ControlSink final : public Sink<IInviteToGameTipMsgControlEvent> {
    public:
        using Sink::Sink;
        void OnInviteToGameTipMessage(const SNSSysMessageInfo* record) override { owner().OnTipMessage(record); }
    };
    class TipSink final : public DefaultSink<ISkinADTipEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnTipClosed(ISkinADTip* tip) override { owner().OnTipClosed(tip); }
        void OnCloseRequest(ISkinADTip*) override { owner().Close(); }
    };
    class ProviderSink final : public Sink<IInviteToGameTipUIProviderEvent> {
    public:
        using Sink::Sink;
        void OnCloseClicked() override { owner().Close(); }
        void OnAcceptClicked() override {
            owner().Accept();
            owner().Close();
        }
        void OnIgnoreClicked() override { owner().Close(); }
    };
    class DirSink final : public Sink<IDirTreeModelEvent> {
    public:
        using Sink::Sink;
        void OnDirTreeUpdated() override { owner().WalkPending(); }
        void OnDirTreeRefreshed() override { owner().WalkPending(); }
    };

    // The tip on screen and its provider, released in reverse declaration order.
    struct Shown {
        explicit Shown(CInviteToGameTipMsgDisplay& owner);
        UIObject<ISkinADTip> tip;
        ScopedSink<> tipEvents;
        HostObject<IInviteToGameTipUIProvider> provider;
        ScopedSink<> providerEvents;
    };
    // What Initialize connects and Finalize takes down: the proxy first, then the sinks.
    struct Held {
        explicit Held(CInviteToGameTipMsgDisplay& owner);
        ScopedSink<> dirEvents;
        ScopedSink<> controlEvents;
        HostObject<ISNSGameProxy> proxy;
    };

    void OnTipMessage(const SNSSysMessageInfo* record);
    // Builds the record's item and queues it; false (nothing queued) while its room is unknown.
    bool AddItem(const SNSSysMessageInfo& record);
    void TryShowTip();
    bool MakeTip();
    bool MakeProvider();
    void PlaceAndShow();
    void Accept();
    void Close();
    void OnTipClosed(ISkinADTip* tip);
    void WalkPending();
    void RegisterTipStyle(ISkinADTip* tip, bool registering);

    ControlSink m_controlSink{this};
    TipSink m_tipSink{this};
    ProviderSink m_providerSink{this};
    DirSink m_dirSink{this};

    IInviteToGameTipMsgControl* m_control = nullptr;  // borrowed, from Initialize
    HWND m_mainWindow = nullptr;
    std::deque<InviteTipItem> m_queue;  // oldest first
    State m_state = kNoTip;
    InviteTipItem m_current;
    ISNSRelationshipManager* m_relationships = nullptr;  // borrowed, from Initialize
    std::vector<SNSSysMessageInfo> m_pending;            // rooms the directory did not know yet

    HolderGroup<Shown, CInviteToGameTipMsgDisplay> m_shown{*this};
    HolderGroup<Held, CInviteToGameTipMsgDisplay> m_held{*this};
};
