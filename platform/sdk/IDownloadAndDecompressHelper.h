#pragma once
// The hall's download-and-decompress helper (global 0x70006): fetches a package and unpacks it
// into a folder, reporting the end of each task to the sinks of its producer (cookie 0).
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IObject.h"

constexpr uint32_t kDownloadAndDecompressHelperId = 0x70006;

class IDownloadAndDecompressHelperEvent : public IEvent {
public:
    virtual void OnTaskSucceeded(int32_t taskId) = 0;
    virtual void OnTaskFailed(int32_t taskId, int32_t code) = 0;

protected:
    ~IDownloadAndDecompressHelperEvent() = default;
};

class IDownloadAndDecompressHelper : public IObject, public IEventProducer {
public:
    // Non-zero once sinks may subscribe.
    virtual int32_t IsReady() = 0;
    // Fetches the package at address and unpacks it into folder (environment variables are
    // expanded by the helper); answers the task id, 0 when refused.
    virtual int32_t AddTask(const char16_t* address, const char16_t* folder) = 0;

protected:
    ~IDownloadAndDecompressHelper() = default;
};
