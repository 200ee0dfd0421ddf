#pragma once
// The VIP tip window. Its content is the sub-view "Controll_Vip_Tip" of the tip layout, shown in a
// frame layout loaded as a root view, through the hall's bubble-tip manager. Every fact comes from
// the own VIP helper. The icon bar (per-game memberships, then luxury VIP, VIP and annual fee)
// is filled once the missing per-game icon packages have been fetched.
//
// Member lines, the guide and the open-VIP link follow the one reading of the own VIP state
// (ownvip, ISelfVipInfoHelper.h): while the status is unknown the tip shows neither.
// The own VIP helper's operations carry the names subsystem 1 gave them; the ones used here, by
// what they answer: IsNeverVip (VIP status 0), IsBaseVip*/IsLuxuryVip*/IsExpandVip* (plain,
// luxury and super VIP: Active = valid, LongValid = 31 days or more, ShortValid = 1 to 30 days,
// LastDay = ends today, Expired), IsNeverAnnual and IsAnnualActive (annual fee), GetVipExtraValue
// (growth level value), GetVipShortValue (pay type), GetDaysLeft (days of the current kind),
// GetRecordDateText (growth date), GetStartDateText (date of the current kind), GetTipText7,
// GetExpiredVipText, GetTipText5, GetActiveVipText2, GetTipText8 (the link tooltips),
// GetPrivilegeTipUrl, GetExpiredKeyword, GetRenewKeyword, GetUpgradeTipUrl, GetOpenYearKeyword,
// GetRaiseKeyword (the links), ShouldShowLuxuryPromotion (upgrade offer), ShouldShowLuxury,
// ShouldShowLuxuryForBase, ShouldShowLuxuryEntry (super-VIP, luxury and annual-fee
// advertisement), IsPairFlagSet (frozen), GetVipItems (per-game items), GetLuxuryTipUrl,
// GetVipTipUrl, GetAnnualFeeTipUrl (membership icon links).
#include <array>
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/ui/ControlSinks.h"
#include "platform/sdk/IBubbleTipManager.h"
#include "platform/sdk/IDownloadAndDecompressHelper.h"
#include "platform/sdk/IRootView.h"
#include "platform/sdk/KIVControl.h"
#include "platform/sdk/KIVEvents.h"
#include "platform/sdk/Record.h"
#include "profilepanels/viptip/IVipTipUIController.h"

class ISelfVipInfoHelper;

// A per-game membership of the own VIP record.
struct ExpandVipItem : ByteRecord<148> {
    using Opened = RecordField<uint8_t, 0>;
    using OrderValue = RecordField<uint32_t, 8>;
    using EndTime = RecordField<uint32_t, 12>;
    using RemainDays = RecordField<int32_t, 16>;
    using ItemId = RecordText<20, 32>;
    using GameName = RecordText<84, 32>;
};
static_assert(sizeof(ExpandVipItem) == 148, "ExpandVipItem is 148 bytes");

struct VipTipExpiringItem {
    std::u16string gameName;
    uint64_t endTime = 0;   // seconds since 1970
    bool expiring = false;  // 0 <= days < 31 when built; cleared once shown by a refresh
    int32_t remainDays = 0;
};

struct VipTipIconRecord {
    std::u16string name;
    std::u16string imagePath;
    bool gray = false;
    std::u16string tipText;
    std::u16string link;
    uint64_t orderValue = 0;
    int32_t kind = 0;  // 1 VIP, 2 annual fee, 4 luxury VIP, 8 per-game item
    uint32_t colour = 0;
    uint32_t displayValue = 0;
};

class CVipTipUIController
    : public ILogicObjectImpl<kVipTipUIControllerClassId, 1, CVipTipUIController, IVipTipUIController> {
public:
    static constexpr uint32_t kClassId = kVipTipUIControllerClassId;
    static constexpr const char16_t* kTipViewName = u"Controll_Vip_Tip";
    static constexpr const char16_t* kIconFolder = u"%AppData%\\Zorvane\\Lumora\\Res\\vipicon\\";
    static constexpr const char16_t* kDefaultIconUrl = u"http://download.lumora.example/pokkofile/vipicon/";
    static constexpr int32_t kIconBarWidthLimit = 248;

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"CVipTipUIController";
    CVipTipUIController();
    ~CVipTipUIController() override;

    int32_t Initialize(KIV::IBubbleTipManager* manager, const char16_t* frameLayoutPath, const char16_t* tipLayoutPath,
                       int32_t clickSource) override;
    void Uninitialize() override;
    HWND SetOwnerWindow(HWND owner) override;
    int32_t ShowUnder(boost::shared_ptr<KIV::IControl> anchor) override;
    void Refresh() override;
    void Reposition() override;
    int32_t ShowAt(int32_t x, int32_t y, int32_t gameId) override;
    int32_t ShowTipView(int32_t flag) override;
    void RefreshIconBar() override;

    // --- For tests --------------------------------------------------------------------------------
    const std::vector<VipTipExpiringItem>& ExpiringItemsForTesting() const { return m_expiringItems; }
    const std::vector<VipTipIconRecord>& IconRecordsForTesting() const { return m_iconRecords; }
    const std::set<int32_t>& PendingIconTasksForTesting() const { return m_pendingIconTasks; }
    int32_t GameTipIdForTesting() const { return m_gameTipId; }
    // The local date of a time as "%d-%d-%d".
    static std::u16string FormatDate(uint64_t time);
    // The image of a per-game item; empty for an id that may not name a file.
    std::u16string GetExpandVipIconPath(const std::u16string& itemId, bool gray);
    std::u16string GetIconPackageUrl(const std::u16string& itemId);
    // The per-game item order of the icon bar: by order value, then active before gray.
    static void SortIcons(std::vector<VipTipIconRecord>& records);

private:
    class ImageBtnSink : public Sink<KIV::IImageBtnEvent> {
    public:
        using Sink::Sink;
        void OnClick(KIV::IControl* control) override { owner().OnArrowClick(control); }
        void OnActivate(KIV::IControl*, int32_t) override {}
        void OnMouseEnter(KIV::IControl*) override {}
        void OnMouseLeave(KIV::IControl*) override {}
    };
    class HyperLinkSink : public Sink<KIV::ISimpleHyperLinkEvent> {
    public:
        using Sink::Sink;
        void OnClick(KIV::IControl* control) override { owner().OnLinkClick(control); }
        void OnMouseEnter(KIV::IControl*) override {}
        void OnMouseLeave(KIV::IControl*) override {}
    };
    class RichLabelSink : public Sink<KIV::IRichLabelEvent> {
    public:
        using Sink::Sink;
        void OnLinkClicked(KIV::IControl* label, int32_t index, const char16_t* text) override {
            owner().OnRichLinkClicked(label, index, text);
        }
    };
    class IconBarSink : public Sink<KIV::IIconBarEvent> {
    public:
        using Sink::Sink;
        void OnIconClick(KIV::IControl* bar, int32_t index) override { owner().OnIconClick(bar, index); }
        void OnScrollPosChanged(KIV::IControl* bar, int32_t, int32_t pos) override {
            owner().OnScrollPosChanged(bar, pos);
        }
    };
    class DownloadSink : public Sink<IDownloadAndDecompressHelperEvent> {
    public:
        using Sink::Sink;
        void OnTaskSucceeded(int32_t id) override { owner().OnTaskEnded(id, true); }
        void OnTaskFailed(int32_t id, int32_t) override { owner().OnTaskEnded(id, false); }
    };

    enum ActionLink { kIncrease, kPrivilege, kRenew, kUpgrade, kOpenAnnualFee, kOpenVip, kActionLinks };
    enum AdLabel { kLuxuryAd, kAnnualFeeAd, kSuperVipAd, kFrozenInfo, kFrozenInfo2, kAdLabels };

    KIV::IControl* FindControl(const char16_t* name);
    void ShowControl(const char16_t* name);
    void SetControlText(const char16_t* name, const std::u16string& text);
    // Adds the sink to a control of the tip view; every such subscription is undone before the
    // view goes.
    void DropTipView();
    bool LoadFrameView();
    bool LoadTipView();
    KIV::ITipHost* FrameTipHost();
    KIV::IItemPropertyService* ItemProperties();
    void FillAll();
    void FillMembershipInfo();
    void ShowLevel();
    void FillGrowth();
    void FillValidity();
    void BuildExpiringItems();
    int32_t FirstExpiringIndex() const;
    void ShowExpiringItem(int32_t index, bool keep);
    void SetUpLinks();
    void SetUpLink(ActionLink which, const char16_t* name, const char16_t* tooltip, bool show);
    void UpdateAd();
    bool ShowAdLabel(AdLabel which, const char16_t* name, const char16_t* textKey);
    std::u16string ReadVipTipSetting(const char16_t* key);
    KIV::BubbleTipInfo MakeTipInfo(int32_t x, int32_t y);
    bool AnchorPoint(int32_t& x, int32_t& y);
    std::vector<ExpandVipItem> ExpandItems(bool& listed);

    // Icon bar.
    void SetUpIconBar();
    bool DownloadMissingIcons();
    void BuildIconRecords();
    void AddItemIcons();
    void AddMembershipIcons();
    void FillIconBar();
    void LayOutIconBar();
    void UpdateArrowButtons();
    std::u16string IconFolder();
    std::u16string Tip(uint32_t stringId);
    template <class... A>
    std::u16string Tip(uint32_t stringId, const A&... args);

    void OnLinkClick(KIV::IControl* control);
    void OnRichLinkClicked(KIV::IControl* label, int32_t index, const char16_t* text);
    void OnArrowClick(KIV::IControl* control);
    void OnIconClick(KIV::IControl* bar, int32_t index);
    void OnScrollPosChanged(KIV::IControl* bar, int32_t pos);
    void OnTaskEnded(int32_t id, bool succeeded);

    ImageBtnSink m_imageBtnSink{this};
    HyperLinkSink m_hyperLinkSink{this};
    RichLabelSink m_richLabelSink{this};
    IconBarSink m_iconBarSink{this};
    DownloadSink m_downloadSink{this};

    KIV::IBubbleTipManager* m_bubbleTips = nullptr;
    ISelfVipInfoHelper* m_vipHelper = nullptr;
    HWND m_ownerWindow = nullptr;
    uint32_t m_adShown = 0;
    int32_t m_clickSource = 0;
    std::u16string m_frameLayoutPath;
    std::u16string m_tipLayoutPath;
    int32_t m_gameId = -1;
    int32_t m_gameTipId = -1;
    std::vector<VipTipExpiringItem> m_expiringItems;
    std::vector<VipTipIconRecord> m_iconRecords;
    std::set<int32_t> m_pendingIconTasks;

    // The views and what is borrowed from them: released before the sinks above.
    boost::shared_ptr<KIV::IRootView> m_frameView;
    boost::shared_ptr<KIV::IControl> m_tipView;
    boost::shared_ptr<KIV::IControl> m_anchor;
    std::array<KIV::IControl*, kActionLinks> m_actionLinks{};
    std::array<KIV::IControl*, kAdLabels> m_adLabels{};
    KIV::IControl* m_iconBox = nullptr;
    KIV::IControl* m_iconPanel = nullptr;
    KIV::IControl* m_iconBarControl = nullptr;
    KIV::IIconBar* m_iconBar = nullptr;
    KIV::IControl* m_leftArrow = nullptr;
    KIV::IControl* m_rightArrow = nullptr;
    ControlSinks m_subscriptions;  // on the tip view's controls
    ScopedSink<> m_download{&m_downloadSink};
};
