#pragma once
// Test helper: a fresh temporary folder mapped as drive C:, with the hall in C:\Lumora.
// Header-only, for the tests of the file layer and of the module's file helpers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/winfile/Environment.h"
#include "platform/winfile/FileSystem.h"

namespace win {

class TempDrive : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "idento-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        std::filesystem::create_directories(root_ + "/Lumora");
        MapDrive(u'C', root_);
        SetModuleFolder(u"C:\\Lumora\\");
        ResetEnvironment();
        InjectWriteFault(WriteFault::None);
    }

    void TearDown() override {
        InjectWriteFault(WriteFault::None);
        ClearDriveMap();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // Host path of a path below the temporary folder ("Lumora/Config.ini").
    std::string Host(const std::string& relative) const { return root_ + "/" + relative; }

    void PutFile(const std::string& relative, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(Host(relative)).parent_path());
        std::ofstream(Host(relative), std::ios::binary) << bytes;
    }

    std::string FileBytes(const std::string& relative) const {
        std::ifstream in(Host(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Names in a host folder, for checking that no temporary file was left behind.
    std::vector<std::string> Names(const std::string& relative) const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(Host(relative))) names.push_back(e.path().filename().string());
        return names;
    }

    std::string root_;
};

// UTF-16LE bytes of a text, for building UTF-16 files.
inline std::string Utf16Bytes(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) {
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>(c >> 8));
    }
    return out;
}

}  // namespace win
