#include "core/framework/TStringManipulate.h"

namespace framework_detail {
namespace {
void ReportToLogger(void* context, int level, const char16_t* line) {
    auto* logger = static_cast<LogHelper*>(context);
    if (logger->IsLevelEnabled(level)) logger->LogV(level, u"%s", line);
}
}  // namespace

StringManipulate::FailureReporter LoggerReporter(LogHelper* logger) {
    StringManipulate::FailureReporter reporter;
    if (!logger) return reporter;
    reporter.report = &ReportToLogger;
    reporter.context = logger;
    return reporter;
}
}  // namespace framework_detail
