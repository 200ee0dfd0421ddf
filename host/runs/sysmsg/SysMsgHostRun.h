#pragma once
// The system messages in the stand-in hall program: once the social root is up, the hall makes the
// module's system-message builder (0x9020) by class id and initialises it with the own-player
// area's main view; the builder makes the manager, registers it as global 0x70003 and registers
// the message controls the module has. The run tells which those are, listens to the message
// centre the manager keeps and tells, per service that changed, the unread count of each of its
// sub-services and whether it has news; at shut-down it finalises and releases the builder. Used
// by lumora-host.
//
//   sysmsg_host::SystemMessageRun messages(hall);
//   messages.Start(area.MainView());   // before anything sends a message
//   ... messages.Manager() ...
//   messages.Stop();                   // after the sources of messages have gone
#include <cstdint>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"
#include "sysmsg/interfaces/IMsgCenterControllerEvent.h"

class IObject;
class IEventProducer;
class IMsgCenterController;
class INewSystemMessageBuilder;
class ISystemMessageManager;
namespace KIV {
class IRootView;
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
    void Stop();

private:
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
    CentreSink m_centreSink{*this};
    IMsgCenterController* m_centre = nullptr;  // the manager's, while the sink is on it
    IObject* m_object = nullptr;
    INewSystemMessageBuilder* m_builder = nullptr;
};

}  // namespace sysmsg_host
