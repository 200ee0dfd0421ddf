#pragma once
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kTelluDownloadMissionAwardClassId = 0x90b3;

// The downloader gift (class 0x90b3): the operations the own-player manager calls.
class ITelluDownloadMissionAward : public ILogicObject {
public:
    virtual int32_t IsEnabled() = 0;
    virtual int32_t IsFirstDownloaderUser() = 0;
    virtual int32_t RequestGift() = 0;
    virtual ~ITelluDownloadMissionAward() = default;
};
