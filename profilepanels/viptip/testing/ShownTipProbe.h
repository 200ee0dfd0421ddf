#pragma once
// What a tip window showed, read back from the bubble-tip manager's newest show: its content
// view and frame, and the named controls in the content.
#include <string>

#include "platform/kiv/CBubbleTipHost.h"

namespace viptip_test {

class ShownTipProbe {
public:
    explicit ShownTipProbe(const kiv::CBubbleTipManager& bubbles) : m_bubbles(bubbles) {}

    KIV::IControl* View() const {
        const auto* call = Newest();
        return call ? call->info.contentView.get() : nullptr;
    }
    KIV::IRootView* Frame() const {
        const auto* call = Newest();
        return call ? call->info.rootView.get() : nullptr;
    }
    KIV::IControl* Control(const char16_t* name) const {
        KIV::IControl* view = View();
        return view ? view->FindChild(name) : nullptr;
    }
    bool Shown(const char16_t* name) const {
        KIV::IControl* c = Control(name);
        return c && c->IsVisible();
    }
    std::u16string TextOf(const char16_t* name) const {
        KIV::IControl* c = Control(name);
        return c ? std::u16string(c->GetText()) : u"(missing)";
    }

private:
    const kiv::CBubbleTipManager::Call* Newest() const {
        for (auto it = m_bubbles.Calls().rbegin(); it != m_bubbles.Calls().rend(); ++it)
            if (it->operation == u"ShowTipFor" || it->operation == u"ShowTip") return &*it;
        return nullptr;
    }

    const kiv::CBubbleTipManager& m_bubbles;
};

}  // namespace viptip_test
