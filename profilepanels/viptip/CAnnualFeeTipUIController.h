#pragma once
// The annual-fee tip window. Its content is the sub-view "Controll_AnnualFee_Tip" of the tip
// layout; three rich labels of it are templates whose "#DAY#" and "#MONTH#" are filled from the
// own VIP helper. Under a hall control the frame travels as its layout path in the bubble record;
// at a game's point the frame is loaded as a root view.
//
// The own VIP helper's operations carry the names subsystem 1 gave them; the ones used here, by
// what they answer: IsNeverAnnual (annual-fee status 0), IsAnnualActive (valid), IsAnnualLongValid
// (62 days or more), IsAnnualShortValid (1 to 61 days), IsAnnualLastDay (ends today),
// IsAnnualRecentlyExpired (ended at most 31 days ago), GetYearEndDateText, GetAnnualDaysLeft,
// GetAnnualMonths, GetOpenYearTipUrl, GetAnnualFeeTipUrl and GetRenewYearTipUrl (the links).
#include <boost/shared_ptr.hpp>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/files/FileOperator.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/TStringManipulate.h"
#include "core/ui/ControlSinks.h"
#include "platform/sdk/IBubbleTipManager.h"
#include "platform/sdk/IRootView.h"
#include "platform/sdk/KIVControl.h"
#include "platform/sdk/KIVEvents.h"
#include "profilepanels/viptip/IAnnualFeeTipUIController.h"

class ISelfVipInfoHelper;

class CAnnualFeeTipUIController : public ILogicObjectImpl<kAnnualFeeTipUIControllerClassId, 1,
                                                          CAnnualFeeTipUIController, IAnnualFeeTipUIController>,
                                  public FileOperator<CAnnualFeeTipUIController>,
                                  public TStringManipulate<CAnnualFeeTipUIController> {
public:
    static constexpr uint32_t kClassId = kAnnualFeeTipUIControllerClassId;
    static constexpr const char16_t* kTipViewName = u"Controll_AnnualFee_Tip";
    static constexpr size_t kDayTemplateUnits = 512;
    static constexpr size_t kMonthTemplateUnits = 256;

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"CAnnualFeeTipUIController";
    ~CAnnualFeeTipUIController() override;

    int32_t Initialize(KIV::IBubbleTipManager* manager, const char16_t* frameLayoutPath, const char16_t* tipLayoutPath,
                       int32_t clickSource) override;
    void Uninitialize() override;
    int32_t ShowUnder(boost::shared_ptr<KIV::IControl> anchor) override;
    void Reposition() override;
    int32_t ShowAt(int32_t x, int32_t y, int32_t gameId) override;
    int32_t ShowTipView(int32_t flag) override;

    // "%d" of the number; empty unless it has fewer than 10 characters.
    static std::u16string NumberToText(int32_t number);
    // The template with the first placeholder replaced, when the result's length (template minus
    // placeholder plus replacement) stays below the capacity; else empty. A template without the
    // placeholder is kept only when it is itself shorter than the capacity.
    std::u16string ReplaceFirst(const std::u16string& text, const std::u16string& placeholder,
                                const std::u16string& replacement, size_t capacity);

    int32_t GameTipIdForTesting() const { return m_gameTipId; }

private:
    class HyperLinkSink : public Sink<KIV::ISimpleHyperLinkEvent> {
    public:
        using Sink::Sink;
        void OnClick(KIV::IControl* control) override { owner().OnLinkClick(control); }
        void OnMouseEnter(KIV::IControl*) override {}
        void OnMouseLeave(KIV::IControl*) override {}
    };

    KIV::IControl* FindControl(const char16_t* name);
    void DropTipView();
    bool LoadTipView();
    bool LoadFrameView();
    bool AnchorPoint(int32_t& x, int32_t& y);
    KIV::BubbleTipInfo MakeTipInfo(int32_t x, int32_t y);
    void FillTip();
    void FillValidity();
    void FillTemplate(const char16_t* labelName, bool withDays, size_t capacity);
    void SetUpLinks();
    void OnLinkClick(KIV::IControl* control);

    HyperLinkSink m_hyperLinkSink{this};

    KIV::IBubbleTipManager* m_bubbleTips = nullptr;
    ISelfVipInfoHelper* m_vipHelper = nullptr;
    int32_t m_clickSource = -1;
    std::u16string m_frameLayoutPath;
    std::u16string m_tipLayoutPath;
    int32_t m_gameId = -1;
    int32_t m_gameTipId = -1;

    // The views and what is borrowed from them: released before the sink above.
    boost::shared_ptr<KIV::IRootView> m_frameView;
    boost::shared_ptr<KIV::IControl> m_tipView;
    boost::shared_ptr<KIV::IControl> m_anchor;
    KIV::IControl* m_openLink = nullptr;
    KIV::IControl* m_privilegeLink = nullptr;
    KIV::IControl* m_renewLink = nullptr;
    ControlSinks m_subscribed;  // the links' sinks
};
