#pragma once
// The social protocol handlers of Wendrop.dll that the two cleaner items use, their request and
// answer records. Answers arrive as raw bytes with their length, valid during the call only; the
// receiver checks the length before it reads.
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"
#include "platform/sdk/IQuilletProtocolHandlerEvent.h"
#include "platform/sdk/Record.h"

namespace wendrop {
constexpr uint32_t kQueryFreeScoreCleanerClassId = 0x2002050;
constexpr uint32_t kUseFreeScoreCleanerClassId = 0x2002051;
constexpr uint32_t kUseScoreCleanerItemClassId = 0x2002054;
constexpr uint32_t kQueryItemInfoClassId = 0x2002057;
constexpr uint32_t kUseEscapeRateCleanerItemClassId = 0x2002058;
}  // namespace wendrop

// --- Negative-score cleaner --------------------------------------------------------------------
struct FreeScoreCleanerQueryAnswer : ByteRecord<8> {
    using Result = RecordField<int32_t, 0>;      // 0 = success
    using FreeCount = RecordField<int32_t, 4>;   // free cleanings left
};
struct FreeScoreCleanerUseAnswer : ByteRecord<12> {
    using Result = RecordField<int32_t, 0>;
    using Word1 = RecordField<int32_t, 4>;
    using FreeCount = RecordField<int32_t, 8>;
};
struct ScoreCleanerItemUseAnswer : ByteRecord<20> {
    using Result = RecordField<int32_t, 0>;
    using Uin = RecordField<uint32_t, 4>;
    using GameId = RecordField<int32_t, 8>;
    using Word3 = RecordField<int32_t, 12>;
    using ItemCount = RecordField<int32_t, 16>;  // items left
};

class IQueryFreeScoreCleanerProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    virtual void OnResponseQueryFreeScoreCleaner(const void* answer, uint32_t length) = 0;

protected:
    ~IQueryFreeScoreCleanerProtocolHandlerEvent() = default;
};
class IQueryFreeScoreCleanerProtocolHandler : public IQuilletProtocolHandler {
public:
    virtual int32_t SendRequest(uint32_t uin, uint32_t timeoutMilliseconds) = 0;

protected:
    ~IQueryFreeScoreCleanerProtocolHandler() = default;
};

class IUseFreeScoreCleanerProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    virtual void OnResponseUseFreeScoreCleaner(const void* answer, uint32_t length) = 0;

protected:
    ~IUseFreeScoreCleanerProtocolHandlerEvent() = default;
};
class IUseFreeScoreCleanerProtocolHandler : public IQuilletProtocolHandler {
public:
    virtual int32_t SendRequest(uint32_t uin, int32_t gameId, int32_t count, uint32_t timeoutMilliseconds) = 0;

protected:
    ~IUseFreeScoreCleanerProtocolHandler() = default;
};

class IUseScoreCleanerItemProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    virtual void OnResponseUseScoreCleanerItem(const void* answer, uint32_t length) = 0;

protected:
    ~IUseScoreCleanerItemProtocolHandlerEvent() = default;
};
class IUseScoreCleanerItemProtocolHandler : public IQuilletProtocolHandler {
public:
    virtual int32_t SendRequest(uint32_t uin, int32_t gameId, int32_t count, uint32_t timeoutMilliseconds) = 0;

protected:
    ~IUseScoreCleanerItemProtocolHandler() = default;
};

// --- Escape-rate cleaner -----------------------------------------------------------------------
struct ItemInfoQueryRequest : ByteRecord<544> {
    using Uin = RecordField<uint32_t, 132>;
    using Reserved = RecordField<uint32_t, 136>;
    using ItemIdCount = RecordField<uint32_t, 140>;
    using ItemId = RecordField<uint32_t, 144>;
};
// The item-info answer: a fixed head, then entries of 24 bytes whose first 8 bytes are a count.
namespace ItemInfoAnswer {
constexpr size_t kResultOffset = 132;       // i32, 0 = success
constexpr size_t kItemIdOffset = 144;       // u32
constexpr size_t kEntryCountOffset = 148;   // i16
constexpr size_t kEntriesOffset = 168;
constexpr size_t kEntrySize = 24;
}  // namespace ItemInfoAnswer

class IQueryItemInfoProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    virtual void OnResponseQueryItemInfo(const void* answer, uint32_t length) = 0;

protected:
    ~IQueryItemInfoProtocolHandlerEvent() = default;
};
class IQueryItemInfoProtocolHandler : public IQuilletProtocolHandler {
public:
    virtual int32_t SendRequest(const ItemInfoQueryRequest* request, uint32_t timeoutMilliseconds) = 0;

protected:
    ~IQueryItemInfoProtocolHandler() = default;
};

class IUseEscapeRateCleanerItemProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // At +0 an i32 result, 0 = success.
    virtual void OnResponseUseEscapeRateCleanerItem(const void* answer, uint32_t length) = 0;

protected:
    ~IUseEscapeRateCleanerItemProtocolHandlerEvent() = default;
};
class IUseEscapeRateCleanerItemProtocolHandler : public IQuilletProtocolHandler {
public:
    virtual int32_t SendRequest(uint32_t uin, int32_t gameId, int32_t count, uint32_t timeoutMilliseconds) = 0;

protected:
    ~IUseEscapeRateCleanerItemProtocolHandler() = default;
};
