#pragma once
// The hall's layout loader (global 0x70014): root views from ".kiv" layout files under "UI",
// named sub-views loaded into a parent, and images.
#include <boost/shared_ptr.hpp>
#include <cstdint>

#include "platform/sdk/GdiTypes.h"
#include "platform/sdk/IObject.h"
#include "platform/sdk/IRootView.h"
#include "platform/sdk/KIVControl.h"

namespace KIV {

constexpr uint32_t kRootViewLoaderId = 0x70014;

class IRootViewLoader : public IObject {
public:
    // 4: the root view of a layout file (a full path, or one relative to the hall's folder);
    // empty on failure (missing or malformed file, unknown control kind), with a log line.
    virtual boost::shared_ptr<IRootView> LoadRootView(const char16_t* path, HWND parent, uint32_t reserved,
                                                      uint32_t flags) = 0;
    // 5: the view named viewName of a layout file, built under parent (or alone when parent is
    // null) with nameSuffix appended to every control name; answers 1 and out on success.
    virtual int32_t LoadSubView(const char16_t* path, IControl* parent, boost::shared_ptr<IControl>& out,
                                uint32_t flags, const char16_t* viewName, const char16_t* nameSuffix) = 0;
    // 6: an image of a file under the hall's resource folder; empty on failure.
    virtual boost::shared_ptr<IImage> LoadImage(const char16_t* path) = 0;
    // 7: the same, stretched to a size (0, 0: its own) with a colour key.
    virtual boost::shared_ptr<IImage> LoadImageEx(const char16_t* path, int32_t width, int32_t height,
                                                  COLORREF colourKey) = 0;

protected:
    ~IRootViewLoader() = default;
};

}  // namespace KIV
