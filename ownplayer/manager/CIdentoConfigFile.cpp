#include "ownplayer/manager/CIdentoConfigFile.h"

#include "core/files/HostPath.h"
#include "core/files/TINIFileManipulate.h"
#include "ownplayer/records/TelluBaseUserInfo.h"
#include "platform/crt/WideFormat.h"
#include "platform/sdk/ILogin.h"
#include "platform/winfile/NoCase.h"

namespace {

// The longest value compared with a new one; a longer stored value is simply written again.
constexpr size_t kComparedChars = 1024;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

bool CIdentoConfigFile::Bind(ILogin* login) {
    if (m_uin != 0) return true;
    if (!login) return false;
    TelluBaseUserInfo base;
    if (!login->GetBaseUserInfo(base.data())) return false;
    m_uin = base.Get<TelluBaseUserInfo::Uin>();
    return m_uin != 0;
}

bool CIdentoConfigFile::Path(std::u16string& out) const {
    if (m_uin == 0) return false;
    return files::MakeUserFilePath(m_uin, kFileName, out, m_log);
}

bool CIdentoConfigFile::WriteInt(const char16_t* section, const char16_t* key, int32_t value) {
    if (!key) {
        m_log.Error(u"TINIFileManipulate::WriteProfileInt without a key");
        return false;
    }
    return WriteText(section, key, crt::Format(u"%d", value).c_str());
}

bool CIdentoConfigFile::WriteText(const char16_t* section, const char16_t* key, const char16_t* text) {
    std::u16string path;
    if (!Path(path)) return false;
    if (!section) return files::WriteProfileString(path.c_str(), section, key, text, m_log);  // refused and logged
    if (key && text && Stored(path, section, key) == std::u16string_view(text)) return true;
    if (!m_holding) return files::WriteProfileString(path.c_str(), section, key, text, m_log);
    Kept kept{section, std::nullopt, std::nullopt};
    if (key) kept.key = key;
    if (key && text) kept.text = text;
    m_kept.push_back(std::move(kept));
    return true;
}

bool CIdentoConfigFile::Flush() {
    m_holding = false;
    std::vector<Kept> kept;
    kept.swap(m_kept);
    if (kept.empty()) return true;
    std::u16string path;
    if (!Path(path)) return false;
    std::vector<files::ProfileEntry> entries;
    entries.reserve(kept.size());
    for (const Kept& k : kept)
        entries.push_back({k.section.c_str(), k.key ? k.key->c_str() : nullptr, k.text ? k.text->c_str() : nullptr});
    return files::WriteProfileEntries(path.c_str(), entries.data(), entries.size(), m_log);
}

std::optional<std::u16string> CIdentoConfigFile::Stored(const std::u16string& path, const char16_t* section,
                                                        const char16_t* key) const {
    for (auto k = m_kept.rbegin(); k != m_kept.rend(); ++k) {
        if (!win::EqualsNoCase(k->section, section)) continue;
        if (!k->key) return std::nullopt;  // the section was deleted
        if (win::EqualsNoCase(*k->key, key)) return k->text;
    }
    std::u16string value(kComparedChars, u'\0');
    if (!files::ReadProfileString(path.c_str(), section, key, value.data(), value.size(), m_log)) return std::nullopt;
    value.resize(std::char_traits<char16_t>::length(value.c_str()));
    return value;
}

int64_t CIdentoConfigFile::ReadInt(const char16_t* section, const char16_t* key, int64_t defaultValue) const {
    std::u16string path;
    if (!Path(path)) return defaultValue;
    if (!m_kept.empty() && section && key) {
        // What the file's reader would find once the kept writes are stored.
        const auto stored = Stored(path, section, key);
        if (!stored) return defaultValue;
        size_t begin = 0, end = stored->size();
        while (begin < end && IsBlank((*stored)[begin])) ++begin;
        while (end > begin && IsBlank((*stored)[end - 1])) --end;
        if (begin == end || end - begin >= files::kProfileIntChars) return defaultValue;
        return files::ParseProfileInt64(stored->substr(begin, end - begin).c_str());
    }
    return files::ReadProfileInt64(path.c_str(), section, key, defaultValue, m_log);
}

files::IniFileReader CIdentoConfigFile::Reader() const {
    std::u16string path;
    return files::IniFileReader(Path(path) ? path.c_str() : nullptr, m_log);
}
