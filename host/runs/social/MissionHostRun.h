#pragma once
// Missions and the social feed in the stand-in hall program. Once the social link is up, the run
// takes the social root's mission proxy (or, while the root has none, makes one by class id with
// the handler host, as the social builder does), logs in to the mission server as the hall's
// mission page does, asks for the missions of a game and tells them, and tells a completion the
// server pushes. The feed side makes the hall's feed entry (0x90a2) by class id, as the hall does,
// confirms one feed entry and tells the answer and the feed notices that come. At the end what the
// run made is finalised and released. Used by lumora-host.
//
//   mission_host::MissionRun missions(hall);
//   missions.Start(services.SNS().GetMissionSystemProxy(), services.SNS().GetQuilletProtocolHandlerHost());
//   missions.PlayMissions(1001, 3000, pump);     // login, the game's missions, a completion
//   missions.StartFeed();                        // needs the root's feed proxy and dispatcher
//   missions.PlayFeed(10001, 77, 3000, pump);    // one confirmation and a feed notice
//   missions.Stop();                             // before the root goes
#include <cstdint>
#include <memory>
#include <string>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"

class IMissionSystemProxy;
class IObject;
class IOpenSNSSystem;
class IQuilletProtocolHandlerHost;

namespace mission_host {

using Pump = tour::Pump;

class MissionRun : public tour::Step {
public:
    explicit MissionRun(lumora::Hall& hall);
    ~MissionRun();
    MissionRun(const MissionRun&) = delete;
    MissionRun& operator=(const MissionRun&) = delete;

    // fromRoot: the root's proxy, or null to make one with host. Both borrowed until Stop.
    void Start(IMissionSystemProxy* fromRoot, IQuilletProtocolHandlerHost* host);
    // Logs in, waits for the login's answer, asks for the missions of gameId and waits for them and
    // for a completion push, each for at most `milliseconds`.
    void PlayMissions(uint16_t gameId, uint32_t milliseconds, const Pump& pump);
    // Makes and initialises the hall's feed entry.
    void StartFeed();
    // Confirms feed entry feedId of uin and waits for the answer and a feed notice.
    void PlayFeed(uint32_t uin, uint32_t feedId, uint32_t milliseconds, const Pump& pump);
    // Finalises and releases what the run made; forgets the root's proxy.
    void Stop();

private:
    struct MissionSink;
    struct FeedSink;

    lumora::Hall& m_hall;
    std::unique_ptr<MissionSink> m_missionSink;
    std::unique_ptr<FeedSink> m_feedSink;
    IMissionSystemProxy* m_proxy = nullptr;
    IObject* m_ownProxy = nullptr;  // made here, while the root has none
    IObject* m_feedObject = nullptr;
    IOpenSNSSystem* m_feed = nullptr;
};

}  // namespace mission_host
