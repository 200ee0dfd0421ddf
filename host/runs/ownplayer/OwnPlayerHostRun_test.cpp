#include "host/runs/ownplayer/OwnPlayerHostRun.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/files/TINIFileManipulate.h"
#include "ownplayer/avatarcentre/CSelfAvatarInfoCenter.h"
#include "ownplayer/familycache/CFamilyInfoManager.h"
#include "ownplayer/manager/CIdentoManager.h"
#include "ownplayer/manager/testing/FakeSelfVipInfoHelper.h"
#include "ownplayer/resclient/CPersonalResourceServerInfoManager.h"
#include "platform/hallsvc/CHallObjectStandIn.h"
#include "platform/pindor/Pindor.h"
#include "platform/sdk/IPersonalResourceProtocols.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/testkit/HallTest.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/StandInProtocolHandler.h"
#include "platform/wendrop/Wendrop.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace {

// The sample hall's scenario, run on the manual clock with the module's classes linked in.
class OwnPlayerScenarioTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        win::SetModuleFolder(u"C:\\");  // the sample hall is copied to the root of the drive
        files::ClearTextFileCache();
        RegisterModuleClass<CIdentoManager>(kIdentoManagerClassId);
        RegisterModuleClass<CPersonalResourceServerInfoManager>(kPersonalResourceClientClassId);
        RegisterModuleClass<FakeSelfVipInfoHelper>(kSelfVipInfoHelperClassId);
        RegisterModuleClass<CFamilyInfoManager>(kFamilyInfoManagerClassId);
        RegisterModuleClass<CSelfAvatarInfoCenter>(kSelfAvatarInfoCenterClassId);
        Hall().Context().SetStoreObjectFactory(pindor::GetStoreObjectFactory());
    }
    void TearDown() override {
        HallTest::TearDown();
        EXPECT_EQ(pindor::LiveObjectCount(), 0u);
        EXPECT_TRUE(wendrop::OutstandingClassIds().empty());
        files::ClearTextFileCache();
    }
    win::ScopedTempDrive drive;
    const std::string root = drive.Root();
    wendrop::StandInNetworkScope network;
    tessaly2::ManualClock* clock = &network.Clock();
};

TEST_F(OwnPlayerScenarioTest, SamplePlayerBecomesReadyWithTheServersRecords) {
    // Looked at in the pump, while the manager and its handlers live.
    std::vector<uint64_t> hallObjectsSent;
    uint64_t hallObject = 0;
    bool familyCacheRegistered = false;
    auto pump = [&](uint32_t ms, const std::function<bool()>& done) {
        for (uint32_t t = 0; t < ms && !done(); t += 50) clock->Advance(50);
        familyCacheRegistered = Hall().Objects().GetGlobalObject(kFamilyInfoManagerGlobalId) != nullptr;
        hallObject = reinterpret_cast<uintptr_t>(Hall().Objects().GetGlobalObject(hallsvc::kHallObjectGlobalId));
        if (auto* handler = wendrop::FindLatest<wendrop::StandInHandlerCore>(wendrop::kGetAllProfileClassId))
            for (const wendrop::RecordedRequest& request : handler->Requests())
                hallObjectsSent.push_back(request.arguments.empty() ? 0 : request.arguments[0]);
    };
    const ownplayer_host::RunResult result = ownplayer_host::RunOwnPlayer(Hall(), IDENTO_SAMPLE_HALL, 5000, pump);
    ASSERT_TRUE(result.error.empty()) << result.error;
    // The whole-profile request carries the hall object the hall registered, not null.
    ASSERT_EQ(hallObjectsSent.size(), 1u);
    EXPECT_NE(hallObject, 0u);
    EXPECT_EQ(hallObjectsSent[0], hallObject);
    EXPECT_TRUE(familyCacheRegistered);
    EXPECT_EQ(result.avatarCentreUin, 10001u);  // the manager's avatar part reached the centre
    EXPECT_EQ(Hall().Objects().GetGlobalObject(kSelfAvatarInfoCenterGlobalId), nullptr);
    EXPECT_TRUE(result.created);
    EXPECT_TRUE(result.ready);
    const std::string& d = result.description;
    EXPECT_NE(d.find("UIN: 10001\n"), std::string::npos) << d;
    EXPECT_NE(d.find("nickname: SampleNick\n"), std::string::npos) << d;
    EXPECT_NE(d.find("face: 23\n"), std::string::npos) << d;
    EXPECT_NE(d.find("gender: female\n"), std::string::npos) << d;
    EXPECT_NE(d.find("game VIP: yes\n"), std::string::npos) << d;
    EXPECT_NE(d.find("coins: 1200\n"), std::string::npos) << d;
    EXPECT_NE(d.find("city: Harbour City\n"), std::string::npos) << d;
    EXPECT_NE(d.find("server time: 2026-01-01 00:00:00 UTC\n"), std::string::npos) << d;
    EXPECT_TRUE(std::filesystem::exists(root + "/Config/Users/10001/Config.ini"));
}

TEST_F(OwnPlayerScenarioTest, AHallFolderWithoutTheSampleFilesStopsTheRun) {
    const ownplayer_host::RunResult result = ownplayer_host::RunOwnPlayer(
        Hall(), root + "/no-such-hall", 5000, [](uint32_t, const std::function<bool()>&) {});
    EXPECT_FALSE(result.created);
    EXPECT_NE(result.error.find("login data: cannot open " + root + "/no-such-hall/Config/LoginData.ini"),
              std::string::npos)
        << result.error;
}

}  // namespace
