#include "core/files/HostPath.h"

#include <cstring>
#include <mutex>

#include "core/files/FileOperator.h"
#include "platform/crt/WideFormat.h"
#include "platform/winfile/Environment.h"
#include "platform/winfile/FileName.h"
#include "platform/winfile/FileSystem.h"

namespace files {
namespace {

// Copies what fits; true when all of it did.
bool CopyFitting(const std::u16string& text, char16_t* buffer, size_t size) {
    const size_t n = std::min(text.size(), size - 1);
    if (n) std::memcpy(buffer, text.data(), n * sizeof(char16_t));
    buffer[n] = 0;
    return n == text.size();
}

}  // namespace

std::u16string GetHostFolder() {
    char16_t program[win::MAX_PATH];
    const uint32_t length = win::GetModuleFileNameW(nullptr, program, win::MAX_PATH);
    std::u16string path(program, length);
    const size_t slash = path.rfind(u'\\');
    return slash == std::u16string::npos ? std::u16string() : path.substr(0, slash);
}

std::u16string MakeHostPath(std::u16string_view name) {
    if (!IsRelativePath(std::u16string(name).c_str())) return std::u16string(name);
    return GetHostFolder() + u"\\" + std::u16string(name);
}

int32_t MakeHostPath(const char16_t* name, char16_t* buffer, size_t size, const FailureLog& log) {
    if (!buffer || size < 2) return 0;
    const std::u16string path = name ? MakeHostPath(std::u16string_view(name)) : GetHostFolder();
    if (!CopyFitting(path, buffer, size)) {
        log.Error(crt::Format(u"SmartStringFormat Overflow! Result:%s", buffer));
        return 0;
    }
    return 1;
}

bool IsHostFileExist(const char16_t* path) {
    if (!path || !*path) return false;
    return win::FileExists(MakeHostPath(std::u16string_view(path)));
}

int32_t ExpandEnvironmentPath(const char16_t* source, char16_t* buffer, size_t size) {
    if (!source || !buffer || size == 0) return 0;
    const std::u16string expanded = win::ExpandEnvironmentStrings(source);
    if (expanded == source || expanded.size() >= size) return 0;
    CopyFitting(expanded, buffer, size);
    return 1;
}

std::u16string GetSpecialFolderPath(int folderId) {
    auto folder = win::GetSpecialFolder(folderId);
    return folder ? *folder + u"\\" : std::u16string();
}

std::u16string GetDebugFilePath() {
    static std::mutex lock;
    static uint32_t generation = 0;
    static std::u16string path;
    std::lock_guard<std::mutex> guard(lock);
    if (path.empty() || generation != win::GetFileLayerGeneration()) {
        generation = win::GetFileLayerGeneration();
        path = GetHostFolder() + u"\\Config\\Original\\LumoraDebug.ini";
    }
    return path;
}

bool CreateFolderTree(std::u16string_view folder, const FailureLog& log) {
    std::u16string full = MakeHostPath(folder);
    while (full.size() > 3 && (full.back() == u'\\' || full.back() == u'/')) full.pop_back();
    if (win::DirectoryExists(full)) return true;
    // Each level after its parent, from the first one below the drive's root.
    size_t pos = full.find_first_of(u"\\/", full.size() > 2 && full[1] == u':' ? 3 : 1);
    for (;; pos = full.find_first_of(u"\\/", pos + 1)) {
        const std::u16string level = full.substr(0, pos);
        if (!win::DirectoryExists(level) && !win::CreateDirectoryW(level.c_str()) && !win::DirectoryExists(level)) {
            log.Error(crt::Format(u"CreateFolderTree cannot create %s", level.c_str()));
            return false;
        }
        if (pos == std::u16string::npos) return true;
    }
}

bool MakeUserFilePath(uint32_t uin, std::u16string_view fileName, std::u16string& out, const FailureLog& log) {
    if (uin == 0) {
        log.Error(u"MakeUserFilePath without a UIN");
        return false;
    }
    const std::u16string folder = crt::Format(u"%s\\%s\\%u", GetHostFolder().c_str(), u"Config\\Users", uin);
    std::u16string path;
    if (!JoinFileNameUnder(folder, fileName, path, log) || !CreateFolderTree(folder, log)) return false;
    out = std::move(path);
    return true;
}

bool JoinFileNameUnder(std::u16string_view folder, std::u16string_view name, std::u16string& out,
                       const FailureLog& log) {
    if (const char16_t* why = win::WhyNotAFileName(name)) {
        log.Error(
            crt::Format(u"JoinFileNameUnder refused the file name \"%s\": %s", std::u16string(name).c_str(), why));
        return false;
    }
    std::u16string path(folder);
    if (!path.empty() && path.back() != u'\\') path.push_back(u'\\');
    out = path + std::u16string(name);
    return true;
}

}  // namespace files
