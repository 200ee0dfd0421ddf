#pragma once
// The relationship-change tips' display (class 0x9083): queues the records its control fires and
// shows them one by one, by type, as hall message boxes or VIP message boxes (Vantor.dll). Security
// and server notices of kinds 1 and 8 show at once; every other tip waits, the hall's tray icon
// flashing, until the player acts on the icon. A friend request's box answers the request through
// the relationship manager; a VIP box's action button opens a pay page, follows the player or
// opens the VIP present page.
//
//   display->Initialize(mainWindow, control, relationships);
//   ...                      // control fires -> queued -> tray flashes -> tray action -> box
//   display->Finalize();
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/framework/HolderGroup.h"
#include "core/framework/HostObject.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/links/URLWithSignHelper.h"
#include "core/ui/GDIHelper.h"
#include "core/ui/TMessageUsage.h"
#include "platform/sdk/ITrayIcon.h"
#include "platform/sdk/IVipMsgBox.h"
#include "social/interfaces/ISNSGameProxy.h"
#include "social/interfaces/PlaymateRecords.h"
#include "social/interfaces/RelationshipRecords.h"
#include "socialui/interfaces/IChangeRelationMagControl.h"
#include "socialui/interfaces/IChangeRelationshipMsgDisplay.h"
#include "socialui/interfaces/SNSSysMessageInfo.h"

// The answer to a friend request as the relationship manager takes it: the answer, then for an
// accept the own brief game information and the own game list.
struct AckAddFriendBlock {
    AckAddFriendAnswer answer;
    PlaymateInfo self;
    StatusRecord status;
};
static_assert(sizeof(AckAddFriendBlock) == 312, "AckAddFriendBlock is 312 bytes");
static_assert(offsetof(AckAddFriendBlock, self) == 8 && offsetof(AckAddFriendBlock, status) == 184,
              "AckAddFriendBlock's parts sit at 8 and 184");

class CChangeRelationshipMsgDisplay final
    : public ILogicObjectImpl<kChangeRelationshipMsgDisplayClassId, 1, CChangeRelationshipMsgDisplay,
                              IChangeRelationshipMsgDisplay>,
      public TMessageUsage<CChangeRelationshipMsgDisplay>,
      public GDIHelper<CChangeRelationshipMsgDisplay>,
      public URLWithSignHelper {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CChangeRelationshipMsgDisplay";

    static constexpr const char16_t* kTrayIconPaths[2] = {u"SNS\\Tray1.ico", u"SNS\\Tray2.ico"};
    static constexpr uint32_t kTrayIconFlags = 0x80;
    static constexpr uint32_t kFlashInterval = 500;  // milliseconds
    // The box kind of every box and the VIP box's options.
    static constexpr uint32_t kBoxKind = 4;
    static constexpr int32_t kVipBoxOptionAdd = 4, kVipBoxOptionFollow = 2;
    // VIP box actions.
    enum ActionKind : uint32_t { kOpenPayLink = 0, kFollowPlayer = 1, kOpenPresentPage = 2 };

    using ILogicObjectImpl::IsValid;

    CChangeRelationshipMsgDisplay();
    ~CChangeRelationshipMsgDisplay() override;

    bool Initialize(HWND mainWindow, IChangeRelationMagControl* control,
                    ISNSRelationshipManager* relationshipManager) override;
    void Finalize() override;
    int32_t OnRegister() override;

    void OnMessageBoxResult(int32_t result, uint32_t userValue) override;
    void OnMsgBoxLinkClicked(const char16_t* address) override;

    size_t QueuedForTesting() const { return m_queue.size(); }
    size_t OpenRequestsForTesting() const { return m_requests.size(); }
    size_t OpenVipBoxesForTesting() const { return m_vipBoxes.size(); }

private:
    class ControlSink final : public Sink<IChangeRelationMagControlEvent> {
    public:
        using Sink::Sink;
        void OnChangeRelationshipMessage(const SNSSysMessageInfo* record) override { owner().OnTip(record); }
    };
    class TraySink final : public Sink<ITrayIconEvent> {
    public:
        using Sink::Sink;
        void OnTrayAction1() override { owner().OnTrayAction(); }
        void OnTrayAction2() override { owner().OnTrayAction(); }
    };
    class VipBoxSink final : public Sink<IVipMsgBoxEvent> {
    public:
        using Sink::Sink;
        void OnVipMsgBoxAction(IVipMsgBox*, const VipBoxAction* action) override { owner().OnVipAction(action); }
        void OnVipMsgBoxClosed(IVipMsgBox* box) override { owner().OnVipBoxClosed(box); }
    };

    // One VIP box on screen, held until it closes.
    struct OpenVipBox {
        HostObject<IVipMsgBox> box;
        ScopedSink<> events;
        explicit OpenVipBox(IEvent* sink) : events{sink} {}
    };
    // A friend request's box, by the sequence number it carries as its user value.
    struct OpenRequest {
        uint32_t type = 0;
        uint32_t uin = 0;
    };
    // What one VIP box says and does.
    struct VipBoxContent {
        std::u16string text;
        uint32_t captionId = 0;
        VipBoxAction action;
        const char16_t* linkTextKey = nullptr;  // null: the default text
        uint32_t defaultLinkTextId = 0;
        int32_t option = 0;
    };
    // What Initialize connects and Finalize takes down: the tray and control sinks, then the proxy.
    struct Held {
        explicit Held(CChangeRelationshipMsgDisplay& owner);
        HostObject<ISNSGameProxy> proxy;
        ScopedSink<> controlEvents;
        ScopedSink<> trayEvents;
    };

    void OnTip(const SNSSysMessageInfo* record);
    void ProcessQueue();
    void OnTrayAction();
    void Show(const SNSSysMessageInfo& tip);
    void ShowBox(const std::u16string& text);
    void ShowVipBox(const VipBoxContent& content);
    void OnVipAction(const VipBoxAction* action);
    void OnVipBoxClosed(IVipMsgBox* box);
    void Answer(const OpenRequest& request, int32_t result);
    ITrayIcon* Tray();

    std::u16string Text(uint32_t stringId);
    template <class... A>
    std::u16string Format(uint32_t stringId, const A&... args);
    std::u16string ConfigText(const char16_t* section, const char16_t* key, const std::u16string& fallback,
                              uint32_t units);
    std::u16string Signed(const std::u16string& address);

    ControlSink m_controlSink{this};
    TraySink m_traySink{this};
    VipBoxSink m_vipBoxSink{this};

    IChangeRelationMagControl* m_control = nullptr;      // borrowed, from Initialize
    ISNSRelationshipManager* m_relationships = nullptr;  // borrowed, from Initialize
    HWND m_mainWindow = nullptr;
    std::deque<SNSSysMessageInfo> m_queue;  // oldest first
    SNSSysMessageInfo m_current;
    HICON m_icons[2] = {};
    std::map<uint32_t, OpenRequest> m_requests;
    uint32_t m_lastRequest;  // see the constructor
    bool m_flashing = false;

    HolderGroup<Held, CChangeRelationshipMsgDisplay> m_held{*this};
    std::vector<std::unique_ptr<OpenVipBox>> m_vipBoxes;
};
