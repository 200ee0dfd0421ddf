// Reading 100 keys of a 200-key UTF-8 "Config.ini": the module's reader, SimpleIni and inih side
// by side in one run.
//
// The SameWork variants do what each library does for a caller that opens the file and asks its
// questions: load the file once per iteration, then answer the 100 keys; the run ends with the
// ratio of ours to each of the others. Kept shows the module's reader while its kept text stays
// current (no load at all), Cold the first read after every change (one load per key).
#include <ini.h>
#include <stdlib.h>

#include <benchmark/benchmark.h>

// UTF-8 kept as bytes: the comparison is about loading and answering, not converting.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/common/RatioReport.h"
#include "core/files/IniTextIndex.h"
#include "core/files/TINIFileManipulate.h"
#include "platform/kernel32/CodePage.h"
#include "platform/winfile/FileSystem.h"

namespace {

constexpr int kSections = 10;
constexpr int kKeysPerSection = 20;
constexpr const char16_t* kPath = u"C:\\Lumora\\Config\\Users\\10001\\Config.ini";

struct Question {
    std::string section, key;
    std::u16string wideSection, wideKey;
};

struct Fixture {
    std::string root;
    std::string hostFile;
    std::vector<Question> questions;

    Fixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "idento-bench-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        std::filesystem::create_directories(root + "/Lumora/Config/Users/10001");
        hostFile = root + "/Lumora/Config/Users/10001/Config.ini";
        std::ofstream out(hostFile, std::ios::binary);
        out << "\xEF\xBB\xBF";
        for (int s = 0; s < kSections; ++s) {
            out << "[Section" << s << "]\r\n";
            for (int k = 0; k < kKeysPerSection; ++k) {
                out << "Key" << k << "=Value " << s << "-" << k << " \xE4\xB8\xAD\xE6\x96\x87\r\n";
                if (k % 2 == 0) {
                    const std::string section = "Section" + std::to_string(s), key = "Key" + std::to_string(k);
                    questions.push_back({section, key, win::Utf8ToUtf16(section), win::Utf8ToUtf16(key)});
                }
            }
        }
        win::MapDrive(u'C', root);
        win::SetModuleFolder(u"C:\\Lumora\\");
    }
    ~Fixture() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_IdentoKept(benchmark::State& state) {
    auto& f = Shared();
    files::ClearTextFileCache();
    char16_t buffer[512];
    for (auto _ : state) {
        for (const auto& q : f.questions) {
            benchmark::DoNotOptimize(
                files::ReadProfileString(kPath, q.wideSection.c_str(), q.wideKey.c_str(), buffer, 512));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(f.questions.size()));
}
BENCHMARK(BM_IdentoKept);

// The file decoded anew at every call, as on the first read after a change.
void BM_IdentoCold(benchmark::State& state) {
    auto& f = Shared();
    char16_t buffer[512];
    for (auto _ : state) {
        for (const auto& q : f.questions) {
            files::ClearTextFileCache();
            benchmark::DoNotOptimize(
                files::ReadProfileString(kPath, q.wideSection.c_str(), q.wideKey.c_str(), buffer, 512));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(f.questions.size()));
}
BENCHMARK(BM_IdentoCold);

// Forgetting the kept text makes the first read load the file, as a change on disk would.
void BM_SameWork_Idento(benchmark::State& state) {
    auto& f = Shared();
    char16_t buffer[512];
    for (auto _ : state) {
        files::ClearTextFileCache();
        for (const auto& q : f.questions) {
            benchmark::DoNotOptimize(
                files::ReadProfileString(kPath, q.wideSection.c_str(), q.wideKey.c_str(), buffer, 512));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(f.questions.size()));
}
BENCHMARK(BM_SameWork_Idento);

// The reader's own share of SameWork_Idento: decoding the bytes, indexing them and the 100
// look-ups, without the file layer's opening, watching and checking of the file.
void BM_IdentoDecodeAndIndexOnly(benchmark::State& state) {
    auto& f = Shared();
    std::ifstream in(f.hostFile, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) {
        const files::IniTextIndex index(win::Utf8ToUtf16(std::string_view(bytes).substr(3)));
        for (const auto& q : f.questions) {
            benchmark::DoNotOptimize(
                index.VisitValues(q.wideSection, q.wideKey, [](size_t, size_t length) { return length != 0; }));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(f.questions.size()));
}
BENCHMARK(BM_IdentoDecodeAndIndexOnly);

void BM_SameWork_SimpleIni(benchmark::State& state) {
    auto& f = Shared();
    for (auto _ : state) {
        CSimpleIniA ini;
        ini.SetUnicode(true);
        ini.LoadFile(f.hostFile.c_str());
        for (const auto& q : f.questions) benchmark::DoNotOptimize(ini.GetValue(q.section.c_str(), q.key.c_str(), ""));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(f.questions.size()));
}
BENCHMARK(BM_SameWork_SimpleIni);

void BM_SameWork_Inih(benchmark::State& state) {
    auto& f = Shared();
    for (auto _ : state) {
        std::unordered_map<std::string, std::string> values;
        ini_parse(
            f.hostFile.c_str(),
            [](void* user, const char* section, const char* name, const char* value) {
                (*static_cast<std::unordered_map<std::string, std::string>*>(
                    user))[std::string(section) + '\0' + name] = value;
                return 1;
            },
            &values);
        for (const auto& q : f.questions) benchmark::DoNotOptimize(values.find(q.section + '\0' + q.key));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(f.questions.size()));
}
BENCHMARK(BM_SameWork_Inih);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(
        argc, argv, "load once, then 100 keys",
        {{"BM_SameWork_Idento", "BM_SameWork_SimpleIni"}, {"BM_SameWork_Idento", "BM_SameWork_Inih"}});
}
