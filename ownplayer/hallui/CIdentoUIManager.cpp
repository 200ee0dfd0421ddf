/*
 * Runs the player's own face area in the hall window: the face image, the hover card, the friend
 * count and the platform box. Initialize stores the owner, copies its brief block, attaches the
 * sinks and creates the helper objects; events then refresh from that copy, which FullRefresh
 * renews. The pointer over the face drives two timers, one that opens the card and one that hides
 * it. Friend counts come from the social system, which is connected on the first refresh that
 * finds it. Uninitialize destroys the card and detaches the event sources.
 */
#include "ownplayer/hallui/CIdentoUIManager.h"

#include <boost/pointer_cast.hpp>

#include "ownplayer/hallui/HallUiCommon.h"
#include "platform/crt/WideFormat.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/IFaceImageList.h"
#include "platform/sdk/IHallNotifyService.h"
#include "platform/sdk/IRootViewLoader.h"
#include "platform/sdk/ISNSSystem.h"
#include "platform/sdk/KIVExtensions.h"
#include "social/interfaces/ISNSCrossQuery.h"
#include "social/interfaces/ISNSPlaymateProvider.h"

namespace {

// The custom-image collector's own numbering: kind 2 goes with face type 1, kind 4 with face type
// 2. CustomFaceImage and OnCustomImageReady must map between them in the same way.
constexpr uint32_t kCustomFaceKind = 2;
constexpr uint32_t kPhotoKind = 4;
constexpr int16_t kFriendsGroup = 1;
// The colour the face image shows through where it has this colour.
constexpr COLORREF kFaceColourKey = 0xFF00FF;
// The last argument of an image-ready notification that carries no image of its own.
constexpr uint32_t kNoImageReady = 0xFFFFFFFFu;
// The kind of VIP tips the hall main window shows.
constexpr int32_t kVipTipKind = 6;

}  // namespace

CIdentoUIManager::CIdentoUIManager() {
    // The hall may let its repository go first: its sink comes off only while it is still there.
    m_repository.RemoveOnlyIf([this](IEventProducer* repository) {
        // Both sides are compared as event producers, because that is the pointer type the sink
        // holder hands in.
        return ProducerOf(GetGlobalObject<IGameRepositoryManager>(kGameRepositoryGlobalId)) == repository;
    });
}

// The members undo themselves, in the order the release needs (see the header).
CIdentoUIManager::~CIdentoUIManager() = default;

int32_t CIdentoUIManager::OnRegister() {
    return m_identoGlobal.Subscribe(HostContext(), kIdentoManagerGlobalId) ? 1 : 0;
}

// Answers false without an owner or when the face area could not be built. In the second case the
// rest is still set up, so false does not mean that nothing was attached.
bool CIdentoUIManager::Initialize(void*, IIdentoManager* owner) {
    if (!owner) return false;
    m_pOwner = owner;
    // The copy has to come before the first face refresh, which takes the face id and the user id
    // from it.
    CopyBrief();
    m_ownerEvents.Observe(owner);

    if (auto* images = GetGlobalObject<IPredefinedImageProvider>(kPredefinedImageProviderGlobalId))
        m_imageSourceEvents.Observe(images->GetImageSource(0));

    // The image source is already observed at this point, because PredefinedFaceImage loads
    // through the source held by that sink.
    const bool faceArea = BuildFaceArea();
    if (faceArea) RefreshFaceImage(m_pOwner->GetFaceType());

    if (!m_startup) {
        IStartupObject* startup = nullptr;
        if (CreateModuleObject(kStartupObjectModule, kStartupObjectClassId, startup))
            m_startup.Reset(HostContext(), startup);
        else
            LogWarning(u"CIdentoUIManager::Initialize no start-up object of %s\n", kStartupObjectModule);
    }

    if (!m_colours.IsObserving()) m_colours.Observe(GetGlobalObject<ISkinColorManager>(kSkinColorManagerGlobalId));

    // The helper objects are created only if they aren't held yet, so a repeated call keeps the
    // existing ones. A failed creation is logged and leaves the feature out.
    if (!m_friendsEntry) {
        IGameFriendsEntryUI* entry = nullptr;
        if (CreateModuleObject(kModuleName, kGameFriendsEntryUIClassId, entry)) {
            m_friendsEntry.Reset(HostContext(), entry);
            m_friendsEntry->Initialize();
        } else {
            LogWarning(u"CIdentoUIManager::Initialize friends entry (0x%x) not available\n",
                       kGameFriendsEntryUIClassId);
        }
    }

    if (!m_vipTips) {
        IVipTipController* tips = nullptr;
        if (CreateModuleObject(kModuleName, kVipTipControllerClassId, tips)) {
            m_vipTips.Reset(HostContext(), tips);
            m_vipTips->Initialize(hallui::MainRootView(*this), kVipTipKind, m_pOwner->GetGameVipTipManager());
        } else {
            LogWarning(u"CIdentoUIManager::Initialize VIP tip controller (0x%x) not available\n",
                       kVipTipControllerClassId);
        }
    }

    m_faceMenu.Init(HostContext());
    m_faceMenu.Initialize();
    m_faceMenuEvents.Observe(&m_faceMenu);
    return faceArea;
}

// Succeeds only with both the face control and a created strip; otherwise the face gets no hover
// events. The platform box is handled either way, since it does not depend on the face.
bool CIdentoUIManager::BuildFaceArea() {
    KIV::IRootView* view = hallui::MainRootView(*this);
    m_faceControl = view ? view->FindControl(u"Image_Self_Face") : nullptr;
    if (!m_faceControl) LogWarning(u"CIdentoUIManager::BuildFaceArea no Image_Self_Face\n");

    int32_t created = 0;
    if (!m_strip) m_strip.Reset(CreateSharedObject<IIdentoUIController>(kModuleName, kIdentoUIControllerClassId));
    if (m_strip)
        created = m_strip->Create(view ? view->FindControl(u"Box_Idento") : nullptr, 1, nullptr, 1);
    else
        LogWarning(u"CIdentoUIManager::BuildFaceArea own-player strip (0x%x) not available\n",
                   kIdentoUIControllerClassId);

    const bool ok = m_faceControl && created != 0;
    if (ok) {
        m_faceControl->SetHoverNotify(1);
        m_faceEvents.Observe(m_faceControl);
    }

    auto* repository = GetGlobalObject<IGameRepositoryManager>(kGameRepositoryGlobalId);
    // If the data is ready already, the box is built at once rather than through the repository's
    // event. Without a repository neither happens.
    if (repository && repository->GetBaseDataStatus() == IGameRepositoryManager::kBaseDataReady) {
        m_platformBox.Build();
    } else if (repository && !m_repository.IsObserving()) {
        m_repository.Observe(repository);  // the box is built when the repository says its data is ready
    }
    return ok;
}

// The argument is not used: the command is formatted with a fixed 1.
void CIdentoUIManager::OpenSelfSetting(int32_t) {
    char16_t command[hallui::kSelfSettingCommandUnits] = {};
    crt::FormatTo(command, hallui::kSelfSettingCommandUnits, hallui::kSelfSettingCommand, 1);
    hallui::RunCommand(*this, command);
}

void CIdentoUIManager::Uninitialize() {
    // The card is destroyed only here: the release leaves it to its last reference.
    if (m_card) {
        // The card's sink comes off first, so nothing the card raises while it is being destroyed
        // gets back to this object.
        m_cardEvents.Reset();
        m_card->Destroy();
        m_card.reset();
    }
    m_vipTips.Reset();
    m_repository.Reset();
    m_platformBox.Uninitialize();
    m_faceEvents.Reset();
    m_imageSourceEvents.Reset();
    m_faceMenu.Uninitialize();
    m_faceMenuEvents.Reset();
    m_snsEvents.Reset();
    // Cleared together with its sink, because ConnectSocial takes a non-null pointer to mean that
    // it is already connected.
    m_sns = nullptr;
    m_crossQueryEvents.Reset();
    m_ownerEvents.Reset();
}

// --- Face image ------------------------------------------------------------------------------------

SelfFaceImage CIdentoUIManager::GetSelfFaceImage(SelfFaceImage* out) {
    SelfFaceImage answer;
    // The number is a raw address that carries no reference. The manager's own hold on the image
    // is its cache, which lasts until that entry is reset or replaced.
    if (m_pOwner) answer.image = reinterpret_cast<uintptr_t>(FaceImageFor(m_pOwner->GetFaceType()).get());
    if (out) *out = answer;
    return answer;
}

// Face types 1 and 2 try the player's own picture first; if that isn't available, or for any other
// type, the predefined face is used.
boost::shared_ptr<KIV::IImage> CIdentoUIManager::FaceImageFor(int32_t faceType) {
    if (faceType == 1 || faceType == 2) {
        boost::shared_ptr<KIV::IImage> custom = CustomFaceImage(faceType);
        if (custom) return custom;
    }
    return PredefinedFaceImage();
}

// The type must be 1 or 2, since it picks the cache slot by type - 1. An empty result is normal
// and makes FaceImageFor fall back to the predefined face.
boost::shared_ptr<KIV::IImage> CIdentoUIManager::CustomFaceImage(int32_t faceType) {
    auto* loader = GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId);
    if (!loader) return {};
    // A reference to the slot, so the image decoded at the end is stored for the next call.
    boost::shared_ptr<KIV::IImage>& cache = m_customFace[faceType - 1];
    if (cache) return cache;
    // The collector is created on the first need and observed right away, so that pictures
    // arriving later reach OnCustomImageReady.
    if (!m_collector) {
        ICustomImageProviderCollector* collector = nullptr;
        if (!CreateModuleObject(kCustomImageCollectorModule, kCustomImageCollectorClassId, collector)) {
            LogError(u"Create CustomImageProviderCollector Failed!\n");
            return {};
        }
        m_collector.Reset(HostContext(), collector);
        m_collectorEvents.Observe(collector);
    }
    const uint32_t uin = m_brief.Get<IdentoBriefInfo::Uin>();
    const void* data = nullptr;
    uint32_t size = 0;
    m_collector->GetImageData(uin, uin, faceType == 1 ? kCustomFaceKind : kPhotoKind, &data, &size);
    // No data yet is not logged as an error: once the picture is reported ready, the face is
    // refreshed and this runs again.
    if (!data || size < 1) return {};
    auto* memoryLoader = dynamic_cast<KIV::IMemoryImageLoader*>(loader);
    if (!memoryLoader) {
        LogWarning(u"CIdentoUIManager::CustomFaceImage the layout loader cannot decode images in memory\n");
        return {};
    }
    cache = memoryLoader->LoadImageFromMemory(data, size);
    return cache;
}

// Without the face list the face id itself serves as the image id. Loading and the check in
// OnImageReady both go through here, so they agree on the id.
uint32_t CIdentoUIManager::FaceImageIdOf(uint32_t faceId) {
    auto* faces = GetGlobalObject<IFaceImageList>(kFaceImageListGlobalId);
    return faces ? faces->GetFaceImage(faceId) : faceId;
}

boost::shared_ptr<KIV::IImage> CIdentoUIManager::PredefinedFaceImage() {
    if (!GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId)) return {};
    const uint32_t faceId = m_brief.Get<IdentoBriefInfo::FaceId>();
    LogTrace(u"[VipFace]上一次使用的头像id:%d, 这次刷新的头像id:%d", m_lastFaceId, static_cast<int32_t>(faceId));
    // The cached image is reused only while the face id is the one it was loaded for.
    if (m_predefinedFace && m_lastFaceId == static_cast<int32_t>(faceId)) return m_predefinedFace;
    // A failed load leaves 0, so the next refresh tries again.
    IPredefinedImageSource* source = m_imageSourceEvents.GetSource();
    const bool loaded = source && source->LoadImage(FaceImageIdOf(faceId), m_predefinedFace) > 0;
    m_lastFaceId = loaded ? static_cast<int32_t>(faceId) : 0;
    return m_predefinedFace;
}

void CIdentoUIManager::RefreshFaceImage(int32_t faceType) {
    if (!m_faceControl) return;
    boost::shared_ptr<KIV::IImage> image = FaceImageFor(faceType);
    // With no image at all the control keeps the picture it shows.
    if (!image) return;
    auto* animated = dynamic_cast<KIV::IAnimatedImage*>(image.get());
    auto* extended = dynamic_cast<KIV::IImageExControl*>(m_faceControl);
    // The animation is started or stopped to suit the new image; without the stop, a still picture
    // could inherit the running animation of the one before.
    if (animated && animated->IsAnimated()) {
        if (extended)
            extended->StartAnimation(1, 2, 2, 500, 500, 0, 0);
        else
            m_faceControl->StartImageAnimation();
    } else {
        m_faceControl->StopImageAnimation();
    }
    if (extended)
        extended->SetImageEx(image, image->GetWidth(), image->GetHeight(), 1, kFaceColourKey);
    else
        m_faceControl->SetImage(image);
}

// --- Hover card ------------------------------------------------------------------------------------

void CIdentoUIManager::SetFaceBackgroundStyle(bool hover) {
    KIV::IRootView* view = hallui::MainRootView(*this);
    KIV::IControl* background = view ? view->FindControl(kFaceBackground) : nullptr;
    if (!background) return;
    // A control without named styles keeps its look and is only repainted.
    if (auto* styled = dynamic_cast<KIV::INamedStyleControl*>(background))
        styled->SetStyleName(hover ? kFaceBackgroundHoverStyle : kFaceBackgroundStyle);
    background->Invalidate();
}

void CIdentoUIManager::OnPointerEnter() {
    SetFaceBackgroundStyle(true);
    // On by default, so a missing setting or store leaves the hover card enabled. Turned off, only
    // the background reacts to the pointer.
    int32_t hoverTips = 1;
    if (auto* config = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId))
        config->GetInt(u"Idento", u"HoverTips", &hoverTips, 1);
    if (hoverTips == 0) return;
    // Coming back before the close delay has run out keeps an open card open. An open countdown
    // that is already running is left alone, so a repeated enter does not delay the card.
    if (m_closeRunning) StopTimer(kCloseTimerId);
    if (!m_openRunning) StartTimer(kOpenTimerId, kOpenDelay);
}

void CIdentoUIManager::OnPointerLeave() {
    SetFaceBackgroundStyle(false);
    // A pointer that only passes over the face leaves before the open delay ends, and no card
    // appears.
    if (m_openRunning) StopTimer(kOpenTimerId);
    StartTimer(kCloseTimerId, kCloseDelay);
}

// Each timer id has its own holder; the timer is created on first use and reused afterwards. The
// running flag follows the result of Start, so a failed start does not look like a pending timer.
void CIdentoUIManager::StartTimer(uint32_t timerId, uint32_t milliseconds) {
    FactoryObject<ITimeout2>& timer = TimerHolder(timerId);
    if (!timer) {
        ITimeout2* created = nullptr;
        if (!CreateTimeout(created)) {
            LogError(u"CIdentoUIManager::StartTimer cannot create timer %u\n", timerId);
            return;
        }
        timer.Reset(created);
    }
    // Stopped first, so a restart counts the full delay again.
    timer->Stop();
    // The context names the interface the timer serves: the part that owns it, not the object's first part.
    IIdentoUIManager* context = this;
    const bool started = timer->Start(milliseconds, &m_timerSink, timerId, context) == 1;
    (timerId == kCloseTimerId ? m_closeRunning : m_openRunning) = started;
}

// The flag is cleared even if the timer was never created.
void CIdentoUIManager::StopTimer(uint32_t timerId) {
    if (ITimeout2* timer = Timer(timerId)) timer->Stop();
    (timerId == kCloseTimerId ? m_closeRunning : m_openRunning) = false;
}

void CIdentoUIManager::OnTimer(uint32_t timerId) {
    // The flags go down before the early return; otherwise a stale open flag would keep
    // OnPointerEnter from starting that timer again.
    if (timerId == kCloseTimerId) m_closeRunning = false;
    if (timerId == kOpenTimerId) m_openRunning = false;
    if (!m_faceControl) return;
    if (timerId == kCloseTimerId) {
        // Moving from the face onto the card counts as leaving the face, so the card would vanish
        // under the pointer without this check. OnPointerLeave starts the close delay anew until
        // the pointer has left the card as well.
        if (m_card && m_card->IsMouseOver()) {
            OnPointerLeave();  // still over the card: look again later
            return;
        }
        StopTimer(kCloseTimerId);
        if (m_card) m_card->HidePanel(1);
    } else if (timerId == kOpenTimerId) {
        StopTimer(kOpenTimerId);
        KIV::IRootView* view = hallui::MainRootView(*this);
        RECT rect;
        if (view) view->GetViewRect(&rect);
        OpenCard(rect.left + kCardOffsetX, rect.top + kCardOffsetY);
    }
}

// The first call creates the card, later ones show the existing card at the new position. Nothing
// opens while the busy flag is set.
void CIdentoUIManager::OpenCard(int32_t x, int32_t y) {
    if (m_busy || !hallui::MainRootView(*this)) return;
    if (m_card) {
        if (!m_card->ShowPlayer(true, nullptr, nullptr, 0, x, y))
            LogWarning(u"CIdentoUIManager::OpenCard ShowPlayer failed\n");
        return;
    }
    m_card = CreateSharedObject<IPlayerBriefPanelUIController>(kModuleName, kPlayerBriefPanelUIControllerClassId);
    if (!m_card) {
        LogWarning(u"CIdentoUIManager::OpenCard brief card (0x%x) not available\n",
                   kPlayerBriefPanelUIControllerClassId);
        return;
    }
    // Observed before Create, so events raised while the card is being built are not missed.
    m_cardEvents.Observe(m_card.get());
    if (!m_card->Create(nullptr, true, nullptr, nullptr, 0, 0, kBriefCardNoRoomKey, kBriefCardNoRoomKey, x, y))
        LogWarning(u"CIdentoUIManager::OpenCard Create failed\n");
}

void CIdentoUIManager::OnCardLostFocus() {
    if (!m_faceControl) return;
    KIV::IRootView* view = hallui::MainRootView(*this);
    auto* lobby = GetGlobalObject<ILobbyController>(kLobbyControllerGlobalId);
    POINT cursor;
    // If the cursor or the window can't be determined, the card stays as it is.
    if (!view || !lobby || !lobby->GetCursorPos(&cursor)) return;
    RECT window, client;
    view->GetViewRect(&window);
    view->GetClientRect(&client);
    const int32_t x = cursor.x - window.left;
    const int32_t y = cursor.y - window.top;
    // The card is hidden only when the focus went outside the client area. Right and bottom are
    // exclusive: with the window at 100 and a client width of 300, a cursor at 399 gives x = 299,
    // inside, and one at 400 gives 300, outside.
    if (x < client.left || x >= client.right || y < client.top || y >= client.bottom) HideIdentoUI();
}

void CIdentoUIManager::RefreshCard() {
    // A hidden card is left alone, so a data refresh never makes it pop up.
    if (m_card && m_card->IsPanelVisible()) (void)m_card->ShowPlayer(true, nullptr, nullptr, 0, -1, -1);
}

void CIdentoUIManager::HideIdentoUI() {
    if (m_card) m_card->HidePanel(0);
}

// Hides an open card and blocks new ones. ClearBusyFlag only lifts the block; the card returns
// with the next hover.
void CIdentoUIManager::SetBusyFlag() {
    HideIdentoUI();
    m_busy = true;
}

void CIdentoUIManager::ClearBusyFlag() { m_busy = false; }

void CIdentoUIManager::OnSelfFaceClicked() {
    // Clicks are ignored until OnIdentoReady has come in once.
    if (!m_identoReady) return;
    OpenSelfSetting(1);
}

// --- Friend count and refreshes --------------------------------------------------------------------

void CIdentoUIManager::ConnectSocial() {
    // Runs at each friend count refresh but connects once; while the social system isn't there,
    // the next refresh looks for it again.
    if (m_sns) return;
    m_sns = GetGlobalObject<ISNSSystem>(kSNSSystemGlobalId);
    if (!m_sns) return;
    m_snsEvents.Observe(m_sns);
    // The root hands out its cross query as an untyped pointer to an ISNSCrossQuery.
    m_crossQueryEvents.Observe(static_cast<ISNSCrossQuery*>(m_sns->GetSNSCrossQuery()));
}

void CIdentoUIManager::RefreshFriendCount() {
    ConnectSocial();
    if (!m_friendsEntry) return;
    // The count shown when the social system or its friends group can't be reached.
    int32_t count = 1;
    if (m_sns) {
        auto* group = static_cast<ISNSPlaymateProvider*>(m_sns->GetPlaymateProvider(kFriendsGroup));
        if (group) count = group->GetOnlineCount();
    }
    // A negative count would show as a ten-digit number.
    m_friendsEntry->SetFriendCount(count < 0 ? 0u : static_cast<uint32_t>(count));
}

// Overwrites the whole local copy, including a face id that OnHistoryFaceChanged has put there.
void CIdentoUIManager::CopyBrief() {
    if (m_pOwner) m_pOwner->GetBaseBlock128(m_brief.data());
}

void CIdentoUIManager::FullRefresh() {
    if (!m_pOwner) return;
    // First, because the predefined face is chosen by the face id in this copy.
    CopyBrief();
    RefreshCard();
    RefreshFriendCount();
    const AvatarProfileInfo* profile = nullptr;
    if (m_pOwner->GetAvatarProfile(&profile) > 0 && profile) RefreshCard();
    RefreshFaceImage(m_pOwner->GetFaceType());
}

// --- Event handlers --------------------------------------------------------------------------------

void CIdentoUIManager::IdentoSink::OnIdentoReady() {
    // Set before the refresh; from now on a click on the face opens the settings.
    owner().m_identoReady = true;
    owner().FullRefresh();
}

void CIdentoUIManager::IdentoSink::OnResourceResult(uint32_t result) {
    // Zero means success here. A failure changes nothing on screen, but the service is told the
    // result in both cases.
    if (result == 0) owner().FullRefresh();
    if (auto* service = owner().GetGlobalObject<IHallNotifyService>(kAvatarResultServiceGlobalId))
        service->Notify(result);
}

void CIdentoUIManager::IdentoSink::OnPhotoSettingChanged(uint32_t code, int32_t, int32_t faceType) {
    if (code == 0) owner().RefreshFaceImage(faceType);
}

void CIdentoUIManager::IdentoSink::OnHistoryFaceChanged(uint32_t result, const uint32_t* ids, int32_t count) {
    if (result != 0 || count <= 0 || !ids) return;
    // The first id of the history is taken as the current face and written into the local copy, so
    // the refresh does not have to wait for a new brief block.
    owner().m_brief.Set<IdentoBriefInfo::FaceId>(ids[0]);
    // Type 0 skips the custom pictures and goes straight to the predefined face.
    owner().RefreshFaceImage(0);
}

void CIdentoUIManager::CollectorSink::OnCustomImageReady(uint32_t uin, uint32_t kind, int32_t ok) {
    if (kind != kCustomFaceKind && kind != kPhotoKind) return;
    CIdentoUIManager& self = owner();
    // Pictures of other players and failed downloads are ignored.
    if (!self.m_pOwner || uin != self.m_pOwner->GetUin() || !ok) return;
    const int32_t faceType = kind == kCustomFaceKind ? 1 : 2;
    // A picture for the type not in use is ignored too, and the cache keeps its entry for that
    // type.
    if (faceType != self.m_pOwner->GetFaceType()) return;
    // The new data replaces whatever was cached for this type.
    self.m_customFace[faceType - 1].reset();
    self.RefreshFaceImage(faceType);
}

void CIdentoUIManager::SNSSink::OnUpdateRelationshipSuccess(uint32_t, uint16_t fromGroup, uint16_t toGroup) {
    // Either side counts, since a friend may have joined the group or left it.
    if (fromGroup == kFriendsGroup || toGroup == kFriendsGroup) owner().RefreshFriendCount();
}

void CIdentoUIManager::ImageSourceSink::OnImageReady(uint32_t imageId, uint32_t, boost::shared_ptr<KIV::IImage>,
                                                     uint32_t b) {
    CIdentoUIManager& self = owner();
    if (b == kNoImageReady || !self.m_pOwner) return;
    // Only the image of the current face matters. If its earlier load failed, PredefinedFaceImage
    // has kept 0 as the last id, so this refresh loads it again; the image handed in here is not
    // used.
    if (imageId != self.FaceImageIdOf(self.m_brief.Get<IdentoBriefInfo::FaceId>())) return;
    self.RefreshFaceImage(self.m_pOwner->GetFaceType());
}
