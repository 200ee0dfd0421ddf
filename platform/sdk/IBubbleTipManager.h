#pragma once
// The hall's tip services as a root view hands them out through its tip host: the bubble-tip
// manager (tips attached under an anchor control or free-standing at a point) and the
// item-property service (tooltips of controls). A root view that offers a tip host answers
// dynamic_cast to ITipHostProvider.
//
//   KIV::BubbleTipInfo info;
//   manager->InitTipInfo(&info);
//   info.Set<KIV::BubbleTipInfo::PointX>(x);
//   info.contentView = view;
//   const int32_t id = manager->ShowTip(info);
#include <boost/shared_ptr.hpp>
#include <cstdint>

#include "platform/sdk/IRootView.h"
#include "platform/sdk/KIVControl.h"
#include "platform/sdk/Record.h"

namespace KIV {

// One bubble tip (1140 bytes as the hall lays them out), for the bubble-tip manager and for the
// bubbles of the tool-tip manager (IKivToolTipManager). The two shared references of the hall's
// record (content view at 572, root view at 596) do not fit there in a 64-bit build, so they
// travel beside the bytes; their bytes stay zero.
struct BubbleTipInfo : ByteRecord<1140> {
    using Version = RecordField<uint32_t, 0>;  // also the tip kind
    using FieldMask = Version;                 // as the tool-tip manager's bubbles read word 0
    using Text = RecordText<20, 256>;
    using Word536 = RecordField<int32_t, 536>;
    using Word540 = RecordField<int32_t, 540>;
    using Word544 = RecordField<int32_t, 544>;
    using Word548 = RecordField<int32_t, 548>;
    using PointX = RecordField<int32_t, 560>;
    using PointY = RecordField<int32_t, 564>;
    using Word568 = RecordField<int32_t, 568>;
    using PositionSet = Word568;                      // 1: the bubble shows at PointX, PointY
    using ShowDuration = RecordField<uint32_t, 580>;  // milliseconds
    using Word584 = RecordField<int32_t, 584>;
    using Word592 = RecordField<int32_t, 592>;
    using LayoutPath = RecordText<604, 260>;
    using BubbleId = RecordField<int32_t, 1124>;
    using Word1128 = RecordField<int32_t, 1128>;
    using Word1132 = RecordField<int32_t, 1132>;

    BubbleTipInfo() {
        Set<Version>(1);
        Set<Word536>(500);
        Set<Word540>(20);
        Set<BubbleId>(-1);
        Set<Word1128>(1);
        Set<Word1132>(1);
    }

    boost::shared_ptr<IControl> contentView;  // 572
    boost::shared_ptr<IRootView> rootView;    // 596
};

// The property record of a layout control (648 bytes).
struct UIItemProperty : ByteRecord<648> {
    static constexpr uint32_t kToolTipKind = 5;
    static constexpr size_t kTextUnits = 256;  // 255 and the terminating zero
    using Kind = RecordField<uint32_t, 0>;
    using Text = RecordText<36, 256>;
    using Style = RecordField<uint32_t, 548>;
};

class IBubbleTipManager {
public:
    virtual void InitTipInfo(BubbleTipInfo* info) = 0;  // the hall's defaults
    // Attaches a tip under the anchor (one per anchor; a second replaces the first); 1 on success.
    virtual int32_t ShowTipFor(boost::shared_ptr<IControl> anchor, const BubbleTipInfo& info) = 0;
    virtual int32_t HideTipFor(boost::shared_ptr<IControl> anchor) = 0;
    // A free-standing tip; answers its id (above 0), -1 on failure.
    virtual int32_t ShowTip(const BubbleTipInfo& info) = 0;
    virtual int32_t CloseTip(int32_t tipId) = 0;
    virtual int32_t MoveTip(int32_t x, int32_t y, int32_t tipId) = 0;
    virtual int32_t MoveTipFor(int32_t x, int32_t y, boost::shared_ptr<IControl> anchor) = 0;
    virtual int32_t ActivateTip(int32_t tipId) = 0;
    virtual int32_t SetTipVisible(int32_t tipId, int32_t visible) = 0;
    virtual int32_t HideAllTips() = 0;
    virtual int32_t HideTip(int32_t tipId) = 0;
    // Hides every tip, attached or free-standing, whose record carries the bubble id (word 1124);
    // flag is the hall's (0 hides at once). 1 when one was hidden.
    virtual int32_t HideTipsByBubbleId(int32_t bubbleId, int32_t flag) = 0;

protected:
    ~IBubbleTipManager() = default;
};

// Tooltips of controls: the defaults, a tooltip attached to a control (kind 5), its text replaced.
class IItemPropertyService {
public:
    virtual void InitItemProperty(UIItemProperty* property) = 0;
    virtual int32_t SetItemProperty(IControl* control, const UIItemProperty& property) = 0;
    virtual int32_t SetItemText(IControl* control, const char16_t* text) = 0;

protected:
    ~IItemPropertyService() = default;
};

class ITipHost {
public:
    virtual IBubbleTipManager* GetBubbleTipManager() = 0;
    virtual IItemPropertyService* GetItemPropertyService() = 0;

protected:
    ~ITipHost() = default;
};

// Offered by root views beside IRootView.
class ITipHostProvider {
public:
    virtual ITipHost* GetTipHost() = 0;

protected:
    ~ITipHostProvider() = default;
};

}  // namespace KIV
