#pragma once
// The system messages in the stand-in hall program: once the social root is up, the hall makes the
// module's system-message builder (0x9020) by class id and initialises it with the own-player
// area's main view; the builder makes the manager, registers it as global 0x70003 and registers
// the message controls the module has. The run tells which those are, and at shut-down finalises
// and releases the builder. Used by lumora-host.
//
//   sysmsg_host::SystemMessageRun messages(hall);
//   messages.Start(area.MainView());   // before anything sends a message
//   ... messages.Manager() ...
//   messages.Stop();                   // after the sources of messages have gone
#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"

class IObject;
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
    lumora::Hall& m_hall;
    IObject* m_object = nullptr;
    INewSystemMessageBuilder* m_builder = nullptr;
};

}  // namespace sysmsg_host
