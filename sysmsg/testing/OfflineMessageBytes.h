#pragma once
// The server's bytes of the offline messages and the message centre, as tests and fuzz targets
// hand them to the stand-in handlers:
//
//   const auto ad = sysmsgtesting::OfflineRecord(OfflineMessage::kRoundAd, 5,
//                                                sysmsgtesting::AdStream({{1, u"a"}, {2, u"b"}, {3, u"c"}}), 3);
//   fetch->AnswerBytesAfter(0, sysmsgtesting::FetchAnswer({ad}));
//   purposes->AnswerBytesAfter(0, sysmsgtesting::PurposeAnswer(100, {{100, {1, 2}}}, {{17, 100, 1, 1}}));
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "sysmsg/interfaces/OfflineMessage.h"
#include "sysmsg/msgcenter/MsgCenterRecords.h"

namespace sysmsgtesting {

using ByteList = std::vector<uint8_t>;
// A count word left to the builder: the number of entries given.
constexpr int32_t kCounted = -1;

template <class T>
void Put(ByteList& bytes, size_t offset, T value) {
    if (bytes.size() < offset + sizeof value) bytes.resize(offset + sizeof value);
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// The parameter stream of an offline message: per parameter its id and its text, each number in
// network order, a text as its unit count and its units.
inline ByteList AdStream(const std::vector<std::pair<uint16_t, std::u16string>>& parameters) {
    ByteList stream;
    auto word = [&](uint16_t value) {
        stream.push_back(static_cast<uint8_t>(value >> 8));
        stream.push_back(static_cast<uint8_t>(value & 0xff));
    };
    for (const auto& [id, text] : parameters) {
        word(id);
        word(static_cast<uint16_t>(text.size()));
        for (char16_t unit : text) word(unit);
    }
    return stream;
}

// One whole offline message announcing paraNum parameters; paraLen -1 is the stream's length.
inline ByteList OfflineRecord(uint32_t kind, uint32_t showDuration, const ByteList& stream, int32_t paraNum,
                              int64_t paraLen = -1, uint32_t msgId = 1) {
    ByteList record(OfflineMessage::kSize, 0);
    Put<uint32_t>(record, OfflineMessage::MsgId::kOffset, msgId);
    Put<uint32_t>(record, OfflineMessage::MsgKind::kOffset, kind);
    Put<uint32_t>(record, OfflineMessage::ShowDuration::kOffset, showDuration);
    Put<uint16_t>(record, OfflineMessage::ParaNum::kOffset, static_cast<uint16_t>(paraNum));
    Put<uint32_t>(record, OfflineMessage::ParaLen::kOffset,
                  static_cast<uint32_t>(paraLen < 0 ? static_cast<int64_t>(stream.size()) : paraLen));
    if (!stream.empty())
        std::memcpy(record.data() + OfflineMessage::ParaData::kOffset, stream.data(),
                    std::min(stream.size(), OfflineMessage::ParaData::kSize));
    return record;
}

// A list of offline messages after a head of `head` bytes whose count word lies at countOffset;
// count kCounted is the number of records.
inline ByteList RecordList(size_t head, size_t countOffset, const std::vector<ByteList>& records, int32_t count) {
    ByteList bytes(head, 0);
    Put<int16_t>(bytes, countOffset,
                 static_cast<int16_t>(count == kCounted ? static_cast<int32_t>(records.size()) : count));
    for (const ByteList& record : records) bytes.insert(bytes.end(), record.begin(), record.end());
    return bytes;
}
inline ByteList FetchAnswer(const std::vector<ByteList>& records, int32_t count = kCounted) {
    return RecordList(12, 8, records, count);
}
inline ByteList OfflinePush(const std::vector<ByteList>& records, int32_t count = kCounted) {
    return RecordList(8, 4, records, count);
}

struct CentreMessage {
    int32_t id;
    uint32_t service;
    uint32_t subService;
    uint32_t state;
};
struct CentreService {
    uint32_t tag;
    std::vector<uint32_t> subServices;  // each sub-service's data bytes start with its tag + 1000
    int32_t subTagNum = kCounted;       // the count word; kCounted: the number of sub-services
};

inline void PutMessages(ByteList& bytes, size_t at, const std::vector<CentreMessage>& messages) {
    for (const CentreMessage& m : messages) {
        Put<int32_t>(bytes, at, m.id);
        Put<uint32_t>(bytes, at + 4, m.service);
        Put<uint32_t>(bytes, at + 8, m.subService);
        Put<uint32_t>(bytes, at + 16, m.state);
        at += msgcenter::MsgCenterMessage::kSize;
    }
}

// The answer to the purpose request; msgNum kCounted is the number of messages.
inline ByteList PurposeAnswer(uint32_t serviceTag, const std::vector<CentreService>& services,
                              const std::vector<CentreMessage>& messages, int32_t msgNum = kCounted,
                              int32_t msgTypeNum = kCounted) {
    using msgcenter::MsgCenterService;
    using msgcenter::PurposeAnswer;
    ByteList bytes(PurposeAnswer::kFirstMessage, 0);
    Put<uint32_t>(bytes, PurposeAnswer::ServiceTag::kOffset, serviceTag);
    Put<int16_t>(bytes, PurposeAnswer::MsgTypeNum::kOffset,
                 static_cast<int16_t>(msgTypeNum == kCounted ? static_cast<int32_t>(services.size()) : msgTypeNum));
    for (size_t i = 0; i < services.size() && i < PurposeAnswer::kMaxServices; ++i) {
        const size_t base = PurposeAnswer::kFirstService + i * MsgCenterService::kSize;
        const CentreService& s = services[i];
        Put<uint32_t>(bytes, base, s.tag);
        Put<uint32_t>(
            bytes, base + MsgCenterService::SubTagNum::kOffset,
            static_cast<uint32_t>(s.subTagNum == kCounted ? static_cast<int32_t>(s.subServices.size()) : s.subTagNum));
        for (size_t j = 0; j < s.subServices.size() && j < MsgCenterService::kMaxSubServices; ++j) {
            const size_t sub = base + MsgCenterService::kFirstSubService + j * msgcenter::MsgCenterSubService::kSize;
            Put<uint32_t>(bytes, sub, s.subServices[j]);
            Put<uint32_t>(bytes, sub + 4, s.subServices[j] + 1000);
        }
    }
    Put<int16_t>(bytes, PurposeAnswer::MsgNum::kOffset,
                 static_cast<int16_t>(msgNum == kCounted ? static_cast<int32_t>(messages.size()) : msgNum));
    PutMessages(bytes, PurposeAnswer::kFirstMessage, messages);
    return bytes;
}

// The push of changed messages; msgNum kCounted is the number of messages.
inline ByteList PurposePush(const std::vector<CentreMessage>& messages, int32_t msgNum = kCounted) {
    ByteList bytes(msgcenter::PurposePush::kFirstMessage, 0);
    Put<int16_t>(bytes, msgcenter::PurposePush::MsgNum::kOffset,
                 static_cast<int16_t>(msgNum == kCounted ? static_cast<int32_t>(messages.size()) : msgNum));
    PutMessages(bytes, msgcenter::PurposePush::kFirstMessage, messages);
    return bytes;
}

}  // namespace sysmsgtesting
