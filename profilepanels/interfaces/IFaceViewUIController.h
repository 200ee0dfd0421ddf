#pragma once
// One paged grid of face cells of the face picker (class 0x904d). The picker creates one per face
// list as a shared object of the module, adds its IFaceViewUIControllerEvent sink (weakly held),
// then hands it the list control, the cell template loaded with the list's two-character tag and
// the number of cells:
//
//   boost::shared_ptr<KIV::IControl> cell;   // "Controll_FaceView" loaded with the tag "_G"
//   loader->LoadSubView(path, rootView->GetRootControl(), cell, 1, u"Controll_FaceView", u"_G");
//   view->Initialize(list, cell, u"_G", std::min(24, n));
//
// Cell i of the grid then holds "Image_Face_G_<i>", "Image_FaceFailed_G_<i>",
// "Animate_Loading_G_<i>" and "Panel_FaceBkH_G_<i>". Operations in slot order.
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>

#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/KIVControl.h"

constexpr uint32_t kFaceViewUIControllerClassId = 0x904d;

class IFaceViewUIController : public ILogicObject {
public:
    // False, keeping nothing, for a null list, an empty template or a count of 0 or less; else the
    // list builds count cells from the template and the grid listens to it.
    virtual bool Initialize(KIV::IOptimizedListView* list, boost::shared_ptr<KIV::IControl> cellTemplate,
                            const std::u16string& tag, int32_t count) = 0;
    // Detaches from the list and its cells and clears it; nothing without a list.
    virtual void Uninitialize() = 0;
    // The first count live cells show the loading animation, the others are hidden.
    virtual void ShowLoading(int32_t count) = 0;
    // Cell index shows the failure image (failed), the picture (given) or the loading animation
    // (neither); an index the list does not hold changes nothing.
    virtual void SetCellImage(int32_t index, bool failed, boost::shared_ptr<KIV::IImage> picture) = 0;
    virtual ~IFaceViewUIController() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
