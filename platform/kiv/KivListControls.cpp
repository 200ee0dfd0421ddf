#include "platform/kiv/KivListControls.h"

#include <algorithm>

#include "platform/crt/WideFormat.h"
#include "platform/kiv/CRootView.h"

namespace kiv {
namespace {

KIV::IControl* Self(ControlBase* c) { return static_cast<KIV::IControl*>(c); }

std::u16string Decimal(int32_t n) { return crt::Format(u"%d", n); }

// Fires on the control's sinks with its view kept alive meanwhile (a handler may drop it).
template <class E, class... P, class... A>
void FireOn(ControlBase* control, void (E::*handler)(P...), A&&... args) {
    boost::shared_ptr<CRootView> keep;
    if (control->Root()) keep = control->Root()->shared_from_this();
    control->Producer().Fire(handler, std::forward<A>(args)...);
}

// A copy of the template built from its layout element, named as the template is (the suffix it
// was loaded with) and then "_" + index; shown even when the template is hidden.
std::unique_ptr<ControlBase> CopyOf(ControlBase* cellTemplate, int32_t index) {
    std::u16string error;
    std::unique_ptr<ControlBase> copy = BuildControl(cellTemplate->NodePtr(), error);
    if (!copy) return nullptr;
    const std::u16string base = cellTemplate->Node().AttributeOr(u"name", u"");
    const std::u16string name = cellTemplate->GetName();
    const std::u16string suffix = name.size() >= base.size() && name.compare(0, base.size(), base) == 0
                                      ? name.substr(base.size())
                                      : std::u16string();
    copy->AppendNameSuffix(suffix + u"_" + Decimal(index));
    copy->Show(0);
    return copy;
}

}  // namespace

// --- Image controls -------------------------------------------------------------------------------

void ImageExRecorder::DrawImage(const KIV::ImageDrawParam& param) {
    m_draws.push_back(param);
    OnDrawn(param.picture);
}

void ImageExRecorder::SetAnimation(const KIV::ImageAnimationSettings& settings, const KIV::ImageFrameRecord* frames) {
    Animation animation;
    animation.settings = settings;
    if (frames) {
        animation.withFrames = true;
        animation.frames = *frames;
    }
    m_animations.push_back(animation);
}

const ImageExRecorder* ImageRecordOf(KIV::IControl* control) { return dynamic_cast<const ImageExRecorder*>(control); }

// --- Animation control ----------------------------------------------------------------------------

AnimationControl::AnimationControl(std::u16string kind, std::shared_ptr<const LayoutNode> node)
    : ControlBase(std::move(kind), std::move(node)) {
    m_playing = Node().AttributeOr(u"playing", u"0") == u"1";
}

void* AnimationControl::GetInterface(uint32_t interfaceId) {
    if (interfaceId == KIV::IAnimation::kInterfaceId) return static_cast<KIV::IAnimation*>(this);
    return ControlBase::GetInterface(interfaceId);
}

void AnimationControl::Start() {
    m_playing = true;
    ++m_starts;
}

void AnimationControl::Stop() {
    m_playing = false;
    ++m_stops;
}

// --- Optimized list view --------------------------------------------------------------------------

ListViewControl::ListViewControl(std::u16string kind, std::shared_ptr<const LayoutNode> node)
    : ControlBase(std::move(kind), std::move(node)) {}

ListViewControl::~ListViewControl() = default;

void* ListViewControl::GetInterface(uint32_t interfaceId) {
    if (interfaceId == KIV::IOptimizedListView::kInterfaceId) return static_cast<KIV::IOptimizedListView*>(this);
    return ControlBase::GetInterface(interfaceId);
}

ControlBase* ListViewControl::FindCell(int32_t index) const {
    for (const Cell& cell : m_cells)
        if (cell.index == index) return cell.control;
    return nullptr;
}

void ListViewControl::DropCells() {
    for (const Cell& cell : m_cells)
        if (std::unique_ptr<ControlBase> taken = TakeChild(cell.control)) m_removed.push_back(std::move(taken));
    m_cells.clear();
}

void ListViewControl::Rebuilt() {
    m_unreported.clear();
    for (const Cell& cell : m_cells) m_unreported.push_back(cell.index);
}

int32_t ListViewControl::Relayout() {
    const int32_t laidOut = ControlBase::Relayout();
    if (m_unreported.empty()) return laidOut;
    const std::vector<int32_t> built = std::move(m_unreported);
    m_unreported.clear();
    FireViewUpdated(built.data(), static_cast<int32_t>(built.size()));
    return laidOut;
}

// Rows from the layout's template child: row r named after it with "_" + r.
int32_t ListViewControl::SetRowCount(int32_t rows) {
    if (rows < 0 || rows > kMaxCells || Node().children.empty()) return 0;
    DropCells();
    for (int32_t r = 0; r < rows; ++r) {
        std::u16string error;
        std::unique_ptr<ControlBase> cell = BuildControl(Node().children.front(), error);
        if (!cell) return 0;
        cell->AppendNameSuffix(u"_" + Decimal(r));
        ControlBase* placed = cell.get();
        AddChild(std::move(cell));
        m_cells.push_back({r, placed});
    }
    Rebuilt();
    return 1;
}

KIV::IControl* ListViewControl::GetCell(int32_t row) { return FindCell(row); }

int32_t ListViewControl::SetCellTemplate(boost::shared_ptr<KIV::IControl> cellTemplate, int32_t count) {
    auto* source = dynamic_cast<ControlBase*>(cellTemplate.get());
    if (!source || count < 0 || count > kMaxCells) return 0;
    m_templateCounts.push_back(count);
    DropCells();
    for (int32_t i = 0; i < count; ++i) {
        std::unique_ptr<ControlBase> cell = CopyOf(source, i);
        if (!cell) return 0;
        ControlBase* placed = cell.get();
        AddChild(std::move(cell));
        m_cells.push_back({i, placed});
    }
    Rebuilt();
    return 1;
}

int32_t ListViewControl::GetLiveCells(int32_t* indices, int32_t capacity) {
    if (!indices || capacity <= 0) return 0;
    const int32_t n = std::min(capacity, GetRowCount());
    for (int32_t i = 0; i < n; ++i) indices[i] = m_cells[static_cast<size_t>(i)].index;
    return n;
}

boost::shared_ptr<KIV::IControl> ListViewControl::GetCellView(int32_t index) {
    ControlBase* cell = FindCell(index);
    if (!cell || !Root()) return nullptr;
    return boost::shared_ptr<KIV::IControl>(Root()->shared_from_this(), Self(cell));
}

int32_t ListViewControl::RemoveCellView(KIV::IControl* cell) {
    for (auto it = m_cells.begin(); it != m_cells.end(); ++it) {
        if (Self(it->control) != cell) continue;
        if (std::unique_ptr<ControlBase> taken = TakeChild(it->control)) m_removed.push_back(std::move(taken));
        m_cells.erase(it);
        return 1;
    }
    return 0;
}

void ListViewControl::Clear() {
    DropCells();
    m_unreported.clear();
}

bool ListViewControl::ClickCell(int32_t row) {
    if (!CanTakeInput() || !GetCell(row)) return false;
    FireOn(this, &KIV::IOptimizedListViewtEvent::OnCellClick, Self(this), row);
    return true;
}

void ListViewControl::FireViewUpdated(const int32_t* indices, int32_t count) {
    FireOn(this, &KIV::IOptimizedListViewtEvent::OnViewUpdated, indices, count);
}

ListViewControl* AsListView(KIV::IControl* control) { return dynamic_cast<ListViewControl*>(control); }

bool FireViewUpdated(KIV::IControl* list, const int32_t* indices, int32_t count) {
    ListViewControl* l = AsListView(list);
    if (!l) return false;
    l->FireViewUpdated(indices, count);
    return true;
}

bool FireImageEvent(KIV::IControl* source, void (KIV::IImageExEvent::*handler)(KIV::IControl*),
                    KIV::IControl* reported) {
    auto* control = dynamic_cast<ControlBase*>(source);
    if (!control) return false;
    FireOn(control, handler, reported);
    return true;
}

// --- Image list -----------------------------------------------------------------------------------

int32_t CImageList::LoadImageFile(const char16_t* path) {
    boost::shared_ptr<KIV::IImage> image = m_loader ? m_loader->LoadImage(path) : nullptr;
    if (!image) return -1;
    m_images.push_back(image);
    return static_cast<int32_t>(m_images.size() - 1);
}

boost::shared_ptr<KIV::IImage> CImageList::GetImage(int32_t index) {
    return index >= 0 && index < GetImageCount() ? m_images[static_cast<size_t>(index)] : nullptr;
}

// --- Kinds ----------------------------------------------------------------------------------------

std::unique_ptr<ControlBase> MakeAnimationControl(const std::u16string& kind, std::shared_ptr<const LayoutNode> node) {
    return std::make_unique<AnimationControl>(kind, std::move(node));
}

std::unique_ptr<ControlBase> MakeListViewControl(const std::u16string& kind, std::shared_ptr<const LayoutNode> node) {
    return std::make_unique<ListViewControl>(kind, std::move(node));
}

}  // namespace kiv
