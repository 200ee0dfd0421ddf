#include "socialui/panel/CSNSMainUI.h"
