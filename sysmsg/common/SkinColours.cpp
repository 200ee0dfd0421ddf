#include "sysmsg/common/SkinColours.h"

#include <utility>

SkinColours::SkinColours(std::initializer_list<COLORREF> base, std::function<void()> changed)
    : m_base(base), m_adjusted(base), m_changed(std::move(changed)) {}

void SkinColours::Apply(ISkinColorManager* manager) {
    if (!manager) return;
    if (!m_events.IsObserving()) {
        m_manager = manager;
        (void)m_events.Observe(static_cast<IEventProducer*>(manager));
    }
    Adjust();
}

void SkinColours::Reset() {
    m_events.Reset();
    m_manager = nullptr;
}

void SkinColours::Adjust() {
    if (!m_manager) return;
    for (size_t i = 0; i < m_base.size(); ++i) m_adjusted[i] = m_manager->AdjustColor(m_base[i], 0);
}

void SkinColours::OnChanged() {
    Adjust();
    if (m_changed) m_changed();
}
