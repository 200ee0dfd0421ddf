#pragma once
// Stand-in of the hall's download-and-decompress helper (global 0x70006). A task's package is
// taken from the download folder by the last part of its address ("http://host/vipicon/a1.7z"
// is "<download folder>\a1.7z") and unpacked into the task's folder (environment variables
// expanded) with the package unpacker's rules. Each task ends at the next pump after AddTask with
// OnTaskSucceeded, or OnTaskFailed and a code (TaskFailure); tests may also end a held task
// themselves. It records every task asked for.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/lumora/StandInProducer.h"
#include "platform/lumora/TGlobalService.h"
#include "platform/sdk/IDownloadAndDecompressHelper.h"
#include "platform/tessaly2/TimerQueue.h"

namespace dldecomp {

enum TaskFailure : int32_t {
    kBadAddress = 1,      // no plain file name at the end of the address
    kNoPackage = 2,       // not in the download folder
    kRefusedPackage = 3,  // unreadable or refused by the unpacker, or a write failed
};

class CDownloadAndDecompressHelper
    : public lumora::TProducerPart<lumora::TGlobalService<IDownloadAndDecompressHelper>> {
public:
    struct Task {
        int32_t id;
        std::u16string address;
        std::u16string folder;  // as handed over
    };

    explicit CDownloadAndDecompressHelper(std::u16string downloadFolder);
    virtual ~CDownloadAndDecompressHelper();

    // IEventProducer

    int32_t IsReady() override { return m_ready ? 1 : 0; }
    int32_t AddTask(const char16_t* address, const char16_t* folder) override;

    // --- Test controls ----------------------------------------------------------------------------
    void SetReady(bool ready) { m_ready = ready; }
    // Tasks after the first `accepted` ones are refused (answer 0); -1 accepts all.
    void SetAcceptLimit(int32_t accepted) { m_acceptLimit = accepted; }
    // Held tasks do not run by themselves; the test ends them with Succeed or Fail.
    void SetHoldTasks(bool hold) { m_hold = hold; }
    void Succeed(int32_t taskId);
    void Fail(int32_t taskId, int32_t code);
    const std::vector<Task>& Tasks() const { return m_tasks; }

    // The whole task: the package of the address unpacked into the folder; 0 or a TaskFailure.
    int32_t RunTask(const std::u16string& address, const std::u16string& folder) const;

private:
    void End(int32_t taskId, int32_t code);

    std::u16string m_downloadFolder;
    bool m_ready = true;
    bool m_hold = false;
    int32_t m_acceptLimit = -1;
    int32_t m_nextId = 1;
    std::vector<Task> m_tasks;
    std::map<int32_t, tessaly2::TaskId> m_posted;
};

}  // namespace dldecomp
