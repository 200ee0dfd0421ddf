/*
 * Checks the data side of the own detail panel from outside: its choice lists, the profile import
 * over HTTP and the save of edited values. The fixture builds a small hall with a mocked
 * own-player manager, a region file on a temporary drive and a scripted request object, then
 * creates one logic object per test. Tests call the logic directly or feed reply bytes to the
 * request, and read the outcome from the listener's event strings and the change records the
 * manager was handed. Tables of cases reuse the one logic object, so each case must leave it idle
 * for the next.
 */
#include "profilepanels/detail/CSelfDetailPanelMainLogic.h"

#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "ownplayer/interfaces/IIdentoManagerEvent.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "ownplayer/records/AvatarProfileInfo.h"
#include "ownplayer/records/ChangeAvatarInfo.h"
#include "ownplayer/records/GameFeelingBlock.h"
#include "ownplayer/records/RegionInfo.h"
#include "platform/brivant/Brivant.h"
#include "platform/fennow2/LogStandIn.h"
#include "platform/gdi/CGDIResourceManager.h"
#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/kernel32/CodePage.h"
#include "platform/lmstring/LMString.h"
#include "platform/quenby/CURLRequestStandIn.h"
#include "platform/quenby/Quenby.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/testkit/HallTest.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "profilepanels/detail/SelfDetailReaders.h"
#include "profilepanels/interfaces/SelfDetailEditInfo.h"

namespace {

using ::testing::_;
using ::testing::DoAll;
using ::testing::NiceMock;
using ::testing::Return;
using ::testing::SetArgPointee;

// The mocked manager answers this as its own UIN; an import asked for another UIN starts no
// request.
constexpr uint32_t kOwnUin = 10001;
// Mid-year, so no time zone can move it into another year.
constexpr int64_t kJune2015 = 1433160000;  // 2015-06-01 12:00 UTC

// Ids are nested by prefix: city 111 lies in province 11 of country 1. "Home" is also the text
// given to string 37290 in SetUp. "Far" and "Farther" have no provinces, which the foreign country
// save relies on.
constexpr const char* kRegionXml =
    "<region>"
    "<country name=\"Home\" id=\"1\">"
    "<province name=\"North\" id=\"11\"><city name=\"N1\" id=\"111\"/><city name=\"N2\" id=\"112\"/></province>"
    "<province name=\"South\" id=\"12\"><city name=\"S1\" id=\"121\"/></province>"
    "</country>"
    "<country name=\"Far\" id=\"2\"/>"
    "<country name=\"Farther\" id=\"3\"/>"
    "</region>";

// Turns the logic's events into strings in order of arrival, so one vector comparison checks which
// events came, how many and in what order.
class Listener final : public IEventImpl<IPlayerDetailPanelMainLogicEvent> {
public:
    void OnLoadSocialSpaceDataSucc(const SelfDetailEditInfo* record) override {
        events.push_back("succ");
        // Copied, so that a test can read the record after the callback has returned.
        imported = *record;
    }
    void OnLoadSocialSpaceDataFailed() override { events.push_back("failed"); }
    void OnSaveStarted() override { events.push_back("started"); }
    void OnChangeAvatarInfoResult(uint32_t result, uint32_t flags) override {
        // Both numbers are written in decimal: a flags value of 0x20 reads as 32.
        events.push_back("result " + std::to_string(result) + " " + std::to_string(flags));
    }
    std::vector<std::string> events;
    std::optional<SelfDetailEditInfo> imported;
};

// Writes a text into a fixed-size field of the record. A text of N or more units fills the field
// with no terminating zero, so a caller that needs a terminated string must stay below N.
template <size_t N>
void Put(char16_t (&field)[N], const std::u16string& text) {
    // Clears the old text first; otherwise putting "" over "Own" would leave "Own" in place.
    std::fill(std::begin(field), std::end(field), u'\0');
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(text.size(), N)), field);
}

// The hall around one logic object. SetUp prepares components, texts, region file and manager
// before the logic is created, and TearDown takes them away after it is released.
class SelfDetailLogicTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        brivant::Install();
        quenby::RegisterClasses();
        RegisterModuleClass<CSelfDetailPanelMainLogic>(kSelfDetailPanelMainLogicClassId);
        Hall().Context().SetGDIResourceManager(&resources);  // the way to the string texts
        lmstring::SetString(65084, u"男");
        lmstring::SetString(65085, u"女");
        lmstring::SetString(65317, u"Not set");
        lmstring::SetString(37290, u"Home");
        // Covers three adjoining ranges: 12 zodiac texts from 65199, 12 constellation texts from
        // 65211 and 5 blood types from 65223. The letter repeats after 26 ids, so 65225 has the
        // text of 65199, but within one list all texts differ and a shifted list shows up.
        for (uint32_t id = 65199; id <= 65227; ++id)
            lmstring::SetString(id, u"T" + std::u16string(1, u'a' + (id % 26)));
        // The logic loads this file when a region is first needed, so a test can still replace it
        // after SetUp.
        drive.PutFile("Lumora/Config/Original/Region.xml", kRegionXml);

        GameFeelingBlock feeling;
        feeling.SetText<GameFeelingBlock::Text>(u"Calm");
        profile.SetRecord<AvatarProfileInfo::GameFeeling>(feeling);
        // Of the stored region ids just the city is set; 111 is N1 in North, the place that
        // StoredRecord gives by name.
        region.Set<RegionInfo::CityId>(111);
        region.SetText<RegionInfo::Text7>(u"A");
        ON_CALL(manager, GetUin()).WillByDefault(Return(kOwnUin));
        ON_CALL(manager, GetNickName()).WillByDefault(Return(u"Own"));
        ON_CALL(manager, GetSex()).WillByDefault(Return(1));
        ON_CALL(manager, GetAge()).WillByDefault(Return(30));
        ON_CALL(manager, GetServerTime()).WillByDefault(Return(static_cast<uint32_t>(kJune2015)));
        ON_CALL(manager, GetRegionInfo()).WillByDefault(Return(&region));
        // The profile comes back through the pointer argument, and 1 is the answer that goes with
        // a usable one. The last test answers 0 and -1 with null instead.
        ON_CALL(manager, GetAvatarProfile(_))
            .WillByDefault(DoAll(SetArgPointee<0>(static_cast<const AvatarProfileInfo*>(&profile)), Return(1)));
        // The change is copied during the call, so that its bytes can be compared after SaveIdento
        // has returned.
        ON_CALL(manager, SaveAvatarInfo(_)).WillByDefault([this](ChangeAvatarInfo* change) {
            sent.push_back(*change);
        });
        // Registered before the logic exists, so that the manager can be found from its creation
        // on.
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &manager);

        logic = Create<CSelfDetailPanelMainLogic>(kSelfDetailPanelMainLogicClassId);
        ASSERT_NE(logic, nullptr);
        logic->AddEventSink(&listener, 0);
        ASSERT_TRUE(logic->Initialize());
    }
    void TearDown() override {
        // TearDown also runs when an assertion in SetUp fails, and logic is then possibly still
        // null.
        if (logic) {
            logic->RemoveEventSink(&listener);
            // The logic is shut down and released while the manager, the request classes and the
            // parser component are still there, since it may hold objects from each of them.
            logic->Uninitialize();
            Release(logic);
        }
        Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        quenby::UnregisterClasses();
        brivant::Uninstall();
        Hall().Context().SetGDIResourceManager(nullptr);
        HallTest::TearDown();
        // Counted after everything is gone: a request or parser that the logic failed to give back
        // leaves a count above zero.
        EXPECT_EQ(quenby::LiveObjectCount(), 0u);
        EXPECT_EQ(brivant::LiveParserCount(), 0u);
    }

    // The record the stored profile gives: saving it changes nothing.
    SelfDetailEditInfo StoredRecord() {
        SelfDetailEditInfo record;
        Put(record.nickName, u"Own");
        Put(record.gameFeeling, u"Calm");
        // Matches the manager's GetSex of 1. The record uses 1 for male and 0 for female, whereas
        // the change sent to the manager uses 1 and 2.
        record.genderFlag = 1;
        record.age = 30;
        Put(record.countryName, u"Home");
        Put(record.provinceName, u"North");
        Put(record.cityName, u"N1");
        Put(record.bloodType, u"A");
        return record;
    }
    // The request that StoredRecord builds, before its mask.
    ChangeAvatarInfo StoredChange() {
        ChangeAvatarInfo change;
        change.Set<ChangeAvatarInfo::Gender>(1);
        change.Set<ChangeAvatarInfo::Age>(30);
        change.SetText<ChangeAvatarInfo::NickName>(u"Own");
        change.SetText<ChangeAvatarInfo::GameFeeling>(u"Calm");
        // The record holds names and the change holds ids: Home, North and N1 are looked up in the
        // region file as 1, 11 and 111.
        change.Set<ChangeAvatarInfo::CountryId>(1);
        change.Set<ChangeAvatarInfo::ProvinceId>(11);
        change.Set<ChangeAvatarInfo::CityId>(111);
        change.SetText<ChangeAvatarInfo::BloodType>(u"A");
        return change;
    }

    // Gives the newest request object, which is null when the import was turned down before one
    // was created, and the same object as before when the logic reuses it.
    quenby::CURLRequestStandIn* StartImport() {
        Deliver([&] { logic->LoadSocialSpaceData(kOwnUin); });
        return quenby::CURLRequestStandIn::Newest();
    }
    // The first argument is placed directly behind the tag name, so an attribute needs its own
    // leading blank: " type=\"0\"" gives <result type="0">.
    static std::string Reply(const std::string& result, const std::string& fields) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?><pebblo><result" + result + "><data>" + fields +
               "</data></result></pebblo>";
    }
    // The location is "province,city" in one text. The default sex is the UTF-8 form of the male
    // text set in SetUp.
    static std::string Fields(const std::string& age, const std::string& location, const std::string& blood = "B",
                              const std::string& astro = "Leo", const std::string& sex = "\xE7\x94\xB7") {
        return "<nickname>Nick</nickname><age>" + age + "</age><sex>" + sex + "</sex><location>" + location +
               "</location><bloodtype>" + blood + "</bloodtype><astro>" + astro + "</astro>";
    }

    win::ScopedTempDrive drive;
    tessaly2::ScopedManualClock clock;
    gdi::CGDIResourceManager resources;
    NiceMock<MockIdentoManager> manager;
    AvatarProfileInfo profile;
    RegionInfo region;
    std::vector<ChangeAvatarInfo> sent;
    Listener listener;
    // Owned through the reference that TearDown releases; null until SetUp has created it.
    CSelfDetailPanelMainLogic* logic = nullptr;
};

// --- Lists ---------------------------------------------------------------------------------------------

TEST_F(SelfDetailLogicTest, TheAgeListEndsAtTheServerTimesLocalYearMinus1901) {
    DetailChoiceList ages;
    logic->FillAgeList(ages);
    // The list runs from 1 to the local year minus 1901: 2015 - 1901 = 114.
    ASSERT_EQ(ages.size(), 114u);  // 2015
    EXPECT_EQ(ages.front(), u"1");
    EXPECT_EQ(ages.back(), u"114");
    // 2015-12-31 17:00 UTC is already 2016 in the hall's UTC+8.
    ON_CALL(manager, GetServerTime()).WillByDefault(Return(1451581200u));
    // Local time is 01:00 on 1 January 2016, so the result is 2016 - 1901 = 115; the UTC year
    // would give 114.
    EXPECT_EQ(logic->GetMaxAge(), 115);
}

TEST_F(SelfDetailLogicTest, StringListsStartWithTheNotSetEntry) {
    DetailChoiceList gender, blood, zodiac, constellation;
    logic->FillGenderList(gender);
    logic->FillBloodTypeList(blood);
    logic->FillZodiacList(zodiac);
    logic->FillConstellationList(constellation);
    // The gender list is the exception: it holds the two texts alone, male first, with no entry
    // for a value that is not set.
    EXPECT_EQ(gender, (DetailChoiceList{u"男", u"女"}));
    EXPECT_EQ(blood.size(), 6u);
    EXPECT_EQ(zodiac.size(), 13u);
    EXPECT_EQ(constellation.size(), 13u);
    EXPECT_EQ(blood.front(), u"Not set");
    // With "Not set" at 0, entry n is the first id plus n - 1: zodiac[1] is 65199, and
    // constellation[12] is 65211 + 11 = 65222.
    EXPECT_EQ(zodiac[1], lmstring::GetString(65199));
    EXPECT_EQ(constellation[12], lmstring::GetString(65222));
}

TEST_F(SelfDetailLogicTest, RegionListsComeFromTheHallsRegionFile) {
    DetailChoiceList countries, provinces, cities;
    // Starts at -1, which is no valid position, so a match proves that the index was written.
    int32_t countryIndex = -1, provinceIndex = -1, cityIndex = -1;
    // The cities are asked for first on purpose-neutral state: the province id alone finds them,
    // with no country or province list filled before.
    logic->FillCityList(cities, 12, 121, &cityIndex);
    logic->FillCountryList(countries, 3, &countryIndex);
    logic->FillProvinceList(provinces, 11, &provinceIndex);
    EXPECT_EQ(countries, (DetailChoiceList{u"Not set", u"Home", u"Far", u"Farther"}));
    // Positions count the "Not set" entry, so the third country is at 3 and the first city of a
    // province at 1.
    EXPECT_EQ(countryIndex, 3);
    EXPECT_EQ(provinces, (DetailChoiceList{u"Not set", u"North", u"South"}));
    EXPECT_EQ(provinceIndex, 1);
    EXPECT_EQ(cities, (DetailChoiceList{u"Not set", u"S1"}));
    EXPECT_EQ(cityIndex, 1);
}

TEST_F(SelfDetailLogicTest, ARegionFileThatCannotBeLoadedLeavesOnlyTheNotSetEntryAndSaysWhy) {
    const std::string file = "Lumora/Config/Original/Region.xml";
    const std::string elsewhere = "Lumora/Config/Other.xml";
    drive.PutFile(elsewhere, kRegionXml);
    struct Case {
        const char* what;
        std::function<void()> make;
        std::u16string logged;  // after the path
    } const cases[] = {
        {"missing", [&] { std::filesystem::remove(drive.Host(file)); }, u" is missing"},
        {"malformed", [&] { drive.PutFile(file, "<region><country name='A' id='1'>"); }, u" cannot be read as XML"},
        {"a link",
         [&] {
             // The link points at a well-formed region file, so the refusal comes from its being a
             // link and not from the contents.
             std::filesystem::remove(drive.Host(file));
             std::filesystem::create_symlink(drive.Host(elsewhere), drive.Host(file));
         },
         u" refused: a symbolic link"},
        {"over the limit",
         [&] {
             // The link of the previous case has to go first, or the new file could be written
             // through it into its target. The cases therefore depend on their order.
             std::filesystem::remove(drive.Host(file));
             drive.PutFile(file, kRegionXml);
             // One byte over the limit of 16777216, which is the size that the log line must name.
             std::filesystem::resize_file(drive.Host(file), win::kMaxTextFileBytes + 1);
         },
         u" too large (16777217 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logic->Uninitialize();  // drops the parser, which is given the file again on next use
        ASSERT_TRUE(logic->Initialize());
        c.make();
        // Forgets the lines of earlier cases, so that the expected line must come from this load.
        fennow2::ClearLines();
        DetailChoiceList countries;
        // An arbitrary mark: when the id is not found the index must be left untouched, not set to
        // 0.
        int32_t index = -5;
        logic->FillCountryList(countries, 1, &index);
        EXPECT_EQ(countries, DetailChoiceList{u"Not set"});
        EXPECT_EQ(index, -5);
        EXPECT_TRUE(
            Logged(u"SelfDetailPanelMainLogic::LoadRegionFile C:\\Lumora//config//Original//Region.xml" + c.logged));
    }
    EXPECT_EQ(drive.FileBytes(elsewhere), kRegionXml);  // the link's target is left as it was
    EXPECT_EQ(std::filesystem::file_size(drive.Host(file)), win::kMaxTextFileBytes + 1);
}

TEST_F(SelfDetailLogicTest, WithoutTheParserComponentRegionListsStayEmpty) {
    // Possible after Initialize because the parser is obtained on first need, which here is the
    // FillCountryList call below.
    brivant::Uninstall();
    DetailChoiceList countries;
    logic->FillCountryList(countries, 1, nullptr);
    // Without a parser not even "Not set" is added, unlike the case of a region file that cannot
    // be loaded.
    EXPECT_TRUE(countries.empty());
    // Restores the component, so that the Uninstall in TearDown has its counterpart.
    brivant::Install();
}

// --- Import --------------------------------------------------------------------------------------------

TEST_F(SelfDetailLogicTest, TheRequestGoesToPort80WithOnlyTheFirstUinFilled) {
    LoadConfig(u"[PebbloData]\nRegionUrl=http://space.example/p?u=$UIN$&v=$UIN$&k=$SIG$\n");
    Deliver([&] { logic->LoadSocialSpaceData(kOwnUin + 1); });  // not the own UIN
    // An import for a foreign UIN is dropped before a request object is created.
    EXPECT_EQ(quenby::CURLRequestStandIn::Newest(), nullptr);
    quenby::CURLRequestStandIn* request = StartImport();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->Initializations(), std::vector<uint32_t>{0});
    ASSERT_EQ(request->Requests().size(), 1u);
    const URLRequestParam& param = request->Requests()[0];
    EXPECT_EQ(param.GetText<URLRequestParam::Host>(), u"space.example");
    EXPECT_EQ(param.Get<URLRequestParam::Port>(), 80);
    // One replacement is made: the second $UIN$ stays as it stands, and so does $SIG$. Host and
    // path are split at the first slash after the host.
    EXPECT_EQ(param.GetText<URLRequestParam::Path>(), u"/p?u=10001&v=$UIN$&k=$SIG$");
    EXPECT_TRUE(logic->IsRequestRunningForTesting());
    // The proxy parameters could not be filled, yet the request checked above still went out.
    EXPECT_TRUE(Logged(u"FillSock5ProxyParam fail."));
}

// Pins what a reply must contain. The type may be absent or 0; ages 1 and 111 bound the accepted
// range, with blanks around the number ignored; a missing comma in the location is accepted, but a
// province of "--" fails the import, while blood type and constellation may be unset. The sex is
// compared after decoding by the encoding in the prolog, so the GBK bytes succeed too.
TEST_F(SelfDetailLogicTest, RepliesAreReadFromHeadChunksAndFinishOrFailure) {
    struct Case {
        const char* what;
        std::string reply;  // delivered in two chunks; empty: the request fails instead
        bool succeeds;
    } const cases[] = {
        {"type absent", Reply("", Fields("25", "North,N1")), true},
        {"type 0", Reply(" type=\"0\"", Fields("25", "North,N1")), true},
        {"type 3", Reply(" type=\"3\"", Fields("25", "North,N1")), false},
        {"age 0", Reply("", Fields("0", "North,N1")), false},
        {"age 111", Reply("", Fields(" 111 ", "North,N1")), true},
        {"age 112", Reply("", Fields("112", "North,N1")), false},
        {"location without comma", Reply("", Fields("25", "North")), true},
        {"province not set", Reply("", Fields("25", "--,N1")), false},
        {"blood and astro not set", Reply("", Fields("25", "North,N1", "--", "----")), true},
        {"unknown sex", Reply("", Fields("25", "North,N1", "B", "Leo", "x")), false},
        {"GBK prolog",
         "<?xml version=\"1.0\" encoding=\"gb2312\"?><pebblo><result><data>" +
             Fields("25", "North,N1", "B", "Leo", "\xC4\xD0") + "</data></result></pebblo>",
         true},
        {"no data", "<pebblo><result/></pebblo>", false},
        {"malformed XML", "<pebblo><result><data></pebblo>", false},
        {"HTTP failure", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        listener.events.clear();
        listener.imported.reset();
        quenby::CURLRequestStandIn* request = StartImport();
        ASSERT_NE(request, nullptr);
        if (c.reply.empty()) {
            Deliver([&] { request->DeliverFailure(12); });
        } else {
            // The cut falls wherever half the bytes end, even inside a tag, so the reply can be
            // read only once all chunks are joined.
            const size_t half = c.reply.size() / 2;
            Deliver([&] { request->DeliverHead("HTTP/1.1 200 OK\r\n\r\n"); });
            Deliver([&] { request->DeliverBody(c.reply.substr(0, half)); });
            Deliver([&] { request->DeliverBody(c.reply.substr(half)); });
            Deliver([&] { request->DeliverFinished(); });
        }
        // One event per import, whatever the outcome, and the buffers are empty again afterwards.
        EXPECT_EQ(listener.events, std::vector<std::string>{c.succeeds ? "succ" : "failed"});
        EXPECT_FALSE(logic->IsRequestRunningForTesting());
        EXPECT_EQ(logic->BodyLengthForTesting(), 0u);
    }
}

TEST_F(SelfDetailLogicTest, AnImportedRecordCarriesTheReplysTextsAndTheRegionFileComesBack) {
    quenby::CURLRequestStandIn* request = StartImport();
    ASSERT_NE(request, nullptr);
    // No head is delivered here; the import does not depend on one.
    Deliver([&] { request->DeliverBody(Reply("", Fields("25", "North,N1", "--", "Leo", "\xE5\xA5\xB3"))); });
    Deliver([&] { request->DeliverFinished(); });
    ASSERT_TRUE(listener.imported);
    const SelfDetailEditInfo& info = *listener.imported;
    EXPECT_EQ(std::u16string(info.nickName), u"Nick");
    EXPECT_EQ(info.age, 25);
    EXPECT_EQ(info.genderFlag, 0u);
    // The reply names no country, so the record gets the home country.
    EXPECT_EQ(std::u16string(info.countryName), u"Home");
    EXPECT_EQ(std::u16string(info.provinceName), u"North");
    EXPECT_EQ(std::u16string(info.cityName), u"N1");
    // "--" stands for a value that is not set and becomes an empty text, not the two dashes.
    EXPECT_EQ(std::u16string(info.bloodType), u"");
    EXPECT_EQ(std::u16string(info.constellation), u"Leo");
    DetailChoiceList countries;
    logic->FillCountryList(countries, 0, nullptr);
    EXPECT_EQ(countries.size(), 4u);  // the parser holds the region file again
}

TEST_F(SelfDetailLogicTest, AnHttpsAddressFailsTheImportWithoutARequest) {
    LoadConfig(u"[PebbloData]\nRegionUrl=https://space.example/p?u=$UIN$\n");
    // The scheme is checked before a request object is created, and the listener still hears of
    // the failure.
    EXPECT_EQ(StartImport(), nullptr);
    EXPECT_EQ(listener.events, std::vector<std::string>{"failed"});
    EXPECT_TRUE(Logged(u"only http addresses are fetched"));
}

TEST_F(SelfDetailLogicTest, AReplyOverTheCapFailsAtOnceAndLaterBytesAreIgnored) {
    quenby::CURLRequestStandIn* request = StartImport();
    ASSERT_NE(request, nullptr);
    // The bytes are no XML, which does not matter here: the body is not parsed until the request
    // finishes.
    const std::string half(512 * 1024, 'x');
    Deliver([&] { request->DeliverBody(half); });
    Deliver([&] { request->DeliverBody(half); });
    EXPECT_TRUE(listener.events.empty());  // exactly 1 MiB is still taken
    // Byte 1048577 fails the import during the receive itself; the request is stopped and the body
    // freed without waiting for the finish.
    Deliver([&] { request->DeliverBody("y"); });
    EXPECT_EQ(listener.events, std::vector<std::string>{"failed"});
    EXPECT_FALSE(logic->IsRequestRunningForTesting());
    EXPECT_FALSE(request->IsRunning());
    EXPECT_EQ(logic->BodyLengthForTesting(), 0u);
}

TEST_F(SelfDetailLogicTest, AReplyInManySmallChunksIsCopiedAFewTimesNotOncePerChunk) {
    const std::string reply =
        Reply("", Fields("25", "North,N1") + "<padding>" + std::string(60000, 'p') + "</padding>");
    std::optional<SelfDetailEditInfo> whole;
    // The first pass delivers the reply whole and gives the reference record; the second delivers
    // it in 16-byte pieces and must give the same one.
    for (size_t chunk : {reply.size(), size_t{16}}) {
        SCOPED_TRACE(chunk);
        listener.events.clear();
        listener.imported.reset();
        quenby::CURLRequestStandIn* request = StartImport();
        ASSERT_NE(request, nullptr);
        // Taken after the request has started, so that the count covers just the blocks allocated
        // while the body arrives.
        const size_t allocatedBefore = kelmar2::AllocatedBlockCount();
        for (size_t at = 0; at < reply.size(); at += chunk)
            Deliver([&] { request->DeliverBody(reply.substr(at, chunk)); });
        // Checked before the finish, because finishing empties the body buffer.
        EXPECT_EQ(logic->BodyLengthForTesting(), reply.size());
        // 3750 chunks: one block per doubling, about a dozen.
        EXPECT_LE(kelmar2::AllocatedBlockCount() - allocatedBefore, 16u);
        Deliver([&] { request->DeliverFinished(); });
        ASSERT_EQ(listener.events, std::vector<std::string>{"succ"});
        ASSERT_TRUE(listener.imported);
        if (!whole) whole = listener.imported;
        EXPECT_EQ(std::u16string(listener.imported->nickName), std::u16string(whole->nickName));
        EXPECT_EQ(std::u16string(listener.imported->provinceName), u"North");
        EXPECT_EQ(std::u16string(listener.imported->cityName), std::u16string(whole->cityName));
        EXPECT_EQ(std::u16string(listener.imported->constellation), std::u16string(whole->constellation));
        EXPECT_EQ(listener.imported->age, 25);
    }
    // 59984 is 3749 times 16, a length that only the pass with small chunks goes through.
    EXPECT_TRUE(Logged(u"Begin OnHttpReceive m_nBodyLength = 59984"));

    // The cap holds however the reply comes: 1 MiB in 4 KiB chunks is taken, one more byte is not.
    listener.events.clear();
    quenby::CURLRequestStandIn* request = StartImport();
    ASSERT_NE(request, nullptr);
    const std::string piece(4096, 'x');
    // 256 pieces of 4096 bytes make exactly the cap of 1048576.
    for (size_t at = 0; at < selfdetail::kMaxReplyBytes; at += piece.size())
        Deliver([&] { request->DeliverBody(piece); });
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(logic->BodyLengthForTesting(), selfdetail::kMaxReplyBytes);
    Deliver([&] { request->DeliverBody("y"); });
    EXPECT_EQ(listener.events, std::vector<std::string>{"failed"});
    EXPECT_EQ(logic->BodyLengthForTesting(), 0u);
}

TEST_F(SelfDetailLogicTest, ANewImportStopsTheRunningOne) {
    quenby::CURLRequestStandIn* request = StartImport();
    ASSERT_NE(request, nullptr);
    Deliver([&] { request->DeliverBody("<pebblo>"); });
    ASSERT_EQ(StartImport(), request);  // the one request object is reused
    EXPECT_EQ(request->StopCount(), 1);
    // The bytes of the stopped import are dropped; left in place, "<pebblo>" would stand in front
    // of the next reply.
    EXPECT_EQ(logic->BodyLengthForTesting(), 0u);
    EXPECT_EQ(request->Requests().size(), 2u);
}

TEST_F(SelfDetailLogicTest, TheSampleHallsReplyFileAnswersFromThePumpWithItsRegionFile) {
    const std::string sample = IDENTO_SAMPLE_HALL;
    // Overwriting is needed because SetUp has already put its own region file there.
    std::filesystem::copy_file(sample + "/Config/Original/Region.xml", drive.Host("Lumora/Config/Original/Region.xml"),
                               std::filesystem::copy_options::overwrite_existing);
    drive.CreateFolder("Lumora/Scenario");
    std::filesystem::copy_file(sample + "/Scenario/SocialSpace.xml", drive.Host("Lumora/Scenario/SocialSpace.xml"));
    quenby::SetReplyFile(u"C:\\Lumora\\Scenario\\SocialSpace.xml");
    StartImport();
    // Lets the waiting reply run without moving the time on.
    clock->Advance(0);
    // The reply file is a setting outside the fixture. It is cleared before the assertions, since
    // a failing ASSERT leaves the test at once and later requests would still be answered from it.
    quenby::SetReplyFile(u"");
    ASSERT_EQ(listener.events, std::vector<std::string>{"succ"});
    EXPECT_EQ(std::u16string(listener.imported->cityName), u"Sunport");
    DetailChoiceList cities;
    int32_t index = -1;
    // City 1203 exists in the sample's region file and not in kRegionXml, so the match shows that
    // the copied file was loaded.
    logic->FillCityList(cities, 12, 1203, &index);
    EXPECT_EQ(cities, (DetailChoiceList{u"Not set", u"Sunport", u"Reedmoor", u"Amberfield"}));
    EXPECT_EQ(index, 3);
}

// --- Save ----------------------------------------------------------------------------------------------

TEST_F(SelfDetailLogicTest, SavesSendWhatChangedByteForByte) {
    struct Case {
        const char* what;
        std::function<void(SelfDetailEditInfo&)> edit;
        std::function<void(ChangeAvatarInfo&)> expected;  // on top of StoredChange; empty: nothing sent
    } const cases[] = {
        {"unchanged", [](SelfDetailEditInfo&) {}, nullptr},
        {"nickname", [](SelfDetailEditInfo& r) { Put(r.nickName, u"Newer"); },
         [](ChangeAvatarInfo& c) {
             c.SetText<ChangeAvatarInfo::NickName>(u"Newer");
             c.Set<ChangeAvatarInfo::ModifyMask>(0x4);
         }},
        {"empty nickname is no change", [](SelfDetailEditInfo& r) { Put(r.nickName, u""); }, nullptr},
        {"nickname too long for its field", [](SelfDetailEditInfo& r) { Put(r.nickName, std::u16string(40, u'n')); },
         nullptr},
        {"gender", [](SelfDetailEditInfo& r) { r.genderFlag = 0; },
         [](ChangeAvatarInfo& c) {
             // Flag 0 in the record becomes 2 in the change, and the mask for gender has two bits
             // set, 0x3.
             c.Set<ChangeAvatarInfo::Gender>(2);
             c.Set<ChangeAvatarInfo::ModifyMask>(0x3);
         }},
        {"foreign country",
         [](SelfDetailEditInfo& r) {
             // Province and city still say North and N1 from StoredRecord; with a foreign country
             // they must not be looked up.
             Put(r.countryName, u"Far");
             r.constellationIndex = 4;
         },
         [](ChangeAvatarInfo& c) {
             c.Set<ChangeAvatarInfo::CountryId>(2);
             // A country without provinces puts its own id in all three places, here 2, 2 and 2.
             c.Set<ChangeAvatarInfo::ProvinceId>(2);
             c.Set<ChangeAvatarInfo::CityId>(2);
             c.Set<ChangeAvatarInfo::ConstellationIndex>(4);
             c.Set<ChangeAvatarInfo::ExtendedFlags>(1);
             // One mask value covers the new region and the new constellation together.
             c.Set<ChangeAvatarInfo::ModifyMask>(0x10);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        listener.events.clear();
        sent.clear();
        SelfDetailEditInfo record = StoredRecord();
        c.edit(record);
        Deliver([&] { logic->SaveIdento(&record); });
        if (!c.expected) {
            EXPECT_TRUE(sent.empty());
            // With nothing to send, the listener gets a result of 0 with flags 0 at once, and no
            // start event.
            EXPECT_EQ(listener.events, std::vector<std::string>{"result 0 0"});
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        ChangeAvatarInfo expected = StoredChange();
        if (std::string(c.what) == "nickname too long for its field") expected.SetText<ChangeAvatarInfo::NickName>(u"");
        c.expected(expected);
        // Comparing all bytes also catches a field that was changed without being expected.
        EXPECT_EQ(sent[0].bytes, expected.bytes);
        EXPECT_EQ(listener.events, std::vector<std::string>{"started"});
        // The manager's result ends the busy state; without it the next case would be refused.
        Deliver([&] {
            Producer(kIdentoManagerGlobalId)
                .Fire(&IIdentoManagerEvent::OnChangeAvatarInfoResult, 0u, expected.Get<ChangeAvatarInfo::ModifyMask>());
        });
        EXPECT_FALSE(logic->IsSaveBusyForTesting());
    }
}

TEST_F(SelfDetailLogicTest, ASecondSaveWhileTheFirstRunsIsRefusedWithTheBusyCode) {
    SelfDetailEditInfo record = StoredRecord();
    record.age = 31;
    Deliver([&] { logic->SaveIdento(&record); });
    // Refused with 65552 while the first save waits for its result. Nothing more is sent, and the
    // first save stays in progress.
    Deliver([&] { logic->SaveIdento(&record); });
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<ChangeAvatarInfo::ModifyMask>(), 0x20u);
    // A result other than 0 ends the busy state as well, and both values reach the listener
    // unchanged.
    Deliver([&] { Producer(kIdentoManagerGlobalId).Fire(&IIdentoManagerEvent::OnChangeAvatarInfoResult, 37u, 0x20u); });
    EXPECT_EQ(listener.events, (std::vector<std::string>{"started", "result 65552 0", "result 37 32"}));
    Deliver([&] { logic->SaveIdento(&record); });
    EXPECT_EQ(sent.size(), 2u);  // the result ended the busy state
}

TEST_F(SelfDetailLogicTest, WithoutTheStoredProfileNothingIsSent) {
    // Both answers come with a null profile. Although the nickname differs, there is nothing to
    // compare it with, so the save ends like one without changes.
    for (int32_t answer : {0, -1}) {
        listener.events.clear();
        ON_CALL(manager, GetAvatarProfile(_))
            .WillByDefault(DoAll(SetArgPointee<0>(static_cast<const AvatarProfileInfo*>(nullptr)), Return(answer)));
        SelfDetailEditInfo record = StoredRecord();
        Put(record.nickName, u"Newer");
        Deliver([&] { logic->SaveIdento(&record); });
        EXPECT_TRUE(sent.empty());
        EXPECT_EQ(listener.events, std::vector<std::string>{"result 0 0"});
    }
}

}  // namespace
