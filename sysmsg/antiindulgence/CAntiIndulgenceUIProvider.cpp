/*
 * Fills a bar window with its parts in one ShowTip call and is driven by events after that. The
 * parent's size events place the label, timer ticks lower the number it shows, and a clicked link
 * goes to the command executor. The tick count and the label text share one value, set before
 * either the label or the timer exists. CloseTip ends the window and link events but leaves the
 * controls and the timer to the object's release.
 */
#include "sysmsg/antiindulgence/CAntiIndulgenceUIProvider.h"

#include <string>

#include "core/files/HostPath.h"
#include "platform/crt/WideFormat.h"
#include "platform/sdk/ICommandExecutor.h"
#include "platform/user32/Windows.h"
#include "sysmsg/common/TipCommand.h"

namespace {

constexpr uint32_t kChildStyle = 0x40000000;
constexpr uint32_t kRichTextStyle = 0;
constexpr int32_t kInset = 5;
constexpr RECT kPictureRect{5, 5, 10, 10};
// The size is 2 less than the right offset, which leaves a 2 pixel gap at the right, while the
// label sits flush with the bottom: in a 400 x 50 client area it covers 380 to 398 and 32 to 50.
constexpr int32_t kCountdownRight = 20, kCountdownBottom = 18, kCountdownSize = 18;
constexpr int32_t kImageFlag = 1;
constexpr COLORREF kCountdownColour = 0xFFFFFF;
constexpr int32_t kLabelValue22[2] = {8, 0};

}  // namespace

// Only a null parent gives false; a part that fails still gives true.
bool CAntiIndulgenceUIProvider::ShowTip(ISkinWnd* parent, const AntiIndulgenceTipInfo* tip, int32_t left, int32_t top,
                                        int32_t right, int32_t bottom) {
    if (!parent) return false;
    // Stands in for a null tip, so the code below reads its fields without checks.
    const AntiIndulgenceTipInfo none;
    if (!tip) tip = &none;
    m_parent = parent;
    (void)m_parentEvents.Observe(parent);
    // Only the differences of the edges count, as the parts are placed relative to the window:
    // 100, 20, 500, 70 gives 400 x 50.
    const int32_t width = right - left, height = bottom - top;
    const HWND window = parent->GetHWND();
    // A part that cannot be made leaves out the ones after it; the bar is there all the same.
    if (!MakePicture(window)) {
        LogError(u"AntiIndulgenceUIProvider::ShowTip the picture could not be made");
        return true;
    }
    if (!MakeRichText(window, width, height, tip->strMarkup)) {
        LogError(u"AntiIndulgenceUIProvider::ShowTip the rich text could not be made");
        return true;
    }
    StartCountdown(window, width, height, static_cast<int32_t>(tip->nSeconds));
    return true;
}

bool CAntiIndulgenceUIProvider::MakePicture(HWND parent) {
    m_picture.Reset();
    ISkinPicture* picture = nullptr;
    if (!CreateUIObject(kBantryModuleName, kSkinPictureClassId, picture)) return false;
    // Owned before its window is made, so the early return below does not leak it.
    m_picture.Reset(HostContext(), picture);
    if (picture->CreateWindowEx(kChildStyle, kPictureRect, parent, kPictureId) != 1) return false;
    const std::u16string path = crt::Format(u"%s\\%s", files::GetHostFolder().c_str(), kPromptImage);
    (void)picture->SetImage(path.c_str(), kImageFlag);
    return true;
}

bool CAntiIndulgenceUIProvider::MakeRichText(HWND parent, int32_t width, int32_t height, const std::u16string& markup) {
    // The subscription goes before the control it observes.
    m_richTextEvents.Reset();
    m_richText.Reset();
    ISuperTextDisplay* text = nullptr;
    if (!CreateUIObject(kBantryModuleName, kSuperTextDisplayClassId, text)) return false;
    m_richText.Reset(HostContext(), text);
    const RECT rect{kInset, kInset, width - kInset, height - kInset};
    if (text->CreateWindowEx(kRichTextStyle, rect, parent, kRichTextId) != 1) return false;
    (void)text->SetWindowText(markup.c_str());
    (void)m_richTextEvents.Observe(text);
    return true;
}

void CAntiIndulgenceUIProvider::StartCountdown(HWND parent, int32_t width, int32_t height, int32_t seconds) {
    m_value = seconds;
    m_label.Reset();
    ISkinLabel* label = nullptr;
    if (CreateUIObject(kBantryModuleName, kSkinLabelClassId, label)) {
        m_label.Reset(HostContext(), label);
        // Zero-wide until the bar's first size event puts it in the corner.
        const RECT rect{width - kCountdownRight, height - kCountdownBottom, width - kCountdownRight, height};
        if (label->CreateWindowEx(kChildStyle, rect, parent, kCountdownId) == 1) {
            label->SetFont(GetFont());
            label->SetLabelValues22(kLabelValue22[0], kLabelValue22[1]);
            label->SetTextColours(kCountdownColour, 0, 1);
            WriteValue();
        } else {
            // A label without a window is dropped, so a null m_label is the one sign the other
            // methods need to check.
            m_label.Reset();
        }
    }
    m_timer.Reset();
    m_timerRunning = false;
    IInterval2* timer = nullptr;
    if (!CreateInterval(timer) || !timer) {
        LogError(u"AntiIndulgenceUIProvider::ShowTip the countdown timer could not be made");
        return;
    }
    m_timer.Reset(timer);
    // Ticks come a full period apart, which is why the starting number is written above and not
    // left to the first tick.
    m_timerRunning = timer->Start(kCountdownPeriod, &m_timerSink, 0, this) == 1;
}

void CAntiIndulgenceUIProvider::WriteValue() {
    if (!m_label) return;
    (void)m_label->SetWindowText(crt::Format(u"%d", m_value).c_str());
    (void)m_label->ShowWindow(win::SW_SHOW);
}

void CAntiIndulgenceUIProvider::OnSize(ISkinWindow* window) {
    // The cast brings both pointers to the same base type before they are compared.
    if (!m_parent || window != static_cast<ISkinWindow*>(m_parent) || !m_label) return;
    RECT client{};
    if (!m_parent->GetClientRect(&client)) return;
    (void)m_label->MoveWindow(client.right - kCountdownRight, client.bottom - kCountdownBottom, kCountdownSize,
                              kCountdownSize);
}

void CAntiIndulgenceUIProvider::OnTick() {
    // Tested before the decrement, so 0 stays shown for a full period: from 3, the ticks write 2,
    // 1 and 0, and the fourth stops the timer. A start value of 0 or less stops on the first tick.
    if (m_value < 1) {
        if (m_timer) m_timer->Stop();
        m_timerRunning = false;
        return;
    }
    // Without a label there is nothing to count on: the timer runs until the popup goes.
    if (!m_label) return;
    --m_value;
    WriteValue();
}

void CAntiIndulgenceUIProvider::OnLink(const char16_t* target) {
    if (!target) return;
    (void)RunTipCommand(GetGlobalObject<ICommandExecutor>(kCommandExecutorGlobalId), target, GetLogHelper());
}

void CAntiIndulgenceUIProvider::CloseTip() {
    m_parentEvents.Reset();
    m_richTextEvents.Reset();
    // Cleared because the window is borrowed; OnSize checks for null.
    m_parent = nullptr;
}
