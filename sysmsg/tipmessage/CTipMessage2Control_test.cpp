/*
 * Checks the item scan on its own, through the static ParamsOf, and then the whole path from
 * OnSystemMessage to an event sink. The scan test feeds tables of items and counts and compares
 * the six item texts. The second test registers and creates a real control, changes the
 * configuration between deliveries and reads what the listener recorded.
 */
#include "sysmsg/tipmessage/CTipMessage2Control.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "platform/testkit/HallTest.h"

namespace {

// Neither text may be null, as each one becomes a std::u16string; an item lacking a text uses an
// empty literal.
struct Item {
    int32_t kind;
    const char16_t* text1;
    const char16_t* text2;
};

// The count is given apart from the items, so that a case can claim fewer than it fills in. The
// loop does not check the bounds of message.items, so a case must not list more items than that
// array holds.
SystemMessageInfo Message(const std::vector<Item>& items, int16_t count) {
    SystemMessageInfo message;
    message.nType = 15;
    message.shItemCount = count;
    for (size_t i = 0; i < items.size(); ++i) message.items[i] = {items[i].kind, items[i].text1, items[i].text2};
    return message;
}

// Makes a missing text visible, and lets EXPECT_EQ compare contents where two bare pointers would
// compare addresses.
std::u16string Text(const char16_t* text) { return text ? text : u"(null)"; }

// The button, text and picture items among the first three; empty texts count as missing.
TEST(TipMessage2Control, TheItemScanLooksAtTheFirstThreeItems) {
    struct Case {
        const char* what;
        std::vector<Item> items;
        int16_t count;
        const char16_t* button[2];
        const char16_t* text[2];
        const char16_t* picture[2];
    };
    const Case cases[] = {
        {"one of each",
         {{0, u"Watch", u"lumora://w"}, {1, u"Title", u"http://t"}, {2, u"http://p/a.bmp", u"http://c"}},
         3,
         {u"Watch", u"lumora://w"},
         {u"Title", u"http://t"},
         {u"http://p/a.bmp", u"http://c"}},
        {"a later button overwrites, an empty text keeps the earlier",
         {{0, u"First", u"lumora://1"}, {0, u"", u"lumora://2"}},
         2,
         {u"First", u"lumora://2"},
         {nullptr, nullptr},
         {nullptr, nullptr}},
        {"the fourth item is not looked at",
         {{3, u"x", u"y"}, {3, u"x", u"y"}, {3, u"x", u"y"}, {0, u"Watch", u"lumora://w"}},
         4,
         {nullptr, nullptr},
         {nullptr, nullptr},
         {nullptr, nullptr}},
        {"items beyond the count are not looked at", {{0, u"Watch", u"lumora://w"}}, 0, {}, {}, {}},
        {"a negative count is none", {{0, u"Watch", u"lumora://w"}}, -1, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Kept in a variable because the pointers in params reach into it until the last check.
        const SystemMessageInfo message = Message(c.items, c.count);
        const TipMessage2Params params = CTipMessage2Control::ParamsOf(message);
        EXPECT_EQ(Text(params.pszButtonText), Text(c.button[0]));
        EXPECT_EQ(Text(params.pszButtonUrl), Text(c.button[1]));
        EXPECT_EQ(Text(params.pszTextTitle), Text(c.text[0]));
        EXPECT_EQ(Text(params.pszTextLink), Text(c.text[1]));
        EXPECT_EQ(Text(params.pszPictureUrl), Text(c.picture[0]));
        EXPECT_EQ(Text(params.pszPictureClickUrl), Text(c.picture[1]));
    }
}

// Copies the texts into strings, since the test reads them after the delivery is over.
class Listener final : public IEventImpl<ITipMessage2ControlEvent> {
public:
    void OnTipMessage2(const TipMessage2Params* params) override {
        ASSERT_NE(params, nullptr);
        told.push_back({params->nTipType, Text(params->pszCaption), Text(params->pszText), params->nDuration});
    }
    struct Told {
        uint32_t type;
        std::u16string caption, text;
        int32_t duration;
    };
    std::vector<Told> told;
};

class TipMessage2ControlTest : public HallTest {};

// The switch is read on every message: 1 (also when absent) drops type 15, any other value passes.
TEST_F(TipMessage2ControlTest, OfflineMsgEnableOneDropsTheTipsOnEveryMessage) {
    RegisterModuleClass<CTipMessage2Control>(kTipMessage2ControlClassId);
    auto* control = Create<CTipMessage2Control>(kTipMessage2ControlClassId);
    ASSERT_NE(control, nullptr);
    Listener listener;
    control->AddEventSink(&listener, 0);
    SystemMessageInfo message = Message({}, 0);
    message.nSubType = 1;
    message.nParam = 10;
    SystemMessageInfo::CopyText(message.szContent, u"Body");
    struct Case {
        const char16_t* config;
        uint32_t type;
        bool told;
    };
    // The last case opens the switch but sends type 1, so only the type check can drop it.
    const Case cases[] = {{u"", 15, false},
                          {u"[OfflineMsg]\nEnable=1\n", 15, false},
                          {u"[OfflineMsg]\nEnable=2\n", 15, true},
                          {u"[OfflineMsg]\nEnable=0\n", 15, true},
                          {u"[OfflineMsg]\nEnable=2\n", 1, false}};
    for (const Case& c : cases) {
        // Cleared for each case, so that the size below counts this delivery alone.
        listener.told.clear();
        LoadConfig(c.config);
        message.nType = c.type;
        Deliver([&] { control->OnSystemMessage(&message); });
        ASSERT_EQ(listener.told.size(), c.told ? 1u : 0u) << Narrow(c.config) << c.type;
    }
    // The last case told nothing, so one more delivery with the switch open supplies the record
    // for the field checks.
    LoadConfig(u"[OfflineMsg]\nEnable=2\n");
    message.nType = 15;
    Deliver([&] { control->OnSystemMessage(&message); });
    ASSERT_EQ(listener.told.size(), 1u);
    EXPECT_EQ(listener.told[0].type, 1u);
    EXPECT_EQ(listener.told[0].caption, u"(null)");  // an empty title is missing
    EXPECT_EQ(listener.told[0].text, u"Body");
    EXPECT_EQ(listener.told[0].duration, 10);
    // The listener is a local, so it is taken off while both it and the control still exist.
    control->RemoveEventSink(&listener);
    Release(control);
}

}  // namespace
