#pragma once
// The own-player strip of the hall's main window: the own nickname (in a static before the own
// records have arrived, as a link to the own settings afterwards), the VIP button group loaded
// into "Box_Idento_VipInfo" and the platform-level badge, which appears once the hall's base data
// is ready and the platform level is switched on. The nickname gets the width its neighbours
// leave.
//
//   strip->Create(mainView->FindControl(u"Box_Idento"), 1, nullptr, 1);
//   ...
//   strip->Destroy();
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>

#include "core/framework/HolderGroup.h"
#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/ui/KIVEventDefaults.h"
#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/interfaces/IIdentoManagerEvent.h"
#include "ownplayer/interfaces/IIdentoUIController.h"
#include "platform/sdk/IGameRepositoryManager.h"
#include "platform/sdk/IRootView.h"
#include "profilepanels/interfaces/IPlatLevelInfoUIController.h"
#include "profilepanels/interfaces/IVipInfoUIController.h"

class CIdentoUIController
    : public ILogicObjectImpl<kIdentoUIControllerClassId, 1, CIdentoUIController, IIdentoUIController> {
public:
    static constexpr uint32_t kClassId = kIdentoUIControllerClassId;
    static constexpr const char16_t* kMainLayout = u"UI\\LumoraMainUI.kiv";
    static constexpr const char16_t* kVipGroupView = u"Control_VipBtn_Group";
    static constexpr size_t kNickNameUnits = 40;  // 39 characters and the terminator
    static constexpr uint32_t kSaveBusy = 0x10010;

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"CIdentoUIController";
    CIdentoUIController();
    ~CIdentoUIController() override;

    int32_t Create(KIV::IControl* box, int32_t vipKind, const char16_t* nameSuffix, int32_t badgeFlag) override;
    void Destroy() override;
    void Refresh() override;
    bool RefreshPlatLevel() override;

    // The nickname as the strip shows it: its first 39 characters, without control characters.
    static std::u16string CleanNickName(const char16_t* name);

    IPlatLevelInfoUIController* BadgeForTesting() const { return m_held->badge.get(); }
    IVipInfoUIController* VipGroupForTesting() const { return m_held->vipGroup.get(); }

private:
    class IdentoSink : public Sink<IIdentoManagerEvent> {
    public:
        using Sink::Sink;
        void OnIdentoReady() override;
        void OnChangeAvatarInfoResult(uint32_t result, uint32_t) override {
            if (result != kSaveBusy) (void)owner().RefreshNickName();
        }
        void OnNoticeBlockChanged() override { (void)owner().RefreshLevelBadge(); }
    };
    class RepositorySink : public Sink<IGameRepositoryManagerEvent> {
    public:
        using Sink::Sink;
        void OnBaseDataIsReady() override { owner().OnBaseDataIsReady(); }
        void OnGameListChanged() override {}
    };
    class LinkSink : public DefaultSink<KIV::ISimpleHyperLinkEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnClick(KIV::IControl* control) override { owner().OnNickNameClick(control); }
    };
    class LevelSink : public DefaultSink<KIV::ICheckImageBtnEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnActivate(KIV::IControl* control, int32_t) override { owner().OnLevelActivate(control); }
    };

    std::u16string Named(const char16_t* name) const { return name + m_suffix; }
    KIV::IControl* FindInBox(const char16_t* name) const;
    bool LoadVipGroupView(boost::shared_ptr<KIV::IControl>& view);
    int32_t TryInitializePlatLevel();
    int32_t RefreshNickName();
    int32_t RefreshVipGroup();
    int32_t RefreshLevelBadge();
    int32_t Relayout();
    void OnBaseDataIsReady();
    void OnNickNameClick(KIV::IControl* control);
    void OnLevelActivate(KIV::IControl* control);

    IdentoSink m_identoSink{this};
    RepositorySink m_repositorySink{this};
    LinkSink m_linkSink{this};
    LevelSink m_levelSink{this};

    KIV::IRootView* m_rootView = nullptr;
    IIdentoManager* m_manager = nullptr;  // borrowed global
    KIV::IControl* m_box = nullptr;
    KIV::IControl* m_nickStatic = nullptr;
    KIV::IControl* m_nickLink = nullptr;
    KIV::IControl* m_levelButton = nullptr;
    std::u16string m_suffix;
    int32_t m_badgeFlag = -1;

    // What Destroy takes down, released from the last up: the control subscriptions first, then
    // the badge and the group, then the manager's and the repository's.
    struct Held {
        explicit Held(CIdentoUIController& o)
            : repositoryEvents{&o.m_repositorySink},
              identoEvents{&o.m_identoSink},
              levelEvents{&o.m_levelSink},
              linkEvents{&o.m_linkSink} {}
        ScopedSink<> repositoryEvents;
        ScopedSink<> identoEvents;
        SharedHostObject<IVipInfoUIController> vipGroup{[](IVipInfoUIController* group) { group->Destroy(); }};
        SharedHostObject<IPlatLevelInfoUIController> badge{
            [](IPlatLevelInfoUIController* badge) { badge->Uninitialize(); }};
        ScopedSink<KIV::IControl> levelEvents;
        ScopedSink<KIV::IControl> linkEvents;
    };
    HolderGroup<Held, CIdentoUIController> m_held{*this};
};
