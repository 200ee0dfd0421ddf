#pragma once
// The hall's download centre (global 0x2100A): fetches one file per task into a local path and
// reports each change of a task's status to the sinks of its producer (cookie 0).
//
//   const int32_t id = centre->AddTask(1, localPath, address, 2);   // 0 when refused
//   ... OnTaskStatusChanged(id, IDownloadCenter::kTaskFinished) ...
//   const char16_t* path = centre->GetTaskFilePath(id);
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IObject.h"

constexpr uint32_t kDownloadCenterId = 0x2100A;

class IDownloadCenterEvent : public IEvent {
public:
    virtual void OnTaskStatusChanged(int32_t downloadId, int32_t status) = 0;

protected:
    ~IDownloadCenterEvent() = default;
};

// The operations the module uses; the first and last words of AddTask belong to the centre. Slots
// count from IObject's four.
class IDownloadCenter : public IObject, public IEventProducer {
public:
    static constexpr int32_t kTaskFailed = 4;
    static constexpr int32_t kTaskFinished = 5;

    // 4: answers the download id, 0 when refused.
    virtual int32_t AddTask(int32_t kind, const char16_t* localPath, const char16_t* address, int32_t flags) = 0;
    virtual int32_t StartTask(int32_t downloadId) = 0;  // 5
    // 6: the task's local file path, null for an unknown id.
    virtual const char16_t* GetTaskFilePath(int32_t downloadId) = 0;
    virtual int32_t GetTaskError(int32_t downloadId) = 0;  // 7
    virtual void Reserved8() {}
    virtual void Reserved9() {}
    virtual void Reserved10() {}
    // 11: a task not finished this many milliseconds after the call fails (status 4); 1 for a
    // known task.
    virtual int32_t SetTaskTimeOut(int32_t downloadId, uint32_t milliseconds) = 0;

protected:
    ~IDownloadCenter() = default;
};
