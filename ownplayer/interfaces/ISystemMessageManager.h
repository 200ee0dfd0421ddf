#pragma once
// The system-message manager (global 0x70003) and its record belong to the message pipeline.
#include "sysmsg/interfaces/ISystemMessageManager.h"
