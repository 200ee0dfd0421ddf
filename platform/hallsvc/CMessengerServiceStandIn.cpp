#include "platform/hallsvc/CMessengerServiceStandIn.h"

namespace hallsvc {

namespace {
// The longest signature the messenger takes, in UTF-16 units; a longer text is no signature.
constexpr size_t kMaxSignatureUnits = 4096;
}  // namespace

int32_t CMessengerServiceStandIn::AddFriend(uint32_t uin, uint32_t mode, int32_t roomKeyA, int32_t roomKeyB) {
    return RecordCardCall(Operation::AddFriend, uin, mode, roomKeyA, roomKeyB);
}

int32_t CMessengerServiceStandIn::ShowInfo(uint32_t uin, uint32_t mode, int32_t roomKeyA, int32_t roomKeyB) {
    return RecordCardCall(Operation::ShowInfo, uin, mode, roomKeyA, roomKeyB);
}

int32_t CMessengerServiceStandIn::RecordCardCall(Operation operation, uint32_t uin, uint32_t mode, int32_t roomKeyA,
                                                 int32_t roomKeyB) {
    Call call{operation};
    call.uin = uin;
    call.mode = mode;
    call.roomKeyA = roomKeyA;
    call.roomKeyB = roomKeyB;
    m_calls.push_back(call);
    return 1;
}

int32_t CMessengerServiceStandIn::OpenTempChat(const char16_t* signature, uint32_t value) {
    if (!signature) return 0;
    size_t units = 0;
    while (units < kMaxSignatureUnits && signature[units] != 0) ++units;
    if (units == 0 || units == kMaxSignatureUnits) return 0;
    Call call{Operation::OpenTempChat};
    call.signatureUnits = units;
    call.value = value;
    m_calls.push_back(call);
    return 1;
}

}  // namespace hallsvc
