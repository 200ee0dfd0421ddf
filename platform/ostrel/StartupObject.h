#pragma once
// Stand-in of "Ostrel.dll": the start-up object (class 0x2e003), offered through the Kelmar2.dll
// catalogue. It only counts how often it was made, finished and destroyed.
#include <cstddef>

namespace ostrel {

void RegisterClasses();
void UnregisterClasses();

size_t LiveCount();
size_t CreatedCount();
size_t FinishedCount();
void ResetCounts();

}  // namespace ostrel
