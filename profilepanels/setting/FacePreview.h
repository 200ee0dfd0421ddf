#pragma once
// The preview of the chosen face (small picture always; the big one for system faces, the middle
// one for the own photo or video picture), the strip of the six recently used faces, and the own
// pictures from the custom image collector. Owned by the face picker panel, which forwards the
// events named below.
#include <array>
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/framework/HostObject.h"
#include "core/ui/ControlSinks.h"
#include "platform/sdk/ICustomImageProviderCollector.h"
#include "platform/sdk/IPredefinedImageProvider.h"
#include "platform/sdk/KIVControl.h"
#include "profilepanels/setting/FaceLists.h"
#include "profilepanels/setting/FacePanelPort.h"

class FacePreview {
public:
    static constexpr int32_t kHistorySlots = 6;

    // The state is the panel's and outlives this object; the lists give the kinds of history faces.
    FacePreview(FacePanelPort& port, const FaceLists& lists, const FaceChoiceState& state);
    FacePreview(const FacePreview&) = delete;
    FacePreview& operator=(const FacePreview&) = delete;
    ~FacePreview();

    // Shows the state's choice in "Panel_FacePreView".
    void Update();
    // Clears "ImageEx_SmallFace" and "ImageEx_BigFace" (Cancel and OK).
    void ClearPictures();

    // Reads the recently used faces again and refills the six slots.
    void RefreshHistory();
    // KIV::IImageExEvent::OnClick: a history slot holding a face gives the choice, which the
    // panel applies; other controls and empty slots give nothing.
    std::optional<FaceChoice> OnHistoryClick(KIV::IControl* control);

    // IPredefinedImageProviderEvent::OnPredefinedFaceDownloaded.
    void OnFaceDownloaded(const boost::shared_ptr<PredefinedFaceInfo>& face, int32_t error);
    // IPredefinedImageProviderEvent::OnLargeFaceImageReady.
    void OnLargeFaceImageReady(int32_t faceId, int32_t error);
    // ICustomImageProviderCollectorEvent::OnCustomImageReady.
    void OnCustomImageReady(uint32_t owner, uint32_t kind, int32_t ok);

    // The own photo (face type 1) or video picture (2), cached once it could be had; empty for
    // type 0 and while the collector has no bytes yet.
    boost::shared_ptr<KIV::IImage> OwnPicture(int32_t faceType);

    const std::vector<int32_t>& History() const { return m_history; }

    // Panel teardown, while the root view still lives: the history images lose the panel's sink;
    // the collector loses its sink and is released.
    void Teardown();

private:
    KIV::IControl* Find(const char16_t* name) const;
    uint32_t OwnUin();
    void UpdateSmall(IPredefinedFaceProvider* provider, const boost::shared_ptr<KIV::IImage>& own);
    void UpdateBig(IPredefinedFaceProvider* provider);
    void UpdateMid(IPredefinedFaceProvider* provider, const boost::shared_ptr<KIV::IImage>& own);

    FacePanelPort& m_port;
    const FaceLists& m_lists;
    const FaceChoiceState& m_state;
    std::vector<int32_t> m_history;                               // provider ids, as the own-player manager gave them
    std::array<boost::shared_ptr<KIV::IImage>, 2> m_ownPictures;  // photo, video picture
    HostObject<ICustomImageProviderCollector> m_collector;        // created on first use
    ControlSinks m_historySinks;                                  // on the history images of the panel's root view
};
