#include "ownplayer/sysmsglist/SystemMessageListDecoder.h"

#include <string>

#include "platform/sdk/Record.h"

namespace {

// A text field of 256 units: read up to its terminator, kept to 255 units.
std::u16string FieldText(const ByteReader& reader, size_t offset) {
    std::u16string text;
    reader.ReadText(offset, SystemMessageListDecoder::kTextUnits, &text);
    if (text.size() > SystemMessageInfo::kTextUnits - 1) text.resize(SystemMessageInfo::kTextUnits - 1);
    return text;
}

}  // namespace

bool SystemMessageListDecoder::DecodeRecord(const uint8_t* list, size_t length, size_t offset,
                                            SystemMessageInfo& out) {
    const ByteReader reader(list, length);
    if (!reader.Has(offset, kRecordSize)) return false;
    SystemMessageInfo info;
    reader.Read(offset + 0, &info.shParam1);
    reader.Read(offset + 2, &info.shParam2);
    reader.Read(offset + 4, &info.nInfoID);
    reader.Read(offset + 8, &info.nType);
    reader.Read(offset + 12, &info.nReserved1);
    reader.Read(offset + 16, &info.nReserved2);
    reader.Read(offset + 20, &info.nSubType);
    SystemMessageInfo::CopyText(info.szTitle, FieldText(reader, offset + 24));
    SystemMessageInfo::CopyText(info.szContent, FieldText(reader, offset + 536));
    reader.Read(offset + 1048, &info.nStyle);
    reader.Read(offset + 1052, &info.nParam);
    int16_t items = 0;
    reader.Read(offset + 1056, &items);
    // The record has room for six items whatever its count says.
    if (items < 0) items = 0;
    if (items > static_cast<int16_t>(SystemMessageInfo::kMaxItems)) items = static_cast<int16_t>(SystemMessageInfo::kMaxItems);
    info.shItemCount = items;
    for (int16_t i = 0; i < items; ++i) {
        const size_t item = offset + kItemsOffset + static_cast<size_t>(i) * kItemSize;
        SystemMessageItem& target = info.items[static_cast<size_t>(i)];
        reader.Read(item, &target.nKind);
        target.strText1 = FieldText(reader, item + 4);
        target.strText2 = FieldText(reader, item + 4 + kTextUnits * 2);
    }
    info.pRawRecord = nullptr;
    out = std::move(info);
    return true;
}

SystemMessageListDecoder::Result SystemMessageListDecoder::Decode(const void* list, size_t length,
                                                                  const Deliver& deliver) {
    Result result;
    if (!list) {
        result.status = Status::NullList;
        return result;
    }
    const ByteReader reader(list, length);
    if (!reader.Read(0, &result.count)) {
        result.status = Status::TooShort;
        return result;
    }
    if (result.count <= 0) return result;
    const size_t count = static_cast<size_t>(result.count);
    if (!reader.Has(kFirstRecord, count * kRecordSize)) {
        result.status = Status::TooShort;
        return result;
    }
    const auto* bytes = static_cast<const uint8_t*>(list);
    for (size_t n = 0; n < count; ++n) {
        SystemMessageInfo info;
        if (!DecodeRecord(bytes, length, kFirstRecord + n * kRecordSize, info)) break;
        if (deliver) deliver(info);
        ++result.delivered;
    }
    return result;
}
