#pragma once
// The layout framework's list-like controls and their helpers: the optimized list view that
// builds cells from a template view, the tab bar with its image list, the page host with its
// pages, the animation control, and the image control's drawing and frame-animation operations.
// KIVControl.h includes this file, so a control found by name is turned into these kinds with
// GetInterface<T>() as usual.
#include <boost/shared_ptr.hpp>
#include <cstdint>

#include "platform/sdk/GdiTypes.h"
#include "platform/sdk/KIVControl.h"

namespace KIV {

// Typed interfaces beyond those of InterfaceId.
enum ListInterfaceId : uint32_t {
    kIAnimation = 64,
};

// --- Image drawing --------------------------------------------------------------------------------

// How an image control draws a picture: at width x height pixels with a draw mode (1 stretches
// the picture into the box) and a colour key.
struct ImageDrawParam {
    static constexpr COLORREF kDefaultColourKey = 0xFF00FF;
    boost::shared_ptr<IImage> picture;
    int32_t reserved[2] = {};
    int32_t width = 0;
    int32_t height = 0;
    int32_t drawMode = 1;
    COLORREF colourKey = kDefaultColourKey;
};

// The seven animation words of the hall's image control, passed through as given.
struct ImageAnimationSettings {
    int32_t words[7] = {};
};

// Frames cut out of a picture strip: the three words the face provider gives for a face (its
// words 7, 8 and 4), the number of frames and the size of one frame.
struct ImageFrameRecord {
    int32_t firstWord = 0;
    int32_t secondWord = 0;
    int32_t rateWord = 0;
    int32_t frameCount = 0;
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    boost::shared_ptr<IImage> strip;
};

// Offered by image controls (IImageEx) beside their typed interface; found with dynamic_cast.
// IControl::SetImage sets a picture strip, IControl::StartImageAnimation starts it.
class IImageExDrawing {
public:
    virtual void DrawImage(const ImageDrawParam& param) = 0;
    // Animation settings for the picture drawn (frames null) or for the frames of a strip.
    virtual void SetAnimation(const ImageAnimationSettings& settings, const ImageFrameRecord* frames) = 0;
    // The hall's image operation 17: drops the animation, the picture shows still.
    virtual void ResetAnimation() = 0;
    // The hall's image operation 18: stops the frames where they are.
    virtual void StopAnimation() = 0;
    virtual void SelectFrame(int32_t frame) = 0;

protected:
    ~IImageExDrawing() = default;
};

// --- Animation control ----------------------------------------------------------------------------

// A control that plays its layout's animation (a loading spinner).
class IAnimation : public virtual IControl {
public:
    static constexpr uint32_t kInterfaceId = kIAnimation;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual int32_t IsPlaying() = 0;

protected:
    ~IAnimation() = default;
};

// --- Image list -----------------------------------------------------------------------------------

// Small images a tab bar shows beside its captions, by index.
class IImageList {
public:
    virtual ~IImageList() = default;
    // Loads an image file (a full path, or one relative to the hall's resource folder) into the list;
    // answers its index, -1 when it could not be loaded.
    virtual int32_t LoadImageFile(const char16_t* path) = 0;
    virtual int32_t GetImageCount() = 0;
    virtual boost::shared_ptr<IImage> GetImage(int32_t index) = 0;  // empty outside the list
};

// Offered by the layout loader (IRootViewLoader) beside its main interface; found with
// dynamic_cast.
class IImageListSource {
public:
    virtual boost::shared_ptr<IImageList> CreateImageList() = 0;

protected:
    ~IImageListSource() = default;
};

// --- Tab bar --------------------------------------------------------------------------------------

// A tab bar; fires IKivTabEvent when the user picks a tab.
class IKivTab : public virtual IItemList {
public:
    static constexpr uint32_t kInterfaceId = kIKivTab;
    virtual void SetImageList(boost::shared_ptr<IImageList> images) = 0;
    virtual boost::shared_ptr<IImageList> GetImageList() = 0;
    // Inserts a tab before position at (-1: at the end) with the caller's id, caption and image
    // (index in the image list, -1 none); the last three words are the hall's item flags, kept as
    // given. Answers the tab's position, -1 on failure.
    virtual int32_t InsertItem(int32_t at, int32_t itemId, const char16_t* caption, int32_t imageIndex, int32_t flagA,
                               int32_t flagB, int32_t flagC) = 0;
    // Selects the tab at index without telling the sinks; 0 outside the tabs.
    virtual int32_t SelectItem(int32_t index) = 0;
    virtual int32_t GetItemId(int32_t index) = 0;     // -1 outside the tabs
    virtual int32_t GetItemImage(int32_t index) = 0;  // -1 outside the tabs or without an image

protected:
    ~IKivTab() = default;
};

// --- Page host ------------------------------------------------------------------------------------

// The body of a tab bar: pages, of which the selected one is shown. A page is an empty container
// until a view is put into it; pages are borrowed and live until removed.
class IPageHost : public virtual IItemList {
public:
    static constexpr uint32_t kInterfaceId = kIPageHost;
    // A new hidden page at the end; null on failure.
    virtual IControl* CreatePage() = 0;
    // Puts a view, loaded by the layout loader under this host's root view, into the page (it
    // leaves its former parent); 1 on success.
    virtual int32_t LoadViewIntoPage(IControl* page, boost::shared_ptr<IControl> view) = 0;
    // The hall's page operation 18: attach 1 makes the page's view part of the host's layout.
    virtual int32_t AttachPage(IControl* page, int32_t attach) = 0;
    // Shows the page and hides the others; 0 for a page of another host.
    virtual int32_t SelectPage(IControl* page) = 0;
    virtual IControl* GetSelectedPage() = 0;
    // Destroys the page and its view; 0 for a page of another host.
    virtual int32_t RemovePage(IControl* page) = 0;
    virtual int32_t GetPageCount() = 0;

protected:
    ~IPageHost() = default;
};

// --- Optimized list view --------------------------------------------------------------------------

// A list that reuses its cells. Cells come either from the layout's template child
// (SetRowCount: cell r is the template with "_" + r appended to every name) or from a template
// view (SetCellTemplate: cell i is a copy of the view with "_" + i appended to every name, so a
// template loaded with the suffix "_G" gives "Image_Face_G_3" in cell 3). Once the list has laid
// out a rebuild it fires IOptimizedListViewtEvent::OnViewUpdated with the indices of the cells
// built.
class IOptimizedListView : public virtual IControl {
public:
    static constexpr uint32_t kInterfaceId = kIOptimizedListView;
    virtual int32_t SetRowCount(int32_t rows) = 0;  // rebuilds the cells
    virtual int32_t GetRowCount() = 0;
    virtual IControl* GetCell(int32_t row) = 0;  // borrowed, null outside
    virtual int32_t EnsureVisible(int32_t row) = 0;
    // The hall's list option (1 by default), kept as given.
    virtual void SetOption(int32_t on) = 0;
    // Rebuilds count cells from the template view; 0 for an empty template or a bad count.
    virtual int32_t SetCellTemplate(boost::shared_ptr<IControl> cellTemplate, int32_t count) = 0;
    // Writes the indices of the live cells, in display order, into indices (at most capacity of
    // them); answers how many it wrote.
    virtual int32_t GetLiveCells(int32_t* indices, int32_t capacity) = 0;
    // The cell of an index; empty for an index the list does not hold.
    virtual boost::shared_ptr<IControl> GetCellView(int32_t index) = 0;
    // The view that holds the cells (find a control of a cell, lay out, redraw).
    virtual IControl* GetView() = 0;
    // Takes a cell out of the view: it is no longer live and is destroyed.
    virtual int32_t RemoveCellView(IControl* cell) = 0;
    // Drops every cell.
    virtual void Clear() = 0;

protected:
    ~IOptimizedListView() = default;
};

}  // namespace KIV
