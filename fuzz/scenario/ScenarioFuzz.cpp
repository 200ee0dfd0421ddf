// Input: byte 0 picks the path (bit 0: through a file of this machine), the rest is the scenario.
// Checks that a refused scenario keeps the rules loaded before, that every kept rule is within the
// limits, and that the rules written back out as text load to the same rules.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/wendrop/ScenarioPeer.h"
#include "platform/wendrop/StandInObject.h"

namespace {

using wendrop::ScenarioPeer;

void Check(bool condition) {
    if (!condition) std::abort();
}

// The static initialiser runs once per process, so every input that takes the file path reuses one
// file. mkstemp fills in the X's of pattern in place and creates the file, so processes running
// side by side get different names.
const std::string& FilePath() {
    static const std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "idento-scenario-XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0) std::abort();
        ::close(fd);
        // The exit handler captures nothing and so needs a string with static storage. It can't
        // use path, which is finished after the handler is registered and so destroyed before it
        // runs; keep is finished earlier and outlives it.
        static std::string keep = pattern;
        std::atexit([] { std::remove(keep.c_str()); });
        return pattern;
    }();
    return path;
}

// Order counts: rules are compared index by index. Write puts no answer field into its text, nor
// the code of a built connect, so a reload must arrive at equal values for both by itself.
bool Same(const std::vector<ScenarioPeer::Rule>& a, const std::vector<ScenarioPeer::Rule>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto& x = a[i];
        const auto& y = b[i];
        if (x.kind != y.kind || x.moduleName != y.moduleName || x.classId != y.classId ||
            x.milliseconds != y.milliseconds || x.bytes != y.bytes || x.built != y.built || x.code != y.code ||
            x.answer != y.answer)
            return false;
    }
    return true;
}

std::string Write(const std::vector<ScenarioPeer::Rule>& rules) {
    // Indexed by the numeric value of Kind, so the words must stay in the enumerators' order.
    static const char* const kinds[] = {"answer", "push", "then", "connect", "lost"};
    std::string text;
    char number[64];
    for (const auto& rule : rules) {
        text += kinds[static_cast<int>(rule.kind)];
        text += ' ';
        for (char16_t c : rule.moduleName) text += static_cast<char>(c);  // folded bytes of the line
        std::snprintf(number, sizeof number, " 0x%x %u", rule.classId, rule.milliseconds);
        text += number;
        switch (rule.kind) {
            case ScenarioPeer::Kind::Answer:
            case ScenarioPeer::Kind::Push:
            case ScenarioPeer::Kind::Then:
                text += ' ';
                for (uint8_t b : rule.bytes) {
                    std::snprintf(number, sizeof number, "%02X", b);
                    text += number;
                    // The length is that of the whole text, so the first space depends on what
                    // came before. With 30 characters written, pairs bring it to 32, 34 and 36,
                    // and a space follows the third; from 37 on, each pair lands on a multiple of
                    // 3 and gets its own space.
                    if (text.size() % 3 == 0) text += ' ';  // pairs may be split across words
                }
                break;
            case ScenarioPeer::Kind::Connect:
                if (rule.built) {
                    text += " built";
                } else {
                    std::snprintf(number, sizeof number, " failed %d", rule.code);
                    text += number;
                }
                break;
            case ScenarioPeer::Kind::Lost:
                std::snprintf(number, sizeof number, " %d", rule.code);
                text += number;
                break;
        }
        text += '\n';
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    ScenarioPeer peer;
    // Gives the peer two known rules, so that a refused load has something to preserve.
    Check(peer.Load("connect Ulvent.dll 0x2005003 50 built\nanswer Wendrop.dll 1 2 0A0B\n"));
    const std::vector<ScenarioPeer::Rule> before = peer.Rules();

    std::string error;
    bool ok = false;
    if (data[0] & 1) {
        // Opening with "wb" empties the file, so no tail of a longer earlier input is left behind.
        // It must be closed before LoadFile, or buffered bytes might not be there to read.
        FILE* file = std::fopen(FilePath().c_str(), "wb");
        Check(file != nullptr);
        Check(std::fwrite(text.data(), 1, text.size(), file) == text.size());
        std::fclose(file);
        ok = peer.LoadFile(FilePath(), &error);
    } else {
        ok = peer.Load(text, &error);
    }
    wendrop::TakeDiagnostics();
    if (!ok) {
        Check(!error.empty());
        Check(Same(peer.Rules(), before));
        return 0;
    }
    const auto rules = peer.Rules();
    Check(rules.size() <= ScenarioPeer::kMaxRules);
    for (const auto& rule : rules) {
        Check(rule.bytes.size() <= ScenarioPeer::kMaxPayloadBytes);
        Check(rule.milliseconds <= ScenarioPeer::kMaxDelayMilliseconds);
        Check(rule.moduleName.size() <= 260);
    }
    // A fresh peer, so its rules can come only from the written text.
    ScenarioPeer again;
    const std::string written = Write(rules);
    Check(again.Load(written, &error));
    Check(Same(again.Rules(), rules));
    wendrop::TakeDiagnostics();
    return 0;
}
