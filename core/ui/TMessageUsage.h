#pragma once
// Mix-in of a logic object C: texts by string id through the hall's resource manager and message
// boxes through the hall's message-box helper (a style object made for each call and released
// right after). Boxes that report back are kept in a list until they close; the owner hears the
// result through OnMessageBoxResult when it gave a user value. C is built on ILogicObjectImpl.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "platform/crt/WideFormat.h"
#include "platform/sdk/IGDIResourceManager.h"
#include "platform/sdk/IHostContext.h"
#include "platform/sdk/IMsgBoxHelper.h"
#include "platform/sdk/IMsgBoxHelperEvent.h"
#include "platform/sdk/IRootView.h"

namespace PartialTemplateSpecializationForEvent {
template <>
class IDefaultEventImpl<IMsgBoxHelperEvent> : public IEventImpl<IMsgBoxHelperEvent> {
public:
    void OnMsgBoxClosed(int32_t, MsgBoxCloseRecord*) override {}
    void OnMsgBoxLinkClicked(const char16_t*) override {}
    void OnMsgBoxNotify(uint32_t, uint32_t) override {}
};
}  // namespace PartialTemplateSpecializationForEvent

// String ids of the default captions.
constexpr uint32_t kMessageBoxCaptionId = 37298;
constexpr uint32_t kConfirmBoxCaptionId = 37297;

template <class C>
class TMessageUsage : public IDefaultEventImpl<IMsgBoxHelperEvent> {
public:
    TMessageUsage() = default;
    TMessageUsage(const TMessageUsage&) = delete;
    TMessageUsage& operator=(const TMessageUsage&) = delete;

    // Boxes still open go back to the context they came from.
    virtual ~TMessageUsage() {
        std::vector<OpenBox> boxes;
        boxes.swap(m_boxes);
        for (OpenBox& open : boxes) {
            open.box->RemoveEventSink(static_cast<IMsgBoxHelperEvent*>(this));
            if (open.context) open.context->ReleaseObject(open.box, 0);
        }
    }

    // Where an owner hears the result of a box shown with a user value.
    virtual void OnMessageBoxResult(int32_t result, uint32_t userValue) {
        (void)result;
        (void)userValue;
    }

    // --- Texts by string id ----------------------------------------------------------------------
    // Answers the length; 0 for a null buffer, a capacity below 1 or no resource manager.
    int32_t LoadResString(char16_t* buffer, uint32_t stringId, uint32_t capacity) {
        IGDIResourceManager* manager = Manager();
        if (!buffer || capacity < 1 || !manager) return 0;
        int32_t length = manager->LoadString(Owner().ObjectPart(), stringId, u"LMString.dll", buffer, capacity - 1);
        length = std::clamp<int32_t>(length, 0, static_cast<int32_t>(capacity - 1));
        buffer[length] = 0;
        return length;
    }
    template <class... A>
    int32_t FormatResString(uint32_t stringId, char16_t* buffer, uint32_t capacity, const A&... args) {
        IGDIResourceManager* manager = Manager();
        if (!buffer || capacity < 1 || !manager) return 0;
        const std::array<crt::FormatArg, sizeof...(A)> packed{{crt::MakeFormatArg(args)...}};
        return manager->FormatString(stringId, buffer, capacity, packed.data(), packed.size());
    }
    template <class... A>
    int32_t FormatOwnerResString(char16_t* buffer, uint32_t stringId, uint32_t capacity, const A&... args) {
        IGDIResourceManager* manager = Manager();
        if (!buffer || capacity < 1 || !manager) return 0;
        const std::array<crt::FormatArg, sizeof...(A)> packed{{crt::MakeFormatArg(args)...}};
        return manager->FormatOwnerString(Owner().ObjectPart(), stringId, buffer, capacity, packed.data(),
                                          packed.size());
    }

    // --- Message boxes ---------------------------------------------------------------------------
    // Answers the helper's answer (the box id), 0 without a helper. A null caption shows string 37298.
    int32_t ShowMessageBox(const char16_t* text, KIV::IRootView* parent, uint32_t icon, uint32_t buttons,
                           uint32_t defaultButton, const char16_t* caption, uint32_t userValue) {
        return Show(buttons, text, caption, u"", u"", WindowOf(parent), icon, 0, defaultButton, 0, userValue, 0, 0);
    }
    // The same over a window that is no root view (a skinned dialog's frame, a panel's parent).
    int32_t ShowWindowMessageBox(const char16_t* text, HWND parent, uint32_t icon, uint32_t buttons,
                                 uint32_t defaultButton, const char16_t* caption, uint32_t userValue) {
        return Show(buttons, text, caption, u"", u"", parent, icon, 0, defaultButton, 0, userValue, 0, 0);
    }
    // With a link line; the data word comes back with the result only when the data flag is set.
    int32_t ShowMessageBoxEx(uint32_t kind, const char16_t* text, const char16_t* caption, const char16_t* linkText,
                             const char16_t* linkAddress, KIV::IRootView* parent, uint32_t x, uint32_t dataFlag,
                             uint32_t dataWord, uint32_t word1, uint32_t word2, uint32_t word3, uint32_t word4) {
        return Show(kind, text, caption, linkText ? linkText : u"", linkAddress ? linkAddress : u"", WindowOf(parent),
                    x, word1, word2, word3, dataFlag ? dataWord : 0, word4, 0);
    }
    // A yes/no question with caption 37297; true for yes.
    bool ShowConfirmBox(const char16_t* text, KIV::IRootView* parent) {
        IMsgBoxHelper* helper = nullptr;
        if (!Owner().CreateUIStyleObject(helper) || !helper) return false;
        char16_t caption[260] = {};
        LoadResString(caption, kConfirmBoxCaptionId, 260);
        const int32_t answer = helper->ShowConfirmBox(text, caption, parent ? parent->GetHWND() : nullptr, 0, 0);
        (void)Owner().ReleaseObject(helper);
        return answer == 1;
    }

    void OnMsgBoxClosed(int32_t result, MsgBoxCloseRecord* record) override {
        if (!record) return;
        IObject* box = record->box;
        const uint32_t userValue = record->userValue;
        if (userValue != 0) OnMessageBoxResult(result, userValue);
        (void)Owner().FreeMemory(record);
        auto it = std::find_if(m_boxes.begin(), m_boxes.end(), [&](const OpenBox& o) { return o.box == box; });
        if (it == m_boxes.end()) return;
        OpenBox open = *it;
        m_boxes.erase(it);
        open.box->RemoveEventSink(static_cast<IMsgBoxHelperEvent*>(this));
        // The box is inside its own event: it goes once the event has returned.
        if (open.context) open.context->ReleaseObject(open.box, 1);
    }

    size_t OpenMessageBoxCount() const { return m_boxes.size(); }

private:
    struct OpenBox {
        IMsgBox* box;
        IHostContext* context;
    };

    C& Owner() { return *static_cast<C*>(this); }
    static HWND WindowOf(KIV::IRootView* view) { return view ? view->GetHWND() : nullptr; }
    IGDIResourceManager* Manager() {
        IHostContext* context = Owner().HostContext();
        return context ? context->GetGDIResourceManager() : nullptr;
    }

    int32_t Show(uint32_t buttons, const char16_t* text, const char16_t* caption, const char16_t* linkText,
                 const char16_t* linkAddress, HWND parent, uint32_t icon, uint32_t reserved1, uint32_t defaultButton,
                 uint32_t reserved2, uint32_t userValue, uint32_t reserved3, uint32_t reserved4) {
        IMsgBoxHelper* helper = nullptr;
        if (!Owner().CreateUIStyleObject(helper) || !helper) return 0;
        char16_t defaultCaption[260] = {};
        if (!caption) {
            LoadResString(defaultCaption, kMessageBoxCaptionId, 260);
            caption = defaultCaption;
        }
        IMsgBox* box = nullptr;
        const int32_t answer =
            helper->ShowMessageBoxEx(buttons, text, caption, linkText, linkAddress, parent, icon, reserved1,
                                     defaultButton, 1, reserved2, userValue, reserved3, reserved4, &box);
        (void)Owner().ReleaseObject(helper);
        if (box) {
            box->AddEventSink(static_cast<IMsgBoxHelperEvent*>(this), 0);
            m_boxes.push_back({box, Owner().HostContext()});
        }
        return answer;
    }

    std::vector<OpenBox> m_boxes;
};
