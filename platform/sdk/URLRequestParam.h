#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/sdk/Record.h"
#include "platform/sdk/Sock5ProxyParam.h"

// What one request of Quenby.dll's URL request asks for: host, port, path and the hall's proxy
// parameters. Built zeroed by the caller.
struct URLRequestParam : ByteRecord<4212> {
    using Host = RecordText<0, 260>;
    using Port = RecordField<uint16_t, 520>;
    using Path = RecordText<522, 1024>;
    using Proxy = RecordBlock<2572, 1640>;
};
static_assert(sizeof(URLRequestParam) == 4212, "URLRequestParam is 4212 bytes");
static_assert(URLRequestParam::Path::kEnd + 2 == URLRequestParam::Proxy::kOffset, "two bytes of padding");
static_assert(URLRequestParam::Proxy::kSize == sizeof(Sock5ProxyParam), "the proxy block");
