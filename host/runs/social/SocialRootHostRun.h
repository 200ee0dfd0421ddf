#pragma once
// The social root in the stand-in hall program: the module's CSNSSystem (0x907a) made by class id,
// registered as global 0x301C in place of whatever stood there and started as the hall starts it.
// The run tells the Initialize answer and which social objects the builder made. Initialize
// answers true when every object the root counts was made, the social user interface's tip
// manager (0x907e) among them; a missing one makes it false, and the others work all the same.
// Used by lumora-host.
//
//   socialroot_host::SocialRootRun root(hall);
//   root.Start();                          // inside the hall's delivery; the link connects at once
//   use root.Host(), root.Root() ...
//   root.Stop();                           // Finalize, the previous 0x301C back, the root released
#include <cstdint>
#include <string>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"

class IObject;
class ISNSSystem;
class IQuilletProtocolHandlerHost;

namespace socialroot_host {

class SocialRootRun : public tour::Step {
public:
    explicit SocialRootRun(lumora::Hall& hall);
    ~SocialRootRun();
    SocialRootRun(const SocialRootRun&) = delete;
    SocialRootRun& operator=(const SocialRootRun&) = delete;

    // Answers the root (null when the module made none); Initialize's answer is in Initialized().
    ISNSSystem* Start();
    // Finalises and releases the root after putting back what stood at 0x301C before.
    void Stop();

    ISNSSystem* Root() const { return m_root; }
    IQuilletProtocolHandlerHost* Host() const;
    bool Initialized() const { return m_initialized; }

private:
    lumora::Hall& m_hall;
    IObject* m_object = nullptr;
    ISNSSystem* m_root = nullptr;
    IObject* m_previous = nullptr;  // what stood at 0x301C before Start
    bool m_initialized = false;
};

}  // namespace socialroot_host
