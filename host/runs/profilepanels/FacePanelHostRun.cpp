/*
 * Plays one pass through the face picker with the timing of the provider's answers in its own
 * hands: it fires the lists and the late pictures step by step and after each step prints the
 * lines of Describe that changed. The order matters: the provider is seeded before the window
 * opens, the lists come before the pictures, and a late picture is fired when its page is the one
 * on show. The pick and the OK click follow, and the result is read from the own-player manager
 * and the last message box.
 */
#include "host/runs/profilepanels/FacePanelHostRun.h"

#include <boost/shared_ptr.hpp>

#include "ownplayer/interfaces/IIdentoManager.h"
#include "platform/kernel32/CodePage.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/kiv/KivDriver.h"
#include "platform/kiv/KivListControls.h"
#include "platform/lumora/PredefinedImageProviderStandIn.h"
#include "platform/skenna/CMsgBoxHelper.h"

namespace facepanel_host {
namespace {

constexpr const char16_t* kLayoutFile = u"changefacepanel.kiv";
constexpr int32_t kPageSize = 24;
// The face picked: the third face of the game list's second page.
constexpr int32_t kPickedCell = 2;

std::string Utf8(const char16_t* text) { return text ? win::Utf16ToUtf8(text) : std::string(); }
// Builds a control name from its parts: Image_Face, _G and 2 give Image_Face_G_2, and an empty tag
// gives names such as Box_History_0. The digits are ASCII, so copying them one by one into UTF-16
// is exact.
std::u16string Name(const char16_t* base, const char16_t* tag, int32_t index) {
    const std::string digits = std::to_string(index);
    return std::u16string(base) + tag + u"_" + std::u16string(digits.begin(), digits.end());
}
// A control that is not in the layout counts as not shown.
bool Shown(KIV::IControl* control) { return control && control->IsVisible(); }

// How many cells of a grid show a face, the loading look or the failure image.
std::string CellSummary(KIV::IRootView* view, const char16_t* tag) {
    int faces = 0, loading = 0, failed = 0;
    for (int32_t i = 0; i < kPageSize; ++i) {
        // A hidden or missing cell is skipped whole, whatever the controls that carry its number
        // say.
        if (!Shown(view->FindControl(Name(u"Controll_FaceView", tag, i).c_str()))) continue;
        if (Shown(view->FindControl(Name(u"Image_Face", tag, i).c_str()))) ++faces;
        if (Shown(view->FindControl(Name(u"Animate_Loading", tag, i).c_str()))) ++loading;
        if (Shown(view->FindControl(Name(u"Image_FaceFailed", tag, i).c_str()))) ++failed;
    }
    return std::to_string(faces) + " faces, " + std::to_string(loading) + " loading, " + std::to_string(failed) +
           " failed";
}

// The page controls are found by putting the list's name into fixed patterns: GameFace gives
// Label_GameFace, Label_GameFaceArrowText, Button_LeftArrowGameFace and Button_RightArrowGameFace.
// A missing count label is read as a page not built yet, and a hidden page label as a list that
// fits on one page.
std::string ListLine(KIV::IRootView* view, const char* label, const char16_t* name, const char16_t* tag) {
    KIV::IControl* count = view->FindControl((u"Label_" + std::u16string(name)).c_str());
    if (!count) return std::string("  ") + label + ": (page not built)\n";
    KIV::IControl* page = view->FindControl((u"Label_" + std::u16string(name) + u"ArrowText").c_str());
    KIV::IControl* left = view->FindControl((u"Button_LeftArrow" + std::u16string(name)).c_str());
    KIV::IControl* right = view->FindControl((u"Button_RightArrow" + std::u16string(name)).c_str());
    std::string line = std::string("  ") + label + ": \"" + Utf8(count->GetText()) + "\", ";
    if (Shown(page))
        line += "page " + Utf8(page->GetText()) + " (back " + (left && left->IsEnabled() ? "on" : "off") +
                ", forward " + (right && right->IsEnabled() ? "on" : "off") + ")";
    else
        line += "one page";
    return line + ", " + CellSummary(view, tag) + "\n";
}

// The picture an image control last drew, or the one set on it.
std::string PictureOf(KIV::IRootView* view, const char16_t* name) {
    KIV::IControl* image = view->FindControl(name);
    if (!image) return "(missing)";
    boost::shared_ptr<KIV::IImage> picture = image->GetImage();
    // The last recorded draw wins over the picture set on the control; a draw without a picture
    // leaves the set one in place.
    if (const kiv::ImageExRecorder* record = kiv::ImageRecordOf(image))
        if (!record->Draws().empty() && record->Draws().back().picture) picture = record->Draws().back().picture;
    return picture ? "\"" + Utf8(picture->GetPath()) + "\"" : "(none)";
}

}  // namespace

// With 24 faces to a page, the game ids 1 to 24 fill the first page and 25 to 30 go on the second.
// So late face 3 and the failing face 5 lie on the first page, late faces 26 and 27 on the second.
FaceTable SampleFaceTable() {
    FaceTable table;
    for (int32_t id = 1; id <= 30; ++id) table.game.push_back(id);
    table.recommended = {40, 41, 42};
    table.dynamic = {201, 202, 203};
    table.classic = {301, 302};
    table.late = {3, 26, 27};
    table.failed = 5;
    return table;
}

// The faces are put in before they are looked up again by id, so each late id has to be in one of
// the four lists as well. The lists are handed over last, once their faces exist.
void FacePanelRun::Seed(lumora::PredefinedImageSourceStandIn& faces, const FaceTable& table) {
    for (const std::vector<int32_t>* list : {&table.game, &table.recommended, &table.dynamic, &table.classic})
        for (int32_t id : *list) faces.PutFace(id);
    for (int32_t id : table.late) faces.Face(id)->pictureAtHand = false;
    if (lumora::StandInFace* failed = faces.Face(table.failed)) {
        failed->pictureAtHand = false;
        failed->pictureError = -1;
    }
    faces.SetFaceLists(table.game, table.recommended, table.dynamic, table.classic);
}

std::string FacePanelRun::Describe(KIV::IRootView* view) {
    if (!view) return "  no window\n";
    std::string out;
    KIV::IControl* tabs = view->FindControl(u"Tab_FaceType");
    auto* tab = tabs ? tabs->GetInterface<KIV::IKivTab>() : nullptr;
    if (tab) {
        out += "  tabs:";
        for (int32_t i = 0; i < tab->GetItemCount(); ++i)
            out += std::string(" ") + (i == tab->GetCurSel() ? "[" : "") + Utf8(tab->GetItemText(i)) +
                   (i == tab->GetCurSel() ? "]" : "");
        out += "\n";
    }
    if (Shown(view->FindControl(u"Label_PageLoading"))) out += "  the faces are loading\n";
    out += ListLine(view, "game faces", u"GameFace", u"_G");
    out += ListLine(view, "recommended faces", u"RecommendFace", u"_R");
    out += "  preview: small " + PictureOf(view, u"ImageEx_SmallFace") + ", big " +
           PictureOf(view, u"ImageEx_BigFace") + "\n";
    int recent = 0;
    for (int32_t slot = 0; slot < 6; ++slot)
        if (Shown(view->FindControl(Name(u"Box_History", u"", slot).c_str()))) ++recent;
    out += "  recent faces shown: " + std::to_string(recent) + "\n";
    KIV::IControl* apply = view->FindControl(u"TextBtn_Apply");
    out += std::string("  apply button: ") + (apply && apply->IsEnabled() ? "enabled" : "disabled") + "\n";
    return out;
}

void FacePanelRun::Run(const std::function<void()>& open, uint32_t milliseconds, const tour::Pump& pump) {
    auto* manager = tour::ModuleInterface<IIdentoManager>(m_hall.Objects().GetGlobalObject(kIdentoManagerGlobalId),
                                                          kIdentoManagerClassId);
    auto* loader = dynamic_cast<kiv::CRootViewLoader*>(m_hall.Objects().GetGlobalObject(KIV::kRootViewLoaderId));
    auto* images = dynamic_cast<lumora::PredefinedImageProviderStandIn*>(
        m_hall.Objects().GetGlobalObject(kPredefinedImageProviderGlobalId));
    if (!manager || !loader || !images) {
        Note("no own-player manager, layout loader or face provider");
        return;
    }
    lumora::PredefinedImageSourceStandIn& faces = images->Faces();
    const FaceTable table = SampleFaceTable();
    // Comes before open(), so a request made while the window opens meets the finished table.
    Seed(faces, table);

    open();
    boost::shared_ptr<KIV::IRootView> view = loader->LoadedView(kLayoutFile);
    // A window still open at the end is closed as the player closes it; its manager drops it.
    const auto finish = [&] {
        if (view && !view->IsClosed()) m_hall.Deliver([&] { (void)view->CloseView(8); });
    };
    if (!view) {
        Note("no face picker opened");
        return;
    }
    // After the first block only what changed is told.
    std::string state = Describe(view.get());
    Note("opened with " + std::to_string(faces.ListRequests()) + " face list request(s):\n" + state);
    // Compares with the state left by the call before and then moves that state on, so it is to be
    // called once for each step.
    const auto changes = [&] {
        const std::string now = Describe(view.get());
        const std::string changed = tour::ChangedLines(state, now);
        state = now;
        return changed;
    };

    // The provider answers: the lists, then the late pictures of the first page and the failure.
    m_hall.Deliver([&] { faces.FireFaceLists(); });
    Note("the face lists arrived:\n" + changes());
    m_hall.Deliver([&] {
        for (int32_t id : table.late)
            if (id < table.game[kPageSize]) faces.FireFacePicture(id);
        faces.FireFacePicture(table.failed, -1);
    });
    Note("the late pictures arrived, one failed:\n" + changes());

    bool turned = false;
    m_hall.Deliver([&] { turned = kiv::Click(view->FindControl(u"Button_RightArrowGameFace")); });
    if (!turned) {
        Note("the game faces could not be paged");
    } else {
        m_hall.Deliver([&] {
            for (int32_t id : table.late)
                if (id >= table.game[kPageSize]) faces.FireFacePicture(id);
        });
        Note("turned to the next page of game faces:\n" + changes());
    }

    // Turned, the index is 24 + 2 = 26 and the face is 27; not turned, it is 2 and the face is 3.
    // Both are late faces, whose pictures were fired above, before the click.
    const int32_t picked = table.game[static_cast<size_t>((turned ? kPageSize : 0) + kPickedCell)];
    bool pressed = false;
    // Empties the record of message boxes, so that a box found below belongs to this pick.
    skenna::ClearBoxes();
    m_hall.Deliver([&] { pressed = kiv::Click(view->FindControl(Name(u"Image_Face", u"_G", kPickedCell).c_str())); });
    if (pressed) {
        Note("picked game face " + std::to_string(picked) + ":\n" + changes());
        // Reuses the flag, so that it stays true just when both the face and OK took their click.
        m_hall.Deliver([&] { pressed = kiv::Click(view->FindControl(u"TextBtn_OK")); });
    }
    if (!pressed) {
        Note("face " + std::to_string(picked) + " could not be picked or OK pressed");
        finish();
        return;
    }
    Note("pressed OK");
    const int32_t faceBefore = manager->GetFaceId();
    // A changed face id or a message box ends the wait early; with neither, the time limit does.
    if (pump) pump(milliseconds, [&] { return manager->GetFaceId() != faceBefore || skenna::LastBox(); });
    Note(view->IsClosed() ? "the window closed" : "the window is still open");
    uint32_t count = 0;
    const uint32_t* history = manager->GetAvatarHistory(&count);
    std::string recent;
    // A null history or a zero count leaves the text empty, which prints as "none".
    for (uint32_t i = 0; history && i < count; ++i) recent += (i ? "," : "") + std::to_string(history[i]);
    Note("the own face is now " + std::to_string(manager->GetFaceId()) + " (type " +
         std::to_string(manager->GetFaceType()) + "), recent faces " + (recent.empty() ? "none" : recent));
    if (const skenna::BoxRecord* box = skenna::LastBox()) Note("message: \"" + win::Utf16ToUtf8(box->text) + "\"");
    finish();
}

}  // namespace facepanel_host
