#pragma once
// One face grid of the face picker: a list view whose cells are copies of the template
// "Controll_FaceView" loaded with the list's tag. Each cell switches between the loading
// animation, the face picture and the failure image, lights its hover background under the
// pointer and reports clicks on its pictures (IFaceViewUIControllerEvent). The grid knows no
// faces: the picker says how many cells a page shows and hands over each cell's picture.
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/TStringManipulate.h"
#include "core/ui/ControlSinks.h"
#include "core/ui/KIVEventDefaults.h"
#include "platform/sdk/KIVControl.h"
#include "platform/sdk/KIVEvents.h"
#include "profilepanels/interfaces/IFaceViewUIController.h"
#include "profilepanels/interfaces/IFaceViewUIControllerEvent.h"

class CFaceViewUIController
    : public ILogicObjectImpl<
          kFaceViewUIControllerClassId, 1, CFaceViewUIController,
          IEventProducerImpl<CFaceViewUIController, IFaceViewUIControllerEvent, IFaceViewUIController>>,
      public TStringManipulate<CFaceViewUIController> {
public:
    static constexpr uint32_t kClassId = kFaceViewUIControllerClassId;
    // The picker's page size: never more live cells are asked of the list.
    static constexpr int32_t kMaxLiveCells = 24;
    static constexpr uint32_t kFailedTipStringId = 37167;
    static constexpr int32_t kFaceSize = 40;
    static constexpr const char16_t* kFaceBase = u"Image_Face";
    static constexpr const char16_t* kFailedBase = u"Image_FaceFailed";
    static constexpr const char16_t* kLoadingBase = u"Animate_Loading";
    static constexpr const char16_t* kHoverBase = u"Panel_FaceBkH";

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"CFaceViewUIController";
    ~CFaceViewUIController() override;

    bool Initialize(KIV::IOptimizedListView* list, boost::shared_ptr<KIV::IControl> cellTemplate,
                    const std::u16string& tag, int32_t count) override;
    void Uninitialize() override;
    void ShowLoading(int32_t count) override;
    void SetCellImage(int32_t index, bool failed, boost::shared_ptr<KIV::IImage> picture) override;

    // A cell control's name split as base + tag + "_" + index, where the tag is the two
    // characters before the last "_" and the index the decimal number after it. False for a name
    // that cannot be split so: a name taken as face 0 would choose a face nobody clicked.
    struct CellName {
        std::u16string_view base;
        std::u16string_view tag;
        int32_t index = -1;
    };
    static bool ParseCellName(std::u16string_view name, CellName& out);
    // The decimal number after the last "_" of a name; false without one or when it overflows.
    static bool ParseTrailingNumber(std::u16string_view name, int32_t& out);

private:
    class ImageSink : public DefaultSink<KIV::IImageExEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnClick(KIV::IControl* control) override { owner().OnImageClick(control); }
        void OnMouseEnter(KIV::IControl* control) override { owner().OnImageHover(control, true); }
        void OnMouseLeave(KIV::IControl* control) override { owner().OnImageHover(control, false); }
    };
    class ListSink : public DefaultSink<KIV::IOptimizedListViewtEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnViewUpdated(const int32_t* indices, int32_t count) override { owner().OnViewUpdated(indices, count); }
    };

    void OnImageClick(KIV::IControl* control);
    void OnImageHover(KIV::IControl* control, bool enter);
    void OnViewUpdated(const int32_t* indices, int32_t count);

    // base + tag + "_" + number: the name of a control of one cell.
    std::u16string CellControlName(const char16_t* base, std::u16string_view number) const;
    KIV::IControl* FindInCell(KIV::IControl* cell, const char16_t* base, int32_t index) const;
    void SetFailedTip(KIV::IControl* image);
    void DrawFace(KIV::IControl* image, const boost::shared_ptr<KIV::IImage>& picture);
    void Detach();

    ImageSink m_imageSink{this};
    ListSink m_listSink{this};

    KIV::IOptimizedListView* m_list = nullptr;
    // Keeps the list's view alive until the grid lets go of it, whatever order the picker tears
    // its window and its grids down in.
    boost::shared_ptr<KIV::IControl> m_listRef;
    std::u16string m_tag;
    // On the list and on its cells' pictures, each cell kept until its sink is off: the list may
    // rebuild its cells while the grid still listens to them.
    ControlSinks m_sinks;
};
