#include "ownplayer/viptip/CGameVipTipManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "platform/testkit/HallTest.h"

namespace {

// Writes each command it hears as one line, so two sinks can be compared with what was sent.
class RecordingTipSink : public IEventImpl<IGameVipTipManagerEvent> {
public:
    void OnShowVipTip(int32_t x, int32_t y, uint32_t cmd) override { Add("vip", x, y, cmd); }
    void OnShowAnnualFeeTip(int32_t x, int32_t y, uint32_t cmd) override { Add("fee", x, y, cmd); }
    void OnHideVipTip(uint32_t cmd) override { Add("hidevip", 0, 0, cmd); }
    void OnHideAnnualFeeTip(uint32_t cmd) override { Add("hidefee", 0, 0, cmd); }
    std::vector<std::string> heard;

private:
    void Add(const char* what, int32_t x, int32_t y, uint32_t cmd) {
        heard.push_back(std::string(what) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                        std::to_string(cmd));
    }
};

class GameVipTipManagerTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        RegisterModuleClass<CGameVipTipManager>(kGameVipTipManagerClassId);
        manager = Create<IGameVipTipManager>(kGameVipTipManagerClassId);
        ASSERT_NE(manager, nullptr);
        producer = dynamic_cast<IEventProducer*>(manager);
        ASSERT_NE(producer, nullptr);
    }
    void TearDown() override {
        Release(manager);
        HallTest::TearDown();
    }
    IGameVipTipManager* manager = nullptr;
    IEventProducer* producer = nullptr;
};

TEST_F(GameVipTipManagerTest, EverySinkHearsEachCommandWithItsValuesUnchanged) {
    RecordingTipSink first, second;
    producer->AddEventSink(&first, 0);
    producer->AddEventSink(&second, 0);
    EXPECT_EQ(manager->GetClassID(), 0x901fu);
    EXPECT_TRUE(manager->Initialize());

    manager->ShowVipTip(-15, -2147483647 - 1, 0xffffffffu);
    manager->ShowAnnualFeeTip(640, -1, 7);
    manager->HideVipTip(0x80000000u);
    manager->HideAnnualFeeTip(0);

    const std::vector<std::string> expected = {"vip -15 -2147483648 4294967295", "fee 640 -1 7",
                                               "hidevip 0 0 2147483648", "hidefee 0 0 0"};
    EXPECT_EQ(first.heard, expected);
    EXPECT_EQ(second.heard, expected);

    producer->RemoveEventSink(&first);
    producer->RemoveEventSink(&second);
    manager->Finalize();
}

TEST_F(GameVipTipManagerTest, CommandWithoutListenerIsLostAndLogLinePutsCmdFirst) {
    EnableLogging();
    manager->ShowVipTip(10, 20, 3);  // nobody listens: nothing to deliver, nothing breaks
    RecordingTipSink late;
    producer->AddEventSink(&late, 0);
    manager->HideAnnualFeeTip(9);
    EXPECT_EQ(late.heard, std::vector<std::string>{"hidefee 0 0 9"});
    EXPECT_TRUE(Logged(u"[viptip] ShowVipTip Cmd From Game : 3, x:10, y:20"));
    producer->RemoveEventSink(&late);
}

}  // namespace
