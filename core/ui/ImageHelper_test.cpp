#include "core/ui/ImageHelper.h"

#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageCodec.h"

namespace {

// A memory context with a bitmap of its own, deleted at the end.
struct Surface {
    Surface(int32_t w, int32_t h) {
        dc = win::CreateCompatibleDC(nullptr);
        bitmap = win::CreateCompatibleBitmap(nullptr, w, h);
        old = win::SelectObject(dc, bitmap);
    }
    ~Surface() {
        win::SelectObject(dc, old);
        win::DeleteDC(dc);
        win::DeleteObject(bitmap);
    }
    uint32_t At(int32_t x, int32_t y) { return gdi::BitmapPixels(bitmap)->At(x, y); }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

std::vector<uint8_t> TwoPixelFile() {
    gdi::PixelImage image;
    image.width = 2;
    image.height = 1;
    image.pixels = {0xFFFF0000u, 0xFF204080u};   // red; R 0x20 G 0x40 B 0x80
    return gdi::EncodeBitmap(image);
}

TEST(ImageHelperTest, GreyDrawingWeighsChannelsPointThreeFiveNineEleven) {
    const std::vector<uint8_t> file = TwoPixelFile();
    Surface surface(2, 1);
    ASSERT_EQ(ImageHelper::DrawImageFromBuffer(surface.dc, RECT{0, 0, 2, 1}, file.data(),
                                               static_cast<int32_t>(file.size()), true),
              1);
    // red: 0.3 * 255 = 76.5 -> 77 in each channel; second: 0.3*32 + 0.59*64 + 0.11*128 = 61.44 -> 61
    EXPECT_EQ(surface.At(0, 0), 0xFF4D4D4Du);
    EXPECT_EQ(surface.At(1, 0), 0xFF3D3D3Du);

    ASSERT_EQ(ImageHelper::DrawImageFromBuffer(surface.dc, RECT{0, 0, 2, 1}, file.data(),
                                               static_cast<int32_t>(file.size()), false),
              1);
    EXPECT_EQ(surface.At(0, 0), 0xFFFF0000u);
    EXPECT_EQ(surface.At(1, 0), 0xFF204080u);
}

TEST(ImageHelperTest, BufferDrawingRefusesEmptyInput) {
    const std::vector<uint8_t> file = TwoPixelFile();
    const std::vector<uint8_t> junk = {'B', 'M', 0, 0, 0};
    Surface surface(2, 2);
    const int32_t size = static_cast<int32_t>(file.size());
    EXPECT_EQ(ImageHelper::DrawImageFromBuffer(surface.dc, RECT{0, 0, 0, 2}, file.data(), size, false), 0);
    EXPECT_EQ(ImageHelper::DrawImageFromBuffer(surface.dc, RECT{0, 0, 2, 2}, nullptr, size, false), 0);
    EXPECT_EQ(ImageHelper::DrawImageFromBuffer(surface.dc, RECT{0, 0, 2, 2}, file.data(), 0, false), 0);
    EXPECT_EQ(ImageHelper::DrawImageFromBuffer(surface.dc, RECT{0, 0, 2, 2}, junk.data(), 5, false), 0);
    // A size word smaller than the file is a cut file: refused, not read past.
    EXPECT_EQ(ImageHelper::DrawImageFromBuffer(surface.dc, RECT{0, 0, 2, 2}, file.data(), size - 1, false), 0);
}

TEST(ImageHelperTest, BitmapIsStretchedIntoTheRectangle) {
    gdi::PixelImage source;
    source.width = 1;
    source.height = 1;
    source.pixels = {0xFF00FF00u};
    HBITMAP bitmap = gdi::CreateBitmapFromPixels(source);
    Surface surface(4, 4);
    ASSERT_EQ(ImageHelper::DrawHBitmap(surface.dc, bitmap, RECT{1, 1, 3, 4}), 1);
    EXPECT_EQ(surface.At(0, 0), 0xFF000000u);
    EXPECT_EQ(surface.At(1, 1), 0xFF00FF00u);
    EXPECT_EQ(surface.At(2, 3), 0xFF00FF00u);
    EXPECT_EQ(surface.At(3, 3), 0xFF000000u);
    win::DeleteObject(bitmap);
}

TEST(ImageHelperTest, GradientReadsWindowsColourValues) {
    const COLORREF colours[] = {MakeRGB(255, 0, 0), MakeRGB(0, 0, 255)};
    const float positions[] = {0.0f, 1.0f};
    Surface surface(10, 1);
    ASSERT_EQ(ImageHelper::FillGradientRect(surface.dc, RECT{0, 0, 10, 1}, colours, positions, 2, 0.0f), 1);
    EXPECT_EQ(surface.At(0, 0) & 0xFF000000u, 0xFF000000u);
    EXPECT_GT((surface.At(0, 0) >> 16) & 0xFF, 200u);   // red at the left
    EXPECT_GT(surface.At(9, 0) & 0xFF, 200u);           // blue at the right
}

}  // namespace
