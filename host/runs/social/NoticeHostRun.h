#pragma once
// Web-game notices in the stand-in hall program. Once the module's social root is registered (its
// builder made the common-notice dispatcher), this run makes the web-game notice handler (0x90a5)
// by class id and initialises it, as the hall does, and stands in for the system-message manager
// (global 0x70003) with one that tells each message it receives. The player switches the sample game's notices on in the
// own settings file, as the settings page would. The scenario's push of a common notice
// (Wendrop.dll 0x200202d) then reaches the manager. Used by lumora-host and its test.
#include <cstdint>
#include <memory>
#include <string>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"
#include "sysmsg/standin/RecordingSystemMessageManager.h"

class IObject;
class ISNSWebGameNoticeHandler;

namespace hallsvc {
class COwnPlayerServices;
}

namespace notice_host {

using Pump = tour::Pump;

class WebGameNoticeRun : public tour::Step {
public:
    explicit WebGameNoticeRun(lumora::Hall& hall);
    ~WebGameNoticeRun();
    WebGameNoticeRun(const WebGameNoticeRun&) = delete;
    WebGameNoticeRun& operator=(const WebGameNoticeRun&) = delete;

    // After the social root's Start, before the scenario pushes: the handler, the manager 0x70003
    // and the player's switch for gameId.
    void Start(hallsvc::COwnPlayerServices& services, uint16_t gameId);
    // Pumps until a message has reached the manager (it may have come already) or `milliseconds`
    // passed.
    void WaitForMessage(uint32_t milliseconds, const Pump& pump);
    // Finalises and releases the handler and takes the manager away; before the root goes.
    void Stop();

    size_t MessageCount() const { return m_messages; }
    void Told() { ++m_messages; }

private:
    bool SwitchGameOn(hallsvc::COwnPlayerServices& services, uint16_t gameId);

    lumora::Hall& m_hall;
    RecordingSystemMessageManager m_manager;
    IObject* m_handlerObject = nullptr;
    ISNSWebGameNoticeHandler* m_handler = nullptr;
    size_t m_messages = 0;
};

}  // namespace notice_host
