/*
 * Puts a bar over the game windows of a room for as long as a notice lasts. OnNotice turns the
 * event into mark-up, and ShowTips goes from room to game id to executable name to windows.
 * MakeBar then builds a timer, a window and a popup for each window that still has a rectangle.
 * The finder's walk fills m_candidates through OnProcessWindow, so ShowTips clears that list
 * before the walk and reads it afterwards. m_bars owns the bars: the room id in it refuses a
 * second notice while one stands, and the timer id picks the bar to take down.
 */
#include "sysmsg/antiindulgence/CAntiIndulgenceMessageDisplay.h"

#include <algorithm>
#include <limits>

#include "core/files/FileOperator.h"
#include "core/files/HostPath.h"
#include "core/files/IniFileReader.h"
#include "core/files/TINIFileManipulate.h"
#include "platform/crt/WideFormat.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/kernel32/ModuleRegistry.h"
#include "platform/sdk/IGameDirectoryService.h"
#include "platform/sdk/IGameRoom.h"
#include "platform/sdk/ILobbyController.h"
#include "platform/sdk/IMainServerRoomCollection.h"
#include "platform/user32/WindowTimers.h"
#include "platform/user32/Windows.h"
#include "platform/winfile/Environment.h"
#include "sysmsg/antiindulgence/AntiIndulgenceMarkup.h"
#include "sysmsg/interfaces/ISystemMessageController.h"

namespace {

constexpr const char16_t* kTessaly = u"Tessaly2.dll";
constexpr uint32_t kPopupStyle = 0x80000000;
constexpr COLORREF kColourKey = 0xFF00FF;
// Handed to the window's attribute part; the hall's skinned window takes it as its colour.
constexpr COLORREF kBarColour = 0x963E03;
constexpr size_t kPathUnits = 260;
constexpr const char16_t* kConfPathKey = u"ConfPath";
constexpr const char16_t* kPublicSection = u"public";
constexpr const char16_t* kExeNameKey = u"ExeName";

// One horizontal strip of the bar's skin: the row number SetSkinRow expects and the paths of its
// three bitmaps, which also serve as keys of the image cache.
struct SkinRow {
    uint32_t row;
    const char16_t* left;
    const char16_t* middle;
    const char16_t* right;
};
constexpr SkinRow kSkinRows[] = {
    {17, u"idento\\antiIndulgence\\topl.bmp", u"idento\\antiIndulgence\\topm.bmp", u"idento\\antiIndulgence\\topr.bmp"},
    {19, u"idento\\antiIndulgence\\midl.bmp", u"idento\\antiIndulgence\\midmid.bmp",
     u"idento\\antiIndulgence\\midr.bmp"},
    {18, u"idento\\antiIndulgence\\bottoml.bmp", u"idento\\antiIndulgence\\bottomm.bmp",
     u"idento\\antiIndulgence\\bottomr.bmp"},
};

// The server's seconds as the bar's lifetime; a notice of more than about 49 days lasts that long.
uint32_t LifetimeOf(uint32_t seconds) {
    // The product must fit 32 bits: 4294967 seconds give 4294967000 ms, while 4294968 would wrap
    // round to 704 ms and end the bar at once.
    constexpr uint32_t kMost = std::numeric_limits<uint32_t>::max() / 1000;
    return std::min(seconds, kMost) * 1000;
}

// A string must not be built from a null pointer, so a notice without text or address is shown
// with that part empty.
std::u16string TextOf(const char16_t* text) { return text ? text : u""; }

}  // namespace

// Every bar reports to the same two sinks of the display, by address, so the display has to
// outlive its bars.
CAntiIndulgenceMessageDisplay::Bar::Bar(CAntiIndulgenceMessageDisplay& owner)
    : windowEvents{&owner.m_windowSink}, popupEvents{&owner.m_popupSink} {}

// Finalize leaves bars standing, so those still up are taken down here. They are cleared
// explicitly while the sinks they point to still exist.
CAntiIndulgenceMessageDisplay::~CAntiIndulgenceMessageDisplay() {
    m_finder.Reset();
    for (auto& bar : m_bars) TakeDown(*bar);
    m_bars.clear();
    m_candidates.clear();
}

bool CAntiIndulgenceMessageDisplay::Initialize(HWND, ISystemMessageController* control) {
    if (!control) return false;
    (void)m_controlEvents.Observe(ProducerOf(control));
    m_control = control;
    return true;
}

// Only stops new notices from coming in. Bars already up stay until CloseBar or the destructor
// takes them down.
void CAntiIndulgenceMessageDisplay::Finalize() {
    m_controlEvents.Reset();
    m_control = nullptr;
}

// The window pointers are borrowed from the bars and end with them.
std::vector<CAntiIndulgenceMessageDisplay::BarForTesting> CAntiIndulgenceMessageDisplay::BarsForTesting() const {
    std::vector<BarForTesting> bars;
    for (const auto& bar : m_bars)
        bars.push_back({bar->roomId, bar->timerId, bar->window.get(), bar->popup.get() != nullptr});
    return bars;
}

// --- A notice comes ------------------------------------------------------------------------------

void CAntiIndulgenceMessageDisplay::OnNotice(const AntiIndulgenceEventInfo* info) {
    if (!info) return;
    // The server's number is signed: no time, or a time gone negative, is no notice to show.
    if (static_cast<int32_t>(info->nSeconds) <= 0) {
        LogTrace(u"AntiIndulgenceMessageDisplay::OnAntiIndulgenceMessage no time for room %d",
                 static_cast<int32_t>(info->shRoomId));
        return;
    }
    AntiIndulgenceTipInfo tip;
    tip.shRoomId = info->shRoomId;
    tip.nSeconds = info->nSeconds;
    tip.strMarkup = AntiIndulgenceMarkup(TextOf(info->pszText), TextOf(info->pszUrl));
    // A refused notice stops here and leaves the room's standing bars as they are. After a success
    // the loop may find several bars, one for each game window, or none when the game has no
    // window.
    if (!ShowTips(tip)) return;
    for (const auto& bar : m_bars)
        if (bar->roomId == tip.shRoomId && bar->window) (void)bar->window->ShowWindow(win::SW_SHOW);
}

// Returns false when the room already has a bar, when the executable name or the finder cannot be
// had, or when a bar fails. Finding no windows still counts as success.
bool CAntiIndulgenceMessageDisplay::ShowTips(const AntiIndulgenceTipInfo& tip) {
    for (const auto& bar : m_bars)
        if (bar->roomId == tip.shRoomId) return false;
    const std::u16string exeName = GameExecutableName(GameIdOfRoom(tip.shRoomId));
    if (exeName.empty()) return false;
    // The finder is made on the first notice that needs it and kept for later ones.
    if (!m_finder) {
        IProcWndHelper* finder = nullptr;
        if (!CreateObjectByFactory(kTessaly, kProcWndHelperClassId, finder) || !finder) return false;
        m_finder.Reset(finder);
    }
    m_candidates.clear();
    (void)m_finder->EnumProcessWindows(&m_iterator, exeName.c_str());
    // The loop walks a copy, so a change to m_candidates while a bar is being made cannot
    // invalidate the iteration.
    const std::vector<HWND> candidates = m_candidates;
    for (HWND window : candidates) {
        RECT rect{};
        // A window closed since the walk has no place for a bar.
        if (!win::GetWindowRect(window, &rect)) continue;
        // The first failure ends the loop; bars made for earlier windows stay in m_bars and run
        // out their time.
        if (!MakeBar(tip, rect)) return false;
    }
    return true;
}

// Searches the hall's rooms in order and takes the first with this id. The result is 0 when there
// is no collection or no room matches.
int16_t CAntiIndulgenceMessageDisplay::GameIdOfRoom(uint16_t roomId) {
    auto* rooms = GetGlobalObject<IMainServerRoomCollection>(kMainServerRoomCollectionGlobalId);
    if (!rooms) return 0;
    const int32_t count = rooms->GetRoomCount();
    for (int32_t i = 0; i < count; ++i) {
        IGameRoom* room = rooms->GetRoomAt(i);
        if (room && room->GetRoomId() == roomId) return static_cast<int16_t>(room->GetDirGameId());
    }
    return 0;
}

// Called for the windows of the finder's walk. Both sides must reach kMinWindowSize, which keeps
// small helper windows of the process from getting a bar.
void CAntiIndulgenceMessageDisplay::OnProcessWindow(HWND window) {
    RECT rect{};
    if (!win::GetWindowRect(window, &rect)) return;
    if (rect.right - rect.left >= kMinWindowSize && rect.bottom - rect.top >= kMinWindowSize)
        m_candidates.push_back(window);
}

// --- The game's executable -----------------------------------------------------------------------

std::u16string CAntiIndulgenceMessageDisplay::GameFilePath(const std::u16string& folder, const char16_t* fileName,
                                                           int16_t gameId) {
    const files::IniFileReader config(crt::Format(u"%s\\%s", folder.c_str(), fileName).c_str(), files::OwnerLog(this));
    // The section is the game id in decimal, so id 12 reads ConfPath from section 12. A missing
    // entry comes back empty.
    auto confPath = [&config](int16_t id) {
        char16_t value[kPathUnits] = {};
        (void)config.ReadString(crt::Format(u"%d", static_cast<int32_t>(id)).c_str(), kConfPathKey, value, kPathUnits,
                                u"");
        return std::u16string(value);
    };
    std::u16string path = confPath(gameId);
    if (path.empty()) {
        // Editions of one client share its file: the ids the directory links with the game, in order.
        auto* directory = GetGlobalObject<IGameDirectoryService>(kGameDirectoryServiceGlobalId);
        int16_t linked[kMaxLinkedGames] = {};
        int32_t count = 0;
        if (directory) (void)directory->GetLinkedGameIds(gameId, linked, static_cast<int32_t>(kMaxLinkedGames), &count);
        // The count comes from outside and is clamped to the array. It stays 0 without a
        // directory, and then no linked id is tried.
        const size_t tried = static_cast<size_t>(std::clamp<int32_t>(count, 0, static_cast<int32_t>(kMaxLinkedGames)));
        for (size_t i = 0; i < tried && path.empty(); ++i) path = confPath(linked[i]);
    }
    if (path.empty()) return {};
    // A relative entry is taken from the folder of the config file that named it, not from the
    // current directory.
    if (!files::IsRelativePath(path.c_str())) return path;
    return crt::Format(u"%s\\%s", folder.c_str(), path.c_str());
}

// The user's own config is asked first and the hall's only if that gave no path. The path found is
// itself a profile file, whose public section holds the executable name. An empty result makes
// ShowTips give up.
std::u16string CAntiIndulgenceMessageDisplay::GameExecutableName(int16_t gameId) {
    if (gameId == -1) return {};
    std::u16string path;
    if (const auto appData = win::GetSpecialFolder(win::CSIDL_APPDATA))
        path = GameFilePath(crt::Format(u"%s\\%s", appData->c_str(), kUserFolder), kUserFile, gameId);
    if (path.empty()) {
        if (auto* lobby = GetGlobalObject<ILobbyController>(kLobbyControllerGlobalId)) {
            char16_t folder[kConfigFolderUnits] = {};
            lobby->GetConfigFolder(folder);
            // Ends the string even if the call filled the whole buffer.
            folder[kConfigFolderUnits - 1] = 0;
            if (folder[0]) path = GameFilePath(folder, kHallFile, gameId);
        }
    }
    if (path.empty()) return {};
    char16_t exeName[kExeNameUnits] = {};
    (void)files::ReadProfileString(path.c_str(), kPublicSection, kExeNameKey, exeName, kExeNameUnits, u"",
                                   files::OwnerLog(this));
    return exeName;
}

// --- Bars ----------------------------------------------------------------------------------------

RECT CAntiIndulgenceMessageDisplay::BarRect(const std::u16string& markup, const RECT& gameWindow) {
    const int32_t right = gameWindow.right - kRightGap;
    // The text gets the bar's width less the inset and no limit in height, so every wrapped line
    // counts. Elements are stripped before measuring because they are not drawn.
    const RECT layout{0, 0, right - gameWindow.left - kTextInset, std::numeric_limits<int32_t>::max()};
    const gdiplus::MeasuredBox box = gdiplus::MeasureString(MarkupPlainText(markup).c_str(), GetFont(), layout);
    return RECT{gameWindow.left, gameWindow.top, right, gameWindow.top + box.height + kExtraHeight};
}

bool CAntiIndulgenceMessageDisplay::MakeBar(const AntiIndulgenceTipInfo& tip, const RECT& gameWindow) {
    auto bar = std::make_unique<Bar>(*this);
    bar->roomId = tip.shRoomId;
    // Each bar gets a fresh number, which CloseBar later uses to find it.
    bar->timerId = ++m_lastTimerId;
    IInterval2* timer = nullptr;
    // The timer comes first because it ends the bar: without one nothing is shown, and the bar is
    // dropped before it reaches m_bars.
    if (!CreateInterval(timer) || !timer) {
        LogError(u"AntiIndulgenceMessageDisplay::ShowTips the bar's timer could not be made");
        return false;
    }
    bar->timer.Reset(timer);
    (void)timer->Start(LifetimeOf(tip.nSeconds), &m_timerSink, bar->timerId, this);
    const RECT rect = BarRect(tip.strMarkup, gameWindow);
    // A bar whose window or popup failed stays until its time is over, as a whole one does.
    const bool made = MakeBarWindow(*bar, rect) && MakePopup(*bar, tip, rect);
    // From here on CloseBar can find the bar, and the list owns it.
    m_bars.push_back(std::move(bar));
    return made;
}

HBITMAP CAntiIndulgenceMessageDisplay::BarImage(const char16_t* path) {
    // Bitmaps are loaded once per path and shared by all bars. A failed load leaves the entry
    // null, so the next bar tries again.
    HBITMAP& image = m_images[path];
    if (!image) image = LoadBitmapLogged(path);
    return image;
}

bool CAntiIndulgenceMessageDisplay::MakeBarWindow(Bar& bar, const RECT& rect) {
    ISkinWnd* window = nullptr;
    if (!CreateUIObject(kBantryModuleName, kSkinWndClassId, window)) {
        LogError(u"AntiIndulgenceMessageDisplay::ShowTips the bar window could not be made");
        return false;
    }
    bar.window.Reset(HostContext(), window);
    const bool created = window->CreateWindowEx(kPopupStyle, rect, nullptr, 0) == 1;
    (void)window->MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    for (const SkinRow& row : kSkinRows)
        window->SetSkinRow(row.row, BarImage(row.left), BarImage(row.middle), BarImage(row.right), 0, kColourKey, 0);
    window->SetBackgroundColour(kBarColour);
    if (const HWND handle = window->GetHWND()) {
        // Exactly a tool window (off the task bar), then see-through, then over the game.
        (void)win::SetWindowLongW(handle, win::GWL_EXSTYLE, static_cast<int32_t>(win::WS_EX_TOOLWINDOW));
        (void)win::SetWindowLongW(
            handle, win::GWL_EXSTYLE,
            win::GetWindowLongW(handle, win::GWL_EXSTYLE) | static_cast<int32_t>(win::WS_EX_LAYERED));
        using Function = win::SetLayeredWindowAttributesFunction;
        // The function is looked up by name and left out where it is absent. It works only on a
        // window that already has the layered style, hence the order; LWA_ALPHA applies kAlpha to
        // the whole window.
        if (auto layered = reinterpret_cast<Function>(
                win::GetProcAddress(win::GetModuleHandleW(u"USER32.dll"), "SetLayeredWindowAttributes")))
            (void)layered(handle, 0, kAlpha, win::LWA_ALPHA);
        (void)win::SetWindowPos(handle, win::HWND_TOPMOST, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
    }
    (void)window->ShowWindow(win::SW_SHOW);
    // Observed last, so events the window raises while it is being set up do not reach the
    // display.
    if (created) (void)bar.windowEvents.Observe(window);
    return true;
}

bool CAntiIndulgenceMessageDisplay::MakePopup(Bar& bar, const AntiIndulgenceTipInfo& tip, const RECT& rect) {
    IAntiIndulgenceUIProvider* popup = nullptr;
    if (!CreateModuleObject(kModuleName, kAntiIndulgenceUIProviderClassId, popup) || !popup) {
        LogError(u"AntiIndulgenceMessageDisplay::ShowTips the bar's popup could not be made");
        return false;
    }
    bar.popup.Reset(HostContext(), popup);
    (void)bar.popupEvents.Observe(popup);
    return popup->ShowTip(bar.window.get(), &tip, rect.left, rect.top, rect.right, rect.bottom);
}

// Events are cut off first, so closing the popup cannot call back into the display. The checks
// matter because a bar may have been only half made.
void CAntiIndulgenceMessageDisplay::TakeDown(Bar& bar) {
    bar.popupEvents.Reset();
    if (bar.popup) bar.popup->CloseTip();
    if (bar.timer) bar.timer->Stop();
    // Then the popup, the window and the timer go, each to whoever made it (Bar's member order).
}

void CAntiIndulgenceMessageDisplay::CloseBar(uint32_t timerId) {
    auto it = std::find_if(m_bars.begin(), m_bars.end(), [&](const auto& bar) { return bar->timerId == timerId; });
    // An id whose bar is already gone is ignored, so closing twice does no harm.
    if (it == m_bars.end()) return;
    // The bar leaves the list before it is taken down, so a nested CloseBar for the same id finds
    // nothing. It is destroyed when this function returns.
    std::unique_ptr<Bar> bar = std::move(*it);
    m_bars.erase(it);
    TakeDown(*bar);
}
