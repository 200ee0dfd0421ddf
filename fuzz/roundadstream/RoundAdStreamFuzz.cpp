// Input: u16 ParaNum, u32 ParaLen, u32 ShowDuration, then ParaData (the rest, at most its 4100
// bytes). The offline message lives in a block of exactly its size, so a read past ParaData is
// caught; the round-ad control parses it twice (the second block over the first) and the block it
// hands out keeps at most ten ads, each text terminated within its field.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "fuzz/support/FuzzHall.h"
#include "platform/tessaly2/Tessaly2.h"
#include "sysmsg/interfaces/OfflineMessage.h"
#include "sysmsg/roundad/CRoundAdController.h"

namespace {

using fuzzsupport::Check;

bool Terminated(const char16_t* text, size_t units) {
    for (size_t i = 0; i < units; ++i)
        if (text[i] == 0) return true;
    return false;
}

void Offer(CRoundAdController& ads, const uint8_t* record) {
    SystemMessageInfo message;
    message.nType = kOfflineMessageType;
    message.pRawRecord = record;
    message.nRawLength = static_cast<uint32_t>(OfflineMessage::kSize);
    ads.OnSystemMessage(&message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzsupport::FuzzHall& hall = fuzzsupport::FuzzHall::Get();
    static bool once = [] {
        tessaly2::RegisterClasses();
        hall.Register<CRoundAdController>(kRoundAdControllerClassId);
        return true;
    }();
    (void)once;
    fuzzsupport::FuzzInput in(data, size);
    std::unique_ptr<uint8_t[]> record(new uint8_t[OfflineMessage::kSize]());
    const uint16_t paraNum = in.U16();
    const uint32_t paraLen = in.U32();
    const uint32_t showDuration = in.U32();
    const uint32_t kind = OfflineMessage::kRoundAd;
    std::memcpy(record.get() + OfflineMessage::MsgKind::kOffset, &kind, 4);
    std::memcpy(record.get() + OfflineMessage::ShowDuration::kOffset, &showDuration, 4);
    std::memcpy(record.get() + OfflineMessage::ParaNum::kOffset, &paraNum, 2);
    std::memcpy(record.get() + OfflineMessage::ParaLen::kOffset, &paraLen, 4);
    const auto parameters = in.Bytes(OfflineMessage::ParaData::kSize);
    if (!parameters.empty())
        std::memcpy(record.get() + OfflineMessage::ParaData::kOffset, parameters.data(), parameters.size());

    auto* ads = hall.Create<CRoundAdController>(kRoundAdControllerClassId);
    Check(ads != nullptr, "the control was not made");
    (void)ads->Initialize();
    hall.Deliver([&] {
        Offer(*ads, record.get());
        Offer(*ads, record.get());
    });
    if (const RoundAdInfo* info = ads->GetRoundAdInfo()) {
        Check(info->AdNum > 0 && info->AdNum <= RoundAdInfo::kMaxAds, "more ads than the block holds");
        Check(info->AdNum == paraNum / 3 || info->AdNum == RoundAdInfo::kMaxAds, "the ads are ParaNum / 3");
        for (const RoundAdItem& ad : info->ads)
            Check(Terminated(ad.Text1, 256) && Terminated(ad.Text2, 1024) && Terminated(ad.Text3, 1024),
                  "an ad's text runs past its field");
    }
    ads->Finalize();
    hall.Release(ads);
    hall.CheckNothingLeft();
    return 0;
}
