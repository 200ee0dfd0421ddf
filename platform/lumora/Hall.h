#pragma once
// The whole stand-in hall in one object: host context, registry of global interfaces, global
// event centre with the hall's own producers, configuration store and command executor.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/lumora/CommandExecutor.h"
#include "platform/lumora/ConfigurationStore.h"
#include "platform/lumora/GlobalEventCenter.h"
#include "platform/lumora/GlobalObjectManager.h"
#include "platform/lumora/HostContext.h"
#include "platform/lumora/StandInProducer.h"

namespace lumora {

// Ids of the hall's own producers in the global event centre.
constexpr uint32_t kWindowVisibilityEvents = 0x5010;  // hall window shown, hidden or restored
constexpr uint32_t kProcessQuitEvents = 0x5011;       // process quit watch
constexpr uint32_t kGlobalBroadcastEvents = 0x3008;   // global broadcast
constexpr uint32_t kGlobalBroadcastEvents2 = 0x1a;    // second global broadcast
constexpr uint32_t kGameRepositoryEvents = 0xf002;    // game repository

class Hall {
public:
    Hall();
    Hall(const Hall&) = delete;
    Hall& operator=(const Hall&) = delete;
    ~Hall();

    HostContext& Context() { return m_context; }
    GlobalObjectManager& Objects() { return m_objects; }
    GlobalEventCenter& Events() { return m_events; }
    ConfigurationStore& Config() { return m_config; }
    CommandExecutor& Commands() { return m_commands; }

    // The hall's producer under this id; made and registered with the event centre on first use.
    StandInProducer& Producer(uint32_t id);

    void Deliver(const std::function<void()>& stimulus) { m_context.Deliver(stimulus); }

    // The process-quit watch (0x5011): whether every listener lets the hall quit, and the quit itself.
    bool AskMayQuit();
    void Quit();

    // Everything still held that a clean shut-down would have given back, one text each:
    // live objects, subscriptions, sinks on the hall's producers, misuse of the context.
    std::vector<std::u16string> Leftovers() const;

private:
    GlobalObjectManager m_objects;
    GlobalEventCenter m_events;
    ConfigurationStore m_config;
    CommandExecutor m_commands;
    std::map<uint32_t, std::unique_ptr<StandInProducer>> m_producers;
    HostContext m_context;  // last member: destroyed first, while the services still exist
};

}  // namespace lumora
