#pragma once
// A skinned control a logic object owns: released through the host context's user-interface
// factory, its style parts registered with the hall's style manager and one sink on it while it
// is held. Reset undoes them in reverse: the sink comes off, the parts are unregistered (the
// manager asked for again, so a hall that let it go is not touched), the control goes.
//
//   StyledSkinControl<ISkinButton> m_ok{&m_buttonSink};
//   m_ok.Hold(HostContext(), button);        // made by the user-interface factory
//   (void)m_ok.RegisterStyle(1, 3, 0);       // part 1 under style 3
//   (void)m_ok.Listen();                     // the sink on the button's producer
//   m_ok.Reset();                            // or leave it to the destructor
#include <cstdint>
#include <vector>

#include "core/framework/HostObject.h"
#include "core/framework/ScopedSink.h"
#include "platform/sdk/IGlobalObjectManager.h"
#include "platform/sdk/IHostContext.h"
#include "platform/sdk/IUIStyleManager.h"

template <class T>
class StyledSkinControl {
public:
    explicit StyledSkinControl(IEvent* sink = nullptr) : m_events(sink) {}
    StyledSkinControl(const StyledSkinControl&) = delete;
    StyledSkinControl& operator=(const StyledSkinControl&) = delete;
    ~StyledSkinControl() { Reset(); }

    // Takes over a control the context's user-interface factory made (null holds nothing).
    void Hold(IHostContext* context, T* control) {
        Reset();
        if (!control) return;
        m_context = context;
        m_control.Reset(context, control);
    }
    // Registers the control's style part `index` under the style id; false without a control, a
    // part or a manager, or when the manager refuses.
    [[nodiscard]] bool RegisterStyle(uint32_t index, uint32_t styleId, uint32_t parameter) {
        IUIStyleManager* styles = StyleManager();
        void* part = m_control ? m_control->GetStylePart(index) : nullptr;
        if (!styles || !part || !styles->RegisterUIStyle(part, styleId, parameter)) return false;
        m_parts.push_back(part);
        return true;
    }
    [[nodiscard]] bool Listen() { return m_control && m_events.Observe(m_control.get()); }

    void Reset() {
        m_events.Reset();
        if (IUIStyleManager* styles = StyleManager())
            for (auto it = m_parts.rbegin(); it != m_parts.rend(); ++it) styles->UnregisterUIStyle(*it);
        m_parts.clear();
        m_control.Reset();
        m_context = nullptr;
    }

    T* get() const { return m_control.get(); }
    T* operator->() const { return m_control.get(); }
    explicit operator bool() const { return static_cast<bool>(m_control); }

private:
    IUIStyleManager* StyleManager() const {
        IGlobalObjectManager* objects = m_context ? m_context->GetGlobalObjectManager() : nullptr;
        return objects ? dynamic_cast<IUIStyleManager*>(objects->GetGlobalObject(kUIStyleManagerId)) : nullptr;
    }

    IHostContext* m_context = nullptr;
    UIObject<T> m_control;
    ScopedSink<> m_events;
    std::vector<void*> m_parts;
};
