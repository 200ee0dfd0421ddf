#pragma once
// The queue every tip display keeps: tips in arrival order, each ready at once or once its picture
// is on disk (fetched by the hall's download centre into "download" unless it is there already),
// and shown one at a time from the first ready one. The display decides what showing a tip means;
// the queue walks, drops and keeps.
//
//   TipQueue<MyTipInfo> m_queue{GetLogHelper(), u"[MyTipDownload]"};   // or {GetLogHelper()}
//   m_queue.Add(std::move(tip));                                        // ready at once
//   if (m_queue.AddWithPicture(std::move(tip), centre) != TipQueued::kQueued) LogError(...);
//   if (m_queue.OnDownload(id, status, centre)) ShowNext();              // a picture arrived
//   m_queue.ShowFirstReady([&](MyTipInfo& tip) { ... return TipWalk::kShown; });
//
// A tip with a picture has `strPictureUrl` (the address) and `strPicturePath` (set here).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/files/FileOperator.h"
#include "core/files/FilesLog.h"
#include "core/files/HostPath.h"
#include "core/framework/LogHelpImpl.h"
#include "platform/sdk/IDownloadCenter.h"
#include "sysmsg/common/TipPicture.h"

// What became of a tip with a picture handed to the queue.
enum class TipQueued { kQueued, kBadAddress, kNotAdded };
// What the display made of a ready tip: shown (it leaves the queue and the walk ends), dropped (it
// leaves, the walk goes on) or kept for a later walk (the walk goes on).
enum class TipWalk { kShown, kDropped, kKept };

template <class Tip>
class TipQueue {
public:
    // tag opens the download's log lines ("[TipMessageDownload]"; tips without pictures need
    // none); with logMissingFile a picture not on disk yet is logged as an error before its
    // download starts.
    explicit TipQueue(LogHelper& log, const char16_t* tag = u"", bool logMissingFile = false)
        : m_log(log), m_tag(tag), m_logMissingFile(logMissingFile) {}
    TipQueue(const TipQueue&) = delete;
    TipQueue& operator=(const TipQueue&) = delete;

    void Add(std::unique_ptr<Tip> tip) {
        if (tip) m_entries.push_back({0, true, std::move(tip)});
    }

    // Queues a tip that waits for its picture; a tip whose address names no plain file, or whose
    // download the centre (may be null) refuses, is dropped and the answer says which.
    TipQueued AddWithPicture(std::unique_ptr<Tip> tip, IDownloadCenter* centre) {
        if (!tip) return TipQueued::kNotAdded;
        std::u16string path;
        if (!TipPicturePath(tip->strPictureUrl, path, files::OwnerLog(&m_log))) return TipQueued::kBadAddress;
        tip->strPicturePath = path;
        if (files::IsHostFileExist(path.c_str())) {
            m_entries.push_back({0, true, std::move(tip)});
            return TipQueued::kQueued;
        }
        if (m_logMissingFile) (void)m_log.LogError(u"IsFileExist:%s, result:%d", path.c_str(), 0);
        (void)m_log.LogTrace(u"%s [Info] 开始下载流程", m_tag);
        (void)m_log.LogTrace(u"%s [Info] URL=%s", m_tag, tip->strPictureUrl.c_str());
        (void)m_log.LogTrace(u"%s [Info] File=%s", m_tag, path.c_str());
        // The centre writes into the folder; a hall without one yet gets it.
        if (centre) (void)files::CreateFolderTree(files::MakeHostPath(kTipPictureFolder), files::OwnerLog(&m_log));
        const int32_t taskId =
            centre ? centre->AddTask(kDownloadKind, path.c_str(), tip->strPictureUrl.c_str(), kDownloadFlags) : 0;
        if (taskId == 0) {
            (void)m_log.LogError(u"%s [Error] 添加下载任务失败 File=%s", m_tag, path.c_str());
            return TipQueued::kNotAdded;
        }
        (void)m_log.LogTrace(u"%s [Info] 添加下载任务成功 File=%s", m_tag, path.c_str());
        m_entries.push_back({taskId, false, std::move(tip)});
        return TipQueued::kQueued;
    }

    // A download's status: true when it made a tip ready (the display shows the next one). A
    // failed download, or a finished one whose file is not there, drops its tip.
    bool OnDownload(int32_t taskId, int32_t status, IDownloadCenter* centre) {
        if (taskId == 0 || (status != IDownloadCenter::kTaskFinished && status != IDownloadCenter::kTaskFailed))
            return false;
        size_t index = 0;
        while (index < m_entries.size() && m_entries[index].taskId != taskId) ++index;
        if (index == m_entries.size() || !m_entries[index].tip) return false;
        const std::u16string path = m_entries[index].tip->strPicturePath;
        if (status == IDownloadCenter::kTaskFinished) {
            (void)m_log.LogTrace(u"%s [Info] 下载完成 File=%s", m_tag, path.c_str());
            if (!files::IsHostFileExist(path.c_str())) {
                (void)m_log.LogError(u"Download file\u3000%s return success, but the file not exist", path.c_str());
                Erase(index);
                return false;
            }
            m_entries[index].ready = true;
            return true;
        }
        const int32_t error = centre ? centre->GetTaskError(taskId) : 0;
        (void)m_log.LogError(u"%s [Error] 下载失败 File=%s ErrorCode=%d", m_tag, path.c_str(), error);
        (void)m_log.LogError(u"Download file\u3000%s error", path.c_str());
        Erase(index);
        return false;
    }

    // Hands the ready tips to show(Tip&) -> TipWalk from the front until one is shown; tips still
    // waiting for their picture are passed over. show may add to or clear the queue.
    template <class Show>
    void ShowFirstReady(Show&& show) {
        for (size_t index = 0; index < m_entries.size();) {
            Entry& entry = m_entries[index];
            if (!entry.tip) {
                Erase(index);
                continue;
            }
            if (!entry.ready) {
                ++index;
                continue;
            }
            const Tip* tip = entry.tip.get();
            const TipWalk outcome = show(*entry.tip);
            // show may have changed the queue: the tip is looked for where it was.
            const bool still = index < m_entries.size() && m_entries[index].tip.get() == tip;
            if (outcome == TipWalk::kKept) {
                if (still) ++index;
                continue;
            }
            if (still) Erase(index);
            if (outcome == TipWalk::kShown) return;
        }
    }

    void Clear() { m_entries.clear(); }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

private:
    static constexpr int32_t kDownloadKind = 1;
    static constexpr int32_t kDownloadFlags = 2;

    struct Entry {
        int32_t taskId = 0;  // 0: no download
        bool ready = false;  // the picture is on disk or not needed
        std::unique_ptr<Tip> tip;
    };

    void Erase(size_t index) { m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index)); }

    LogHelper& m_log;
    const char16_t* m_tag;
    bool m_logMissingFile;
    std::vector<Entry> m_entries;  // in arrival order
};
