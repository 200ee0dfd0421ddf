#pragma once
// The classes subsystem 2 (the social network) offers through CreateObject.
#include <vector>

#include "core/framework/ClassRows.h"

const std::vector<classes::ClassRow>& SocialClassRows();
