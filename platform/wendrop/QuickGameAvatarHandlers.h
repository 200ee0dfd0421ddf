#pragma once
// Stand-ins of the Wendrop.dll handlers of the quick-game lookup (0x2002056) and of other players'
// avatar profiles (0x2002011). Requests are recorded as "SendRequest" with the request record's
// bytes (172 and 12). Answers reach the sinks as bytes and length: tests give any bytes through
// AnswerRecord; raw answers of the scenario may be shorter than the record and are padded with
// zeros to its size (a longer one is refused), so a scenario line names only the leading fields.
//
//   quickGame->AnswerRecord(bytes);   // OnGetQuickGameInfo(bytes, length) at the next pump
//   avatar->AnswerRecord(bytes);      // OnResponseAvatarProfile(bytes, length)
#include <cstdint>
#include <vector>

#include "platform/sdk/IAppQuickGameProtocolHandler.h"
#include "platform/sdk/IAppQuickGameProtocolHandlerEvent.h"
#include "platform/sdk/IObject.h"
#include "platform/sdk/IRequestOthersAvatarProfileProtocol.h"
#include "platform/sdk/IRequestOthersAvatarProfileProtocolEvent.h"
#include "platform/wendrop/StandInProtocolHandler.h"

namespace wendrop {

constexpr uint32_t kAppQuickGameProtocolId = 0x2056;
constexpr uint32_t kOthersAvatarProtocolId = 0x2011;

class CAppQuickGameHandler final
    : public TStandInProtocolHandler<IAppQuickGameProtocolHandler, IAppQuickGameProtocolHandlerEvent> {
public:
    CAppQuickGameHandler();
    bool SendRequest(const void* request, uint32_t timeoutMilliseconds) override;
    // Answers the oldest pending request with the bytes as they are.
    void AnswerRecord(std::vector<uint8_t> bytes, uint32_t delayMilliseconds = 0);
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override;
};

class COthersAvatarHandler final
    : public TStandInProtocolHandler<IRequestOthersAvatarProfileProtocol, IRequestOthersAvatarProfileProtocolEvent> {
public:
    COthersAvatarHandler();
    void SetProfileTextService(IObject* service) override { m_profileTextService = service; }
    void Close() override { m_closed = true; }
    bool SendRequest(uint32_t timeoutMilliseconds, const void* request) override;
    void AnswerRecord(std::vector<uint8_t> bytes, uint32_t delayMilliseconds = 0);
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override;

    IObject* ProfileTextService() const { return m_profileTextService; }
    bool IsClosed() const { return m_closed; }

private:
    IObject* m_profileTextService = nullptr;
    bool m_closed = false;
};

// Offers both classes under "Wendrop.dll" in the protocol-handler catalogue.
void RegisterQuickGameAvatarHandlers();

}  // namespace wendrop
