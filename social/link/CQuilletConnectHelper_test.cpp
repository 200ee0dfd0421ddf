#include "social/link/CQuilletConnectHelper.h"

#include <deque>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "core/files/TINIFileManipulate.h"
#include "platform/sdk/IBaseDataProvider.h"
#include "platform/sdk/ServerListTable.h"
#include "platform/tessaly2/CIPPairConnectorStandIn.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/HallTest.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "social/link/testing/ConnectHelperTest.h"

namespace {

using Connector = tessaly2::CIPPairConnectorStandIn;

// Joins both interfaces in one type, since the fake's base template is given a single interface
// type and the helper needs the selector and its event source in the same object.
class SelectorWithProducer : public IConnectionIPSelector, public IEventProducer {};

// The address selector as the test scripts it: addresses to hand out now, and events to fire.
class FakeSelector final : public testkit::FakeProducerObject<SelectorWithProducer, kQuilletConnIPSelectorClassId> {
public:
    // An empty queue has two meanings, chosen by failWhenEmpty. When it is off, false means
    // "nothing yet" and the helper keeps the request waiting. When it is on, the fail event fires
    // first, so the helper's OnGetIPFail runs nested inside its own request, before that request
    // has its answer.
    bool GetConnectIP(std::u16string& address) override {
        ++asked;
        if (failWhenEmpty && next.empty()) {
            producer.Fire(&IConnectionIPSelectorEvent::OnGetIPFail);  // as the real one does, before it answers
            return false;
        }
        if (next.empty()) return false;
        // The copy has to come before pop_front, which destroys the element that front() refers
        // to.
        address = next.front();
        next.pop_front();
        return true;
    }
    // Records the arguments even when the scripted answer is false, and a later call overwrites
    // them. The tests therefore use initializes to tell whether a reload handed the selector a new
    // list.
    bool Initialize(const std::vector<std::u16string>& a, const std::vector<std::u16string>& n, bool on,
                    uint32_t timeout) override {
        ++initializes;
        addresses = a;
        names = n;
        lookupOn = on;
        lookupTimeout = timeout;
        return initializeAnswer;
    }
    // Counts the call and keeps the recorded addresses, names and queue, so a test can still look
    // at them after the helper has let the selector go.
    bool Finalize() override {
        ++finalizes;
        return true;
    }

    // Forgets what it was told (its listeners stay).
    void Clear() {
        next.clear();
        failWhenEmpty = false;
        initializeAnswer = true;
        asked = initializes = finalizes = 0;
        addresses.clear();
        names.clear();
        lookupOn = false;
        lookupTimeout = 0;
    }

    // Handed out from the front, one per successful GetConnectIP. An address left over from one
    // request would be given to the next, which is why tests assign the whole queue anew.
    std::deque<std::u16string> next;
    bool failWhenEmpty = false;
    // Set to false, it makes the helper's load fail after the selector object has already been
    // created.
    bool initializeAnswer = true;
    int asked = 0;
    int initializes = 0;
    int finalizes = 0;
    std::vector<std::u16string> addresses;
    std::vector<std::u16string> names;
    bool lookupOn = false;
    uint32_t lookupTimeout = 0;
};

using linktesting::FakeBase;
using linktesting::Servers;

// Both paths are relative to the temporary drive, where the Lumora folder plays the hall folder.
constexpr const char* kConfigPath = "Lumora/Config/Original/CommonQuilletCfg.ini";
constexpr const char* kDebugPath = "Lumora/Config/Original/LumoraDebug.ini";

// The helper, its listener, the default base, the base data and the repository come from the
// inherited fixture; this class adds the selector, the settings files and shortcuts for attempts.
class QuilletConnectHelperTest : public linktesting::ConnectHelperTest<CQuilletConnectHelper> {
protected:
    void SetUp() override {
        ConnectHelperTest::SetUp();
        // The factory hands out the fixture's own member instead of a new object. m_selectorsMade
        // thus counts how often a helper asked for a selector, which shows whether a reload kept
        // the old one.
        RegisterModuleClass(kQuilletConnIPSelectorClassId, [this] {
            ++m_selectorsMade;
            return static_cast<IObject*>(&m_selector);
        });
        m_baseData.SetServerLists({{kSocialServerType, Servers(3)}});
        // File texts are cached across tests in the process, so without this a helper could read
        // settings that an earlier test wrote.
        files::ClearTextFileCache();
    }
    // The helper is stopped before the count is read, so a remaining sink would mean that it left
    // the selector without unhooking its listener.
    void TearDown() override {
        StopHelper();
        EXPECT_EQ(m_selector.producer.SinkCount(), 0u);
        ConnectHelperTest::TearDown();
    }

    // Adds the section header itself, so callers pass just key lines, each ended by \r\n. The
    // cache is cleared after the write, or the next helper could still see the previous text.
    void PutConfig(const std::string& lines) {
        m_drive.PutFile(kConfigPath, "[CommonQuilletConnection]\r\n" + lines);
        files::ClearTextFileCache();
    }
    // Takes the path and the full text including the section, which lets a case place the file
    // outside the hall folder.
    void PutDebugFile(const std::string& relative, const std::string& text) {
        m_drive.PutFile(relative, text);
        files::ClearTextFileCache();
    }
    // Initialize's result goes to m_initialized and the helper is returned either way, so a test
    // can go on using a helper whose initialisation failed.
    CQuilletConnectHelper* Start() {
        m_initialized = StartHelper(kSocialServerType);
        EXPECT_NE(m_helper, nullptr);
        return m_helper;
    }
    using ConnectHelperTest::Make;
    // The using declaration above is needed because this overload would otherwise hide the
    // inherited Make that takes a base.
    bool Make() { return Make(&m_base); }
    // Starting another helper makes a newer connector, so attempts count from zero again. It is
    // null when no connector exists, which Attempts turns into 0.
    Connector* TheConnector() { return Connector::Newest(); }
    size_t Attempts() { return TheConnector() ? TheConnector()->Attempts().size() : 0; }
    // Needs an attempt to have been made, since back() on an empty list is undefined. The
    // reference points into the connector's own record.
    const std::u16string& LastAddress() { return TheConnector()->Attempts().back().addressText; }
    // Pump follows so that the helper has handled the failure, including a possible retry, before
    // the caller checks anything.
    void Fail(int32_t code = 10060) {
        TheConnector()->Fail(code);
        Pump();
    }

    win::ScopedTempDrive m_drive;
    FakeSelector m_selector;
    int m_selectorsMade = 0;
    bool m_initialized = false;
};

TEST_F(QuilletConnectHelperTest, ConnectsToTheSelectorsAddressAndReportsTheLinkUntilItIsLost) {
    // The second of the three listed addresses, so the test can tell the selector's choice from
    // the first entry of the list.
    m_selector.next = {u"10.0.0.2"};
    Start();
    ASSERT_TRUE(m_initialized);
    EXPECT_EQ(m_selectorsMade, 1);
    EXPECT_EQ(m_selector.addresses, (std::vector<std::u16string>{u"10.0.0.1", u"10.0.0.2", u"10.0.0.3"}));
    // No settings file exists here, so these are the defaults: lookups off, no names and a timeout
    // of 20 seconds.
    EXPECT_TRUE(m_selector.names.empty());
    EXPECT_FALSE(m_selector.lookupOn);
    EXPECT_EQ(m_selector.lookupTimeout, 20u);
    EXPECT_TRUE(Logged(u"IP_3: 10.0.0.3"));

    ASSERT_TRUE(Make());
    ASSERT_EQ(Attempts(), 1u);
    const Connector::Attempt& attempt = TheConnector()->Attempts()[0];
    EXPECT_EQ(attempt.addressText, u"10.0.0.2");
    EXPECT_EQ(attempt.port, 0);  // the connector's own port
    EXPECT_EQ(attempt.base, &m_base);
    EXPECT_EQ(attempt.timeoutMilliseconds, 60000u);
    EXPECT_TRUE(attempt.started);
    EXPECT_EQ(attempt.startMode, 1);
    EXPECT_EQ(m_helper->LinkStateForTesting(), CQuilletConnectHelper::kConnecting);
    // One try of the default 25 is used when the attempt starts, not when it ends.
    EXPECT_EQ(m_helper->TriesLeftForTesting(), 24);

    TheConnector()->Succeed();
    Pump();
    EXPECT_EQ(m_listener.events, (std::vector<std::string>{"success"}));
    EXPECT_EQ(m_helper->LinkStateForTesting(), CQuilletConnectHelper::kConnected);
    EXPECT_EQ(m_base.producer.SinkCount(), 1u);
    // The request carried port 0, so the 443 in this line comes from the connector's success
    // event.
    EXPECT_TRUE(Logged(u"大厅建立quillet连接成功,使用的IP为:10.0.0.2,端口号：443"));

    // The code travels unchanged from the base to the listener. The helper also unhooks from the
    // base and returns to idle, which allows a new request.
    Deliver([this] { m_base.producer.Fire(&IBaseProtocolHandlerEvent::OnDisconnect, int32_t{7}); });
    EXPECT_EQ(m_listener.events, (std::vector<std::string>{"success", "disconnect 7"}));
    EXPECT_EQ(m_helper->LinkStateForTesting(), CQuilletConnectHelper::kIdle);
    EXPECT_EQ(m_base.producer.SinkCount(), 0u);
}

TEST_F(QuilletConnectHelperTest, DebugFileOfTheHallFolderOverridesTheSelectorUnlessItsPortIsZero) {
    struct Case {
        const char* name;
        const char* path;
        const char* text;
        const char16_t* address;  // null: the selector's, and no warning
        const char16_t* warning;
    } cases[] = {
        {"ip and port", kDebugPath, "[Quillet]\r\nip=10.9.8.7\r\nport=8000\r\n", u"10.9.8.7",
         u"MakeConnection: use quillet ip and port in debug.ini, ip=10.9.8.7, port=8000"},
        {"ip, port by default", kDebugPath, "[Quillet]\r\nip=10.9.8.6\r\n", u"10.9.8.6",
         u"MakeConnection: use quillet ip and port in debug.ini, ip=10.9.8.6, port=443"},
        {"port 0 turns it off", kDebugPath, "[Quillet]\r\nip=10.9.8.5\r\nport=0\r\n", nullptr, nullptr},
        {"no ip", kDebugPath, "[Quillet]\r\nport=8000\r\n", nullptr, nullptr},
        {"a file above the hall folder", "Config/Original/LumoraDebug.ini", "[Quillet]\r\nip=10.9.8.4\r\n", nullptr,
         nullptr},
    };
    // One helper serves the whole table, because the debug file is read at each request and not at
    // Initialize.
    Start();
    // Expected number of selector calls so far. It stays at 0 for the two overriding rows and then
    // rises to 1, 2 and 3.
    int asked = 0;
    for (const Case& c : cases) {
        // Takes away the previous row's file, as the last row writes to another path. Removing a
        // file that does not exist is no error, which the first row relies on.
        std::filesystem::remove(m_drive.Host(kDebugPath));
        PutDebugFile(c.path, c.text);
        // Assigned afresh because an overriding row leaves its address in the queue.
        m_selector.next = {u"10.0.0.1"};
        fennow2::ClearLines();
        ASSERT_TRUE(Make()) << c.name;
        if (c.address) {
            EXPECT_EQ(m_selector.asked, asked) << c.name;  // the selector is not asked
            EXPECT_EQ(LastAddress(), c.address) << c.name;
        } else {
            EXPECT_EQ(m_selector.asked, ++asked) << c.name;
            EXPECT_EQ(LastAddress(), u"10.0.0.1") << c.name;
        }
        std::vector<std::u16string> warnings;
        for (const fennow2::LogLine& line : LogLines())
            if (line.level == 30 && line.category == u"CQuilletConnectHelper") warnings.push_back(line.text);
        EXPECT_EQ(warnings, c.warning ? std::vector<std::u16string>{c.warning} : std::vector<std::u16string>{})
            << c.name;
        // Brings the link back to idle; otherwise the next row's request would be refused as
        // already connecting.
        Fail();
    }
}

TEST_F(QuilletConnectHelperTest, AtMostAHundredSocialAddressesReachTheSelector) {
    m_baseData.SetServerLists({{kSocialServerType, Servers(150)}});
    Start();
    // Of 150 listed servers the first 100 are kept in their order, so the last one passed on is
    // 10.0.0.100.
    ASSERT_EQ(m_selector.addresses.size(), 100u);
    EXPECT_EQ(m_selector.addresses.front(), u"10.0.0.1");
    EXPECT_EQ(m_selector.addresses.back(), u"10.0.0.100");
}

TEST_F(QuilletConnectHelperTest, TwentyFiveConnectCallsUseTheBudgetAndAReloadRefillsIt) {
    Start();
    for (int i = 1; i <= 25; ++i) {
        m_selector.next = {u"10.0.0.1"};
        ASSERT_TRUE(Make()) << i;
        ASSERT_EQ(Attempts(), static_cast<size_t>(i));
        Fail();
    }
    EXPECT_EQ(m_listener.events.size(), 25u);
    EXPECT_EQ(m_helper->TriesLeftForTesting(), 0);
    // An address is on offer, so the refusal below can be put down to the used-up budget.
    m_selector.next = {u"10.0.0.1"};
    EXPECT_FALSE(Make());
    EXPECT_EQ(Attempts(), 25u);
    EXPECT_TRUE(Logged(u"MakeConnection: 最大重连次数已用尽，请检测网络环境或者初始化配置"));

    // A new helper whose last try fails after new base data came: the reload refills the budget and
    // the retry is its first try.
    Deliver([this] { m_helper->Finalize(); });
    m_helper->RemoveEventSink(&m_listener);
    Release(m_helper);
    m_listener.events.clear();
    Start();
    // 24 failed tries leave 25 - 24 = 1, so the next request is the last one allowed.
    for (int i = 1; i <= 24; ++i) {
        m_selector.next = {u"10.0.0.1"};
        ASSERT_TRUE(Make());
        Fail();
    }
    EXPECT_EQ(m_helper->TriesLeftForTesting(), 1);
    BaseDataReady();
    EXPECT_TRUE(m_helper->ReloadPendingForTesting());
    // The first address is for the last try, the second for the retry that the reload starts by
    // itself.
    m_selector.next = {u"10.0.0.1", u"10.0.0.3"};
    ASSERT_TRUE(Make());
    EXPECT_EQ(m_helper->TriesLeftForTesting(), 0);
    Fail();
    // 24 failures, the last try and the retry make 26 on the new connector. The reload refills the
    // budget to 25 and the retry takes one, which leaves 24.
    EXPECT_EQ(Attempts(), 26u);
    EXPECT_EQ(LastAddress(), u"10.0.0.3");
    EXPECT_EQ(m_helper->TriesLeftForTesting(), 24);
    EXPECT_EQ(m_listener.events.size(), 24u);  // the failure that reloaded was not reported
    EXPECT_EQ(m_selectorsMade, 2);             // one per helper: the reload keeps the selector
}

TEST_F(QuilletConnectHelperTest, SecondRequestWhileConnectingIsRefusedAndTheFirstAttemptGoesOn) {
    Start();
    m_selector.next = {u"10.0.0.1", u"10.0.0.2"};
    ASSERT_TRUE(Make());
    FakeBase other;
    // A refused request must leave the running attempt alone: it costs no try and does not replace
    // the base, as the sink counts further down show.
    EXPECT_FALSE(Make(&other));
    EXPECT_FALSE(Make());
    EXPECT_TRUE(Logged(u"MakeConnection: 目前的状态为连接中或者已连接状态，不需要再次连接"));
    EXPECT_EQ(Attempts(), 1u);
    EXPECT_EQ(m_helper->TriesLeftForTesting(), 24);
    TheConnector()->Succeed();
    Pump();
    EXPECT_EQ(m_listener.events, (std::vector<std::string>{"success"}));
    EXPECT_EQ(m_base.producer.SinkCount(), 1u);  // the first base is the one kept
    EXPECT_EQ(other.producer.SinkCount(), 0u);
    EXPECT_FALSE(Make());  // connected
}

TEST_F(QuilletConnectHelperTest, NullBaseIsRefused) {
    Start();
    EXPECT_FALSE(Make(nullptr));
    // The log line tells this refusal from the others, which also answer false without starting an
    // attempt.
    EXPECT_TRUE(Logged(u"MakeConnection: 无效的基础连接对象，无法进行Quillet连接"));
    EXPECT_EQ(Attempts(), 0u);
}

TEST_F(QuilletConnectHelperTest, ConnectorFailureAfterNewBaseDataReloadsAndRetriesOnce) {
    // A budget other than the default shows that the reload refills from the setting: 5 falls to
    // 4, goes back to 5 and ends at 4 after the retry.
    PutConfig("MaxConnTryTimes=5\r\n");
    Start();
    m_selector.next = {u"10.0.0.1", u"10.0.0.2", u"10.0.0.3"};
    ASSERT_TRUE(Make());
    m_baseData.SetServerLists({{kSocialServerType, Servers(5)}});
    // The lists are already loaded, so new base data just marks a reload as pending; the failure
    // that follows carries it out.
    BaseDataReady();
    Fail();
    EXPECT_TRUE(m_listener.events.empty());
    ASSERT_EQ(Attempts(), 2u);
    EXPECT_EQ(LastAddress(), u"10.0.0.2");
    EXPECT_EQ(m_helper->LinkStateForTesting(), CQuilletConnectHelper::kConnecting);
    EXPECT_EQ(m_helper->TriesLeftForTesting(), 4);  // refilled to 5, one used by the retry
    EXPECT_FALSE(m_helper->ReloadPendingForTesting());
    EXPECT_EQ(m_selector.initializes, 1);  // the selector keeps the addresses it was given
    EXPECT_TRUE(Logged(u"加载新的Svrlist进行重连"));

    // The reload cleared the pending mark, so this failure goes to the listener and the third
    // queued address is not tried.
    Fail();  // no new base data since: reported
    EXPECT_EQ(m_listener.events, (std::vector<std::string>{"fail"}));
    EXPECT_EQ(Attempts(), 2u);
    EXPECT_EQ(m_helper->LinkStateForTesting(), CQuilletConnectHelper::kIdle);
}

TEST_F(QuilletConnectHelperTest, RequestBeforeTheBaseDataIsServedWhenItArrives) {
    m_baseData.SetServerLists({});
    m_repository.SetBaseDataStatus(1);
    m_selector.next = {u"10.0.0.2"};
    Start();
    // Missing base data does not fail Initialize; the helper stays usable and loads its lists
    // later.
    EXPECT_TRUE(m_initialized);
    EXPECT_FALSE(m_helper->ListsReadyForTesting());
    EXPECT_EQ(m_selectorsMade, 0);
    EXPECT_TRUE(Logged(u"CQuilletConnectHelper::Initialize 获取原始IP列表失败"));
    // True here means that the request was accepted and kept, not that an attempt was started.
    ASSERT_TRUE(Make());
    EXPECT_EQ(Attempts(), 0u);
    EXPECT_TRUE(Logged(u"MakeConnection: IP选取流程：目前暂无可用IP，正在等待同步服务器IP列表，待返回后进行连接"));

    m_baseData.SetServerLists({{kSocialServerType, Servers(2)}});
    BaseDataReady();
    EXPECT_TRUE(m_helper->ListsReadyForTesting());
    // With no lists loaded before, the arrival loads them at once instead of leaving a reload
    // pending, then serves the kept request with the base given to Make.
    EXPECT_FALSE(m_helper->ReloadPendingForTesting());
    EXPECT_EQ(m_selector.addresses, (std::vector<std::u16string>{u"10.0.0.1", u"10.0.0.2"}));
    ASSERT_EQ(Attempts(), 1u);
    EXPECT_EQ(LastAddress(), u"10.0.0.2");
    EXPECT_EQ(TheConnector()->Attempts()[0].base, &m_base);
    EXPECT_TRUE(Logged(u"缓存有连接请求，发起连接"));
}

TEST_F(QuilletConnectHelperTest, EmptySocialListKeepsTheListsUnready) {
    // The base data holds servers, but under another type than the one the helper reads, so its
    // own list comes out empty.
    m_baseData.SetServerLists({{108, Servers(2)}});
    Start();
    EXPECT_TRUE(m_initialized);
    EXPECT_FALSE(m_helper->ListsReadyForTesting());
    EXPECT_TRUE(Logged(u"IP列表为空"));
    EXPECT_EQ(m_selectorsMade, 0);
}

TEST_F(QuilletConnectHelperTest, LookupsAreOnOnlyForStrategyOneAndTheTimeoutKeyIsPassedEitherWay) {
    // Names without strategy 1 are not passed on. In the second row Domain2 is missing and
    // skipped, so DomainNum=3 gives two names, in lower case. A negative DomainNum gives no names
    // but leaves lookups on. A timeout of 0 falls back to 20, and 99999999 is cut to 3600.
    struct Case {
        const char* settings;
        bool on;
        std::vector<std::u16string> names;
        uint32_t timeout;
    } cases[] = {
        {"DomainNum=2\r\nDomain1=Quillet.Example.COM\r\nDomain2=b.example\r\n", false, {}, 20},
        {"DNSStragetyState=1\r\nDomainNum=3\r\nDomain1=Quillet.Example.COM\r\nDomain3=b.example\r\n"
         "NameResolutionTimeout=7\r\n",
         true,
         {u"quillet.example.com", u"b.example"},
         7},
        {"DNSStragetyState=2\r\nDomainNum=1\r\nDomain1=a.example\r\nNameResolutionTimeout=9\r\n", false, {}, 9},
        {"DNSStragetyState=1\r\nDomainNum=-4\r\nDomain1=a.example\r\n", true, {}, 20},
        {"DNSStragetyState=1\r\nNameResolutionTimeout=0\r\n", true, {}, 20},
        {"DNSStragetyState=1\r\nNameResolutionTimeout=99999999\r\n", true, {}, 3600},
    };
    for (const Case& c : cases) {
        PutConfig(c.settings);
        // The selector object is shared by the rows, so the previous row's names and timeout have
        // to go before the new helper fills them in.
        m_selector.Clear();
        // Each row needs a new helper, because the selector receives the settings when it is
        // initialised.
        m_helper = Create<CQuilletConnectHelper>(kQuilletConnectHelperClassId);
        Deliver([this] { m_helper->Initialize(kSocialServerType); });
        EXPECT_EQ(m_selector.lookupOn, c.on) << c.settings;
        EXPECT_EQ(m_selector.names, c.names) << c.settings;
        EXPECT_EQ(m_selector.lookupTimeout, c.timeout) << c.settings;
        // The message must appear exactly when lookups are off, which is why the log is emptied at
        // the end of each row.
        EXPECT_EQ(Logged(u"普通quillet连接域名解析关闭，将从原始IP列表中随机选取IP建立连接"), !c.on) << c.settings;
        Deliver([this] { m_helper->Finalize(); });
        Release(m_helper);
        // The helper has been released, so TearDown must not find the old pointer.
        m_helper = nullptr;
        fennow2::ClearLines();
    }
}

TEST_F(QuilletConnectHelperTest, DomainKeysAreReadAtMostAHundredAndLongNamesAsTheReaderCutsThem) {
    std::string settings = "DNSStragetyState=1\r\nDomainNum=2000000000\r\n";
    // 101 names are written so that one lies beyond the limit of 100.
    for (int i = 1; i <= 101; ++i) settings += "Domain" + std::to_string(i) + "=h" + std::to_string(i) + "\r\n";
    // Domain1 holds 1023 characters, Domain2 1024: a value that does not fit the buffer is not read.
    settings += "Domain1=" + std::string(1023, 'a') + "\r\nDomain2=" + std::string(1024, 'b') + "\r\n";
    PutConfig(settings);
    Start();
    ASSERT_EQ(m_selector.names.size(), 100u);
    // Domain1 and Domain2 stand twice in this file and the first line of a key wins, so the names
    // are h1 and h2. The long values come into play with the second file below.
    EXPECT_EQ(m_selector.names[0], u"h1");
    EXPECT_EQ(m_selector.names[99], u"h100");
    EXPECT_TRUE(Logged(u"DomainNum=2000000000 cut to 100"));

    std::string longer = "DNSStragetyState=1\r\nDomainNum=2\r\n";
    longer += "Domain1=" + std::string(1023, 'A') + "\r\nDomain2=" + std::string(1024, 'b') + "\r\n";
    PutConfig(longer);
    Deliver([this] { m_helper->Finalize(); });
    m_helper->RemoveEventSink(&m_listener);
    Release(m_helper);
    m_selector.Clear();
    Start();
    // The 1023-character value fits and arrives in lower case; the 1024-character one is skipped,
    // which leaves one name for DomainNum=2.
    ASSERT_EQ(m_selector.names.size(), 1u);
    EXPECT_EQ(m_selector.names[0], std::u16string(1023, u'a'));
}

TEST_F(QuilletConnectHelperTest, WaitingRequestIsServedByTheSelectorsLaterAddress) {
    Start();
    // The selector answers false without a fail event, so the helper keeps the request and waits
    // for OnGetOneIPSucc.
    ASSERT_TRUE(Make());  // nothing to hand out yet
    EXPECT_EQ(Attempts(), 0u);
    EXPECT_TRUE(Logged(u"MakeConnection: IP选取流程：目前暂无可用IP，测速或者域名解析正在进行中，待返回后进行连接"));
    const std::u16string address = u"10.1.1.1";
    // The event carries a pointer to the test's string, which outlives the Deliver call.
    Deliver([&] { m_selector.producer.Fire(&IConnectionIPSelectorEvent::OnGetOneIPSucc, &address); });
    ASSERT_EQ(Attempts(), 1u);
    EXPECT_EQ(LastAddress(), u"10.1.1.1");
    EXPECT_EQ(m_helper->TriesLeftForTesting(), 25);  // only MakeConnection counts tries
    EXPECT_EQ(m_helper->LinkStateForTesting(), CQuilletConnectHelper::kConnecting);
    const std::u16string late = u"10.1.1.2";
    Deliver([&] { m_selector.producer.Fire(&IConnectionIPSelectorEvent::OnGetOneIPSucc, &late); });
    EXPECT_EQ(Attempts(), 1u);  // ignored while connecting
}

TEST_F(QuilletConnectHelperTest, SelectorFailureReloadsOnceAfterNewBaseDataElseReportsIt) {
    Start();
    m_selector.failWhenEmpty = true;
    // The selector fails during the request; nothing new arrived, so it is reported.
    EXPECT_TRUE(Make());
    EXPECT_EQ(m_listener.events, (std::vector<std::string>{"fail"}));
    EXPECT_TRUE(Logged(u"发生了致命的错误，没有IP用于建立quillet连接，由于域名解析失败并且原始IP列表也为空"));

    // After new base data the failure reloads and asks again; the kept selector fails again, and
    // that is reported once instead of reloading for ever.
    m_listener.events.clear();
    BaseDataReady();
    EXPECT_TRUE(Make());
    EXPECT_EQ(m_listener.events, (std::vector<std::string>{"fail"}));
    // One question from the first request, one from the second and one from the reload's retry.
    // The pending mark is gone by the time of that retry, and this ends the loop.
    EXPECT_EQ(m_selector.asked, 3);
    EXPECT_FALSE(m_helper->ReloadPendingForTesting());

    // With an address for the retry, the reload connects instead.
    m_listener.events.clear();
    BaseDataReady();
    m_selector.failWhenEmpty = false;
    // No Make call comes before this event: the failure alone makes the helper reload and ask the
    // selector, which now has an address.
    Deliver([this] {
        m_selector.next = {u"10.0.0.3"};
        m_selector.producer.Fire(&IConnectionIPSelectorEvent::OnGetIPFail);
    });
    EXPECT_TRUE(m_listener.events.empty());
    ASSERT_EQ(Attempts(), 1u);
    EXPECT_EQ(LastAddress(), u"10.0.0.3");
}

TEST_F(QuilletConnectHelperTest, InitializeFailsWithoutTheConnector) {
    tessaly2::UnregisterClasses();
    Start();
    // Registered again right after Start, so that later tests find the connector class.
    tessaly2::RegisterClasses();
    EXPECT_FALSE(m_initialized);
    EXPECT_TRUE(Logged(u"CQuilletConnectHelper 创建或初始化连接对象失败"));
    // The connector is made before the lists are loaded, so its failure ends Initialize before a
    // selector is asked for.
    EXPECT_EQ(m_selectorsMade, 0);
    // Nothing could ever connect: a request is refused, not kept waiting for the server list.
    EXPECT_FALSE(Make());
    EXPECT_TRUE(Logged(u"QuilletConnectHelper::MakeConnection no IP-pair connector, nothing can connect"));
    // Later base data must neither start a connection nor report an event for the refused request.
    BaseDataReady();
    EXPECT_TRUE(m_listener.events.empty());
}

TEST_F(QuilletConnectHelperTest, FailedSelectorInitialisationIsTriedAgainAtTheNextLoad) {
    m_selector.initializeAnswer = false;
    Start();
    EXPECT_FALSE(m_helper->ListsReadyForTesting());
    EXPECT_TRUE(Logged(u"CQuilletConnectHelper::Initialize 创建IP Selector失败"));
    // A selector that failed to initialise is finalised and dropped, not kept for the next load.
    EXPECT_EQ(m_selector.finalizes, 1);
    m_selector.initializeAnswer = true;
    BaseDataReady();
    EXPECT_TRUE(m_helper->ListsReadyForTesting());
    // The second load had to ask the factory again, unlike a reload after success, which keeps its
    // selector.
    EXPECT_EQ(m_selectorsMade, 2);
}

}  // namespace
