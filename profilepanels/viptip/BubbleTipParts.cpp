/*
 * Finds the point below a control where a bubble tip goes and fills the record for showing content
 * there.
 */
#include "profilepanels/viptip/BubbleTipParts.h"

#include <utility>

namespace viptip {

// Left 100 and right 141 give 120 - 22 = 98. On false, x and y keep their values.
bool PointUnder(KIV::IControl* anchor, int32_t& x, int32_t& y) {
    RECT rect;
    if (!anchor || !anchor->GetRect(&rect)) return false;
    // Integer halving drops the fraction toward zero, also left of the origin.
    x = static_cast<int32_t>((int64_t{rect.left} + int64_t{rect.right}) / 2) - 22;
    y = rect.bottom;
    return true;
}

KIV::BubbleTipInfo MakeTipInfo(KIV::IBubbleTipManager& manager, boost::shared_ptr<KIV::IControl> content, int32_t x,
                               int32_t y) {
    KIV::BubbleTipInfo info;
    // Runs before the Set calls so that it cannot overwrite them.
    manager.InitTipInfo(&info);
    info.contentView = std::move(content);
    info.Set<KIV::BubbleTipInfo::Word544>(1);
    info.Set<KIV::BubbleTipInfo::Word536>(0);
    info.Set<KIV::BubbleTipInfo::PointX>(x);
    info.Set<KIV::BubbleTipInfo::PointY>(y);
    info.Set<KIV::BubbleTipInfo::Word548>(20);
    info.Set<KIV::BubbleTipInfo::Word592>(1);
    info.Set<KIV::BubbleTipInfo::BubbleId>(1001);
    return info;
}

}  // namespace viptip
