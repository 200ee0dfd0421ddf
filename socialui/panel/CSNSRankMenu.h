#pragma once
// The ranking chooser (class 0x908e): a 72-pixel label naming the friends group's ranking, a drop
// button beside it and the menu it pops up with the three rankings. A choice names the ranking in
// the label, sets the sort mode of the first group (when there is one) and tells the panel.
//
//   rank->Initialize(multiList, relationships);
//   rank->SetRect(left, top, right, bottom);
//   rank->SetLookState(state);          // 0 normal, 1 hover, 2 selected, 3 list open
//   ...                                 // OnRankChanged(1, rankType) after a choice
#include <array>
#include <cstdint>

#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/ui/GDIHelper.h"
#include "core/ui/StyledSkinControl.h"
#include "core/ui/TUIControlManager.h"
#include "platform/sdk/ISkinControls.h"
#include "socialui/interfaces/ISNSRankMenu.h"
#include "socialui/interfaces/ISNSRankMenuEvent.h"

class CSNSRankMenu final : public ILogicObjectImpl<kSNSRankMenuClassId, 1, CSNSRankMenu,
                                                   IEventProducerImpl<CSNSRankMenu, ISNSRankMenuEvent, ISNSRankMenu>>,
                           public GDIHelper<CSNSRankMenu>,
                           public TUIControlManager<CSNSRankMenu> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CSNSRankMenu";
    static constexpr uint32_t kLabelId = 100;
    static constexpr uint32_t kDropButtonId = 101;
    static constexpr int32_t kLabelWidth = 72;
    static constexpr size_t kItemCount = 3;

    CSNSRankMenu();
    ~CSNSRankMenu() override;

    bool Initialize(ISkinWindow* parent, ISNSRelationshipManager* relationships) override;
    void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void SetLookState(int32_t state) override;

    // What tests read.
    ISkinButton* LabelForTesting() const { return m_label.get(); }
    ISkinButton* DropButtonForTesting() const { return m_drop.get(); }
    ISkinMenu* MenuForTesting() const { return m_menu.get(); }
    uint32_t ItemIdForTesting(size_t item) const { return item < kItemCount ? m_itemIds[item] : 0; }

private:
    class ButtonSink final : public Sink<ISkinButtonEvent> {
    public:
        using Sink::Sink;
        void OnClick(ISkinWindow* button) override { owner().OnClick(button); }
        void OnMouseEnter(ISkinWindow*) override {}
        void OnMouseLeave(ISkinWindow*) override {}
    };
    class MenuSink final : public Sink<ISkinMenuEvent> {
    public:
        using Sink::Sink;
        void OnMenuCommand(ISkinMenu*, uint32_t commandId) override { owner().OnMenuCommand(commandId); }
    };

    bool CreateButtons();
    bool CreateMenu();
    bool MakeButton(StyledSkinControl<ISkinButton>& button, uint32_t id);
    void ApplyImages(const char16_t* labelPath, const char16_t* dropPath);
    void OnClick(ISkinWindow* button);
    void OnMenuCommand(uint32_t commandId);

    ButtonSink m_buttonSink{this};
    MenuSink m_menuSink{this};

    ISkinWindow* m_parent = nullptr;                     // the panel's multi-list, borrowed
    ISNSRelationshipManager* m_relationships = nullptr;  // borrowed
    HFONT m_font = nullptr;                              // the GDI mix-in's
    HBITMAP m_labelImage = nullptr;                      // the GDI mix-in's
    HBITMAP m_dropImage = nullptr;
    std::array<uint32_t, kItemCount> m_itemIds{};

    // Released in reverse: the menu, then the buttons.
    StyledSkinControl<ISkinButton> m_label;
    StyledSkinControl<ISkinButton> m_drop{&m_buttonSink};
    StyledSkinControl<ISkinMenu> m_menu{&m_menuSink};
};
