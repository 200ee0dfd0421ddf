#include "profilepanels/setting/FaceLists.h"

#include <algorithm>

#include "core/files/HostPath.h"
#include "core/framework/Format.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IFaceImageList.h"
#include "platform/sdk/IRootViewLoader.h"

namespace {

constexpr const char16_t* kLayout = u"UI//changefacepanel.kiv";
constexpr const char16_t* kCellTemplate = u"Controll_FaceView";
constexpr const char16_t* kVipLink = u"HyperLink_VipAD";
constexpr uint32_t kLabelUnits = 128;
constexpr int32_t kSystemTab = 0;
constexpr int32_t kVipTab = 2;

struct ListLayout {
    const char16_t* tag;
    int32_t tab;
    const char16_t* control;
    const char16_t* countLabel;
    uint32_t caption;
    const char16_t* leftArrow;
    const char16_t* rightArrow;
    const char16_t* pageLabel;
    int32_t kind;
};

constexpr ListLayout kLayouts[FaceLists::kListCount] = {
    {u"_G", kSystemTab, u"ListView_GameFace", u"Label_GameFace", 36917, u"Button_LeftArrowGameFace",
     u"Button_RightArrowGameFace", u"Label_GameFaceArrowText", 0},
    {u"_R", kSystemTab, u"ListView_RecommendFace", u"Label_RecommendFace", 36895, u"Button_LeftArrowRecommendFace",
     u"Button_RightArrowRecommendFace", u"Label_RecommendFaceArrowText", 0},
    {u"_D", kVipTab, u"ListView_DynamicFace", u"Label_DynamicFace", 36896, u"Button_LeftArrowDynamicFace",
     u"Button_RightArrowDynamicFace", u"Label_DynamicFaceArrowText", 2},
    {u"_C", kVipTab, u"ListView_ClassicFace", u"Label_ClassicFace", 36897, u"Button_LeftArrowClassicFace",
     u"Button_RightArrowClassicFace", u"Label_ClassicFaceArrowText", 2},
};

// The ids of one list as far as the array holds them; a null array or a count below 1 is empty.
std::vector<int32_t> TakeIds(const PredefinedFaceIdArray& array, int32_t count) {
    if (!array.ids || count <= 0) return {};
    const size_t n = std::min(static_cast<size_t>(count), array.size);
    return std::vector<int32_t>(array.ids, array.ids + n);
}

int32_t Count(const std::vector<int32_t>& ids) { return static_cast<int32_t>(ids.size()); }

IEventProducer* ProducerOf(IFaceViewUIController* view) { return dynamic_cast<IEventProducer*>(view); }

}  // namespace

IPredefinedFaceProvider* FetchFaceProvider(FacePanelPort& port) {
    auto* images = dynamic_cast<IPredefinedImageProvider*>(port.GlobalObject(kPredefinedImageProviderGlobalId));
    IPredefinedFaceProvider* provider = images ? images->GetFaceProvider(0) : nullptr;
    if (provider && port.ProviderSink()) provider->AddEventSink(port.ProviderSink(), 0);
    return provider;
}

FaceLists::FaceLists(FacePanelPort& port) : m_port(port) {}

bool FaceLists::Fill(PredefinedFaceIdArray gameIds, int32_t gameCount, PredefinedFaceIdArray recommendedIds,
                     int32_t recommendedCount, PredefinedFaceIdArray dynamicIds, int32_t dynamicCount,
                     PredefinedFaceIdArray classicIds, int32_t classicCount, int32_t error) {
    if (error != 0) return false;
    auto* faceImages = dynamic_cast<IFaceImageList*>(m_port.GlobalObject(kFaceImageListGlobalId));
    if (!faceImages) return false;
    m_lists[kGame].ids = TakeIds(gameIds, gameCount);
    m_lists[kDynamic].ids = TakeIds(dynamicIds, dynamicCount);
    m_lists[kClassic].ids = TakeIds(classicIds, classicCount);
    // Only the recommended list carries profile face ids; the others are provider ids already.
    std::vector<int32_t> recommended = TakeIds(recommendedIds, recommendedCount);
    for (int32_t& id : recommended) id = static_cast<int32_t>(faceImages->GetFaceImage(static_cast<uint32_t>(id)));
    m_lists[kRecommended].ids = std::move(recommended);
    for (ListState& state : m_lists) state.page = 0;

    // A page opened while the loading page was up has empty grids: give them the new lists.
    for (int32_t list = 0; list < kListCount; ++list)
        if (KIV::IControl* page = TabPage(static_cast<List>(list))) BuildList(static_cast<List>(list), page);
    return true;
}

void FaceLists::BuildListPage(int32_t tab, KIV::IControl* page) {
    if (!page || (tab != kSystemTab && tab != kVipTab)) return;
    KIV::IControl*& kept = tab == kSystemTab ? m_systemPage : m_vipPage;
    if (kept == page) return;
    kept = page;
    const List first = tab == kSystemTab ? kGame : kDynamic;
    for (int32_t list = first; list < first + 2; ++list)
        if (!BuildList(static_cast<List>(list), page)) return;
    if (tab != kVipTab) return;
    (void)m_controlSinks.AddWeak(page->FindChild(kVipLink), m_port.HyperLinkSink());
    page->Relayout();
}

bool FaceLists::BuildList(List list, KIV::IControl* page) {
    const ListLayout& layout = kLayouts[list];
    ListState& state = m_lists[list];
    const int32_t n = Count(state.ids);
    if (!state.cellTemplate) {
        auto* loader = dynamic_cast<KIV::IRootViewLoader*>(m_port.GlobalObject(KIV::kRootViewLoaderId));
        KIV::IRootView* root = m_port.RootView();
        const std::u16string path = files::MakeHostPath(kLayout);
        boost::shared_ptr<KIV::IControl> cellTemplate;
        if (!loader || !root ||
            loader->LoadSubView(path.c_str(), root->GetRootControl(), cellTemplate, 1, kCellTemplate, layout.tag) !=
                1 ||
            !cellTemplate)
            return false;
        state.cellTemplate = cellTemplate;
    }

    KIV::IControl* found = page->FindChild(layout.control);
    if (auto* control = found ? found->GetInterface<KIV::IOptimizedListView>() : nullptr) {
        state.control = control;
        if (!state.view) {
            state.view = m_port.CreateFaceView();
            if (!state.view) {
                m_port.LogTraceLine(u"InitTablesUIController: Creat TablesUIController failed!");
                return false;
            }
            if (IEventProducer* producer = ProducerOf(state.view.get()))
                producer->AddWeakEventSink(m_port.FaceViewSink(), 0);
        } else {
            state.view->Uninitialize();  // a refill: the grid takes the new count
        }
        (void)state.view->Initialize(control, state.cellTemplate, layout.tag, std::min(kPageSize, n));
        control->Relayout();
    }

    if (KIV::IControl* label = page->FindChild(layout.countLabel)) {
        const std::u16string format = m_port.Text(layout.caption, kLabelUnits);
        char16_t text[kLabelUnits] = {};
        (void)crt::FormatTo(text, kLabelUnits, format.c_str(), n);
        label->SetText(text);
    }
    SetUpPager(list, page);
    LoadPictures(list);
    return true;
}

int32_t FaceLists::PageCount(List list) const {
    const int32_t n = Count(m_lists[list].ids);
    return (n + kPageSize - 1) / kPageSize;
}

int32_t FaceLists::ShownCount(List list) const {
    const int32_t n = Count(m_lists[list].ids);
    return std::max(0, std::min(kPageSize, n - m_lists[list].page * kPageSize));
}

KIV::IControl* FaceLists::TabPage(List list) const {
    return kLayouts[list].tab == kSystemTab ? m_systemPage : m_vipPage;
}

void FaceLists::SetUpPager(List list, KIV::IControl* page) {
    const ListLayout& layout = kLayouts[list];
    KIV::IControl* left = page->FindChild(layout.leftArrow);
    KIV::IControl* right = page->FindChild(layout.rightArrow);
    KIV::IControl* label = page->FindChild(layout.pageLabel);
    const int32_t pages = PageCount(list);
    if (pages <= 1) {
        for (KIV::IControl* control : {left, right, label})
            if (control) control->Hide(1);
        return;
    }
    for (KIV::IControl* arrow : {left, right}) {
        if (!arrow) continue;
        (void)m_controlSinks.AddWeak(arrow, m_port.ArrowSink());
        arrow->Show(1);
    }
    // A refill starts again from page 0, whatever an earlier list left the arrows at.
    if (left) left->Enable(0);
    if (right) right->Enable(1);
    if (label) {
        label->SetText(crt::Format(u"%d/%d", m_lists[list].page + 1, pages).c_str());
        label->Show(1);
    }
}

void FaceLists::OnArrowClick(KIV::IControl* control) {
    const char16_t* name = control ? control->GetName() : nullptr;
    if (!name) return;
    const std::u16string_view clicked(name);
    for (int32_t list = 0; list < kListCount; ++list) {
        const ListLayout& layout = kLayouts[list];
        const bool back = clicked == layout.leftArrow;
        if (!back && clicked != layout.rightArrow) continue;
        KIV::IControl* page = TabPage(static_cast<List>(list));
        if (!page) return;
        ListState& state = m_lists[list];
        const int32_t pages = PageCount(static_cast<List>(list));
        state.page = std::clamp(state.page + (back ? -1 : 1), 0, std::max(pages - 1, 0));
        if (KIV::IControl* left = page->FindChild(layout.leftArrow)) left->Enable(state.page != 0 ? 1 : 0);
        if (KIV::IControl* right = page->FindChild(layout.rightArrow)) right->Enable(state.page != pages - 1 ? 1 : 0);
        if (KIV::IControl* label = page->FindChild(layout.pageLabel))
            label->SetText(crt::Format(u"%d/%d", state.page + 1, pages).c_str());
        page->Relayout();
        page->Invalidate();
        if (state.view) state.view->ShowLoading(ShownCount(static_cast<List>(list)));
        LoadPictures(static_cast<List>(list));
        return;
    }
}

void FaceLists::LoadPictures(List list) {
    IPredefinedFaceProvider* provider = FetchFaceProvider(m_port);
    if (!provider) return;
    const ListState& state = m_lists[list];
    const int32_t shown = ShownCount(list);
    for (int32_t i = 0; i < shown; ++i) {
        boost::shared_ptr<KIV::IImage> picture;
        int32_t error = 0;
        provider->GetFaceImage(picture, state.ids[static_cast<size_t>(state.page * kPageSize + i)], error);
        if (error == 0 && picture && state.view) state.view->SetCellImage(i, false, picture);
    }
}

void FaceLists::OnImageReady(int32_t faceId, boost::shared_ptr<KIV::IImage> picture, int32_t error) {
    for (int32_t list = 0; list < kListCount; ++list) {
        const ListState& state = m_lists[list];
        auto it = std::find(state.ids.begin(), state.ids.end(), faceId);
        if (it == state.ids.end()) continue;
        const int32_t index = static_cast<int32_t>(it - state.ids.begin()) - state.page * kPageSize;
        // Only the first list holding the id gets it, and only when it is on the shown page.
        if (state.view && index >= 0 && index < ShownCount(static_cast<List>(list)))
            state.view->SetCellImage(index, error == -1, picture);
        return;
    }
}

std::optional<FaceChoice> FaceLists::OnFaceClicked(IFaceViewUIController* view, int32_t failed, int32_t index) {
    for (int32_t list = 0; list < kListCount; ++list) {
        ListState& state = m_lists[list];
        if (!view || state.view.get() != view) continue;
        if (index < 0 || index >= ShownCount(static_cast<List>(list))) return std::nullopt;
        const int32_t faceId = state.ids[static_cast<size_t>(state.page * kPageSize + index)];
        if (failed == 0) return FaceChoice{kLayouts[list].kind, faceId};
        view->SetCellImage(index, false, boost::shared_ptr<KIV::IImage>());
        if (IPredefinedFaceProvider* provider = FetchFaceProvider(m_port)) {
            boost::shared_ptr<KIV::IImage> picture;
            int32_t error = 0;
            provider->GetFaceImage(picture, faceId, error);
            // Usually the picture comes as an event; one already at hand is shown at once.
            if (error == 0 && picture) view->SetCellImage(index, false, picture);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

int32_t FaceLists::KindOf(int32_t faceId) const {
    for (int32_t list = 0; list < kListCount; ++list) {
        const std::vector<int32_t>& ids = m_lists[list].ids;
        if (std::find(ids.begin(), ids.end(), faceId) != ids.end()) return kLayouts[list].kind;
    }
    return -1;
}

void FaceLists::ForgetGrid(ListState& state) {
    if (!state.view) return;
    if (IEventProducer* producer = ProducerOf(state.view.get())) producer->RemoveWeakEventSink(m_port.FaceViewSink());
    state.view->Uninitialize();
    state.view.reset();
    state.control = nullptr;
}

void FaceLists::Teardown() {
    for (ListState& state : m_lists) ForgetGrid(state);
    m_controlSinks.Reset();
    m_systemPage = m_vipPage = nullptr;
}
