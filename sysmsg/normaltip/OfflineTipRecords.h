#pragma once
// What an offline tip is built from besides its two files: the message's parameters, and the
// records the tip keeps while it is built (cleared for each new message).
#include <cstdint>
#include <map>
#include <string>

namespace KIV {
class IControl;
}

// One entry of the message's parameter block, in reading order.
struct TipParam {
    uint16_t ParaID = 0;
    std::u16string ParaStr;
};

// A clickable control of the tip and what a click on it opens.
struct TipLinkInfo {
    KIV::IControl* control = nullptr;  // borrowed from the tip's root view
    std::u16string target;
    int32_t bClickClose = 0;
};

// A picture download still running for a control of the tip.
struct TipImageDownload {
    int32_t downloadId = 0;
    std::u16string controlType;
    std::u16string controlId;
    std::u16string pictureName;  // the name (image_addr) or the local name (down_url) to apply
    std::u16string defaultImage;
};

// The statistics id of each control that names one.
using TipStatIds = std::map<KIV::IControl*, uint32_t>;
