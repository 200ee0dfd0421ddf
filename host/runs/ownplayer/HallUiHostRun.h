#pragma once
// The own-player area in the stand-in hall program: the main window loaded from the hall's
// "UI\LumoraMainUI.kiv", the hall services the area calls, a transcript of what the area shows
// and a scripted hover and click. Used by lumora-host.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/lumora/Hall.h"
#include "platform/sdk/IObject.h"
#include "platform/sdk/IRootView.h"

namespace hallui_host {

using ModuleEntry = std::function<IObject*(uint32_t classId)>;
using Pump = std::function<void(uint32_t milliseconds)>;

class HallUiHost {
public:
    HallUiHost();
    ~HallUiHost();
    HallUiHost(const HallUiHost&) = delete;
    HallUiHost& operator=(const HallUiHost&) = delete;

    // Loads the main window and the texts of "<hall>/Config/LMString.ini" and registers the
    // services; false (with the reason) when the main window cannot be loaded.
    bool Install(lumora::Hall& hall, std::string* error);
    void Uninstall();
    // The main window's root view; null before Install.
    KIV::IRootView* MainView();

    // The module's classes as they are: the brief card (0x90b1) on the face's hover is the
    // module's own.
    ModuleEntry WrapEntry(ModuleEntry module);

    // What the face, the labels and the tooltips hold now (UTF-8, a line each).
    std::string Transcript();
    // Hovers the face, leaves it, clicks it, opens the account menu and picks "show my
    // details", clicks the friends and the mission buttons; answers what happened.
    std::string ScriptedHoverAndClick(const Pump& pump);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Reads "id=text" lines (UTF-8; '#' and ';' start comments) into the string library. Answers
// the number of lines skipped as unreadable; their numbers (from 1) go to *skippedLines.
size_t LoadStrings(const std::string& bytes, std::vector<size_t>* skippedLines = nullptr);

}  // namespace hallui_host
