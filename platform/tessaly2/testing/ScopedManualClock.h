#pragma once
// The manual clock of a test, held as a fixture member: installed for the life of the scope,
// then the previous clock is back and whatever is still queued is dropped.
//
//   class RetryTest : public HallTest {
//   protected:
//       tessaly2::ScopedManualClock clock;
//   };
//   TEST_F(RetryTest, SecondTryAfterAMinute) {
//       ...
//       clock->Advance(60000);   // due timers run in order, no real time passes
//   }
//
// The class itself sits beside the clock, where the fuzz targets and benchmarks reach it too.
#include "platform/tessaly2/Clock.h"
