#pragma once
// Stand-in of the hall's link to the player's messenger (global 0x22001): present and ready as a
// test or the hall program sets them (both true unless set), and a record of every chat, friend
// and profile call. The signature handed to OpenTempChat is kept only as its length, as the
// hall keeps no credential it does not need.
#include <cstdint>
#include <vector>

#include "platform/lumora/TGlobalService.h"
#include "platform/sdk/IMessengerService.h"

namespace hallsvc {

class CMessengerServiceStandIn final : public lumora::TGlobalService<IMessengerService> {
public:
    enum class Operation { AddFriend, ShowInfo, OpenTempChat };
    struct Call {
        Operation operation;
        uint32_t uin = 0;           // AddFriend, ShowInfo
        uint32_t mode = 0;          // AddFriend, ShowInfo
        int32_t roomKeyA = 0;       // AddFriend, ShowInfo
        int32_t roomKeyB = 0;       // AddFriend, ShowInfo
        size_t signatureUnits = 0;  // OpenTempChat: the signature's length in UTF-16 units
        uint32_t value = 0;         // OpenTempChat
    };

    CMessengerServiceStandIn() : TGlobalService(kMessengerServiceGlobalId) {}

    void Reserved4() override {}
    void Reserved5() override {}
    int32_t AddFriend(uint32_t uin, uint32_t mode, int32_t roomKeyA, int32_t roomKeyB) override;
    int32_t ShowInfo(uint32_t uin, uint32_t mode, int32_t roomKeyA, int32_t roomKeyB) override;
    int32_t IsMessengerPresent() override { return m_present ? 1 : 0; }
    int32_t IsMessengerReady() override { return m_ready ? 1 : 0; }
    // Refuses (0, nothing recorded) a null or empty signature.
    int32_t OpenTempChat(const char16_t* signature, uint32_t value) override;

    void SetPresent(bool present) { m_present = present; }
    void SetReady(bool ready) { m_ready = ready; }
    const std::vector<Call>& Calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }

private:
    int32_t RecordCardCall(Operation operation, uint32_t uin, uint32_t mode, int32_t roomKeyA, int32_t roomKeyB);

    bool m_present = true;
    bool m_ready = true;
    std::vector<Call> m_calls;
};

}  // namespace hallsvc
