/*
 * Records the requests of the lock and championship handlers and passes on their answers and
 * pushes, with no parsing on either side. A request goes through a null check and into Record, and
 * the outcome becomes 1 or 0. Delivered bytes go through FireAll to the sinks as a pointer and a
 * length, so judging their size and decoding them is the sinks' work. The function at the end ties
 * each class id to the factory that builds its handler.
 */
#include "platform/wendrop/LockedCurrencyChampionshipHandlers.h"

#include "platform/wendrop/Wendrop.h"

namespace wendrop {

namespace {
// The handlers' protocol ids are their own; the stand-ins only report them back.
constexpr uint32_t kQueryLockInfoProtocolId = 0x2020;
// Each id equals the low 16 bits of the class id named in the header: 0x2002021 gives 0x2021,
// 0x200c017 gives 0xc017.
constexpr uint32_t kRequestUnlockProtocolId = 0x2021;
constexpr uint32_t kReqChampionshipInfoProtocolId = 0xc017;
constexpr uint32_t kReqChampionshipControlProtocolId = 0xc018;
constexpr uint32_t kReceiveChampionshipNotifyInfoProtocolId = 0xc019;
constexpr uint32_t kSyncChampionshipMatchInfoProtocolId = 0xc01a;

// Goes through the unsigned uintptr_t so that a 32-bit pointer widens to 64 bits without sign
// extension. The number only tells which record was passed; nothing here reads through it.
uint64_t AddressOf(const void* record) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(record)); }
}  // namespace

CQueryLockInfoHandler::CQueryLockInfoHandler()
    : TStandInProtocolHandler(kQueryLockInfoHandlerClassId, kQueryLockInfoProtocolId) {}

int32_t CQueryLockInfoHandler::SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) {
    // Null is turned down before Record is called. A zero length with a non-null record still goes
    // through.
    if (!record) return 0;
    return Record("SendRequest", record, length, timeoutMilliseconds) != 0;
}

bool CQueryLockInfoHandler::DeliverAnswerBytes(const std::vector<uint8_t>& bytes) {
    // An empty answer is delivered too, with length 0; data() may then be null, so a sink must
    // look at the length first. The bytes belong to the vector, and a sink that needs them later
    // has to copy them.
    const uint32_t length = static_cast<uint32_t>(bytes.size());
    FireAll([&](IQueryLockInfoProtocolHandlerEvent& sink) { sink.OnQueryLockInfoResult(bytes.data(), length); });
    // True means the bytes were handed over, not that they were well formed.
    return true;
}

CRequestUnlockHandler::CRequestUnlockHandler()
    : TStandInProtocolHandler(kRequestUnlockHandlerClassId, kRequestUnlockProtocolId) {}

int32_t CRequestUnlockHandler::SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) {
    if (!record) return 0;
    return Record("SendRequest", record, length, timeoutMilliseconds) != 0;
}

bool CRequestUnlockHandler::DeliverAnswerBytes(const std::vector<uint8_t>& bytes) {
    const uint32_t length = static_cast<uint32_t>(bytes.size());
    FireAll([&](IRequestUnlockProtocolHandlerEvent& sink) { sink.OnRequestUnlockResult(bytes.data(), length); });
    return true;
}

CReqChampionshipInfoHandler::CReqChampionshipInfoHandler()
    : TStandInProtocolHandler(kReqChampionshipInfoHandlerClassId, kReqChampionshipInfoProtocolId) {}

int32_t CReqChampionshipInfoHandler::SendRequest(const void* request, uint32_t word, uint32_t timeoutMilliseconds) {
    if (!request) return 0;
    // The arguments are {word, address}, the reverse of the parameter order. word is kept as a
    // plain argument and not taken for a length, which is why the byte part is null and 0.
    return Record("SendRequest", nullptr, 0, timeoutMilliseconds, {word, AddressOf(request)}) != 0;
}

bool CReqChampionshipInfoHandler::DeliverAnswerBytes(const std::vector<uint8_t>& bytes) {
    const uint32_t length = static_cast<uint32_t>(bytes.size());
    FireAll([&](IReqChampionshipInfoProtocolHandlerEvent& sink) {
        sink.OnReqChampionshipInfoResult(bytes.data(), length);
    });
    return true;
}

CReqChampionshipControlHandler::CReqChampionshipControlHandler()
    : TStandInProtocolHandler(kReqChampionshipControlHandlerClassId, kReqChampionshipControlProtocolId) {}

// Unlike the information and sync handlers, this one overrides no delivery method, so answer bytes
// for it get whatever the base class does with them.
int32_t CReqChampionshipControlHandler::SendRequest(const void* request, uint32_t word, uint32_t timeoutMilliseconds) {
    if (!request) return 0;
    return Record("SendRequest", nullptr, 0, timeoutMilliseconds, {word, AddressOf(request)}) != 0;
}

CSyncChampionshipMatchInfoHandler::CSyncChampionshipMatchInfoHandler()
    : TStandInProtocolHandler(kSyncChampionshipMatchInfoHandlerClassId, kSyncChampionshipMatchInfoProtocolId) {}

int32_t CSyncChampionshipMatchInfoHandler::SendRequest(const void* request, uint32_t word,
                                                       uint32_t timeoutMilliseconds) {
    // Without this check AddressOf would turn null into address 0 and the call would be recorded
    // like a real request.
    if (!request) return 0;
    return Record("SendRequest", nullptr, 0, timeoutMilliseconds, {word, AddressOf(request)}) != 0;
}

bool CSyncChampionshipMatchInfoHandler::DeliverAnswerBytes(const std::vector<uint8_t>& bytes) {
    const uint32_t length = static_cast<uint32_t>(bytes.size());
    FireAll([&](ISyncChampionshipMatchInfoProtocolHandlerEvent& sink) {
        sink.OnSyncChampionshipMatchInfoResult(bytes.data(), length);
    });
    return true;
}

CReceiveChampionshipNotifyInfoHandler::CReceiveChampionshipNotifyInfoHandler()
    : TStandInProtocolHandler(kReceiveChampionshipNotifyInfoHandlerClassId, kReceiveChampionshipNotifyInfoProtocolId) {}

// Pushes arrive without a request, so this class overrides only the push delivery and sends
// nothing.
bool CReceiveChampionshipNotifyInfoHandler::DeliverPushBytes(const std::vector<uint8_t>& bytes) {
    const uint32_t length = static_cast<uint32_t>(bytes.size());
    FireAll([&](IReceiveChampionshipNotifyInfoProtocolHandlerEvent& sink) {
        sink.OnReceiveChampionshipNotifyInfo(bytes.data(), length);
    });
    return true;
}

// Each id must be the one that the class's constructor passes to its base, or the catalogue would
// build a handler that carries a different id from the one asked for.
void RegisterLockedCurrencyChampionshipHandlers() {
    RegisterHandlerClass(kWendropModule, kQueryLockInfoHandlerClassId, MakeHandler<CQueryLockInfoHandler>);
    RegisterHandlerClass(kWendropModule, kRequestUnlockHandlerClassId, MakeHandler<CRequestUnlockHandler>);
    RegisterHandlerClass(kWendropModule, kReqChampionshipInfoHandlerClassId, MakeHandler<CReqChampionshipInfoHandler>);
    RegisterHandlerClass(kWendropModule, kReqChampionshipControlHandlerClassId,
                         MakeHandler<CReqChampionshipControlHandler>);
    RegisterHandlerClass(kWendropModule, kSyncChampionshipMatchInfoHandlerClassId,
                         MakeHandler<CSyncChampionshipMatchInfoHandler>);
    RegisterHandlerClass(kWendropModule, kReceiveChampionshipNotifyInfoHandlerClassId,
                         MakeHandler<CReceiveChampionshipNotifyInfoHandler>);
}

}  // namespace wendrop
