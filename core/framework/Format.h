#pragma once
// The module's one printf-style formatter (Windows wide semantics, type safe).
#include "platform/crt/WideFormat.h"
