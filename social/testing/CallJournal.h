#pragma once
// One journal that several fakes write into, so a test sees the calls of many objects in the
// order they came ("SNSUIManager.Initialize", "SNSUIManager.release").
//
//   socialtesting::CallJournal journal;
//   socialtesting::FakeSNSUIManager ui{journal};
//   ...
//   EXPECT_THAT(journal.Entries(), ElementsAre("create SNSUIManager", "SNSUIManager.Initialize"));
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace socialtesting {

class CallJournal {
public:
    void Add(std::string entry) {
        m_entries.push_back(std::move(entry));
        if (onEntry) onEntry(m_entries.back());
    }
    const std::vector<std::string>& Entries() const { return m_entries; }
    // The entries that start with prefix, in order ("create ", "SNSUIManager.").
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& entry : m_entries)
            if (entry.compare(0, prefix.size(), prefix) == 0) out.push_back(entry);
        return out;
    }
    void Clear() { m_entries.clear(); }

    // Called after each entry is added: a test looks around at the moment of one call.
    std::function<void(const std::string&)> onEntry;

private:
    std::vector<std::string> m_entries;
};

}  // namespace socialtesting
