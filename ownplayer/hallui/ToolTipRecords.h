#pragma once
// The tooltip records of the hall's tooltip manager that the own-player area fills, and their
// hand-over to the manager's interface.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sdk/IRootView.h"
#include "platform/sdk/Record.h"

namespace hallui {

// The friends button's tooltip (648 bytes).
struct FriendsToolTipRecord : ByteRecord<648> {
    using Mask = RecordField<uint32_t, 0>;
    using Text = RecordText<36, 256>;
    static constexpr size_t kTextUnits = 255;  // without the terminator
    using Delay = RecordField<uint32_t, 552>;
    using Width = RecordField<uint32_t, 556>;
    using Tail = RecordField<int32_t, 640>;
    // Field masks of a record: just cleared, and ready to send.
    static constexpr uint32_t kClearedMask = 1;
    static constexpr uint32_t kSendMask = 5;

    FriendsToolTipRecord() { Clear(); }
    void Clear();
};
static_assert(sizeof(FriendsToolTipRecord) == 648, "FriendsToolTipRecord is 648 bytes");

// The mission label's tooltip (1140 bytes).
struct MissionToolTipRecord : ByteRecord<1140> {
    using Mask = RecordField<uint32_t, 0>;
    using Text = RecordText<20, 256>;
    using Delay = RecordField<uint32_t, 536>;
    using Width = RecordField<uint32_t, 540>;
    using Image = RecordText<604, 260>;
    using Kind = RecordField<int32_t, 1124>;
    using Flag1 = RecordField<uint32_t, 1128>;
    using Flag2 = RecordField<uint32_t, 1132>;
    // Field masks of a record: just cleared, and ready to send.
    static constexpr uint32_t kClearedMask = 1;
    static constexpr uint32_t kSendMask = 28;
    static constexpr int32_t kSendKind = 1001;

    MissionToolTipRecord() { Clear(); }
    void Clear();
};
static_assert(sizeof(MissionToolTipRecord) == 1140, "MissionToolTipRecord is 1140 bytes");

// The manager's view of a record and back: mask, delay, width and text travel; the other fields
// stay with the record.
template <class Record>
KIV::ToolTipInfo ToInfo(const Record& record) {
    KIV::ToolTipInfo info;
    info.flags = record.template Get<typename Record::Mask>();
    info.delay = record.template Get<typename Record::Delay>();
    info.width = record.template Get<typename Record::Width>();
    const std::u16string text = record.template GetText<typename Record::Text>();
    text.copy(info.text, sizeof(info.text) / sizeof(info.text[0]) - 1);
    return info;
}
template <class Record>
void FromInfo(const KIV::ToolTipInfo& info, Record& record) {
    record.template Set<typename Record::Mask>(info.flags);
    record.template Set<typename Record::Delay>(info.delay);
    record.template Set<typename Record::Width>(info.width);
    std::u16string text;
    for (char16_t unit : info.text) {
        if (!unit) break;
        text.push_back(unit);
    }
    record.template SetText<typename Record::Text>(text);
}

// Clears the record, lets the manager prepare it, then sets its send mask.
template <class Record>
void PrepareRecord(KIV::IKivToolTipManager* manager, Record& record) {
    record.Clear();
    if (manager) {
        KIV::ToolTipInfo info = ToInfo(record);
        manager->PrepareToolTip(&info);
        FromInfo(info, record);
    }
    record.template Set<typename Record::Mask>(Record::kSendMask);
}

}  // namespace hallui
