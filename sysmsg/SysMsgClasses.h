#pragma once
// The classes subsystem 5 (the system messages and tips) offers through CreateObject.
#include <vector>

#include "core/framework/ClassRows.h"

const std::vector<classes::ClassRow>& SysMsgClassRows();
