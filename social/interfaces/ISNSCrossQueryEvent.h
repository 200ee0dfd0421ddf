/*
 * Reports changes in playmate information, status, invitations and ranks to listeners as separate
 * callbacks, some of them paired as begin and end. Nothing is stored here and no callback returns
 * a value, so a listener cannot refuse a report through its result. Because the defaults do
 * nothing, a method whose signature differs slightly still compiles and is not called; marking it
 * override makes the compiler reject it.
 */
#pragma once
// Events of the cross query, in slot order. Group ids, game types and ranks are 16-bit values
// passed widened. A listener overrides what it handles; the rest keep the empty defaults.
#include <cstdint>

#include "platform/sdk/IEvent.h"

struct InviteRequest;

class ISNSCrossQueryEvent : public IEvent {
public:
    virtual void OnPlaymateInfoBegin() {}
    virtual void OnPlaymateInfoUpdated(uint32_t uin) { (void)uin; }
    virtual void OnPlaymateInfoEnd() {}
    virtual void OnNotifyInvite(const InviteRequest* invitation) { (void)invitation; }
    virtual void OnStatusPlaymateUpdated(uint32_t uin) { (void)uin; }
    virtual void OnReserved(uint32_t word) { (void)word; }
    virtual void OnStatusFlagSet(uint32_t uin, uint32_t flag, uint32_t added) { (void)uin, (void)flag, (void)added; }
    virtual void OnGetGameStatusList(const void* response) { (void)response; }
    virtual void OnStatusReset(uint32_t word) { (void)word; }
    virtual void OnGroupCountChanged(int32_t group, int32_t gameType, int32_t oldCount, int32_t newCount) {
        (void)group, (void)gameType, (void)oldCount, (void)newCount;
    }
    virtual void OnMyRankReceived(int32_t group, int32_t gameType, int32_t rank) { (void)group, (void)gameType, (void)rank; }
    virtual void OnPlaymateRankReceived(int32_t group, int32_t gameType, int32_t rank, uint32_t uin) {
        (void)group, (void)gameType, (void)rank, (void)uin;
    }
    virtual void OnMyRankChanged(int32_t group, int32_t gameType, int32_t oldRank, int32_t newRank) {
        (void)group, (void)gameType, (void)oldRank, (void)newRank;
    }
    virtual void OnPlaymateRankRemoved(int32_t group, int32_t gameType, uint32_t uin, int32_t oldRank) {
        (void)group, (void)gameType, (void)uin, (void)oldRank;
    }
    // Here uin comes before rank, the reverse of OnPlaymateRankReceived. Both are integers that
    // convert implicitly, so swapped arguments can compile: UIN 10001 and rank 3 would arrive as
    // player 3 at rank 10001.
    virtual void OnPlaymateRankComputed(int32_t group, int32_t gameType, uint32_t uin, int32_t rank) {
        (void)group, (void)gameType, (void)uin, (void)rank;
    }
    virtual void OnNotifyStatus(uint32_t uin, uint32_t oldFlag, uint32_t newFlag) { (void)uin, (void)oldFlag, (void)newFlag; }
    virtual void OnStatusUpdateBegin() {}
    virtual void OnStatusUpdateEnd() {}
    virtual void OnCrossAnswerBegin() {}
    virtual void OnCrossAnswerEnd() {}

protected:
    // Protected, so code holding only this interface cannot delete the listener.
    ~ISNSCrossQueryEvent() = default;
};
