#include "core/framework/LogHelpImpl.h"

#include "platform/kernel32/ModuleRegistry.h"

LogHelper::LogHelper() = default;

LogHelper::~LogHelper() {
    if (m_handle == 0) return;
    if (ILog* log = GetLogInterface()) log->RemoveLevelListener(m_handle, this);
}

ILog* LogHelper::GetLogInterface() {
    HMODULE module = win::GetModuleHandleW(u"Fennow2.dll");
    if (!module) return nullptr;
    auto getLog = reinterpret_cast<GetLogFunction>(win::GetProcAddress(module, "GetLog"));
    return getLog ? getLog() : nullptr;
}

void LogHelper::Initialize(const char16_t* switchName) {
    if (!switchName) return;
    m_switchName = switchName;
    ILog* log = GetLogInterface();
    if (!log) return;
    if (m_handle) log->RemoveLevelListener(m_handle, this);
    m_handle = log->GetHandle(m_switchName.c_str());
    log->AddLevelListener(m_handle, this);
}

int32_t LogHelper::OnLevelChange(int32_t index, int32_t level) {
    if (index == 0 || index == 1) m_threshold[index] = level;
    return index;
}

int32_t LogHelper::Write(int32_t level, const char16_t* text) {
    ILog* log = GetLogInterface();
    if (!log) return 0;
    log->Write(m_handle, m_category.c_str(), text, level);
    return 1;
}
