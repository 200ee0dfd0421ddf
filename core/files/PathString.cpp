#include "core/files/PathString.h"

#include <mutex>

#include "core/files/HostPath.h"
#include "platform/winfile/FileSystem.h"

void PathString::Assign(std::u16string_view path) {
    m_strPath.assign(path);
    if (!m_strPath.empty() && m_strPath.back() == u'\\') m_strPath.pop_back();
    m_bValid = true;
}

PathString& PathString::Append(std::u16string_view part) {
    if (!m_bValid) {
        m_strPath.clear();
        return *this;
    }
    if (part.empty() || part.front() != u'\\') m_strPath.push_back(u'\\');
    m_strPath.append(part);
    return *this;
}

PathString PathString::GetModuleDirectory() {
    static std::mutex lock;
    static uint32_t generation = 0;
    static std::u16string folder;
    std::lock_guard<std::mutex> guard(lock);
    if (generation != win::GetFileLayerGeneration()) {
        generation = win::GetFileLayerGeneration();
        folder = files::GetHostFolder();
    }
    return PathString(folder);
}
