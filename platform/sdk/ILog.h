#pragma once
#include <cstdint>

// Told by the log object when the levels of a switch change.
class ILogSwitchLevelChangeAware {
public:
    // index 0 or 1 names a threshold; answers the index.
    virtual int32_t OnLevelChange(int32_t index, int32_t level) = 0;

protected:
    ~ILogSwitchLevelChangeAware() = default;
};

// The hall's log object, exported by Fennow2.dll as "GetLog".
class ILog {
public:
    virtual uint32_t GetHandle(const char16_t* switchName) = 0;
    virtual void AddLevelListener(uint32_t handle, ILogSwitchLevelChangeAware* listener) = 0;
    virtual void RemoveLevelListener(uint32_t handle, ILogSwitchLevelChangeAware* listener) = 0;
    // 3 to 7: operations the module does not use; Write sits where the hall numbers it.
    virtual void Reserved3() = 0;
    virtual void Reserved4() = 0;
    virtual void Reserved5() = 0;
    virtual void Reserved6() = 0;
    virtual void Reserved7() = 0;
    virtual void Write(uint32_t handle, const char16_t* category, const char16_t* text, int32_t level) = 0;

protected:
    ~ILog() = default;
};

using GetLogFunction = ILog* (*)();
