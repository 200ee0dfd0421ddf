#pragma once
// A wide path with a valid flag. Construction and assignment drop one trailing backslash.
#include <string>
#include <string_view>

class PathString {
public:
    PathString() = default;
    explicit PathString(std::u16string_view path) { Assign(path); }
    explicit PathString(const char16_t* path) { Assign(path ? std::u16string_view(path) : std::u16string_view()); }
    PathString& operator=(std::u16string_view path) {
        Assign(path);
        return *this;
    }

    // Inserts one backslash unless the part starts with one; an invalid path stays invalid and
    // empty.
    PathString& Append(std::u16string_view part);

    bool IsValid() const { return m_bValid; }
    const std::u16string& Str() const { return m_strPath; }
    const char16_t* c_str() const { return m_strPath.c_str(); }

    // The hall program's folder without a trailing backslash, worked out once (again only when
    // the file layer's module folder changes).
    static PathString GetModuleDirectory();

private:
    void Assign(std::u16string_view path);

    std::u16string m_strPath;
    bool m_bValid = false;
};
