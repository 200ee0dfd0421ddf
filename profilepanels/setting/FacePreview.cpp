/*
 * Draws the chosen face into the preview controls, fills the history strip and fetches the user's
 * own pictures. Update reads the panel's shared choice state and picks the source: the predefined
 * face provider, or the collector for face types 1 and 2. Pictures and records may arrive late, so
 * the event handlers check that the news concerns what is shown and then run Update or
 * RefreshHistory again, which ask afresh instead of using the event's data. The state is only read
 * here; a history click returns a choice for the panel to apply.
 */
#include "profilepanels/setting/FacePreview.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/framework/Format.h"
#include "ownplayer/interfaces/IIdentoManager.h"
#include "platform/sdk/IFaceImageList.h"
#include "platform/sdk/IRootViewLoader.h"
#include "platform/sdk/KIVExtensions.h"

namespace {

constexpr KIV::ImageAnimationSettings kPreviewAnimation = {{0, 0, 0, 500, 500, 0, 0}};
constexpr KIV::ImageAnimationSettings kHistoryAnimation = {{1, 2, 2, 500, 500, 0, 0}};
constexpr int32_t kFrameSize = 32;
constexpr int32_t kBigFaceSize = 100;
constexpr int32_t kDrawStretched = 1;
constexpr uint32_t kPhotoKind = 2;  // the collector's kinds for face types 1 and 2
constexpr uint32_t kVideoKind = 4;

// Null both for a null control and for one without the drawing interface, so callers may pass the
// result of Find unchecked but must test what they get back.
KIV::IImageExDrawing* Drawing(KIV::IControl* control) { return dynamic_cast<KIV::IImageExDrawing*>(control); }

// An empty pointer counts as not animated, so UpdateBig can ask before it knows whether the
// provider had a picture.
bool IsAnimated(const boost::shared_ptr<KIV::IImage>& picture) {
    auto* animated = dynamic_cast<KIV::IAnimatedImage*>(picture.get());
    return animated && animated->IsAnimated();
}

// The frames of a record's strip, first to last; 0 when they are no run an int counts (backwards,
// or more than 2^31 - 1 of them): the provider's words are not trusted, and such a face shows still.
int32_t FrameCount(const PredefinedFaceInfo& face) {
    // Widened to 64 bits before subtracting, since the difference of two 32-bit values may not fit
    // 32. Frames 0 to 7 give 8, 5 to 4 gives 0, and 0 to 2147483647 would be 2^31 and gives 0 as
    // well. Callers animate only above 1, so a single frame also shows still.
    const int64_t count = int64_t{face.lastFrame} - face.firstFrame + 1;
    return count >= 1 && count <= INT32_MAX ? static_cast<int32_t>(count) : 0;
}

// Meant for records whose FrameCount is above 1; both callers check that first.
KIV::ImageFrameRecord Frames(const PredefinedFaceInfo& face) {
    KIV::ImageFrameRecord frames;
    frames.firstWord = face.word7;
    frames.secondWord = face.word8;
    frames.rateWord = face.word4;
    frames.frameCount = FrameCount(face);
    frames.frameWidth = kFrameSize;
    frames.frameHeight = kFrameSize;
    frames.strip = face.strip;
    return frames;
}

void Draw(KIV::IControl* image, const boost::shared_ptr<KIV::IImage>& picture, int32_t width, int32_t height) {
    KIV::IImageExDrawing* drawing = Drawing(image);
    if (!drawing) return;
    KIV::ImageDrawParam param;
    param.picture = picture;
    param.width = width;
    param.height = height;
    param.drawMode = kDrawStretched;
    drawing->DrawImage(param);
}

// The picture strip of a face record, framed as it was set up, on its first frame (word 7).
void ShowStrip(KIV::IControl* image, const PredefinedFaceInfo& face) {
    image->SetImage(face.strip);
    if (KIV::IImageExDrawing* drawing = Drawing(image)) drawing->SelectFrame(face.word7);
}

// SlotName(u"ImageEx_History", 3) gives "ImageEx_History_3". OnHistoryClick reads the slot back
// from such a name, so the two must change together.
std::u16string SlotName(const char16_t* base, int32_t slot) { return crt::Format(u"%s_%d", base, slot); }

// The decimal after the last "_" of a name; empty when there is none, it has other characters or
// it does not fit an i32.
std::optional<int32_t> NumberAfterLastUnderscore(std::u16string_view name) {
    const size_t at = name.rfind(u'_');
    if (at == std::u16string_view::npos || at + 1 >= name.size()) return std::nullopt;
    int64_t value = 0;
    for (char16_t c : name.substr(at + 1)) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
        // Tested after each digit, so value is at most 2^31 - 1 before the next multiplication and
        // the 64-bit arithmetic cannot overflow, however long the name. As a minus sign is refused
        // too, the result is never negative.
        if (value > INT32_MAX) return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

}  // namespace

FacePreview::FacePreview(FacePanelPort& port, const FaceLists& lists, const FaceChoiceState& state)
    : m_port(port), m_lists(lists), m_state(state) {}

FacePreview::~FacePreview() = default;

KIV::IControl* FacePreview::Find(const char16_t* name) const {
    KIV::IRootView* root = m_port.RootView();
    return root ? root->FindControl(name) : nullptr;
}

uint32_t FacePreview::OwnUin() {
    IIdentoManager* manager = m_port.IdentoManager();
    return manager ? manager->GetUin() : 0;
}

// --- Own pictures -------------------------------------------------------------------------------

boost::shared_ptr<KIV::IImage> FacePreview::OwnPicture(int32_t faceType) {
    if (faceType != 1 && faceType != 2) return {};
    // A reference into the array, so the assignment at the end fills the slot itself: index 0 for
    // the photo, 1 for the video picture. If loading gives an empty picture the slot stays empty
    // and the next call tries again.
    boost::shared_ptr<KIV::IImage>& cache = m_ownPictures[static_cast<size_t>(faceType - 1)];
    if (cache) return cache;
    auto* loader = dynamic_cast<KIV::IMemoryImageLoader*>(m_port.GlobalObject(KIV::kRootViewLoaderId));
    if (!loader) return {};
    if (!m_collector) {
        ICustomImageProviderCollector* collector = m_port.CreateCollector();
        if (!collector) {
            m_port.LogErrorLine(u"Create CustomImageProviderCollector Failed!");
            return {};
        }
        m_collector.Reset(m_port.HostContext(), collector);
        // Added only when the collector is created, so repeated calls do not register the sink
        // again. Its event leads through OnCustomImageReady and Update back into OwnPicture, which
        // then finds the bytes.
        if (IEvent* sink = m_port.CollectorSink()) collector->AddEventSink(sink, 0);
    }
    const uint32_t uin = OwnUin();
    // Preset because the return value of GetImageData is ignored: data and size alone tell whether
    // there is a picture.
    const void* data = nullptr;
    uint32_t size = 0;
    (void)m_collector->GetImageData(uin, uin, faceType == 1 ? kPhotoKind : kVideoKind, &data, &size);
    if (!data || size < 1) return {};  // the collector tells when the bytes are there
    cache = loader->LoadImageFromMemory(data, size);
    return cache;
}

void FacePreview::OnCustomImageReady(uint32_t owner, uint32_t kind, int32_t ok) {
    if (kind != kPhotoKind && kind != kVideoKind) return;
    const bool ofFaceType =
        (kind == kPhotoKind && m_state.faceType == 1) || (kind == kVideoKind && m_state.faceType == 2);
    // Redraws only if the picture is the user's own and of the type being previewed: kind 4
    // arriving while face type 1 is chosen changes nothing now. That picture is fetched when type
    // 2 is next previewed.
    if (owner == OwnUin() && ok != 0 && ofFaceType) Update();
}

// --- Preview ------------------------------------------------------------------------------------

void FacePreview::Update() {
    if (!m_port.RootView()) return;
    IPredefinedFaceProvider* provider = FetchFaceProvider(m_port);
    const int32_t type = m_state.faceType;
    // Fetched once for both the small and the middle preview. It is empty for type 0, which sends
    // UpdateSmall to the provider's record.
    const boost::shared_ptr<KIV::IImage> own = OwnPicture(type);
    UpdateSmall(provider, own);
    if (type == 0) {
        UpdateBig(provider);
    } else if (type == 1 || type == 2) {
        UpdateMid(provider, own);
    }
    if (KIV::IControl* panel = Find(u"Panel_FacePreView")) {
        panel->Relayout();
        panel->Invalidate();
    }
}

void FacePreview::UpdateSmall(IPredefinedFaceProvider* provider, const boost::shared_ptr<KIV::IImage>& own) {
    KIV::IControl* small = Find(u"ImageEx_SmallFace");
    if (!small) return;
    KIV::IImageExDrawing* drawing = Drawing(small);
    if (own) {
        // Takes away the strip and animation that a system face may have left on this control
        // before the own picture is drawn.
        small->SetImage(boost::shared_ptr<KIV::IImage>());
        if (drawing) drawing->ResetAnimation();
        Draw(small, own, own->GetWidth(), own->GetHeight());
        small->Invalidate();
        return;
    }
    boost::shared_ptr<PredefinedFaceInfo> face;
    if (provider) provider->GetFaceInfo(face, m_state.faceId);
    // Without a record the control keeps what it showed. OnFaceDownloaded runs Update again once
    // the record for this id has come.
    if (!face) return;
    if (FrameCount(*face) > 1) {
        const KIV::ImageFrameRecord frames = Frames(*face);
        if (drawing) drawing->SetAnimation(kPreviewAnimation, &frames);
        small->StartImageAnimation();
    } else {
        if (drawing) drawing->ResetAnimation();
        small->Invalidate();
    }
    ShowStrip(small, *face);
}

void FacePreview::UpdateBig(IPredefinedFaceProvider* provider) {
    if (KIV::IControl* box = Find(u"Box_BigFacePreview")) box->Show(1);
    if (KIV::IControl* big = Find(u"ImageEx_BigFace")) {
        boost::shared_ptr<KIV::IImage> picture;
        int32_t error = 0;
        // The error is not looked at: a failed request leaves picture empty, and the empty picture
        // is drawn and treated as a still one. OnLargeFaceImageReady repeats the update when the
        // picture comes.
        if (provider) provider->GetLargeFaceImage(picture, m_state.faceId, error);
        Draw(big, picture, kBigFaceSize, kBigFaceSize);
        KIV::IImageExDrawing* drawing = Drawing(big);
        if (IsAnimated(picture)) {
            if (drawing) drawing->SetAnimation(kPreviewAnimation, nullptr);
            big->StartImageAnimation();
        } else {
            if (drawing) drawing->ResetAnimation();
            big->Invalidate();
        }
    }
    // Showing one box and hiding the other here and in UpdateMid keeps the big and middle previews
    // from standing side by side when the face type changes.
    if (KIV::IControl* box = Find(u"Box_MidFacePreview")) box->Hide(1);
}

void FacePreview::UpdateMid(IPredefinedFaceProvider* provider, const boost::shared_ptr<KIV::IImage>& own) {
    if (KIV::IControl* box = Find(u"Box_MidFacePreview")) box->Show(1);
    if (KIV::IControl* mid = Find(u"ImageEx_MidFace")) {
        boost::shared_ptr<KIV::IImage> picture = own;
        int32_t error = 0;
        // While the own picture is not there yet, the provider's picture for the state's face id
        // fills in. If that is missing too, an empty picture is drawn with size 0 by 0.
        if (!picture && provider) provider->GetFaceImage(picture, m_state.faceId, error);
        Draw(mid, picture, picture ? picture->GetWidth() : 0, picture ? picture->GetHeight() : 0);
    }
    if (KIV::IControl* box = Find(u"Box_BigFacePreview")) box->Hide(1);
}

void FacePreview::ClearPictures() {
    // The middle image is left out because UpdateMid gives it no animation.
    for (const char16_t* name : {u"ImageEx_SmallFace", u"ImageEx_BigFace"})
        if (KIV::IImageExDrawing* drawing = Drawing(Find(name))) drawing->ResetAnimation();
}

void FacePreview::OnLargeFaceImageReady(int32_t faceId, int32_t error) {
    // An answer for a face that is no longer chosen is dropped, so quick changes of choice do not
    // cause needless redraws.
    if (error == 0 && faceId == m_state.faceId) Update();
}

void FacePreview::OnFaceDownloaded(const boost::shared_ptr<PredefinedFaceInfo>& face, int32_t error) {
    if (error != 0 || !face) return;
    const int32_t faceId = face->faceId;
    if (faceId == m_state.faceId) Update();
    // A face can be both the current choice and in the history; the two checks are independent, so
    // both places are refreshed.
    if (std::find(m_history.begin(), m_history.end(), faceId) == m_history.end()) return;
    m_port.LogTraceLine(crt::Format(u"Download 32 Face(%d) Succ, Update history face", faceId));
    RefreshHistory();
}

// --- History strip ------------------------------------------------------------------------------

void FacePreview::RefreshHistory() {
    IIdentoManager* manager = m_port.IdentoManager();
    auto* faceImages = dynamic_cast<IFaceImageList*>(m_port.GlobalObject(kFaceImageListGlobalId));
    // Returns before m_history is cleared, so a missing service leaves the old strip and its
    // clicks working. A null id array further down is different: it counts as an empty history and
    // hides all slots.
    if (!manager || !m_port.RootView() || !faceImages) return;
    uint32_t count = 0;
    const uint32_t* ids = manager->GetAvatarHistory(&count);
    if (!ids) count = 0;
    m_history.clear();
    for (uint32_t i = 0; i < count; ++i) {
        // The history stores the id after conversion by the face image list. Record lookups,
        // KindOf and the comparison in OnFaceDownloaded all use that converted id, while the log
        // line shows the raw one.
        m_history.push_back(static_cast<int32_t>(faceImages->GetFaceImage(ids[i])));
        m_port.LogTraceLine(crt::Format(u"History Faceid:%d", static_cast<int32_t>(ids[i])));
    }

    IPredefinedFaceProvider* provider = FetchFaceProvider(m_port);
    for (int32_t slot = 0; slot < kHistorySlots; ++slot) {
        KIV::IControl* box = Find(SlotName(u"Box_History", slot).c_str());
        if (slot >= static_cast<int32_t>(m_history.size())) {
            if (box) box->Hide(1);
            continue;
        }
        if (box) box->Show(1);
        KIV::IControl* image = Find(SlotName(u"ImageEx_History", slot).c_str());
        if (!image) continue;
        (void)m_historySinks.Add(image, m_port.HistoryImageSink());
        boost::shared_ptr<PredefinedFaceInfo> face;
        if (provider) provider->GetFaceInfo(face, m_history[static_cast<size_t>(slot)]);
        // The box is already visible at this point but its image is not touched. When the record
        // is downloaded, OnFaceDownloaded finds the id in m_history and refills the strip.
        if (!face) continue;
        KIV::IImageExDrawing* drawing = Drawing(image);
        if (FrameCount(*face) > 1) {
            const KIV::ImageFrameRecord frames = Frames(*face);
            if (drawing) drawing->SetAnimation(kHistoryAnimation, &frames);
        } else if (drawing) {
            drawing->StopAnimation();
        }
        ShowStrip(image, *face);
    }
    if (KIV::IControl* strip = Find(u"Box_History")) {
        strip->Relayout();
        strip->Invalidate();
    }
}

std::optional<FaceChoice> FacePreview::OnHistoryClick(KIV::IControl* control) {
    const char16_t* name = control ? control->GetName() : nullptr;
    if (!name || std::u16string_view(name).find(u"ImageEx_History") == std::u16string_view::npos) return std::nullopt;
    const std::optional<int32_t> slot = NumberAfterLastUnderscore(name);
    // Slots count from 0: with three faces in the history, "ImageEx_History_2" is the last that
    // gives a choice. The name "ImageEx_History" passes the search above but has no number, so it
    // gives none.
    if (!slot || *slot >= static_cast<int32_t>(m_history.size())) return std::nullopt;
    const int32_t faceId = m_history[static_cast<size_t>(*slot)];
    const int32_t kind = m_lists.KindOf(faceId);
    // KindOf gives -1 for a face it cannot place in a list; the panel's present kind is then kept,
    // so that the click does not reset it to "nothing chosen".
    return FaceChoice{kind == -1 ? m_state.kind : kind, faceId};
}

void FacePreview::Teardown() {
    m_historySinks.Reset();
    if (m_collector) {
        // The sink has to come off while the collector is still held; after Reset there is no
        // pointer left to remove it through. A later OwnPicture call for a picture not yet cached
        // would create a new collector.
        if (IEvent* sink = m_port.CollectorSink()) m_collector->RemoveEventSink(sink);
        m_collector.Reset();
    }
}
