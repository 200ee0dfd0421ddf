#pragma once
// The one way a tip's click reaches the hall: a server-supplied address goes to the hall's command
// executor (global 0x300B) only when its scheme is http, https or lumora, letter case aside. Any
// other scheme is refused with a log line that names the scheme and never the address, which may
// carry a signed link.
//
//   RunTipCommand(GetGlobalObject<ICommandExecutor>(kCommandExecutorGlobalId), url, GetLogHelper());
//   RunTipCommand(executor, address, GetLogHelper(), TipCommandKind::kNavigation);  // (address, 0, 0, 0)
#include <cstdint>

class ICommandExecutor;
class LogHelper;

// The executor's first word: 1 for a click on a tip, 0 for a navigation a web tip's page asks for.
enum class TipCommandKind : uint32_t { kNavigation = 0, kClick = 1 };

// Answers the executor's answer; 0 for a null or empty address (nothing logged), a refused scheme
// or no executor.
int32_t RunTipCommand(ICommandExecutor* executor, const char16_t* address, LogHelper& log,
                      TipCommandKind kind = TipCommandKind::kClick);

// True when the address starts with "http:", "https:" or "lumora:", letter case aside.
bool IsTipCommandAddress(const char16_t* address);
