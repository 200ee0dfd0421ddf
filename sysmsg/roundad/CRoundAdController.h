#pragma once
// The control of the rotating ads (0x903d), a message control without a display: it takes the
// offline messages of kind 3, parses their parameter stream (three parameters per ad: an id and a
// text each, at most ten ads) into one block, tells its listeners through OnShowRoundAd, hands the
// block out and reports an ad's use to the hall's statistics service. The stream is read only
// within ParaData: ParaLen is clamped to it.
//
// A block is overwritten by each message: AdNum is the message's ParaNum / 3 even when a read
// fails on the way, and ads not read keep what the earlier block left in them.
#include <cstdint>

#include "core/framework/HostObject.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "platform/sdk/IDecodeHelper.h"
#include "sysmsg/interfaces/IRoundAdController.h"
#include "sysmsg/interfaces/IRoundAdControllerEvent.h"
#include "sysmsg/interfaces/RoundAdInfo.h"

class CRoundAdController final
    : public IRoundAdController,
      public ILogicObjectImpl<kRoundAdControllerClassId, 1, CRoundAdController,
                              IEventProducerImpl<CRoundAdController, IRoundAdControllerEvent, ILogicObject>> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"newsystemmessage CRoundAdController";
    // The usage report of an ad: its report ids and the service tag it carries.
    static constexpr uint32_t kReportId = 94;
    static constexpr int32_t kReportServiceTag = 200;

    CRoundAdController();
    ~CRoundAdController() override;

    void OnSystemMessage(const SystemMessageInfo* message) override;
    bool Initialize() override;
    void Finalize() override;
    const RoundAdInfo* GetRoundAdInfo() override;
    void ReportStaticInfo(uint16_t adId) override;

private:
    // One parameter into text (capacity units, terminator included), its id into id; false, with
    // the log line, when either cannot be read.
    bool ReadParameter(uint16_t& id, char16_t* text, uint32_t capacity);

    RoundAdInfo m_info;
    FactoryObject<IDecodeHelper> m_reader{[](IDecodeHelper* reader) { reader->Detach(); }};
};
