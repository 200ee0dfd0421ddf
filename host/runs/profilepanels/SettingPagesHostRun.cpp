/*
 * Answers the hall's setting-page command while the run object lives and plays a session over the
 * windows that command opens. A click on a panel link leads the hall to OpenPage, which passes the
 * page number to the own-player manager's setting-page manager; the run then looks for the
 * resulting window by its layout file. Run goes through the picture choice, the two web pages and
 * a saved picture type, in that order, and notes the open windows after each step. The picture
 * choice stays open throughout, because the photo upload link and the final OK are both clicked in
 * it.
 */
#include "host/runs/profilepanels/SettingPagesHostRun.h"

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <functional>
#include <vector>

#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/interfaces/IPlayerDetailPanelManager.h"
#include "ownplayer/interfaces/ISelfSettingPanelManager.h"
#include "platform/kernel32/CodePage.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/kiv/KivControls.h"
#include "platform/kiv/KivDriver.h"
#include "platform/lumora/CommandExecutor.h"
#include "platform/ole32/OleAuto.h"
#include "platform/skenna/CMsgBoxHelper.h"

namespace settings_host {
namespace {

constexpr const char16_t* kSettingCommand = u"lumora://selfsetting:";
// The hall reads the page as a decimal number of at most this many digits.
constexpr size_t kMaxPageDigits = 9;

// Window finds an open window by these file names, so each must match the layout its panel loads.
constexpr const char16_t* kOwnPanelLayout = u"selfdetailpanel.kiv";
constexpr const char16_t* kPictureChoiceLayout = u"changeavatarpanel.kiv";
constexpr const char16_t* kUploadPhotoLayout = u"uploadphotopanel.kiv";
constexpr const char16_t* kVideoCertifyLayout = u"videocertifypanel.kiv";
constexpr const char16_t* kFacePickerLayout = u"changefacepanel.kiv";

std::string Utf8(const char16_t* text) { return text ? win::Utf16ToUtf8(text) : std::string(); }
// A control the layout lacks counts as not shown, so callers can pass the result of FindControl
// unchecked.
bool Shown(KIV::IControl* control) { return control && control->IsVisible(); }

// Names the picture type the own-player manager reports as visible to others; a value outside 0 to
// 2 still gets a text.
const char* PhotoTypeName(int32_t type) {
    switch (type) {
        case 0:
            return "the avatar";
        case 1:
            return "the photo";
        case 2:
            return "the video-certified photo";
        default:
            return "nothing known";
    }
}

// Returns a copy, so a list taken earlier can be compared with a later one. A control without a
// browser record gives an empty list.
std::vector<std::u16string> BrowserNavigations(KIV::IControl* browser) {
    const kiv::BrowserRecord* record = kiv::BrowserRecordOf(browser);
    return record ? record->Navigations() : std::vector<std::u16string>();
}

// Hands out the recorded pointer without adding a reference, so it must not be released by the
// caller or kept beyond the browser.
IDispatch* BrowserExternalObject(KIV::IControl* browser) {
    const kiv::BrowserRecord* record = kiv::BrowserRecordOf(browser);
    return record ? record->externalObject : nullptr;
}

}  // namespace

// Both registrations point into this object: the hall holds the address of m_skin, and the route
// captures this. They have to be undone before the object goes.
SettingPagesRun::SettingPagesRun(lumora::Hall& hall) : Step("setting pages"), m_hall(hall) {
    m_hall.Objects().RegisterGlobalObject(kSkinHlsColorGlobalId, &m_skin);
    m_hall.Commands().SetRoute(kSettingCommand, [this](const std::u16string& rest) { OpenPage(rest); });
}

SettingPagesRun::~SettingPagesRun() {
    // Clears the route first, so a command run after this point cannot reach a destroyed run.
    m_hall.Commands().SetRoute(kSettingCommand, nullptr);
    m_hall.Objects().UnregisterGlobalObject(kSkinHlsColorGlobalId);
}

// As the hall answers the command: the number after the colon, handed to the own-player
// manager's setting-page manager. Anything but a plain decimal number is not a page.
void SettingPagesRun::OpenPage(const std::u16string& number) {
    // The length limit also keeps the sum below in range: nine digits reach at most 999999999,
    // which fits an int32_t. An empty text, "-1" and "4a" are all turned away here.
    if (number.empty() || number.size() > kMaxPageDigits ||
        number.find_first_not_of(u"0123456789") != std::u16string::npos) {
        Note("the hall takes \"" + win::Utf16ToUtf8(number) + "\" for no page");
        return;
    }
    int32_t page = 0;
    // Builds the number digit by digit: "12" gives 1, then 1 * 10 + 2 = 12. Leading zeros do no
    // harm, so "007" is page 7.
    for (char16_t digit : number) page = page * 10 + (digit - u'0');
    IIdentoManager* manager = OwnPlayer();
    boost::shared_ptr<ISelfSettingPanelManager> pages;
    if (manager) manager->GetSelfSettingPanelManager(pages);
    // A missing own-player manager ends up here as well, since pages then stays empty.
    if (!pages) {
        Note("page " + std::to_string(page) + ": the module gave no setting-page manager");
        return;
    }
    pages->ShowSettingPanel(page);
}

// Looked up anew on each call instead of being stored; callers check for null.
IIdentoManager* SettingPagesRun::OwnPlayer() const {
    return tour::ModuleInterface<IIdentoManager>(m_hall.Objects().GetGlobalObject(kIdentoManagerGlobalId),
                                                 kIdentoManagerClassId);
}

// Gives null both when the hall has no layout loader and when the loader has no such window, so
// callers need only one check.
boost::shared_ptr<KIV::IRootView> SettingPagesRun::Window(const char16_t* layoutFile) const {
    auto* loader = dynamic_cast<kiv::CRootViewLoader*>(m_hall.Objects().GetGlobalObject(KIV::kRootViewLoaderId));
    return loader ? loader->LoadedView(layoutFile) : nullptr;
}

// Hidden windows are listed too, which lets the transcript tell a window that was hidden from one
// that was closed. The own detail panel is not part of the list.
std::string SettingPagesRun::OpenWindows() const {
    const struct {
        const char* label;
        const char16_t* layout;
    } windows[] = {{"picture choice", kPictureChoiceLayout},
                   {"photo upload", kUploadPhotoLayout},
                   {"video certification", kVideoCertifyLayout},
                   {"face picker", kFacePickerLayout}};
    std::string out;
    for (const auto& window : windows) {
        boost::shared_ptr<KIV::IRootView> view = Window(window.layout);
        if (!view) continue;
        out +=
            (out.empty() ? "" : ", ") + std::string(window.label) + (view->IsViewVisible() ? " (shown)" : " (hidden)");
    }
    return out.empty() ? "no setting window" : out;
}

std::string SettingPagesRun::DescribePictureChoice(KIV::IRootView* view) {
    if (!view) return "  no window\n";
    std::string out = "  pictures:";
    const struct {
        const char* label;
        const char16_t* container;
    } pictures[] = {{"avatar", u"WndContainer_Avatar"},
                    {"photo", u"WndContainer_Photo"},
                    {"certified photo", u"WndContainer_VideoCertify"}};
    // A picture counts as present when its container is visible.
    for (const auto& picture : pictures)
        if (Shown(view->FindControl(picture.container))) out += std::string(" ") + picture.label;
    out += "\n  choices:";
    const struct {
        const char* label;
        const char16_t* radio;
    } radios[] = {{"avatar", u"RadioBtn_Avatar"}, {"photo", u"RadioBtn_Photo"}, {"certified photo", u"RadioBtn_Video"}};
    for (const auto& radio : radios) {
        KIV::IControl* control = view->FindControl(radio.radio);
        // Radio buttons the layout lacks are left out, while disabled ones stay in the line, for
        // example "(*) avatar; ( ) photo (unavailable);".
        if (!control) continue;
        out += std::string(" ") + (control->GetCheck() ? "(*) " : "( ) ") + radio.label +
               (control->IsEnabled() ? "" : " (unavailable)") + ";";
    }
    out += "\n  links:";
    // Links are told by the text the player reads, and only those visible at the moment.
    for (const char16_t* link :
         {u"HyperLink_ChangeAvatar", u"HyperLink_ChangePhoto", u"HyperLink_HavePhoto", u"HyperLink_HaveVideo"}) {
        KIV::IControl* control = view->FindControl(link);
        if (Shown(control)) out += " \"" + Utf8(control->GetText()) + "\"";
    }
    out += "\n";
    // Placeholders have no text to show, so the control's own name is printed.
    for (const char16_t* placeholder : {u"Image_DefaultPhotoM", u"Image_DefaultPhotoF", u"Image_DefaultVedio"})
        if (Shown(view->FindControl(placeholder))) out += "  placeholder " + Utf8(placeholder) + "\n";
    KIV::IControl* apply = view->FindControl(u"TextBtn_Apply");
    out += std::string("  apply button: ") + (apply && apply->IsEnabled() ? "enabled" : "disabled") + "\n";
    return out;
}

// Works in two deliveries: the first asks for the panel, the second clicks in it. The window can
// only be looked up between them, once the panel has been opened. A panel or link that is not
// there gives false.
bool SettingPagesRun::ClickOwnPanelLink(const char16_t* link) {
    IIdentoManager* manager = OwnPlayer();
    if (!manager) return false;
    m_hall.Deliver([&] {
        boost::shared_ptr<IPlayerDetailPanelManager> panels;
        manager->GetPlayerDetailPanelManager(panels);
        if (panels) panels->ShowPlayerDetailPanel(manager->GetUin());
    });
    boost::shared_ptr<KIV::IRootView> panel = Window(kOwnPanelLayout);
    bool clicked = false;
    if (panel) m_hall.Deliver([&] { clicked = kiv::Click(panel->FindControl(link)); });
    return clicked;
}

void SettingPagesRun::Finish() {
    // Does nothing when the panel is already closed, so it can be called at any end of a session.
    if (boost::shared_ptr<KIV::IRootView> panel = Window(kOwnPanelLayout))
        m_hall.Deliver([&] { (void)kiv::UserClose(panel.get()); });
}

// The open callback is called twice, once to open the page and once to ask for it again, so it
// must be repeatable. It returns whether its click worked; the window itself is looked up here.
void SettingPagesRun::PlayWebPage(const char* label, const char16_t* layoutFile, const std::function<bool()>& open) {
    const std::string name(label);
    boost::shared_ptr<KIV::IRootView> view = open() ? Window(layoutFile) : nullptr;
    if (!view) {
        Note("the " + name + " page did not open: " + OpenWindows());
        return;
    }
    KIV::IControl* browser = view->FindControl(u"WebBrowser");
    // Taken before the page is closed and asked for again, as the base for counting new loads
    // below.
    const std::vector<std::u16string> loaded = BrowserNavigations(browser);
    std::string line = "opened the " + name + " page: " + OpenWindows();
    for (const std::u16string& address : loaded)
        line += "\n  it loads " + win::Utf16ToUtf8(m_hall.Commands().Printable(address));
    // The addresses above passed through Printable first, because they can carry login keys that
    // must not reach the transcript.
    Note(line);

    // The page's own close button: its script looks the method up on the external object and
    // calls it, which only hides the window.
    IDispatch* external = BrowserExternalObject(browser);
    // These starting values stand for failure. If the name is not found, Invoke is skipped and the
    // note reads "id -1, refused".
    DISPID id = DISPID_UNKNOWN;
    HRESULT found = E_FAIL, called = E_FAIL;
    if (external) {
        // GetIDsOfNames takes pointers to writable characters, so the name is a local array and
        // not a literal.
        char16_t method[] = u"WebCallClosePanel";
        LPOLESTR names[] = {method};
        m_hall.Deliver([&] {
            found = external->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
            // The method takes no arguments, so the parameter block stays empty, and no result or
            // exception details are asked for.
            DISPPARAMS none;
            if (found == S_OK)
                called = external->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, nullptr, nullptr,
                                          nullptr);
        });
    }
    Note(external ? "the page calls WebCallClosePanel (id " + std::to_string(id) +
                        (called == S_OK ? ", done" : ", refused") + "): " + OpenWindows()
                  : "the page has no external object to call");

    if (!open()) {
        Note("the " + name + " page could not be asked for again");
    } else {
        // Only loads since the first snapshot count: one address before and still one now gives 0,
        // meaning the page came back without loading again.
        const size_t again = BrowserNavigations(browser).size() - loaded.size();
        Note("asked for it again: " + OpenWindows() +
             (Window(layoutFile) == view ? ", the same window" : ", a new window") + ", " + std::to_string(again) +
             " new page load(s)");
    }
    // The page's own call only hid the window, so it is closed here as a player would, before the
    // next page is played.
    m_hall.Deliver([&] { (void)kiv::UserClose(view.get()); });
    Note("closed its window: " + OpenWindows());
}

void SettingPagesRun::Run(uint32_t milliseconds, const tour::Pump& pump) {
    IIdentoManager* manager = OwnPlayer();
    if (!manager) {
        Note("no own-player manager");
        return;
    }

    // "More settings" runs page 4, which no setting window answers.
    const bool more = ClickOwnPanelLink(u"HyperLink_Setting");
    Note(std::string("clicked the own detail panel's \"More settings\"") + (more ? "" : " (not there)") + ": " +
         OpenWindows());

    // The picture choice.
    boost::shared_ptr<KIV::IRootView> choice =
        ClickOwnPanelLink(u"HyperLink_ChangeAvatar") ? Window(kPictureChoiceLayout) : nullptr;
    // The later steps click in this window, so without it the session ends here.
    if (!choice) {
        Note("the own detail panel's \"Change avatar\" opened no picture choice: " + OpenWindows());
        return;
    }
    // The picture type comes from the manager, so it can be compared with the choice the window
    // shows as checked.
    Note("clicked \"Change avatar\": " + OpenWindows() + "\n" + DescribePictureChoice(choice.get()) + "  others see " +
         PhotoTypeName(manager->GetPhotoVisible()));
    // Asks for the picture choice while it is still open, to show what a repeated request does.
    const bool twice = ClickOwnPanelLink(u"HyperLink_ChangeAvatar");
    Note(std::string("clicked it again") + (twice ? "" : " (not there)") + ": " + OpenWindows());

    // The web pages: the photo upload from the picture choice's photo link, the video
    // certification from the own detail panel.
    const char16_t* photoLink =
        Shown(choice->FindControl(u"HyperLink_ChangePhoto")) ? u"HyperLink_ChangePhoto" : u"HyperLink_HavePhoto";
    // The callback clicks in the picture choice, so that window has to stay open until PlayWebPage
    // has called it for the second time.
    PlayWebPage("photo upload", kUploadPhotoLayout, [&] {
        bool clicked = false;
        m_hall.Deliver([&] { clicked = kiv::Click(choice->FindControl(photoLink)); });
        return clicked;
    });
    // Here each request goes through the own detail panel again, which is reopened first if it was
    // closed meanwhile.
    PlayWebPage("video certification", kVideoCertifyLayout,
                [&] { return ClickOwnPanelLink(u"HyperLink_VideoCertify"); });

    // Others are to see the avatar again: the choice, then OK.
    const int32_t before = manager->GetPhotoVisible();
    // Clears earlier boxes, so that a message found below belongs to this save and does not end
    // the wait at once.
    skenna::ClearBoxes();
    bool pressed = false;
    m_hall.Deliver([&] {
        pressed = kiv::Click(choice->FindControl(u"RadioBtn_Avatar")) && kiv::Click(choice->FindControl(u"TextBtn_OK"));
    });
    if (!pressed) {
        Note("the avatar could not be chosen or OK pressed");
        return;
    }
    Note("chose the avatar and pressed OK: " + OpenWindows());
    // Waits for the manager's value to change or for a message. If the avatar was already the
    // visible picture there is no change to see, and only a message or the time limit ends the
    // wait.
    if (pump) pump(milliseconds, [&] { return manager->GetPhotoVisible() != before || skenna::LastBox(); });
    // Tells what the manager holds now, whether or not the save came through; for type 0 the line
    // reads "others now see the avatar (photo type 0)".
    Note(std::string("others now see ") + PhotoTypeName(manager->GetPhotoVisible()) + " (photo type " +
         std::to_string(manager->GetPhotoVisible()) + ")");
    if (const skenna::BoxRecord* box = skenna::LastBox()) Note("message: \"" + win::Utf16ToUtf8(box->text) + "\"");
}

}  // namespace settings_host
