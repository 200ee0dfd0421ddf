#pragma once
// The classes subsystem 3 (the player profile panels and VIP tips) offers through CreateObject.
#include <vector>

#include "core/framework/ClassRows.h"

const std::vector<classes::ClassRow>& ProfilePanelsClassRows();
