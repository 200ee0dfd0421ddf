#include "ownplayer/manager/CIdentoConfigFile.h"

#include "core/files/HostPath.h"
#include "core/files/TINIFileManipulate.h"
#include "ownplayer/records/TelluBaseUserInfo.h"
#include "platform/sdk/ILogin.h"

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

bool CIdentoConfigFile::WriteInt(const char16_t* section, const char16_t* key, int32_t value) const {
    std::u16string path;
    if (!Path(path)) return false;
    return files::WriteProfileInt(path.c_str(), section, key, value, m_log);
}

bool CIdentoConfigFile::WriteText(const char16_t* section, const char16_t* key, const char16_t* text) const {
    std::u16string path;
    if (!Path(path)) return false;
    return files::WriteProfileString(path.c_str(), section, key, text, m_log);
}

int64_t CIdentoConfigFile::ReadInt(const char16_t* section, const char16_t* key, int64_t defaultValue) const {
    std::u16string path;
    if (!Path(path)) return defaultValue;
    return files::ReadProfileInt64(path.c_str(), section, key, defaultValue, m_log);
}

files::IniFileReader CIdentoConfigFile::Reader() const {
    std::u16string path;
    return files::IniFileReader(Path(path) ? path.c_str() : nullptr, m_log);
}
