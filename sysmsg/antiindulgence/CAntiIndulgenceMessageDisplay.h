#pragma once
// The display of the play-time-limit notices (0x9032). A notice names a room; the room's game
// (from the hall's rooms, 0 when none matches) names its executable through the player's
// configEx.ini in "<application data>\Zorvane\Lumora" (the game's own section, then the games the
// game directory links with it) or else the hall's config.ini: [<game>] ConfPath names the game's
// file, whose [public] ExeName is the executable. Over each window of that executable at least
// 500 x 500 pixels the display lays a bar: a semi-transparent, always-on-top skinned window along
// the window's top edge, as high as the notice's text needs, filled by a provider (0x9033) and
// closed when the notice's seconds are over. A room has one notice at a time: a notice for a room
// with bars up is dropped.
//
//   display->Initialize(mainWindow, control);   // false for no control
//   ...
//   display->Finalize();                        // the bars stay until their time is over
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/framework/HostObject.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/ui/GDIHelper.h"
#include "core/ui/KIVEventDefaults.h"
#include "core/ui/TUIControlManager.h"
#include "platform/sdk/IInterval2.h"
#include "platform/sdk/IProcWndHelper.h"
#include "platform/sdk/ISkinControls.h"
#include "sysmsg/interfaces/IAntiIndulgenceMessageControl.h"
#include "sysmsg/interfaces/IAntiIndulgenceMessageDisplay.h"
#include "sysmsg/interfaces/IAntiIndulgenceUIProvider.h"

class CAntiIndulgenceMessageDisplay final
    : public ILogicObjectImpl<kAntiIndulgenceMessageDisplayClassId, 1, CAntiIndulgenceMessageDisplay,
                              IAntiIndulgenceMessageDisplay>,
      public GDIHelper<CAntiIndulgenceMessageDisplay>,
      public TUIControlManager<CAntiIndulgenceMessageDisplay> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"newsystemmessage CAntiIndulgenceMessageDisplay";

    static constexpr int32_t kMinWindowSize = 500;  // width and height of a game window with a bar
    static constexpr int32_t kRightGap = 100;       // the bar ends this far left of the window's right
    static constexpr int32_t kTextInset = 5;
    static constexpr int32_t kExtraHeight = 15;
    static constexpr uint8_t kAlpha = 175;
    static constexpr size_t kMaxLinkedGames = 20;
    static constexpr size_t kExeNameUnits = 64;  // at most 63 characters
    static constexpr const char16_t* kUserFolder = u"Zorvane\\Lumora";
    static constexpr const char16_t* kUserFile = u"configEx.ini";
    static constexpr const char16_t* kHallFile = u"config.ini";

    ~CAntiIndulgenceMessageDisplay() override;

    bool Initialize(HWND window, ISystemMessageController* control) override;
    void Finalize() override;

    // The executable of the game's clients; empty when none is named (and for game -1).
    std::u16string GameExecutableName(int16_t gameId);

    struct BarForTesting {
        uint16_t roomId;
        uint32_t timerId;
        ISkinWnd* window;  // null when it could not be made
        bool hasPopup;
    };
    std::vector<BarForTesting> BarsForTesting() const;

private:
    class ControlSink final : public Sink<IAntiIndulgenceMessageControlEvent> {
    public:
        using Sink::Sink;
        void OnAntiIndulgenceMessage(const AntiIndulgenceEventInfo* info) override { owner().OnNotice(info); }
    };
    class TimerSink final : public Sink<IIntervalEvent2> {
    public:
        using Sink::Sink;
        void OnInterval(uint32_t timerId) override { owner().CloseBar(timerId); }
    };
    // Subscribed to each bar's window and popup, as the hall's skinned objects expect a listener;
    // none of their events changes a bar.
    class WindowSink final : public DefaultSink<ISkinWndEvent> {
    public:
        using DefaultSink::DefaultSink;
    };
    class PopupSink final : public Sink<IAntiIndulgenceUIProviderEvent> {
    public:
        using Sink::Sink;
    };
    class WindowIterator final : public IProcWndHelperIterator {
    public:
        explicit WindowIterator(CAntiIndulgenceMessageDisplay& owner) : m_owner(owner) {}
        void OnProcessWindow(HWND window) override { m_owner.OnProcessWindow(window); }

    private:
        CAntiIndulgenceMessageDisplay& m_owner;
    };

    // One bar over one game window. Its parts go in the order the hall expects (TakeDown).
    struct Bar {
        explicit Bar(CAntiIndulgenceMessageDisplay& owner);
        uint16_t roomId = 0;
        uint32_t timerId = 0;
        FactoryObject<IInterval2> timer;
        UIObject<ISkinWnd> window;
        ScopedSink<> windowEvents;
        HostObject<IAntiIndulgenceUIProvider> popup;
        ScopedSink<> popupEvents;
    };

    void OnNotice(const AntiIndulgenceEventInfo* info);
    bool ShowTips(const AntiIndulgenceTipInfo& tip);
    int16_t GameIdOfRoom(uint16_t roomId);
    std::u16string GameFilePath(const std::u16string& folder, const char16_t* fileName, int16_t gameId);
    void OnProcessWindow(HWND window);
    bool MakeBar(const AntiIndulgenceTipInfo& tip, const RECT& gameWindow);
    RECT BarRect(const std::u16string& markup, const RECT& gameWindow);
    bool MakeBarWindow(Bar& bar, const RECT& rect);
    bool MakePopup(Bar& bar, const AntiIndulgenceTipInfo& tip, const RECT& rect);
    HBITMAP BarImage(const char16_t* path);
    void CloseBar(uint32_t timerId);
    void TakeDown(Bar& bar);

    ControlSink m_controlSink{this};
    TimerSink m_timerSink{this};
    WindowSink m_windowSink{this};
    PopupSink m_popupSink{this};
    WindowIterator m_iterator{*this};

    ISystemMessageController* m_control = nullptr;  // borrowed
    std::vector<HWND> m_candidates;                 // the game windows of the notice being shown
    uint32_t m_lastTimerId = 0;
    std::map<std::u16string, HBITMAP> m_images;  // the bars' skin, loaded once, kept with the display
    std::vector<std::unique_ptr<Bar>> m_bars;    // in the order made
    FactoryObject<IProcWndHelper> m_finder;
    ScopedSink<> m_controlEvents{&m_controlSink};
};
