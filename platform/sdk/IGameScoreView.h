#pragma once
// The game-score view of "Trindle.dll" (class 0x22005): a window listing one player's results
// per game. Made once through the host context, initialised with the window it belongs to, then
// shown for each player asked about.
//
//   IGameScoreView* view = nullptr;
//   if (CreateModuleObject(kGameScoreViewModule, kGameScoreViewClassId, view)) {
//       view->Initialize(mainWindow);
//       view->ShowGameScore(uin);
//   }
#include <cstdint>

#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/Types.h"

constexpr const char16_t* kGameScoreViewModule = u"Trindle.dll";
constexpr uint32_t kGameScoreViewClassId = 0x22005;

class IGameScoreView : public ILogicObject {
public:
    // 5: keeps the owner window (the hall main window); answers 1.
    virtual int32_t Initialize(HWND owner) = 0;
    virtual void Reserved6() = 0;
    // 7: shows the results of uin; answers 1 when shown.
    virtual int32_t ShowGameScore(uint32_t uin) = 0;

protected:
    ~IGameScoreView() = default;
};
