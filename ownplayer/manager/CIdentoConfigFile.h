#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/files/FilesLog.h"
#include "core/files/IniFileReader.h"

class ILogin;

// The logged-in player's "Config.ini" under "Config\Users\<UIN>" in the hall's folder. The UIN
// is read once from the login data's base user info; without it nothing is read or written.
// The folder is made on demand, and a missing file is created holding only the UTF-8 mark before
// its first write.
class CIdentoConfigFile {
public:
    static constexpr const char16_t* kFileName = u"Config.ini";

    CIdentoConfigFile() = default;

    // Reads the UIN from the login data when it is not known yet; answers whether it is known.
    bool Bind(ILogin* login);
    void SetUin(uint32_t uin) { m_uin = uin; }
    uint32_t Uin() const { return m_uin; }
    void SetLog(files::FailureLog log) { m_log = log; }

    // Full path of the file (folder created); false when no path can be built.
    bool Path(std::u16string& out) const;

    // A value the file already holds is not written again.
    bool WriteInt(const char16_t* section, const char16_t* key, int32_t value);
    // A null text deletes the key, a null key the section (the system writer's rules). The value is stored in the file's own encoding.
    bool WriteText(const char16_t* section, const char16_t* key, const char16_t* text);
    int64_t ReadInt(const char16_t* section, const char16_t* key, int64_t defaultValue) const;
    // For several keys read together: one version of the file for all of them; no text without a
    // path.
    files::IniFileReader Reader() const;

    // From Hold to Flush writes are kept, and reads see them; Flush stores them all with one
    // replacement of the file. A start's settings arrive with several answers: kept until the
    // last, they cost one write instead of one each.
    void Hold() { m_holding = true; }
    bool Flush();
    bool Holding() const { return m_holding; }

private:
    struct Kept {
        std::u16string section;
        std::optional<std::u16string> key, text;  // none: the section or key deleted
    };
    // The value the file holds once the kept writes are stored; none for a missing key.
    std::optional<std::u16string> Stored(const std::u16string& path, const char16_t* section,
                                         const char16_t* key) const;

    uint32_t m_uin = 0;
    files::FailureLog m_log;
    bool m_holding = false;
    std::vector<Kept> m_kept;
};
