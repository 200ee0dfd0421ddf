#pragma once
// Stand-in of the hall's layout loader (global 0x70014). A layout file holds one "kiv" element
// whose children are named views (the first is the file's root view), for example:
//
//   <kiv>
//     <view name="MainView" title="Settings" width="400" height="300">
//       <box name="Box_Buttons" layout="horizontal" padding="4,4,4,4" spacing="6">
//         <textbtn name="TextBtn_OK" text="OK" width="60" height="22"/>
//       </box>
//     </view>
//     <menu name="AccountMenuCtrl"><menuitem name="Item_Logout" text="Log out"/></menu>
//   </kiv>
//
// A missing or malformed file, or an unknown control kind, gives no view and a line on the
// debugger output naming the file and the fault.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/IRootViewLoader.h"
#include "platform/sdk/KIVExtensions.h"
#include "platform/sdk/KIVListControls.h"

namespace kiv {

struct LayoutNode;
class CRootView;

class CRootViewLoader : public KIV::IRootViewLoader, public KIV::IMemoryImageLoader, public KIV::IImageListSource {
public:
    CRootViewLoader() = default;
    virtual ~CRootViewLoader() = default;

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return KIV::kRootViewLoaderId; }
    void Release() override {}  // the hall owns it
    void SetSelfReference(boost::shared_ptr<IObject>) override {}

    boost::shared_ptr<KIV::IRootView> LoadRootView(const char16_t* path, HWND parent, uint32_t reserved,
                                                   uint32_t flags) override;
    int32_t LoadSubView(const char16_t* path, KIV::IControl* parent, boost::shared_ptr<KIV::IControl>& out,
                        uint32_t flags, const char16_t* viewName, const char16_t* nameSuffix) override;
    boost::shared_ptr<KIV::IImage> LoadImage(const char16_t* path) override;
    boost::shared_ptr<KIV::IImage> LoadImageEx(const char16_t* path, int32_t width, int32_t height,
                                               COLORREF colourKey) override;

    // Bitmap file bytes held in memory; empty for no data or another format.
    boost::shared_ptr<KIV::IImage> LoadImageFromMemory(const void* data, uint32_t size) override;
    // An image list whose files load as LoadImage does.
    boost::shared_ptr<KIV::IImageList> CreateImageList() override;

    // The newest root view of a layout file still open (its path ends with fileName, letter case
    // aside), for the hall program to find a window a module opened; null when there is none.
    boost::shared_ptr<KIV::IRootView> LoadedView(std::u16string_view fileName) const;

    // The fault of the last failed load ("" after a success).
    const std::u16string& LastError() const { return m_lastError; }
    // A path as the loader reads it: absolute as given, else below the hall's folder.
    static std::u16string ResolveLayoutPath(const char16_t* path);

private:
    std::shared_ptr<const LayoutNode> ReadLayout(const char16_t* path, const char16_t* operation);
    void Fail(const char16_t* operation, const char16_t* path, const std::u16string& what);

    std::u16string m_lastError;
    std::vector<boost::weak_ptr<CRootView>> m_loaded;
};

}  // namespace kiv
