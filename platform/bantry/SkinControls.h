#pragma once
// Stand-ins of the hall's skinned controls (Bantry.dll); the browser control is Vantor.dll's.
// They draw nothing: each keeps what a user would see (window, text, rectangle, visibility,
// images, font, check state, settings) and a journal of the calls made on it, and fires its
// event interface when driven by the functions below. Install() registers the classes in the
// Kelmar2 catalogue, where the user-interface object factory finds them.
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/lumora/StandInProducer.h"
#include "platform/sdk/ISkinControls.h"

namespace bantry {

// The common state and journal; every class derives from it and from its own interface.
class SkinState {
public:
    virtual ~SkinState() = default;

    uint32_t classId = 0;
    HWND window = nullptr;
    HWND parent = nullptr;
    uint32_t style = 0;
    uint32_t controlId = 0;
    RECT rect;
    bool visible = false;
    bool enabled = true;
    std::u16string text;
    std::u16string toolTip;
    HFONT font = nullptr;
    HICON icon = nullptr;
    HBITMAP images[4] = {};
    std::pair<uint32_t, int32_t> imageKind{};  // a button's SetButtonImage kind and value
    HICON stateIcons[3] = {};
    HBITMAP background = nullptr;
    std::map<uint32_t, std::vector<HBITMAP>> skinRows;
    int32_t checked = 0;
    std::map<uint32_t, int32_t> options;
    int32_t repaints = 0;
    std::vector<std::u16string> journal;  // one line per call: the operation and its values
    lumora::StandInProducer producer;
    int styleParts[2] = {};

    // Kinds of their own: the edit's limit and hint; the pictures' image, cursor and playing; the
    // tooltip's tools and the point it was shown at; the close button's tooltip.
    uint32_t limitText = 0;
    std::u16string hintText;
    std::u16string imagePath;
    HCURSOR cursor = nullptr;
    IObject* picture = nullptr;
    void* frame = nullptr;
    int32_t playLoops = 0;
    bool playing = false;
    int32_t windowEvents = 0;
    struct Tool {
        ISkinWindow* control;
        std::u16string text;
        uint32_t value;
        uint32_t flags;
    };
    std::vector<Tool> tools;
    POINT shownAt{};
    ISkinToolTip* toolTipObject = nullptr;

    // The numbered operations of dialogs, buttons and labels under the hall's number, with their
    // values; the colours (text, background, flag) a button has per state, a label under state 0.
    std::map<uint32_t, std::vector<int32_t>> numbered;
    std::map<uint32_t, std::vector<uint32_t>> stateColours;
    // A menu's items in order, separators among them.
    struct MenuItem {
        uint32_t commandId;
        std::u16string text;
        uint32_t flags;
        bool separator;
        bool grayed;
    };
    std::vector<MenuItem> menuItems;
    // What the sinks wrote to the answer of the last OnQueryClose (-1 before any).
    int32_t closeAnswer = -1;
    // A window's extended style and background colour; a link's colours (normal, hover, visited).
    uint32_t extendedStyle = 0;
    COLORREF backgroundColour = 0;
    std::vector<COLORREF> linkColours;
    // An owner-drawn list: its columns, settings of several values, colours, redraws (SetRedraw's
    // last value), invalidated rectangles, anchors, and per row the renderer, colours and data;
    // the support asked on a right-click.
    std::u16string columns;
    std::map<uint32_t, std::vector<int32_t>> listValues;
    std::vector<COLORREF> listColours;
    int32_t redraw = -1;
    std::vector<RECT> invalidated;
    std::vector<int32_t> anchors;
    std::map<int32_t, IObject*> renderers;
    std::map<int32_t, std::pair<COLORREF, COLORREF>> itemColours;
    std::map<int32_t, const void*> itemData;
    IContextMenuSupport* contextMenuSupport = nullptr;
    // A list's images and, per row and column, the index of the image its cell shows.
    HIMAGELIST imageList = nullptr;
    std::map<std::pair<int32_t, int32_t>, int32_t> itemImages;
    // A multi-list's pages in order: caption, the control on it and its id, how often refreshed.
    struct Page {
        std::u16string caption;
        ISkinWindow* control = nullptr;
        uint32_t id = 0;
        int32_t refreshes = 0;
    };
    std::vector<Page> pages;
    // A multi-list's header rectangle (operation 29, as a test sets it); a window's layout value
    // (operation 14, -1 before any), anchor flags; a dialog's track sizes (width, height).
    RECT headerRect{};
    int32_t layoutValue14 = -1;
    std::vector<int32_t> anchorFlags;
    std::pair<int32_t, int32_t> minTrack{}, maxTrack{};

    // False once the control is gone: a handler may release the control it was told about.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    void Note(std::u16string line) { journal.push_back(std::move(line)); }
};

// The state behind any control of this library; null for other objects.
SkinState* StateOf(IObject* object);
SkinState* StateOf(ISkinWindow* window);

// What a user does. Each answers false when the control cannot take it.
bool Click(ISkinWindow* control);  // buttons, check boxes, links, labels, pictures
bool Hover(ISkinWindow* control, bool enter);
// Dialogs ask first (OnQueryClose; kept hidden when a sink writes 1, the answer recorded), then
// report OnDialogNotification; a window or a dialog not kept gets OnClose. Nothing is destroyed.
bool CloseByUser(ISkinWindow* window);
bool PressKey(ISkinDlg* dialog, uint32_t key);  // OnKeyDown
// The hall's skin changes (OnAppearanceChanged), the user moves a dialog (OnMoved), a dialog is
// activated (OnActivated, with the dialog activated).
bool ChangeAppearance(ISkinDlg* dialog);
bool MoveByUser(ISkinDlg* dialog);
bool Activate(ISkinDlg* dialog, ISkinWindow* activated);
// The multi-list's header events (see ISkinMultiListEvent); each answers false for another control.
bool LayOutHeader(ISkinMultiList* list, int32_t a, int32_t b, int32_t c, int32_t d, int32_t offset);
enum class HeaderEvent { kHover, kLeave, kSelect, kExpand };
bool FireHeaderEvent(ISkinMultiList* list, HeaderEvent event, int32_t value, int32_t flag);
bool Paint(ISkinWindow* window, HDC dc);  // OnPaint
// Chooses a shown menu's item; false for a separator, a grayed item or an id the menu lacks.
bool ChooseMenuCommand(ISkinMenu* menu, uint32_t commandId);
bool ClickListItem(ISkinList* list, int32_t index, bool doubleClick);
// An owner-drawn list draws a row: its sinks fill it (OnGetItem); false for a row it lacks.
bool DrawListRow(ISkinList* list, int32_t row);
// A right-click on a row asks the list's context-menu support for its menu; answers the menu the
// support wrote (null when none or without a support). The command chosen goes back to it.
ISkinMenu* RightClickListRow(ISkinList* list, int32_t row);
bool ChooseContextCommand(ISkinList* list, uint32_t commandId, int32_t x);
// The pointer moves over a window (client coordinates) or leaves it (OnMouseMove, OnMouseLeave).
bool MoveMouse(ISkinWindow* window, int32_t x, int32_t y);
bool LeaveMouse(ISkinWindow* window);
// The AD tip: the user asks to close it (OnCloseRequest); its display time ran out at once (it
// hides, then OnTipClosed); its window event (OnTipWindowEvent); it is painted (OnTipPaint). A
// shown tip given a display time (in options) also closes itself when that time is over on the
// process's timer queue, a manual clock's advance in tests. SetTipCreateFails makes every create
// (operation 19) fail until it is cleared.
bool AskToCloseTip(ISkinADTip* tip);
bool ExpireTip(ISkinADTip* tip);
bool StepTip(ISkinADTip* tip);
bool PaintTip(ISkinADTip* tip, HDC dc);
bool TipTimerRunning(ISkinADTip* tip);
void SetTipCreateFails(bool fails);
constexpr uint32_t kTipValueOption = 24;
constexpr uint32_t kDisplayTimeOption = 27;
// Types text into an edit one character at a time; answers false when the limit refused some
// (the text keeps what was taken).
bool TypeText(ISkinEdit* edit, const std::u16string& typed);
// Clicks the index-th element "<eNNNN target>" of the rich text's mark-up (OnLinkClicked);
// false when it has no such element.
bool ClickRichTextLink(ISuperTextDisplay* display, size_t index);

// How many controls of this library exist.
size_t LiveControlCount();
// The created controls whose parent window is `parent` (for a program that has only the window).
std::vector<SkinState*> ControlsUnder(HWND parent);

void Install();
void Uninstall();

}  // namespace bantry
