#include "platform/figurel/AvatarShowView.h"

#include <boost/shared_ptr.hpp>

#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/sdk/IAvatarShowView.h"

namespace figurel {
namespace {

struct State {
    std::vector<AvatarShowCall> calls;
    size_t made = 0;
    size_t live = 0;
};

State& Shared() {
    static State state;
    return state;
}

class CAvatarShowView final : public IAvatarShowView {
public:
    CAvatarShowView() : m_number(++Shared().made) {
        ++Shared().live;
        Note("Create");
    }
    ~CAvatarShowView() { --Shared().live; }

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return kAvatarShowViewClassId; }
    void Release() override {
        Note("Release");
        delete this;
    }
    void SetSelfReference(boost::shared_ptr<IObject>) override {}
    int32_t Init(IHostContext*) override { return 1; }

    int32_t SetParentWindow(HWND parent) override {
        AvatarShowCall call = Make("SetParentWindow");
        call.parent = parent;
        Shared().calls.push_back(call);
        return parent ? 1 : 0;
    }
    void Stop() override { Note("Stop"); }
    int32_t ShowPicture(uint32_t uin, uint32_t zone, int32_t kind, int32_t option) override {
        AvatarShowCall call = Make("ShowPicture");
        call.uin = uin;
        call.zone = zone;
        call.kind = kind;
        call.option = option;
        Shared().calls.push_back(call);
        return 1;
    }

private:
    AvatarShowCall Make(const char* operation) const {
        AvatarShowCall call;
        call.view = m_number;
        call.operation = operation;
        return call;
    }
    void Note(const char* operation) const { Shared().calls.push_back(Make(operation)); }

    size_t m_number;
};

}  // namespace

void RegisterClasses() {
    kelmar2::RegisterClass(kAvatarShowViewModule, kAvatarShowViewClassId,
                           [](IObject*) -> IObject* { return new CAvatarShowView; });
}
void UnregisterClasses() { kelmar2::UnregisterClass(kAvatarShowViewModule, kAvatarShowViewClassId); }

const std::vector<AvatarShowCall>& AvatarShowCalls() { return Shared().calls; }
std::vector<AvatarShowCall> ShowPictureCalls() {
    std::vector<AvatarShowCall> shows;
    for (const AvatarShowCall& call : Shared().calls)
        if (call.operation == "ShowPicture") shows.push_back(call);
    return shows;
}
void ClearAvatarShowCalls() {
    Shared().calls.clear();
    Shared().made = 0;
}
size_t LiveAvatarShowCount() { return Shared().live; }

}  // namespace figurel
