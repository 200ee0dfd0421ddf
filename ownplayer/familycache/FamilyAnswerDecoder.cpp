#include "ownplayer/familycache/FamilyAnswerDecoder.h"

#include <algorithm>
#include <memory>

namespace familycache {

namespace {

// The answer head is 14 bytes: u16 type, u16, u32, u8, u8, u16, u16.

// Attaches for one read pass and detaches again whatever happens.
class Attached {
public:
    Attached(IDecodeHelper& decoder, const uint8_t* bytes, uint32_t limit) : m_decoder(decoder) {
        m_ok = bytes && limit > 0 && decoder.Attach(bytes, limit);
        m_limit = limit;
    }
    ~Attached() { m_decoder.Detach(); }
    bool ok() const { return m_ok; }
    // The decoder must never report more than it was given.
    bool WithinLimit() { return m_decoder.GetConsumed() <= m_limit; }

private:
    IDecodeHelper& m_decoder;
    bool m_ok = false;
    uint32_t m_limit = 0;
};

bool ReadHead(IDecodeHelper& decoder, const FamilyAnswerItem& item, uint16_t& type, uint32_t& headLength) {
    if (!item.bytes || item.length < 1) return false;
    Attached attached(decoder, item.bytes, std::min(item.length, kItemLimit));
    if (!attached.ok()) return false;
    uint16_t u16 = 0;
    uint32_t u32 = 0;
    uint8_t u8 = 0;
    if (!decoder.ReadU16(&type) || !decoder.ReadU16(&u16) || !decoder.ReadU32(&u32) || !decoder.ReadU8(&u8) ||
        !decoder.ReadU8(&u8) || !decoder.ReadU16(&u16) || !decoder.ReadU16(&u16))
        return false;
    if (!attached.WithinLimit()) return false;
    headLength = decoder.GetConsumed();
    return headLength <= item.length;
}

template <size_t Units>
bool ReadTextInto(IDecodeHelper& decoder, std::u16string& out) {
    char16_t buffer[Units] = {};
    if (!decoder.ReadText(buffer, Units)) return false;
    buffer[Units - 1] = 0;
    out.assign(buffer);
    return true;
}

bool ReadNameBody(IDecodeHelper& decoder, const uint8_t* body, uint32_t limit, FamilyInfoRecord& record) {
    Attached attached(decoder, body, limit);
    if (!attached.ok()) return false;
    uint32_t id = 0, wire2 = 0, wire3 = 0, wire4 = 0;
    std::u16string name, second;
    if (!decoder.ReadU32(&id) || !decoder.ReadU32(&wire2) || !decoder.ReadU32(&wire3) || !decoder.ReadU32(&wire4) ||
        !ReadTextInto<FamilyInfoRecord::Name::kUnits>(decoder, name) ||
        !ReadTextInto<FamilyInfoRecord::SecondText::kUnits>(decoder, second) || !attached.WithinLimit())
        return false;
    record.Set<FamilyInfoRecord::FamilyId>(id);
    record.Set<FamilyInfoRecord::Wire2>(wire2);
    record.Set<FamilyInfoRecord::Wire3>(wire3);
    record.Set<FamilyInfoRecord::Wire4>(wire4);
    record.SetText<FamilyInfoRecord::Name>(name);
    record.SetText<FamilyInfoRecord::SecondText>(second);
    // The tail is optional: older servers end the record here. What does not fit stays 0.
    if (decoder.GetConsumed() < limit) {
        uint16_t v16 = 0, tribe = 0;
        uint32_t v32 = 0, fund = 0;
        if (decoder.ReadU16(&v16)) record.Set<FamilyInfoRecord::Optional16>(v16);
        else return true;
        if (decoder.ReadU32(&v32)) record.Set<FamilyInfoRecord::Optional32>(v32);
        else return true;
        if (decoder.ReadU16(&tribe)) record.Set<FamilyInfoRecord::TribeFlag>(tribe);
        else return true;
        if (decoder.ReadU32(&fund)) record.Set<FamilyInfoRecord::Fund>(fund);
    }
    return attached.WithinLimit();
}

bool ReadPositionBody(IDecodeHelper& decoder, const uint8_t* body, uint32_t limit, FamilyPositionTable& table) {
    Attached attached(decoder, body, limit);
    if (!attached.ok()) return false;
    uint32_t count = 0;
    if (!decoder.ReadU32(&count)) return false;
    const int32_t kept = static_cast<int32_t>(std::min<uint32_t>(count, FamilyPositionTable::kCapacity));
    table = FamilyPositionTable();
    for (int32_t i = 0; i < kept; ++i) {
        uint32_t id = 0;
        uint16_t value = 0;
        std::u16string name;
        if (!decoder.ReadU32(&id) || !decoder.ReadU16(&value) ||
            !ReadTextInto<FamilyPositionTable::kNameUnits>(decoder, name))
            return false;
        table.SetPositionId(i, id);
        table.SetValue(i, value);
        table.SetPositionName(i, name);
    }
    table.Set<FamilyPositionTable::Count>(kept);
    return attached.WithinLimit();
}

}  // namespace

bool DecodeFamilyAnswer(IDecodeHelper& decoder, const FamilyInfoAnswer& answer, DecodedFamilyAnswer& out) {
    out.list.count = 0;
    out.positions = FamilyPositionTable();
    out.gotNames = out.gotPositions = false;
    out.failure.clear();
    if (answer.itemCount < 0 || answer.itemCount > FamilyInfoAnswer::kItemCapacity) {
        out.failure = u"item count out of range";
        return false;
    }
    for (int32_t i = 0; i < answer.itemCount; ++i) {
        const FamilyAnswerItem& item = answer.items[i];
        uint16_t type = 0;
        uint32_t headLength = 0;
        if (!ReadHead(decoder, item, type, headLength)) {
            out.failure = u"bad item head";
            return false;
        }
        const uint8_t* body = item.bytes + headLength;
        const uint32_t bodyLength = std::min(item.length - headLength, kItemLimit);
        if (type == kNameItemType) {
            if (out.list.count >= FamilyInfoList::kCapacity) continue;   // room for 100 only
            FamilyInfoRecord record;
            if (!ReadNameBody(decoder, body, bodyLength, record)) {
                out.failure = u"bad name item";
                return false;
            }
            out.list.records[out.list.count++] = record;
            out.gotNames = true;
        } else if (type == kPositionItemType) {
            FamilyPositionTable table;
            if (!ReadPositionBody(decoder, body, bodyLength, table)) {
                out.failure = u"bad position item";
                return false;
            }
            out.positions = table;
            out.gotPositions = true;
        }
    }
    return true;
}

void ApplyFundFlag(FamilyInfoRecord& record, std::optional<uint32_t> minimumFund, const std::u16string& prefix) {
    uint32_t flag = 0;
    if (record.Get<FamilyInfoRecord::TribeFlag>() != 1 && minimumFund &&
        record.Get<FamilyInfoRecord::Fund>() < *minimumFund)
        flag = 1;
    record.Set<FamilyInfoRecord::FundFlag>(flag);
    if (!flag) return;
    const std::u16string cutPrefix = prefix.substr(0, FamilyInfoRecord::Name::kUnits - 1);
    record.SetText<FamilyInfoRecord::Name>(cutPrefix + record.GetText<FamilyInfoRecord::Name>());
}

}  // namespace familycache
