/*
 * Journals tip and property requests and keeps the resulting tips in memory. A manager operation
 * is recorded first, even if it then fails, and afterwards changes the tips it concerns:
 * free-standing ones are found by id, attached ones by the raw pointer of their anchor. Hiding by
 * id only clears a flag, while CloseTip and HideTipFor erase the tip. The property service has its
 * own journal and passes tooltip text on to the control.
 */
#include "platform/kiv/CBubbleTipHost.h"

#include <utility>

namespace kiv {

// --- Bubble tips ----------------------------------------------------------------------------------

CBubbleTipManager::Call& CBubbleTipManager::Record(std::u16string operation) {
    m_calls.push_back(Call{});
    m_calls.back().operation = std::move(operation);
    // The reference points into the vector, so it must be filled in before the next Record, which
    // may move the elements.
    return m_calls.back();
}

std::vector<CBubbleTipManager::Call> CBubbleTipManager::CallsOf(std::u16string_view operation) const {
    std::vector<Call> out;
    for (const Call& call : m_calls)
        if (call.operation == operation) out.push_back(call);
    return out;
}

void CBubbleTipManager::InitTipInfo(KIV::BubbleTipInfo* info) {
    Record(u"InitTipInfo");
    if (info) *info = KIV::BubbleTipInfo();
}

int32_t CBubbleTipManager::ShowTipFor(boost::shared_ptr<KIV::IControl> anchor, const KIV::BubbleTipInfo& info) {
    Call& call = Record(u"ShowTipFor");
    call.info = info;
    call.anchor = anchor.get();
    if (!anchor) return 0;
    Tip& tip = m_attached[anchor.get()];
    // Showing again for the same anchor replaces the old tip, resets its point and makes it
    // visible and inactive. The map holds only the raw pointer and does not keep the anchor alive.
    tip = Tip{info, info.Get<KIV::BubbleTipInfo::PointX>(), info.Get<KIV::BubbleTipInfo::PointY>(), true, false};
    return 1;
}

int32_t CBubbleTipManager::HideTipFor(boost::shared_ptr<KIV::IControl> anchor) {
    Record(u"HideTipFor").anchor = anchor.get();
    return m_attached.erase(anchor.get()) ? 1 : 0;
}

int32_t CBubbleTipManager::ShowTip(const KIV::BubbleTipInfo& info) {
    Call& call = Record(u"ShowTip");
    call.info = info;
    // Ids start at 1 and are not reused after CloseTip, nor does Clear reset them, so an old id
    // cannot hit a newer tip.
    const int32_t id = m_nextId++;
    call.tipId = id;
    m_tips[id] = Tip{info, info.Get<KIV::BubbleTipInfo::PointX>(), info.Get<KIV::BubbleTipInfo::PointY>(), true, false};
    return id;
}

int32_t CBubbleTipManager::CloseTip(int32_t tipId) {
    Record(u"CloseTip").tipId = tipId;
    return m_tips.erase(tipId) ? 1 : 0;
}

int32_t CBubbleTipManager::MoveTip(int32_t x, int32_t y, int32_t tipId) {
    Call& call = Record(u"MoveTip");
    call.x = x;
    call.y = y;
    call.tipId = tipId;
    auto it = m_tips.find(tipId);
    if (it == m_tips.end()) return 0;
    // Only the current point moves; the stored info keeps the point the tip was shown with.
    it->second.x = x;
    it->second.y = y;
    return 1;
}

int32_t CBubbleTipManager::MoveTipFor(int32_t x, int32_t y, boost::shared_ptr<KIV::IControl> anchor) {
    Call& call = Record(u"MoveTipFor");
    call.x = x;
    call.y = y;
    call.anchor = anchor.get();
    auto it = m_attached.find(anchor.get());
    if (it == m_attached.end()) return 0;
    it->second.x = x;
    it->second.y = y;
    return 1;
}

int32_t CBubbleTipManager::ActivateTip(int32_t tipId) {
    Record(u"ActivateTip").tipId = tipId;
    auto it = m_tips.find(tipId);
    if (it == m_tips.end()) return 0;
    it->second.active = true;
    return 1;
}

int32_t CBubbleTipManager::SetTipVisible(int32_t tipId, int32_t visible) {
    Call& call = Record(u"SetTipVisible");
    call.tipId = tipId;
    call.flag = visible;
    auto it = m_tips.find(tipId);
    if (it == m_tips.end()) return 0;
    it->second.visible = visible != 0;
    return 1;
}

int32_t CBubbleTipManager::HideAllTips() {
    Record(u"HideAllTips");
    for (auto& [id, tip] : m_tips) tip.visible = false;
    for (auto& [anchor, tip] : m_attached) tip.visible = false;
    return 1;
}

int32_t CBubbleTipManager::HideTip(int32_t tipId) {
    Record(u"HideTip").tipId = tipId;
    auto it = m_tips.find(tipId);
    if (it == m_tips.end()) return 0;
    it->second.visible = false;
    return 1;
}

int32_t CBubbleTipManager::HideTipsByBubbleId(int32_t bubbleId, int32_t flag) {
    Call& call = Record(u"HideTipsByBubbleId");
    call.tipId = bubbleId;
    call.flag = flag;
    int32_t hidden = 0;
    auto hide = [&](Tip& tip) {
        // Matches the id inside the tip's record, not the map key: two tips with BubbleId 1001 are
        // both hidden by one call. A match that was already hidden still makes the result 1.
        if (tip.info.Get<KIV::BubbleTipInfo::BubbleId>() != bubbleId) return;
        tip.visible = false;
        hidden = 1;
    };
    for (auto& [id, tip] : m_tips) hide(tip);
    for (auto& [anchor, tip] : m_attached) hide(tip);
    return hidden;
}

void CBubbleTipManager::Clear() {
    m_calls.clear();
    m_tips.clear();
    m_attached.clear();
}

// --- Item properties ------------------------------------------------------------------------------

void CItemPropertyService::InitItemProperty(KIV::UIItemProperty* property) {
    if (!property) return;
    *property = KIV::UIItemProperty();
}

int32_t CItemPropertyService::SetItemProperty(KIV::IControl* control, const KIV::UIItemProperty& property) {
    m_calls.push_back(Call{control, property});
    if (!control) return 0;
    // Other kinds are only journaled, yet still answer 1.
    if (property.Get<KIV::UIItemProperty::Kind>() == KIV::UIItemProperty::kToolTipKind) {
        const std::u16string text = property.GetText<KIV::UIItemProperty::Text>();
        control->SetToolTipText(text.c_str());
    }
    return 1;
}

int32_t CItemPropertyService::SetItemText(KIV::IControl* control, const char16_t* text) {
    // Unlike SetItemProperty, a null control is not journaled here.
    if (!control) return 0;
    KIV::UIItemProperty property;
    property.Set<KIV::UIItemProperty::Kind>(KIV::UIItemProperty::kToolTipKind);
    property.SetText<KIV::UIItemProperty::Text>(text ? text : u"");
    const int32_t result = SetItemProperty(control, property);
    // SetItemProperty pushes an entry on every path, so the last one belongs to this call.
    m_calls.back().textOnly = true;
    return result;
}

}  // namespace kiv
