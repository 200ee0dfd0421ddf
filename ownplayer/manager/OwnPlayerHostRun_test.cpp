#include "ownplayer/manager/OwnPlayerHostRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/files/TINIFileManipulate.h"
#include "ownplayer/manager/CIdentoManager.h"
#include "ownplayer/manager/FakeSelfVipInfoHelper.h"
#include "ownplayer/resclient/CPersonalResourceServerInfoManager.h"
#include "platform/tessaly2/Clock.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/testkit/HallTest.h"
#include "platform/wendrop/Wendrop.h"
#include "platform/winfile/FileSystem.h"

namespace {

// The sample hall's scenario, run on the manual clock with the module's classes linked in.
class OwnPlayerScenarioTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "idento-scenario-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        win::MapDrive(u'C', root);
        win::SetModuleFolder(u"C:\\");
        files::ClearTextFileCache();
        tessaly2::RegisterClasses();
        RegisterModuleClass<CIdentoManager>(kIdentoManagerClassId);
        RegisterModuleClass<CPersonalResourceServerInfoManager>(kPersonalResourceClientClassId);
        RegisterModuleClass<FakeSelfVipInfoHelper>(kSelfVipInfoHelperClassId);
    }
    void TearDown() override {
        HallTest::TearDown();
        EXPECT_TRUE(wendrop::OutstandingClassIds().empty());
        wendrop::ResetCatalogue();
        tessaly2::UnregisterClasses();
        files::ClearTextFileCache();
        win::ClearDriveMap();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::string root;
    tessaly2::ScopedManualClock clock;
};

TEST_F(OwnPlayerScenarioTest, SamplePlayerBecomesReadyWithTheServersRecords) {
    auto pump = [this](uint32_t ms, const std::function<bool()>& done) {
        for (uint32_t t = 0; t < ms && !done(); t += 50) clock->Advance(50);
    };
    const ownplayer_host::RunResult result = ownplayer_host::RunOwnPlayer(Hall(), root + "/no-such-hall", 5000, pump);
    ASSERT_TRUE(result.error.empty()) << result.error;
    EXPECT_TRUE(result.created);
    EXPECT_TRUE(result.ready);
    const std::string& d = result.description;
    EXPECT_NE(d.find("UIN: 10001\n"), std::string::npos) << d;
    EXPECT_NE(d.find("nickname: SampleNick\n"), std::string::npos) << d;
    EXPECT_NE(d.find("face id: 23\n"), std::string::npos) << d;
    EXPECT_NE(d.find("sex: 2\n"), std::string::npos) << d;
    EXPECT_NE(d.find("game VIP: yes\n"), std::string::npos) << d;
    EXPECT_NE(d.find("coins: 1200\n"), std::string::npos) << d;
    EXPECT_NE(d.find("city: Harbour City\n"), std::string::npos) << d;
    EXPECT_NE(d.find("online state: 1\n"), std::string::npos) << d;
    EXPECT_TRUE(std::filesystem::exists(root + "/Config/Users/10001/Config.ini"));
}

}  // namespace
