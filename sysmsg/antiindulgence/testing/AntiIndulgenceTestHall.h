#pragma once
// The fixture of the play-time-limit tests: the stand-in hall with the Bantry.dll controls, the
// timers and the process-window finder of Tessaly2.dll, "USER32.dll" with its layered-window
// export, the hall's rooms (room 21 playing game 1001), the game directory, the lobby controller
// (configuration folder C:\Lumora\Config), a temporary drive C: and the manual clock; the control
// and display made and wired as the builder does.
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/bantry/SkinControls.h"
#include "platform/bantry/UiServices.h"
#include "platform/hallsvc/CGameDirectoryStandIn.h"
#include "platform/hallsvc/CRoomCollectionStandIn.h"
#include "platform/lumora/LobbyControllerStandIn.h"
#include "platform/tessaly2/CProcWndHelper.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/testkit/HallTest.h"
#include "platform/user32/WindowTimers.h"
#include "platform/user32/Windows.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "sysmsg/antiindulgence/CAntiIndulgenceMessageControl.h"
#include "sysmsg/antiindulgence/CAntiIndulgenceMessageDisplay.h"
#include "sysmsg/antiindulgence/CAntiIndulgenceUIProvider.h"

namespace antiindulgencetesting {

constexpr uint16_t kRoom = 21;
constexpr int16_t kGame = 1001;
// Where the player's configEx.ini lies on the temporary drive, and the hall's config.ini.
constexpr const char* kUserFolder = "Users/Player/AppData/Roaming/Zorvane/Lumora";
constexpr const char* kHallFolder = "Lumora/Config";

class AntiIndulgenceTestHall : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        ui.Install(Hall().Context(), Hall().Objects());
        tessaly2::RegisterClasses();
        Hall().Objects().RegisterGlobalObject(kMainServerRoomCollectionGlobalId, &rooms);
        Hall().Objects().RegisterGlobalObject(kGameDirectoryServiceGlobalId, &directory);
        Hall().Objects().RegisterGlobalObject(kLobbyControllerGlobalId, &lobby);
        lobby.SetConfigFolder(u"C:\\Lumora\\Config");
        rooms.AddRoom(3, 0x30001, 9).SetPlace(7, kRoom, static_cast<uint16_t>(kGame));
        RegisterModuleClass<CAntiIndulgenceMessageControl>(kAntiIndulgenceMessageControlClassId);
        RegisterModuleClass<CAntiIndulgenceMessageDisplay>(kAntiIndulgenceMessageDisplayClassId);
        RegisterModuleClass<CAntiIndulgenceUIProvider>(kAntiIndulgenceUIProviderClassId);
        control = Create<CAntiIndulgenceMessageControl>(kAntiIndulgenceMessageControlClassId);
        display = Create<CAntiIndulgenceMessageDisplay>(kAntiIndulgenceMessageDisplayClassId);
        ASSERT_TRUE(control && display);
        ASSERT_TRUE(display->Initialize(nullptr, control));
    }
    void TearDown() override {
        if (display) display->Finalize();
        Release(display);
        Release(control);
        Hall().Context().FlushDeferredReleases();
        EXPECT_EQ(bantry::LiveControlCount(), 0u) << "a control outlived the display";
        tessaly2::ClearProcessWindows();
        for (uint32_t id : {kMainServerRoomCollectionGlobalId, kGameDirectoryServiceGlobalId, kLobbyControllerGlobalId})
            Hall().Objects().UnregisterGlobalObject(id);
        tessaly2::UnregisterClasses();
        ui.Uninstall(Hall().Context(), Hall().Objects());
        win::ResetWindowTimers();
        win::ResetWindows();
        HallTest::TearDown();
    }

    // The sample game: configEx.ini names games\chess.ini (relative), which names chess.exe.
    void InstallGame(const std::string& exe = "chess.exe") {
        drive.PutFile(std::string(kUserFolder) + "/configEx.ini", "[1001]\r\nConfPath=games\\chess.ini\r\n");
        drive.PutFile(std::string(kUserFolder) + "/games/chess.ini", "[public]\r\nExeName=" + exe + "\r\n");
    }
    // A top-level window of a running client of the executable.
    HWND GameWindow(int32_t x, int32_t y, int32_t width, int32_t height, const std::u16string& exe = u"chess.exe") {
        HWND window = win::CreateWindowExW(0, u"Game", u"Sample Chess", 0x10000000, x, y, width, height, nullptr);
        tessaly2::RegisterProcessWindow(exe, window);
        return window;
    }
    // A type-17 message as the manager hands it to the control.
    void Notice(uint16_t room, int32_t seconds, const std::u16string& text = u"You have played for three hours.",
                const std::u16string& url = u"http://rest.example/why", int16_t items = 1) {
        SystemMessageInfo message;
        message.nType = 17;
        message.shParam1 = static_cast<int16_t>(room);
        message.nParam = seconds;
        SystemMessageInfo::CopyText(message.szContent, text);
        message.shItemCount = items;
        message.items[0] = {0, u"", url};
        Deliver([&] { control->OnSystemMessage(&message); });
    }
    // The controls of a class the factory has out, in the order made.
    std::vector<bantry::SkinState*> Controls(uint32_t classId) {
        std::vector<bantry::SkinState*> found;
        for (const auto& made : ui.Factory().Outstanding())
            if (made.classId == classId)
                if (bantry::SkinState* state = bantry::StateOf(made.object)) found.push_back(state);
        return found;
    }
    void Advance(uint32_t milliseconds) { clock->Advance(milliseconds); }

    bantry::UiServices ui;
    win::ScopedTempDrive drive;
    tessaly2::ScopedManualClock clock;
    hallsvc::CRoomCollectionStandIn rooms;
    hallsvc::CGameDirectoryStandIn directory;
    lumora::LobbyControllerStandIn lobby;
    CAntiIndulgenceMessageControl* control = nullptr;
    CAntiIndulgenceMessageDisplay* display = nullptr;
};

}  // namespace antiindulgencetesting
