#pragma once
// What the VIP tip and the annual-fee tip windows share: the point under an anchor, and the bubble
// record both fill before the differences of their road.
#include <boost/shared_ptr.hpp>
#include <cstdint>

#include "platform/sdk/IBubbleTipManager.h"
#include "platform/sdk/KIVControl.h"

namespace viptip {

// The middle of the anchor's rectangle less 22, and its bottom; false without a rectangle.
bool PointUnder(KIV::IControl* anchor, int32_t& x, int32_t& y);
// The manager's defaults with the content view, the point and the words every tip sets.
KIV::BubbleTipInfo MakeTipInfo(KIV::IBubbleTipManager& manager, boost::shared_ptr<KIV::IControl> content, int32_t x,
                               int32_t y);

}  // namespace viptip
