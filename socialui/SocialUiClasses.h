#pragma once
// The classes subsystem 4 (the social user interface) offers through CreateObject.
#include <vector>

#include "core/framework/ClassRows.h"

const std::vector<classes::ClassRow>& SocialUiClassRows();
