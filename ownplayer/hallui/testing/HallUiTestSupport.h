#pragma once
// Test stand-ins for the own-player area: a small recording control tree (root view, controls,
// tooltip manager, layout loader), the sub-objects of the profile-panel subsystem (strip and
// brief card), and the social root with its group and cross query.
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "ownplayer/interfaces/IIdentoUIController.h"
#include "ownplayer/interfaces/IPlayerBriefPanelUIController.h"
#include "ownplayer/interfaces/IVipTipController.h"
#include "platform/lumora/StandInImage.h"
#include "platform/lumora/StandInProducer.h"
#include "platform/sdk/IRootView.h"
#include "platform/sdk/IRootViewLoader.h"
#include "platform/sdk/ISNSSystem.h"
#include "platform/sdk/KIVEvents.h"
#include "platform/sdk/KIVExtensions.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/FakeRootView.h"
#include "profilepanels/interfaces/PlaymateCardBlock.h"
#include "social/interfaces/ISNSCrossQuery.h"
#include "social/interfaces/ISNSPlaymateProvider.h"
#include "social/testing/FakeSocialObjects.h"

namespace halluitest {

class FakeRootView;

// One control of every kind the own-player area uses.
class FakeControl final : public KIV::IKivBoxBtn,
                          public KIV::IImageEx,
                          public KIV::IKivImageBtn,
                          public KIV::ILabel,
                          public KIV::IView,
                          public KIV::IKivMenu,
                          public KIV::IImageExControl,
                          public KIV::INamedStyleControl {
public:
    FakeControl(std::u16string name, FakeRootView* root, FakeControl* parent)
        : name(std::move(name)), root(root), parent(parent) {}

    const char16_t* GetName() override { return name.c_str(); }
    void Show(int32_t) override { visible = 1; }
    void Hide(int32_t) override { visible = 0; }
    int32_t IsVisible() override { return visible; }
    const char16_t* GetKind() override { return u"Fake"; }
    KIV::IControl* GetParent() override { return parent; }
    KIV::IControl* FindChild(const char16_t* childName) override {
        for (FakeControl* child : children) {
            if (child->name == childName) return child;
            if (KIV::IControl* found = child->FindChild(childName)) return found;
        }
        return nullptr;
    }
    void Enable(int32_t) override {}
    void* GetInterface(uint32_t id) override {
        switch (id) {
            case KIV::kIControl:
                return static_cast<KIV::IControl*>(this);
            case KIV::kIKivBoxBtn:
                return static_cast<KIV::IKivBoxBtn*>(this);
            case KIV::kIImageEx:
                return static_cast<KIV::IImageEx*>(this);
            case KIV::kIKivImageBtn:
                return static_cast<KIV::IKivImageBtn*>(this);
            case KIV::kILabel:
                return static_cast<KIV::ILabel*>(this);
            case KIV::kIView:
                return static_cast<KIV::IView*>(this);
            case KIV::kIKivMenu:
                return static_cast<KIV::IKivMenu*>(this);
            default:
                return nullptr;
        }
    }
    IEventProducer* GetEventProducer() override { return &producer; }
    uint32_t GetChildCount() override { return static_cast<uint32_t>(children.size()); }
    KIV::IControl* GetChild(uint32_t i) override { return i < children.size() ? children[i] : nullptr; }
    void SetText(const char16_t* t) override { text = t ? t : u""; }
    const char16_t* GetText() override { return text.c_str(); }
    int32_t GetRect(RECT* out) override {
        if (out) *out = rect;
        return 1;
    }
    int32_t IsEnabled() override { return 1; }
    int32_t GetAttribute(const char16_t*, char16_t*, uint32_t) override { return 0; }
    void SetToolTipText(const char16_t*) override {}
    const char16_t* GetToolTipText() override { return u""; }
    void SetCheck(int32_t) override {}
    int32_t GetCheck() override { return 0; }
    void SetRect(const RECT& r) override { rect = r; }
    int32_t GetScreenRect(RECT* out) override {
        if (out) *out = screenRect;
        return 1;
    }
    int32_t GetLayoutParam(KIV::LayoutParam* out) override {
        if (out) *out = layout;
        return 1;
    }
    int32_t SetLayoutParam(const KIV::LayoutParam& p) override {
        layout = p;
        return 1;
    }
    int32_t Relayout() override {
        ++relayouts;
        return 1;
    }
    void Invalidate() override { ++repaints; }
    void SetStyle(uint32_t) override {}
    uint32_t GetStyle() override { return 0; }
    void SetHoverNotify(int32_t on) override { hoverNotify = on; }
    int32_t IsHoverNotify() override { return hoverNotify; }
    void SetImage(boost::shared_ptr<KIV::IImage> i) override { image = i; }
    boost::shared_ptr<KIV::IImage> GetImage() override { return image; }
    void StartImageAnimation() override { animating = true; }
    void StopImageAnimation() override { animating = false; }
    void SetUserData(uintptr_t) override {}
    uintptr_t GetUserData() override { return 0; }
    HWND GetHWND() override { return HWND{}; }
    KIV::IRootView* GetRootView() override;
    int32_t Popup(int32_t x, int32_t y) override {
        popups.push_back({x, y});
        visible = 1;
        return 1;
    }
    void SetImageEx(boost::shared_ptr<KIV::IImage> i, int32_t w, int32_t h, int32_t flag, COLORREF key) override {
        image = i, imageWidth = w, imageHeight = h, imageFlag = flag, colourKey = key;
    }
    void StartAnimation(int32_t, int32_t, int32_t, int32_t d, int32_t, int32_t, int32_t) override {
        animating = true, animationPeriod = d;
    }
    void SetStyleName(const char16_t* s) override { style = s ? s : u""; }

    template <class E, class R, class... P>
    void Fire(R (E::*handler)(P...)) {
        producer.Fire(handler, static_cast<KIV::IControl*>(this));
    }

    std::u16string name;
    FakeRootView* root;
    FakeControl* parent;
    std::vector<FakeControl*> children;
    lumora::StandInProducer producer;
    int32_t visible = 0, hoverNotify = 0, relayouts = 0, repaints = 0;
    int32_t imageWidth = 0, imageHeight = 0, imageFlag = 0, animationPeriod = 0;
    COLORREF colourKey = 0;
    bool animating = false;
    std::u16string text, style;
    RECT rect, screenRect;
    KIV::LayoutParam layout;
    boost::shared_ptr<KIV::IImage> image;
    std::vector<POINT> popups;
};

class FakeToolTipManager final : public testkit::FakeProducer<KIV::IKivToolTipManager>, public KIV::IToolTipPlacement {
public:
    void PrepareToolTip(KIV::ToolTipInfo*) override { ++prepared; }
    int32_t AttachToolTip(KIV::IControl* control, const KIV::ToolTipInfo& info) override {
        attached.push_back({control, info});
        return nextId++;
    }
    int32_t UpdateToolTip(int32_t id, const KIV::ToolTipInfo& info) override {
        updated.push_back({id, info});
        return 1;
    }
    int32_t RemoveToolTip(int32_t id) override {
        removed.push_back(id);
        return 1;
    }
    int32_t ShowBubble(KIV::IControl*, const char16_t*, uint32_t) override { return 0; }
    int32_t HideBubble(uint32_t) override { return 0; }
    void InitBubbleTip(KIV::BubbleTipInfo*) override {}
    int32_t AddBubbleTip(const KIV::BubbleTipInfo&) override { return -1; }
    int32_t RemoveBubbleTip(int32_t) override { return 0; }
    int32_t MoveBubbleTip(int32_t, int32_t, int32_t) override { return 0; }
    int32_t ShowBubbleTip(int32_t) override { return 0; }
    int32_t HideBubbleTip(int32_t, int32_t) override { return 0; }
    void PauseToolTip(KIV::IControl*) override {}
    void ResumeToolTip(KIV::IControl*) override {}
    int32_t ShowToolTipAt(int32_t id, int32_t x, int32_t y) override {
        shown.push_back({id, x, y});
        return 1;
    }
    int32_t HideToolTip(int32_t id) override {
        hidden.push_back(id);
        return 1;
    }

    struct Attached {
        KIV::IControl* control;
        KIV::ToolTipInfo info;
    };
    struct Updated {
        int32_t id;
        KIV::ToolTipInfo info;
    };
    struct Shown {
        int32_t id, x, y;
    };
    int32_t prepared = 0;
    int32_t nextId = 7;
    std::vector<Attached> attached;
    std::vector<Updated> updated;
    std::vector<int32_t> removed, hidden;
    std::vector<Shown> shown;
};

class FakeRootView final : public testkit::FakeRootView {
public:
    FakeControl& Add(const std::u16string& name, const std::u16string& parentName = u"") {
        FakeControl* parent = parentName.empty() ? nullptr : Find(parentName);
        controls.push_back(std::make_unique<FakeControl>(name, this, parent));
        if (parent) parent->children.push_back(controls.back().get());
        return *controls.back();
    }
    FakeControl* Find(const std::u16string& name) {
        for (auto& c : controls)
            if (c->name == name) return c.get();
        return nullptr;
    }
    bool Remove(const std::u16string& name) {
        for (auto it = controls.begin(); it != controls.end(); ++it)
            if ((*it)->name == name) {
                controls.erase(it);
                return true;
            }
        return false;
    }

    const char16_t* GetName() override { return u"LumoraMainUI"; }
    const char16_t* GetLayoutPath() override { return u"UI\\LumoraMainUI.kiv"; }
    KIV::IControl* FindControl(const char16_t* name) override { return name ? Find(name) : nullptr; }
    int32_t GetViewRect(RECT* out) override {
        if (out) *out = viewRect;
        return 1;
    }
    KIV::IKivToolTipManager* GetToolTipManager() override { return withToolTips ? &toolTips : nullptr; }
    int32_t GetClientRect(RECT* out) override {
        if (out) *out = RECT{0, 0, RectWidth(viewRect), RectHeight(viewRect)};
        return 1;
    }

    std::vector<std::unique_ptr<FakeControl>> controls;
    RECT viewRect{100, 50, 1100, 750};
    FakeToolTipManager toolTips;
    bool withToolTips = true;
};

inline KIV::IRootView* FakeControl::GetRootView() { return root; }

// The layout loader: "AccountMenuCtrl" comes back as a menu with its two items; images in memory
// become images named after their size.
class FakeLoader final : public testkit::FakeObject<KIV::IRootViewLoader, KIV::kRootViewLoaderId>,
                         public KIV::IMemoryImageLoader {
public:
    boost::shared_ptr<KIV::IRootView> LoadRootView(const char16_t*, HWND, uint32_t, uint32_t) override { return {}; }
    int32_t LoadSubView(const char16_t* path, KIV::IControl*, boost::shared_ptr<KIV::IControl>& out, uint32_t,
                        const char16_t* viewName, const char16_t*) override {
        subViewLoads.push_back({path ? path : u"", viewName ? viewName : u""});
        if (failSubViews || !viewName || std::u16string(viewName) != u"AccountMenuCtrl") return 0;
        auto menu = boost::make_shared<FakeControl>(u"AccountMenuCtrl", nullptr, nullptr);
        menu->visible = 1;
        lastMenu = menu.get();
        lastMenuRef = menu;  // kept, so tests can look at the menu after the module dropped it
        out = menu;
        return 1;
    }
    boost::shared_ptr<KIV::IImage> LoadImage(const char16_t*) override { return {}; }
    boost::shared_ptr<KIV::IImage> LoadImageEx(const char16_t*, int32_t, int32_t, COLORREF) override { return {}; }
    boost::shared_ptr<KIV::IImage> LoadImageFromMemory(const void* data, uint32_t size) override {
        if (!data || !size) return {};
        return boost::make_shared<lumora::StandInImage>(u"memory:" + std::u16string(1, char16_t(u'0' + size % 10)), 48,
                                                        48);
    }

    struct Load {
        std::u16string path, view;
    };
    std::vector<Load> subViewLoads;
    FakeControl* lastMenu = nullptr;
    boost::shared_ptr<FakeControl> lastMenuRef;
    bool failSubViews = false;
};

// The own-player strip (0x90ae): answers the result tests choose.
class FakeStrip final : public ILogicObjectImpl<kIdentoUIControllerClassId, 1, FakeStrip, IIdentoUIController> {
public:
    static inline int32_t createAnswer = 1;
    static inline int32_t destroys = 0;
    static inline KIV::IControl* lastBox = nullptr;
    int32_t Create(KIV::IControl* box, int32_t, const char16_t*, int32_t) override {
        lastBox = box;
        return createAnswer;
    }
    void Destroy() override { ++destroys; }
    void Refresh() override {}
    bool RefreshPlatLevel() override { return true; }
};

// The VIP tip controller (0x901c): keeps what it was started with.
class FakeVipTipController final
    : public ILogicObjectImpl<kVipTipControllerClassId, 1, FakeVipTipController, IVipTipController> {
public:
    static inline KIV::IRootView* lastView = nullptr;
    static inline int32_t lastClickSource = 0;
    static inline int32_t uninitializes = 0;
    int32_t Initialize(KIV::IRootView* view, int32_t clickSource, IGameVipTipManager*) override {
        lastView = view;
        lastClickSource = clickSource;
        return 1;
    }
    void Uninitialize() override { ++uninitializes; }
    int32_t ShowVipTip(boost::shared_ptr<KIV::IControl>) override { return 1; }
    int32_t ShowAnnualFeeTip(boost::shared_ptr<KIV::IControl>) override { return 1; }
    void RefreshVipTip() override {}
    void RepositionTips() override {}
};

// The brief card (0x90b1): records its calls, and for each Create and ShowPlayer what it was
// handed (the block copied, as the card copies it during the call); tests set where the pointer
// is and whether Create succeeds. How many sinks it still had at its last Destroy outlives it.
class FakeCard final
    : public ILogicObjectImpl<
          kPlayerBriefPanelUIControllerClassId, 1, FakeCard,
          IEventProducerImpl<FakeCard, IPlayerBriefPanelUIControllerEvent, IPlayerBriefPanelUIController>> {
public:
    struct Shown {
        bool isSelf = false;
        std::optional<PlaymateCardBlock> player;  // empty for a null player
        const AvatarProfileInfo* profile = nullptr;
        int32_t mode = 0;
        int32_t x = 0, y = 0;
    };
    struct Creation {
        HWND parent = nullptr;
        int32_t evaluation = 0;
        uint16_t roomKeyA = 0, roomKeyB = 0;
    };

    static inline FakeCard* last = nullptr;
    static inline bool createAnswer = true;  // what the next cards' Create answers
    static inline int destroys = 0;
    static inline size_t sinksAtLastDestroy = 0;
    FakeCard() { last = this; }
    ~FakeCard() override {
        if (last == this) last = nullptr;
    }
    bool Create(HWND parent, bool isSelf, const PlaymateCardBlock* player, const AvatarProfileInfo* profile,
                int32_t mode, int32_t evaluation, uint16_t roomKeyA, uint16_t roomKeyB, int32_t x, int32_t y) override {
        calls.push_back("create:" + std::to_string(x) + "," + std::to_string(y));
        creation = Creation{parent, evaluation, roomKeyA, roomKeyB};
        Record(isSelf, player, profile, mode, x, y);
        visible = createAnswer;
        return createAnswer;
    }
    void SetPlayerInfoDataProxy(IPlayerInfoDataProxy* given) override { proxy = given; }
    bool ShowPlayer(bool isSelf, const PlaymateCardBlock* player, const AvatarProfileInfo* profile, int32_t mode,
                    int32_t x, int32_t y) override {
        calls.push_back("show:" + std::to_string(x) + "," + std::to_string(y));
        Record(isSelf, player, profile, mode, x, y);
        visible = true;
        return true;
    }
    void HidePanel(int32_t mode) override {
        calls.push_back("hide:" + std::to_string(mode));
        visible = false;
    }
    bool IsPanelVisible() override { return visible; }
    bool IsMouseOver() override { return mouseOver; }
    void Destroy() override {
        calls.push_back("destroy");
        ++destroys;
        sinksAtLastDestroy = SinkCount() + WeakSinkCount();
    }

    std::vector<std::string> calls;
    std::vector<Shown> shown;  // each Create and ShowPlayer, in order
    Creation creation;
    IPlayerInfoDataProxy* proxy = nullptr;
    bool visible = false;
    bool mouseOver = false;

private:
    void Record(bool isSelf, const PlaymateCardBlock* player, const AvatarProfileInfo* profile, int32_t mode, int32_t x,
                int32_t y) {
        Shown entry{isSelf, std::nullopt, profile, mode, x, y};
        if (player) entry.player = *player;
        shown.push_back(entry);
    }
};

class FakePlaymateProvider final : public ILogicObjectImpl<0x907d, 1, FakePlaymateProvider, ISNSPlaymateProvider> {
public:
    bool Initialize(ISNSPlaymateCollection*, const GroupRecord*) override { return true; }
    void Uninitialize() override {}
    int16_t GetGroupId() override { return 1; }
    int32_t GetCount() override { return 0; }
    uint32_t GetUinAt(int32_t) override { return 0; }
    int16_t GetOnlineCount() override { return online; }
    ISNSPlaymate* GetPlaymateAt(int16_t) override { return nullptr; }
    ISNSPlaymate* FindPlaymate(uint32_t) override { return nullptr; }
    const char16_t* GetName() override { return u"Friends"; }
    void RemovePlaymate(uint32_t) override {}
    bool AddPlaymate(uint32_t) override { return false; }
    void Sort() override {}
    void SetSortMode(uint32_t) override {}
    void MoveToNewest(uint32_t) override {}
    void GetRankRange(uint16_t*, uint16_t*, uint32_t) override {}
    void SetGroupValue(uint16_t, uint16_t) override {}
    uint16_t GetGroupValue(uint16_t) override { return 0; }
    int16_t online = 0;
};

class FakeSNSSystem final : public ILogicObjectImpl<0x907a, 1, FakeSNSSystem, ISNSSystem>,
                            public lumora::StandInProducer {
public:
    IQuilletProtocolHandlerHost* GetQuilletProtocolHandlerHost() override { return nullptr; }
    bool Initialize() override { return true; }
    bool ShowSNSMainPanel() override { return true; }
    bool Finalize() override { return true; }
    bool IsInGroup(uint32_t, uint32_t) override { return false; }
    bool UpdateRelationship(uint32_t, uint16_t, uint16_t) override { return false; }
    ISNSPlaymateProvider* GetPlaymateProvider(uint16_t group) override {
        return group == 1 && withGroup ? &friends : nullptr;
    }
    int32_t GetTelluFriendByIndex(int32_t, TelluFriendItem*, int32_t) override { return 0; }
    int32_t GetTelluFriendCount() override { return 0; }
    ISNSCrossQuery* GetSNSCrossQuery() override { return &crossQuery; }
    IQuickGameQuery* GetQuickGameQuery() override { return nullptr; }
    IUnLockBeanProxy* GetUnLockBeanProxy() override { return nullptr; }
    ITelluTempCommunicateManager* GetTelluTempCommunicateManager() override { return nullptr; }
    IMissionSystemProxy* GetMissionSystemProxy() override { return nullptr; }
    IOpenSNSSystemProxy* GetOpenSNSSystemProxy() override { return nullptr; }
    ICommonNotifyDispatcher* GetCommonNotifyDispatcher() override { return nullptr; }
    IChampionShipInfoAdapterProxy* GetChampionShipInfoAdapterProxy() override { return nullptr; }

    FakePlaymateProvider friends;
    socialtesting::CallJournal journal;
    socialtesting::FakeCrossQuery crossQuery{journal};
    bool withGroup = true;
};

}  // namespace halluitest
