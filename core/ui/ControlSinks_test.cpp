#include "core/ui/ControlSinks.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "core/ui/KIVEventDefaults.h"
#include "core/ui/testing/UiTestHall.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/kiv/KivControls.h"
#include "platform/kiv/KivDriver.h"

namespace {

class ClickCounter : public IDefaultEventImpl<KIV::ITextBtnEvent> {
public:
    void OnClick(KIV::IControl*) override { ++clicks; }
    int clicks = 0;
};

class ControlSinksTest : public UiTestHall {
protected:
    void SetUp() override {
        UiTestHall::SetUp();
        const std::string layout =
            "<kiv><view name=\"Panel\" width=\"300\" height=\"200\">"
            "<textbtn name=\"TextBtn_OK\" text=\"OK\"/><textbtn name=\"TextBtn_Ask\" text=\"Ask\"/>"
            "</view></kiv>";
        PutFile("Lumora/UI/Sinks.kiv", std::vector<uint8_t>(layout.begin(), layout.end()));
        view = loader.LoadRootView(u"UI\\Sinks.kiv", nullptr, 0, 1);
        ASSERT_TRUE(view);
        ok = view->FindControl(u"TextBtn_OK");
        ask = view->FindControl(u"TextBtn_Ask");
        ASSERT_TRUE(ok && ask);
    }
    void TearDown() override {
        view.reset();
        UiTestHall::TearDown();
    }
    static size_t SinksOn(KIV::IControl* control) {
        return dynamic_cast<kiv::ControlBase*>(control)->Producer().SinkCount();
    }

    kiv::CRootViewLoader loader;
    boost::shared_ptr<KIV::IRootView> view;
    KIV::IControl* ok = nullptr;
    KIV::IControl* ask = nullptr;
};

TEST_F(ControlSinksTest, EachSinkIsHeldOnceAndAllComeOffTogether) {
    ClickCounter plain;
    auto weak = boost::make_shared<ClickCounter>();
    {
        ControlSinks sinks;
        EXPECT_FALSE(sinks.Add(static_cast<KIV::IControl*>(nullptr), &plain));
        EXPECT_FALSE(sinks.Add(ok, nullptr));
        EXPECT_FALSE(sinks.AddWeak(ok, boost::weak_ptr<IEvent>()));
        ASSERT_TRUE(sinks.Add(ok, &plain));
        ASSERT_TRUE(sinks.Add(ok, &plain));  // a window built again
        ASSERT_TRUE(sinks.AddWeak(ok, boost::weak_ptr<IEvent>(weak)));
        ASSERT_TRUE(sinks.Add(ask, &plain));
        EXPECT_EQ(sinks.Count(), 3u);
        EXPECT_EQ(SinksOn(ok), 2u);
        ASSERT_TRUE(kiv::Click(ok));
        EXPECT_EQ(plain.clicks, 1);
        EXPECT_EQ(weak->clicks, 1);

        sinks.Remove(ask, &plain);  // one before the others
        EXPECT_EQ(SinksOn(ask), 0u);
        EXPECT_EQ(sinks.Count(), 2u);
        sinks.Reset();
        EXPECT_EQ(SinksOn(ok), 0u);
        EXPECT_EQ(sinks.Count(), 0u);

        ASSERT_TRUE(sinks.Add(ask, &plain));
    }
    EXPECT_EQ(SinksOn(ask), 0u) << "the holder's end takes its sinks off";
}

// A control whose owner may let it go (a list's cell) stays until its sink is off.
TEST_F(ControlSinksTest, AHeldReferenceKeepsTheControlUntilItsSinkIsOff) {
    ClickCounter plain;
    auto weak = boost::make_shared<ClickCounter>();
    ControlSinks sinks;
    ASSERT_TRUE(sinks.Add(boost::shared_ptr<KIV::IControl>(view, ok), &plain));
    ASSERT_TRUE(sinks.AddWeak(view->FindControlRef(u"TextBtn_Ask"), boost::weak_ptr<IEvent>(weak)));
    view.reset();
    EXPECT_EQ(kiv::LiveRootViewCount(), 1u);
    EXPECT_EQ(SinksOn(ok), 1u);
    sinks.Reset();
    EXPECT_EQ(kiv::LiveRootViewCount(), 0u);
}

}  // namespace
