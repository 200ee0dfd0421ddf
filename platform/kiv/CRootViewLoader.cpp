/*
 * Turns layout files into root views and sub views, and bitmap bytes into images. A view load
 * passes through ReadLayout, which reads, parses and checks the file, then through BuildControl,
 * whose control tree a new CRootView or an existing host control takes over. A step that fails
 * goes to Fail, which keeps the fault and logs it, and the caller gets null or 0. The list of
 * loaded root views holds weak references, so LoadedView can find an open one while ownership
 * stays with the callers.
 */
#include "platform/kiv/CRootViewLoader.h"

#include <algorithm>
#include <boost/make_shared.hpp>
#include <functional>
#include <vector>

#include "platform/crt/WideFormat.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/kernel32/DebugOutput.h"
#include "platform/kiv/CRootView.h"
#include "platform/kiv/KivControls.h"
#include "platform/kiv/KivListControls.h"
#include "platform/kiv/LayoutParser.h"
#include "platform/winfile/FileSystem.h"

namespace kiv {
namespace {

// A colon in second place or two leading backslashes make a path absolute. One leading backslash
// does not: \UI\Main.kiv still counts as relative.
bool IsAbsolute(std::u16string_view path) {
    return (path.size() >= 2 && path[1] == u':') || (path.size() >= 2 && path[0] == u'\\' && path[1] == u'\\');
}

// Holds an image's path, size and colour key but no pixels: the loader decodes the data to prove
// it is a bitmap and to learn its size, then drops it.
class KivImage : public KIV::IImage, public KIV::IAnimatedImage {
public:
    KivImage(std::u16string path, int32_t width, int32_t height, COLORREF key)
        : m_path(std::move(path)), m_width(width), m_height(height), m_key(key) {}
    int32_t GetWidth() override { return m_width; }
    int32_t GetHeight() override { return m_height; }
    const char16_t* GetPath() override { return m_path.c_str(); }
    COLORREF GetColourKey() override { return m_key; }
    int32_t IsAnimated() override { return 0; }  // bitmaps hold one frame

private:
    std::u16string m_path;
    int32_t m_width, m_height;
    COLORREF m_key;
};

// The element named name at any depth below node.
std::shared_ptr<const LayoutNode> FindNamed(const std::shared_ptr<const LayoutNode>& node, std::u16string_view name) {
    // Depth first in file order: a child is tested before its own descendants, and those before
    // its next sibling, so the first of two equal names wins. The starting node itself is not
    // tested.
    for (const auto& child : node->children) {
        const std::u16string* n = child->Attribute(u"name");
        if (n && *n == name) return child;
        if (auto found = FindNamed(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

std::u16string CRootViewLoader::ResolveLayoutPath(const char16_t* path) {
    if (!path) return std::u16string();
    std::u16string_view p(path);
    if (IsAbsolute(p)) return std::u16string(p);
    while (!p.empty() && p.front() == u'\\') p.remove_prefix(1);
    // Joined without a separator, so the module folder has to end in one.
    return win::GetModuleFolder() + std::u16string(p);
}

void CRootViewLoader::Fail(const char16_t* operation, const char16_t* path, const std::u16string& what) {
    m_lastError = what;
    win::OutputDebugStringW(
        crt::Format(u"RootViewLoader::%s: %s: %s", operation, path ? path : u"(null)", what).c_str());
}

std::shared_ptr<const LayoutNode> CRootViewLoader::ReadLayout(const char16_t* path, const char16_t* operation) {
    if (!path || !*path) {
        Fail(operation, path, u"no layout path");
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    if (!win::ReadFileBytes(ResolveLayoutPath(path), bytes)) {
        Fail(operation, path, u"layout file missing or unreadable");
        return nullptr;
    }
    ParseResult parsed = ParseLayout(bytes.data(), bytes.size());
    if (!parsed.root) {
        Fail(operation, path, u"malformed layout, " + parsed.error);
        return nullptr;
    }
    // LoadRootView takes children.front() unchecked and relies on this test for at least one
    // child.
    if (parsed.root->element != u"kiv" || parsed.root->children.empty()) {
        Fail(operation, path, u"a layout is a \"kiv\" element holding views");
        return nullptr;
    }
    return parsed.root;
}

boost::shared_ptr<KIV::IRootView> CRootViewLoader::LoadRootView(const char16_t* path, HWND parent, uint32_t, uint32_t) {
    std::shared_ptr<const LayoutNode> layout = ReadLayout(path, u"LoadRootView");
    if (!layout) return nullptr;
    std::u16string error;
    std::unique_ptr<ControlBase> root = BuildControl(layout->children.front(), error);
    if (!root) {
        Fail(u"LoadRootView", path, error);
        return nullptr;
    }
    // The view has to be owned by a boost::shared_ptr from the start, because LoadSubView calls
    // shared_from_this on it when it adds controls.
    auto view = boost::make_shared<CRootView>(ResolveLayoutPath(path), std::move(root));
    view->SetParentWindow(parent);
    m_lastError.clear();
    // Dropping expired entries on each load keeps the list from growing with views long gone;
    // appending afterwards keeps it oldest to newest, the order LoadedView walks backwards.
    m_loaded.erase(std::remove_if(m_loaded.begin(), m_loaded.end(),
                                  [](const boost::weak_ptr<CRootView>& v) { return v.expired(); }),
                   m_loaded.end());
    m_loaded.push_back(view);
    return view;
}

boost::shared_ptr<KIV::IRootView> CRootViewLoader::LoadedView(std::u16string_view fileName) const {
    for (auto it = m_loaded.rbegin(); it != m_loaded.rend(); ++it) {
        boost::shared_ptr<CRootView> view = it->lock();
        if (!view || view->IsClosed()) continue;
        const std::u16string_view path(view->GetLayoutPath());
        // Without this test the unsigned subtraction below would wrap for a path shorter than
        // fileName. With "UI\Main.kiv" and "main.kiv" it gives 11 - 8 = 3, so the tail is
        // "Main.kiv".
        if (path.size() < fileName.size()) continue;
        const std::u16string_view tail = path.substr(path.size() - fileName.size());
        bool same = true;
        for (size_t i = 0; i < tail.size() && same; ++i) {
            // Folds A to Z only ('M' 77 + 32 = 109 'm'); other characters have to match exactly.
            const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
            same = lower(tail[i]) == lower(fileName[i]);
        }
        if (same) return view;
    }
    return nullptr;
}

int32_t CRootViewLoader::LoadSubView(const char16_t* path, KIV::IControl* parent, boost::shared_ptr<KIV::IControl>& out,
                                     uint32_t, const char16_t* viewName, const char16_t* nameSuffix) {
    // Cleared first, so a failed load never leaves the caller's earlier control in out.
    out.reset();
    std::shared_ptr<const LayoutNode> layout = ReadLayout(path, u"LoadSubView");
    if (!layout) return 0;
    std::shared_ptr<const LayoutNode> node = viewName ? FindNamed(layout, viewName) : nullptr;
    if (!node) {
        Fail(u"LoadSubView", path, crt::Format(u"no view named \"%s\"", viewName ? viewName : u""));
        return 0;
    }
    std::u16string error;
    std::unique_ptr<ControlBase> built = BuildControl(node, error);
    if (!built) {
        Fail(u"LoadSubView", path, error);
        return 0;
    }
    if (nameSuffix) built->AppendNameSuffix(nameSuffix);
    if (parent) {
        auto* host = dynamic_cast<ControlBase*>(parent);
        if (!host || !host->Root()) {
            Fail(u"LoadSubView", path, u"the parent is not a control of a root view");
            return 0;
        }
        // Taken before the move, which leaves built empty.
        ControlBase* placed = built.get();
        host->AddChild(std::move(built));
        // The aliasing constructor points at the placed control but counts references on the root
        // view, so a caller holding the control keeps the whole view alive and nothing deletes the
        // control twice.
        out = boost::shared_ptr<KIV::IControl>(host->Root()->shared_from_this(), placed);
    } else {
        // A view of its own, without a window until the caller shows it.
        auto view = boost::make_shared<CRootView>(ResolveLayoutPath(path), std::move(built));
        // The returned reference is the view's one owner: releasing it destroys view and control.
        // This view does not enter m_loaded, so LoadedView will not find it.
        out = boost::shared_ptr<KIV::IControl>(view, view->RootControl());
    }
    m_lastError.clear();
    return 1;
}

boost::shared_ptr<KIV::IImage> CRootViewLoader::LoadImage(const char16_t* path) { return LoadImageEx(path, 0, 0, 0); }

boost::shared_ptr<KIV::IImage> CRootViewLoader::LoadImageEx(const char16_t* path, int32_t width, int32_t height,
                                                            COLORREF colourKey) {
    if (!path || !*path) {
        Fail(u"LoadImage", path, u"no image path");
        return nullptr;
    }
    std::u16string_view p(path);
    std::u16string full;
    if (IsAbsolute(p)) {
        full = std::u16string(p);
    } else {
        while (!p.empty() && p.front() == u'\\') p.remove_prefix(1);
        full = win::GetModuleFolder() + u"Res\\" + std::u16string(p);
    }
    std::vector<uint8_t> bytes;
    gdi::PixelImage image;
    if (!win::ReadFileBytes(full, bytes) || !gdi::DecodeBitmap(bytes.data(), bytes.size(), image)) {
        Fail(u"LoadImage", path, u"image missing or not a bitmap");
        return nullptr;
    }
    // Each side falls back by itself: a 3 x 2 bitmap asked for as 20 x 0 reports 20 x 2.
    return boost::make_shared<KivImage>(std::u16string(path), width > 0 ? width : image.width,
                                        height > 0 ? height : image.height, colourKey);
}

boost::shared_ptr<KIV::IImage> CRootViewLoader::LoadImageFromMemory(const void* data, uint32_t size) {
    gdi::PixelImage image;
    if (!data || size == 0 || !gdi::DecodeBitmap(static_cast<const uint8_t*>(data), size, image)) {
        Fail(u"LoadImageFromMemory", u"(memory)", u"no data or not a bitmap");
        return nullptr;
    }
    return boost::make_shared<KivImage>(std::u16string(u"(memory)"), image.width, image.height, 0);
}

boost::shared_ptr<KIV::IImageList> CRootViewLoader::CreateImageList() { return boost::make_shared<CImageList>(this); }

}  // namespace kiv
