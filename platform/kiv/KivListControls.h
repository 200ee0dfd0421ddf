#pragma once
// The list-like controls of the layout-framework stand-in (KIVListControls.h): the optimized list
// view, the animation control, the image list, and what an image control records of its drawing.
// The tab bar and the page host live with the other item lists in KivControls.cpp.
//
// A face grid in a test: a layout with the list and the cell template as a view of its own,
//
//   <kiv>
//     <view name="Main"><listview name="ListView_GameFace"/></view>
//     <view name="Controll_FaceView" visible="0">
//       <image name="Image_Face" hover="1"/>
//       <image name="Image_FaceFailed" hover="1" visible="0"/>
//       <animate name="Animate_Loading"/>
//       <box name="Panel_FaceBkH" visible="0"/>
//     </view>
//   </kiv>
//
// then the template loaded with the list's tag, alone or under the root control, and handed over:
//
//   boost::shared_ptr<KIV::IRootView> view = loader.LoadRootView(u"UI\\faces.kiv", nullptr, 0, 1);
//   boost::shared_ptr<KIV::IControl> cell;
//   loader.LoadSubView(u"UI\\faces.kiv", nullptr, cell, 1, u"Controll_FaceView", u"_G");
//   auto* list = view->FindControl(u"ListView_GameFace")->GetInterface<KIV::IOptimizedListView>();
//   list->SetCellTemplate(cell, 24);  // or the grid's Initialize(list, cell, u"_G", 24)
//
// gives the shown cells "Controll_FaceView_G_0" .. "Controll_FaceView_G_23" (a copy shows even
// when the template is hidden), each with "Image_Face_G_<i>" and the rest, found through the
// root view. Image controls report the pointer only with hover="1". kiv::Click and kiv::Hover
// (KivDriver.h) act on the cells' images; FireViewUpdated hands the list's sinks any indices.
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/kiv/KivControls.h"
#include "platform/sdk/IRootViewLoader.h"
#include "platform/sdk/KIVListControls.h"

namespace kiv {

// --- Image controls -------------------------------------------------------------------------------

// What an image control was asked to draw and animate; reached with ImageRecordOf.
class ImageExRecorder : public KIV::IImageExDrawing {
public:
    struct Animation {
        KIV::ImageAnimationSettings settings;
        bool withFrames = false;
        KIV::ImageFrameRecord frames;
    };

    void DrawImage(const KIV::ImageDrawParam& param) override;
    void SetAnimation(const KIV::ImageAnimationSettings& settings, const KIV::ImageFrameRecord* frames) override;
    void ResetAnimation() override { ++m_resets; }
    void StopAnimation() override { ++m_stops; }
    void SelectFrame(int32_t frame) override { m_frame = frame; }

    // Every draw and every animation asked, in order.
    const std::vector<KIV::ImageDrawParam>& Draws() const { return m_draws; }
    const std::vector<Animation>& Animations() const { return m_animations; }
    int32_t ResetCount() const { return m_resets; }
    int32_t StopCount() const { return m_stops; }
    int32_t SelectedFrame() const { return m_frame; }  // -1 until one is selected

protected:
    ~ImageExRecorder() = default;
    // The control shows what it drew.
    virtual void OnDrawn(const boost::shared_ptr<KIV::IImage>& picture) = 0;

private:
    std::vector<KIV::ImageDrawParam> m_draws;
    std::vector<Animation> m_animations;
    int32_t m_resets = 0;
    int32_t m_stops = 0;
    int32_t m_frame = -1;
};

// Null for a control of another kind.
const ImageExRecorder* ImageRecordOf(KIV::IControl* control);

// --- Animation control ----------------------------------------------------------------------------

// Layout element "animate"; playing="1" starts it playing.
class AnimationControl final : public ControlBase, public KIV::IAnimation {
public:
    AnimationControl(std::u16string kind, std::shared_ptr<const LayoutNode> node);
    void* GetInterface(uint32_t interfaceId) override;
    void Start() override;
    void Stop() override;
    int32_t IsPlaying() override { return m_playing ? 1 : 0; }

    int32_t StartCount() const { return m_starts; }
    int32_t StopCount() const { return m_stops; }

private:
    bool m_playing = false;
    int32_t m_starts = 0;
    int32_t m_stops = 0;
};

// --- Optimized list view --------------------------------------------------------------------------

// Layout element "listview": its first child element, if any, is the template of SetRowCount.
// Every cell built is live and shown; the list is its own view. As the hall reports cells once it
// has laid them out, the cells of a rebuild reach OnViewUpdated at the list's next Relayout.
class ListViewControl final : public ControlBase, public KIV::IOptimizedListView {
public:
    ListViewControl(std::u16string kind, std::shared_ptr<const LayoutNode> node);
    ~ListViewControl() override;

    void* GetInterface(uint32_t interfaceId) override;
    int32_t SetRowCount(int32_t rows) override;
    int32_t GetRowCount() override { return static_cast<int32_t>(m_cells.size()); }
    KIV::IControl* GetCell(int32_t row) override;
    int32_t EnsureVisible(int32_t row) override { return GetCell(row) ? 1 : 0; }
    void SetOption(int32_t on) override { m_option = on; }
    int32_t SetCellTemplate(boost::shared_ptr<KIV::IControl> cellTemplate, int32_t count) override;
    int32_t GetLiveCells(int32_t* indices, int32_t capacity) override;
    boost::shared_ptr<KIV::IControl> GetCellView(int32_t index) override;
    KIV::IControl* GetView() override { return this; }
    int32_t RemoveCellView(KIV::IControl* cell) override;
    void Clear() override;
    int32_t Relayout() override;

    bool ClickCell(int32_t row);
    void FireViewUpdated(const int32_t* indices, int32_t count);
    int32_t Option() const { return m_option; }
    // The template's copies built by every SetCellTemplate, in order.
    const std::vector<int32_t>& TemplateCounts() const { return m_templateCounts; }

    static constexpr int32_t kMaxCells = 10000;

private:
    struct Cell {
        int32_t index;
        ControlBase* control;
    };
    ControlBase* FindCell(int32_t index) const;
    void DropCells();
    void Rebuilt();

    int32_t m_option = 1;
    std::vector<Cell> m_cells;
    std::vector<int32_t> m_templateCounts;
    std::vector<int32_t> m_unreported;  // built since the last Relayout
    // Cells taken out stay here until the list goes, so references handed out stay valid.
    std::vector<std::unique_ptr<ControlBase>> m_removed;
};

// Hands the list's sinks an OnViewUpdated of the indices as given (null and negative included);
// false when the control is no list view.
bool FireViewUpdated(KIV::IControl* list, const int32_t* indices, int32_t count);
ListViewControl* AsListView(KIV::IControl* control);
// Fires an image event on source's sinks reporting another control, as the hall names the control
// it reports; false when source is no stand-in control.
bool FireImageEvent(KIV::IControl* source, void (KIV::IImageExEvent::*handler)(KIV::IControl*),
                    KIV::IControl* reported);

// --- Tab bar and page host ----------------------------------------------------------------------

struct TabItem {
    int32_t id = -1;
    int32_t image = -1;
    int32_t flags[3] = {};
    std::u16string caption;
};
// The tab at index as inserted (a tab of the layout has id -1); false for another kind or an
// index outside the tabs.
bool TabItemOf(KIV::IControl* tab, int32_t index, TabItem& out);
// The last attach word a page of the host was given; -1 when never attached or not its page.
int32_t PageAttachOf(KIV::IControl* host, KIV::IControl* page);

// --- Image list -----------------------------------------------------------------------------------

// Images loaded through the layout loader (bitmaps, whatever their file's extension).
class CImageList : public KIV::IImageList {
public:
    explicit CImageList(KIV::IRootViewLoader* loader) : m_loader(loader) {}
    int32_t LoadImageFile(const char16_t* path) override;
    int32_t GetImageCount() override { return static_cast<int32_t>(m_images.size()); }
    boost::shared_ptr<KIV::IImage> GetImage(int32_t index) override;

private:
    KIV::IRootViewLoader* m_loader;  // borrowed; the hall's loader outlives its lists
    std::vector<boost::shared_ptr<KIV::IImage>> m_images;
};

// Factories of the kinds above, for the kind table.
std::unique_ptr<ControlBase> MakeAnimationControl(const std::u16string& kind, std::shared_ptr<const LayoutNode> node);
std::unique_ptr<ControlBase> MakeListViewControl(const std::u16string& kind, std::shared_ptr<const LayoutNode> node);

}  // namespace kiv
