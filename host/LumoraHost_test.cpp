// lumora-host: the whole tour on the manual clock against host/expected-tour.txt, and on broken
// copies of the sample hall and bad options: every refusal stops the program with a line on stderr
// that says what is wrong and a non-zero exit, never an abort, and nothing claims a ready player.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    bool exited = false;  // false: killed by a signal (an abort among them)
    int code = -1;
    std::string out, err;
    std::string output;  // stdout, then stderr
};

class LumoraHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "lumora-host-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        hall = root / "hall";
        temp = root / "tmp";
        fs::create_directory(temp);
        fs::copy(IDENTO_SAMPLE_HALL, hall, fs::copy_options::recursive);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    void Write(const char* relative, const std::string& bytes) {
        fs::remove_all(hall / relative);
        std::ofstream(hall / relative, std::ios::binary) << bytes;
    }
    void MakeFolder(const char* relative) {
        fs::remove_all(hall / relative);
        fs::create_directory(hall / relative);
    }
    std::string InHall(const char* relative) const { return (hall / relative).string(); }

    // Runs lumora-host with the given options (by default on the test's hall), with its temporary
    // folder in the test's own.
    Outcome Run(std::vector<std::string> options = {}) {
        if (options.empty()) options = {"--module", IDENTO_MODULE_PATH, "--hall", hall.string()};
        return RunProgram(IDENTO_HOST_PROGRAM, options);
    }
    Outcome RunProgram(const std::string& program, const std::vector<std::string>& options) {
        const std::string out = (root / "stdout.txt").string(), err = (root / "stderr.txt").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<std::string> words = {program};
        words.insert(words.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<std::string> env = {"TMPDIR=" + temp.string()};
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "TMPDIR=", 7) != 0) env.push_back(*e);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = 0;
        Outcome outcome;
        const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << program;
            return outcome;
        }
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0) {
            if (errno != EINTR) {
                ADD_FAILURE() << "lost the child " << pid;
                return outcome;
            }
        }
        outcome.exited = WIFEXITED(status);
        outcome.code = outcome.exited ? WEXITSTATUS(status) : -1;
        outcome.out = ReadAll(out);
        outcome.err = ReadAll(err);
        outcome.output = outcome.out + outcome.err;
        return outcome;
    }
    static std::string ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    size_t TempEntries() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(temp), fs::directory_iterator()));
    }

    fs::path root;
    fs::path hall;
    fs::path temp;  // the program's temporary folder
};

TEST_F(LumoraHostTest, BrokenHallFilesAreRefusedWithAReason) {
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        std::string message;
    };
    const std::string config = InHall("Config/ClientData.ini");
    const std::string login = InHall("Config/LoginData.ini");
    const std::string scenario = InHall("Scenario/OwnPlayer.txt");
    const std::vector<Case> cases = {
        {"configuration store is a folder", [&] { MakeFolder("Config/ClientData.ini"); },
         "lumora-host: configuration store file " + config + " is a folder, not a file\n"},
        {"configuration store one byte over the limit",
         [&] {
             Write("Config/ClientData.ini", "");
             fs::resize_file(config, (16u << 20) + 1);
         },
         "lumora-host: configuration store file " + config + " is too large (16777217 bytes, at most 16777216)\n"},
        {"configuration store in UTF-16", [&] { Write("Config/ClientData.ini", std::string("\xFF\xFE[\0A\0]\0", 8)); },
         "lumora-host: configuration store file " + config + " is UTF-16 text; the store reads UTF-8 only\n"},
        {"configuration store in UTF-16 without a mark",
         [&] { Write("Config/ClientData.ini", std::string("[\0A\0]\0", 6)); },
         "lumora-host: configuration store file " + config +
             " holds NUL bytes, as UTF-16 text does; the store reads UTF-8 only\n"},
        {"empty login data", [&] { Write("Config/LoginData.ini", ""); },
         "lumora-host: own player: login data: " + login + " is empty; nobody to log in\n"},
        {"login data without a player", [&] { Write("Config/LoginData.ini", "[Login]\nNickName=Nobody\n"); },
         "lumora-host: own player: login data: " + login + " has no Uin line or Uin=0; nobody to log in\n"},
        {"login data is a folder", [&] { MakeFolder("Config/LoginData.ini"); },
         "lumora-host: own player: login data: " + login + " is a folder, not a file\n"},
        {"empty scenario", [&] { Write("Scenario/OwnPlayer.txt", ""); },
         "lumora-host: own player: scenario: " + scenario + " is empty; nothing would answer\n"},
        {"scenario of comments only", [&] { Write("Scenario/OwnPlayer.txt", "# nothing\n"); },
         "lumora-host: own player: scenario: " + scenario + " holds no rules; nothing would answer\n"},
        {"scenario is a folder", [&] { MakeFolder("Scenario/OwnPlayer.txt"); },
         "lumora-host: own player: scenario: " + scenario + " is a folder, not a scenario file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(hall);
        fs::copy(IDENTO_SAMPLE_HALL, hall, fs::copy_options::recursive);
        c.breakIt();
        const Outcome outcome = Run();
        EXPECT_TRUE(outcome.exited) << outcome.output;
        EXPECT_EQ(outcome.code, 1);
        EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
        EXPECT_EQ(outcome.output.find("own player ready"), std::string::npos);
    }
}

// Problems that do not stop the hall are named in full; the empty login data only ends the run early.
TEST_F(LumoraHostTest, UnreadableLinesAreNamedWithTheirCause) {
    Write("Config/LoginData.ini", "");
    Write("Config/ClientData.ini", "[Mission]\nEnable=1\nno equals \xC3\n\xFF=1\n");
    Write("Config/LMString.ini", "151=Missions\n15x=bad id\n; note\n=no id\n38004=My friends\n");
    const Outcome outcome = Run();
    EXPECT_EQ(outcome.code, 1);
    const std::string config = InHall("Config/ClientData.ini");
    for (const std::string& line :
         {"lumora-host: configuration store loaded from " + config +
              " (1 line could not be read and was skipped; the file is not valid UTF-8)\n",
          std::string(
              "lumora-host: own-player area: Config\\LMString.ini: lines 2 and 4 skipped (not \"id=text\" with a "
              "decimal 32-bit id and at most 1024 units of text)\n")})
        EXPECT_NE(outcome.output.find(line), std::string::npos) << line << "\n" << outcome.output;
}

// The social link comes up, logs the player in once ready and beats; or says it got no link.
TEST_F(LumoraHostTest, TheSocialLinkComesUpLogsInAndBeatsOrSaysItHasNoLink) {
    const std::string scenario = [&] {
        std::ifstream in(InHall("Scenario/OwnPlayer.txt"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    const std::string built = "connect Tessaly2.dll 0x400b006 300 built";
    ASSERT_NE(scenario.find(built), std::string::npos);
    struct Case {
        const char* what;
        std::string connectRule;
        int code;
        std::vector<std::string> lines;
    } cases[] = {
        {"connector gets through",
         built,
         0,
         {" ms: 3 social servers in the base data\n", "ms: the social root's handler host is connecting\n",
          "ms: link up (10.20.30.4", "ms: logged in\n", "ms: heartbeat 1 (", "ms: link down\n",
          "social root: finalised and released\n", "\nshut down cleanly\n"}},
        // A step that could not run is named in the summary and fails the run.
        {"connector fails",
         "connect Tessaly2.dll 0x400b006 100 failed 10061",
         1,
         {"social link: no link in time (see the connect rule in Scenario/OwnPlayer.txt)\n",
          "social root: finalised and released\n",
          "  social link: no link in time (see the connect rule in Scenario/OwnPlayer.txt)\n",
          "\nstopped: 1 step could not run\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string changed = scenario;
        changed.replace(changed.find(built), built.size(), c.connectRule);
        Write("Scenario/OwnPlayer.txt", changed);
        const Outcome outcome = Run();
        EXPECT_EQ(outcome.code, c.code) << outcome.output;
        for (const std::string& line : c.lines) EXPECT_NE(outcome.output.find(line), std::string::npos) << line;
        if (c.connectRule != built) continue;
        // The scenario drops the link: the host connects again and the session logs in again.
        const size_t down = outcome.output.find("ms: link down\n");
        ASSERT_NE(down, std::string::npos);
        EXPECT_NE(outcome.output.find("ms: link up (10.20.30.4", down), std::string::npos);
        EXPECT_NE(outcome.output.find("ms: logged in\n", down), std::string::npos);
    }
}

// The social root's other objects: a temporary chat the messenger opens and one the peer refused,
// a quick game and another player's avatar, the mission server, a feed confirmation, the locked
// currency and a championship notice routed to its room.
TEST_F(LumoraHostTest, TheSocialRootServesChatQuickGamesMissionsFeedsAndLockedCurrency) {
    const Outcome outcome = Run();
    EXPECT_EQ(outcome.code, 0) << outcome.output;
    for (const char* line : {
             "social root: made: handler host, cross query, quick-game query, locked-currency proxy, temporary chat, "
             "mission proxy, feed proxy, common-notice dispatcher, championship proxy\n",
             "temporary chat: the messenger opens a chat window with \xe5\xb0\x8f\xe6\x98\x8e (20001) (a signature "
             "of 19 characters)\n",
             "temporary chat: your temporary-chat limit is 3\n",
             "quick game: game 1057 can start at once: server 12, room 34, scene 99\n",
             "quick game: the avatar of Lin (20002) arrived, age 20\n",
             "missions: game 1001 has 2 missions (result 0)\n",
             "missions: player 10001 completed mission 13 of game 1001\n",
             "missions: the server added feed entry 77\n",
             "locked currency: 500 of the player's beans are locked for game 1001 (result 0, values 1, 2, 3, 4)\n",
             "locked currency: room 77 received the championship notice (16 bytes)\n",
         })
        EXPECT_NE(outcome.output.find(line), std::string::npos) << line << "\n" << outcome.output;
    EXPECT_EQ(outcome.output.find("demo-chat-signature"), std::string::npos) << "the signature is a credential";
}

// After login the groups arrive, then a friend request and a web-game notice of a game the player
// switched on.
TEST_F(LumoraHostTest, TheGroupsAFriendRequestAndAWebGameNoticeArrive) {
    const Outcome outcome = Run();
    EXPECT_EQ(outcome.code, 0) << outcome.output;
    for (const char* line : {
             "relationships: groups fetched\n",
             "relationships: group 1 \"我的好友\": 10001 (you) 20001 20002\n",
             "relationships: group 2 \"我的玩伴\": 20003\n",
             "relationships: friend request from 40001 (小明 / Ming)\n",
             "web-game notices: system message of type 19 for game 1001: title \"Sample Chess news\", body \"A new "
             "season starts today\", display value 3\n",
         })
        EXPECT_NE(outcome.output.find(line), std::string::npos) << line << "\n" << outcome.output;
}

// Once the groups are in, a friend comes online in a game, the server ranks the player second
// among the friends, and a stranger's invitation is told by name once the info query is answered.
TEST_F(LumoraHostTest, PresenceTheOwnRankAndAnInvitationArePrinted) {
    const Outcome outcome = Run();
    EXPECT_EQ(outcome.code, 0) << outcome.output;
    for (const char* line : {
             "friends: \xe5\xb0\x8f\xe6\x98\x8e (20001) came online, playing Sample Chess\n",
             "friends: you are number 2 among the players of group 1 in game type 1\n",
             "invitations: Lin (30303) invites you to play at game place 1/2/3/4\n",
         })
        EXPECT_NE(outcome.output.find(line), std::string::npos) << line << "\n" << outcome.output;
}

// The hall opens the social main panel through the root: its list views caption each group page
// and draw its rows; resting on a friend's game area brings the tip with that friend's games from
// the game-list answer. The user's close keeps the panel hidden through the hall's show, and the
// settings button runs the setting page.
TEST_F(LumoraHostTest, TheMainPanelShowsTheGroupPagesTheGameTipAndStaysClosedAfterTheUsersClose) {
    const Outcome outcome = Run();
    EXPECT_EQ(outcome.code, 0) << outcome.output;
    for (const char* line : {
             "  \"\xe6\x88\x91\xe7\x9a\x84\xe5\xa5\xbd\xe5\x8f\x8b[2/3]\"\n",
             "    \"SampleNick\": \"Sample Chess - Championship Hall(Playing)\", no presence icon, the VIP icon of "
             "level 3\n",
             "    \"\xe5\xb0\x8f\xe6\x98\x8e\": \"Online\", no presence icon, no VIP icon\n",
             "titled \"Playing now\", with 2 links:\n"
             "  \"Sample Chess - Spring Hall - Room 21 table 5(Playing)\"\n"
             "  \"Sample Chess - Championship Hall(Watching)\"\n",
             "social main panel: you move the pointer away: the tip hides\n",
             "social main panel: the hall calls ShowSNSMainPanel through 0x301C: it answers true; the panel \"My "
             "friends\" shows, with 5 pages:\n",
             "social main panel: the hall shows its windows again: the panel stays hidden\n",
             "social main panel: you click the settings button\nhall: runs lumora://selfsetting:7\n",
         })
        EXPECT_NE(outcome.output.find(line), std::string::npos) << line << "\n" << outcome.output;
}

// The module's own-player strip shows the nickname, the VIP buttons and the level badge; hovering
// the badge shows the level tip, and the VIP button's page opens without the login key printed.
// The own detail panel refuses a form without a country, then saves the new nickname and region
// and closes.
TEST_F(LumoraHostTest, TheStripAndTheOwnDetailPanelShowWhatThePlayerSees) {
    const Outcome outcome = Run();
    EXPECT_EQ(outcome.code, 0) << outcome.output;
    for (const char* line : {
             "  nickname link: \"SampleNick\"",
             "  VIP buttons: Btn_VipInfo_Vip (Common\\icon\\QD-03.bmp), Btn_VipInfo_AnnualFee "
             "(Common\\Icon\\niangray.bmp), Btn_VipInfo_UpgradeVip\n",
             "  level badge: digits 7, rank icons 1 0 0 0",
             "      Lv7 -> Lv8, experience 1230, 270 to go, bar 46%\n",
             "  clicked Btn_VipInfo_Vip\n",
             "own detail panel: opened for 10001:\n",
             "own detail panel: a tip at ComboBox_Country says "
             "\"\xe8\xaf\xb7\xe9\x80\x89\xe6\x8b\xa9\xe5\x9b\xbd\xe5\xae\xb6\"\n",
             "own detail panel: saved nickname: \"SampleNick2\", city \"Sunport\"\n",
             "own detail panel: the window closed after the save\n",
         })
        EXPECT_NE(outcome.output.find(line), std::string::npos) << line << "\n" << outcome.output;
    size_t keys = 0;
    for (size_t at = outcome.output.find("clientkey="); at != std::string::npos;
         at = outcome.output.find("clientkey=", at + 1), ++keys)
        EXPECT_EQ(outcome.output.compare(at, 18, "clientkey=(hidden)"), 0) << outcome.output.substr(at, 40);
    EXPECT_GT(keys, 0u) << outcome.output;
    // Nor under any other name: the sample login's key is nowhere in what the hall printed.
    std::string lower = outcome.output;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(lower.find("00112233445566778899aabbccddeeff"), std::string::npos) << outcome.output;
}

// Hovering the own face pops up the module's brief card, whose nickname link opens the own detail
// panel; another player's card shows his room results. His read-only panel fills when the hall's
// answer comes. The face picker, opened by the own detail panel's link, pages the faces, picks one
// and saves it.
TEST_F(LumoraHostTest, TheCardOthersPanelAndFacePickerShowWhatThePlayerSees) {
    const Outcome outcome = Run();
    EXPECT_EQ(outcome.code, 0) << outcome.output;
    for (const char* line : {
             "    -> the brief card shows \"SampleNick(10001)\" at ",
             "    -> the brief card is hidden\n",
             "brief card: clicked its nickname link: the own detail panel is shown for UIN \"10001\"\n",
             "  nickname: \"Sunny(30003)\"\n",
             "  results: \"30\xe8\x83\x9c 19\xe8\xb4\x9f 1\xe5\xb9\xb3\"\n",
             "others' detail panel: opened for 20002, before the answer:\n",
             "  window title: \"Wayfarer\xe7\x9a\x84\xe4\xb8\xaa\xe4\xba\xba\xe8\xb5\x84\xe6\x96\x99\"\n",
             "  region: \"Sunport\"\n",
             "face picker: turned to the next page of game faces:\n",
             "  game faces: \"",
             "face picker: the own face is now 27 (type 0), recent faces 27,23\n",
         })
        EXPECT_NE(outcome.output.find(line), std::string::npos) << line << "\n" << outcome.output;
}

// The own detail panel's links reach the setting pages through the hall's setting command: one
// picture choice however often it is asked for, the web pages signed and coloured, hidden by the
// page itself and shown again without a new load, and the saved picture type.
TEST_F(LumoraHostTest, TheSettingPagesOpenFromTheOwnDetailPanelsLinks) {
    const Outcome outcome = Run();
    EXPECT_EQ(outcome.code, 0) << outcome.output;
    for (const char* line : {
             "setting pages: clicked the own detail panel's \"More settings\": no setting window\n",
             "setting pages: clicked \"Change avatar\": picture choice (shown)\n",
             "  choices: ( ) avatar; (*) photo; ( ) certified photo (unavailable);\n",
             "setting pages: clicked it again: picture choice (shown)\n",
             "  it loads https://jump.lumora.example/jump?clientuin=10001&clientkey=(hidden)&aid=7000201&keyindex=1&"
             "u1=https%3A%2F%2Fminigame.lumora.example%2Fvideophoto_v2%2Findex.shtml%3Fsource%3Dhall%26version%3D201401"
             "%26pagecolor%3D0x",
             "setting pages: the page calls WebCallClosePanel (id 1, done): picture choice (shown), photo upload "
             "(hidden)\n",
             "photo upload (shown), the same window, 0 new page load(s)\n",
             "setting pages: opened the video certification page: picture choice (shown), video certification "
             "(shown)\n",
             "setting pages: others now see the avatar (photo type 0)\n",
             "face picker: opened with 1 face list request(s):\n",
         })
        EXPECT_NE(outcome.output.find(line), std::string::npos) << line << "\n" << outcome.output;
}

// The sample player's recent playmates are read, the game start records the table mates, and the
// file is saved at shut-down; a file of another version is ignored and replaced.
TEST_F(LumoraHostTest, TheGameStartIsRecordedAndTheRecentPlaymatesSaved) {
    const char* file = "ProgramData/Zorvane/Lumora/RecentPlaymates/10001.ini";
    struct Case {
        const char* what;
        std::string bytes;  // empty: the sample hall's file
        std::vector<std::string> lines;
    } cases[] = {
        {"the sample file",
         "",
         {"recent playmates: file read: 5 listed, oldest first: 20001 20002 20003 20004 20005\n",
          "recent playmates: 20003 played again: now the newest\n",
          "recent playmates: changed: added 30001 30002; removed none\n",
          "recent playmates: 7 listed, oldest first: 20001 20002 20004 20005 20003 30001 30002\n",
          "10001.ini: 36 bytes, 7 playmates, newest 30002\n", "\nshut down cleanly\n"}},
        {"a file of version 1",
         std::string("\x01\0\0\0\x01\0\0\0\x21\x4e\0\0", 12),
         {"recent playmates: no file read in time\n",
          "recent playmates: changed: added 20003 30001 30002; removed none\n",
          "10001.ini: 20 bytes, 3 playmates, newest 30002\n", "\nshut down cleanly\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.bytes.empty()) Write(file, c.bytes);
        const Outcome outcome = Run();
        EXPECT_EQ(outcome.code, 0) << outcome.output;
        for (const std::string& line : c.lines) EXPECT_NE(outcome.output.find(line), std::string::npos) << line;
    }
}

// The own profile's lists come from the texts and Region.xml, and the social-space page is
// imported; without the page the import says it failed.
TEST_F(LumoraHostTest, TheOwnProfileListsAndTheSocialSpaceImportArePrinted) {
    const std::vector<std::string> lists = {
        "own detail: genders: \xe7\x94\xb7, \xe5\xa5\xb3\n",
        "own detail: countries: Not set, Lumoria, Varenia, Ostmark (country 1 at 1)\n",
        "own detail: provinces of the home country: Not set, Northmarch, Southvale, Eastreach\n"};
    Outcome outcome = Run();
    EXPECT_EQ(outcome.code, 0) << outcome.output;
    for (const std::string& line : lists) EXPECT_NE(outcome.output.find(line), std::string::npos) << line;
    EXPECT_NE(outcome.output.find("own detail: social-space profile imported: nickname Sample Player, age 27, gender "
                                  "entry 1, Lumoria / Southvale / Sunport"),
              std::string::npos)
        << outcome.output;

    fs::remove(hall / "Scenario/SocialSpace.xml");
    outcome = Run();
    EXPECT_EQ(outcome.code, 0) << outcome.output;
    EXPECT_NE(outcome.output.find("own detail: social-space profile could not be imported\n"), std::string::npos)
        << outcome.output;
}

// The own player's VIP tip shows under the own-player area with the membership, its validity and
// the icon bar, the per-game icon unpacked from the hall's download folder; without the package
// the icon says its picture is not there.
TEST_F(LumoraHostTest, TheVipTipShowsTheMembershipAndItsIcons) {
    const std::string icon =
        "VIP tip: membership icons: Sample Chess "
        "C:\\Users\\Player\\AppData\\Roaming\\Zorvane\\Lumora\\Res\\vipicon\\lumora_demo\\ExpandVip.png";
    Outcome outcome = Run();
    EXPECT_EQ(outcome.code, 0) << outcome.output;
    for (const std::string& line :
         {std::string("VIP tip: shown under Box_Idento: VIP | Level | 3 | Growth | 1200 | / | 0 | 10 | a day | "
                      "2030-1-1 | Sample Chess | My privileges | Renew | Upgrade | Annual fee\n"),
          icon + ", "})
        EXPECT_NE(outcome.output.find(line), std::string::npos) << line << "\n" << outcome.output;

    fs::remove(hall / "Download/lumora_demo.7z");
    fs::remove_all(hall / "Users/Player/AppData/Roaming/Zorvane/Lumora/Res/vipicon");
    outcome = Run();
    EXPECT_EQ(outcome.code, 0) << outcome.output;
    EXPECT_NE(outcome.output.find(icon + " (not there), "), std::string::npos) << outcome.output;
}

// The whole tour of the sample hall, as the README's command plays it (no --hall: a temporary copy,
// gone afterwards), byte for byte against host/expected-tour.txt. A step that breaks or moves shows
// as the first line that differs. After a change on purpose, scripts/update-expected-tour.sh
// writes the file anew (IDENTO_UPDATE_EXPECTED_TOUR=1), and the diff is reviewed with the change.
TEST_F(LumoraHostTest, TheWholeTourPrintsTheExpectedOutputAndLeavesNoTemporaryHall) {
    const Outcome outcome = Run({"--module", IDENTO_MODULE_PATH});
    EXPECT_EQ(outcome.code, 0) << outcome.output;
    EXPECT_EQ(outcome.err, "") << "a clean run writes nothing to stderr";
    EXPECT_EQ(TempEntries(), 0u) << "the temporary copy of the sample hall is left behind";
    if (const char* update = std::getenv("IDENTO_UPDATE_EXPECTED_TOUR"); update && std::string(update) == "1") {
        std::ofstream(IDENTO_EXPECTED_TOUR, std::ios::binary) << outcome.out;
        GTEST_SKIP() << "wrote " << IDENTO_EXPECTED_TOUR;
    }
    const std::string expected = ReadAll(IDENTO_EXPECTED_TOUR);
    ASSERT_FALSE(expected.empty()) << IDENTO_EXPECTED_TOUR << " is missing";
    if (outcome.out == expected) return;
    // The first line that differs, with its number, then the whole output for the diff.
    std::istringstream got(outcome.out), want(expected);
    std::string gotLine, wantLine;
    size_t number = 1;
    for (; std::getline(want, wantLine); ++number) {
        if (!std::getline(got, gotLine)) gotLine = "(the output ends here)";
        if (gotLine != wantLine) break;
    }
    ADD_FAILURE() << "the tour differs from " << IDENTO_EXPECTED_TOUR << " at line " << number
                  << ":\n  expected: " << wantLine << "\n  printed:  " << gotLine
                  << "\n(run scripts/update-expected-tour.sh and review "
                  << "the diff if the change is meant)";
}

// Two runs of the tour print the same bytes (the manual clock and the seeded random source).
TEST_F(LumoraHostTest, TwoRunsPrintTheSameBytes) {
    const Outcome first = Run();
    fs::remove_all(hall);
    fs::copy(IDENTO_SAMPLE_HALL, hall, fs::copy_options::recursive);
    const Outcome second = Run();
    EXPECT_EQ(first.code, 0);
    EXPECT_EQ(first.out, second.out);
}

// Bad options and hall folders are refused before anything loads: one line on stderr naming what
// is wrong (the usage after a bad option), nothing on stdout, exit status 2.
TEST_F(LumoraHostTest, BadOptionsAndHallFoldersAreRefusedWithStatusTwo) {
    const std::string module = IDENTO_MODULE_PATH;
    const std::string missing = (root / "no-such-hall").string();
    const std::string file = InHall("Config/LoginData.ini");
    fs::create_directories(root / "empty-hall" / "Config");
    std::ofstream(root / "empty-hall" / "Config" / "LoginData.ini") << "[Login]\nUin=10001\n";
    const std::string empty = (root / "empty-hall").string();
    struct Case {
        const char* what;
        std::vector<std::string> options;
        std::string message;  // the first line on stderr
        bool usage;
    } cases[] = {
        {"missing hall folder",
         {"--module", module, "--hall", missing},
         "lumora-host: hall folder " + missing + " does not exist\n",
         false},
        {"hall folder is a file",
         {"--module", module, "--hall", file},
         "lumora-host: hall folder " + file + " is a file, not a folder\n",
         false},
        {"hall folder without login data",
         {"--module", module, "--hall", root.string()},
         "lumora-host: hall folder " + root.string() +
             " has no Config/LoginData.ini (copy host/sample-hall to start from)\n",
         false},
        {"hall folder without a scenario",
         {"--module", module, "--hall", empty},
         "lumora-host: hall folder " + empty + " has no Scenario/OwnPlayer.txt (copy host/sample-hall to start from)\n",
         false},
        {"log level not a number",
         {"--module", module, "--log-level", "abc"},
         "lumora-host: --log-level takes 10, 20, 30 or 40, not \"abc\"\n",
         true},
        {"log level out of the four",
         {"--module", module, "--log-level", "50"},
         "lumora-host: --log-level takes 10, 20, 30 or 40, not \"50\"\n",
         true},
        {"run time not a number",
         {"--module", module, "--run-ms", "1s"},
         "lumora-host: --run-ms takes a number of milliseconds, not \"1s\"\n",
         true},
        {"unknown option", {"--module", module, "--fast"}, "lumora-host: unknown option --fast\n", true},
        {"option without its value", {"--module"}, "lumora-host: --module needs a value\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = Run(c.options);
        EXPECT_TRUE(outcome.exited);
        EXPECT_EQ(outcome.code, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err.substr(0, c.message.size()), c.message) << outcome.err;
        EXPECT_EQ(outcome.err.find("usage: lumora-host") != std::string::npos, c.usage) << outcome.err;
        EXPECT_EQ(TempEntries(), 0u);
    }
}

// Without --module the program takes the module of its own build folder; a copy of the program
// elsewhere says what to pass.
TEST_F(LumoraHostTest, WithoutModuleTheBuildFoldersModuleIsTakenOrTheOptionAskedFor) {
    Outcome outcome = Run({"--hall", hall.string()});
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    const fs::path copy = root / "bin" / "lumora-host";
    fs::create_directories(copy.parent_path());
    fs::copy_file(IDENTO_HOST_PROGRAM, copy);
    outcome = RunProgram(copy.string(), {"--hall", hall.string()});
    EXPECT_EQ(outcome.code, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "lumora-host: no module beside this program (" +
                               (root / "module" / "libIdento.so").string() +
                               "); pass --module <path to libIdento.so>\n");
}

// --keep-hall keeps the temporary copy of the sample hall and says where it is.
TEST_F(LumoraHostTest, KeepHallKeepsTheTemporaryCopyAndSaysWhere) {
    const Outcome outcome = Run({"--module", IDENTO_MODULE_PATH, "--keep-hall"});
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    ASSERT_EQ(TempEntries(), 1u);
    const fs::path kept = fs::directory_iterator(temp)->path();
    EXPECT_NE(outcome.out.find("the hall folder is kept: " + kept.string() + "\n"), std::string::npos) << outcome.out;
    EXPECT_TRUE(fs::exists(kept / "Config" / "LoginData.ini"));
}

// A scenario line the peer cannot read is named once, with the file, the line and what a line holds.
TEST_F(LumoraHostTest, ABadScenarioLineIsNamedOnceWithFileLineAndTheRules) {
    // The line after the sample's last, however many it has.
    std::ifstream sample(hall / "Scenario" / "OwnPlayer.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(sample)), std::istreambuf_iterator<char>());
    const size_t badLine = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    std::ofstream(hall / "Scenario" / "OwnPlayer.txt", std::ios::app) << "answr Wendrop.dll 0x2002002 100 00\n";
    const Outcome outcome = Run();
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.err, "lumora-host: own player: scenario: " + InHall("Scenario/OwnPlayer.txt") + ": line " +
                               std::to_string(badLine) +
                               ": unknown rule 'answr' (a line is \"answer|push|connect|lost <module> "
                               "<class id> <delay ms> <bytes or outcome>\")\n");
    EXPECT_EQ(outcome.out.find("own player ready"), std::string::npos);
}

}  // namespace
