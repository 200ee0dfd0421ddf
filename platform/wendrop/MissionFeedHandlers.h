#pragma once
// Stand-ins of the Wendrop.dll handlers of the mission server (0x200201d to 0x2002028) and of the
// feed confirmation (0x200202c). Each request is recorded as "SendRequest" with the bytes the
// handler puts on the wire (little-endian, the arguments in order: login the 8-byte record;
// logout u32 UIN; titles u32 UIN, u32 flag, u16 game; use title and status u32 UIN and two u32;
// achievements u32 UIN, u16 game, u32 scene; version u32 UIN, u32 kind; title info three u32;
// feed the 16-byte request). Answers and pushes are raw bytes, read by the readers below before
// anything reaches a sink; bytes a reader refuses go nowhere. Tests and the hall program's
// scenario give them alike:
//
//   login->AnswerBytesAfter(0, {0, 0});            // OnLoginMissionResult(0)
//   status->AnswerBytesAfter(0, StatusBytes(...)); // OnFetchMissionStatus(result, list or null)
//   complete->PushBytesAfter(0, push);             // OnNotifyMissionComplete or ...AchievementComplete
//
// Raw answers (i16 results; "2 zero" is padding):
//   login        i16 result
//   logout       i16 result, 2 zero, u32 UIN
//   titles       u32 UIN, u32 flag, i16 game, u16 count, count x {i16 game, i16 title}
//   use title    i16 result, 2 zero, u32 UIN, i16 game, 2 zero, u32 title
//   status       i16 result, 2 zero, then (or nothing: no list) u32 UIN, u32 scene, u32 reserved,
//                i16 game, u16 count, count x 40-byte mission states
//   achievements i16 result, 2 zero, then (or nothing: no list) u32 UIN, u32 scene, i16 game,
//                6 reserved, u16 count, 6 reserved, count x 48-byte achievement states
//   version      i16 result, u16 version
//   title info   u32, u32, u32
//   completion   u16 kind (1 mission, 2 achievement), 2 zero, u32 UIN, i16 game, i16 id, u32 time
//   feed         the 16-byte ConfirmAddFeedAnswer
// A list whose count is above its record's room, or whose entries the bytes do not hold, is
// refused whole.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/sdk/FeedRecords.h"
#include "platform/sdk/IFetchMissionStatusProtocolHandler.h"
#include "platform/sdk/IFetchMissionStatusProtocolHandlerEvent.h"
#include "platform/sdk/IFetchTitleInfoProtocolHandler.h"
#include "platform/sdk/IFetchTitleInfoProtocolHandlerEvent.h"
#include "platform/sdk/IGetMissionVersionProtocolHandler.h"
#include "platform/sdk/IGetMissionVersionProtocolHandlerEvent.h"
#include "platform/sdk/IMissionFetchAchievementProtocol.h"
#include "platform/sdk/IMissionFetchAchievementProtocolEvent.h"
#include "platform/sdk/IMissionFetchTitleProtocolHandler.h"
#include "platform/sdk/IMissionFetchTitleProtocolHandlerEvent.h"
#include "platform/sdk/IMissionLoginProtocolHandler.h"
#include "platform/sdk/IMissionLoginProtocolHandlerEvent.h"
#include "platform/sdk/IMissionLogoutProtocolHandler.h"
#include "platform/sdk/IMissionLogoutProtocolHandlerEvent.h"
#include "platform/sdk/IMissionUseTitleProtocolHandler.h"
#include "platform/sdk/IMissionUseTitleProtocolHandlerEvent.h"
#include "platform/sdk/INotifyMissionCompleteProtocalHandler.h"
#include "platform/sdk/INotifyMissionCompleteProtocalHandlerEvent.h"
#include "platform/sdk/IRequestConfirmAddFeedProtocolHandler.h"
#include "platform/sdk/IRequestConfirmAddFeedProtocolHandlerEvent.h"
#include "platform/sdk/MissionRecords.h"
#include "platform/wendrop/StandInProtocolHandler.h"

namespace wendrop {

// --- Readers of the raw answers ----------------------------------------------------------------------

struct MissionLogoutAnswer {
    int16_t result = 0;
    uint32_t uin = 0;
};
struct MissionUseTitleAnswer {
    int16_t result = 0;
    uint32_t uin = 0;
    int16_t gameId = 0;
    uint32_t titleId = 0;
};
struct MissionVersionAnswer {
    int16_t result = 0;
    uint16_t version = 0;
};
struct MissionTitleInfoAnswer {
    uint32_t words[3] = {};
};
struct MissionCompletePush {
    static constexpr uint16_t kMission = 1;
    static constexpr uint16_t kAchievement = 2;
    uint16_t kind = 0;
    uint32_t uin = 0;
    int16_t gameId = 0;
    int16_t id = 0;
    uint32_t finishTime = 0;
};
// A result with the list the answer may carry (null: none).
template <class List>
struct MissionListAnswer {
    int16_t result = 0;
    std::unique_ptr<List> list;
};

constexpr size_t kMissionStatusAnswerHead = 4 + 16;
constexpr size_t kAchievementAnswerHead = 4 + 24;
constexpr size_t kTitleListAnswerHead = 12;

std::optional<int16_t> ReadMissionLoginAnswer(const uint8_t* bytes, size_t size);
std::optional<MissionLogoutAnswer> ReadMissionLogoutAnswer(const uint8_t* bytes, size_t size);
std::unique_ptr<TitleList> ReadTitleListAnswer(const uint8_t* bytes, size_t size);
std::optional<MissionUseTitleAnswer> ReadUseTitleAnswer(const uint8_t* bytes, size_t size);
std::optional<MissionListAnswer<MissionStatusList>> ReadMissionStatusAnswer(const uint8_t* bytes, size_t size);
std::optional<MissionListAnswer<AchievementStatusList>> ReadAchievementAnswer(const uint8_t* bytes, size_t size);
std::optional<MissionVersionAnswer> ReadMissionVersionAnswer(const uint8_t* bytes, size_t size);
std::optional<MissionTitleInfoAnswer> ReadTitleInfoAnswer(const uint8_t* bytes, size_t size);
std::optional<MissionCompletePush> ReadMissionCompletePush(const uint8_t* bytes, size_t size);
std::optional<ConfirmAddFeedAnswer> ReadConfirmAddFeedAnswer(const uint8_t* bytes, size_t size);

// --- The handlers ------------------------------------------------------------------------------------

namespace detail {
// What the mission handlers share: a request put on the wire as its values one after the other,
// and an answer handed on only when its reader took it.
template <class Interface, class Event>
class TMissionHandler : public TStandInProtocolHandler<Interface, Event> {
protected:
    using TStandInProtocolHandler<Interface, Event>::TStandInProtocolHandler;

    template <class... T>
    bool SendValues(uint32_t timeoutMilliseconds, T... values) {
        std::vector<uint8_t> bytes;
        (Put(bytes, values), ...);
        return this->Record("SendRequest", bytes.data(), bytes.size(), timeoutMilliseconds,
                            {static_cast<uint64_t>(values)...}) != 0;
    }
    // read: what the reader answered (an optional or a pointer); call(sink, answer) on every sink.
    template <class Read, class Call>
    bool Hand(const Read& read, Call call) {
        if (!read) return false;
        this->FireAll([&](Event& sink) { call(sink, *read); });
        return true;
    }

private:
    template <class T>
    static void Put(std::vector<uint8_t>& bytes, T value) {
        const size_t at = bytes.size();
        bytes.resize(at + sizeof value);
        std::memcpy(bytes.data() + at, &value, sizeof value);
    }
};
}  // namespace detail

class CMissionLoginHandler final
    : public detail::TMissionHandler<IMissionLoginProtocolHandler, IMissionLoginProtocolHandlerEvent> {
public:
    CMissionLoginHandler();
    bool SendRequest(const MissionLoginRecord* record, uint32_t timeoutMilliseconds) override;
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override;
};

class CMissionLogoutHandler final
    : public detail::TMissionHandler<IMissionLogoutProtocolHandler, IMissionLogoutProtocolHandlerEvent> {
public:
    CMissionLogoutHandler();
    bool SendRequest(uint32_t uin, uint32_t timeoutMilliseconds) override;
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override;
};

class CMissionFetchTitleHandler final
    : public detail::TMissionHandler<IMissionFetchTitleProtocolHandler, IMissionFetchTitleProtocolHandlerEvent> {
public:
    CMissionFetchTitleHandler();
    bool SendRequest(uint32_t uin, uint32_t flag, uint16_t gameId, uint32_t timeoutMilliseconds) override;
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override;
};

class CMissionUseTitleHandler final
    : public detail::TMissionHandler<IMissionUseTitleProtocolHandler, IMissionUseTitleProtocolHandlerEvent> {
public:
    CMissionUseTitleHandler();
    bool SendRequest(uint32_t uin, uint32_t gameId, uint32_t titleId, uint32_t timeoutMilliseconds) override;
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override;
};

class CFetchMissionStatusHandler final
    : public detail::TMissionHandler<IFetchMissionStatusProtocolHandler, IFetchMissionStatusProtocolHandlerEvent> {
public:
    CFetchMissionStatusHandler();
    bool SendRequest(uint32_t uin, uint32_t first, uint32_t second, uint32_t timeoutMilliseconds) override;
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override;
};

class CNotifyMissionCompleteHandler final : public detail::TMissionHandler<INotifyMissionCompleteProtocalHandler,
                                                                           INotifyMissionCompleteProtocalHandlerEvent> {
public:
    CNotifyMissionCompleteHandler();
    bool DeliverPushBytes(const std::vector<uint8_t>& bytes) override;
};

class CMissionFetchAchievementHandler final
    : public detail::TMissionHandler<IMissionFetchAchievementProtocol, IMissionFetchAchievementProtocolEvent> {
public:
    CMissionFetchAchievementHandler();
    bool SendRequest(uint32_t uin, uint16_t gameId, uint32_t sceneId, uint32_t timeoutMilliseconds) override;
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override;
};

class CGetMissionVersionHandler final
    : public detail::TMissionHandler<IGetMissionVersionProtocolHandler, IGetMissionVersionProtocolHandlerEvent> {
public:
    CGetMissionVersionHandler();
    bool SendRequest(uint32_t uin, uint32_t kind, uint32_t timeoutMilliseconds) override;
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override;
};

class CFetchTitleInfoHandler final
    : public detail::TMissionHandler<IFetchTitleInfoProtocolHandler, IFetchTitleInfoProtocolHandlerEvent> {
public:
    CFetchTitleInfoHandler();
    bool SendRequest(uint32_t first, uint32_t second, uint32_t third, uint32_t timeoutMilliseconds) override;
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override;
};

class CRequestConfirmAddFeedHandler final : public detail::TMissionHandler<IRequestConfirmAddFeedProtocolHandler,
                                                                           IRequestConfirmAddFeedProtocolHandlerEvent> {
public:
    CRequestConfirmAddFeedHandler();
    bool SendRequest(const void* request, uint32_t timeoutMilliseconds) override;
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override;
};

// Offers the ten classes under "Wendrop.dll" in the protocol-handler catalogue.
void RegisterMissionFeedHandlers();

}  // namespace wendrop
