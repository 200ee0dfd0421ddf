#pragma once
// The game-list tip (class 0x9073): a translucent pop-up (alpha 229) listing a playmate's games as
// links, the game's room or name with its short status. States: 1 show pending, 2 shown (or the
// pointer over it), 3 hide pending, 4 hidden. Window timer 2 shows it 500 ms after ShowTips, at
// the pointer + (15, 10) and only while the pointer is inside the panel's dialog; timer 1 hides it
// 500 ms after HideTips unless the pointer moves into the tip first. Link i is always entry i of
// the list; a click tells the panel, which joins that game.
#include <array>
#include <cstdint>
#include <utility>

#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/framework/TStringManipulate.h"
#include "core/ui/GDIHelper.h"
#include "core/ui/KIVEventDefaults.h"
#include "core/ui/StyledSkinControl.h"
#include "platform/sdk/IDirTreeModel.h"
#include "platform/sdk/ISkinControls.h"
#include "social/interfaces/ISNSCrossQueryEvent.h"
#include "social/interfaces/PlaymateRecords.h"
#include "socialui/interfaces/ISNSGameListTips.h"
#include "socialui/interfaces/ISNSGameListTipsEvent.h"

class CSNSGameListTips final
    : public ILogicObjectImpl<kSNSGameListTipsClassId, 1, CSNSGameListTips,
                              IEventProducerImpl<CSNSGameListTips, ISNSGameListTipsEvent, ISNSGameListTips>>,
      public GDIHelper<CSNSGameListTips>,
      public TStringManipulate<CSNSGameListTips> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CSNSGameListTips";
    using ILogicObjectImpl::IsValid;

    enum State : int32_t { kShowPending = 1, kShown = 2, kHidePending = 3, kHidden = 4 };
    static constexpr uint32_t kHideTimer = 1, kShowTimer = 2;
    static constexpr uint32_t kTimerPeriod = 500;
    static constexpr size_t kRows = 10;

    CSNSGameListTips();
    ~CSNSGameListTips() override;

    bool Initialize(ISkinDlg* parent, ISNSCrossQuery* crossQuery) override;
    void ShowTips(ISNSPlaymate* playmate, int32_t x, int32_t y) override;
    void HideTips() override;

    int32_t StateForTesting() const { return m_state; }
    ISkinWnd* WindowForTesting() const { return m_window.get(); }
    ISkinHyperLink* LinkForTesting(size_t i) const { return i < kRows ? m_links[i].get() : nullptr; }
    int32_t ContentHeightForTesting() const { return m_contentHeight; }

private:
    class WndSink final : public DefaultSink<ISkinWndEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnMouseMove(ISkinWindow*, int32_t, int32_t) override { owner().OnMouseMove(); }
        void OnMouseLeave(ISkinWindow*) override { owner().OnMouseLeave(); }
        void OnTimer(ISkinWindow*, uint32_t id) override { owner().OnTimer(id); }
    };
    class LinkSink final : public DefaultSink<ISkinHyperLinkEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnLinkClick(uint32_t id) override { owner().OnLinkClick(id); }
    };
    class CrossSink final : public Sink<ISNSCrossQueryEvent> {
    public:
        using Sink::Sink;
        void OnGetGameStatusList(const void*) override { owner().FetchAndLayOut(false); }
    };
    class DirSink final : public Sink<IDirTreeModelEvent> {
    public:
        using Sink::Sink;
        void OnDirTreeUpdated() override {}
        void OnDirTreeRefreshed() override {}
        void OnRoomTextsChanged() override { owner().FetchAndLayOut(true); }
    };

    bool CreateTipWindow();
    bool CreateControls();
    int32_t FetchList();
    void LayOutRows();
    int32_t ContentWidth();
    void FetchAndLayOut(bool resize);
    void HideNow();
    void Show();
    void OnMouseMove();
    void OnMouseLeave();
    void OnTimer(uint32_t id);
    void OnLinkClick(uint32_t id);
    HWND TipWindow() const;

    WndSink m_wndSink{this};
    LinkSink m_linkSink{this};
    CrossSink m_crossSink{this};
    DirSink m_dirSink{this};

    ISkinDlg* m_parent = nullptr;
    ISNSCrossQuery* m_crossQuery = nullptr;
    GameStatusDetailList m_list;
    int32_t m_count = 0;
    int32_t m_state = kHidden;
    bool m_created = false;
    uint32_t m_uin = 0;
    int32_t m_x = 0, m_y = 0;
    int32_t m_contentHeight = 0;

    // Released in reverse: the links and labels, then the window; the subscriptions first.
    StyledSkinControl<ISkinWnd> m_window{&m_wndSink};
    StyledSkinControl<ISkinStatic> m_title;
    template <size_t... I>
    static std::array<StyledSkinControl<ISkinHyperLink>, kRows> MakeLinks(IEvent* sink, std::index_sequence<I...>) {
        return {{((void)I, StyledSkinControl<ISkinHyperLink>{sink})...}};
    }
    std::array<StyledSkinControl<ISkinHyperLink>, kRows> m_links =
        MakeLinks(&m_linkSink, std::make_index_sequence<kRows>{});
    std::array<StyledSkinControl<ISkinStatic>, kRows> m_labels;
    ScopedSink<> m_crossEvents{&m_crossSink};
    ScopedSink<> m_dirEvents{&m_dirSink};
};
