#pragma once
// Stand-in of the hall's item data manager (global 0x1003): records queries; tests answer them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/hallsvc/TServiceObject.h"
#include "platform/sdk/IItemDataManager.h"

namespace hallsvc {

class CItemDataManagerStandIn final : public TServiceObject<IItemDataManager> {
public:
    struct QueryRecord {
        uint32_t cookie;
        std::u16string text;
        IItemDataManagerEvent* sink;
        bool closed;
    };

    CItemDataManagerStandIn() : TServiceObject(kItemDataManagerGlobalId) {}
    void Reserved4() override {}
    int32_t Query(uint32_t* cookie, const char16_t* query, IItemDataManagerEvent* sink) override {
        if (!cookie || !query) return 0;
        *cookie = ++m_lastCookie;
        m_queries.push_back({*cookie, query, sink, false});
        return 1;
    }
    void CloseQuery(uint32_t cookie) override {
        for (auto& q : m_queries) if (q.cookie == cookie) q.closed = true;
    }
    int32_t ReplaceWornItems(const uint32_t* ids, uint32_t count, IItemDataManagerEvent*) override {
        m_replaced.assign(ids, ids + count);
        ++m_replaceCalls;
        return 1;
    }

    const std::vector<QueryRecord>& Queries() const { return m_queries; }
    const std::vector<uint32_t>& Replaced() const { return m_replaced; }
    int ReplaceCalls() const { return m_replaceCalls; }

private:
    uint32_t m_lastCookie = 100;
    std::vector<QueryRecord> m_queries;
    std::vector<uint32_t> m_replaced;
    int m_replaceCalls = 0;
};

}  // namespace hallsvc
