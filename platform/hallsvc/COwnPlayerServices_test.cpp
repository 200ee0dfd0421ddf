#include "platform/hallsvc/COwnPlayerServices.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/lumora/Hall.h"
#include "platform/sdk/IBaseDataProvider.h"
#include "platform/sdk/ICommonNotifyDispatcher.h"
#include "platform/sdk/IGameRepositoryManager.h"
#include "platform/sdk/IProfileTextService.h"
#include "platform/testkit/SlotOf.h"

namespace {

class OwnPlayerLoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        services.Install(hall);
        texts = dynamic_cast<IProfileTextService*>(hall.Objects().GetGlobalObject(kProfileTextServiceGlobalId));
        ASSERT_NE(texts, nullptr);
        ASSERT_TRUE(services.LoadLogin("Uin=10001\nNickName=Kept\nAccount=kept@hall\nCity.7=Seven\n"));
    }
    void TearDown() override { services.Uninstall(); }

    std::u16string Account() {
        char16_t buffer[64] = {};
        return services.Login().GetAccount(buffer, 64) ? std::u16string(buffer) : std::u16string();
    }
    std::u16string City(uint32_t id) {
        char16_t buffer[64] = {};
        return texts->LookUp(IProfileTextService::City, id, buffer, 64) ? std::u16string(buffer) : std::u16string();
    }
    std::vector<uint8_t> Login() {
        std::vector<uint8_t> bytes(hallsvc::CLoginStandIn::kLoginInfoSize);
        const uint32_t word = hallsvc::CLoginStandIn::kLoginInfoSize;
        std::memcpy(bytes.data(), &word, 4);
        EXPECT_EQ(services.Login().GetLoginInfo(bytes.data()), 1);
        return bytes;
    }

    lumora::Hall hall;
    hallsvc::COwnPlayerServices services;
    IProfileTextService* texts = nullptr;
};

// A text refused on a later line keeps the account and city texts of earlier lines out too.
TEST_F(OwnPlayerLoginTest, RefusedTextKeepsEverythingLoadedBefore) {
    const std::vector<uint8_t> login = Login();
    const char* const refused[] = {
        "City.7=Other\nAccount=lost\nUin=x\n",
        "Account=lost\nCity.9=New\nKeyHex=0A0\n",
        "City.7=Other\nCity.x=Bad\n",
        "Account=lost\nno equals sign\n",
    };
    for (const char* text : refused) {
        std::string error;
        EXPECT_FALSE(services.LoadLogin(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(Account(), u"kept@hall") << text;
        EXPECT_EQ(City(7), u"Seven") << text;
        EXPECT_EQ(City(9), u"") << text;
        EXPECT_EQ(Login(), login) << text;
    }
}

TEST_F(OwnPlayerLoginTest, TakenTextAppliesAccountAndCities) {
    ASSERT_TRUE(services.LoadLogin("City.7=Other\nAccount=new@hall\nCity.9=Nine\nUin=5\n"));
    EXPECT_EQ(Account(), u"new@hall");
    EXPECT_EQ(City(7), u"Other");
    EXPECT_EQ(City(9), u"Nine");
}

// The hall prints the commands it runs: the key it logged the player in with is not in them,
// whether it was loaded before the services were installed or after.
TEST_F(OwnPlayerLoginTest, TheLoginKeyIsHiddenFromThePrintedCommands) {
    ASSERT_TRUE(services.LoadLogin("Uin=10001\nKeyHex=00112233AABB\n"));
    ASSERT_EQ(hall.Commands().Execute(u"https://jump.example/j?k=00112233aabb&u=1", 0, 0, 0), 1);
    EXPECT_EQ(hall.Commands().Commands().back().printable, u"https://jump.example/j?k=(hidden)&u=1");

    lumora::Hall other;
    hallsvc::COwnPlayerServices early;
    ASSERT_TRUE(early.LoadLogin("Uin=5\nKeyHex=ccddeeff0011\n"));
    early.Install(other);
    EXPECT_EQ(other.Commands().Printable(u"x?ClientKey=CCDDEEFF0011"), u"x?ClientKey=(hidden)");
    early.Uninstall();
}

TEST(HallDataSlots, OperationsSitAtTheSlotsTheHallNumbers) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using testkit::SlotOf;
    EXPECT_EQ(SlotOf(&IBaseDataProvider::GetTable), 5);
    EXPECT_EQ(SlotOf(&IBaseDataProvider::GetRecord), 6);
    EXPECT_EQ(SlotOf(&IGameRepositoryManager::GetBaseDataStatus), 13);
    EXPECT_EQ(SlotOf(&ICommonNotifyDispatcher::Initialize), 5);
    EXPECT_EQ(SlotOf(&ICommonNotifyDispatcher::Finalize), 6);
}

}  // namespace
