#pragma once
// The display of the enter-hall messages (0x9024): each message the control tells becomes a hall
// message box over the main window, with the message's style, content and optional link, under
// caption 65063 (kind 0) or 65462 (kind 1). Each box has an index; OK (result 1) on a box with a
// button runs that box's command, a link click runs the link's address, both through the guarded
// tip command call. A closed box leaves the open-box table whatever its result.
#include <cstdint>
#include <map>
#include <string>

#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/ui/TMessageUsage.h"
#include "sysmsg/interfaces/IEnterHallMessageDisplay.h"

class CEnterHallMessageDisplay final
    : public ILogicObjectImpl<kEnterHallMessageDisplayClassId, 1, CEnterHallMessageDisplay, IEnterHallMessageDisplay>,
      public TMessageUsage<CEnterHallMessageDisplay> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"newsystemmessage CEnterHallMessageDisplay";
    static constexpr uint32_t kCaptionStringIds[2] = {65063, 65462};
    static constexpr uint32_t kCaptionUnits = 128;  // at most 127 characters
    static constexpr uint32_t kFirstStyle = 1;
    static constexpr uint32_t kLastStyle = 4;
    static constexpr int32_t kResultOk = 1;

    using ILogicObjectImpl::IsValid;

    bool Initialize(HWND window, ISystemMessageController* control) override;
    void Finalize() override;
    void ShowEnterHallMessage(const EnterHallMessageParams* params) override;

    void OnMessageBoxResult(int32_t result, uint32_t boxIndex) override;
    void OnMsgBoxLinkClicked(const char16_t* address) override;

    size_t OpenEntryCountForTesting() const { return m_boxes.size(); }

private:
    struct OpenBox {
        std::u16string buttonUrl;
        std::u16string linkUrl;
        uint32_t index = 0;
        bool hasButton = false;
    };

    class ControlSink final : public Sink<IEnterHallMessageControlEvent> {
    public:
        using Sink::Sink;
        void OnEnterHallMessage(const EnterHallMessageParams* params) override { owner().ShowEnterHallMessage(params); }
    };

    uint32_t NextIndex();
    void DoControl(const std::u16string& url);

    ISystemMessageController* m_control = nullptr;  // borrowed
    std::map<uint32_t, OpenBox> m_boxes;            // by box index
    uint32_t m_lastIndex = 0;
    ControlSink m_controlSink{this};
    ScopedSink<> m_controlEvents{&m_controlSink};
};
