/*
 * Feeds hand-built messages to the control and reads back what an event sink was told. Offer
 * builds and delivers a message, the control fires its event, and Recorder stores a copy for the
 * test to compare. One test varies the first item's texts, the other the switch and the message
 * type.
 */
#include "sysmsg/comusertip/CComUserTipMessageControl.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "sysmsg/viptip/testing/VipTipTestHall.h"

namespace {

// Owns its strings, because the event's pointers lead into the message that Offer drops on return.
struct Told {
    int32_t seconds;
    std::u16string title, text, url;
};

class Recorder final : public IEventImpl<IComUserTipMessageControlEvent> {
public:
    void OnComUserTipMessage(const ComUserTipEventInfo* info) override {
        // A null title is recorded as "(null)", which keeps it apart from an empty one and avoids
        // building a string from null.
        told.push_back(
            {info->nSeconds, info->pszTitle ? info->pszTitle : u"(null)", info->pszLinkText, info->pszLinkUrl});
    }
    std::vector<Told> told;
};

class ComUserTipMessageControlTest : public viptiptesting::VipTipTestHall {
protected:
    void SetUp() override {
        VipTipTestHall::SetUp();
        RegisterModuleClass<CComUserTipMessageControl>(kComUserTipMessageControlClassId);
        userControl = Create<CComUserTipMessageControl>(kComUserTipMessageControlClassId);
        ASSERT_NE(userControl, nullptr);
        userControl->AddEventSink(&recorder, 0);
    }
    // The sink is removed while the control still exists, and the control is released before the
    // base fixture takes the hall down.
    void TearDown() override {
        userControl->RemoveEventSink(&recorder);
        Release(userControl);
        VipTipTestHall::TearDown();
    }
    // The count goes into the message as given, so a case can claim 0 items while items[0] is
    // filled. The seconds are fixed at 12, the number the first test expects back.
    void Offer(const std::u16string& title, const std::u16string& text, const std::u16string& url, int16_t count,
               uint32_t type = 18) {
        SystemMessageInfo message;
        message.nType = type;
        message.nParam = 12;
        SystemMessageInfo::CopyText(message.szTitle, title);
        message.shItemCount = count;
        message.items[0] = {0, text, url};
        Deliver([&] { userControl->OnSystemMessage(&message); });
    }
    CComUserTipMessageControl* userControl = nullptr;
    Recorder recorder;
};

// Both texts of the first item are needed; the item count is not looked at; an empty title is
// handed on as none.
TEST_F(ComUserTipMessageControlTest, TheFirstItemsTwoTextsDecide) {
    const struct {
        const char* what;
        std::u16string title, text, url;
        int16_t count;
        bool taken;
    } cases[] = {
        {"both texts", u"Hello", u"Dress up", u"http://shop.example/", 1, true},
        {"no link text", u"Hello", u"", u"http://shop.example/", 1, false},
        {"no link target", u"Hello", u"Dress up", u"", 1, false},
        {"a count of 0 with both texts", u"", u"Dress up", u"http://shop.example/", 0, true},
    };
    // No config is loaded here, so the base fixture has to leave the switch at a value other than
    // 1 for the taken cases to arrive.
    for (const auto& c : cases) {
        recorder.told.clear();
        Offer(c.title, c.text, c.url, c.count);
        // Stops the test on a wrong count, since told[0] is read below.
        ASSERT_EQ(recorder.told.size(), c.taken ? 1u : 0u) << c.what;
        if (!c.taken) continue;
        EXPECT_EQ(recorder.told[0].seconds, 12) << c.what;
        EXPECT_EQ(recorder.told[0].title, c.title.empty() ? u"(null)" : c.title) << c.what;
        EXPECT_EQ(recorder.told[0].text, c.text) << c.what;
        EXPECT_EQ(recorder.told[0].url, c.url) << c.what;
    }
}

TEST_F(ComUserTipMessageControlTest, TheHallsSwitchAndOtherTypesDropTheMessage) {
    LoadConfig(u"[OfflineMsg]\nEnable=1\n");
    Offer(u"Hello", u"Dress up", u"http://shop.example/", 1);
    LoadConfig(u"");  // the default is 1 too
    Offer(u"Hello", u"Dress up", u"http://shop.example/", 1);
    LoadConfig(u"[OfflineMsg]\nEnable=0\n");
    // With the switch at 0 and both texts filled, type 16 is the one thing left that can drop this
    // message.
    Offer(u"Hello", u"Dress up", u"http://shop.example/", 1, 16);
    EXPECT_TRUE(recorder.told.empty());
}

}  // namespace
