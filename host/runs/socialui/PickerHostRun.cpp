/*
 * Runs the messenger-friends picker by itself, beside a plain window that stands where the panel
 * would be. Run puts in place the skin support the hall lacks, Play makes the provider and the
 * picker, waits for the groups, checks one friend and presses OK, and Stop undoes all of it. Play
 * may return at any point, because what it made is kept in members that Stop releases. The add
 * request is found by comparing the handler's request count before OK with the list after it.
 */
#include "host/runs/socialui/PickerHostRun.h"

#include <cstring>
#include <vector>

#include "platform/bantry/SkinControls.h"
#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/kernel32/CodePage.h"
#include "platform/sdk/ISNSSystem.h"
#include "platform/sdk/ISNSUpdateInitiateProtocolHandler.h"
#include "platform/sdk/ISkinControls.h"
#include "platform/sdk/IUIObjectFactory.h"
#include "platform/user32/Windows.h"
#include "platform/wendrop/StandInProtocolHandler.h"
#include "social/interfaces/ISNSCrossQuery.h"
#include "social/interfaces/ISNSTelluFriendProvider.h"
#include "socialui/interfaces/ISNSTelluFriendsDlg.h"

namespace picker_host {

namespace {

// The frame the picker opens beside, where the panel would stand.
constexpr RECT kFrame{620, 80, 880, 511};
constexpr uint32_t kOkButtonId = 100;
// A row's check image by index: unchecked, checked, checked and locked (already a friend).
constexpr const char* kCheckTexts[] = {"unchecked", "checked", "checked, locked (already a friend)"};
// The column with the friend's name; the check image is looked up under 0 instead.
constexpr int32_t kNameColumn = 2;

// Gives zero when the value would run past the end of the bytes: a uint32_t at 8 needs at least 12
// of them. Copying avoids any demand on alignment.
template <class T>
T ValueAt(const std::vector<uint8_t>& bytes, size_t offset) {
    T value{};
    if (offset + sizeof value <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// The parent test limits the match to direct children of the dialog, and a null dialog gives null.
bantry::SkinState* ChildOf(bantry::SkinState* dialog, uint32_t classId, uint32_t controlId) {
    if (!dialog) return nullptr;
    for (bantry::SkinState* state : bantry::ControlsUnder(dialog->window))
        if (state->parent == dialog->window && state->classId == classId && state->controlId == controlId) return state;
    return nullptr;
}

// Turns the row's image index into text, with -1 for a row that has no entry. CheckFriend relies
// on the exact text for "unchecked".
std::string CheckText(bantry::SkinState* list, int32_t row) {
    auto it = list->itemImages.find({row, 0});
    const int32_t image = it == list->itemImages.end() ? -1 : it->second;
    return image >= 0 && image < 3 ? kCheckTexts[image] : "no check image";
}

wendrop::StandInHandlerCore* AddHandler() {
    return wendrop::FindLatest<wendrop::StandInHandlerCore>(kSNSUpdateInitiateFromTelluHandlerClassId);
}

}  // namespace

// Also serves as the test for whether the nicks have come: Play searches the result for "(no nick
// yet)", so that marker must match the one written here.
std::string DescribePages(bantry::SkinState* dialog) {
    bantry::SkinState* multiList = ChildOf(dialog, kSkinMultiListClassId, 0);
    if (!multiList) return "\n  (no pages)";
    std::string text;
    for (const bantry::SkinState::Page& page : multiList->pages) {
        text += "\n  page \"" + win::Utf16ToUtf8(page.caption) + "\":";
        auto* list = dynamic_cast<ISkinList*>(page.control);
        bantry::SkinState* rows = bantry::StateOf(page.control);
        if (!list || !rows || list->GetItemCount() == 0) text += " no rows";
        for (int32_t row = 0; list && rows && row < list->GetItemCount(); ++row) {
            const char16_t* name = list->GetItemText(row, kNameColumn);
            text += "\n    " + (name && *name ? win::Utf16ToUtf8(name) : std::string("(no nick yet)")) + ": " +
                    CheckText(rows, row);
        }
    }
    return text;
}

std::string CheckFriend(bantry::SkinState* dialog, const std::u16string& name) {
    bantry::SkinState* multiList = ChildOf(dialog, kSkinMultiListClassId, 0);
    if (!multiList) return {};
    // The friend by name, else (no nicks came) the first row that can be checked.
    for (bool byName : {true, false}) {
        for (const bantry::SkinState::Page& page : multiList->pages) {
            auto* list = dynamic_cast<ISkinList*>(page.control);
            for (int32_t row = 0; list && row < list->GetItemCount(); ++row) {
                const char16_t* text = list->GetItemText(row, kNameColumn);
                if (byName && !(text && name == text)) continue;
                // A friend who is already checked or locked is skipped, and the second pass may
                // then pick somebody else.
                if (CheckText(bantry::StateOf(page.control), row) != kCheckTexts[0]) continue;
                if (!bantry::ClickListItem(list, row, false)) continue;
                return text && *text ? win::Utf16ToUtf8(text) : "the first unchecked row";
            }
        }
    }
    return {};
}

// Call this before the click and hand the result to AddRequestSince; no handler yet counts as 0.
size_t AddRequestCount() {
    wendrop::StandInHandlerCore* handler = AddHandler();
    return handler ? handler->Requests().size() : 0;
}

// Describes the requests from index `before` on. With 1 before and 2 now, just the one at index 1
// is told.
std::string AddRequestSince(size_t before) {
    wendrop::StandInHandlerCore* handler = AddHandler();
    if (!handler || handler->Requests().size() <= before) return "no add request went out";
    std::string text;
    for (size_t i = before; i < handler->Requests().size(); ++i) {
        const std::vector<uint8_t>& bytes = handler->Requests()[i].bytes;
        text += std::string(text.empty() ? "" : "; ") +
                "the add request goes out: " + tour::Player(ValueAt<uint32_t>(bytes, 8)) +
                " from the messenger (group " + std::to_string(ValueAt<uint16_t>(bytes, 12)) + ") to group " +
                std::to_string(ValueAt<uint16_t>(bytes, 14)) + " (" + std::to_string(bytes.size()) + " bytes)";
    }
    return text;
}

PickerRun::PickerRun(lumora::Hall& hall) : Step("messenger-friends picker"), m_hall(hall) {}

// After Run this finds the members cleared and the flags false, so nothing is released or
// uninstalled twice.
PickerRun::~PickerRun() { Stop(); }

// Each piece has its own flag, so Stop removes what was added here and leaves the hall's own
// pieces. The factory and the styles are members whose addresses the hall holds, so they must be
// taken back before this object goes.
void PickerRun::PrepareHall() {
    if (!m_hall.Context().GetUIObjectFactory()) {
        // The factory gets its host context before the hall can hand it out.
        m_factory.SetHostContext(&m_hall.Context());
        m_hall.Context().SetUIObjectFactory(&m_factory);
        m_factoryInstalled = true;
    }
    if (!kelmar2::HasClass(kBantryModuleName, kSkinDlgClassId)) {
        bantry::Install();
        m_controlsInstalled = true;
    }
    if (!m_hall.Objects().GetGlobalObject(kUIStyleManagerId)) {
        m_hall.Objects().RegisterGlobalObject(kUIStyleManagerId, &m_styles);
        m_stylesRegistered = true;
    }
}

// Stop follows Play however it returned, so the early returns there need no cleanup of their own.
void PickerRun::Run(ISNSSystem* sns, const std::u16string& name, uint32_t waitMilliseconds, const tour::Pump& pump) {
    PrepareHall();
    Play(sns, name, waitMilliseconds, pump);
    Stop();
}

void PickerRun::Play(ISNSSystem* sns, const std::u16string& name, uint32_t waitMilliseconds, const tour::Pump& pump) {
    ISNSCrossQuery* query = sns ? sns->GetSNSCrossQuery() : nullptr;
    ISNSRelationshipManager* relationships = query ? query->GetRelationshipManager() : nullptr;
    IQuilletProtocolHandlerHost* host = sns ? sns->GetQuilletProtocolHandlerHost() : nullptr;
    if (!relationships || !host) {
        CouldNotRun("no relationship manager or handler host (Scenario/OwnPlayer.txt)");
        return;
    }
    // A visible top-level window (0x10000000 is WS_VISIBLE), 880 - 620 = 260 wide and 511 - 80 =
    // 431 high, for the picker to open beside.
    m_frame = win::CreateWindowExW(0, u"SNSMainPanel", u"", 0x10000000, kFrame.left, kFrame.top, RectWidth(kFrame),
                                   RectHeight(kFrame), nullptr);
    // Both results go straight into the members, so if only one object could be made, Stop still
    // releases it.
    m_hall.Deliver([&] {
        m_provider = m_hall.Context().CreateObject(nullptr, u"Idento.dll", kSNSTelluFriendProviderClassId);
        m_picker = m_hall.Context().CreateObject(nullptr, u"Idento.dll", kSNSTelluFriendsDlgClassId);
    });
    auto* provider = tour::ModuleInterface<ISNSTelluFriendProvider>(m_provider, kSNSTelluFriendProviderClassId);
    auto* picker = tour::ModuleInterface<ISNSTelluFriendsDlg>(m_picker, kSNSTelluFriendsDlgClassId);
    if (!provider || !picker) {
        CouldNotRun("the module made no messenger-friend provider or picker");
        return;
    }
    bool made = false;
    // The provider must be ready first because the picker is initialised with it. If the provider
    // fails, the picker isn't tried.
    m_hall.Deliver([&] { made = provider->Initialize(host) && picker->Initialize(m_frame, relationships, provider); });
    bantry::SkinState* dialog = nullptr;
    for (bantry::SkinState* state : bantry::ControlsUnder(m_frame))
        if (state->classId == kSkinDlgClassId) dialog = state;
    if (!made || !dialog) {
        CouldNotRun("the picker could not be initialised (no messenger-group handler)");
        return;
    }
    // Asked for only once the dialog is known, since the wait below watches that dialog.
    m_hall.Deliver([&] { picker->LoadFriendGroups(); });
    // The groups come with the server's answer; the nicks come in a push of their own.
    pump(waitMilliseconds, [&] {
        const std::string pages = DescribePages(dialog);
        return dialog->visible && pages.find("(no nick yet)") == std::string::npos;
    });
    // Groups without nicks are enough to go on. Only a dialog that never showed ends the step.
    if (!dialog->visible) {
        Note("you open the picker: no messenger groups came (Scenario/OwnPlayer.txt)");
        return;
    }
    Note("you open the picker: \"" + win::Utf16ToUtf8(dialog->text) + "\" shows" + DescribePages(dialog));
    std::string checked;
    m_hall.Deliver([&] { checked = CheckFriend(dialog, name); });
    if (checked.empty()) {
        Note("the picker lists no friend to check");
        return;
    }
    Detail("after the click:" + DescribePages(dialog));
    // Taken between the check and OK, so that only requests sent by OK are reported.
    const size_t before = AddRequestCount();
    bantry::SkinState* ok = ChildOf(dialog, kSkinButtonClassId, kOkButtonId);
    m_hall.Deliver([&] {
        if (ok) (void)bantry::Click(dynamic_cast<ISkinWindow*>(ok));
    });
    Note("you check " + checked + " and press \"" + (ok ? win::Utf16ToUtf8(ok->text) : "OK") +
         "\": " + AddRequestSince(before) + "; the picker " + (dialog->visible ? "stays open" : "closes"));
}

void PickerRun::Stop() {
    // The members are cleared before anything is released, so a later Stop has no objects left to
    // release.
    IObject* picker = m_picker;
    IObject* provider = m_provider;
    m_picker = m_provider = nullptr;
    m_hall.Deliver([&] {
        // The picker goes before the provider it was initialised with, and each is shut down
        // through its own interface before the context releases it.
        if (auto* typed = tour::ModuleInterface<ISNSTelluFriendsDlg>(picker, kSNSTelluFriendsDlgClassId))
            typed->Uninitialize();
        if (picker) m_hall.Context().ReleaseObject(picker, 0);
        if (auto* typed = tour::ModuleInterface<ISNSTelluFriendProvider>(provider, kSNSTelluFriendProviderClassId))
            typed->Finalize();
        if (provider) m_hall.Context().ReleaseObject(provider, 0);
    });
    // Destroyed after the picker, which was initialised with this window as its frame.
    if (m_frame) win::DestroyWindow(m_frame);
    m_frame = nullptr;
    if (m_factoryInstalled) {
        // Releases still waiting are carried out while the factory is in place, before the context
        // loses it.
        m_factory.FlushDeferredReleases();
        m_hall.Context().SetUIObjectFactory(nullptr);
        m_factoryInstalled = false;
    }
    if (m_stylesRegistered) m_hall.Objects().UnregisterGlobalObject(kUIStyleManagerId);
    m_stylesRegistered = false;
    // The control classes go last, after the objects and the factory that may still use them.
    if (m_controlsInstalled) bantry::Uninstall();
    m_controlsInstalled = false;
}

}  // namespace picker_host
