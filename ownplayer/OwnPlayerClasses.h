#pragma once
// The classes subsystem 1 (the own player) offers through CreateObject.
#include <vector>

#include "core/framework/ClassRows.h"

const std::vector<classes::ClassRow>& OwnPlayerClassRows();
