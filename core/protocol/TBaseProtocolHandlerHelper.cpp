// The helper is a template; this unit checks that its header stands on its own.
#include "core/protocol/TBaseProtocolHandlerHelper.h"
