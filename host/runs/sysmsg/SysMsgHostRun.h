#pragma once
// The system messages in the stand-in hall program: once the social root is up, the hall makes the
// module's system-message builder (0x9020) by class id and initialises it with the own-player
// area's main view; the builder makes the manager, registers it as global 0x70003 and registers
// the message controls the module has. The run tells which those are, listens to the message
// centre the manager keeps and tells, per service that changed, the unread count of each of its
// sub-services and whether it has news (TellCentre tells them again, for every service told so far);
// at shut-down it finalises and releases the builder. Once
// the scenario's system-message list (a type-1 message and a type-2 top tip) has come, it prints
// the enter-hall box, answers it OK (the hall prints the command the box's button runs), lets the
// player enter the room of "Config\SampleRoom.ini" and prints the top tips the room's
// advertisement strip received. Used by lumora-host.
//
//   sysmsg_host::SystemMessageRun messages(hall);
//   messages.Start(area.MainView());   // before anything sends a message
//   ... messages.Manager() ...
//   messages.PlayHallMessages(5000, pump);   // once the player is in the sample room's hall
//   messages.Stop();                   // after the sources of messages have gone
#include <cstdint>
#include <memory>
#include <vector>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"
#include "sysmsg/interfaces/IMsgCenterControllerEvent.h"
#include "sysmsg/interfaces/ISystemMessageController.h"

class IEventProducer;
class IMsgCenterController;
class IObject;
class INewSystemMessageBuilder;
class ISystemMessageManager;
namespace KIV {
class IRootView;
}

namespace hallsvc {
class CRoomCollectionStandIn;
}

namespace sysmsg_host {

class SystemMessageRun : public tour::Step {
public:
    explicit SystemMessageRun(lumora::Hall& hall);
    ~SystemMessageRun();
    SystemMessageRun(const SystemMessageRun&) = delete;
    SystemMessageRun& operator=(const SystemMessageRun&) = delete;

    void Start(KIV::IRootView* mainView);
    // The manager at global 0x70003, or null.
    ISystemMessageManager* Manager() const;
    // Pumps until the enter-hall box is open or `milliseconds` passed, prints and answers it, then
    // enters the sample room and prints its top tips.
    void PlayHallMessages(uint32_t milliseconds, const tour::Pump& pump);
    // The message centre's unread counts again, per service told so far, in the order first told.
    void TellCentre();
    void Stop();

private:
    // Offered every message after the module's controls: notes the box an enter-hall message
    // opened (the newest box showing the message's text).
    class BoxWatch final : public ISystemMessageController {
    public:
        explicit BoxWatch(SystemMessageRun& run) : m_run(run) {}
        virtual ~BoxWatch() = default;
        void OnSystemMessage(const SystemMessageInfo* message) override;
        bool Initialize() override { return true; }
        void Finalize() override {}

    private:
        SystemMessageRun& m_run;
    };

    class CentreSink final : public IMsgCenterControllerEvent {
    public:
        explicit CentreSink(SystemMessageRun& run) : m_run(run) {}
        virtual ~CentreSink() = default;
        int32_t IsValid() override { return 1; }
        void OnMsgCenterChanged(const uint32_t* serviceTag) override;

    private:
        SystemMessageRun& m_run;
    };

    void TellService(uint32_t serviceTag);

    lumora::Hall& m_hall;
    // The hall's rooms are there before the hall's own objects, as the room top tips need them.
    std::unique_ptr<hallsvc::CRoomCollectionStandIn> m_ownRooms;
    BoxWatch m_watch{*this};
    uint32_t m_enterHallBox = 0;  // the box id, 0 before one opened
    CentreSink m_centreSink{*this};
    IMsgCenterController* m_centre = nullptr;  // the manager's, while the sink is on it
    std::vector<uint32_t> m_toldServices;
    IObject* m_object = nullptr;
    INewSystemMessageBuilder* m_builder = nullptr;
};

}  // namespace sysmsg_host
