/*
 * Takes a package from the download folder and unpacks it into a target folder, telling the sinks
 * how each task ended. AddTask records the request and posts the work to the timer queue; the
 * posted call runs RunTask and passes its code to End, which fires the event. Held tasks are never
 * posted and end through Succeed or Fail.
 */
#include "platform/dldecomp/CDownloadAndDecompressHelper.h"

#include <utility>

#include "platform/dldecomp/PackageUnpacker.h"
#include "platform/kernel32/DebugOutput.h"
#include "platform/winfile/Environment.h"
#include "platform/winfile/FileSystem.h"

namespace dldecomp {
namespace {
constexpr size_t kMaxPackageBytes = 8u << 20;
}

CDownloadAndDecompressHelper::CDownloadAndDecompressHelper(std::u16string downloadFolder)
    : TProducerPart(kDownloadAndDecompressHelperId), m_downloadFolder(std::move(downloadFolder)) {}

// The posted calls capture this, so those still waiting must not outlive the object.
CDownloadAndDecompressHelper::~CDownloadAndDecompressHelper() {
    for (auto& [id, posted] : m_posted) tessaly2::TimerQueue::Instance().Cancel(posted);
}

int32_t CDownloadAndDecompressHelper::AddTask(const char16_t* address, const char16_t* folder) {
    if (!address || !folder) return 0;
    // Refused tasks are recorded and counted too. With a limit of 1 the first call sees size 0 and
    // gets an id, the second sees 1 and gets 0.
    if (m_acceptLimit >= 0 && static_cast<int32_t>(m_tasks.size()) >= m_acceptLimit) {
        m_tasks.push_back(Task{0, address, folder});
        return 0;
    }
    const int32_t id = m_nextId++;
    m_tasks.push_back(Task{id, address, folder});
    if (m_hold) return id;
    // The strings are copied because the caller's pointers need not last until the pump.
    m_posted[id] =
        tessaly2::TimerQueue::Instance().Post(0, [this, id, a = std::u16string(address), f = std::u16string(folder)] {
            m_posted.erase(id);
            End(id, RunTask(a, f));
        });
    return id;
}

int32_t CDownloadAndDecompressHelper::RunTask(const std::u16string& address, const std::u16string& folder) const {
    // An address without a separator is taken whole; one that ends in a separator gives an empty
    // name, which is refused below.
    const size_t cut = address.find_last_of(u"/\\");
    const std::u16string name = cut == std::u16string::npos ? address : address.substr(cut + 1);
    std::u16string relative;
    if (!NormalizeEntryName(name, relative) || relative.find(u'\\') != std::u16string::npos || relative == u"..") {
        win::OutputDebugStringW((u"DownloadAndDecompressHelper: no package name in " + address).c_str());
        return kBadAddress;
    }
    std::vector<uint8_t> bytes;
    // Any result but Ok gives kNoPackage, whatever kept the file from being read.
    if (win::ReadFileBytesLimited(m_downloadFolder + u"\\" + relative, bytes, kMaxPackageBytes) != win::ReadResult::Ok)
        return kNoPackage;
    std::u16string error;
    if (!UnpackPackage(bytes.data(), bytes.size(), win::ExpandEnvironmentStrings(folder), error)) {
        win::OutputDebugStringW((u"DownloadAndDecompressHelper: " + relative + u" refused: " + error).c_str());
        return kRefusedPackage;
    }
    return 0;
}

// Neither the id nor m_posted is checked, so ending a task that is also posted fires a second
// event at the pump.
void CDownloadAndDecompressHelper::Succeed(int32_t taskId) { End(taskId, 0); }
void CDownloadAndDecompressHelper::Fail(int32_t taskId, int32_t code) { End(taskId, code); }

// Code 0 selects the success event, even when it comes through Fail.
void CDownloadAndDecompressHelper::End(int32_t taskId, int32_t code) {
    if (code == 0)
        m_producer.Fire(&IDownloadAndDecompressHelperEvent::OnTaskSucceeded, taskId);
    else
        m_producer.Fire(&IDownloadAndDecompressHelperEvent::OnTaskFailed, taskId, code);
}

}  // namespace dldecomp
