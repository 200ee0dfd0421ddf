#include "socialui/panel/CSNSContextMenu.h"
