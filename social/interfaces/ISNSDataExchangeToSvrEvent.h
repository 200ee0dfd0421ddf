#pragma once
// The answer bodies of the social-server proxies, one operation per kind of answer or push. No one
// fires it from outside: each proxy derives from it and its protocol-handler sinks call the
// bodies it overrides; the rest keep the empty defaults. New kinds are added at the end.
#include <cstdint>

#include "platform/sdk/IEvent.h"

struct CrossSvrRankRecord;
struct GameStatusList;
struct GroupCountRecord;
struct InviteRequest;
struct PlaymateInfo;
struct StatusRecord;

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

protected:
    ~ISNSDataExchangeToSvrEvent() = default;
};
