#pragma once
// The recent playmates: the players the user last played with (the table mates at each game
// start) or watched, oldest first, bounded by a limit that grows with the user's VIP level, and
// kept across runs in the user's recent-playmates file under the common application data. The
// relationship manager mirrors the list into playmate group 3 from the events.
#include <cstdint>
#include <string>
#include <vector>

#include "core/framework/GlobalSubscription.h"
#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "ownplayer/interfaces/IIdentoManagerEvent.h"
#include "platform/sdk/IGlobalEventBroadcastEvent.h"
#include "platform/sdk/ITimeout2.h"
#include "platform/sdk/ITimeoutEvent2.h"
#include "social/interfaces/ISNSUpdateRecentPlaymate.h"
#include "social/interfaces/ISNSUpdateRecentPlaymateEvent.h"
#include "social/playmates/RecentPlaymateFile.h"

class IGameRoom;
class IIdentoManager;

class CSNSUpdateRecentPlaymate final
    : public ILogicObjectImpl<
          kSNSUpdateRecentPlaymateClassId, 1, CSNSUpdateRecentPlaymate,
          IEventProducerImpl<CSNSUpdateRecentPlaymate, ISNSUpdateRecentPlaymateEvent, ISNSUpdateRecentPlaymate>> {
public:
    static constexpr uint32_t kWaitTimerId = 0;
    // Each change list of one announcement, and the file, hold at most this many UINs; a limit
    // from the settings is kept within it so that everything listed can be saved and read back.
    static constexpr int16_t kMaxChanges = 200;
    static constexpr int16_t kMaxLimit = static_cast<int16_t>(recent_playmates::kMaxFileCount);

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CSNSUpdateRecentPlaymate";
    ~CSNSUpdateRecentPlaymate() override;

    int16_t GetCount() override { return static_cast<int16_t>(m_recent.size()); }
    int16_t GetRecentList(uint32_t* out, int16_t max) override;
    int32_t OnRegister() override;

    int16_t LimitForTesting() const { return m_limit; }
    bool WaitingForVipLevelForTesting() const { return m_waitingForVipLevel; }
    const std::u16string& FilePathForTesting() const { return m_filePath; }

private:
    class BroadcastSink final : public Sink<IGlobalEventBroadcastEvent> {
    public:
        using Sink::Sink;
        void OnGlobalEvent(uint32_t eventId, uint32_t a, uint32_t b, uint32_t c) override {
            owner().OnGlobalEvent(eventId, a, b, c);
        }
    };
    class IdentoSink final : public Sink<IIdentoManagerEvent> {
    public:
        using Sink::Sink;
        void OnIdentoReady() override { owner().OnIdentoReady(); }
    };
    class TimerSink final : public Sink<ITimeoutEvent2> {
    public:
        using Sink::Sink;
        void OnTimeout(uint32_t timerId) override { owner().OnTimeout(timerId); }
    };

    void OnGlobalEvent(uint32_t eventId, uint32_t a, uint32_t b, uint32_t c);
    void OnIdentoReady();
    void OnTimeout(uint32_t timerId);

    void Start();
    void SetLimit(const char16_t* key, int32_t defaultValue);
    int32_t ReadSetting(const char16_t* key, int32_t defaultValue);
    IIdentoManager* Manager() const;

    void RecordTableMates(uint32_t a, uint32_t b);
    void RecordWatchedPlayers(uint32_t a, uint32_t b, uint32_t c);
    IGameRoom* FindRoom(uint16_t key, uint32_t value1, uint32_t value2);
    void RecordOne(uint32_t uin);
    void AnnounceChanges();

    // The file of the own player; false (and no path) when it cannot be named.
    bool BuildFilePath();
    void LoadFile();
    void SaveFile();

    BroadcastSink m_broadcastSink{this};
    IdentoSink m_identoSink{this};
    TimerSink m_timerSink{this};

    std::vector<uint32_t> m_recent;  // oldest first, no 0, no UIN twice
    int16_t m_limit = 0;             // 0 until set
    bool m_waitingForVipLevel = false;
    std::u16string m_filePath;        // set at start
    std::vector<uint32_t> m_removed;  // change lists of the running announcement
    std::vector<uint32_t> m_added;

    // Released from the last up: the timer stops and goes, then the subscriptions end.
    GlobalSubscription m_broadcast{&m_broadcastSink};
    GlobalSubscription m_broadcast2{&m_broadcastSink};
    GlobalSubscription m_identoEvents{&m_identoSink};
    FactoryObject<ITimeout2> m_waitTimer{[](ITimeout2* timer) { timer->Stop(); }};
};
