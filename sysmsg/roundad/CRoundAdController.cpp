#include "sysmsg/roundad/CRoundAdController.h"

#include <algorithm>

#include "platform/sdk/IStatReportCenter.h"
#include "platform/sdk/StatReportInfo.h"
#include "platform/tessaly2/Tessaly2.h"
#include "sysmsg/interfaces/OfflineMessage.h"

namespace {
constexpr int32_t kParametersPerAd = 3;
}  // namespace

CRoundAdController::CRoundAdController() : m_info{} {}

CRoundAdController::~CRoundAdController() = default;

bool CRoundAdController::Initialize() {
    if (!m_reader) {
        IDecodeHelper* reader = nullptr;
        if (CreateObjectByFactory(tessaly2::kModuleName, tessaly2::kDecodeHelperClassId, reader) && reader)
            m_reader.Reset(reader);
        else
            LogError(u"RoundAdController::Initialize no parameter-stream reader");
    }
    return true;
}

void CRoundAdController::Finalize() { m_reader.Reset(); }

bool CRoundAdController::ReadParameter(uint16_t& id, char16_t* text, uint32_t capacity) {
    if (!m_reader->ReadU16(&id) || !m_reader->ReadText(text, capacity)) {
        LogError(u"[OfflineMsg] Paser Param Failed!");  // text as the hall logs it
        return false;
    }
    LogTrace(u"[OfflineMsg] ParaID %d, ParaStr: %s", id, text);
    return true;
}

void CRoundAdController::OnSystemMessage(const SystemMessageInfo* message) {
    if (!message || message->nType != kOfflineMessageType || !message->pRawRecord) return;
    const RecordView<OfflineMessage> record(message->pRawRecord, message->nRawLength);
    if (!record.IsComplete() || record.Get<OfflineMessage::MsgKind>() != OfflineMessage::kRoundAd) return;

    const uint8_t* parameters = static_cast<const uint8_t*>(message->pRawRecord) + OfflineMessage::ParaData::kOffset;
    const uint32_t length = OfflineMessage::ClampedParaLen(record.Get<OfflineMessage::ParaLen>());
    bool reading = m_reader && m_reader->Attach(parameters, length);

    const uint16_t paraNum = record.Get<OfflineMessage::ParaNum>();
    m_info.ShowDuration = record.Get<OfflineMessage::ShowDuration>();
    m_info.AdNum = static_cast<int16_t>(std::min<int32_t>(paraNum / kParametersPerAd, RoundAdInfo::kMaxAds));
    LogTrace(u"[OfflineMsg] ShowDuration %d, ParaNum: %d, AdNum: %d", m_info.ShowDuration, paraNum,
             paraNum / kParametersPerAd);
    for (int16_t i = 0; reading && i < m_info.AdNum; ++i) {
        RoundAdItem& ad = m_info.ads[i];
        uint16_t scratch = 0;
        reading = ReadParameter(ad.AdID, ad.Text1, std::size(ad.Text1)) &&
                  ReadParameter(scratch, ad.Text2, std::size(ad.Text2)) &&
                  ReadParameter(scratch, ad.Text3, std::size(ad.Text3));
    }
    if (m_reader) m_reader->Detach();
    // Also after a failed read: the ads read before it are in the block.
    if (paraNum != 0) FireEvent(&IRoundAdControllerEvent::OnShowRoundAd);
}

const RoundAdInfo* CRoundAdController::GetRoundAdInfo() {
    return m_info.ShowDuration != 0 && m_info.AdNum != 0 ? &m_info : nullptr;
}

void CRoundAdController::ReportStaticInfo(uint16_t adId) {
    auto* centre = GetGlobalObject<IStatReportCenter>(kStatReportCenterGlobalId);
    if (!centre) return;
    LogTrace(u"[OfflineMsg] RoundAd ReportStaticInfo type is %d, MsgServiceTag %d, AdID %d", kReportId,
             kReportServiceTag, adId);
    StatReportInfo report;
    report.Start(kReportId, kReportId);
    report.SetValues({kReportServiceTag, adId});
    (void)centre->ReportData(report.data());
}
