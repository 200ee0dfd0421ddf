/*
 * Turns the raw answers and pushes of the mission and feed handlers into typed values for their
 * sinks, and records the requests those handlers send. Delivery follows one path: a reader checks
 * the size and copies the fields out, then Hand calls the sinks, or returns false and calls none
 * if the reader gave nothing. Requests go through SendValues when they are plain arguments and
 * straight to Record when they are whole records. The readers keep no state and can be used
 * without a handler.
 */
#include "platform/wendrop/MissionFeedHandlers.h"

#include <cstring>

#include "platform/wendrop/Wendrop.h"

namespace wendrop {

namespace {

// The handlers' protocol ids are their own; the stand-ins only report them back.
constexpr uint32_t kMissionLoginProtocolId = 0x201d;
constexpr uint32_t kMissionLogoutProtocolId = 0x201e;
constexpr uint32_t kMissionFetchTitleProtocolId = 0x201f;
// The ids skip 0x2020 and 0x2021, which belong to the lock query and unlock handlers.
constexpr uint32_t kMissionUseTitleProtocolId = 0x2022;
constexpr uint32_t kMissionFetchAchievementProtocolId = 0x2023;
constexpr uint32_t kFetchMissionStatusProtocolId = 0x2024;
constexpr uint32_t kNotifyMissionCompleteProtocolId = 0x2025;
constexpr uint32_t kGetMissionVersionProtocolId = 0x2027;
constexpr uint32_t kFetchTitleInfoProtocolId = 0x2028;
constexpr uint32_t kConfirmAddFeedProtocolId = 0x202c;

// Wire sizes of one list entry. They must match the entries of the list records, since ReadList
// copies them as one block; a title entry is two 16-bit values, hence 4.
constexpr size_t kTitleEntrySize = 4;
constexpr size_t kMissionEntrySize = 40;
constexpr size_t kAchievementEntrySize = 48;

// Uses memcpy because a field may sit at an address not aligned for T, where reading through a
// cast pointer would be undefined. It takes the machine's own byte order and checks no bounds, so
// callers must compare the size first.
template <class T>
T At(const uint8_t* bytes, size_t offset) {
    T value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

// The list part of a status or achievement answer: a head of `head` bytes whose count word sits at
// `countAt`, then the entries; copied into the list record at `listAt`, entries and all.
template <class List>
std::unique_ptr<List> ReadList(const uint8_t* bytes, size_t size, size_t listAt, size_t head, size_t countAt,
                               size_t entrySize, size_t maxEntries) {
    // Has to come first: it makes the count readable and keeps the unsigned size - listAt below
    // from wrapping around.
    if (size < listAt + head) return nullptr;
    // countAt is relative to the start of the list, not of the answer, so the record's own field
    // offset can be used.
    const uint16_t count = At<uint16_t>(bytes, listAt + countAt);
    // Keeps the copy within the record's room for entries, whatever count the bytes claim. A count
    // of 0 passes and gives an empty list.
    if (count > maxEntries) return nullptr;
    const size_t length = head + static_cast<size_t>(count) * entrySize;
    // Two missions in a status answer make 16 + 2 x 40 = 96 bytes of list, so with listAt 4 the
    // answer needs at least 100 bytes. Bytes after the last entry are ignored.
    if (size - listAt < length) return nullptr;
    auto list = std::make_unique<List>();
    // Head and entries go over in one copy, so List must have the wire's layout from its first
    // byte. Entries past count stay as construction left them.
    std::memcpy(list->data(), bytes + listAt, length);
    return list;
}

}  // namespace

// --- Readers -----------------------------------------------------------------------------------------

std::optional<int16_t> ReadMissionLoginAnswer(const uint8_t* bytes, size_t size) {
    // The result takes two bytes; further ones are accepted and not looked at.
    if (!bytes || size < 2) return std::nullopt;
    return At<int16_t>(bytes, 0);
}

std::optional<MissionLogoutAnswer> ReadMissionLogoutAnswer(const uint8_t* bytes, size_t size) {
    if (!bytes || size < 8) return std::nullopt;
    // Bytes 2 and 3 are skipped without checking that they are zero.
    return MissionLogoutAnswer{At<int16_t>(bytes, 0), At<uint32_t>(bytes, 4)};
}

std::unique_ptr<TitleList> ReadTitleListAnswer(const uint8_t* bytes, size_t size) {
    if (!bytes) return nullptr;
    // This answer has no result word, so the list starts at byte 0 and null can only mean refused.
    // Five titles need 12 + 5 x 4 = 32 bytes.
    return ReadList<TitleList>(bytes, size, 0, kTitleListAnswerHead, TitleList::Num::kOffset, kTitleEntrySize,
                               TitleList::kMaxTitles);
}

std::optional<MissionUseTitleAnswer> ReadUseTitleAnswer(const uint8_t* bytes, size_t size) {
    if (!bytes || size < 16) return std::nullopt;
    // Each 16-bit field is followed by two skipped bytes, which puts the 32-bit ones at 4 and 12
    // and the end at 16.
    return MissionUseTitleAnswer{At<int16_t>(bytes, 0), At<uint32_t>(bytes, 4), At<int16_t>(bytes, 8),
                                 At<uint32_t>(bytes, 12)};
}

std::optional<MissionListAnswer<MissionStatusList>> ReadMissionStatusAnswer(const uint8_t* bytes, size_t size) {
    if (!bytes || size < 4) return std::nullopt;
    MissionListAnswer<MissionStatusList> answer;
    answer.result = At<int16_t>(bytes, 0);
    // Exactly 4 bytes is a result without a list. Anything longer must hold a complete list, so 5
    // to 19 bytes are refused, while 20 bytes with count 0 give an empty list.
    if (size == 4) return answer;
    answer.list =
        ReadList<MissionStatusList>(bytes, size, 4, kMissionStatusAnswerHead - 4, MissionStatusList::Num::kOffset,
                                    kMissionEntrySize, MissionStatusList::kMaxMissions);
    // Without this a broken list would reach the sink as null and look like an answer that carries
    // none.
    if (!answer.list) return std::nullopt;
    return answer;
}

std::optional<MissionListAnswer<AchievementStatusList>> ReadAchievementAnswer(const uint8_t* bytes, size_t size) {
    if (!bytes || size < 4) return std::nullopt;
    MissionListAnswer<AchievementStatusList> answer;
    answer.result = At<int16_t>(bytes, 0);
    if (size == 4) return answer;
    // The list head is 28 - 4 = 24 bytes here, so an answer with one achievement takes 4 + 24 + 48
    // = 76 bytes.
    answer.list =
        ReadList<AchievementStatusList>(bytes, size, 4, kAchievementAnswerHead - 4, AchievementStatusList::Num::kOffset,
                                        kAchievementEntrySize, AchievementStatusList::kMaxAchievements);
    if (!answer.list) return std::nullopt;
    return answer;
}

std::optional<MissionVersionAnswer> ReadMissionVersionAnswer(const uint8_t* bytes, size_t size) {
    if (!bytes || size < 4) return std::nullopt;
    // The result is signed but the version is not: bytes ff ff at offset 2 read as 65535, not -1.
    return MissionVersionAnswer{At<int16_t>(bytes, 0), At<uint16_t>(bytes, 2)};
}

std::optional<MissionTitleInfoAnswer> ReadTitleInfoAnswer(const uint8_t* bytes, size_t size) {
    if (!bytes || size < 12) return std::nullopt;
    // The inner braces fill the words array in wire order.
    return MissionTitleInfoAnswer{{At<uint32_t>(bytes, 0), At<uint32_t>(bytes, 4), At<uint32_t>(bytes, 8)}};
}

std::optional<MissionCompletePush> ReadMissionCompletePush(const uint8_t* bytes, size_t size) {
    if (!bytes || size < 16) return std::nullopt;
    const uint16_t kind = At<uint16_t>(bytes, 0);
    // The push handler treats whatever is not kMission as an achievement, so other kinds have to
    // be stopped here.
    if (kind != MissionCompletePush::kMission && kind != MissionCompletePush::kAchievement) return std::nullopt;
    return MissionCompletePush{kind, At<uint32_t>(bytes, 4), At<int16_t>(bytes, 8), At<int16_t>(bytes, 10),
                               At<uint32_t>(bytes, 12)};
}

std::optional<ConfirmAddFeedAnswer> ReadConfirmAddFeedAnswer(const uint8_t* bytes, size_t size) {
    if (!bytes || size < ConfirmAddFeedAnswer::kSize) return std::nullopt;
    ConfirmAddFeedAnswer answer;
    // Copied whole without looking at any field, so judging the contents is left to the sink.
    std::memcpy(answer.data(), bytes, ConfirmAddFeedAnswer::kSize);
    return answer;
}

// --- Handlers ----------------------------------------------------------------------------------------

CMissionLoginHandler::CMissionLoginHandler() : TMissionHandler(kMissionLoginHandlerClassId, kMissionLoginProtocolId) {}

bool CMissionLoginHandler::SendRequest(const MissionLoginRecord* record, uint32_t timeoutMilliseconds) {
    if (!record) return false;
    return Record("SendRequest", record->data(), record->size(), timeoutMilliseconds) != 0;
}

bool CMissionLoginHandler::DeliverAnswerBytes(const std::vector<uint8_t>& bytes) {
    // Hand tests whether the optional holds a value, not the value itself, so a result of 0 is
    // still delivered. False comes back only when the reader refused the bytes.
    return Hand(ReadMissionLoginAnswer(bytes.data(), bytes.size()),
                [](auto& sink, int16_t result) { sink.OnLoginMissionResult(result); });
}

CMissionLogoutHandler::CMissionLogoutHandler()
    : TMissionHandler(kMissionLogoutHandlerClassId, kMissionLogoutProtocolId) {}

bool CMissionLogoutHandler::SendRequest(uint32_t uin, uint32_t timeoutMilliseconds) {
    // The timeout goes first because SendValues takes the rest as a pack. It is not part of the
    // recorded bytes, which here are the 4 of the UIN.
    return SendValues(timeoutMilliseconds, uin);
}

bool CMissionLogoutHandler::DeliverAnswerBytes(const std::vector<uint8_t>& bytes) {
    return Hand(ReadMissionLogoutAnswer(bytes.data(), bytes.size()),
                [](auto& sink, const MissionLogoutAnswer& a) { sink.OnLogoutMissionResult(a.result, a.uin); });
}

CMissionFetchTitleHandler::CMissionFetchTitleHandler()
    : TMissionHandler(kMissionFetchTitleHandlerClassId, kMissionFetchTitleProtocolId) {}

bool CMissionFetchTitleHandler::SendRequest(uint32_t uin, uint32_t flag, uint16_t gameId,
                                            uint32_t timeoutMilliseconds) {
    // Each value takes the width of its parameter type, with no padding: 4 + 4 + 2 = 10 bytes.
    // Changing the type of gameId would change the layout of the request.
    return SendValues(timeoutMilliseconds, uin, flag, gameId);
}

bool CMissionFetchTitleHandler::DeliverAnswerBytes(const std::vector<uint8_t>& bytes) {
    // The list belongs to the temporary that the reader returns and is freed when this statement
    // ends, so a sink must copy what it wants to keep.
    return Hand(ReadTitleListAnswer(bytes.data(), bytes.size()),
                [](auto& sink, const TitleList& list) { sink.OnFetchMissionTitle(&list); });
}

CMissionUseTitleHandler::CMissionUseTitleHandler()
    : TMissionHandler(kMissionUseTitleHandlerClassId, kMissionUseTitleProtocolId) {}

bool CMissionUseTitleHandler::SendRequest(uint32_t uin, uint32_t gameId, uint32_t titleId,
                                          uint32_t timeoutMilliseconds) {
    // The game id goes out in 32 bits here although the answer brings it back in 16, so the
    // request is 12 bytes.
    return SendValues(timeoutMilliseconds, uin, gameId, titleId);
}

bool CMissionUseTitleHandler::DeliverAnswerBytes(const std::vector<uint8_t>& bytes) {
    return Hand(ReadUseTitleAnswer(bytes.data(), bytes.size()), [](auto& sink, const MissionUseTitleAnswer& a) {
        sink.OnUseMissionTitle(a.result, a.uin, a.gameId, a.titleId);
    });
}

CFetchMissionStatusHandler::CFetchMissionStatusHandler()
    : TMissionHandler(kFetchMissionStatusHandlerClassId, kFetchMissionStatusProtocolId) {}

bool CFetchMissionStatusHandler::SendRequest(uint32_t uin, uint32_t first, uint32_t second,
                                             uint32_t timeoutMilliseconds) {
    return SendValues(timeoutMilliseconds, uin, first, second);
}

bool CFetchMissionStatusHandler::DeliverAnswerBytes(const std::vector<uint8_t>& bytes) {
    // Sinks must be ready for a null list, which comes with a bare 4-byte result. A list that is
    // there lives only until this statement ends.
    return Hand(ReadMissionStatusAnswer(bytes.data(), bytes.size()),
                [](auto& sink, const auto& a) { sink.OnFetchMissionStatus(a.result, a.list.get()); });
}

CNotifyMissionCompleteHandler::CNotifyMissionCompleteHandler()
    : TMissionHandler(kNotifyMissionCompleteHandlerClassId, kNotifyMissionCompleteProtocolId) {}

bool CNotifyMissionCompleteHandler::DeliverPushBytes(const std::vector<uint8_t>& bytes) {
    return Hand(ReadMissionCompletePush(bytes.data(), bytes.size()), [](auto& sink, const MissionCompletePush& p) {
        // Both callbacks get the same four values; a sink learns the kind only from which one is
        // called.
        if (p.kind == MissionCompletePush::kMission)
            sink.OnNotifyMissionComplete(p.uin, p.gameId, p.id, p.finishTime);
        else
            sink.OnNotifyAchievementComplete(p.uin, p.gameId, p.id, p.finishTime);
    });
}

CMissionFetchAchievementHandler::CMissionFetchAchievementHandler()
    : TMissionHandler(kMissionFetchAchievementHandlerClassId, kMissionFetchAchievementProtocolId) {}

bool CMissionFetchAchievementHandler::SendRequest(uint32_t uin, uint16_t gameId, uint32_t sceneId,
                                                  uint32_t timeoutMilliseconds) {
    // The 2-byte gameId sits between two 4-byte values, so sceneId starts at offset 6 and the
    // request is 10 bytes long.
    return SendValues(timeoutMilliseconds, uin, gameId, sceneId);
}

bool CMissionFetchAchievementHandler::DeliverAnswerBytes(const std::vector<uint8_t>& bytes) {
    return Hand(ReadAchievementAnswer(bytes.data(), bytes.size()),
                [](auto& sink, const auto& a) { sink.OnFetchAchievement(a.result, a.list.get()); });
}

CGetMissionVersionHandler::CGetMissionVersionHandler()
    : TMissionHandler(kGetMissionVersionHandlerClassId, kGetMissionVersionProtocolId) {}

bool CGetMissionVersionHandler::SendRequest(uint32_t uin, uint32_t kind, uint32_t timeoutMilliseconds) {
    return SendValues(timeoutMilliseconds, uin, kind);
}

bool CGetMissionVersionHandler::DeliverAnswerBytes(const std::vector<uint8_t>& bytes) {
    return Hand(ReadMissionVersionAnswer(bytes.data(), bytes.size()),
                [](auto& sink, const MissionVersionAnswer& a) { sink.OnGetSvrMissionCfgVersion(a.result, a.version); });
}

CFetchTitleInfoHandler::CFetchTitleInfoHandler()
    : TMissionHandler(kFetchTitleInfoHandlerClassId, kFetchTitleInfoProtocolId) {}

bool CFetchTitleInfoHandler::SendRequest(uint32_t first, uint32_t second, uint32_t third,
                                         uint32_t timeoutMilliseconds) {
    return SendValues(timeoutMilliseconds, first, second, third);
}

bool CFetchTitleInfoHandler::DeliverAnswerBytes(const std::vector<uint8_t>& bytes) {
    return Hand(ReadTitleInfoAnswer(bytes.data(), bytes.size()), [](auto& sink, const MissionTitleInfoAnswer& a) {
        sink.OnFetchTitleInfo(a.words[0], a.words[1], a.words[2]);
    });
}

CRequestConfirmAddFeedHandler::CRequestConfirmAddFeedHandler()
    : TMissionHandler(kRequestConfirmAddFeedHandlerClassId, kConfirmAddFeedProtocolId) {}

bool CRequestConfirmAddFeedHandler::SendRequest(const void* request, uint32_t timeoutMilliseconds) {
    if (!request) return false;
    // The pointer carries no size, so the caller must provide at least kSize readable bytes.
    return Record("SendRequest", request, ConfirmAddFeedRequest::kSize, timeoutMilliseconds) != 0;
}

bool CRequestConfirmAddFeedHandler::DeliverAnswerBytes(const std::vector<uint8_t>& bytes) {
    // The sink gets a pointer into the temporary answer, not into the delivered bytes, and it is
    // valid only during this statement.
    return Hand(ReadConfirmAddFeedAnswer(bytes.data(), bytes.size()),
                [](auto& sink, const ConfirmAddFeedAnswer& a) { sink.OnConfirmAddFeedResult(a.data()); });
}

// A new handler needs an entry here with the same class id its constructor passes on; the two are
// written separately and nothing in this function compares them.
void RegisterMissionFeedHandlers() {
    RegisterHandlerClass(kWendropModule, kMissionLoginHandlerClassId, MakeHandler<CMissionLoginHandler>);
    RegisterHandlerClass(kWendropModule, kMissionLogoutHandlerClassId, MakeHandler<CMissionLogoutHandler>);
    RegisterHandlerClass(kWendropModule, kMissionFetchTitleHandlerClassId, MakeHandler<CMissionFetchTitleHandler>);
    RegisterHandlerClass(kWendropModule, kMissionUseTitleHandlerClassId, MakeHandler<CMissionUseTitleHandler>);
    RegisterHandlerClass(kWendropModule, kFetchMissionStatusHandlerClassId, MakeHandler<CFetchMissionStatusHandler>);
    RegisterHandlerClass(kWendropModule, kNotifyMissionCompleteHandlerClassId,
                         MakeHandler<CNotifyMissionCompleteHandler>);
    RegisterHandlerClass(kWendropModule, kMissionFetchAchievementHandlerClassId,
                         MakeHandler<CMissionFetchAchievementHandler>);
    RegisterHandlerClass(kWendropModule, kGetMissionVersionHandlerClassId, MakeHandler<CGetMissionVersionHandler>);
    RegisterHandlerClass(kWendropModule, kFetchTitleInfoHandlerClassId, MakeHandler<CFetchTitleInfoHandler>);
    RegisterHandlerClass(kWendropModule, kRequestConfirmAddFeedHandlerClassId,
                         MakeHandler<CRequestConfirmAddFeedHandler>);
}

}  // namespace wendrop
