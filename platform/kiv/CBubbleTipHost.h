#pragma once
// The tip host of a root view in the layout-framework stand-in: the bubble-tip manager and the
// item-property service. Both record what they were asked, each BubbleTipInfo and UIItemProperty
// as handed over, so tests compare the bytes; the bubble-tip manager also keeps the tips it shows
// (attached under an anchor, or free-standing by id) with their point and state.
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/sdk/IBubbleTipManager.h"

namespace kiv {

class CBubbleTipManager : public KIV::IBubbleTipManager {
public:
    struct Call {
        std::u16string operation;         // "ShowTipFor", "ShowTip", "MoveTip", ...
        KIV::BubbleTipInfo info;          // the record of ShowTipFor and ShowTip
        KIV::IControl* anchor = nullptr;  // of the anchor operations
        int32_t x = 0, y = 0, tipId = 0, flag = 0;
    };
    struct Tip {
        KIV::BubbleTipInfo info;
        int32_t x = 0, y = 0;
        bool visible = true;
        bool active = false;
    };

    CBubbleTipManager() = default;
    CBubbleTipManager(const CBubbleTipManager&) = delete;
    CBubbleTipManager& operator=(const CBubbleTipManager&) = delete;
    virtual ~CBubbleTipManager() = default;

    void InitTipInfo(KIV::BubbleTipInfo* info) override;
    int32_t ShowTipFor(boost::shared_ptr<KIV::IControl> anchor, const KIV::BubbleTipInfo& info) override;
    int32_t HideTipFor(boost::shared_ptr<KIV::IControl> anchor) override;
    int32_t ShowTip(const KIV::BubbleTipInfo& info) override;
    int32_t CloseTip(int32_t tipId) override;
    int32_t MoveTip(int32_t x, int32_t y, int32_t tipId) override;
    int32_t MoveTipFor(int32_t x, int32_t y, boost::shared_ptr<KIV::IControl> anchor) override;
    int32_t ActivateTip(int32_t tipId) override;
    int32_t SetTipVisible(int32_t tipId, int32_t visible) override;
    int32_t HideAllTips() override;
    int32_t HideTip(int32_t tipId) override;
    int32_t HideTipsByBubbleId(int32_t bubbleId, int32_t flag) override;

    const std::vector<Call>& Calls() const { return m_calls; }
    // Calls of one operation, in order.
    std::vector<Call> CallsOf(std::u16string_view operation) const;
    const std::map<int32_t, Tip>& Tips() const { return m_tips; }
    const std::map<KIV::IControl*, Tip>& AttachedTips() const { return m_attached; }
    // Drops every tip and the references its record holds (the hall closes them with its window).
    void Clear();

private:
    Call& Record(std::u16string operation);

    std::vector<Call> m_calls;
    std::map<int32_t, Tip> m_tips;
    std::map<KIV::IControl*, Tip> m_attached;
    int32_t m_nextId = 1;
};

class CItemPropertyService : public KIV::IItemPropertyService {
public:
    struct Call {
        KIV::IControl* control;
        KIV::UIItemProperty property;
        bool textOnly = false;  // SetItemText: the text of an attached tooltip replaced
    };
    CItemPropertyService() = default;
    virtual ~CItemPropertyService() = default;

    void InitItemProperty(KIV::UIItemProperty* property) override;
    int32_t SetItemProperty(KIV::IControl* control, const KIV::UIItemProperty& property) override;
    int32_t SetItemText(KIV::IControl* control, const char16_t* text) override;

    const std::vector<Call>& Calls() const { return m_calls; }

private:
    std::vector<Call> m_calls;
};

class CTipHost : public KIV::ITipHost {
public:
    CTipHost() = default;
    virtual ~CTipHost() = default;
    KIV::IBubbleTipManager* GetBubbleTipManager() override { return &m_bubbles; }
    KIV::IItemPropertyService* GetItemPropertyService() override { return &m_properties; }
    CBubbleTipManager& Bubbles() { return m_bubbles; }
    CItemPropertyService& Properties() { return m_properties; }

private:
    CBubbleTipManager m_bubbles;
    CItemPropertyService m_properties;
};

}  // namespace kiv
