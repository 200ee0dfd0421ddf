/*
 * Runs a grid of face pictures inside a list view and ties pictures, loading marks and failure
 * marks to cells through control names. Initialize attaches the grid to a list; as the list
 * reports updated cells, OnViewUpdated subscribes to their pictures, and SetCellImage puts a cell
 * into its loading, picture or failed state. Clicks and hovers come back as control names, which
 * are parsed into base, tag and index, so building and parsing a name must follow the same
 * pattern. Detach undoes the attachment and is shared by Uninitialize, a repeated Initialize and
 * the destructor.
 */
#include "profilepanels/setting/CFaceViewUIController.h"

#include <algorithm>
#include <limits>

#include "platform/crt/WideFormat.h"
#include "platform/sdk/IBubbleTipManager.h"
#include "platform/sdk/KIVExtensions.h"
#include "platform/sdk/KIVListControls.h"

namespace {

constexpr size_t kTipUnits = 256;
// ParseCellName cuts exactly this many units off as the tag, while CellControlName appends the tag
// in full. A tag of another length would produce names that do not parse back into the same parts.
constexpr int32_t kTagLength = 2;
// Handed to an animated face picture as they are.
constexpr KIV::ImageAnimationSettings kFaceAnimation{{1, 2, 2, 500, 500, 1, 0}};

std::u16string Decimal(int32_t n) { return crt::Format(u"%d", n); }

}  // namespace

// A grid released while still attached would leave its sinks in the list and the cells.
CFaceViewUIController::~CFaceViewUIController() { Detach(); }

// --- Names ----------------------------------------------------------------------------------------

bool CFaceViewUIController::ParseTrailingNumber(std::u16string_view name, int32_t& out) {
    // Accepts only plain decimal digits after the last underscore; a name without one, or ending
    // in it, fails and leaves `out` untouched. Leading zeros are allowed, so "_007" gives 7.
    const size_t p = name.rfind(u'_');
    if (p == std::u16string_view::npos || p + 1 >= name.size()) return false;
    int64_t n = 0;
    for (char16_t c : name.substr(p + 1)) {
        if (c < u'0' || c > u'9') return false;
        n = n * 10 + (c - u'0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the name is:
        // 2147483647 passes, 2147483648 fails.
        if (n > std::numeric_limits<int32_t>::max()) return false;
    }
    out = static_cast<int32_t>(n);
    return true;
}

bool CFaceViewUIController::ParseCellName(std::u16string_view name, CellName& out) {
    const size_t p = name.rfind(u'_');
    // Leaves room for the tag in front of the underscore; with a smaller p the unsigned
    // subtraction below would wrap around.
    if (p == std::u16string_view::npos || p < static_cast<size_t>(kTagLength)) return false;
    int32_t index = 0;
    if (!ParseTrailingNumber(name, index)) return false;
    // For "Image_Face_G_0" the last underscore is at 12, so the base is "Image_Face", the tag "_G"
    // with its own underscore, and the index 0.
    out.base = name.substr(0, p - kTagLength);
    out.tag = name.substr(p - kTagLength, kTagLength);
    out.index = index;
    return true;
}

// Takes the number as text, so a caller can pass on the digits of an existing name exactly as they
// are written there.
std::u16string CFaceViewUIController::CellControlName(const char16_t* base, std::u16string_view number) const {
    std::u16string name(base);
    name += m_tag;
    name += u'_';
    name += number;
    return name;
}

KIV::IControl* CFaceViewUIController::FindInCell(KIV::IControl* cell, const char16_t* base, int32_t index) const {
    return cell ? cell->FindChild(CellControlName(base, Decimal(index)).c_str()) : nullptr;
}

// --- Interface ------------------------------------------------------------------------------------

bool CFaceViewUIController::Initialize(KIV::IOptimizedListView* list, boost::shared_ptr<KIV::IControl> cellTemplate,
                                       const std::u16string& tag, int32_t count) {
    // Checked before Detach, so a rejected call leaves an earlier attachment working.
    if (!list || !cellTemplate || count <= 0) return false;
    Detach();  // a second Initialize moves the grid cleanly
    m_list = list;
    m_tag = tag;
    // Looked up by name below the root view; for a list without a root view the reference stays
    // empty and only the plain pointer is kept.
    if (KIV::IRootView* root = list->GetRootView()) m_listRef = root->FindControlRef(list->GetName());
    list->SetOption(0);
    (void)list->SetCellTemplate(cellTemplate, count);
    (void)m_sinks.Add(list, &m_listSink);
    return true;
}

void CFaceViewUIController::Uninitialize() { Detach(); }

void CFaceViewUIController::Detach() {
    KIV::IOptimizedListView* list = m_list;
    // Without a list there is nothing to undo, which makes repeated calls harmless, for instance
    // Uninitialize followed by the destructor.
    if (!list) return;
    // The list's sink first, so that nothing the list does meanwhile subscribes a cell again; the
    // cells' sinks while the cells are still in the list.
    m_sinks.Reset();
    int32_t live[kMaxLiveCells] = {};
    // The clamp keeps the loop inside the array whatever the list answers: a negative count
    // becomes 0, a larger one kMaxLiveCells.
    const int32_t n = std::clamp(list->GetLiveCells(live, kMaxLiveCells), 0, kMaxLiveCells);
    // Cell views are removed one by one only while the list still has a view; Clear runs in both
    // cases.
    if (list->GetView()) {
        for (int32_t i = 0; i < n; ++i)
            if (boost::shared_ptr<KIV::IControl> cell = list->GetCellView(live[i]))
                (void)list->RemoveCellView(cell.get());
    }
    list->Clear();
    m_list = nullptr;
    m_listRef.reset();
}

void CFaceViewUIController::ShowLoading(int32_t count) {
    if (!m_list) return;
    int32_t live[kMaxLiveCells] = {};
    const int32_t n = std::clamp(m_list->GetLiveCells(live, kMaxLiveCells), 0, kMaxLiveCells);
    for (int32_t i = 0; i < n; ++i) {
        boost::shared_ptr<KIV::IControl> cell = m_list->GetCellView(live[i]);
        if (!cell) continue;
        if (i < count) {
            if (KIV::IControl* face = FindInCell(cell.get(), kFaceBase, i)) face->Hide(1);
            if (KIV::IControl* loading = FindInCell(cell.get(), kLoadingBase, i)) loading->Show(1);
            cell->Show(1);
        } else {
            // Live cells beyond `count` are hidden, so a count of 0 hides all of them.
            cell->Hide(1);
        }
    }
    if (KIV::IControl* view = m_list->GetView()) {
        view->Relayout();
        view->Invalidate();
    }
}

// The two arguments select one of three states: `failed` shows the failure mark even if a picture
// is given, a picture alone shows the face, and neither shows the loading mark. A cell that has no
// view at the moment is skipped and nothing is remembered for it.
void CFaceViewUIController::SetCellImage(int32_t index, bool failed, boost::shared_ptr<KIV::IImage> picture) {
    if (index < 0 || !m_list) return;
    boost::shared_ptr<KIV::IControl> cell = m_list->GetCellView(index);
    if (!cell) return;
    if (KIV::IControl* failure = FindInCell(cell.get(), kFailedBase, index)) {
        if (failed) {
            // The failure mark is subscribed here, when it appears, so that clicks on it reach
            // OnImageClick too; the face picture gets its subscription in OnViewUpdated.
            failure->Show(1);
            (void)m_sinks.Add(boost::shared_ptr<KIV::IControl>(cell, failure), &m_imageSink);
            SetFailedTip(failure);
        } else {
            failure->Hide(1);
        }
    }
    const bool showPicture = !failed && picture;
    if (KIV::IControl* face = FindInCell(cell.get(), kFaceBase, index)) {
        if (showPicture) {
            face->Show(1);
            DrawFace(face, picture);
        } else {
            face->Hide(1);
        }
    }
    if (KIV::IControl* control = FindInCell(cell.get(), kLoadingBase, index)) {
        auto* loading = control->GetInterface<KIV::IAnimation>();
        // Exactly the case left over by the other two states. The animation is optional: a control
        // without one is still shown and hidden.
        if (!failed && !picture) {
            if (loading) loading->Start();
            control->Show(1);
        } else {
            if (loading) loading->Stop();
            control->Hide(1);
        }
    }
    cell->Relayout();
    cell->Invalidate();
}

// --- Cells ----------------------------------------------------------------------------------------

void CFaceViewUIController::DrawFace(KIV::IControl* image, const boost::shared_ptr<KIV::IImage>& picture) {
    auto* drawing = dynamic_cast<KIV::IImageExDrawing*>(image);
    // A control that cannot draw pictures is left alone, without an error.
    if (!drawing) return;
    auto* animated = dynamic_cast<KIV::IAnimatedImage*>(picture.get());
    // Only a picture that really is animated gets these settings, and it gets them before it is
    // drawn.
    if (animated && animated->IsAnimated()) drawing->SetAnimation(kFaceAnimation, nullptr);
    KIV::ImageDrawParam param;
    param.picture = picture;
    param.width = kFaceSize;
    param.height = kFaceSize;
    param.drawMode = 1;
    drawing->DrawImage(param);
}

void CFaceViewUIController::SetFailedTip(KIV::IControl* image) {
    // Each step may yield null, and dynamic_cast passes null on, so a control outside a root view
    // or a host without tips simply gets no tip.
    auto* provider = dynamic_cast<KIV::ITipHostProvider*>(image->GetRootView());
    KIV::ITipHost* host = provider ? provider->GetTipHost() : nullptr;
    KIV::IItemPropertyService* properties = host ? host->GetItemPropertyService() : nullptr;
    if (!properties) return;
    // Zeroed, so the tip text is empty if no string is loaded.
    char16_t text[kTipUnits] = {};
    (void)LoadString(kFailedTipStringId, text, kTipUnits);
    KIV::UIItemProperty property;
    properties->InitItemProperty(&property);
    property.Set<KIV::UIItemProperty::Kind>(KIV::UIItemProperty::kToolTipKind);
    property.SetText<KIV::UIItemProperty::Text>(std::u16string(text));
    (void)properties->SetItemProperty(image, property);
}

// --- Events ---------------------------------------------------------------------------------------

void CFaceViewUIController::OnImageClick(KIV::IControl* control) {
    if (!control || !control->GetName()) return;
    const std::u16string_view name = control->GetName();
    if (name.find(kFaceBase) == std::u16string_view::npos) return;
    CellName cell;
    if (!ParseCellName(name, cell)) return;
    // The check above also lets through longer bases that merely contain kFaceBase. An exact match
    // reports 0, any other base 1, which is how a listener tells a failure mark from a picture.
    const int32_t failed = cell.base == kFaceBase ? 0 : 1;
    FireEvent(&IFaceViewUIControllerEvent::OnFaceClicked, static_cast<IFaceViewUIController*>(this), failed,
              cell.index);
}

void CFaceViewUIController::OnImageHover(KIV::IControl* control, bool enter) {
    if (!m_list || !control || !control->GetName()) return;
    KIV::IControl* view = m_list->GetView();
    if (!view) return;
    const std::u16string_view name = control->GetName();
    if (name.find(kFaceBase) == std::u16string_view::npos) return;
    CellName cell;
    if (!ParseCellName(name, cell)) return;
    // The panel's name reuses the tag and index of the hovered control: "Image_Face_G_4" leads to
    // kHoverBase followed by "_G_4". The search covers the whole list view, not just the cell.
    std::u16string panelName(kHoverBase);
    panelName += cell.tag;
    panelName += u'_';
    panelName += Decimal(cell.index);
    KIV::IControl* panel = view->FindChild(panelName.c_str());
    if (!panel) return;
    if (enter) {
        panel->Show(1);
        return;
    }
    panel->Hide(1);
    // The parent is repainted so that the area the panel covered is drawn again.
    if (KIV::IControl* parent = panel->GetParent()) parent->Invalidate();
}

void CFaceViewUIController::OnViewUpdated(const int32_t* indices, int32_t count) {
    LogTrace(u"Updata View, Num:%d", count);  // text as the hall logs it
    if (!m_list || !indices || count <= 0) return;
    for (int32_t i = 0; i < count; ++i) {
        if (indices[i] < 0) continue;
        boost::shared_ptr<KIV::IControl> cell = m_list->GetCellView(indices[i]);
        // The name is tested for null because a string view must not be built from a null pointer.
        if (!cell || !cell->GetName()) continue;
        const std::u16string_view cellName = cell->GetName();
        const size_t p = cellName.rfind(u'_');
        if (p == std::u16string_view::npos) continue;
        const std::u16string faceName = CellControlName(kFaceBase, cellName.substr(p + 1));
        // The pointer handed over shares ownership of the cell but points at the picture inside
        // it, so holding it keeps the whole cell alive. A cell without such a picture is passed
        // over.
        if (KIV::IControl* face = cell->FindChild(faceName.c_str()))
            (void)m_sinks.Add(boost::shared_ptr<KIV::IControl>(cell, face), &m_imageSink);
    }
}
