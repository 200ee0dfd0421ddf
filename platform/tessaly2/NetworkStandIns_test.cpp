#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/tessaly2/CConnectManagerStandIn.h"
#include "platform/tessaly2/CHostLookUpStandIn.h"
#include "platform/tessaly2/CIPPairConnectorStandIn.h"
#include "platform/tessaly2/Clock.h"
#include "platform/tessaly2/Tessaly2.h"

namespace {

using tessaly2::ScopedManualClock;

// Records every network event as a line.
struct Journal : IHostLookUpEvent, IhostIPPairConnectorEvent, IConnectManagerEvent {
    std::vector<std::string> lines;
    virtual ~Journal() = default;
    int32_t IsValid() override { return 1; }
    // Addresses are written as the decimal form of the raw 32-bit value, so 0x0100007f appears as
    // 16777343. A count of 0 would leave just "found".
    void OnLookUpSuccess(const uint32_t* addresses, uint32_t count) override {
        std::string line = "found";
        for (uint32_t i = 0; i < count; ++i) line += " " + std::to_string(addresses[i]);
        lines.push_back(line);
    }
    void OnLookUpFail() override { lines.push_back("not found"); }
    // The "pair" prefix and the handle keep this line apart from the manager's overload of the
    // same name.
    void OnConnectSuccess(IBaseProtocolHandler*, uint32_t handle, const char16_t*, uint32_t ipv4,
                          uint16_t port) override {
        lines.push_back("pair " + std::to_string(handle) + " " + std::to_string(ipv4) + ":" + std::to_string(port));
    }
    void OnConnectFail(IBaseProtocolHandler*, uint32_t handle, int32_t code) override {
        lines.push_back("pair " + std::to_string(handle) + " failed " + std::to_string(code));
    }
    void OnConnectSuccess(IBaseProtocolHandler*, uint32_t ipv4, uint16_t port) override {
        lines.push_back("manager " + std::to_string(ipv4) + ":" + std::to_string(port));
    }
    void OnConnectFail(IBaseProtocolHandler*, int32_t code) override {
        lines.push_back("manager failed " + std::to_string(code));
    }
};

// Gives null for an unknown class id and also for an object that is not a T, so the tests assert
// the result before using it.
template <class T>
T* Make(uint32_t classId) {
    return dynamic_cast<T*>(tessaly2::CreateObject(classId));
}

// Any non-null pointer serves as the base connection: the stand-ins only pass it on.
IBaseProtocolHandler* const kBase = reinterpret_cast<IBaseProtocolHandler*>(uintptr_t{0x1000});

class NetworkStandInTest : public ::testing::Test {
protected:
    // Host rules are set through free functions and do not belong to the fixture, so they are
    // cleared here to keep them out of the next test.
    void TearDown() override { tessaly2::ClearHostAddresses(); }
    ScopedManualClock clock;
    Journal journal;
};

TEST_F(NetworkStandInTest, LookUpAnswersByRuleFromThePumpAndOnlyTheNewestReports) {
    // Names match without regard to case, as the lookup below asks in lower case. The answer is
    // due 50 ms after Resolve, hence the steps of 49 and then 1.
    tessaly2::SetHostAddresses(u"Quillet.Example", {0x0100007f, 0x0200007f}, 50);
    // An empty list is still a rule and answers "not found", unlike a name with no rule, which
    // gets no answer by itself.
    tessaly2::SetHostAddresses(u"gone.example", {});
    auto* lookUp = Make<tessaly2::CHostLookUpStandIn>(kHostLookUpClassId);
    ASSERT_NE(lookUp, nullptr);
    // The cast picks one of the journal's three event interfaces; removal has to pass the same one
    // to name the same sink.
    lookUp->AddEventSink(static_cast<IHostLookUpEvent*>(&journal), 0);

    EXPECT_FALSE(lookUp->Resolve(u""));
    EXPECT_TRUE(lookUp->Resolve(u"quillet.example"));
    EXPECT_TRUE(journal.lines.empty());  // never from inside the call
    clock->Advance(49);
    EXPECT_TRUE(journal.lines.empty());
    clock->Advance(1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"found 16777343 33554559"}));

    // A name without a rule hangs; the next lookup abandons it.
    EXPECT_TRUE(lookUp->Resolve(u"silent.example"));
    // This answer is due in 100 ms, but the next Resolve replaces the lookup it belongs to.
    // Advancing 200 ms passes that time, and the journal gains only the failure of gone.example.
    lookUp->Succeed({7}, 100);
    EXPECT_TRUE(lookUp->Resolve(u"gone.example"));
    clock->Advance(200);
    EXPECT_EQ(journal.lines.back(), "not found");
    EXPECT_EQ(journal.lines.size(), 2u);
    // The refused empty name is not kept, which leaves quillet, silent and gone.
    EXPECT_EQ(lookUp->Names().size(), 3u);
    lookUp->RemoveEventSink(static_cast<IHostLookUpEvent*>(&journal));
    lookUp->Release();
    EXPECT_EQ(tessaly2::CHostLookUpStandIn::Newest(), nullptr);
}

TEST_F(NetworkStandInTest, ConnectorReportsTheStartedAttemptOnly) {
    auto* connector = Make<tessaly2::CIPPairConnectorStandIn>(kHostIPPairConnectorClassId);
    ASSERT_NE(connector, nullptr);
    connector->AddEventSink(static_cast<IhostIPPairConnectorEvent*>(&journal), 0);
    std::vector<std::u16string> observed;
    tessaly2::SetPairConnectObserver(
        [&](tessaly2::CIPPairConnectorStandIn&, const tessaly2::CIPPairConnectorStandIn::Attempt& a) {
            observed.push_back(a.addressText);
        });

    // Without a base the connector refuses and answers 0, so 0 can stand for no attempt.
    EXPECT_EQ(connector->Connect(u"10.0.0.1", 0, nullptr, 60000), 0u);
    const uint32_t handle = connector->Connect(u"10.0.0.1", 0, kBase, 60000);
    EXPECT_NE(handle, 0u);
    // Connect only prepares an attempt, and Start needs the exact handle it gave. After this
    // refusal Succeed has nothing to report, and Advance(0), which runs what is due now, leaves
    // the journal empty.
    EXPECT_FALSE(connector->Start(1, handle + 1));
    connector->Succeed();  // nothing started yet
    clock->Advance(0);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_TRUE(connector->Start(1, handle));
    EXPECT_FALSE(connector->Start(1, handle));  // once
    EXPECT_EQ(observed, (std::vector<std::u16string>{u"10.0.0.1"}));
    connector->Succeed(10);
    clock->Advance(10);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"pair 1 16777226:443"}));

    connector->Start(1, connector->Connect(u"10.0.0.2", 0, kBase, 60000));
    connector->Fail(10061);
    connector->Release();  // what was scheduled dies with it
    clock->Advance(0);
    EXPECT_EQ(journal.lines.size(), 1u);
    // The observer holds a reference to the local vector, so it must be gone before this function
    // returns.
    tessaly2::SetPairConnectObserver(nullptr);
}

TEST_F(NetworkStandInTest, DottedAddressesParseInNetworkOrder) {
    struct Case {
        const char16_t* text;
        uint32_t value;
    } cases[] = {{u"127.0.0.1", 0x0100007f}, {u"10.1.2.3", 0x0302010a},
                 {u"256.0.0.1", 0},          {u"1.2.3", 0},
                 {u"1.2.3.4.", 0},           {u"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(tessaly2::ParseDottedAddress(c.text), c.value) << std::u16string(c.text).size();
}

TEST_F(NetworkStandInTest, ManagerWalksItsListAndIsSilentForADetachedBase) {
    auto* manager = Make<tessaly2::CConnectManagerStandIn>(kConnectManagerClassId);
    ASSERT_NE(manager, nullptr);
    manager->AddEventSink(static_cast<IConnectManagerEvent*>(&journal), 0);
    uint16_t id = 0;
    EXPECT_FALSE(manager->ConnectServer(kBase, &id));  // no list yet
    const ConnectServerEntry servers[] = {{5, 0x0100000a}, {6, 0x0200000a}};
    EXPECT_FALSE(manager->SetServerList(servers, 0));
    EXPECT_TRUE(manager->SetServerList(servers, 2));
    EXPECT_TRUE(manager->ConnectServer(kBase, &id));
    EXPECT_EQ(id, 5);
    // The failure is delivered by Advance(0), and the next ConnectServer moves on to the second
    // entry, id 6.
    manager->Fail(3);
    clock->Advance(0);
    EXPECT_TRUE(manager->ConnectServer(kBase, &id));
    EXPECT_EQ(id, 6);
    // The success is already scheduled when the base is detached, yet it must not be reported once
    // its 5 ms have passed.
    manager->Succeed(5);
    manager->DetachBase(kBase);
    clock->Advance(5);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"manager failed 3"}));
    manager->Release();
}

}  // namespace
