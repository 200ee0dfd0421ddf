/*
 * Answers queries from members that tests set, and logs the calls that would open a page or set
 * the mission number in one list, in call order. Setting a value and announcing it are separate
 * steps: the setters fire no event, and the Fire methods leave the stored values alone.
 */
#pragma once
// Stand-in of the hall's platform missions (global 0x70034): switches, counters and value set by
// tests, every page opened and every mission number set recorded as a text
// ("mission:<page>,<source>,<flags>", "signin", "missionnum:<first>,<second>").
#include <string>
#include <vector>

#include "platform/kernel32/CodePage.h"
#include "platform/lumora/StandInProducer.h"
#include "platform/lumora/TGlobalService.h"
#include "platform/sdk/IPlatMissionManager.h"

namespace lumora {

class PlatMissionManagerStandIn final : public TProducerPart<TGlobalService<IPlatMissionManager>> {
public:
    PlatMissionManagerStandIn() : TProducerPart(kPlatMissionManagerGlobalId) {}

    void Reserved4() override {}
    void Reserved5() override {}
    void Reserved6() override {}
    void Reserved7() override {}
    // Only recorded; the counts that GetMissionCounts answers do not change.
    void SetMissionNum(int32_t first, int32_t second) override {
        m_calls.push_back("missionnum:" + std::to_string(first) + "," + std::to_string(second));
    }
    void Reserved9() override {}
    void Reserved10() override {}
    void Reserved11() override {}
    void Reserved12() override {}
    void Reserved13() override {}
    void Reserved14() override {}
    int32_t IsPlatformEnabled() override { return m_enabled; }
    // Either pointer may be null when the caller wants just one of the counts.
    void GetMissionCounts(int32_t* canAward, int32_t* inProcess) override {
        if (canAward) *canAward = m_canAward;
        if (inProcess) *inProcess = m_inProcess;
    }
    int32_t GetMissionValue() override { return m_value; }
    void OpenMissionPage(int32_t page, const char16_t* source, int32_t flags) override {
        m_calls.push_back("mission:" + std::to_string(page) + "," + Text(source) + "," + std::to_string(flags));
    }
    void OpenSignIn() override { m_calls.push_back("signin"); }
    int32_t IsPlatLevelEnabled() override { return m_levelEnabled; }

    void SetEnabled(int32_t enabled) { m_enabled = enabled; }
    void SetPlatLevelEnabled(int32_t enabled) { m_levelEnabled = enabled; }
    void SetCounts(int32_t canAward, int32_t inProcess) { m_canAward = canAward, m_inProcess = inProcess; }
    void SetValue(int32_t value) { m_value = value; }
    // The value goes to the sinks only. After SetValue(5) and FireValueChanged(7), GetMissionValue
    // still answers 5, so a test whose sink reads the value back should call SetValue first.
    void FireValueChanged(int32_t value) { m_producer.Fire(&IPlatMissionManagerEvent::OnMissionValueChanged, value); }
    void FireStateChanged(int32_t value) { m_producer.Fire(&IPlatMissionManagerEvent::OnMissionStateChanged, value); }
    const std::vector<std::string>& Calls() const { return m_calls; }

private:
    // A null source is logged as "(null)", so OpenMissionPage(1, nullptr, 0) gives
    // "mission:1,(null),0".
    static std::string Text(const char16_t* text) { return text ? win::Utf16ToUtf8(text) : std::string("(null)"); }

    // Both switches start on, so a test has to turn them off to see the disabled case; counts and
    // value start at zero.
    int32_t m_enabled = 1;
    int32_t m_levelEnabled = 1;
    int32_t m_canAward = 0;
    int32_t m_inProcess = 0;
    int32_t m_value = 0;
    std::vector<std::string> m_calls;
};

}  // namespace lumora
