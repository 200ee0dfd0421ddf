#pragma once
// The messenger-friends picker in the stand-in hall program. Until the social main panel exists,
// the run stands in for it: over a frame window it makes the module's messenger-friend provider
// (0x908c) on the social root's handler host and the picker (0x9089) over the root's relationship
// manager, loads the messenger groups (the scenario answers them and pushes the nicks), tells each
// page with its rows (checked, locked), checks a friend, presses OK and tells the add request that
// went out. The skinned controls and the style manager are put in place for the step only, where
// the hall has none. Used by lumora-host.
#include <cstdint>
#include <string>

#include "host/runs/TourStep.h"
#include "platform/bantry/CUIObjectFactory.h"
#include "platform/lumora/Hall.h"
#include "platform/sdk/Types.h"
#include "platform/skenna/CUIStyleManager.h"

class IObject;
class ISNSSystem;
namespace bantry {
class SkinState;
}

namespace picker_host {

// The pages of a picker's dialog (its multi-list) with their rows: name, checked, locked.
std::string DescribePages(bantry::SkinState* dialog);
// Clicks the first unchecked row named `name` (else the first unchecked row) and answers what it
// clicked; empty when no page has a row to check.
std::string CheckFriend(bantry::SkinState* dialog, const std::u16string& name);
// The add request the relationship manager sent for a messenger friend since `before` requests.
std::string AddRequestSince(size_t before);
size_t AddRequestCount();

class PickerRun : public tour::Step {
public:
    explicit PickerRun(lumora::Hall& hall);
    ~PickerRun();
    PickerRun(const PickerRun&) = delete;
    PickerRun& operator=(const PickerRun&) = delete;

    // Checks the friend named `name` and presses OK; everything made goes again.
    void Run(ISNSSystem* sns, const std::u16string& name, uint32_t waitMilliseconds, const tour::Pump& pump);
    void Stop();

private:
    void PrepareHall();
    void Play(ISNSSystem* sns, const std::u16string& name, uint32_t waitMilliseconds, const tour::Pump& pump);

    bantry::CUIObjectFactory m_factory;
    skenna::CUIStyleManager m_styles;
    bool m_factoryInstalled = false;
    bool m_stylesRegistered = false;
    bool m_controlsInstalled = false;

    lumora::Hall& m_hall;
    HWND m_frame = nullptr;
    IObject* m_provider = nullptr;
    IObject* m_picker = nullptr;
};

}  // namespace picker_host
