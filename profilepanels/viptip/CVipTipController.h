#pragma once
// Decides when and where the VIP tip and the annual-fee tip appear: under a hall control (the
// hall user-interface manager and the VIP button group call the interface) or at a game's point
// (the game VIP tip manager's events). It owns both tip windows, made on first use, and makes
// sure the tip layout exists before either is shown: a configured replacement layout
// ([VipTipFileDownload] "filename") that is missing in the hall's "UI" folder is fetched through
// the hall's download centre from "downloadURL", and requests made meanwhile wait, each for its
// own download. A failed or refused download falls back to the built-in "UI\hallVipTip.kiv", and
// so does a layout that does not load (the hall's layout reader finds the views of both windows
// in it, or the layout is not taken): a downloaded one that does not load is removed (when it is
// the file the download was asked to write), so that the next start fetches it again instead of
// taking it. Configured names become a path only when they
// are one plain ".kiv" file name, and a download never replaces a built-in layout.
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/files/FileOperator.h"
#include "core/framework/GlobalSubscription.h"
#include "core/framework/HolderGroup.h"
#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/framework/TStringManipulate.h"
#include "ownplayer/interfaces/IGameVipTipManagerEvent.h"
#include "ownplayer/interfaces/IVipTipController.h"
#include "platform/sdk/IBubbleTipManager.h"
#include "platform/sdk/IDownloadCenter.h"
#include "platform/sdk/IVisibleControllerEvent.h"
#include "profilepanels/viptip/IAnnualFeeTipUIController.h"
#include "profilepanels/viptip/IVipTipUIController.h"

struct VipTipPendingRequest {
    int32_t kind = 0;  // 1 VIP tip under an anchor, 2 at a game's point, 3 and 4 the annual-fee tip
    boost::shared_ptr<KIV::IControl> anchor;
    int32_t x = 0;
    int32_t y = 0;
    int32_t gameId = -1;
};

class CVipTipController : public ILogicObjectImpl<kVipTipControllerClassId, 1, CVipTipController, IVipTipController>,
                          public FileOperator<CVipTipController>,
                          public TStringManipulate<CVipTipController> {
public:
    static constexpr uint32_t kClassId = kVipTipControllerClassId;
    static constexpr const char16_t* kSection = u"VipTipFileDownload";
    static constexpr const char16_t* kBuiltInLayout = u"UI\\hallVipTip.kiv";
    static constexpr const char16_t* kGameFrameLayout = u"UI\\gameviptip.kiv";
    enum RequestKind : int32_t { kHallVipTip = 1, kGameVipTip = 2, kHallAnnualFeeTip = 3, kGameAnnualFeeTip = 4 };

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"CVipTipController";
    CVipTipController();
    ~CVipTipController() override;

    int32_t Initialize(KIV::IRootView* ownerRootView, int32_t clickSource, IGameVipTipManager* tipManager) override;
    void Uninitialize() override;
    int32_t ShowVipTip(boost::shared_ptr<KIV::IControl> anchor) override;
    int32_t ShowAnnualFeeTip(boost::shared_ptr<KIV::IControl> anchor) override;
    void RefreshVipTip() override;
    void RepositionTips() override;

    // A configured layout name may only name a file of the hall's "UI" folder: one path component
    // of letters, digits, "_", "-" and "." ending in ".kiv" that the file layer's name rule takes
    // (no device name such as "CON.kiv"). Null when it may, else why not.
    static const char16_t* WhyUnsafeLayoutName(std::u16string_view name);

    const std::u16string& TipLayoutPathForTesting() const { return m_tipLayoutPath; }
    const std::map<int32_t, VipTipPendingRequest>& PendingForTesting() const { return m_pending; }

private:
    class DownloadSink : public Sink<IDownloadCenterEvent> {
    public:
        using Sink::Sink;
        void OnTaskStatusChanged(int32_t id, int32_t status) override { owner().OnTaskStatusChanged(id, status); }
    };
    class GameTipSink : public Sink<IGameVipTipManagerEvent> {
    public:
        using Sink::Sink;
        void OnShowVipTip(int32_t x, int32_t y, uint32_t game) override { owner().OnGameShowVipTip(x, y, game); }
        void OnShowAnnualFeeTip(int32_t x, int32_t y, uint32_t game) override {
            owner().OnGameShowAnnualFeeTip(x, y, game);
        }
        void OnHideVipTip(uint32_t flag) override { owner().OnGameHideVipTip(flag); }
        void OnHideAnnualFeeTip(uint32_t flag) override { owner().OnGameHideAnnualFeeTip(flag); }
    };
    class VisibleSink : public Sink<IVisibleControllerEvent> {
    public:
        using Sink::Sink;
        void OnHide() override { owner().OnHallHide(); }
        void OnShow() override {}
        void OnRestore() override {}
    };

    std::u16string ReadSetting(const char16_t* key);
    std::u16string HallPath(const char16_t* relative);
    std::u16string UiPath(const std::u16string& name);
    bool PrepareTipLayout();
    int32_t DownloadTipLayout();
    void UseBuiltInLayout();
    bool LayoutLoads(const std::u16string& path);
    // The built-in tip layout or the game frame, by the file name at the end of the path.
    static bool IsBuiltInLayout(std::u16string_view name);
    int32_t Request(const VipTipPendingRequest& request);
    int32_t DispatchPendingRequest(const VipTipPendingRequest& request);
    int32_t ShowHallVipTip(boost::shared_ptr<KIV::IControl> anchor);
    int32_t ShowHallAnnualFeeTip(boost::shared_ptr<KIV::IControl> anchor);
    int32_t ShowGameVipTip(int32_t x, int32_t y, int32_t gameId);
    int32_t ShowGameAnnualFeeTip(int32_t x, int32_t y, int32_t gameId);
    IVipTipUIController* VipTipWindow();
    IAnnualFeeTipUIController* AnnualFeeTipWindow();

    void OnTaskStatusChanged(int32_t id, int32_t status);
    void OnGameShowVipTip(int32_t x, int32_t y, uint32_t game);
    void OnGameShowAnnualFeeTip(int32_t x, int32_t y, uint32_t game);
    void OnGameHideVipTip(uint32_t flag);
    void OnGameHideAnnualFeeTip(uint32_t flag);
    void OnHallHide();

    DownloadSink m_downloadSink{this};
    GameTipSink m_gameTipSink{this};
    VisibleSink m_visibleSink{this};

    KIV::IRootView* m_ownerView = nullptr;
    KIV::IBubbleTipManager* m_bubbleTips = nullptr;
    IDownloadCenter* m_downloadCenter = nullptr;
    IGameVipTipManager* m_gameTips = nullptr;
    int32_t m_clickSource = 0;
    std::u16string m_tipLayoutPath;
    std::map<int32_t, VipTipPendingRequest> m_pending;
    // The file each parked download was asked to write: the only file a refused layout may remove.
    std::map<int32_t, std::u16string> m_downloadFiles;

    // What Uninitialize takes down, released before the sinks above and from the last up in its
    // order: the hall's hide/show event, the two windows, the download centre's sink, the game tip
    // manager's sink.
    struct Held {
        explicit Held(CVipTipController& owner);
        ScopedSink<> gameTipEvents;
        ScopedSink<> downloadEvents;
        HostObject<IAnnualFeeTipUIController> annualFeeTip{[](IAnnualFeeTipUIController* tip) { tip->Uninitialize(); }};
        HostObject<IVipTipUIController> vipTip{[](IVipTipUIController* tip) { tip->Uninitialize(); }};
        GlobalSubscription visible;
    };
    HolderGroup<Held, CVipTipController> m_held{*this};
};
