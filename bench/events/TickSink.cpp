/*
 * Each call adds its value to the sink's 64-bit running sum.
 */
#include "bench/events/TickSink.h"

void TickSink::OnTick(uint32_t value) { sum += value; }
