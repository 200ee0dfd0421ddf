#include "platform/winfile/Environment.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "platform/winfile/FileSystem.h"
#include "platform/winfile/NoCase.h"

namespace win {
namespace {

struct Variable {
    std::u16string name;
    std::u16string value;
};

struct EnvironmentState {
    std::mutex lock;
    std::map<std::u16string, Variable> variables;  // by folded name
    std::map<int, std::u16string> folders;         // set by SetSpecialFolder
    bool initialised = false;
};

const std::pair<const char16_t*, const char16_t*> kDefaults[] = {
    {u"USERNAME", u"Player"},
    {u"USERPROFILE", u"C:\\Users\\Player"},
    {u"HOMEDRIVE", u"C:"},
    {u"HOMEPATH", u"\\Users\\Player"},
    {u"APPDATA", u"C:\\Users\\Player\\AppData\\Roaming"},
    {u"LOCALAPPDATA", u"C:\\Users\\Player\\AppData\\Local"},
    {u"TEMP", u"C:\\Users\\Player\\AppData\\Local\\Temp"},
    {u"TMP", u"C:\\Users\\Player\\AppData\\Local\\Temp"},
    {u"windir", u"C:\\Windows"},
    {u"SystemRoot", u"C:\\Windows"},
    {u"SystemDrive", u"C:"},
    {u"ProgramFiles", u"C:\\Program Files"},
    {u"ProgramData", u"C:\\ProgramData"},
    {u"ALLUSERSPROFILE", u"C:\\ProgramData"},
    {u"PUBLIC", u"C:\\Users\\Public"},
};

const std::pair<int, const char16_t*> kSpecialFolders[] = {
    {CSIDL_DESKTOP, u"C:\\Users\\Player\\Desktop"},
    {CSIDL_PERSONAL, u"C:\\Users\\Player\\Documents"},
    {CSIDL_APPDATA, u"C:\\Users\\Player\\AppData\\Roaming"},
    {CSIDL_LOCAL_APPDATA, u"C:\\Users\\Player\\AppData\\Local"},
    {CSIDL_COMMON_APPDATA, u"C:\\ProgramData"},
    {CSIDL_WINDOWS, u"C:\\Windows"},
    {CSIDL_SYSTEM, u"C:\\Windows\\System32"},
    {CSIDL_PROGRAM_FILES, u"C:\\Program Files"},
    {CSIDL_PROFILE, u"C:\\Users\\Player"},
};

void FillDefaults(EnvironmentState& s) {
    s.variables.clear();
    s.folders.clear();
    for (const auto& [name, value] : kDefaults) s.variables[FoldCaseCopy(name)] = Variable{name, value};
    s.initialised = true;
}

EnvironmentState& State() {
    static EnvironmentState state;
    if (!state.initialised) FillDefaults(state);
    return state;
}

}  // namespace

void ResetEnvironment() {
    auto& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    FillDefaults(s);
}

bool SetEnvironmentVariableW(const char16_t* name, const char16_t* value) {
    if (!name || !*name || std::u16string_view(name).find(u'=') != std::u16string_view::npos) return false;
    auto& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    std::u16string key = FoldCaseCopy(name);
    if (!value) {
        s.variables.erase(key);
    } else {
        s.variables[key] = Variable{name, value};
    }
    return true;
}

std::optional<std::u16string> GetEnvironmentVariable(std::u16string_view name) {
    auto& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    auto it = s.variables.find(FoldCaseCopy(name));
    if (it == s.variables.end()) return std::nullopt;
    return it->second.value;
}

uint32_t GetEnvironmentVariableW(const char16_t* name, char16_t* buffer, uint32_t size) {
    if (!name) return 0;
    auto value = GetEnvironmentVariable(name);
    if (!value) return 0;
    if (!buffer || value->size() + 1 > size) return static_cast<uint32_t>(value->size() + 1);
    std::copy(value->begin(), value->end(), buffer);
    buffer[value->size()] = 0;
    return static_cast<uint32_t>(value->size());
}

std::u16string ExpandEnvironmentStrings(std::u16string_view source) {
    std::u16string out;
    size_t i = 0;
    while (i < source.size()) {
        size_t open = source.find(u'%', i);
        if (open == std::u16string_view::npos) {
            out.append(source.substr(i));
            break;
        }
        out.append(source.substr(i, open - i));
        size_t close = source.find(u'%', open + 1);
        if (close == std::u16string_view::npos) {
            out.append(source.substr(open));
            break;
        }
        std::u16string_view name = source.substr(open + 1, close - open - 1);
        auto value = name.empty() ? std::nullopt : GetEnvironmentVariable(name);
        if (value) {
            out.append(*value);
            i = close + 1;
        } else {
            // Unknown: the first '%' stays and the search goes on from the second, as on Windows.
            out.append(source.substr(open, close - open));
            i = close;
        }
    }
    return out;
}

uint32_t ExpandEnvironmentStringsW(const char16_t* source, char16_t* buffer, uint32_t size) {
    if (!source) return 0;
    std::u16string expanded = ExpandEnvironmentStrings(source);
    uint32_t needed = static_cast<uint32_t>(expanded.size() + 1);
    if (buffer && needed <= size) {
        std::copy(expanded.begin(), expanded.end(), buffer);
        buffer[expanded.size()] = 0;
    }
    return needed;
}

std::optional<std::u16string> GetSpecialFolder(int csidl) {
    const int id = csidl & ~CSIDL_FLAG_CREATE;
    {
        auto& s = State();
        std::lock_guard<std::mutex> guard(s.lock);
        auto it = s.folders.find(id);
        if (it != s.folders.end()) return it->second;
    }
    for (const auto& [folderId, path] : kSpecialFolders) {
        if (folderId == id) return std::u16string(path);
    }
    return std::nullopt;
}

void SetSpecialFolder(int csidl, const char16_t* folder) {
    auto& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (folder)
        s.folders[csidl & ~CSIDL_FLAG_CREATE] = folder;
    else
        s.folders.erase(csidl & ~CSIDL_FLAG_CREATE);
}

bool SHGetSpecialFolderPathW(HWND, char16_t* buffer, int csidl, bool create) {
    auto folder = GetSpecialFolder(csidl);
    if (!buffer || !folder || folder->size() >= MAX_PATH) return false;
    if (create || (csidl & CSIDL_FLAG_CREATE) != 0) {
        // Each level after its parent; an existing one counts.
        for (size_t pos = folder->find(u'\\', 3);; pos = folder->find(u'\\', pos + 1)) {
            std::u16string level = folder->substr(0, pos);
            if (!DirectoryExists(level) && !CreateDirectoryW(level.c_str())) return false;
            if (pos == std::u16string::npos) break;
        }
    }
    std::copy(folder->begin(), folder->end(), buffer);
    buffer[folder->size()] = 0;
    return true;
}

}  // namespace win
