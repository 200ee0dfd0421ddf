#include "platform/lumora/Hall.h"

#include "platform/sdk/IProcessQuitQueristEvent.h"

namespace lumora {
namespace {
std::u16string Hex(uint32_t value) {
    static const char16_t kDigits[] = u"0123456789abcdef";
    std::u16string text;
    do {
        text.insert(text.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value);
    return u"0x" + text;
}
std::u16string Decimal(size_t value) {
    std::u16string text;
    do {
        text.insert(text.begin(), char16_t(u'0' + value % 10));
        value /= 10;
    } while (value);
    return text;
}
}  // namespace

Hall::Hall() {
    m_context.SetGlobalObjectManager(&m_objects);
    m_context.SetGlobalEventCenter(&m_events);
    m_objects.RegisterGlobalObject(ConfigurationStore::kGlobalId, &m_config);
    m_objects.RegisterGlobalObject(CommandExecutor::kGlobalId, &m_commands);
    for (uint32_t id : {kWindowVisibilityEvents, kProcessQuitEvents, kGlobalBroadcastEvents, kGlobalBroadcastEvents2,
                        kGameRepositoryEvents})
        Producer(id);
}

Hall::~Hall() {
    m_context.FlushDeferredReleases();
    for (auto& entry : m_producers) m_events.UnregisterProducer(entry.first);
}

bool Hall::AskMayQuit() {
    bool may = true;
    Deliver([&] {
        Producer(kProcessQuitEvents).Each<IProcessQuitQueristEvent>([&](IProcessQuitQueristEvent* sink) {
            if (sink->OnQueryQuit() != 1) may = false;
        });
    });
    return may;
}

void Hall::Quit() {
    Deliver([&] { Producer(kProcessQuitEvents).Fire(&IProcessQuitQueristEvent::OnQuit); });
}

StandInProducer& Hall::Producer(uint32_t id) {
    auto& slot = m_producers[id];
    if (!slot) {
        slot = std::make_unique<StandInProducer>(id);
        m_events.RegisterProducer(id, slot.get());
    }
    return *slot;
}

std::vector<std::u16string> Hall::Leftovers() const {
    std::vector<std::u16string> found;
    for (auto& created : m_context.LiveObjects())
        found.push_back(u"object " + Hex(created.classId) + u" of " + created.moduleName +
                        (created.shared ? u" still shared" : u" never released"));
    for (auto& entry : m_producers)
        if (size_t n = entry.second->SinkCount())
            found.push_back(Decimal(n) + u" sink(s) still attached to hall producer " + Hex(entry.first));
    if (size_t n = m_events.SubscriptionCount())
        found.push_back(Decimal(n) + u" subscription(s) left in the global event centre");
    for (auto& error : m_context.Errors()) found.push_back(error);
    return found;
}

}  // namespace lumora
