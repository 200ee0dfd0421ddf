#pragma once
// Web-game notices in the stand-in hall program. Once the module's social root is registered (its
// builder made the common-notice dispatcher) and the system-message builder has made the manager
// (global 0x70003), this run makes the web-game notice handler (0x90a5) by class id and initialises
// it, as the hall does, and adds a control to the manager that tells each web-game message (type 19).
// The player switches the sample game's notices on in the own settings file, as the settings page
// would. The scenario's push of a common notice (Wendrop.dll 0x200202d) then reaches that control
// through the manager's dispatch. Used by lumora-host and its test.
#include <cstdint>
#include <memory>
#include <string>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"
#include "sysmsg/interfaces/ISystemMessageController.h"

class IObject;
class ISNSWebGameNoticeHandler;
class ISystemMessageManager;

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

    // After the social root's Start and the manager's, before the scenario pushes: the handler,
    // the telling control on the manager and the player's switch for gameId.
    void Start(hallsvc::COwnPlayerServices& services, ISystemMessageManager* manager, uint16_t gameId);
    // Pumps until a message has reached the manager (it may have come already) or `milliseconds`
    // passed.
    void WaitForMessage(uint32_t milliseconds, const Pump& pump);
    // The module's web-game tip of the message, as the player sees it (caption, text link, watch
    // button, picture); the player ticks "no more notices of this game" and closes it, and the
    // written setting is printed.
    void PlayTip(uint32_t milliseconds, const Pump& pump, uint16_t gameId);
    // The hall quits: asked first, then told; the opt-out report the statistics service got.
    void Quit();
    // Finalises and releases the handler and takes the control off the manager; before the root
    // and the manager go.
    void Stop();

    size_t MessageCount() const { return m_messages; }
    void Told() { ++m_messages; }

private:
    // Tells every message the manager offers it.
    class TellingControl final : public ISystemMessageController {
    public:
        explicit TellingControl(WebGameNoticeRun& run) : m_run(run) {}
        virtual ~TellingControl() = default;
        void OnSystemMessage(const SystemMessageInfo* message) override;
        bool Initialize() override { return true; }
        void Finalize() override {}

    private:
        WebGameNoticeRun& m_run;
    };

    bool SwitchGameOn(hallsvc::COwnPlayerServices& services, uint16_t gameId);
    void Tell(const SystemMessageInfo& message);

    lumora::Hall& m_hall;
    TellingControl m_control{*this};
    ISystemMessageManager* m_manager = nullptr;  // borrowed from the hall's registry
    IObject* m_handlerObject = nullptr;
    ISNSWebGameNoticeHandler* m_handler = nullptr;
    size_t m_messages = 0;
    std::u16string m_userFile;  // the player's Config.ini, once switched on
};

}  // namespace notice_host
