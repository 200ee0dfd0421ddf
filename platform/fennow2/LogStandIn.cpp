/*
 * Keeps log switches, their levels and the written lines in one state for the whole process, and
 * offers the log through GetLog. A client turns a switch name into a handle, adds listeners to it
 * and writes lines under it; a test sets levels, which reach the listeners through Tell, and reads
 * the lines back. Levels filter nothing here: Write records whatever it is given. The state is
 * used under its lock, while listeners are called after the lock is released.
 */
#include "platform/fennow2/LogStandIn.h"

#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/kernel32/ModuleRegistry.h"

namespace fennow2 {
namespace {

// The log file is UTF-8; unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
            // written below as F0 9F 98 80. The extra ++i skips the second half, which would
            // otherwise be taken for an unpaired one.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

struct Switch {
    std::u16string name;
    // One level for each index, 0 and 1; empty means that the switch has none of its own and
    // LevelOf falls back to allLevels.
    std::optional<int32_t> level[2];
    std::vector<ILogSwitchLevelChangeAware*> listeners;
};

struct State {
    // Recursive because SetLevel calls GetHandle, which locks again, while it holds the lock.
    std::recursive_mutex lock;
    // Switches are never removed or reordered, so a handle stays good, even across Reset. A Switch
    // pointer is good only until the next switch is added, as the vector may move.
    std::vector<Switch> switches;   // handle = index + 1
    std::optional<int32_t> allLevels[2];
    std::vector<LogLine> lines;
    std::string outputFile;
};

State& TheState() {
    // Never deleted, so code that logs from a static destructor still finds it.
    static State* state = new State;
    return *state;
}

Switch* ByHandle(State& s, uint32_t handle) {
    // Handle 0 and unknown handles give null.
    return handle >= 1 && handle <= s.switches.size() ? &s.switches[handle - 1] : nullptr;
}

std::optional<int32_t> LevelOf(State& s, const Switch& sw, int index) {
    return sw.level[index] ? sw.level[index] : s.allLevels[index];
}

class Log : public ILog {
public:
    void Reserved3() override {}
    void Reserved4() override {}
    void Reserved5() override {}
    void Reserved6() override {}
    void Reserved7() override {}
    // Finds the switch by its exact name or adds it, so asking again gives the same handle. The
    // first name gets 1, which leaves 0 for a null name.
    uint32_t GetHandle(const char16_t* switchName) override {
        if (!switchName) return 0;
        State& s = TheState();
        std::lock_guard<std::recursive_mutex> guard(s.lock);
        for (size_t i = 0; i < s.switches.size(); ++i)
            if (s.switches[i].name == switchName) return uint32_t(i + 1);
        s.switches.push_back(Switch{switchName, {}, {}});
        return uint32_t(s.switches.size());
    }
    // A new listener is told the levels already set for its switch.
    void AddLevelListener(uint32_t handle, ILogSwitchLevelChangeAware* listener) override {
        if (!listener) return;
        std::optional<int32_t> levels[2];
        {
            State& s = TheState();
            std::lock_guard<std::recursive_mutex> guard(s.lock);
            Switch* sw = ByHandle(s, handle);
            if (!sw) return;
            // Adding the same listener to a switch again changes nothing, and it is not told the
            // levels a second time.
            for (auto* l : sw->listeners)
                if (l == listener) return;
            sw->listeners.push_back(listener);
            levels[0] = LevelOf(s, *sw, 0);
            levels[1] = LevelOf(s, *sw, 1);
        }
        // The levels were copied under the lock, so the listener can call the log, or wait for a
        // thread that does, without blocking on it.
        for (int i = 0; i < 2; ++i)
            if (levels[i]) listener->OnLevelChange(i, *levels[i]);
    }
    void RemoveLevelListener(uint32_t handle, ILogSwitchLevelChangeAware* listener) override {
        State& s = TheState();
        std::lock_guard<std::recursive_mutex> guard(s.lock);
        Switch* sw = ByHandle(s, handle);
        if (!sw) return;
        for (auto it = sw->listeners.begin(); it != sw->listeners.end(); ++it)
            if (*it == listener) { sw->listeners.erase(it); return; }
    }
    void Write(uint32_t handle, const char16_t* category, const char16_t* text, int32_t level) override {
        State& s = TheState();
        std::lock_guard<std::recursive_mutex> guard(s.lock);
        Switch* sw = ByHandle(s, handle);
        // An unknown handle still gives a line, with an empty switch name.
        LogLine line{sw ? sw->name : std::u16string(), category ? category : u"", text ? text : u"", level};
        if (!s.outputFile.empty()) {
            // Opened and closed for each line, so the line has been handed to the file when Write
            // returns. Binary mode keeps '\n' as one byte.
            std::ofstream out(s.outputFile, std::ios::app | std::ios::binary);
            if (out)
                out << level << ' ' << ToUtf8(line.switchName) << " [" << ToUtf8(line.category) << "] "
                    << ToUtf8(line.text) << '\n';
        }
        s.lines.push_back(std::move(line));
    }
    virtual ~Log() = default;
};

// Takes the list by value, so a listener may add or remove listeners while it is told.
void Tell(std::vector<ILogSwitchLevelChangeAware*> listeners, int32_t index, int32_t level) {
    for (auto* l : listeners) l->OnLevelChange(index, level);
}

}  // namespace

ILog* GetLog() {
    static Log* log = new Log;
    return log;
}

void Install() { win::InstallStandInModule(u"Fennow2.dll", {{"GetLog", reinterpret_cast<void*>(&GetLog)}}); }
void Uninstall() { win::RemoveStandInModule(u"Fennow2.dll"); }

void SetLevel(std::u16string_view switchName, int32_t index, int32_t level) {
    if (index < 0 || index > 1) return;
    std::vector<ILogSwitchLevelChangeAware*> listeners;
    {
        State& s = TheState();
        std::lock_guard<std::recursive_mutex> guard(s.lock);
        // Adds the switch if it is new, so a level can be set before any client asks for the
        // handle; a listener added later is told it then. The handle is therefore valid and sw is
        // not null.
        uint32_t handle = GetLog()->GetHandle(std::u16string(switchName).c_str());
        Switch* sw = ByHandle(s, handle);
        sw->level[index] = level;
        listeners = sw->listeners;
    }
    Tell(listeners, index, level);
}

void SetAllLevels(int32_t index, int32_t level) {
    if (index < 0 || index > 1) return;
    std::vector<ILogSwitchLevelChangeAware*> listeners;
    {
        State& s = TheState();
        std::lock_guard<std::recursive_mutex> guard(s.lock);
        s.allLevels[index] = level;
        for (auto& sw : s.switches) {
            // Drops the switch's own level so that the common one applies; a later SetLevel
            // overrides it again for one switch.
            sw.level[index].reset();
            // A listener registered under two switches is in the list twice and is told twice.
            listeners.insert(listeners.end(), sw.listeners.begin(), sw.listeners.end());
        }
    }
    Tell(listeners, index, level);
}

// Gives a copy, so the result does not change while other threads write.
std::vector<LogLine> Lines() {
    State& s = TheState();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    return s.lines;
}

void ClearLines() {
    State& s = TheState();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    s.lines.clear();
}

size_t ListenerCount() {
    State& s = TheState();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    size_t n = 0;
    // Counts registrations, so one listener on two switches counts as 2.
    for (auto& sw : s.switches) n += sw.listeners.size();
    return n;
}

// An empty path turns the file off; lines are kept in memory either way.
void SetOutputFile(const std::string& hostPath) {
    State& s = TheState();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    s.outputFile = hostPath;
}

void Reset() {
    std::vector<ILogSwitchLevelChangeAware*> listeners;
    {
        State& s = TheState();
        std::lock_guard<std::recursive_mutex> guard(s.lock);
        s.allLevels[0].reset();
        s.allLevels[1].reset();
        // Switches and listeners stay, as clients may still hold handles; only levels, lines and
        // the output file are cleared.
        for (auto& sw : s.switches) {
            sw.level[0].reset();
            sw.level[1].reset();
            listeners.insert(listeners.end(), sw.listeners.begin(), sw.listeners.end());
        }
        s.lines.clear();
        s.outputFile.clear();
    }
    // Loggers still alive go back to the starting thresholds.
    Tell(listeners, 0, 50);
    Tell(listeners, 1, 50);
}

}  // namespace fennow2
