#include "platform/trindle/EmbedWebDialog.h"

#include <algorithm>
#include <boost/shared_ptr.hpp>

#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/lumora/StandInProducer.h"
#include "platform/sdk/IEmbedWebDialog.h"
#include "platform/sdk/IEmbedWebDialogEvent.h"

namespace trindle {
namespace {

class CEmbedWebDialog;

struct State {
    std::vector<WebDialogCall> calls;
    std::vector<CEmbedWebDialog*> live;
    size_t made = 0;
};

State& Shared() {
    static State state;
    return state;
}

bool IsLive(CEmbedWebDialog* dialog) {
    return std::find(Shared().live.begin(), Shared().live.end(), dialog) != Shared().live.end();
}

class CEmbedWebDialog final : public lumora::TProducerPart<IEmbedWebDialog> {
public:
    CEmbedWebDialog() : m_number(++Shared().made) {
        Shared().live.push_back(this);
        Note("Create");
    }
    ~CEmbedWebDialog() {
        auto& live = Shared().live;
        live.erase(std::remove(live.begin(), live.end(), this), live.end());
    }

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return kEmbedWebDialogClassId; }
    void Release() override {
        Note("Release");
        delete this;
    }
    void SetSelfReference(boost::shared_ptr<IObject>) override {}
    int32_t Init(IHostContext*) override { return 1; }

    int32_t Open(HWND parent, const char16_t* caption, int32_t centred, int32_t x, int32_t y, int32_t height,
                 int32_t width, uint32_t style, const char16_t* address) override {
        WebDialogCall call = Make("Open");
        call.parent = parent;
        call.caption = caption ? caption : u"";
        call.centred = centred;
        call.x = x;
        call.y = y;
        call.height = height;
        call.width = width;
        call.style = style;
        call.address = address ? address : u"";
        Shared().calls.push_back(call);
        // A window of no size or without a page does not open.
        m_open = address && *address && height > 0 && width > 0;
        return m_open ? 1 : 0;
    }
    void Close() override {
        Note("Close");
        m_open = false;
    }
    int32_t IsOpen() override { return m_open ? 1 : 0; }

    bool Opened() const { return m_open; }
    void UserCloses() {
        m_open = false;
        Producer().Fire(&IEmbedWebDialogEvent::OnDialogClosed, static_cast<IEmbedWebDialog*>(this));
    }

private:
    WebDialogCall Make(const char* operation) const {
        WebDialogCall call;
        call.dialog = m_number;
        call.operation = operation;
        return call;
    }
    void Note(const char* operation) const { Shared().calls.push_back(Make(operation)); }

    size_t m_number;
    bool m_open = false;
};

}  // namespace

void RegisterClasses() {
    kelmar2::RegisterClass(kEmbedWebDialogModule, kEmbedWebDialogClassId,
                           [](IObject*) -> IObject* { return new CEmbedWebDialog; });
}
void UnregisterClasses() { kelmar2::UnregisterClass(kEmbedWebDialogModule, kEmbedWebDialogClassId); }

const std::vector<WebDialogCall>& WebDialogCalls() { return Shared().calls; }
std::vector<WebDialogCall> WebDialogOpens() {
    std::vector<WebDialogCall> opens;
    for (const WebDialogCall& call : Shared().calls)
        if (call.operation == "Open") opens.push_back(call);
    return opens;
}
void ClearWebDialogCalls() {
    Shared().calls.clear();
    Shared().made = 0;
}
size_t LiveWebDialogCount() { return Shared().live.size(); }
size_t OpenWebDialogCount() {
    return static_cast<size_t>(std::count_if(Shared().live.begin(), Shared().live.end(),
                                             [](CEmbedWebDialog* dialog) { return dialog->Opened(); }));
}

size_t UserClosesWebDialogs() {
    // A listener may release any dialog while one fires: walk a copy and skip the gone ones.
    const std::vector<CEmbedWebDialog*> live = Shared().live;
    size_t fired = 0;
    for (CEmbedWebDialog* dialog : live) {
        if (!IsLive(dialog) || !dialog->Opened()) continue;
        dialog->UserCloses();
        ++fired;
    }
    return fired;
}

}  // namespace trindle
