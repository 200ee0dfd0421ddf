#pragma once
// The quick-game lookup and another player's avatar in the stand-in hall program. Once the social
// link is up, the program makes the module's quick-game query (0x9092) as the social builder will
// and initialises it with the link's handler host, and makes the avatar fetcher (0x908b) by class
// id as its users do (it finds the host through the social system root, global 0x301C). The run
// then looks up a quick game and asks for a player's avatar, and tells in the player's words
// where the game can start and whose avatar arrived. At the end both are finalised and released.
// Used by lumora-host.
//
//   quickgame_host::QuickGameRun quickGame(hall);
//   quickGame.Start(socialHost);                      // after the session logged in
//   quickGame.LookUpAndFetch(1057, 20002, 3000, pump);
//   quickGame.Stop();
#include <cstdint>
#include <memory>
#include <string>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"

class IObject;
class IQuilletProtocolHandlerHost;
class IQuickGameQuery;
class IGetOthersAvartarFromSvr;

namespace quickgame_host {

using Pump = tour::Pump;

class QuickGameRun : public tour::Step {
public:
    explicit QuickGameRun(lumora::Hall& hall);
    ~QuickGameRun();
    QuickGameRun(const QuickGameRun&) = delete;
    QuickGameRun& operator=(const QuickGameRun&) = delete;

    // host: borrowed until Stop; the avatar fetcher takes the one the social system root hands out.
    // fromRoot: the social root's quick-game query (borrowed), or null to make one with host.
    void Start(IQuilletProtocolHandlerHost* host, IQuickGameQuery* fromRoot = nullptr);
    // Looks up a quick game of gameId and asks for the avatar of uin, then pumps until both were
    // told or `milliseconds` passed.
    void LookUpAndFetch(uint16_t gameId, uint32_t uin, uint32_t milliseconds, const Pump& pump);
    // Finalises and releases both objects.
    void Stop();

private:
    struct QuickGameSink;
    struct AvatarSink;

    lumora::Hall& m_hall;
    std::unique_ptr<QuickGameSink> m_quickGameSink;
    std::unique_ptr<AvatarSink> m_avatarSink;
    IObject* m_quickGameObject = nullptr;
    IQuickGameQuery* m_quickGame = nullptr;
    IObject* m_avatarObject = nullptr;
    IGetOthersAvartarFromSvr* m_avatars = nullptr;
    bool m_gameTold = false;
    bool m_avatarTold = false;
};

}  // namespace quickgame_host
