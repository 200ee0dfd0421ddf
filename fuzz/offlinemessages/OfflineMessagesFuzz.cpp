// Input: at most 40 ops, each an op byte (its value modulo 5) and its operands:
//   0 fetch answer      1 offline push      3 message-centre push: a length word and the bytes
//   2 message-centre answer: a length word n, then the bytes of a 72212 + (n % 1000) * 20 byte
//     answer: a u16 count of services (each 2248 bytes, its first word the service tag, then 64
//     zero, then a u32 sub-service count and 32 sub-service tags), the u16 MsgNum and n % 1000
//     messages (five u32 each)
//   4 clock step (byte: that many 100 ms)
// The real manager, with the real round-ad and message-centre controls registered, hears the five
// stand-in handlers over the social root's stand-in host. No record is read past the bytes
// delivered, each handed-out block and list keeps within its bounds, and at the end everything is
// given back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/support/FuzzHall.h"
#include "platform/hallsvc/CSNSSystemStandIn.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/wendrop/OfflineMessageHandlers.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/StandInObject.h"
#include "sysmsg/manager/CSystemMessageManager.h"
#include "sysmsg/msgcenter/CMsgCenterController.h"
#include "sysmsg/roundad/CRoundAdController.h"

namespace {

using fuzzsupport::Check;
using fuzzsupport::FuzzInput;

constexpr size_t kMaxOps = 40;

struct Stage {
    Stage() {
        auto& hall = fuzzsupport::FuzzHall::Get();
        hall.Hall().Context().SetProtocolHandlerFactory(network.Factory());
        tessaly2::RegisterClasses();
        wendrop::RegisterOfflineMessageHandlers();
        hall.Register<CSystemMessageManager>(kSystemMessageManagerClassId);
        hall.Register<CRoundAdController>(kRoundAdControllerClassId);
        hall.Register<CMsgCenterController>(kMsgCenterControllerClassId);
        hall.Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, &social);
    }
    wendrop::StandInNetworkScope network;
    hallsvc::CSNSSystemStandIn social;
};

wendrop::StandInHandlerCore* Handler(uint32_t classId) {
    return wendrop::FindLatest<wendrop::StandInHandlerCore>(classId);
}

std::vector<uint8_t> CentreAnswer(FuzzInput& in) {
    const uint16_t n = in.U16() % 1000;
    std::vector<uint8_t> bytes(72212 + size_t{n} * 20, 0);
    const uint16_t services = in.U16();
    std::memcpy(bytes.data() + 268, &services, 2);
    for (size_t i = 0; i < std::min<size_t>(services, 32) && !in.Empty(); ++i) {
        const size_t base = 272 + i * 2248;
        const uint32_t tag = in.Byte() % 4 == 0 ? 300u : 100u;
        const uint32_t subCount = in.Byte();
        std::memcpy(bytes.data() + base, &tag, 4);
        std::memcpy(bytes.data() + base + 68, &subCount, 4);
        for (size_t j = 0; j < 32; ++j) {
            const uint32_t subTag = in.Byte();
            std::memcpy(bytes.data() + base + 72 + j * 68, &subTag, 4);
        }
    }
    const uint16_t msgNum = in.U16();
    std::memcpy(bytes.data() + 72208, &msgNum, 2);
    for (size_t i = 0; i < n && !in.Empty(); ++i)
        for (size_t w = 0; w < 5; ++w) {
            const uint32_t word = w == 1 ? (in.Byte() & 1 ? 300u : 100u) : in.Byte();
            std::memcpy(bytes.data() + 72212 + i * 20 + w * 4, &word, 4);
        }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& hall = fuzzsupport::FuzzHall::Get();
    static Stage stage;
    FuzzInput in(data, size);

    auto* manager = hall.Create<CSystemMessageManager>(kSystemMessageManagerClassId);
    auto* ads = hall.Create<CRoundAdController>(kRoundAdControllerClassId);
    auto* centre = hall.Create<CMsgCenterController>(kMsgCenterControllerClassId);
    Check(manager && ads && centre, "an object was not made");
    (void)ads->Initialize();
    manager->AddController(ads);
    manager->AddController(centre);
    hall.Deliver([&] { Check(manager->Initialize(), "the manager did not start its handler"); });
    tessaly2::ManualClock& clock = stage.network.Clock();

    for (size_t n = 0; n < kMaxOps && !in.Empty(); ++n) {
        const uint8_t op = in.Byte() % 5;
        switch (op) {
            case 0:
                if (auto* fetch = Handler(kFetchOfflineMessageHandlerClassId))
                    (void)fetch->AnswerBytesAfter(0, in.Sized(65535));
                break;
            case 1:
                if (auto* push = Handler(kNotifyOfflineMessageHandlerClassId)) push->PushBytesAfter(0, in.Sized(65535));
                break;
            case 2:
                if (auto* purpose = Handler(kReqOfflineMessagePurposeHandlerClassId))
                    (void)purpose->AnswerBytesAfter(0, CentreAnswer(in));
                break;
            case 3:
                if (auto* push = Handler(kNotifyOfflineMsgPurposeHandlerClassId))
                    push->PushBytesAfter(0, in.Sized(4096));
                break;
            default:
                clock.Advance(uint32_t{in.Byte()} * 100);
                break;
        }
        clock.Advance(0);
    }

    if (const RoundAdInfo* info = ads->GetRoundAdInfo())
        Check(info->AdNum > 0 && info->AdNum <= RoundAdInfo::kMaxAds, "more ads than the block holds");
    uint32_t tags[32];
    for (uint32_t service : {100u, 300u}) {
        const int32_t count = centre->GetSubServiceTagNum(service, tags);
        Check(count >= 0 && count <= 32, "more sub-services than a service holds");
        for (int32_t i = 0; i < count; ++i) {
            Check(centre->GetSubServiceMsgNum(service, tags[i]) >= 0, "a negative unread count");
            Check(centre->GetSubServiceInfo(service, tags[i]) != nullptr, "a listed sub-service without data");
        }
        Check(centre->HasNewMessage(service) <= 1, "a flag other than 0 or 1");
    }

    manager->RemoveController(ads);
    manager->RemoveController(centre);
    manager->Finalize();
    ads->Finalize();
    hall.Release(centre);
    hall.Release(ads);
    hall.Release(manager);
    clock.Advance(60000);
    Check(wendrop::LiveStandInCount() == 0, "a handler was left behind");
    hall.CheckNothingLeft();
    return 0;
}
