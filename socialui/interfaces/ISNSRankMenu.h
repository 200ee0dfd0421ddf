#pragma once
// The ranking chooser in the social panel's group header (class 0x908e): a label naming the
// current ranking, a drop button and a menu of the three rankings. Operations in slot order after
// ILogicObject's; then the destructor and the register hook.
//
//   rank->Initialize(multiList, relationships);   // both borrowed; false without either
//   rank->SetRect(100, 0, 180, 25);               // with the header
//   rank->SetLookState(1);                        // the header's state
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

class ISkinWindow;
class ISNSRelationshipManager;

constexpr uint32_t kSNSRankMenuClassId = 0x908e;

class ISNSRankMenu : public ILogicObject {
public:
    // Answers whether the menu was made (nothing is made without both).
    virtual bool Initialize(ISkinWindow* parent, ISNSRelationshipManager* relationships) = 0;
    virtual void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    // 0 normal, 1 hover, 2 selected, 3 list open; another state applies the current images again.
    virtual void SetLookState(int32_t state) = 0;
    virtual ~ISNSRankMenu() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
