#include "platform/wendrop/ScenarioPeer.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/tessaly2/CConnectManagerStandIn.h"
#include "platform/tessaly2/CIPPairConnectorStandIn.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/tessaly2/TimerQueue.h"
#include "platform/wendrop/CStandInBaseConnection.h"
#include "platform/wendrop/StandInProtocolHandler.h"

namespace wendrop {

namespace {

std::u16string FoldedModule(std::string_view name) {
    std::u16string folded;
    for (char c : name) folded.push_back(static_cast<char16_t>(std::tolower(static_cast<unsigned char>(c))));
    return folded;
}

std::u16string Fold(std::u16string_view name) {
    std::u16string folded(name);
    for (char16_t& c : folded)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return folded;
}

// Decimal, or hexadecimal after "0x": a leading 0 is no octal mark, so "010" is ten and "08" eight.
bool ParseNumber(const std::string& word, uint64_t limit, uint64_t& out) {
    if (word.empty() || word.size() > 20) return false;
    const bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
    const uint64_t base = hex ? 16 : 10;
    uint64_t value = 0;
    for (size_t i = hex ? 2 : 0; i < word.size(); ++i) {
        const char c = word[i];
        uint64_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<uint64_t>(c - '0');
        else if (hex && c >= 'a' && c <= 'f')
            digit = static_cast<uint64_t>(c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F')
            digit = static_cast<uint64_t>(c - 'A' + 10);
        else
            return false;
        if (digit > limit || value > (limit - digit) / base) return false;
        value = value * base + digit;
    }
    out = value;
    return true;
}

bool ParseCode(const std::string& word, int32_t& out) {
    const bool negative = !word.empty() && word[0] == '-';
    uint64_t magnitude = 0;
    if (!ParseNumber(negative ? word.substr(1) : word, 0x80000000ull, magnitude)) return false;
    if (!negative && magnitude > 0x7fffffffull) return false;
    out = static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude));
    return true;
}

// Pairs of hex digits; a word "<pair>*<count>" stands for that byte count times, so the long
// zero runs of fixed-size records stay readable.
bool ParseHex(const std::vector<std::string>& words, size_t from, std::vector<uint8_t>& out) {
    auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    out.clear();
    for (size_t i = from; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (const size_t star = word.find('*'); star != std::string::npos) {
            uint64_t count = 0;
            if (star != 2 || !isHex(word[0]) || !isHex(word[1]) ||
                !ParseNumber(word.substr(3), ScenarioPeer::kMaxPayloadBytes - out.size(), count))
                return false;
            out.insert(out.end(), count, static_cast<uint8_t>(std::stoul(word.substr(0, 2), nullptr, 16)));
            continue;
        }
        if (word.size() % 2 || out.size() + word.size() / 2 > ScenarioPeer::kMaxPayloadBytes) return false;
        for (size_t j = 0; j < word.size(); j += 2) {
            if (!isHex(word[j]) || !isHex(word[j + 1])) return false;
            out.push_back(static_cast<uint8_t>(std::stoul(word.substr(j, 2), nullptr, 16)));
        }
    }
    return true;
}

// One line into a rule; empty answer = comment or blank line; an error text otherwise.
bool ParseLine(const std::string& line, std::optional<ScenarioPeer::Rule>& rule, std::string& why) {
    std::string text = line.substr(0, line.find('#'));
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    rule.reset();
    if (words.empty()) return true;
    if (words.size() < 4) {
        why = "too few fields";
        return false;
    }
    ScenarioPeer::Rule r;
    const std::string& kind = words[0];
    if (kind == "answer")
        r.kind = ScenarioPeer::Kind::Answer;
    else if (kind == "push")
        r.kind = ScenarioPeer::Kind::Push;
    else if (kind == "then")
        r.kind = ScenarioPeer::Kind::Then;
    else if (kind == "connect")
        r.kind = ScenarioPeer::Kind::Connect;
    else if (kind == "lost")
        r.kind = ScenarioPeer::Kind::Lost;
    else {
        why = "unknown rule '" + kind.substr(0, 32) + "'";
        return false;
    }
    if (words[1].size() > 260) {
        why = "module name too long";
        return false;
    }
    r.moduleName = FoldedModule(words[1]);
    uint64_t number = 0;
    if (!ParseNumber(words[2], 0xffffffffull, number)) {
        why = "bad class id";
        return false;
    }
    r.classId = static_cast<uint32_t>(number);
    if (!ParseNumber(words[3], ScenarioPeer::kMaxDelayMilliseconds, number)) {
        why = "bad time in milliseconds";
        return false;
    }
    r.milliseconds = static_cast<uint32_t>(number);
    switch (r.kind) {
        case ScenarioPeer::Kind::Answer:
        case ScenarioPeer::Kind::Push:
        case ScenarioPeer::Kind::Then:
            if (!ParseHex(words, 4, r.bytes)) {
                why = "bad hex bytes (pairs of hex digits or <pair>*<count>, at most 131072 bytes)";
                return false;
            }
            break;
        case ScenarioPeer::Kind::Connect:
            if (words.size() == 5 && words[4] == "built") {
                r.built = true;
            } else if (words.size() == 6 && words[4] == "failed" && ParseCode(words[5], r.code)) {
                r.built = false;
            } else {
                why = "expected 'built' or 'failed <code>'";
                return false;
            }
            break;
        case ScenarioPeer::Kind::Lost:
            if (words.size() != 5 || !ParseCode(words[4], r.code)) {
                why = "expected an error code";
                return false;
            }
            break;
    }
    rule = std::move(r);
    return true;
}

}  // namespace

ScenarioPeer::~ScenarioPeer() { Stop(); }

bool ScenarioPeer::Load(std::string_view text, std::string* error) {
    auto fail = [&](const std::string& why) {
        Diagnose("ScenarioPeer::Load: " + why);
        if (error) *error = why;
        return false;
    };
    if (text.size() > kMaxTextBytes) return fail("scenario larger than " + std::to_string(kMaxTextBytes) + " bytes");
    std::vector<Rule> rules;
    size_t lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ++lineNumber;
        std::optional<Rule> rule;
        std::string why;
        if (!ParseLine(line, rule, why)) return fail("line " + std::to_string(lineNumber) + ": " + why);
        if (rule) {
            if (rules.size() == kMaxRules) return fail("more than " + std::to_string(kMaxRules) + " rules");
            if (rule->kind == Kind::Then) {
                // Under an answer rule, or under a then rule that follows one.
                if (rules.empty() || (rules.back().kind != Kind::Answer && rules.back().kind != Kind::Then))
                    return fail("line " + std::to_string(lineNumber) + ": a then rule follows an answer rule");
                rule->answer = rules.back().kind == Kind::Answer ? rules.size() - 1 : rules.back().answer;
            }
            rules.push_back(std::move(*rule));
        }
        start = end + 1;
    }
    Stop();  // what is scheduled refers to the old rules
    m_rules = std::move(rules);
    m_answersUsed.assign(m_rules.size(), 0);
    return true;
}

bool ScenarioPeer::LoadFile(const std::string& hostPath, std::string* error) {
    auto fail = [&](const std::string& why) {
        Diagnose("ScenarioPeer::LoadFile: " + why);
        if (error) *error = why;
        return false;
    };
    // A folder opens as a stream and reads as nothing: say what it is instead of running silently.
    std::error_code ignored;
    if (std::filesystem::is_directory(hostPath, ignored)) return fail(hostPath + " is a folder, not a scenario file");
    std::ifstream file(hostPath, std::ios::binary);
    if (!file) return fail("cannot open " + hostPath);
    std::string text;
    char buffer[4096];
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(file.gcount()));
        if (text.size() > kMaxTextBytes) break;  // Load names the size
    }
    if (file.bad()) return fail("cannot read " + hostPath);
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    // Checked on a peer of its own, so an empty file leaves the rules as they were.
    ScenarioPeer parsed;
    if (!parsed.Load(text, error)) return false;
    if (parsed.m_rules.empty())
        return fail(hostPath + (text.empty() ? " is empty" : " holds no rules") + "; nothing would answer");
    Stop();  // what is scheduled refers to the old rules
    m_rules = std::move(parsed.m_rules);
    m_answersUsed.assign(m_rules.size(), 0);
    return true;
}

const ScenarioPeer::Rule* ScenarioPeer::NextAnswer(const std::u16string& moduleName, uint32_t classId) {
    std::vector<size_t> matching;
    for (size_t i = 0; i < m_rules.size(); ++i)
        if (m_rules[i].kind == Kind::Answer && m_rules[i].classId == classId && m_rules[i].moduleName == moduleName)
            matching.push_back(i);
    if (matching.empty()) return nullptr;
    size_t& used = m_answersUsed[matching.front()];
    const size_t pick = used < matching.size() ? used : matching.size() - 1;
    ++used;
    return &m_rules[matching[pick]];
}

void ScenarioPeer::Start() {
    Stop();
    m_running = true;
    m_answersUsed.assign(m_rules.size(), 0);
    SetRequestObserver([this](StandInHandlerCore& handler, const RecordedRequest&) {
        if (const Rule* rule = NextAnswer(Fold(handler.ModuleName()), handler.ClassId())) {
            Trace("answer", *rule);
            handler.AnswerBytesAfter(rule->milliseconds, rule->bytes);
            const size_t index = static_cast<size_t>(rule - m_rules.data());
            for (const Rule& then : m_rules)
                if (then.kind == Kind::Then && then.answer == index)
                    Schedule(then, rule->milliseconds + then.milliseconds);
        }
    });
    SetConnectObserver([this](CStandInBaseConnection& connection, uint32_t, uint16_t) {
        const std::u16string moduleName = Fold(connection.ModuleName());
        for (const Rule& rule : m_rules) {
            if (rule.kind != Kind::Connect || rule.classId != connection.ClassId() || rule.moduleName != moduleName)
                continue;
            Trace(rule.built ? "connection built" : "connection failed", rule);
            if (rule.built)
                connection.ReportBuilt(rule.milliseconds);
            else
                connection.ReportFailed(rule.code, rule.milliseconds);
            return;
        }
    });
    // The hall's connectors of Tessaly2.dll follow their own connect rules.
    tessaly2::SetPairConnectObserver(
        [this](tessaly2::CIPPairConnectorStandIn& connector, const tessaly2::CIPPairConnectorStandIn::Attempt&) {
            if (const Rule* rule = ConnectRule(tessaly2::kModuleName, kHostIPPairConnectorClassId)) {
                Trace(rule->built ? "connector built" : "connector failed", *rule);
                if (rule->built)
                    connector.Succeed(rule->milliseconds);
                else
                    connector.Fail(rule->code, rule->milliseconds);
            }
        });
    tessaly2::SetManagerConnectObserver(
        [this](tessaly2::CConnectManagerStandIn& manager, const tessaly2::CConnectManagerStandIn::ConnectCall&) {
            if (const Rule* rule = ConnectRule(tessaly2::kModuleName, kConnectManagerClassId)) {
                Trace(rule->built ? "connect manager built" : "connect manager failed", *rule);
                if (rule->built)
                    manager.Succeed(rule->milliseconds);
                else
                    manager.Fail(rule->code, rule->milliseconds);
            }
        });
    for (const Rule& rule : m_rules)
        if (rule.kind == Kind::Push || rule.kind == Kind::Lost) Schedule(rule, rule.milliseconds);
}

void ScenarioPeer::Schedule(const Rule& rule, uint32_t milliseconds) {
    const Rule* r = &rule;
    m_scheduled.push_back(tessaly2::TimerQueue::Instance().Post(milliseconds, [this, r] {
        Trace(r->kind == Kind::Lost ? "connection lost" : "push", *r);
        const std::vector<StandInObject*> live = LiveStandIns();
        for (auto it = live.rbegin(); it != live.rend(); ++it) {
            StandInObject* standIn = *it;
            if (standIn->ClassId() != r->classId || Fold(standIn->ModuleName()) != r->moduleName) continue;
            if (r->kind == Kind::Lost) {
                if (auto* link = dynamic_cast<CStandInBaseConnection*>(standIn)) {
                    link->ReportLost(r->code);
                    return;
                }
            } else if (auto* handler = dynamic_cast<StandInHandlerCore*>(standIn)) {
                handler->PushBytesAfter(0, r->bytes);
                return;
            }
        }
        Diagnose("ScenarioPeer: nothing of class " + std::to_string(r->classId) + " alive for a scheduled rule");
    }));
}

const ScenarioPeer::Rule* ScenarioPeer::ConnectRule(std::u16string_view moduleName, uint32_t classId) const {
    const std::u16string folded = Fold(moduleName);
    for (const Rule& rule : m_rules)
        if (rule.kind == Kind::Connect && rule.classId == classId && rule.moduleName == folded) return &rule;
    return nullptr;
}

void ScenarioPeer::Trace(const char* what, const Rule& rule) {
    if (!m_trace) return;
    char line[128];
    std::snprintf(line, sizeof line, "%s: class 0x%x, %u ms, %zu bytes", what, rule.classId, rule.milliseconds,
                  rule.bytes.size());
    m_trace(line);
}

void ScenarioPeer::Stop() {
    if (!m_running) return;
    m_running = false;
    SetRequestObserver({});
    SetConnectObserver({});
    tessaly2::SetPairConnectObserver({});
    tessaly2::SetManagerConnectObserver({});
    for (uint64_t id : m_scheduled) tessaly2::TimerQueue::Instance().Cancel(id);
    m_scheduled.clear();
}

}  // namespace wendrop
