#include "core/ui/GDIHelper.h"

#include "core/ui/testing/UiTestHall.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/testkit/FakeObject.h"

namespace {

using Kind = gdi::CGDIResourceManager::Kind;

class GDIHelperTest : public UiTestHall {};

TEST_F(GDIHelperTest, LoadedResourcesGoBackAtDestructionIconsFirst) {
    PutFile("Lumora/Res/a.bmp", BitmapFile(4, 3, 0xFF102030));
    PutFile("Lumora/Res/b.bmp", BitmapFile(2, 2, 0xFF000000));
    PutFile("Lumora/Res/TitlIcon/lumora.ico", IconFile(32, 32));
    PutFile("Lumora/Res/Common/cursor/hand.cur", IconFile(32, 32, 2));
    CUiProbe* probe = MakeProbe();

    HBITMAP plain = probe->LoadBitmapLogged(u"a.bmp");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(gdi::BitmapPixels(plain)->width, 4);
    HBITMAP ex = probe->LoadBitmapExLogged(u"b.bmp", 0);
    ASSERT_NE(ex, nullptr);
    HICON icon = nullptr;
    ASSERT_EQ(probe->LoadIcon(u"TitlIcon\\lumora.ico", 0, icon, 16, 16), 1);
    SIZE size;
    ASSERT_TRUE(gdi::GetIconSize(icon, &size));
    EXPECT_EQ(size.cx, 16);
    HCURSOR cursor = probe->LoadCursor();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(probe->LoadCursor(), cursor);  // loaded once
    EXPECT_EQ(m_resources.Outstanding(probe->ObjectPart()), 4u);

    m_resources.ClearJournal();
    Release(probe);
    std::vector<std::pair<Kind, void*>> releases;
    for (const auto& e : m_resources.Journal())
        if (!e.load) releases.push_back({e.kind, e.handle});
    const std::vector<std::pair<Kind, void*>> expected = {
        {Kind::Icon, icon}, {Kind::Bitmap, plain}, {Kind::BitmapEx, ex}, {Kind::Cursor, cursor}};
    EXPECT_EQ(releases, expected);
}

TEST_F(GDIHelperTest, FailedLoadsAreLoggedWithPathAndGiveNothing) {
    EnableLogging();
    PutFile("Lumora/Res/broken.bmp", {'B', 'M', 1, 2, 3});
    CUiProbe* probe = MakeProbe();
    EXPECT_EQ(probe->LoadBitmapLogged(u"missing.bmp"), nullptr);
    EXPECT_TRUE(Logged(u"Load image error, path:missing.bmp"));
    EXPECT_EQ(probe->LoadBitmapLogged(u"broken.bmp"), nullptr);
    EXPECT_TRUE(Logged(u"Load image error, path:broken.bmp"));
    HICON icon = nullptr;
    EXPECT_EQ(probe->LoadIcon(u"none.ico", 0, icon, 0, 0), 0);
    EXPECT_EQ(icon, nullptr);
    EXPECT_EQ(m_resources.Outstanding(), 0u);
    Release(probe);
}

TEST_F(GDIHelperTest, ExplicitReleaseTakesTheImageOffTheList) {
    PutFile("Lumora/Res/a.bmp", BitmapFile(1, 1, 0xFFFFFFFF));
    CUiProbe* probe = MakeProbe();
    HBITMAP image = probe->LoadBitmapLogged(u"a.bmp");
    EXPECT_EQ(probe->ReleaseBitmap(image), 1);
    m_resources.ClearJournal();
    Release(probe);  // nothing given back twice
    EXPECT_TRUE(m_resources.Journal().empty());
}

TEST_F(GDIHelperTest, FontRules) {
    struct Case {
        int32_t size;
        bool bold;
        int32_t height;
        int32_t weight;
    };
    const Case cases[] = {{90, false, -12, 0}, {90, true, -12, 700}, {120, false, -16, 0}, {105, true, -14, 700}};
    for (const Case& c : cases) {
        HFONT font = GDIHelper<CUiProbe>::CreateFont(c.size, u"Arial", c.bold, false, false, false);
        LOGFONTW info;
        ASSERT_TRUE(gdi::GetFontInfo(font, &info));
        EXPECT_EQ(info.lfHeight, c.height) << c.size;
        EXPECT_EQ(info.lfWeight, c.weight) << c.size;
        EXPECT_EQ(info.lfCharSet, DEFAULT_CHARSET);
        win::DeleteObject(font);
    }
    const std::u16string longFace(40, u'f');
    HFONT font = GDIHelper<CUiProbe>::CreateFont(90, longFace.c_str(), false, true, true, true);
    LOGFONTW info;
    ASSERT_TRUE(gdi::GetFontInfo(font, &info));
    EXPECT_EQ(std::u16string(info.lfFaceName), std::u16string(31, u'f'));
    EXPECT_EQ(info.lfUnderline + info.lfStrikeOut + info.lfItalic, 3);
    win::DeleteObject(font);
}

TEST_F(GDIHelperTest, CachedFontsAreMadeOnceAndAgainAfterRelease) {
    CUiProbe* probe = MakeProbe();
    HFONT first = probe->GetFont(u"Tahoma");
    EXPECT_EQ(probe->GetFont(u"Other"), first);
    LOGFONTW info;
    ASSERT_TRUE(gdi::GetFontInfo(probe->GetUnderlineFont(), &info));
    EXPECT_EQ(std::u16string(info.lfFaceName), u"Tahoma");
    EXPECT_EQ(info.lfUnderline, 1);
    ASSERT_TRUE(gdi::GetFontInfo(probe->GetBoldFont(), &info));
    EXPECT_EQ(info.lfWeight, 700);
    EXPECT_EQ(gdi::LiveObjects().fonts, 3u);
    probe->ReleaseFonts();
    EXPECT_EQ(gdi::LiveObjects().fonts, 0u);
    HFONT again = probe->GetFont();
    ASSERT_TRUE(gdi::GetFontInfo(again, &info));
    EXPECT_EQ(std::u16string(info.lfFaceName), u"Tahoma");  // a null face keeps the stored one
    Release(probe);
    EXPECT_EQ(gdi::LiveObjects().fonts, 0u);
}

TEST_F(GDIHelperTest, MemoryContextsAreDeletedWithTheirBitmaps) {
    CUiProbe* probe = MakeProbe();
    MemDCRecord* record = probe->CreateMemDC(1, nullptr, 8, 8);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(gdi::SelectedBitmap(record->dc), record->bitmap);
    ASSERT_NE(probe->CreateMemDC(2, nullptr, 4, 4), nullptr);
    EXPECT_EQ(gdi::LiveObjects().dcs, 2u);
    probe->ReleaseAllMemDCs();
    EXPECT_EQ(gdi::LiveObjects().dcs, 0u);
    EXPECT_EQ(gdi::LiveObjects().bitmaps, 0u);
    Release(probe);
}

// A stand-in skinned control with two style parts.
class StyledControl : public testkit::FakeObject<ISkinWindow> {
public:
    void* GetStylePart(uint32_t index) override { return index < 2 ? &parts[index] : nullptr; }
    int parts[2] = {};
    void AddEventSink(IEvent*, uint32_t) override {}
    void RemoveEventSink(IEvent*) override {}
    void SetEventSinkCookie(IEvent*, uint32_t) override {}
    void AddWeakEventSink(boost::weak_ptr<IEvent>, uint32_t) override {}
    void RemoveWeakEventSink(boost::weak_ptr<IEvent>) override {}
    int32_t CreateWindowEx(uint32_t, const RECT&, HWND, uint32_t) override { return 1; }
    int32_t DestroyWindow() override { return 1; }
    HWND GetHWND() override { return nullptr; }
    int32_t ShowWindow(int32_t) override { return 1; }
    int32_t IsWindowVisible() override { return 0; }
    int32_t SetWindowText(const char16_t*) override { return 1; }
    const char16_t* GetWindowText() override { return u""; }
    int32_t MoveWindow(int32_t, int32_t, int32_t, int32_t) override { return 1; }
    int32_t GetWindowRect(RECT*) override { return 0; }
    int32_t GetClientRect(RECT*) override { return 0; }
    int32_t EnableWindow(int32_t) override { return 1; }
    int32_t IsWindowEnabled() override { return 1; }
    void SetFont(HFONT) override {}
    HFONT GetFont() override { return nullptr; }
    void SetIcon(HICON) override {}
    HICON GetIcon() override { return nullptr; }
    void SetStateImages(HBITMAP, HBITMAP, HBITMAP, HBITMAP) override {}
    void SetStateIcons(HICON, HICON, HICON) override {}
    void SetBackgroundImage(HBITMAP, int32_t, int32_t) override {}
    void SetSkinRow(uint32_t, HBITMAP, HBITMAP, HBITMAP, uint32_t, COLORREF, uint32_t) override {}
    void BringToTop() override {}
    void SetToolTipText(const char16_t*) override {}
    const char16_t* GetToolTipText() override { return u""; }
    void SetCheck(int32_t) override {}
    int32_t GetCheck() override { return 0; }
    void Invalidate() override {}
    void SetOption(uint32_t, int32_t) override {}
    int32_t GetOption(uint32_t) override { return 0; }
    void SetAnchors(int32_t, int32_t, int32_t, int32_t) override {}
    void SetLayoutValue14(int32_t) override {}
};

TEST_F(GDIHelperTest, StyleRegistrationUsesSecondPartAndLogsItsErrors) {
    EnableLogging();
    CUiProbe* probe = MakeProbe();
    StyledControl control;
    probe->SetUIStyleId(3);
    EXPECT_EQ(probe->RegisterUIStyle(&control, 80), 1);
    ASSERT_EQ(m_styles.Registered().count(&control.parts[1]), 1u);
    EXPECT_EQ(m_styles.Registered().at(&control.parts[1]).styleId, 3u);
    EXPECT_EQ(m_styles.Registered().at(&control.parts[1]).parameter, 80u);
    EXPECT_EQ(probe->RegisterUIStyle(&control, 10u, 0u), 1);  // an explicit style id
    EXPECT_EQ(probe->UnregisterUIStyle(&control), 1);
    EXPECT_TRUE(m_styles.Registered().empty());

    EXPECT_EQ(probe->RegisterUIStyle(nullptr, 0), 0);
    EXPECT_TRUE(Logged(u"The object to register uistyle is null."));
    EXPECT_EQ(probe->UnregisterUIStyle(nullptr), 0);
    EXPECT_TRUE(Logged(u"The object to unregister is null."));
    Hall().Objects().UnregisterGlobalObject(kUIStyleManagerId);
    EXPECT_EQ(probe->RegisterUIStyle(&control, 0), 0);
    EXPECT_TRUE(Logged(u"Get GlobalInterface of UIStyleManager failed."));
    Release(probe);
}

}  // namespace
