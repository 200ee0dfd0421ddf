#pragma once
// The invite game list dialog (class 0x9084): a skinned dialog of the hall with one radio button
// per game an invitation can name (its room) and a label below it (its game), a header naming the
// invited playmate, and two buttons that report the checked game and hide the dialog. Closing
// only hides: the dialog is built once by Initialize and shown again by every ShowDialog; once the
// user closed it or chose a game, the hall showing its windows again leaves it hidden.
//
//   dialog->Initialize(frame);
//   dialog->ShowDialog(&buffer);   // the buffer stays the caller's, read until the next show
//   ...                            // OnGameChosen(record) when a button is pressed
//   dialog->Uninitialize();
#include <cstdint>
#include <memory>
#include <vector>

#include "core/framework/GlobalSubscription.h"
#include "core/framework/HolderGroup.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/ui/GDIHelper.h"
#include "core/ui/KIVEventDefaults.h"
#include "core/ui/StyledSkinControl.h"
#include "core/ui/TUIControlManager.h"
#include "platform/sdk/ISkinColorManager.h"
#include "platform/sdk/ISkinControls.h"
#include "platform/sdk/IVisibleControllerEvent.h"
#include "socialui/interfaces/IInviteGameListDlg.h"
#include "socialui/interfaces/IInviteGameListDlgEvent.h"

struct InviteGameBuffer;

class CInviteGameListDlg final
    : public ILogicObjectImpl<kInviteGameListDlgClassId, 1, CInviteGameListDlg,
                              IEventProducerImpl<CInviteGameListDlg, IInviteGameListDlgEvent, IInviteGameListDlg>>,
      public GDIHelper<CInviteGameListDlg>,
      public TUIControlManager<CInviteGameListDlg> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CInviteGameListDlg";
    static constexpr uint32_t kRowCount = 10;  // rows built; the buffer fills at most kMaxInviteGames
    static constexpr uint32_t kOkButtonId = 100;
    static constexpr uint32_t kSecondButtonId = 101;
    static constexpr uint32_t kHeaderId = 110;
    static constexpr COLORREF kRadioTextBase = 0x301C00;
    static constexpr COLORREF kLabelTextBase = 0x9A6811;

    CInviteGameListDlg();
    ~CInviteGameListDlg() override;

    bool Initialize(HWND parent) override;
    void Uninitialize() override;
    void ShowDialog(const InviteGameBuffer* buffer) override;
    void HideDialog() override;

    // What tests read.
    ISkinDlg* DialogForTesting() const { return m_held->dialog.get(); }
    ISkinStatic* HeaderForTesting() const { return m_held->header.get(); }
    ISkinButton* ButtonForTesting(uint32_t id) const;
    ISkinButton* RadioForTesting(size_t row) const;
    ISkinStatic* LabelForTesting(size_t row) const;
    uint32_t SelectedIndexForTesting() const { return m_selected; }

private:
    class ButtonSink final : public Sink<ISkinButtonEvent> {
    public:
        using Sink::Sink;
        void OnClick(ISkinWindow* button) override { owner().OnClick(button); }
        void OnMouseEnter(ISkinWindow*) override {}
        void OnMouseLeave(ISkinWindow*) override {}
    };
    class VisibleSink final : public Sink<IVisibleControllerEvent> {
    public:
        using Sink::Sink;
        void OnHide() override { owner().HideWindow(); }
        void OnShow() override { owner().OnHallShow(); }
        void OnRestore() override { owner().OnHallShow(); }
    };
    class DlgSink final : public DefaultSink<ISkinDlgEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnQueryClose(ISkinWindow*, int32_t* answer) override { owner().OnQueryClose(answer); }
    };
    class ColourSink final : public Sink<IColorChangeEvent> {
    public:
        using Sink::Sink;
        void OnColorChanged(COLORREF) override { owner().ApplyColours(); }
    };

    using Button = StyledSkinControl<ISkinButton>;
    using Label = StyledSkinControl<ISkinStatic>;

    // Everything Initialize builds, taken down in reverse: the hall's visibility and the colours
    // first, the labels and buttons, the dialog last.
    struct Held {
        explicit Held(CInviteGameListDlg& owner)
            : dialog(&owner.m_dlgSink),
              ok(&owner.m_buttonSink),
              second(&owner.m_buttonSink),
              colours(&owner.m_colourSink),
              visibility(&owner.m_visibleSink) {}
        StyledSkinControl<ISkinDlg> dialog;
        std::vector<std::unique_ptr<Button>> radios;
        std::vector<std::unique_ptr<Label>> labels;
        Button ok;
        Button second;
        Label header;
        ScopedSink<> colours;
        GlobalSubscription visibility;
    };

    bool CreateDialog(HWND parent);
    bool CreateRows();
    bool CreateButtons();
    bool MakeLabel(Label& label, uint32_t id, const RECT& rect);
    bool MakeRadio(Button& radio, uint32_t id, const RECT& rect);
    bool MakeButton(Button& button, uint32_t id, uint32_t style, uint32_t textId, const RECT& rect, int32_t imageWidth);
    ISkinColorManager* ColourManager() const;
    void ApplyColours();
    void SetRadioColours(ISkinButton* radio);
    void SetLabelColours(ISkinStatic* label);
    void Select(uint32_t row);
    void OnClick(ISkinWindow* button);
    void OnQueryClose(int32_t* answer);
    void OnHallShow();
    void HideWindow();

    ButtonSink m_buttonSink{this};
    VisibleSink m_visibleSink{this};
    DlgSink m_dlgSink{this};
    ColourSink m_colourSink{this};

    COLORREF m_radioText = kRadioTextBase;
    COLORREF m_labelText = kLabelTextBase;
    HFONT m_font = nullptr;  // the GDI mix-in's
    HICON m_icon = nullptr;  // given back by the GDI mix-in
    bool m_initialized = false;
    uint32_t m_selected = 0;
    const InviteGameBuffer* m_buffer = nullptr;  // borrowed from the last ShowDialog
    // Nothing to show again before the first ShowDialog.
    bool m_closedByUser = true;

    HolderGroup<Held, CInviteGameListDlg> m_held{*this};
};
