#pragma once
// The scripted peer of the stand-in hall program: a scenario text says what each handler class
// answers and after how long, what the servers push and when, and how base connections fare.
// It drives the same stand-ins the tests drive, on whichever clock is installed.
//
// One rule a line; '#' starts a comment; numbers are decimal (a leading 0 changes nothing) or
// 0x-hex; bytes are hex pairs.
//   answer  <module> <class id> <delay ms> <bytes>   the next request of the class is answered
//   push    <module> <class id> <at ms> <bytes>      pushed to the newest handler of the class
//   then    <module> <class id> <delay ms> <bytes>   pushed like a push, each time the answer rule
//                                          above it answers, delay ms after that answer; for a
//                                          push that must follow a request whenever it comes
//   connect <module> <class id> <delay ms> built | failed <code>
//                                          a base connection's Connect, or the start of a connect
//                                          by Tessaly2.dll's IP-pair connector (0x400b006) or
//                                          connect manager (0x400b00a)
//   lost    <module> <class id> <at ms> <code>       the newest connection of the class is lost
// A class with several answer rules uses them in order, then keeps the last; a request of a
// class without one gets no answer and times out by itself. "at" counts from Start.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wendrop {

class ScenarioPeer {
public:
    // Limits that keep a damaged scenario from exhausting memory.
    static constexpr size_t kMaxTextBytes = 1u << 20;
    static constexpr size_t kMaxRules = 1000;
    static constexpr size_t kMaxPayloadBytes = 131072;  // the message centre's answer is over 70 KB
    static constexpr uint32_t kMaxDelayMilliseconds = 24u * 3600u * 1000u;

    enum class Kind { Answer, Push, Then, Connect, Lost };
    struct Rule {
        Kind kind;
        std::u16string moduleName;
        uint32_t classId = 0;
        uint32_t milliseconds = 0;
        std::vector<uint8_t> bytes;
        bool built = false;  // connect: built or failed
        int32_t code = 0;    // connect failed / lost
        size_t answer = 0;   // then: the index of the answer rule it follows
    };

    ScenarioPeer() = default;
    ~ScenarioPeer();
    ScenarioPeer(const ScenarioPeer&) = delete;
    ScenarioPeer& operator=(const ScenarioPeer&) = delete;

    // Replaces the rules with the scenario's and stops a running peer. A bad line leaves the rules as they were, answers
    // false and names the line in *error.
    bool Load(std::string_view text, std::string* error = nullptr);
    // Reads a scenario file of this machine (UTF-8). A folder, an unreadable file and one without
    // a single rule are refused like a bad line.
    bool LoadFile(const std::string& hostPath, std::string* error = nullptr);

    // Starts answering requests and connects, and schedules the pushes and losses.
    void Start();
    // Stops answering; what is already scheduled is dropped.
    void Stop();

    const std::vector<Rule>& Rules() const { return m_rules; }
    // Told a line for every answer, push, connect outcome and loss the peer schedules.
    void SetTrace(std::function<void(const std::string&)> trace) { m_trace = std::move(trace); }

private:
    const Rule* NextAnswer(const std::u16string& moduleName, uint32_t classId);
    const Rule* ConnectRule(std::u16string_view moduleName, uint32_t classId) const;
    void Trace(const char* what, const Rule& rule);
    void Schedule(const Rule& rule, uint32_t milliseconds);

    std::vector<Rule> m_rules;
    std::vector<size_t> m_answersUsed;  // per rule index: answers given by that class so far
    std::vector<uint64_t> m_scheduled;
    bool m_running = false;
    std::function<void(const std::string&)> m_trace;
};

}  // namespace wendrop
