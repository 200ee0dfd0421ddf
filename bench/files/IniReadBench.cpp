// Reading 100 keys of a 200-key UTF-8 "Config.ini": the module's reader, SimpleIni and inih side
// by side in one run.
//
// The SameWork variants do what each library does for a caller that opens the file and asks its
// questions: load the file once per iteration, then answer the 100 keys; the run ends with the
// ratio of ours to each of the others. Ours loads because the file changed: before each iteration
// the file gets a new stamp, as any change on disk gives it (outside the timed part), and the
// reader sees it and reads the file again. The split shows where our time goes: Load (a reader
// made after a change), Reads (100 keys through a reader of a current text), Check (a reader of a
// current text, no keys), SeparateReads (the 100 keys as 100 ReadProfileString calls, each
// checking the file), and the system calls each makes per key read.
#include <fcntl.h>
#include <ini.h>
#include <stdlib.h>
#include <sys/stat.h>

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
#include "core/files/IniFileReader.h"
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
    long touches = 0;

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
    // A new modification time, as a change on disk gives the file.
    void Touch() {
        ++touches;
        const timespec times[2] = {{0, UTIME_OMIT}, {1700000000 + touches, 0}};
        (void)::utimensat(AT_FDCWD, hostFile.c_str(), times, 0);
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

constexpr int64_t kKeys = kSections * kKeysPerSection / 2;

// System calls of the file layer per key read, over the whole run.
void CountCalls(benchmark::State& state, uint64_t before) {
    const double reads = static_cast<double>(state.iterations()) * kKeys;
    state.counters["calls_per_read"] = static_cast<double>(win::FileLayerSystemCallsForTesting() - before) / reads;
    state.SetItemsProcessed(state.iterations() * kKeys);
}

void BM_SameWork_Idento(benchmark::State& state) {
    auto& f = Shared();
    char16_t buffer[512];
    const uint64_t before = win::FileLayerSystemCallsForTesting();
    for (auto _ : state) {
        state.PauseTiming();
        f.Touch();
        state.ResumeTiming();
        const files::IniFileReader reader(kPath);
        for (const auto& q : f.questions)
            benchmark::DoNotOptimize(reader.ReadString(q.wideSection.c_str(), q.wideKey.c_str(), buffer, 512));
    }
    CountCalls(state, before);
}
BENCHMARK(BM_SameWork_Idento);

// A reader made after a change: the check, the reopen through the kept folder, the read, the
// decoding and the index.
void BM_IdentoLoad(benchmark::State& state) {
    auto& f = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        f.Touch();
        state.ResumeTiming();
        const files::IniFileReader reader(kPath);
        benchmark::DoNotOptimize(reader.HasText());
    }
}
BENCHMARK(BM_IdentoLoad);

// The 100 keys through one reader of a current text: no system call at all.
void BM_IdentoReads(benchmark::State& state) {
    auto& f = Shared();
    char16_t buffer[512];
    const files::IniFileReader reader(kPath);
    const uint64_t before = win::FileLayerSystemCallsForTesting();
    for (auto _ : state) {
        for (const auto& q : f.questions)
            benchmark::DoNotOptimize(reader.ReadString(q.wideSection.c_str(), q.wideKey.c_str(), buffer, 512));
    }
    CountCalls(state, before);
}
BENCHMARK(BM_IdentoReads);

// A reader of a current text: one look at the change notifications.
void BM_IdentoCheck(benchmark::State& state) {
    (void)files::IniFileReader(kPath);
    for (auto _ : state) {
        const files::IniFileReader reader(kPath);
        benchmark::DoNotOptimize(reader.HasText());
    }
}
BENCHMARK(BM_IdentoCheck);

// The same work as SameWork_Idento with a check of the file at every key.
void BM_IdentoSeparateReads(benchmark::State& state) {
    auto& f = Shared();
    char16_t buffer[512];
    const uint64_t before = win::FileLayerSystemCallsForTesting();
    for (auto _ : state) {
        state.PauseTiming();
        f.Touch();
        state.ResumeTiming();
        for (const auto& q : f.questions) {
            benchmark::DoNotOptimize(
                files::ReadProfileString(kPath, q.wideSection.c_str(), q.wideKey.c_str(), buffer, 512));
        }
    }
    CountCalls(state, before);
}
BENCHMARK(BM_IdentoSeparateReads);

// The reader's own share of a load: decoding the bytes and indexing them, and the 100 look-ups,
// without the file layer.
void BM_IdentoDecodeAndIndexOnly(benchmark::State& state) {
    auto& f = Shared();
    std::ifstream in(f.hostFile, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) {
        const auto index = files::IniTextIndex::FromUtf8(std::string_view(bytes).substr(3));
        for (const auto& q : f.questions) {
            benchmark::DoNotOptimize(
                index.VisitValues(q.wideSection, q.wideKey, [](size_t, size_t length) { return length != 0; }));
        }
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_IdentoDecodeAndIndexOnly);

// The peers pay for the same stamp change outside their timed part, so both sides pause alike.
void BM_SameWork_SimpleIni(benchmark::State& state) {
    auto& f = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        f.Touch();
        state.ResumeTiming();
        CSimpleIniA ini;
        ini.SetUnicode(true);
        ini.LoadFile(f.hostFile.c_str());
        for (const auto& q : f.questions) benchmark::DoNotOptimize(ini.GetValue(q.section.c_str(), q.key.c_str(), ""));
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_SameWork_SimpleIni);

void BM_SameWork_Inih(benchmark::State& state) {
    auto& f = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        f.Touch();
        state.ResumeTiming();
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
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_SameWork_Inih);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(
        argc, argv, "load once, then 100 keys",
        {{"BM_SameWork_Idento", "BM_SameWork_SimpleIni"}, {"BM_SameWork_Idento", "BM_SameWork_Inih"}},
        {"BM_SameWork_Idento", "BM_IdentoLoad", "BM_IdentoReads", "BM_IdentoCheck", "BM_IdentoSeparateReads",
         "BM_IdentoDecodeAndIndexOnly"});
}
