#pragma once
// The own VIP states that every view of them must read alike, each with the record that brings it
// (none: nothing fetched yet) and how it reads. A test registers the two helper classes, takes a
// fresh own VIP helper per state and checks what its view shows against the same row.
//
//   RegisterModuleClass<CVipInfoHelper>(kVipInfoHelperClassId);
//   RegisterModuleClass<CSelfVipInfoHelper>(kSelfVipInfoHelperClassId);
//   for (const viptest::OwnVipState& s : viptest::OwnVipStates()) {
//       auto* vip = Create<CSelfVipInfoHelper>(kSelfVipInfoHelperClassId);
//       viptest::Enter(*vip, s);
//       ...  // show the view; expect s.member, s.annual, s.guide, s.offer
//       Release(vip);
//   }
#include <vector>

#include "ownplayer/interfaces/IVipInfoHelper.h"
#include "ownplayer/records/UserVipInfo.h"
#include "ownplayer/vip/CSelfVipInfoHelper.h"
#include "ownplayer/vip/CVipInfoHelper.h"

namespace viptest {

struct OwnVipState {
    const char* what;
    bool fetched;  // false: no record has come yet
    UserVipInfo record;
    uint32_t statusA;  // what the record makes of it
    uint32_t statusB;
    bool member;  // member marks
    bool annual;  // the annual-fee flag
    bool guide;   // the guide to membership
    bool offer;   // the offer to open membership
};

inline UserVipInfo OwnVipRecord(int32_t growth, uint8_t member, int32_t baseDays, uint8_t annual, int32_t annualDays) {
    UserVipInfo r;
    r.Set<UserVipInfo::GrowthValue>(growth);
    r.Set<UserVipInfo::VipLevel>(3);
    r.Set<UserVipInfo::MemberFlag>(member);
    r.Set<UserVipInfo::BaseDaysLeft>(baseDays);
    r.Set<UserVipInfo::BaseEnd>(1000);
    r.Set<UserVipInfo::LuxuryEnd>(2000);
    r.Set<UserVipInfo::ExpandedEnd>(3000);
    r.Set<UserVipInfo::AnnualFlag>(annual);
    r.Set<UserVipInfo::NoAnnualFlag>(1);
    r.Set<UserVipInfo::AnnualDaysLeft>(annualDays);
    return r;
}

inline const std::vector<OwnVipState>& OwnVipStates() {
    static const std::vector<OwnVipState> states = {
        {"unknown", false, {}, VipStatus::kNone, VipStatus::kNone, false, false, false, false},
        {"never a member", true, OwnVipRecord(0, 0, 0, 0, 0), 0, 0, false, false, true, true},
        {"lapsed member", true, OwnVipRecord(500, 0, 0, 0, 0), 0x11, 0, true, false, false, true},
        {"member", true, OwnVipRecord(500, 1, 100, 0, 0), 0xD01, 0, true, false, false, false},
        {"member with annual fee", true, OwnVipRecord(500, 1, 100, 1, 50), 0xD01, 0x702, true, true, false, false},
    };
    return states;
}

// Brings a fresh helper into the state.
inline void Enter(CSelfVipInfoHelper& vip, const OwnVipState& state) {
    (void)vip.Initialize();
    if (state.fetched) vip.SetVipInfo(&state.record);
}

}  // namespace viptest
