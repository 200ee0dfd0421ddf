#include "sysmsg/manager/CSystemMessageManager.h"

#include <algorithm>
#include <limits>

#include "platform/tessaly2/Clock.h"
#include "platform/tessaly2/RandomSource.h"
#include "sysmsg/interfaces/ISystemMessageController.h"

namespace {
constexpr int64_t kMillisecondsPerSecond = 1000;

// Seconds from the configuration as milliseconds. Capped at 2^31 - 1 ms (about 24.8 days): beyond
// that the product does not fit, and a due tick further away than half the 32-bit tick range could
// not be told from one already passed.
int32_t ToMilliseconds(int32_t seconds) {
    const int64_t milliseconds = static_cast<int64_t>(seconds) * kMillisecondsPerSecond;
    return static_cast<int32_t>(std::min<int64_t>(milliseconds, std::numeric_limits<int32_t>::max()));
}

// Reached once now is at or past due, across the wrap of the 32-bit tick count.
bool Reached(uint32_t now, uint32_t due) { return static_cast<int32_t>(now - due) >= 0; }
}  // namespace

bool CSystemMessageManager::Initialize() {
    tessaly2::SeedRandom(static_cast<uint32_t>(tessaly2::GetWallTime()));
    (void)m_offline.Init(HostContext());
    return m_offline.Initialize(this);
}

void CSystemMessageManager::SetParams(int32_t maxDelaySeconds, int32_t checkIntervalSeconds) {
    if (maxDelaySeconds <= 0 || checkIntervalSeconds <= 0) {
        LogError(u"receive invalide initialized parameter, we just use default!");  // text as the hall logs it
        return;
    }
    m_nMaxDelayPeriod = ToMilliseconds(maxDelaySeconds);
    m_nMessageCheckInterval = ToMilliseconds(checkIntervalSeconds);
}

void CSystemMessageManager::Finalize() {
    m_timer.Reset();
    // Without the timer nothing would ever deliver them.
    m_postponed.clear();
    m_offline.Finalize();
}

void CSystemMessageManager::ReceiveMessage(const SystemMessageInfo* message) {
    if (!message) {
        LogError(u"receive a null SystemMessageInfo point!");
        return;
    }
    if (!IsCanShowThisMessage(*message)) return;
    if (message->nType != kPostponedTypeA && message->nType != kPostponedTypeB) {
        Dispatch(*message);
        LogTrace(u"receive a message and dispatch it directly!");
        return;
    }
    Postpone(*message);
}

bool CSystemMessageManager::IsCanShowThisMessage(const SystemMessageInfo& message) {
    LogTrace(u"IsCanShowThisMessage reveive a new message infoID=%d, style=%d", message.nInfoID,
             message.nType);  // text as the hall logs it
    if (message.nType != kPostponedTypeA && message.nType != kPostponedTypeB) return true;
    const auto seen = m_seenMessages.find(message.nInfoID);
    if (seen != m_seenMessages.end() && seen->second == message.nType) {
        LogTrace(u"IsCanShowThisMessage can't show");
        return false;
    }
    LogTrace(u"IsCanShowThisMessage can show, store this new message");
    // An id keeps the type it was seen with first.
    m_seenMessages.emplace(message.nInfoID, message.nType);
    return true;
}

void CSystemMessageManager::Postpone(const SystemMessageInfo& message) {
    if (!m_timer) {
        IInterval2* timer = nullptr;
        if (!CreateInterval(timer) || !timer) {
            LogError(u"cannot create timer, we will dispatch message immediately!");
            Dispatch(message);
            return;
        }
        m_timer.Reset(timer);
    }
    const int32_t r = tessaly2::Random();
    const auto delay =
        static_cast<uint32_t>(static_cast<double>(r) / tessaly2::kRandomMax * static_cast<double>(m_nMaxDelayPeriod));
    m_postponed.push_back({tessaly2::GetTickCount() + delay, message});
    // The raw record is the caller's and valid during this call only.
    m_postponed.back().message.pRawRecord = nullptr;
    m_postponed.back().message.nRawLength = 0;
    if (m_postponed.size() == 1)
        (void)m_timer->Start(static_cast<uint32_t>(m_nMessageCheckInterval), &m_intervalSink, 0, this);
    LogTrace(u"receive a message and postpone it!");
}

void CSystemMessageManager::Dispatch(const SystemMessageInfo& message) {
    // By index and up to the size at the start: controls added meanwhile wait for the next message.
    ++m_walkDepth;
    const size_t count = m_controllers.size();
    for (size_t i = 0; i < count && i < m_controllers.size(); ++i)
        if (ISystemMessageController* controller = m_controllers[i]) controller->OnSystemMessage(&message);
    if (--m_walkDepth == 0 && m_removedDuringWalk) {
        m_removedDuringWalk = false;
        m_controllers.erase(std::remove(m_controllers.begin(), m_controllers.end(), nullptr), m_controllers.end());
    }
    LogTrace(u"dispatch a system message (id=%d)!", message.nInfoID);
}

void CSystemMessageManager::AddController(ISystemMessageController* controller) {
    if (controller) m_controllers.push_back(controller);
}

void CSystemMessageManager::RemoveController(ISystemMessageController* controller) {
    if (!controller) return;
    if (m_walkDepth == 0) {
        m_controllers.erase(std::remove(m_controllers.begin(), m_controllers.end(), controller), m_controllers.end());
        return;
    }
    // A walk is under way: its indices must stay where they are.
    for (ISystemMessageController*& entry : m_controllers)
        if (entry == controller) {
            entry = nullptr;
            m_removedDuringWalk = true;
        }
}

void CSystemMessageManager::OnInterval() {
    const uint32_t now = tessaly2::GetTickCount();
    const auto due =
        std::find_if(m_postponed.begin(), m_postponed.end(), [now](const Postponed& p) { return Reached(now, p.due); });
    if (due != m_postponed.end()) {
        // Out of the list before it is offered: a control may post or the list may change meanwhile.
        std::list<Postponed> leaving;
        leaving.splice(leaving.begin(), m_postponed, due);
        Dispatch(leaving.front().message);
        LogTrace(u"it's time to pass a postponed message!");
    }
    if (m_postponed.empty() && m_timer) m_timer->Stop();
}
