/*
 * Records what callers do with a game-score view instead of drawing one. The catalogue calls the
 * registered factory, and the view then appends its creation, initialisation, shows and release to
 * one static record shared by the views. Callers read that record through GameScoreCalls.
 */
#include "platform/trindle/GameScoreView.h"

#include <boost/shared_ptr.hpp>

#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/sdk/IGameScoreView.h"

namespace trindle {
namespace {

struct State {
    std::vector<GameScoreCall> calls;
    size_t made = 0;
    size_t live = 0;
};

State& Shared() {
    static State state;
    return state;
}

class CGameScoreView final : public IGameScoreView {
public:
    // Incrementing before reading gives the first view number 1; the number must be set before
    // Make copies it into the record.
    CGameScoreView() : m_number(++Shared().made) {
        ++Shared().live;
        Shared().calls.push_back(Make("Create"));
    }
    ~CGameScoreView() { --Shared().live; }

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return kGameScoreViewClassId; }
    // The record is written first because Make reads m_number, which is gone after the delete. The
    // caller's pointer is dead on return.
    void Release() override {
        Shared().calls.push_back(Make("Release"));
        delete this;
    }
    void SetSelfReference(boost::shared_ptr<IObject>) override {}
    int32_t Init(IHostContext*) override { return 1; }

    int32_t Initialize(HWND owner) override {
        GameScoreCall call = Make("Initialize");
        call.owner = owner;
        Shared().calls.push_back(call);
        return 1;
    }
    void Reserved6() override {}
    // A UIN of 0 is recorded as well, but answers 0.
    int32_t ShowGameScore(uint32_t uin) override {
        GameScoreCall call = Make("Show");
        call.uin = uin;
        Shared().calls.push_back(call);
        return uin ? 1 : 0;
    }

private:
    GameScoreCall Make(const char* operation) const {
        GameScoreCall call;
        call.view = m_number;
        call.operation = operation;
        return call;
    }

    size_t m_number;
};

}  // namespace

void RegisterGameScoreView() {
    kelmar2::RegisterClass(kGameScoreViewModule, kGameScoreViewClassId,
                           [](IObject*) -> IObject* { return static_cast<ILogicObject*>(new CGameScoreView); });
}
void UnregisterGameScoreView() { kelmar2::UnregisterClass(kGameScoreViewModule, kGameScoreViewClassId); }

const std::vector<GameScoreCall>& GameScoreCalls() { return Shared().calls; }
// The live count stays, because views still alive will decrement it: zeroing it with one view
// alive would make its release wrap the unsigned count.
void ClearGameScoreCalls() {
    Shared().calls.clear();
    Shared().made = 0;
}
size_t LiveGameScoreViewCount() { return Shared().live; }

}  // namespace trindle
