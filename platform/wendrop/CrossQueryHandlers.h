#pragma once
// Stand-in of the cross query's own Wendrop.dll handler: the game-status list of one player
// (0x2002012). Its request is recorded as "SendRequest" with the 12-byte record; the answer is the
// list record (the UIN first), given by tests or raw by the scenario: at most
// kGameStatusListAnswerSize bytes, padded with zeros to that size.
//
//   handler->AnswerGameStatusList(bytes);   // OnGetGameStatusList(list) at the next pump
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdk/ISNSGetGameListProtocolHandler.h"
#include "platform/sdk/ISNSGetGameListProtocolHandlerEvent.h"
#include "platform/wendrop/StandInProtocolHandler.h"

namespace wendrop {

constexpr uint32_t kGetGameListProtocolId = 0x2012;
// The list as the module reads it: u32 UIN, u16 count, ten 12-byte games.
constexpr size_t kGameStatusListAnswerSize = 126;

class CGetGameListHandler final
    : public TStandInProtocolHandler<ISNSGetGameListProtocolHandler, ISNSGetGameListProtocolHandlerEvent> {
public:
    CGetGameListHandler();
    bool SendRequest(const void* request, uint32_t timeoutMilliseconds) override;
    // Answers the oldest pending request with the list (padded with zeros, cut to its size).
    void AnswerGameStatusList(std::vector<uint8_t> answer, uint32_t delayMilliseconds = 0);
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override;
};

// Offers the class under "Wendrop.dll" in the factory's catalogue.
void RegisterCrossQueryHandlers();

}  // namespace wendrop
