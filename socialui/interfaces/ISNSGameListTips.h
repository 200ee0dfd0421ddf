#pragma once
// The game-list tip of the social panel (class 0x9073): a small translucent pop-up near the
// pointer listing a playmate's games as links; showing and hiding wait 500 ms so that the pointer
// can travel from a row into the tip. Operations in slot order after ILogicObject's; then the
// destructor and the register hook.
//
//   tips->Initialize(panelDialog, crossQuery);   // both borrowed
//   tips->ShowTips(playmate, x, y);              // the pointer rests on the row's game area
//   tips->HideTips();                            // it left
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

class ISkinDlg;
class ISNSCrossQuery;
class ISNSPlaymate;

constexpr uint32_t kSNSGameListTipsClassId = 0x9073;

class ISNSGameListTips : public ILogicObject {
public:
    // False unless both are given; true also when the tip window could not be made.
    virtual bool Initialize(ISkinDlg* parent, ISNSCrossQuery* crossQuery) = 0;
    virtual void ShowTips(ISNSPlaymate* playmate, int32_t x, int32_t y) = 0;
    virtual void HideTips() = 0;
    virtual ~ISNSGameListTips() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
