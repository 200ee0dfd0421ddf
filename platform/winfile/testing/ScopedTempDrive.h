#pragma once
// A fresh temporary folder mapped as drive C: for the life of the scope, with the hall in
// C:\Lumora\, the environment at its defaults and no write fault pending; at exit the map is
// cleared and the folder removed. Held by a test fixture as a member:
//
//   class ConfigFileTest : public ::testing::Test {
//   protected:
//       win::ScopedTempDrive drive;
//   };
//   TEST_F(ConfigFileTest, ReadsTheMarkedFile) {
//       drive.PutFile("Lumora/Config.ini", "[S]\r\nk=v\r\n", win::FileMark::Utf8);
//       ...
//       EXPECT_EQ(drive.FileBytes("Lumora/Config.ini"), "\xEF\xBB\xBF[S]\r\nk=v\r\n");
//   }
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/winfile/Environment.h"
#include "platform/winfile/FileSystem.h"

namespace win {

// The byte-order mark a file written by a test starts with.
enum class FileMark { None, Utf8, Utf16 };

// UTF-16LE bytes of a text, for building UTF-16 files.
inline std::string Utf16Bytes(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) {
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>(c >> 8));
    }
    return out;
}

class ScopedTempDrive {
public:
    ScopedTempDrive() {
        std::string pattern = (std::filesystem::temp_directory_path() / "idento-drive-XXXXXX").string();
        // A fixture member cannot stop its test with an assertion; gtest reports the throw.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("ScopedTempDrive: no temporary folder");
        m_root = pattern;
        std::filesystem::create_directories(m_root + "/Lumora");
        MapDrive(u'C', m_root);  // a new map also tells the file layer's callers to drop what they derived
        SetModuleFolder(u"C:\\Lumora\\");
        ResetEnvironment();
        InjectWriteFault(WriteFault::None);
    }
    ~ScopedTempDrive() {
        InjectWriteFault(WriteFault::None);
        ClearDriveMap();
        ResetEnvironment();
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    ScopedTempDrive(const ScopedTempDrive&) = delete;
    ScopedTempDrive& operator=(const ScopedTempDrive&) = delete;

    // The host folder mapped as C:.
    const std::string& Root() const { return m_root; }
    // Host path of a path below the temporary folder ("Lumora/Config.ini").
    std::string Host(const std::string& relative) const { return m_root + "/" + relative; }

    void CreateFolder(const std::string& relative) const { std::filesystem::create_directories(Host(relative)); }

    // Writes a file with its folders, the mark first.
    void PutFile(const std::string& relative, const std::string& bytes, FileMark mark = FileMark::None) const {
        std::filesystem::create_directories(std::filesystem::path(Host(relative)).parent_path());
        std::ofstream out(Host(relative), std::ios::binary);
        if (mark == FileMark::Utf8) out << "\xEF\xBB\xBF";
        if (mark == FileMark::Utf16) out << "\xFF\xFE";
        out << bytes;
    }
    void PutFile(const std::string& relative, const std::vector<uint8_t>& bytes) const {
        PutFile(relative, std::string(bytes.begin(), bytes.end()));
    }

    // The bytes of a file; "" when it is missing.
    std::string FileBytes(const std::string& relative) const {
        std::ifstream in(Host(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Names in a host folder, for checking that no temporary file was left behind.
    std::vector<std::string> Names(const std::string& relative) const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(Host(relative)))
            names.push_back(e.path().filename().string());
        return names;
    }

    // Everything below a host folder, sorted: "a1/" for a folder, "a1/x.png: bytes" for a file
    // (empty when the folder is missing), for checking that a failed operation changed nothing.
    std::vector<std::string> Tree(const std::string& relative) const {
        std::vector<std::string> lines;
        std::error_code missing;
        for (auto it = std::filesystem::recursive_directory_iterator(Host(relative), missing);
             !missing && it != std::filesystem::recursive_directory_iterator(); ++it) {
            const std::string name = std::filesystem::relative(it->path(), Host(relative)).generic_string();
            if (it->is_directory())
                lines.push_back(name + "/");
            else
                lines.push_back(name + ": " + FileBytes(relative + "/" + name));
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }

private:
    std::string m_root;
};

}  // namespace win
