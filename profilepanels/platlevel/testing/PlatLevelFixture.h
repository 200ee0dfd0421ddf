#pragma once
// A hall for the level badge and tip: the layout loader (0x70014) over a temporary C: drive that
// holds the hall's level tip layout, the platform mission manager (0x70034), the level texts
// 135 to 138 and the pointer put back at teardown.
//
//   class BadgeTest : public platlevel_test::PlatLevelFixture {};
//   PlatLevelInfo r = Record(5, 30, 0, 100);   // level, experience, level start, next level
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "ownplayer/records/PlatLevelInfo.h"
#include "platform/gdi/CGDIResourceManager.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/lmstring/LMString.h"
#include "platform/lumora/PlatMissionManagerStandIn.h"
#include "platform/sdk/IRootViewLoader.h"
#include "platform/testkit/HallTest.h"
#include "platform/user32/Windows.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace platlevel_test {

inline PlatLevelInfo Record(uint16_t level, uint32_t experience, uint32_t levelStart, uint32_t nextLevel) {
    PlatLevelInfo r;
    r.Set<PlatLevelInfo::Level>(level);
    r.Set<PlatLevelInfo::Experience>(experience);
    r.Set<PlatLevelInfo::LevelStart>(levelStart);
    r.Set<PlatLevelInfo::NextLevel>(nextLevel);
    return r;
}

inline std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class PlatLevelFixture : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        drive.PutFile("Lumora/ui/PlatLevelTip.kiv", ReadFile(PLATLEVEL_SAMPLE_LAYOUT));
        Hall().Context().SetGDIResourceManager(&resources);  // the way to the string texts
        lmstring::SetString(135, u"Lv%d");
        lmstring::SetString(136, u"Exp %u");
        lmstring::SetString(137, u", %u more for Lv%d");
        lmstring::SetString(138, u"Level %d");
        Hall().Objects().RegisterGlobalObject(KIV::kRootViewLoaderId, &loader);
        Hall().Objects().RegisterGlobalObject(kPlatMissionManagerGlobalId, &missions);
    }
    void TearDown() override {
        Hall().Objects().UnregisterGlobalObject(kPlatMissionManagerGlobalId);
        Hall().Objects().UnregisterGlobalObject(KIV::kRootViewLoaderId);
        lmstring::ClearStrings();
        Hall().Context().SetGDIResourceManager(nullptr);
        win::SetCursorPos(0, 0);
        win::TakeWindowPosCalls();
        HallTest::TearDown();
    }

    win::ScopedTempDrive drive;
    gdi::CGDIResourceManager resources;
    kiv::CRootViewLoader loader;
    lumora::PlatMissionManagerStandIn missions;
};

}  // namespace platlevel_test
