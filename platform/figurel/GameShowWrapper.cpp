#include "platform/figurel/GameShowWrapper.h"

#include <boost/shared_ptr.hpp>
#include <initializer_list>

#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/lumora/StandInProducer.h"
#include "platform/sdk/IGameShowWrapper.h"

namespace figurel {
namespace {

struct State {
    std::vector<GameShowCall> calls;
    size_t made = 0;
    size_t live = 0;
};

State& Shared() {
    static State state;
    return state;
}

class CGameShowWrapper final : public IGameShowWrapper {
public:
    CGameShowWrapper() : m_number(++Shared().made) {
        ++Shared().live;
        Note("Create", {});
    }
    ~CGameShowWrapper() { --Shared().live; }

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return kGameShowWrapperClassId; }
    void Release() override {
        Note("Release", {});
        delete this;
    }
    void SetSelfReference(boost::shared_ptr<IObject>) override {}
    int32_t Init(IHostContext*) override { return 1; }

    void AddEventSink(IEvent* sink, uint32_t cookie) override { m_producer.AddEventSink(sink, cookie); }
    void RemoveEventSink(IEvent* sink) override { m_producer.RemoveEventSink(sink); }
    void SetEventSinkCookie(IEvent* sink, uint32_t cookie) override { m_producer.SetEventSinkCookie(sink, cookie); }
    void AddWeakEventSink(boost::weak_ptr<IEvent> sink, uint32_t cookie) override {
        m_producer.AddWeakEventSink(sink, cookie);
    }
    void RemoveWeakEventSink(boost::weak_ptr<IEvent> sink) override { m_producer.RemoveWeakEventSink(sink); }

    bool Attach(HWND window, int32_t a, int32_t b) override {
        GameShowCall& call = Note("Attach", {a, b});
        call.window = window;
        return window != nullptr;
    }
    void Close() override { Note("Close", {}); }
    bool ShowAvatar(int32_t x, int32_t y, uint32_t uin, int32_t flag) override {
        Note("ShowAvatar", {x, y, static_cast<int32_t>(uin), flag});
        return true;
    }
    void SetShowValue12(int32_t value) override { Note("Value12", {value}); }
    void SetShowValue28(int32_t value) override { Note("Value28", {value}); }
    void SetShowSize(int32_t width, int32_t height) override { Note("Size", {width, height}); }

private:
    GameShowCall& Note(const char* operation, std::initializer_list<int32_t> values) {
        GameShowCall call;
        call.show = m_number;
        call.operation = operation;
        size_t i = 0;
        for (int32_t v : values) call.values[i++] = v;
        Shared().calls.push_back(call);
        return Shared().calls.back();
    }

    size_t m_number;
    lumora::StandInProducer m_producer;
};

}  // namespace

void RegisterGameShowClass() {
    kelmar2::RegisterClass(kGameShowWrapperModule, kGameShowWrapperClassId,
                           [](IObject*) -> IObject* { return static_cast<ILogicObject*>(new CGameShowWrapper); });
}
void UnregisterGameShowClass() { kelmar2::UnregisterClass(kGameShowWrapperModule, kGameShowWrapperClassId); }

const std::vector<GameShowCall>& GameShowCalls() { return Shared().calls; }
std::vector<GameShowCall> GameShowCallsOf(const std::string& operation) {
    std::vector<GameShowCall> of;
    for (const GameShowCall& call : Shared().calls)
        if (call.operation == operation) of.push_back(call);
    return of;
}
void ClearGameShowCalls() {
    Shared().calls.clear();
    Shared().made = 0;
}
size_t LiveGameShowCount() { return Shared().live; }

}  // namespace figurel
