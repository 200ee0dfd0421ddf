#pragma once
// Stand-in of the hall's item data with item objects (global 0x1003): queries are recorded and
// answered by the test; the player's items are objects whose count the test sets and whose
// change events reach their sinks.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/lumora/StandInProducer.h"
#include "platform/lumora/TGlobalService.h"
#include "platform/sdk/IItemData.h"
#include "platform/sdk/IItemDataManager.h"

namespace lumora {

class ItemDataStandIn final : public TProducerPart<IItemData> {
public:
    explicit ItemDataStandIn(uint32_t itemId) : m_itemId(itemId) {}
    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return 0; }
    void Release() override {}
    void SetSelfReference(boost::shared_ptr<IObject>) override {}

    void Reserved5() override {}
    void Reserved6() override {}
    void Reserved7() override {}
    void Reserved8() override {}
    void Reserved9() override {}
    void Reserved10() override {}
    void Reserved11() override {}
    void Reserved12() override {}
    void Reserved13() override {}
    void Reserved14() override {}
    void Reserved15() override {}
    void Reserved16() override {}
    void Reserved17() override {}
    void Reserved18() override {}
    void Reserved19() override {}
    void Reserved21() override {}
    void Reserved22() override {}
    void Reserved23() override {}
    void Reserved24() override {}
    void Reserved25() override {}
    uint32_t GetItemId() override { return m_itemId; }
    int32_t GetCount() override { return m_count; }
    void SetCount(int32_t count, uint32_t flags) override {
        m_told.push_back({count, flags});
        ChangeCount(count);
    }

    // The hall's own change of the count: the sinks hear it.
    void ChangeCount(int32_t count) {
        m_count = count;
        m_producer.Fire(&IItemDataEvent::OnItemDataChanged, static_cast<IItemData*>(this));
    }
    // What the module told the item with SetCount: {count, flags}.
    const std::vector<std::pair<int32_t, uint32_t>>& Told() const { return m_told; }

private:
    uint32_t m_itemId;
    int32_t m_count = 0;
    std::vector<std::pair<int32_t, uint32_t>> m_told;
};

class ItemDataObjectsStandIn final : public TGlobalService<IItemDataManager>, public IItemDataObjects {
public:
    struct Query {
        uint32_t cookie;
        std::u16string text;
        IItemDataManagerEvent* sink;
    };

    ItemDataObjectsStandIn() : TGlobalService(kItemDataManagerGlobalId) {}

    void Reserved4() override {}
    int32_t Query(uint32_t* cookie, const char16_t* query, IItemDataManagerEvent* sink) override {
        m_queries.push_back({++m_lastCookie, query ? query : u"", sink});
        if (cookie) *cookie = m_lastCookie;
        return 1;
    }
    void CloseQuery(uint32_t cookie) override { m_closed.push_back(cookie); }
    int32_t ReplaceWornItems(const uint32_t*, uint32_t, IItemDataManagerEvent*) override { return 0; }
    IItemData* GetItemData(uint32_t itemId) override {
        auto it = m_items.find(itemId);
        return it == m_items.end() ? nullptr : it->second.get();
    }

    // The player's item object of an id, made on first use.
    ItemDataStandIn& Item(uint32_t itemId) {
        auto& item = m_items[itemId];
        if (!item) item = std::make_unique<ItemDataStandIn>(itemId);
        return *item;
    }
    const std::vector<struct Query>& Queries() const { return m_queries; }
    // Answers a query with the ids given.
    void Answer(const struct Query& query, int32_t error, const std::vector<uint32_t>& itemIds, uint32_t cookie) {
        std::vector<ItemQueryEntry> entries;
        for (uint32_t id : itemIds) entries.push_back({id, 0});
        if (query.sink)
            query.sink->OnItemQueryResponse(cookie, error, 0, static_cast<uint32_t>(entries.size()),
                                            entries.empty() ? nullptr : entries.data());
    }

private:
    std::vector<struct Query> m_queries;
    std::vector<uint32_t> m_closed;
    std::map<uint32_t, std::unique_ptr<ItemDataStandIn>> m_items;
    uint32_t m_lastCookie = 0;
};

}  // namespace lumora
