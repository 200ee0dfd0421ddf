#pragma once
// Decoding of the family protocol handler's answers into family records and the position table.
// Every count and length comes from the server and is checked before it is used: an item's
// reads never pass its own length, a record holds at most 100 names and 100 positions, and texts
// are cut to their fields.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/sdk/FamilyInfoRecords.h"
#include "platform/sdk/IDecodeHelper.h"
#include "platform/sdk/IFamilyProtocolHandlerEvent.h"

namespace familycache {

constexpr uint16_t kNameItemType = 1001;
constexpr uint16_t kPositionItemType = 1002;
constexpr uint32_t kItemLimit = 51200;   // the most bytes one item may be read over
constexpr uint32_t kFundPrefixStringId = 37284;

struct DecodedFamilyAnswer {
    FamilyInfoList list;             // the name items, at most 100
    FamilyPositionTable positions;   // the last position item
    bool gotNames = false;
    bool gotPositions = false;
    std::u16string failure;          // what was wrong, when Decode answered false
};

// Decodes every item of the answer in order. False (with failure set) when the answer cannot be
// trusted: a bad item count, an item without bytes, a head or body that does not fit its item.
// Nothing of a failed answer may be used.
bool DecodeFamilyAnswer(IDecodeHelper& decoder, const FamilyInfoAnswer& answer, DecodedFamilyAnswer& out);

// Works out the fund flag of a decoded record: 0 for a tribe; else 1 when the hall's minimum fund
// is known and the fund is below it. A flagged record gets the prefix in front of its name, cut
// to the name's field.
void ApplyFundFlag(FamilyInfoRecord& record, std::optional<uint32_t> minimumFund, const std::u16string& prefix);

}  // namespace familycache
