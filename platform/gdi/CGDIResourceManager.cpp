#include "platform/gdi/CGDIResourceManager.h"

#include <algorithm>
#include <cstring>

#include "platform/crt/WideFormat.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/kernel32/DebugOutput.h"
#include "platform/lmstring/LMString.h"
#include "platform/winfile/FileSystem.h"

namespace gdi {
namespace {

void Log(const std::u16string& text) { win::OutputDebugStringW(text.c_str()); }

bool IsAbsolute(std::u16string_view path) {
    return (path.size() >= 2 && path[1] == u':') || (path.size() >= 2 && path[0] == u'\\' && path[1] == u'\\');
}

// Nearest-pixel copy of an image at another size.
PixelImage Scaled(const PixelImage& image, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0 || (width == image.width && height == image.height)) return image;
    PixelImage out;
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<size_t>(width) * height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            out.pixels[static_cast<size_t>(y) * width + x] =
                image.At(static_cast<int32_t>(int64_t{x} * image.width / width),
                         static_cast<int32_t>(int64_t{y} * image.height / height));
    return out;
}

}  // namespace

CGDIResourceManager::~CGDIResourceManager() {
    // Whatever an owner forgot goes with the hall.
    for (auto& [handle, held] : m_held) {
        if (held.kind == Kind::Icon || held.kind == Kind::Cursor) win::DestroyIcon(static_cast<HICON>(handle));
        else win::DeleteObject(handle);
    }
}

std::u16string CGDIResourceManager::ResolvePath(const char16_t* path) const {
    if (!path) return std::u16string();
    std::u16string_view p(path);
    if (IsAbsolute(p)) return std::u16string(p);
    std::u16string folder = m_folder.empty() ? win::GetModuleFolder() + u"Res\\" : m_folder;
    if (!folder.empty() && folder.back() != u'\\') folder += u'\\';
    while (!p.empty() && p.front() == u'\\') p.remove_prefix(1);
    return folder + std::u16string(p);
}

void* CGDIResourceManager::Load(IObject* owner, Kind kind, const char16_t* path, int32_t width, int32_t height,
                                COLORREF key, bool useKey) {
    if (!path || !*path) {
        Log(u"GDIResourceManager::Load: no path");
        return nullptr;
    }
    const std::u16string full = ResolvePath(path);
    std::vector<uint8_t> bytes;
    if (m_failLoads || !win::ReadFileBytes(full, bytes)) {
        Log(crt::Format(u"GDIResourceManager::Load: cannot read %s", full));
        return nullptr;
    }
    void* handle = nullptr;
    if (kind == Kind::Icon || kind == Kind::Cursor) {
        IconDirectory directory;
        if (!ReadIconDirectory(bytes.data(), bytes.size(), directory)) {
            Log(crt::Format(u"GDIResourceManager::Load: not an icon file: %s", full));
            return nullptr;
        }
        handle = CreateIconHandle(width > 0 ? width : directory.width, height > 0 ? height : directory.height,
                                  kind == Kind::Cursor);
    } else {
        PixelImage image;
        if (!DecodeBitmap(bytes.data(), bytes.size(), image)) {
            Log(crt::Format(u"GDIResourceManager::Load: not a bitmap file: %s", full));
            return nullptr;
        }
        if (useKey) {
            const uint32_t rgb = (GetRValue(key) << 16) | (GetGValue(key) << 8) | GetBValue(key);
            for (uint32_t& pixel : image.pixels)
                if ((pixel & 0xFFFFFF) == rgb) pixel = rgb;   // fully transparent
        }
        handle = CreateBitmapFromPixels(Scaled(image, width, height));
    }
    if (!handle) return nullptr;
    m_held[handle] = Held{kind, owner};
    m_journal.push_back({true, kind, owner, handle, std::u16string(path)});
    return handle;
}

int32_t CGDIResourceManager::Give(IObject* owner, Kind kind, void* handle, const char16_t* operation) {
    auto it = m_held.find(handle);
    if (!handle || it == m_held.end() || it->second.kind != kind) {
        Log(crt::Format(u"GDIResourceManager::%s: not a handle of this kind handed out here", operation));
        return 0;
    }
    if (it->second.owner != owner)
        Log(crt::Format(u"GDIResourceManager::%s: given back by another owner", operation));
    m_held.erase(it);
    if (kind == Kind::Icon || kind == Kind::Cursor) win::DestroyIcon(static_cast<HICON>(handle));
    else win::DeleteObject(handle);
    m_journal.push_back({false, kind, owner, handle, std::u16string()});
    return 1;
}

int32_t CGDIResourceManager::LoadBitmap(IObject* owner, const char16_t* path, uint32_t, HBITMAP* out) {
    if (!out) return 0;
    *out = static_cast<HBITMAP>(Load(owner, Kind::Bitmap, path, 0, 0, 0, false));
    return *out ? 1 : 0;
}

HBITMAP CGDIResourceManager::LoadBitmapEx(IObject* owner, const char16_t* path, uint32_t, uint32_t) {
    return static_cast<HBITMAP>(Load(owner, Kind::BitmapEx, path, 0, 0, 0, false));
}

HBITMAP CGDIResourceManager::LoadSkinBitmap(IObject* owner, const char16_t* path, COLORREF colourKey) {
    return static_cast<HBITMAP>(Load(owner, Kind::SkinBitmap, path, 0, 0, colourKey, true));
}

int32_t CGDIResourceManager::LoadIcon(IObject* owner, const char16_t* path, uint32_t, HICON* out, int32_t width,
                                      int32_t height) {
    if (!out) return 0;
    *out = static_cast<HICON>(Load(owner, Kind::Icon, path, width, height, 0, false));
    return *out ? 1 : 0;
}

HCURSOR CGDIResourceManager::LoadCursor(IObject* owner, const char16_t* path) {
    return static_cast<HCURSOR>(Load(owner, Kind::Cursor, path, 0, 0, 0, false));
}

int32_t CGDIResourceManager::ReleaseBitmap(IObject* owner, HBITMAP image) {
    return Give(owner, Kind::Bitmap, image, u"ReleaseBitmap");
}
int32_t CGDIResourceManager::ReleaseBitmapEx(IObject* owner, HBITMAP image) {
    return Give(owner, Kind::BitmapEx, image, u"ReleaseBitmapEx");
}
int32_t CGDIResourceManager::ReleaseSkinBitmap(IObject* owner, HBITMAP image) {
    return Give(owner, Kind::SkinBitmap, image, u"ReleaseSkinBitmap");
}
int32_t CGDIResourceManager::ReleaseIcon(IObject* owner, HICON icon) {
    return Give(owner, Kind::Icon, icon, u"ReleaseIcon");
}
int32_t CGDIResourceManager::ReleaseCursor(IObject* owner, HCURSOR cursor) {
    return Give(owner, Kind::Cursor, cursor, u"ReleaseCursor");
}

int32_t CGDIResourceManager::LoadString(IObject*, uint32_t stringId, const char16_t*, char16_t* buffer,
                                        uint32_t capacity) {
    if (!buffer || capacity == 0) return 0;
    const std::u16string text = lmstring::GetString(stringId);
    const size_t n = std::min<size_t>(text.size(), capacity);
    std::copy_n(text.data(), n, buffer);
    return static_cast<int32_t>(n);
}

int32_t CGDIResourceManager::FormatOwnerString(IObject*, uint32_t stringId, char16_t* buffer, uint32_t capacity,
                                               const crt::FormatArg* args, size_t count) {
    return FormatString(stringId, buffer, capacity, args, count);
}

int32_t CGDIResourceManager::FormatString(uint32_t stringId, char16_t* buffer, uint32_t capacity,
                                          const crt::FormatArg* args, size_t count) {
    if (!buffer || capacity == 0) return 0;
    const std::u16string format = lmstring::GetString(stringId);
    if (format.empty()) {
        buffer[0] = 0;
        return 0;
    }
    crt::FormatToArgs(buffer, capacity, format.c_str(), args, count);
    return 1;
}

size_t CGDIResourceManager::Outstanding(IObject* owner) const {
    if (!owner) return m_held.size();
    return static_cast<size_t>(
        std::count_if(m_held.begin(), m_held.end(), [&](const auto& e) { return e.second.owner == owner; }));
}

size_t CGDIResourceManager::Outstanding(Kind kind) const {
    return static_cast<size_t>(
        std::count_if(m_held.begin(), m_held.end(), [&](const auto& e) { return e.second.kind == kind; }));
}

}  // namespace gdi
