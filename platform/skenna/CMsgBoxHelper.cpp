#include "platform/skenna/CMsgBoxHelper.h"

#include <map>

#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/kernel32/DebugOutput.h"
#include "platform/skenna/CMultiListPageStyle.h"

namespace skenna {
namespace {

struct State {
    std::vector<BoxRecord> boxes;
    std::map<uint32_t, CMsgBox*> live;  // box objects by id
    uint32_t nextId = 1;
    int32_t confirmAnswer = 1;
};

State& state() {
    static State s;
    return s;
}

std::u16string Text(const char16_t* text) { return text ? std::u16string(text) : std::u16string(); }

BoxRecord* FindOpen(uint32_t id) {
    for (BoxRecord& r : state().boxes)
        if (r.id == id && r.open) return &r;
    return nullptr;
}

}  // namespace

std::vector<BoxRecord> Boxes() { return state().boxes; }
const BoxRecord* LastBox() { return state().boxes.empty() ? nullptr : &state().boxes.back(); }
void ClearBoxes() { state().boxes.clear(); }
void SetConfirmAnswer(int32_t answer) { state().confirmAnswer = answer; }
size_t LiveBoxCount() { return state().live.size(); }

CMsgBox::CMsgBox(uint32_t id) : m_id(id) {}

CMsgBox::~CMsgBox() {
    state().live.erase(m_id);
    // A box released before it was answered is gone for the user too.
    for (BoxRecord& r : state().boxes)
        if (r.id == m_id) r.open = false;
}

bool AnswerBox(uint32_t boxId, int32_t result) {
    BoxRecord* record = FindOpen(boxId);
    auto it = state().live.find(boxId);
    if (!record || it == state().live.end()) return false;
    record->open = false;
    record->result = result;
    CMsgBox* box = it->second;
    IMemoryFactory* memory = kelmar2::GetMemoryFactory();
    void* block = memory ? memory->Allocate(box, sizeof(MsgBoxCloseRecord)) : nullptr;
    if (!block) {
        win::OutputDebugStringW(u"MsgBoxHelper::AnswerBox: no memory for the close record");
        return false;
    }
    auto* close = static_cast<MsgBoxCloseRecord*>(block);
    close->box = box;
    close->userValue = record->userValue;
    // The receiver frees the record; with nobody listening it goes back here.
    if (box->Producer().SinkCount() == 0) {
        memory->Free(block);
        return true;
    }
    box->Producer().Fire(&IMsgBoxHelperEvent::OnMsgBoxClosed, result, close);
    return true;
}

bool ClickBoxLink(uint32_t boxId) {
    BoxRecord* record = FindOpen(boxId);
    auto it = state().live.find(boxId);
    if (!record || it == state().live.end() || record->linkAddress.empty()) return false;
    const std::u16string address = record->linkAddress;
    it->second->Producer().Fire(&IMsgBoxHelperEvent::OnMsgBoxLinkClicked, address.c_str());
    return true;
}

int32_t CMsgBoxHelper::ShowConfirmBox(const char16_t* text, const char16_t* caption, HWND owner, uint32_t, uint32_t) {
    BoxRecord r;
    r.id = state().nextId++;
    r.confirm = true;
    r.buttons = MB_YESNO;
    r.text = Text(text);
    r.caption = Text(caption);
    r.owner = owner;
    r.result = state().confirmAnswer;
    state().boxes.push_back(r);
    return r.result;
}

int32_t CMsgBoxHelper::ShowMessageBoxEx(uint32_t buttons, const char16_t* text, const char16_t* caption,
                                        const char16_t* linkText, const char16_t* linkAddress, HWND owner,
                                        uint32_t icon, uint32_t, uint32_t defaultButton, uint32_t reportBack, uint32_t,
                                        uint32_t userValue, uint32_t, uint32_t, IMsgBox** box) {
    if (box) *box = nullptr;
    BoxRecord r;
    r.id = state().nextId++;
    r.buttons = buttons;
    r.text = Text(text);
    r.caption = Text(caption);
    r.linkText = Text(linkText);
    r.linkAddress = Text(linkAddress);
    r.owner = owner;
    r.icon = icon;
    r.defaultButton = defaultButton;
    r.reportBack = reportBack;
    r.userValue = userValue;
    if (reportBack && box) {
        // The box object is the context's, so that its taker can release it through the context.
        IObject* object =
            m_context ? m_context->CreateObject(static_cast<IMsgBoxHelper*>(this), u"Skenna.dll", kMsgBoxClassId)
                      : nullptr;
        auto* made = dynamic_cast<CMsgBox*>(object);
        if (!made) {
            if (object) m_context->ReleaseObject(object, 0);
            win::OutputDebugStringW(u"MsgBoxHelper::ShowMessageBoxEx: cannot make the box object");
            return 0;
        }
        state().live.erase(made->GetBoxId());
        made->SetId(r.id);
        state().live[r.id] = made;
        r.open = true;
        *box = made;
    }
    state().boxes.push_back(r);
    return static_cast<int32_t>(r.id);
}

void Install() {
    kelmar2::RegisterClass(u"Skenna.dll", kMsgBoxHelperClassId,
                           [](IObject*) -> IObject* { return static_cast<IMsgBoxHelper*>(new CMsgBoxHelper); });
    kelmar2::RegisterClass(u"Skenna.dll", kMsgBoxClassId, [](IObject*) -> IObject* {
        auto* box = new CMsgBox(0);
        return static_cast<IMsgBox*>(box);
    });
    InstallPageStyle();
}

void Uninstall() {
    kelmar2::UnregisterClass(u"Skenna.dll", kMsgBoxHelperClassId);
    kelmar2::UnregisterClass(u"Skenna.dll", kMsgBoxClassId);
    UninstallPageStyle();
}

}  // namespace skenna
