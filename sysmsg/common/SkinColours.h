#pragma once
// A tip's colours following the hall's skin: each base colour adjusted through the skin colour
// manager (global 0x7000C, AdjustColor with mode 0) when applied and again on every skin change,
// after which the owner is told (to repaint). Without the manager the base colours stay.
//
//   SkinColours m_colours{{0xE5B085, 0xBA4B03}, [this] { Repaint(); }};
//   m_colours.Apply(GetGlobalObject<ISkinColorManager>(kSkinColorManagerGlobalId));   // subscribes once
//   ... m_colours[1] ...
//   m_colours.Reset();                                            // no more changes heard
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "core/framework/ScopedSink.h"
#include "platform/sdk/GdiTypes.h"
#include "platform/sdk/ISkinColorManager.h"

class SkinColours {
public:
    SkinColours(std::initializer_list<COLORREF> base, std::function<void()> changed);
    SkinColours(const SkinColours&) = delete;
    SkinColours& operator=(const SkinColours&) = delete;

    // Adjusts every colour now and listens to the manager's changes (once: a later Apply only
    // adjusts again).
    void Apply(ISkinColorManager* manager);
    void Reset();

    COLORREF operator[](size_t index) const { return index < m_adjusted.size() ? m_adjusted[index] : 0; }
    size_t size() const { return m_adjusted.size(); }

private:
    class ChangeSink final : public IEventImpl<IColorChangeEvent> {
    public:
        explicit ChangeSink(SkinColours& owner) : m_owner(owner) {}
        void OnColorChanged(COLORREF) override { m_owner.OnChanged(); }

    private:
        SkinColours& m_owner;
    };

    void Adjust();
    void OnChanged();

    std::vector<COLORREF> m_base, m_adjusted;
    std::function<void()> m_changed;
    ISkinColorManager* m_manager = nullptr;  // borrowed while subscribed
    ChangeSink m_sink{*this};
    ScopedSink<> m_events{&m_sink};
};
