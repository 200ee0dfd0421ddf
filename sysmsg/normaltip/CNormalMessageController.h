#pragma once
// The control of the offline tips (0x903b): offline messages of kind 1 are shown one at a time,
// the later ones waiting in arrival order until the display reports the end of the one on screen,
// and all of them held back while a full-screen program runs (the hall main window's root view
// tells); each accepted tip also joins a history that ShowNextVipTip replays in turn. The bubble
// tip (kind 4) goes to the display at once, once in the control's life. OfflineMsg/Enable 0 drops
// both kinds (a replay still runs); a web tip (ServiceType 105) needs the hall's base data ready
// and PlatSociety/enable 1. Every switch is read on each use.
#include <cstddef>
#include <cstdint>
#include <deque>

#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/ui/KIVEventDefaults.h"
#include "platform/sdk/IRootView.h"
#include "sysmsg/interfaces/INormalMessageController.h"
#include "sysmsg/interfaces/ISystemMessageController.h"
#include "sysmsg/interfaces/OfflineMessage.h"

class CNormalMessageController final
    : public ISystemMessageController,
      public ILogicObjectImpl<
          kNormalMessageControllerClassId, 1, CNormalMessageController,
          IEventProducerImpl<CNormalMessageController, INormalMessageControllerEvent, INormalMessageController>> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"CNormalMessageController";
    static constexpr const char16_t* kOfflineSection = u"OfflineMsg";
    static constexpr const char16_t* kEnableKey = u"Enable";  // 0 drops kinds 1 and 4
    static constexpr const char16_t* kMiniTipKey = u"EnableMiniTip";
    static constexpr const char16_t* kSocietySection = u"PlatSociety";
    static constexpr const char16_t* kSocietyKey = u"enable";  // web tips only when 1
    static constexpr uint32_t kWebTipServiceType = 105;

    CNormalMessageController() = default;
    ~CNormalMessageController() override;

    // ISystemMessageController
    void OnSystemMessage(const SystemMessageInfo* message) override;
    bool Initialize() override;
    void Finalize() override;

    // INormalMessageController
    void ShowTaskEnd() override;
    void ShowNextVipTip() override;

    size_t WaitingForTesting() const { return m_tasks.size(); }
    size_t HistoryForTesting() const { return m_history.size(); }

private:
    class RootViewSink final : public DefaultSink<KIV::IRootViewEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnFullScreenApp(int32_t opened) override { owner().OnFullScreenApp(opened); }
    };

    void AddTask(const OfflineMessage& record);
    void OnFullScreenApp(int32_t opened);
    // The front waiting tip, taken off the list and shown.
    void ShowFront();
    int32_t ReadSetting(const char16_t* section, const char16_t* key, int32_t defaultValue);

    bool m_bShowing = false;  // a kind-1 tip is on screen, or the display is held back
    std::deque<OfflineMessage> m_tasks;
    // Every kind-1 tip accepted, never shrinking; a deque keeps the entry a replay hands out in
    // place should a listener add a tip meanwhile.
    std::deque<OfflineMessage> m_history;
    uint32_t m_nCurPos = 0;       // the history entry ShowNextVipTip shows next
    bool m_bBubbleShown = false;  // a kind-4 tip has gone to the display
    bool m_bFullScreen = false;   // the last full-screen notice said "opened"
    RootViewSink m_rootViewSink{this};
    ScopedSink<KIV::IRootView> m_rootView{&m_rootViewSink};
};
