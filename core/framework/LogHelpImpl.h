#pragma once
// The per-object logger. It registers with the hall's log object under a switch name, is told the
// switch's two thresholds, and hands formatted lines (at most 1023 units) to the log object.
// Both thresholds start at 50, above every level, so nothing is written until the hall lowers one.
#include <cstdint>
#include <string>

#include "core/framework/Format.h"
#include "platform/sdk/ILog.h"

constexpr int32_t kLogLevelTrace = 10;
constexpr int32_t kLogLevelInfo = 20;
constexpr int32_t kLogLevelWarning = 30;
constexpr int32_t kLogLevelError = 40;

class LogHelper : public ILogSwitchLevelChangeAware {
public:
    static constexpr size_t kLineUnits = 1024;

    LogHelper();
    LogHelper(const LogHelper&) = delete;
    LogHelper& operator=(const LogHelper&) = delete;
    virtual ~LogHelper();

    // The log object of the already loaded Fennow2.dll, looked up at every use; null without it.
    static ILog* GetLogInterface();

    // Moves the logger to the switch of this name (null does nothing).
    void Initialize(const char16_t* switchName);
    void SetCategory(std::u16string category) { m_category = std::move(category); }

    int32_t OnLevelChange(int32_t index, int32_t level) override;
    bool IsLevelEnabled(int32_t level) const { return level >= m_threshold[0] || level >= m_threshold[1]; }

    template <class... A> int32_t LogTrace(const char16_t* format, const A&... args) { return LogAt(kLogLevelTrace, format, args...); }
    template <class... A> int32_t LogInfo(const char16_t* format, const A&... args) { return LogAt(kLogLevelInfo, format, args...); }
    template <class... A> int32_t LogWarning(const char16_t* format, const A&... args) { return LogAt(kLogLevelWarning, format, args...); }
    template <class... A> int32_t LogError(const char16_t* format, const A&... args) { return LogAt(kLogLevelError, format, args...); }

    // Formats and writes whatever the thresholds say; 1 when the log object took the line.
    template <class... A>
    int32_t LogV(int32_t level, const char16_t* format, const A&... args) {
        if (!format) return 0;
        char16_t line[kLineUnits];
        line[0] = 0;
        crt::FormatTo(line, kLineUnits, format, args...);
        line[kLineUnits - 1] = 0;
        return Write(level, line);
    }

    int32_t Threshold(int index) const { return m_threshold[index & 1]; }
    uint32_t Handle() const { return m_handle; }
    const std::u16string& Category() const { return m_category; }
    const std::u16string& SwitchName() const { return m_switchName; }

private:
    template <class... A>
    int32_t LogAt(int32_t level, const char16_t* format, const A&... args) {
        return IsLevelEnabled(level) ? LogV(level, format, args...) : 0;
    }
    int32_t Write(int32_t level, const char16_t* text);

    uint32_t m_handle = 0;
    int32_t m_threshold[2] = {50, 50};
    std::u16string m_category;
    std::u16string m_switchName = u"DefaultSwitch";
};

// One logger per class; the class parameter only keeps the loggers of different classes apart.
template <class C>
class LogHelpImpl : public LogHelper {};
