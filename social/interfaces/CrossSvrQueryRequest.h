#pragma once
// One cross-server query of the social server, as the cross-server query proxy sends it through the
// shared handler "QUILLET_QUERY_CROSS_SVR_PROTOCOL". The caller zeroes it (a fresh record is zero)
// and fills what its kind needs; ISNSCrossQueryProxy::SendCrossQuery writes the own UIN last.
#include <cstddef>
#include <cstdint>

#include "platform/sdk/Record.h"

// What one selector asks for: a range of ranks, the own neighbourhood, rank values or members.
struct CrossSvrQuerySelector : ByteRecord<12> {
    using Selection = RecordField<uint32_t, 0>;  // see CrossSvrSelection
    using InfoMask = RecordField<uint32_t, 4>;
    using FirstRank = RecordField<uint16_t, 8>;
    using RankCount = RecordField<uint16_t, 10>;
};
static_assert(sizeof(CrossSvrQuerySelector) == 12, "CrossSvrQuerySelector is 12 bytes");

enum CrossSvrSelection : uint32_t {
    kSelectRanksFrom = 0,      // ranks from a start position
    kSelectOwnNeighbours = 1,  // the own neighbourhood
    kSelectRankValues = 2,     // rank values only
    kSelectAllMembers = 3,     // every member of the masked groups
};

constexpr size_t kMaxCrossSvrGameTypes = 5;
constexpr size_t kMaxCrossSvrSelectors = 4;
constexpr size_t kMaxCrossSvrUins = 50;

struct CrossSvrQueryRequest : ByteRecord<284> {
    using OwnUin = RecordField<uint32_t, 0>;
    using GroupMask = RecordField<uint32_t, 4>;
    using GameTypeCount = RecordField<uint16_t, 8>;
    using GameTypes = RecordArray<uint16_t, 10, kMaxCrossSvrGameTypes>;
    using SelectorCount = RecordField<uint16_t, 20>;
    using Selector0 = RecordBlock<24, 12>;
    using Selector1 = RecordBlock<36, 12>;
    using Selector2 = RecordBlock<48, 12>;
    using Selector3 = RecordBlock<60, 12>;
    using UinInfoMask = RecordField<uint32_t, 72>;
    using UinCount = RecordField<uint16_t, 76>;
    using Uins = RecordArray<uint32_t, 80, kMaxCrossSvrUins>;
    // Only for the server: the answer is matched by its content.
    using QueryKind = RecordField<uint32_t, 280>;
};
static_assert(sizeof(CrossSvrQueryRequest) == 284, "CrossSvrQueryRequest is 284 bytes");
static_assert(CrossSvrQueryRequest::Selector0::kOffset == 24 && CrossSvrQueryRequest::Selector3::kEnd == 72,
              "four selectors of 12 bytes from 24");
static_assert(CrossSvrQueryRequest::Uins::kOffset == 80 && CrossSvrQueryRequest::Uins::kEnd == 280,
              "fifty UINs from 80");
static_assert(CrossSvrQueryRequest::QueryKind::kEnd == 284, "the query kind ends the record");

// The selectors by index (0 to 3); an index past them reads as zero and writes nothing.
inline CrossSvrQuerySelector GetCrossSvrSelector(const CrossSvrQueryRequest& request, size_t index) {
    using R = CrossSvrQueryRequest;
    switch (index) {
        case 0:
            return request.GetRecord<R::Selector0, CrossSvrQuerySelector>();
        case 1:
            return request.GetRecord<R::Selector1, CrossSvrQuerySelector>();
        case 2:
            return request.GetRecord<R::Selector2, CrossSvrQuerySelector>();
        case 3:
            return request.GetRecord<R::Selector3, CrossSvrQuerySelector>();
        default:
            return CrossSvrQuerySelector{};
    }
}
inline bool SetCrossSvrSelector(CrossSvrQueryRequest& request, size_t index, const CrossSvrQuerySelector& selector) {
    using R = CrossSvrQueryRequest;
    switch (index) {
        case 0:
            request.SetRecord<R::Selector0>(selector);
            return true;
        case 1:
            request.SetRecord<R::Selector1>(selector);
            return true;
        case 2:
            request.SetRecord<R::Selector2>(selector);
            return true;
        case 3:
            request.SetRecord<R::Selector3>(selector);
            return true;
        default:
            return false;
    }
}

// The query kinds; the server reads them, the proxy never reads them back.
enum CrossSvrQueryKind : uint32_t {
    kCrossQueryNewPlaymate = 0,  // the game values of one new playmate, or one player's profile
    kCrossQueryOnlinePoll = 1,   // the periodic online status of group 1
    kCrossQueryOnlineCount = 2,  // the number of online members of a group
    kCrossQueryOwnRank = 3,      // the own rank and its neighbourhood
    kCrossQueryRankRange = 4,    // the players that hold a range of ranks
    kCrossQueryRankValues = 5,   // a group's rank values for one game type
    kCrossQueryAllOnline = 6,    // the online status of groups 1, 2 and 4
};

// Info masks the queries use; SendCrossQuery may add kCrossInfoFaceBit (ProfileQueryMask.h).
constexpr uint32_t kCrossInfoBase = 0x2;
constexpr uint32_t kCrossInfoOnline = 0x1c;
constexpr uint32_t kCrossInfoBaseAndOnline = 0x1e;
constexpr uint32_t kCrossInfoRankHolders = 0x1f;
constexpr uint32_t kCrossInfoRankHoldersTellu = 0x3f;
constexpr uint32_t kCrossInfoRankValues = 0x1;
constexpr uint32_t kCrossInfoRankValuesTellu = 0x21;
constexpr uint32_t kCrossInfoGameValues = 0x1d;
constexpr uint32_t kCrossInfoFaceBit = 0x200;
