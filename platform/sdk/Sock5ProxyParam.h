#pragma once
#include <cstddef>

#include "platform/sdk/Record.h"

// The proxy parameters of the module's own connections. The hall fills the block
// (ILobbyController::GetProxyParam); the module reads none of its fields and hands it unchanged
// to the connection object.
struct Sock5ProxyParam : ByteRecord<1640> {};
static_assert(sizeof(Sock5ProxyParam) == 1640, "Sock5ProxyParam is 1640 bytes");
