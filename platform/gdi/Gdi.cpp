/*
 * Handles here are plain numbers that key a process-wide table of typed records, and one mutex
 * guards that table. Creation functions build an Object and pass it to Add, while the other
 * functions that use a handle lock the table, look the handle up by kind and answer null, zero,
 * false or an empty result when it does not fit. Selection links a context to other objects by
 * handle and counts the link in selectedIn, which DeleteObject consults and DeleteDC releases.
 * Drawing calls append a gdi::Drawn to the context's list, and TakeDrawn empties it.
 */
#include "platform/gdi/Gdi.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace {

// The kind is checked at lookup because all objects share one table and one range of ids: a font
// handle passed where a bitmap is expected is found, but refused.
enum class Kind { Bitmap, Font, Icon, Cursor, Dc, Brush, Pen };

// One record serves all kinds, and kind tells which fields mean something. The selected handles
// are looked up again at each use rather than held as Object pointers.
struct Object {
    Kind kind;
    gdi::PixelImage image;             // bitmaps
    LOGFONTW font;                     // fonts
    SIZE size;                         // icons and cursors
    HGDIOBJ selectedBitmap = nullptr;  // contexts
    HGDIOBJ selectedFont = nullptr;
    HGDIOBJ selectedPen = nullptr;
    HGDIOBJ selectedBrush = nullptr;
    COLORREF colour = 0;            // pens and solid brushes; a context's text colour
    std::vector<gdi::Drawn> drawn;  // contexts
    // SelectObject raises this, and SelectObject or DeleteDC lowers it. Above zero it makes
    // DeleteObject refuse, so a path that drops a selection without lowering it would leave the
    // object undeletable.
    int32_t selectedIn = 0;         // how many contexts hold it selected
};

// Objects sit behind unique_ptr, so an Object keeps its address while others are added or removed;
// BitmapPixels relies on that.
struct Table {
    std::mutex lock;
    std::map<uintptr_t, std::unique_ptr<Object>> objects;
    // Ids start well above 0 and 1, so neither a null handle nor the token SelectObject answers
    // for an empty slot can match an entry.
    uintptr_t next = 0x1000;
};

// Built on first use, so it is ready even when a static initializer elsewhere creates an object.
Table& table() {
    static Table t;
    return t;
}

// Takes the lock itself. The mutex is not recursive, so a caller must not hold it already. Ids
// step by 4 and are not reused after a delete, so a stale handle finds nothing instead of a newer
// object: 0x1000, 0x1004, 0x1008 and so on.
void* Add(std::unique_ptr<Object> object) {
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    uintptr_t id = t.next;
    t.next += 4;
    t.objects.emplace(id, std::move(object));
    return reinterpret_cast<void*>(id);
}

// Caller holds the lock.
Object* FindLocked(const void* handle, Kind kind) {
    auto it = table().objects.find(reinterpret_cast<uintptr_t>(handle));
    if (it == table().objects.end() || it->second->kind != kind) return nullptr;
    return it->second.get();
}

// Also needs the lock held by the caller. For use where several kinds are acceptable, or where a
// null handle should simply find nothing.
Object* FindAny(const void* handle) {
    auto it = table().objects.find(reinterpret_cast<uintptr_t>(handle));
    return it == table().objects.end() ? nullptr : it->second.get();
}

}  // namespace

namespace win {

HFONT CreateFontIndirectW(const LOGFONTW* font) {
    if (!font) return nullptr;
    auto object = std::make_unique<Object>();
    object->kind = Kind::Font;
    object->font = *font;
    // The last of the 32 characters is forced to a terminator, so a face name that fills the array
    // can still be read as a string.
    object->font.lfFaceName[31] = 0;
    return static_cast<HFONT>(Add(std::move(object)));
}

HDC CreateCompatibleDC(HDC) {
    auto object = std::make_unique<Object>();
    object->kind = Kind::Dc;
    return static_cast<HDC>(Add(std::move(object)));
}

// The reference context is ignored. Sides from 1 to 16384 are accepted, and the pixels start as
// opaque black, so later blending works on a solid ground.
HBITMAP CreateCompatibleBitmap(HDC, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
    gdi::PixelImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height, 0xFF000000u);
    return gdi::CreateBitmapFromPixels(image);
}

// Each selectable kind has its own slot, so choosing a font leaves the bitmap in place. Icons,
// cursors and contexts have no slot and answer null before anything is changed.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    std::lock_guard<std::mutex> guard(table().lock);
    Object* context = FindLocked(dc, Kind::Dc);
    Object* selected = FindAny(object);
    if (!context || !selected) return nullptr;
    HGDIOBJ* slot = nullptr;
    if (selected->kind == Kind::Bitmap)
        slot = &context->selectedBitmap;
    else if (selected->kind == Kind::Font)
        slot = &context->selectedFont;
    else if (selected->kind == Kind::Pen)
        slot = &context->selectedPen;
    else if (selected->kind == Kind::Brush)
        slot = &context->selectedBrush;
    else
        return nullptr;
    HGDIOBJ previous = *slot;
    // The old object is released before the new one is counted. Selecting the same object again
    // therefore goes 1, 0, 1 and ends where it began.
    if (Object* old = FindAny(previous)) --old->selectedIn;
    *slot = object;
    ++selected->selectedIn;
    // A fresh context answers a stock object; a stand-in token keeps "previous" non-null.
    return previous ? previous : reinterpret_cast<HGDIOBJ>(uintptr_t{1});
}

// Releases the four selections before erasing the context; otherwise their counts would stay
// raised and DeleteObject would go on refusing them. The selected objects themselves stay alive
// and remain the caller's to delete.
int32_t DeleteDC(HDC dc) {
    std::lock_guard<std::mutex> guard(table().lock);
    Object* context = FindLocked(dc, Kind::Dc);
    if (!context) return 0;
    if (Object* b = FindAny(context->selectedBitmap)) --b->selectedIn;
    if (Object* f = FindAny(context->selectedFont)) --f->selectedIn;
    if (Object* p = FindAny(context->selectedPen)) --p->selectedIn;
    if (Object* b = FindAny(context->selectedBrush)) --b->selectedIn;
    table().objects.erase(reinterpret_cast<uintptr_t>(dc));
    return 1;
}

int32_t DeleteObject(HGDIOBJ object) {
    std::lock_guard<std::mutex> guard(table().lock);
    Object* found = FindAny(object);
    // Contexts are refused here because only DeleteDC lowers the counts of what they hold.
    if (!found || found->kind == Kind::Dc) return 0;
    if (found->selectedIn > 0) return 0;  // as Windows: a selected object is not deleted
    table().objects.erase(reinterpret_cast<uintptr_t>(object));
    return 1;
}

// Needs no selectedIn check, as SelectObject does not accept icons or cursors.
int32_t DestroyIcon(HICON icon) {
    std::lock_guard<std::mutex> guard(table().lock);
    Object* found = FindAny(icon);
    if (!found || (found->kind != Kind::Icon && found->kind != Kind::Cursor)) return 0;
    table().objects.erase(reinterpret_cast<uintptr_t>(icon));
    return 1;
}

int32_t GetDeviceCaps(HDC, int32_t index) { return (index == LOGPIXELSX || index == LOGPIXELSY) ? 96 : 0; }

HGDIOBJ CreatePen(int32_t, int32_t, COLORREF colour) {
    auto object = std::make_unique<Object>();
    object->kind = Kind::Pen;
    object->colour = colour;
    return Add(std::move(object));
}

HGDIOBJ CreateSolidBrush(COLORREF colour) {
    auto object = std::make_unique<Object>();
    object->kind = Kind::Brush;
    object->colour = colour;
    return Add(std::move(object));
}

// Appends to the context directly: calling gdi::RecordDrawn here would lock the same mutex twice.
// The coordinates are stored as given, neither ordered nor clipped.
int32_t Rectangle(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    std::lock_guard<std::mutex> guard(table().lock);
    Object* context = FindLocked(dc, Kind::Dc);
    if (!context) return 0;
    gdi::Drawn drawn;
    drawn.kind = gdi::Drawn::Kind::Rectangle;
    drawn.rect = RECT{left, top, right, bottom};
    // Windows' stock pen and brush of a fresh context: black and white.
    const Object* pen = FindLocked(context->selectedPen, Kind::Pen);
    // An empty slot is a null handle, which finds nothing and so falls through to the default
    // colour.
    const Object* brush = FindLocked(context->selectedBrush, Kind::Brush);
    drawn.colour = pen ? pen->colour : 0;
    drawn.fill = brush ? brush->colour : 0xFFFFFF;
    context->drawn.push_back(drawn);
    return 1;
}

int32_t RoundRect(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t, int32_t) {
    return Rectangle(dc, left, top, right, bottom);
}

// The new colour affects later DrawTextW calls only, since each record copies the colour at the
// time of drawing. A fresh context answers 0, black.
COLORREF SetTextColor(HDC dc, COLORREF colour) {
    std::lock_guard<std::mutex> guard(table().lock);
    Object* context = FindLocked(dc, Kind::Dc);
    if (!context) return kInvalidColour;
    return std::exchange(context->colour, colour);
}

int32_t DrawTextW(HDC dc, const char16_t* text, int32_t count, RECT* rect, uint32_t format) {
    std::lock_guard<std::mutex> guard(table().lock);
    Object* context = FindLocked(dc, Kind::Dc);
    if (!context || !text || !rect) return 0;
    gdi::Drawn drawn;
    drawn.kind = gdi::Drawn::Kind::Text;
    drawn.rect = *rect;
    drawn.colour = context->colour;
    // A negative count reads up to the terminator; otherwise exactly count characters are copied,
    // so the caller must have that many readable.
    drawn.text = count < 0 ? std::u16string(text) : std::u16string(text, static_cast<size_t>(count));
    drawn.format = format;
    // Without a selected font the record stays not bold. With one, any weight from FW_BOLD upward
    // counts as bold.
    if (const Object* font = FindLocked(context->selectedFont, Kind::Font)) drawn.bold = font->font.lfWeight >= FW_BOLD;
    context->drawn.push_back(drawn);
    return 1;
}

int32_t DrawIconEx(HDC dc, int32_t x, int32_t y, HICON icon, int32_t width, int32_t height) {
    std::lock_guard<std::mutex> guard(table().lock);
    Object* context = FindLocked(dc, Kind::Dc);
    const Object* found = FindLocked(icon, Kind::Icon);
    if (!context || !found) return 0;
    gdi::Drawn drawn;
    drawn.kind = gdi::Drawn::Kind::Icon;
    // Each side falls back on its own: at x = 10 with width 0, a 32-wide icon gives right = 42,
    // whatever height was passed.
    drawn.rect = RECT{x, y, x + (width > 0 ? width : found->size.cx), y + (height > 0 ? height : found->size.cy)};
    context->drawn.push_back(drawn);
    return 1;
}

}  // namespace win

namespace gdi {

// Requires exactly width * height pixels, multiplied as size_t. PixelImage::At and the drawing
// loops index without checks and depend on this. The image is copied, so the caller's stays
// independent.
HBITMAP CreateBitmapFromPixels(const PixelImage& image) {
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != static_cast<size_t>(image.width) * image.height)
        return nullptr;
    auto object = std::make_unique<Object>();
    object->kind = Kind::Bitmap;
    object->image = image;
    return static_cast<HBITMAP>(Add(std::move(object)));
}

HICON CreateIconHandle(int32_t width, int32_t height, bool cursor) {
    auto object = std::make_unique<Object>();
    object->kind = cursor ? Kind::Cursor : Kind::Icon;
    object->size = SIZE{width, height};
    return static_cast<HICON>(Add(std::move(object)));
}

HGDIOBJ CreateBrushHandle() {
    auto object = std::make_unique<Object>();
    object->kind = Kind::Brush;
    return Add(std::move(object));
}

// The pointer is used after the lock is released. It stays valid until the bitmap is deleted or
// ResetObjects runs, and resizing the vector through it would break the size rule set at creation.
PixelImage* BitmapPixels(HBITMAP bitmap) {
    std::lock_guard<std::mutex> guard(table().lock);
    Object* found = FindLocked(bitmap, Kind::Bitmap);
    return found ? &found->image : nullptr;
}

bool GetFontInfo(HFONT font, LOGFONTW* out) {
    std::lock_guard<std::mutex> guard(table().lock);
    Object* found = FindLocked(font, Kind::Font);
    if (!found || !out) return false;
    *out = found->font;
    return true;
}

bool GetIconSize(HICON icon, SIZE* out) {
    std::lock_guard<std::mutex> guard(table().lock);
    Object* found = FindAny(icon);
    if (!found || !out || (found->kind != Kind::Icon && found->kind != Kind::Cursor)) return false;
    *out = found->size;
    return true;
}

void RecordDrawn(HDC dc, const Drawn& drawn) {
    std::lock_guard<std::mutex> guard(table().lock);
    if (Object* context = FindLocked(dc, Kind::Dc)) context->drawn.push_back(drawn);
}

// Moves the list out and leaves an empty one, so a second call in a row answers nothing.
std::vector<Drawn> TakeDrawn(HDC dc) {
    std::lock_guard<std::mutex> guard(table().lock);
    Object* context = FindLocked(dc, Kind::Dc);
    return context ? std::exchange(context->drawn, {}) : std::vector<Drawn>();
}

HBITMAP SelectedBitmap(HDC dc) {
    std::lock_guard<std::mutex> guard(table().lock);
    Object* context = FindLocked(dc, Kind::Dc);
    return context ? static_cast<HBITMAP>(context->selectedBitmap) : nullptr;
}

// Counts by walking the table under the lock, so the figures belong to one moment. Selected
// objects count like any others.
ObjectCounts LiveObjects() {
    std::lock_guard<std::mutex> guard(table().lock);
    ObjectCounts counts;
    for (auto& [id, object] : table().objects) {
        switch (object->kind) {
            case Kind::Bitmap:
                ++counts.bitmaps;
                break;
            case Kind::Font:
                ++counts.fonts;
                break;
            case Kind::Icon:
                ++counts.icons;
                break;
            case Kind::Cursor:
                ++counts.cursors;
                break;
            case Kind::Dc:
                ++counts.dcs;
                break;
            case Kind::Brush:
                ++counts.brushes;
                break;
            case Kind::Pen:
                ++counts.pens;
                break;
        }
    }
    return counts;
}

size_t LiveObjectTotal() {
    std::lock_guard<std::mutex> guard(table().lock);
    return table().objects.size();
}

// Ignores selections, since contexts and what they hold go together. The id counter is kept, so
// handles from before the reset do not match objects made after it.
void ResetObjects() {
    std::lock_guard<std::mutex> guard(table().lock);
    table().objects.clear();
}

}  // namespace gdi
