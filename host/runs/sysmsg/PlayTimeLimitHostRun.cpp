#include "host/runs/sysmsg/PlayTimeLimitHostRun.h"

#include <cstdio>

#include "platform/bantry/CUIObjectFactory.h"
#include "platform/bantry/SkinControls.h"
#include "platform/kernel32/CodePage.h"
#include "platform/tessaly2/CProcWndHelper.h"
#include "platform/user32/WindowTimers.h"
#include "platform/user32/Windows.h"

namespace sysmsg_host {

namespace {

constexpr RECT kGameWindow{100, 80, 900, 680};
constexpr uint32_t kVisible = 0x10000000;

std::string Quoted(const std::u16string& text) { return "\"" + win::Utf16ToUtf8(text) + "\""; }
std::string Rect(const RECT& r) {
    char text[64];
    std::snprintf(text, sizeof text, "(%d, %d)-(%d, %d)", static_cast<int>(r.left), static_cast<int>(r.top),
                  static_cast<int>(r.right), static_cast<int>(r.bottom));
    return text;
}
// What stands between two marks of the mark-up (the end mark not found: to its end).
std::u16string Between(const std::u16string& text, const std::u16string& open, const std::u16string& close) {
    const size_t start = text.find(open);
    if (start == std::u16string::npos) return u"";
    const size_t from = start + open.size();
    const size_t end = text.find(close, from);
    return text.substr(from, end == std::u16string::npos ? std::u16string::npos : end - from);
}
bantry::SkinState* ChildOf(HWND parent, uint32_t classId) {
    for (bantry::SkinState* state : bantry::ControlsUnder(parent))
        if (state->classId == classId) return state;
    return nullptr;
}

}  // namespace

PlayTimeLimitRun::PlayTimeLimitRun(lumora::Hall& hall) : Step("play-time limit"), m_hall(hall) {
    m_game = win::CreateWindowExW(0, u"SampleChess", u"Sample Chess", kVisible, kGameWindow.left, kGameWindow.top,
                                  kGameWindow.right - kGameWindow.left, kGameWindow.bottom - kGameWindow.top, nullptr);
    tessaly2::RegisterProcessWindow(kExeName, m_game);
}

PlayTimeLimitRun::~PlayTimeLimitRun() {
    tessaly2::UnregisterProcessWindow(m_game);
    win::DestroyWindow(m_game);
}

std::vector<bantry::SkinState*> PlayTimeLimitRun::Bars() {
    std::vector<bantry::SkinState*> bars;
    auto* factory = dynamic_cast<bantry::CUIObjectFactory*>(m_hall.Context().GetUIObjectFactory());
    if (!factory) return bars;
    for (const auto& made : factory->Outstanding()) {
        bantry::SkinState* state = bantry::StateOf(made.object);
        if (made.classId == kSkinWndClassId && state && state->window && !state->parent &&
            state->rect.left == kGameWindow.left && state->rect.top == kGameWindow.top)
            bars.push_back(state);
    }
    return bars;
}

std::string PlayTimeLimitRun::Countdown(const bantry::SkinState* bar) {
    const bantry::SkinState* label = ChildOf(bar->window, kSkinLabelClassId);
    return label ? win::Utf16ToUtf8(label->text) : std::string("none");
}

void PlayTimeLimitRun::Play(uint32_t milliseconds, const tour::Pump& pump) {
    Note("Sample Chess runs as " + win::Utf16ToUtf8(kExeName) + " in a window at " + Rect(kGameWindow));
    pump(milliseconds, [&] { return !Bars().empty(); });
    std::vector<bantry::SkinState*> bars = Bars();
    if (bars.empty()) {
        CouldNotRun(
            "no play-time-limit bar in time (Scenario/OwnPlayer.txt, configEx.ini under "
            "Users/Player/AppData/Roaming/Zorvane/Lumora)");
        return;
    }
    for (bantry::SkinState* bar : bars) {
        const int32_t alpha = win::LayeredAlphaForTesting(bar->window);
        const bantry::SkinState* text = ChildOf(bar->window, kSuperTextDisplayClassId);
        const std::u16string markup = text ? text->text : u"";
        Note("a bar over the game window at " + Rect(bar->rect) + (bar->visible ? ", shown" : ", hidden") + ", alpha " +
             std::to_string(alpha) + (win::IsWindowTopMost(bar->window) ? ", top-most" : "") + ": " +
             Quoted(Between(markup, u"<c=FFFFFF>", u"<c=FCFF00>")) + ", link " +
             Quoted(Between(markup, u"<e0001", u">")) + ", countdown " + Countdown(bar));
        Detail("  mark-up " + Quoted(markup));
    }
    std::string shown = Countdown(bars.front());
    uint32_t seconds = 0;
    for (; seconds < 600 && !Bars().empty(); ++seconds) {
        pump(1000, [] { return false; });
        const std::vector<bantry::SkinState*> now = Bars();
        if (now.empty()) break;
        const std::string countdown = Countdown(now.front());
        if (countdown != shown) Note("countdown " + countdown);
        shown = countdown;
    }
    Note(Bars().empty() ? "the bars closed " + std::to_string(seconds + 1) + " s after they came"
                        : "the bars are still up");
}

}  // namespace sysmsg_host
