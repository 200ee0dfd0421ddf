#pragma once
// Stand-ins of the Wendrop.dll handlers of locked currency and championships: the locked-currency
// query (0x2002020) and unlock request (0x2002021), the championship information (0x200c017),
// control (0x200c018) and match-information sync (0x200c01a) requests, and the championship
// notice pushes (0x200c019). Locked-currency requests are recorded as "SendRequest" with the
// record's bytes; a championship request's record belongs to the room and has no size here, so it
// is recorded as "SendRequest" with the arguments {word, the record's address} and no bytes.
// Answers and pushes are raw bytes, handed to the sinks as they are, length and all:
//
//   query->AnswerBytesAfter(0, answer);     // OnQueryLockInfoResult(answer, length)
//   notify->PushBytesAfter(0, push);        // OnReceiveChampionshipNotifyInfo(push, length)
#include <cstdint>
#include <vector>

#include "platform/sdk/IQueryLockInfoProtocolHandler.h"
#include "platform/sdk/IQueryLockInfoProtocolHandlerEvent.h"
#include "platform/sdk/IReceiveChampionshipNotifyInfoProtocolHandler.h"
#include "platform/sdk/IReceiveChampionshipNotifyInfoProtocolHandlerEvent.h"
#include "platform/sdk/IReqChampionshipControlProtocolHandler.h"
#include "platform/sdk/IReqChampionshipControlProtocolHandlerEvent.h"
#include "platform/sdk/IReqChampionshipInfoProtocolHandler.h"
#include "platform/sdk/IReqChampionshipInfoProtocolHandlerEvent.h"
#include "platform/sdk/IRequestUnlockProtocolHandler.h"
#include "platform/sdk/IRequestUnlockProtocolHandlerEvent.h"
#include "platform/sdk/ISyncChampionshipMatchInfoProtocolHandler.h"
#include "platform/sdk/ISyncChampionshipMatchInfoProtocolHandlerEvent.h"
#include "platform/wendrop/StandInProtocolHandler.h"

namespace wendrop {

class CQueryLockInfoHandler final
    : public TStandInProtocolHandler<IQueryLockInfoProtocolHandler, IQueryLockInfoProtocolHandlerEvent> {
public:
    CQueryLockInfoHandler();
    int32_t SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) override;
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override;
};

class CRequestUnlockHandler final
    : public TStandInProtocolHandler<IRequestUnlockProtocolHandler, IRequestUnlockProtocolHandlerEvent> {
public:
    CRequestUnlockHandler();
    int32_t SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) override;
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override;
};

class CReqChampionshipInfoHandler final
    : public TStandInProtocolHandler<IReqChampionshipInfoProtocolHandler, IReqChampionshipInfoProtocolHandlerEvent> {
public:
    CReqChampionshipInfoHandler();
    int32_t SendRequest(const void* request, uint32_t word, uint32_t timeoutMilliseconds) override;
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override;
};

class CReqChampionshipControlHandler final
    : public TStandInProtocolHandler<IReqChampionshipControlProtocolHandler,
                                     IReqChampionshipControlProtocolHandlerEvent> {
public:
    CReqChampionshipControlHandler();
    int32_t SendRequest(const void* request, uint32_t word, uint32_t timeoutMilliseconds) override;
};

class CSyncChampionshipMatchInfoHandler final
    : public TStandInProtocolHandler<ISyncChampionshipMatchInfoProtocolHandler,
                                     ISyncChampionshipMatchInfoProtocolHandlerEvent> {
public:
    CSyncChampionshipMatchInfoHandler();
    int32_t SendRequest(const void* request, uint32_t word, uint32_t timeoutMilliseconds) override;
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override;
};

class CReceiveChampionshipNotifyInfoHandler final
    : public TStandInProtocolHandler<IReceiveChampionshipNotifyInfoProtocolHandler,
                                     IReceiveChampionshipNotifyInfoProtocolHandlerEvent> {
public:
    CReceiveChampionshipNotifyInfoHandler();
    bool DeliverPushBytes(const std::vector<uint8_t>& bytes) override;
};

// Offers the six classes under "Wendrop.dll" in the protocol-handler catalogue.
void RegisterLockedCurrencyChampionshipHandlers();

}  // namespace wendrop
