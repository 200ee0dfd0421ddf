#pragma once
// The debugger output of the stand-in system: helpers without an owner's logger write their
// failures here. The lines are kept (the oldest dropped past a limit) so that tests can read them.
#include <string>
#include <vector>

namespace win {

// Writes one text to the debugger output; a null text writes nothing.
void OutputDebugStringW(const char16_t* text);

// Answers what was written since the last call, oldest first, and clears it.
std::vector<std::u16string> TakeDebugOutput();

// When on, each text is also written to standard error as UTF-8 (the hall program turns it on).
void SetDebugOutputEcho(bool echo);

}  // namespace win
