#pragma once
// Stand-in of the hall's download centre (global 0x2100A). A task's file is taken from the
// download folder by the last part of its address, after the later of "/" and "\"
// ("http://host/ui/tip.kiv" is "<download folder>\tip.kiv"), and written to the task's local
// path. Each task ends at the next pump after AddTask with status 5 (finished) or 4 (failed, the
// error code kept for GetTaskError); tests may hold tasks and report any status themselves. A task
// given a time-out that has not ended when it passes fails with kTimedOut. It records every task
// asked for.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/lumora/StandInProducer.h"
#include "platform/lumora/TGlobalService.h"
#include "platform/sdk/IDownloadCenter.h"
#include "platform/tessaly2/TimerQueue.h"

namespace dlcentre {

enum TaskError : int32_t {
    kBadAddress = 1,  // no plain file name at the end of the address
    kNoFile = 2,      // not in the download folder
    kWriteFailed = 3,
    kTimedOut = 4,
};

class CDownloadCenter : public lumora::TProducerPart<lumora::TGlobalService<IDownloadCenter>> {
public:
    struct Task {
        int32_t id = 0;  // 0: refused
        int32_t kind = 0;
        std::u16string localPath;
        std::u16string address;
        int32_t flags = 0;
        int32_t status = 0;  // the last status reported
        int32_t error = 0;
        uint32_t timeOut = 0;  // milliseconds given by SetTaskTimeOut, 0: none
    };

    explicit CDownloadCenter(std::u16string downloadFolder);
    virtual ~CDownloadCenter();

    int32_t AddTask(int32_t kind, const char16_t* localPath, const char16_t* address, int32_t flags) override;
    int32_t StartTask(int32_t downloadId) override;
    const char16_t* GetTaskFilePath(int32_t downloadId) override;
    int32_t GetTaskError(int32_t downloadId) override;
    int32_t SetTaskTimeOut(int32_t downloadId, uint32_t milliseconds) override;

    // --- Test controls ----------------------------------------------------------------------------
    // Tasks after the first `accepted` ones are refused (answer 0); -1 accepts all.
    void SetAcceptLimit(int32_t accepted) { m_acceptLimit = accepted; }
    // Held tasks do not run by themselves; the test reports their statuses.
    void SetHoldTasks(bool hold) { m_hold = hold; }
    // Fires the status for the id, known or not.
    void Report(int32_t downloadId, int32_t status);
    // GetTaskFilePath answers this for the id from now on (nullopt: null).
    void SetTaskFilePath(int32_t downloadId, std::optional<std::u16string> path);
    const std::vector<Task>& Tasks() const { return m_tasks; }

    // The whole task: the file of the address written to the local path; 0 or a TaskError.
    int32_t RunTask(const std::u16string& address, const std::u16string& localPath) const;

private:
    Task* Find(int32_t downloadId);

    std::u16string m_downloadFolder;
    bool m_hold = false;
    int32_t m_acceptLimit = -1;
    int32_t m_nextId = 1;
    std::vector<Task> m_tasks;
    std::map<int32_t, std::optional<std::u16string>> m_pathAnswers;
    std::map<int32_t, tessaly2::TaskId> m_posted;
    std::map<int32_t, tessaly2::TaskId> m_timeOuts;
};

}  // namespace dlcentre
