#include "platform/trindle/AvatarShowPanel.h"

#include <algorithm>
#include <boost/shared_ptr.hpp>

#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/lumora/StandInProducer.h"
#include "platform/sdk/IAvatarShowPanel.h"

namespace trindle {
namespace {

class CAvatarShowPanel;

struct State {
    std::vector<AvatarPanelCall> calls;
    std::vector<CAvatarShowPanel*> live;
    size_t made = 0;
};

State& Shared() {
    static State state;
    return state;
}

bool IsLive(CAvatarShowPanel* panel) {
    return std::find(Shared().live.begin(), Shared().live.end(), panel) != Shared().live.end();
}

constexpr int32_t kClickX = 10;
constexpr int32_t kClickY = 10;
constexpr uint32_t kLeftButton = 1;

class CAvatarShowPanel final : public lumora::TProducerPart<IAvatarShowPanel> {
public:
    CAvatarShowPanel() : m_number(++Shared().made) {
        Shared().live.push_back(this);
        Note("Create");
    }
    ~CAvatarShowPanel() {
        auto& live = Shared().live;
        live.erase(std::remove(live.begin(), live.end(), this), live.end());
    }

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return kAvatarShowPanelClassId; }
    void Release() override {
        Note("Release");
        delete this;
    }
    void SetSelfReference(boost::shared_ptr<IObject>) override {}
    int32_t Init(IHostContext*) override { return 1; }

    int32_t CreatePanel(HWND parent, const RECT* rect) override {
        AvatarPanelCall call = Make("CreatePanel");
        call.parent = parent;
        if (rect) call.rect = *rect;
        Shared().calls.push_back(call);
        // A panel needs a window to live in.
        m_created = parent != nullptr;
        return m_created ? 1 : 0;
    }
    int32_t ShowAvatar(uint32_t uin, int32_t flagA, int32_t flagB) override {
        AvatarPanelCall call = Make("ShowAvatar");
        call.uin = uin;
        call.flagA = flagA;
        call.flagB = flagB;
        Shared().calls.push_back(call);
        m_uin = uin;
        m_shown = true;
        return 1;
    }
    void Reserved7() override {}
    void Reserved8() override {}
    void DestroyPanel() override {
        Note("DestroyPanel");
        m_created = false;
        m_shown = false;
    }

    size_t Number() const { return m_number; }
    bool Shown() const { return m_shown; }
    void Fire(AvatarPanelEvent event) {
        switch (event) {
            case AvatarPanelEvent::Click:
                Producer().Fire(&IAvatarShowPanelEvent::OnAvatarClicked, m_uin, kClickX, kClickY, kLeftButton, 0u);
                break;
            case AvatarPanelEvent::Loaded:
                Producer().Fire(&IAvatarShowPanelEvent::OnAvatarLoaded, m_uin, 1);
                break;
            case AvatarPanelEvent::DoubleClick:
                Producer().Fire(&IAvatarShowPanelEvent::OnAvatarDoubleClicked, m_uin);
                break;
        }
    }

private:
    AvatarPanelCall Make(const char* operation) const {
        AvatarPanelCall call;
        call.panel = m_number;
        call.operation = operation;
        return call;
    }
    void Note(const char* operation) const { Shared().calls.push_back(Make(operation)); }

    size_t m_number;
    uint32_t m_uin = 0;
    bool m_created = false;
    bool m_shown = false;
};

}  // namespace

void RegisterAvatarPanelClass() {
    kelmar2::RegisterClass(kAvatarShowPanelModule, kAvatarShowPanelClassId,
                           [](IObject*) -> IObject* { return new CAvatarShowPanel; });
}
void UnregisterAvatarPanelClass() { kelmar2::UnregisterClass(kAvatarShowPanelModule, kAvatarShowPanelClassId); }

const std::vector<AvatarPanelCall>& AvatarPanelCalls() { return Shared().calls; }
std::vector<AvatarPanelCall> AvatarPanelCallsOf(const std::string& operation) {
    std::vector<AvatarPanelCall> calls;
    for (const AvatarPanelCall& call : Shared().calls)
        if (call.operation == operation) calls.push_back(call);
    return calls;
}
void ClearAvatarPanelCalls() {
    Shared().calls.clear();
    Shared().made = 0;
}
size_t LiveAvatarPanelCount() { return Shared().live.size(); }

size_t FireAvatarPanelEvent(AvatarPanelEvent event, size_t panel) {
    // A listener may release any panel while one fires: walk a copy and skip the gone ones.
    const std::vector<CAvatarShowPanel*> live = Shared().live;
    size_t fired = 0;
    for (CAvatarShowPanel* each : live) {
        if (!IsLive(each) || !each->Shown() || (panel != 0 && each->Number() != panel)) continue;
        each->Fire(event);
        ++fired;
    }
    return fired;
}

}  // namespace trindle
