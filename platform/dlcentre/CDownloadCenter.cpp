/*
 * Carries out download tasks by copying files out of one folder, with the last part of a task's
 * address as the file name. AddTask stores the task and posts its copy to the timer queue; the
 * callback runs RunTask, and Report then stores the status and fires the event to listeners.
 * SetTaskTimeOut posts a second callback that can cancel a waiting copy and report failure.
 * m_posted and m_timeOuts hold the callbacks still pending, by task id.
 */
#include "platform/dlcentre/CDownloadCenter.h"

#include <utility>

#include "platform/kernel32/DebugOutput.h"
#include "platform/winfile/FileSystem.h"

namespace dlcentre {
namespace {
// 8 * 2^20 = 8388608 bytes, the limit given to the read of one source file, which is held in
// memory whole.
constexpr size_t kMaxFileBytes = 8u << 20;

// A plain name of one folder level: no separator, drive, dots-only name or control character.
bool IsPlainName(const std::u16string& name) {
    // An address ending in a slash leaves an empty name, which would otherwise lead to the folder
    // itself.
    if (name.empty() || name == u"." || name == u"..") return false;
    for (char16_t c : name)
        if (c < 0x20 || c == u':' || c == u'/' || c == u'\\') return false;
    return true;
}
}  // namespace

CDownloadCenter::CDownloadCenter(std::u16string downloadFolder)
    : TProducerPart(kDownloadCenterId), m_downloadFolder(std::move(downloadFolder)) {}

// The posted callbacks capture this, so those still pending must be cancelled before the object
// goes away.
CDownloadCenter::~CDownloadCenter() {
    for (auto& [id, posted] : m_posted) tessaly2::TimerQueue::Instance().Cancel(posted);
    for (auto& [id, posted] : m_timeOuts) tessaly2::TimerQueue::Instance().Cancel(posted);
}

int32_t CDownloadCenter::AddTask(int32_t kind, const char16_t* localPath, const char16_t* address, int32_t flags) {
    if (!localPath || !address) return 0;
    Task task{0, kind, localPath, address, flags, 0, 0};
    // A negative limit means no limit. A refused task is still recorded, with id 0, and counts
    // towards the size: with a limit of 2 the third call stores its task and answers 0.
    if (m_acceptLimit >= 0 && static_cast<int32_t>(m_tasks.size()) >= m_acceptLimit) {
        m_tasks.push_back(task);
        return 0;
    }
    task.id = m_nextId++;
    m_tasks.push_back(task);
    const int32_t id = task.id;
    // A held task has an id but no posted copy; a time-out can still fail it.
    if (m_hold) return id;
    // The callback keeps the id and looks the task up when it runs, so no Task pointer outlives
    // this call. It drops its own m_posted entry first, so that nobody cancels a callback that has
    // already fired, and sets the error before Report, so listeners can read it.
    m_posted[id] = tessaly2::TimerQueue::Instance().Post(0, [this, id] {
        m_posted.erase(id);
        Task* t = Find(id);
        if (!t) return;
        t->error = RunTask(t->address, t->localPath);
        Report(id, t->error == 0 ? kTaskFinished : kTaskFailed);
    });
    return id;
}

// Tasks start when added; a start asked for again changes nothing.
int32_t CDownloadCenter::StartTask(int32_t downloadId) { return Find(downloadId) ? 1 : 0; }

const char16_t* CDownloadCenter::GetTaskFilePath(int32_t downloadId) {
    // An answer set through SetTaskFilePath wins over the task's own path, and an empty optional
    // answers null even for a known task. The pointer refers to a string held by this object, so
    // it lasts only as long as that string is unchanged.
    auto answer = m_pathAnswers.find(downloadId);
    if (answer != m_pathAnswers.end()) return answer->second ? answer->second->c_str() : nullptr;
    Task* task = Find(downloadId);
    return task ? task->localPath.c_str() : nullptr;
}

int32_t CDownloadCenter::GetTaskError(int32_t downloadId) {
    Task* task = Find(downloadId);
    return task ? task->error : 0;
}

int32_t CDownloadCenter::SetTaskTimeOut(int32_t downloadId, uint32_t milliseconds) {
    Task* task = Find(downloadId);
    if (!task) return 0;
    task->timeOut = milliseconds;
    // A new time-out replaces the earlier one; without the cancel both would fire.
    auto earlier = m_timeOuts.find(downloadId);
    if (earlier != m_timeOuts.end()) tessaly2::TimerQueue::Instance().Cancel(earlier->second);
    m_timeOuts[downloadId] = tessaly2::TimerQueue::Instance().Post(milliseconds, [this, downloadId] {
        m_timeOuts.erase(downloadId);
        Task* t = Find(downloadId);
        // The end of a copy does not cancel the time-out, so this check prevents a second report.
        if (!t || t->status == kTaskFinished || t->status == kTaskFailed) return;
        // A copy still waiting is removed, or it would run later and report again after the
        // failure.
        auto running = m_posted.find(downloadId);
        if (running != m_posted.end()) {
            tessaly2::TimerQueue::Instance().Cancel(running->second);
            m_posted.erase(running);
        }
        t->error = kTimedOut;
        Report(downloadId, kTaskFailed);
    });
    return 1;
}

// The status is stored first, so it is current while listeners run. The event is fired even when
// the id matches no task.
void CDownloadCenter::Report(int32_t downloadId, int32_t status) {
    if (Task* task = Find(downloadId)) task->status = status;
    m_producer.Fire(&IDownloadCenterEvent::OnTaskStatusChanged, downloadId, status);
}

void CDownloadCenter::SetTaskFilePath(int32_t downloadId, std::optional<std::u16string> path) {
    m_pathAnswers[downloadId] = std::move(path);
}

int32_t CDownloadCenter::RunTask(const std::u16string& address, const std::u16string& localPath) const {
    // Either kind of slash separates: a/b\map.dat gives map.dat, and an address without one is
    // taken whole.
    const size_t cut = address.find_last_of(u"/\\");
    const std::u16string name = cut == std::u16string::npos ? address : address.substr(cut + 1);
    if (!IsPlainName(name)) {
        win::OutputDebugStringW((u"DownloadCenter: no file name in " + address).c_str());
        return kBadAddress;
    }
    std::vector<uint8_t> bytes;
    // The source is read before localPath is written, so a failed read leaves an existing file
    // there as it was.
    if (win::ReadFileBytesLimited(m_downloadFolder + u"\\" + name, bytes, kMaxFileBytes) != win::ReadResult::Ok)
        return kNoFile;
    if (!win::WriteFileBytes(localPath, bytes.data(), bytes.size())) return kWriteFailed;
    return 0;
}

CDownloadCenter::Task* CDownloadCenter::Find(int32_t downloadId) {
    // Id 0 is shared by all refused tasks, so it must not find one of them.
    if (downloadId == 0) return nullptr;
    for (Task& task : m_tasks)
        if (task.id == downloadId) return &task;
    return nullptr;
}

}  // namespace dlcentre
