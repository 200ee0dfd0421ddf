#pragma once
// The answer bodies of the social-server proxies, one operation per kind of answer or push. No one
// fires it from outside: each proxy derives from it and its protocol-handler sinks call the
// bodies it overrides; the rest keep the empty defaults. New kinds are added at the end.
#include <cstdint>

#include "platform/sdk/IEvent.h"

struct AchievementStatusList;
struct CrossSvrRankRecord;
struct GameStatusList;
struct GroupCountRecord;
struct InviteRequest;
struct MissionStatusList;
struct PlaymateInfo;
struct QuickGameAnswer;
struct StatusRecord;
struct TitleList;

class ISNSDataExchangeToSvrEvent : public IEvent {
public:
    // A report push (or a cross-server answer) with playmate records.
    virtual void OnReportBegin() {}
    virtual void OnPlaymateRecord(const PlaymateInfo* record) { (void)record; }
    virtual void OnReportEnd() {}
    // A game-status list answer; it starts with the UIN it speaks of.
    virtual void OnGetGameStatusList(const GameStatusList* response) { (void)response; }
    // Records of a cross-server answer.
    virtual void OnGroupCountRecord(const GroupCountRecord* record) { (void)record; }
    virtual void OnRankRecord(const CrossSvrRankRecord* record) { (void)record; }
    virtual void OnCrossAnswerEnd() {}
    // Status pushes, alone or as a cross-server answer's status records.
    virtual void OnStatusUpdateBegin() {}
    virtual void OnNotifyStatus(const StatusRecord* record) { (void)record; }
    virtual void OnStatusUpdateEnd() {}
    // The answer to a set-flag request (the handler's record).
    virtual void OnSetFlagResult(const void* record) { (void)record; }
    // The session was kicked; word: the kick event's word.
    virtual void OnKicked(uint32_t word) { (void)word; }
    // An invitation to play from another player.
    virtual void OnNotifyInvite(const InviteRequest* invitation) { (void)invitation; }

    // The answers to a temporary-chat limit set and query (the handlers' bytes).
    virtual void OnSetTempTalkLimitResult(const void* answer, uint32_t length) { (void)answer, (void)length; }
    virtual void OnQueryTempTalkLimitResult(const void* answer, uint32_t length) { (void)answer, (void)length; }
    // A quick-game answer, built from the handler's record.
    virtual void OnQuickGameAnswer(const QuickGameAnswer* answer) { (void)answer; }

    // The answers of the locked-currency query and unlock request (the handlers' bytes).
    virtual void OnQueryLockInfoResult(const void* answer, uint32_t length) { (void)answer, (void)length; }
    virtual void OnRequestUnlockResult(const void* answer, uint32_t length) { (void)answer, (void)length; }
    // The championship answers and notice pushes (the handlers' bytes).
    virtual void OnReqChampionshipInfoResult(const void* answer, uint32_t length) { (void)answer, (void)length; }
    virtual void OnReceiveChampionshipNotifyInfo(const void* push, uint32_t length) { (void)push, (void)length; }
    virtual void OnSyncChampionshipMatchInfoResult(const void* answer, uint32_t length) { (void)answer, (void)length; }

    // The mission server's answers and pushes, as the mission handlers deliver them.
    virtual void OnLoginMissionResult(int16_t result) { (void)result; }
    virtual void OnLogoutMissionResult(int16_t result, uint32_t uin) { (void)result, (void)uin; }
    virtual void OnFetchMissionTitle(const TitleList* list) { (void)list; }
    virtual void OnUseMissionTitle(int16_t result, uint32_t uin, int16_t gameId, uint32_t titleId) {
        (void)result, (void)uin, (void)gameId, (void)titleId;
    }
    virtual void OnFetchMissionStatus(int16_t result, const MissionStatusList* list) { (void)result, (void)list; }
    virtual void OnNotifyMissionComplete(uint32_t uin, int16_t gameId, int16_t missionId, uint32_t finishTime) {
        (void)uin, (void)gameId, (void)missionId, (void)finishTime;
    }
    virtual void OnNotifyAchievementComplete(uint32_t uin, int16_t gameId, int16_t achievementId, uint32_t finishTime) {
        (void)uin, (void)gameId, (void)achievementId, (void)finishTime;
    }
    virtual void OnFetchAchievement(int16_t result, const AchievementStatusList* list) { (void)result, (void)list; }
    virtual void OnGetSvrMissionCfgVersion(int16_t result, uint16_t version) { (void)result, (void)version; }
    virtual void OnFetchTitleInfo(uint32_t first, uint32_t second, uint32_t third) {
        (void)first, (void)second, (void)third;
    }
    // The confirm-add-feed answer (a ConfirmAddFeedAnswer).
    virtual void OnConfirmAddFeedResult(const void* answer) { (void)answer; }

protected:
    ~ISNSDataExchangeToSvrEvent() = default;
};
