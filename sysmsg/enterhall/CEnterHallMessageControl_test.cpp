#include "sysmsg/enterhall/CEnterHallMessageControl.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "platform/testkit/HallTest.h"

namespace {

struct Item {
    int32_t kind;
    const char16_t* text1;
    const char16_t* text2;
};

SystemMessageInfo Message(uint32_t type, const std::vector<Item>& items, int16_t count) {
    SystemMessageInfo message;
    message.nType = type;
    message.shItemCount = count;
    for (size_t i = 0; i < items.size(); ++i) message.items[i] = {items[i].kind, items[i].text1, items[i].text2};
    return message;
}

std::u16string Text(const char16_t* text) { return text ? text : u"(null)"; }

// The button and the link are looked for among the first two items only, skipped kinds counting.
TEST(EnterHallMessageControl, TheItemScanLooksAtTheFirstTwoItems) {
    struct Case {
        const char* what;
        std::vector<Item> items;
        int16_t count;
        const char16_t* button;
        const char16_t* linkText;
        const char16_t* linkUrl;
    };
    const Case cases[] = {
        {"a button and a link",
         {{0, u"OK", u"lumora://b"}, {1, u"more", u"http://l"}},
         2,
         u"lumora://b",
         u"more",
         u"http://l"},
        {"kinds 2, 0 and 1: the link is third",
         {{2, u"p", u"pic"}, {0, u"OK", u"lumora://b"}, {1, u"m", u"http://l"}},
         3,
         u"lumora://b",
         nullptr,
         nullptr},
        {"two skipped kinds hide the button",
         {{2, u"", u""}, {2, u"", u""}, {0, u"OK", u"lumora://b"}},
         3,
         nullptr,
         nullptr,
         nullptr},
        {"a second button overwrites the first",
         {{0, u"", u"lumora://first"}, {0, u"", u"lumora://second"}},
         2,
         u"lumora://second",
         nullptr,
         nullptr},
        {"one link item", {{1, u"more", u"http://l"}}, 1, nullptr, u"more", u"http://l"},
        {"items beyond the count are not looked at", {{0, u"OK", u"lumora://b"}}, 0, nullptr, nullptr, nullptr},
        {"a negative count is none", {{0, u"OK", u"lumora://b"}}, -3, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SystemMessageInfo message = Message(1, c.items, c.count);
        const EnterHallMessageParams params = CEnterHallMessageControl::ParamsOf(message);
        EXPECT_EQ(Text(params.pszButtonUrl), Text(c.button));
        EXPECT_EQ(params.bHandleOkButton, c.button ? 1u : 0u);
        EXPECT_EQ(Text(params.pszLinkText), Text(c.linkText));
        EXPECT_EQ(Text(params.pszLinkUrl), Text(c.linkUrl));
    }
}

class Listener final : public IEventImpl<IEnterHallMessageControlEvent> {
public:
    void OnEnterHallMessage(const EnterHallMessageParams* params) override {
        ASSERT_NE(params, nullptr);
        caption.push_back(params->nCaptionKind);
        style.push_back(params->nStyle);
        param.push_back(params->nParam);
        content.push_back(Text(params->pszContent));
    }
    std::vector<uint32_t> caption, style;
    std::vector<int32_t> param;
    std::vector<std::u16string> content;
};

class EnterHallMessageControlTest : public HallTest {};

TEST_F(EnterHallMessageControlTest, OnlyTypeOneIsToldWithItsFields) {
    RegisterModuleClass<CEnterHallMessageControl>(kEnterHallMessageControlClassId);
    auto* control = Create<CEnterHallMessageControl>(kEnterHallMessageControlClassId);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->Initialize());
    Listener listener;
    control->AddEventSink(&listener, 0);
    SystemMessageInfo message = Message(2, {}, 0);
    SystemMessageInfo::CopyText(message.szContent, u"Welcome back");
    message.nSubType = 1;
    message.nStyle = 3;
    message.nParam = 77;
    Deliver([&] { control->OnSystemMessage(&message); });
    EXPECT_TRUE(listener.caption.empty());
    message.nType = 1;
    Deliver([&] {
        control->OnSystemMessage(&message);
        control->OnSystemMessage(nullptr);
    });
    EXPECT_EQ(listener.caption, std::vector<uint32_t>{1});
    EXPECT_EQ(listener.style, std::vector<uint32_t>{3});
    EXPECT_EQ(listener.param, std::vector<int32_t>{77});
    EXPECT_EQ(listener.content, std::vector<std::u16string>{u"Welcome back"});
    control->RemoveEventSink(&listener);
    control->Finalize();
    Release(control);
}

}  // namespace
