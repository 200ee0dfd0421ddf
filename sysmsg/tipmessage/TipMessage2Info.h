#pragma once
// The tip-message display's own copy of one queued tip (the queue knows whether it is ready).
#include <cstdint>
#include <string>

struct TipMessage2Info {
    uint32_t nTipType = 0;
    int32_t nDuration = 0;
    std::u16string strCaption;
    std::u16string strText;
    std::u16string strTextTitle;
    std::u16string strTextLink;
    std::u16string strPictureUrl;
    std::u16string strPicturePath;  // the local file of the picture
    std::u16string strPictureClickUrl;
    std::u16string strButtonText;
    std::u16string strButtonUrl;
};
