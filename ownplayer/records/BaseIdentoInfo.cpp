#include "ownplayer/records/BaseIdentoInfo.h"

bool BaseIdentoInfo::CountsAreValid() const {
    const int32_t items = Get<ItemCount>();
    const int32_t history = Get<HistoryCount>();
    return HasArrived() && items >= 0 && items <= kMaxItems && history >= 0 && history <= kMaxHistory;
}

int32_t BaseIdentoInfo::ItemCountInRecord() const {
    const int32_t n = Get<ItemCount>();
    if (n < 0) return 0;
    return n > kMaxItems ? kMaxItems : n;
}

BaseIdentoItem BaseIdentoInfo::Item(int32_t index) const {
    BaseIdentoItem item;
    if (index >= 0) item = GetAt<Items>(static_cast<size_t>(index));
    return item;
}

int32_t BaseIdentoInfo::HistoryCountInRecord() const {
    const int32_t n = Get<HistoryCount>();
    if (n < 0) return 0;
    return n > kMaxHistory ? kMaxHistory : n;
}

uint32_t BaseIdentoInfo::HistoryId(int32_t index) const {
    return index >= 0 ? GetAt<History>(static_cast<size_t>(index)) : 0;
}

int32_t BaseIdentoInfo::SetHistory(const uint32_t* ids, int32_t count) {
    int32_t written = 0;
    for (; ids && written < count && SetAt<History>(static_cast<size_t>(written), ids[written]); ++written) {}
    Set<HistoryCount>(written);
    return written;
}

std::optional<std::u16string> BaseIdentoInfo::NickNameFromText() const {
    const std::u16string text = GetText<NameText>();
    const size_t separator = text.find(u'\x1e');
    if (separator == std::u16string::npos) return std::nullopt;
    std::u16string nick = text.substr(separator + 1);
    if (nick.empty() || nick.size() >= 40) return std::nullopt;
    return nick;
}

std::optional<int32_t> BaseIdentoInfo::AgeInYear(int32_t calendarYear) const {
    const uint8_t birth = Get<BirthYear>();
    if (birth == 0) return std::nullopt;
    return calendarYear - 1900 - birth;
}

std::optional<BaseIdentoItem> BaseIdentoInfo::FindEntry(uint16_t id) const {
    if (id == 0) return std::nullopt;
    const int32_t n = ItemCountInRecord();
    for (int32_t i = 0; i < n; ++i) {
        BaseIdentoItem item = Item(i);
        if (item.Get<BaseIdentoItem::Id>() == id) return item;
    }
    return std::nullopt;
}
