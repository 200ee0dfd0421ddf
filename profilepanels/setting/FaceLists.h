#pragma once
// The four predefined-face lists of the face picker (game, recommended, dynamic, classic, the
// order every lookup walks them), their list pages (tab 0: game and recommended, tab 2: dynamic
// and classic), paging by 24 faces and the pictures of the shown page. Owned by the panel, which
// forwards the provider's, the grids' and the arrows' events here.
#include <array>
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/ControlSinks.h"
#include "platform/sdk/IPredefinedImageProvider.h"
#include "platform/sdk/KIVControl.h"
#include "profilepanels/interfaces/IFaceViewUIController.h"
#include "profilepanels/setting/FacePanelPort.h"

// The face provider of global 0x70007 (kind 0), with the panel's provider sink added (cookie 0)
// each time it is fetched; null when the hall has none.
IPredefinedFaceProvider* FetchFaceProvider(FacePanelPort& port);

class FaceLists {
public:
    static constexpr int32_t kPageSize = 24;
    enum List : int32_t { kGame = 0, kRecommended = 1, kDynamic = 2, kClassic = 3, kListCount = 4 };

    explicit FaceLists(FacePanelPort& port);
    FaceLists(const FaceLists&) = delete;
    FaceLists& operator=(const FaceLists&) = delete;
    ~FaceLists() = default;

    // The provider's lists arrived. Answers false, changing nothing, on a non-zero error or
    // without the face image list (global 0x11001). A count is read only as far as its array
    // goes; a null array or a negative count is an empty list. List pages built before (while
    // the loading page was up) get their grids, labels, pagers and pictures again, from page 0.
    // Removing the loading page and building the selected tab's page stay with the panel.
    bool Fill(PredefinedFaceIdArray gameIds, int32_t gameCount, PredefinedFaceIdArray recommendedIds,
              int32_t recommendedCount, PredefinedFaceIdArray dynamicIds, int32_t dynamicCount,
              PredefinedFaceIdArray classicIds, int32_t classicCount, int32_t error);

    // Builds the two lists of tab 0 or tab 2 into its page (the sub-view just put into the page
    // map); other tabs, a null page or a page already built are left alone.
    void BuildListPage(int32_t tab, KIV::IControl* page);

    // A page arrow was clicked (KIV::IKivImageBtnEvent::OnClick); other controls are ignored.
    void OnArrowClick(KIV::IControl* control);

    // A cell picture arrived (IPredefinedImageProviderEvent::OnPredefinedImageReady): it goes to
    // the first list holding the id; only error -1 shows the failure image.
    void OnImageReady(int32_t faceId, boost::shared_ptr<KIV::IImage> picture, int32_t error);

    // A grid reported a click: a failed cell is asked for again (no choice); a face gives the
    // choice, which the panel applies. A view of no list or an index off the list gives nothing.
    std::optional<FaceChoice> OnFaceClicked(IFaceViewUIController* view, int32_t failed, int32_t index);

    // Kind 0 (game, recommended) or 2 (dynamic, classic) of the first list holding the id; -1 for none.
    int32_t KindOf(int32_t faceId) const;

    const std::vector<int32_t>& Ids(List list) const { return m_lists[list].ids; }
    int32_t CurrentPage(List list) const { return m_lists[list].page; }
    IFaceViewUIController* FaceView(List list) const { return m_lists[list].view.get(); }

    // Panel teardown, while the root view still lives (the grids and the arrows are its
    // controls' listeners): the grids lose the panel's sink and are detached and dropped; the
    // arrows and the VIP link lose the panel's sinks. Destroying the lists without it drops the
    // grids and takes the sinks off the controls.
    void Teardown();

private:
    struct ListState {
        std::vector<int32_t> ids;  // provider ids, in the provider's order
        int32_t page = 0;
        KIV::IOptimizedListView* control = nullptr;     // borrowed from the layout
        boost::shared_ptr<KIV::IControl> cellTemplate;  // kept for a refill
        boost::shared_ptr<IFaceViewUIController> view;  // the list's grid
    };

    int32_t PageCount(List list) const;
    // Cells on the shown page: min(24, n - page x 24), never below 0.
    int32_t ShownCount(List list) const;
    KIV::IControl* TabPage(List list) const;
    // False when the page is to be left half built (no cell template, no grid).
    bool BuildList(List list, KIV::IControl* page);
    void SetUpPager(List list, KIV::IControl* page);
    void LoadPictures(List list);
    void ForgetGrid(ListState& state);

    FacePanelPort& m_port;
    std::array<ListState, kListCount> m_lists;
    KIV::IControl* m_systemPage = nullptr;  // tab 0, borrowed from the page map
    KIV::IControl* m_vipPage = nullptr;     // tab 2
    ControlSinks m_controlSinks;            // the panel's sinks on the arrows and "HyperLink_VipAD"
};
