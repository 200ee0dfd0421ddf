#pragma once
// The platform-level badge inside a box of its host's layout ("Box_PlatLevel" + suffix): the
// level as digit images ("MultiImg_PlatLevel"), the level again as rank icons
// ("MultiImg_DecomposedIcon", one icon per 64, 16, 4 or 1 levels), and on the level button
// ("Btn_PlatLevel") a tooltip or the level tip as a bubble; a click opens the my-level page.
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/ui/KIVEventDefaults.h"
#include "ownplayer/records/PlatLevelInfo.h"
#include "platform/sdk/IBubbleTipManager.h"
#include "platform/sdk/IRootView.h"
#include "platform/sdk/KIVControl.h"
#include "platform/sdk/KIVEvents.h"
#include "profilepanels/interfaces/IPlatLevelInfoUIController.h"
#include "profilepanels/interfaces/IPlatLevelInfoUIControllerEvent.h"
#include "profilepanels/interfaces/IPlatLevelTipUIController.h"

class CPlatLevelInfoUIController
    : public ILogicObjectImpl<
          kPlatLevelInfoUIControllerClassId, 1, CPlatLevelInfoUIController,
          IEventProducerImpl<CPlatLevelInfoUIController, IPlatLevelInfoUIControllerEvent, IPlatLevelInfoUIController>> {
public:
    static constexpr uint32_t kClassId = kPlatLevelInfoUIControllerClassId;
    static constexpr uint32_t kExperienceTextId = 136;  // the experience so far
    static constexpr uint32_t kToNextTextId = 137;      // experience still needed and the next level
    static constexpr uint32_t kLevelTextId = 138;       // the level alone
    static constexpr const char16_t* kButtonTag = u"inhall.lvbutton";
    static constexpr size_t kMaxDigits = 10;
    static constexpr size_t kMaxIcons = 6;
    static constexpr int32_t kClosingIcon = 4;

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"CPlatLevelInfoUIController";
    ~CPlatLevelInfoUIController() override;

    bool Initialize(KIV::IControl* hostView, const PlatLevelInfo* record, int32_t tooltipMode, int32_t detailedText,
                    int32_t clickable, const char16_t* suffix, int32_t tracking) override;
    void Uninitialize() override;
    bool SetPlatLevel(const PlatLevelInfo* record, int32_t tooltipMode, int32_t detailedText, int32_t clickable,
                      const char16_t* suffix) override;

    // Image indexes of the decimal digits, most significant first (empty: more than fit).
    static std::vector<int32_t> DigitIndexes(uint32_t level, size_t room = kMaxDigits);
    // Rank icons of the level in base 4 (3 for 64 levels down to 0 for one), at most six, then a
    // closing 4 when more would follow.
    static std::vector<int32_t> IconIndexes(uint32_t level);
    // The tooltip text for the record (at most 255 characters).
    std::u16string ToolTipText(const PlatLevelInfo& record, bool detailed);

    IPlatLevelTipUIController* LevelTipForTesting() const { return m_levelTip.get(); }

private:
    class RootViewSink : public DefaultSink<KIV::IRootViewEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnMouseLeave(KIV::IRootView*) override { owner().OnHostWindowLeave(); }
    };
    class ButtonSink : public DefaultSink<KIV::ICheckImageBtnEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnClick(KIV::IControl* control) override { owner().OnButtonClick(control); }
    };

    KIV::IControl* FindView(const char16_t* name);
    KIV::ITipHost* TipHost();
    // Shows the images and adds the control's width, after `spacing`, to `width`; a missing
    // control adds nothing.
    void ShowImages(const char16_t* name, const std::vector<int32_t>& indexes, int32_t spacing, int32_t& width);
    void AttachOrUpdateToolTip();
    void AttachOrMoveLevelTip();
    void OnHostWindowLeave();
    void OnButtonClick(KIV::IControl* control);

    RootViewSink m_rootViewSink{this};
    ButtonSink m_buttonSink{this};

    KIV::IControl* m_hostView = nullptr;
    int32_t m_tooltipMode = 1;
    int32_t m_detailedText = 1;
    int32_t m_clickable = 0;
    int32_t m_tracking = -1;
    std::u16string m_suffix;
    PlatLevelInfo m_record;
    // Once each: a later SetPlatLevel only replaces the text or moves the bubble.
    bool m_toolTipAttached = false;
    bool m_bubbleAttached = false;

    boost::shared_ptr<IPlatLevelTipUIController> m_levelTip;
    boost::shared_ptr<KIV::IRootView> m_tipView;
    boost::shared_ptr<KIV::IControl> m_levelButton;
    // Released before the views they were added to.
    ScopedSink<KIV::IRootView> m_rootViewSubscription{&m_rootViewSink};
    ScopedSink<KIV::IControl> m_buttonSubscription{&m_buttonSink};
};
