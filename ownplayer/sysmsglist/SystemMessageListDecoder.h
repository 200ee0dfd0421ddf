#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "sysmsg/interfaces/SystemMessageInfo.h"

// Turns the system-message list of the personal-resource server into SystemMessageInfo records.
// The list is a signed 16-bit count at 0 and then the records from 4, 7228 bytes each; every
// record carries up to six items of 1028 bytes from its byte 1060.
class SystemMessageListDecoder {
public:
    static constexpr size_t kFirstRecord = 4;
    static constexpr size_t kRecordSize = 7228;
    static constexpr size_t kItemsOffset = 1060;
    static constexpr size_t kItemSize = 1028;
    static constexpr size_t kTextUnits = 256;

    enum class Status {
        Delivered,   // every record was handed on (a count of 0 or less hands on none)
        NullList,
        TooShort,    // the bytes cannot hold the header or the records the count claims
    };
    struct Result {
        Status status = Status::Delivered;
        int16_t count = 0;       // as the list claims it
        size_t delivered = 0;
    };

    using Deliver = std::function<void(const SystemMessageInfo&)>;

    // Hands each record to deliver in list order. A list whose count the bytes cannot hold is
    // refused whole, before anything is handed on.
    static Result Decode(const void* list, size_t length, const Deliver& deliver);

    // One record at byte `offset` of the list; false when it does not fit in the bytes.
    static bool DecodeRecord(const uint8_t* list, size_t length, size_t offset, SystemMessageInfo& out);
};
