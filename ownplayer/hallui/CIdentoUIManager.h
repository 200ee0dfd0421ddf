/*
 * Turns events from the face control, the hover card, the two hover timers and the player, social
 * and image services into updates of the face picture, the card and the friend count. Nested sinks
 * receive those events and either ignore them or hand them to a private method of the manager.
 * Pointer events from the face and from the card end in the same enter and leave handlers, which
 * work through the timers, and the timer sink brings the expiry back with its id. Initialize comes
 * first and needs an owner; Uninitialize undoes it, and the member order covers a release without
 * it.
 */
#pragma once
// The own-player area of the hall main window: the own face with its hover card, the account
// menu, the friends button, the platform box, the own-player strip and the VIP tips. It owns no
// window: it finds named controls in the main window's root view and creates the sub-objects
// that draw the rest. Created by the own-player manager (class 0x9002), which forwards several
// of its operations here.
#include <boost/shared_ptr.hpp>
#include <cstdint>

#include "core/framework/GlobalSubscription.h"
#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "ownplayer/hallui/CIdentoPlatformBox.h"
#include "ownplayer/hallui/CSelfFaceMenuController.h"
#include "ownplayer/interfaces/IGameFriendsEntryUI.h"
#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/interfaces/IIdentoManagerEvent.h"
#include "ownplayer/interfaces/IIdentoUIController.h"
#include "ownplayer/interfaces/IIdentoUIManager.h"
#include "ownplayer/interfaces/IPlayerBriefPanelUIController.h"
#include "ownplayer/interfaces/IVipTipController.h"
#include "ownplayer/records/IdentoBriefInfo.h"
#include "platform/sdk/ICustomImageProviderCollector.h"
#include "platform/sdk/IFaceImageList.h"
#include "platform/sdk/IGameRepositoryManager.h"
#include "platform/sdk/IPredefinedImageProvider.h"
#include "platform/sdk/ISkinColorManager.h"
#include "platform/sdk/IStartupObject.h"
#include "platform/sdk/ITimeout2.h"
#include "platform/sdk/ITimeoutEvent2.h"
#include "platform/sdk/KIVControl.h"
#include "platform/sdk/KIVEvents.h"
#include "social/interfaces/ISNSCrossQueryEvent.h"
#include "social/interfaces/ISNSSystemEvent.h"

class ISNSSystem;

// The object's first part: the face click reaches the manager through it.
class ISelfFaceClickTarget {
public:
    virtual void OnSelfFaceClicked() = 0;

protected:
    // Protected and not virtual, so the manager cannot be deleted through this part.
    ~ISelfFaceClickTarget() = default;
};

// ISelfFaceClickTarget is the first base, so the IIdentoUIManager part has another address than
// the object. A pointer that travels as void* must be cast back to exactly the type it was made
// from; the timer context is the IIdentoUIManager address.
class CIdentoUIManager final : public ISelfFaceClickTarget,
                               public ILogicObjectImpl<kIdentoUIManagerClassId, 1, CIdentoUIManager, IIdentoUIManager> {
public:
    // Timer and TimerHolder compare with this id alone, so any other value selects the open timer.
    static constexpr uint32_t kCloseTimerId = 1;
    static constexpr uint32_t kOpenTimerId = 2;
    // Milliseconds the hover must last before the card appears: nothing at 199, the card at 200.
    static constexpr uint32_t kOpenDelay = 200;
    // Milliseconds of grace after the pointer leaves, enough to cross from the face to the card.
    // Leaving at 0 and reaching the card at 60 keeps it open.
    static constexpr uint32_t kCloseDelay = 100;
    // Offsets of the card from the main window's corner: a corner at 100,50 puts the card at
    // 106,143.
    static constexpr int32_t kCardOffsetX = 6;
    static constexpr int32_t kCardOffsetY = 93;
    static constexpr const char16_t* kFaceBackground = u"PanelSelfFaceBkg";
    static constexpr const char16_t* kFaceBackgroundStyle = u"MainUI_PanelSelfFaceBkg";
    static constexpr const char16_t* kFaceBackgroundHoverStyle = u"MainUI_PanelSelfFaceBkg_Hover";

    static constexpr const char16_t* kLogSwitch = kModuleName;
    static constexpr const char16_t* kLogCategory = u"CIdentoUIManager";
    CIdentoUIManager();
    ~CIdentoUIManager() override;

    // False does not mean that nothing was set up. A null owner is refused, but a strip that
    // cannot be created also gives false while the other subscriptions are live, so Uninitialize
    // is still due.
    bool Initialize(void* context, IIdentoManager* owner) override;
    void OpenSelfSetting(int32_t page) override;
    void Uninitialize() override;
    void Reserved8() override {}
    // Writes the answer to out and returns the same value. The image is the address of the picture
    // on the face control held as an integer, so it does not keep that picture alive. Without a
    // successful start both fields are zero.
    SelfFaceImage GetSelfFaceImage(SelfFaceImage* out) override;
    void HideIdentoUI() override;
    // Hides an open card at once and keeps hovering from showing it; after ClearBusyFlag a new
    // hover works again.
    void SetBusyFlag() override;
    void ClearBusyFlag() override;
    int32_t OnRegister() override;

    // Does nothing until OnIdentoReady has arrived; after that it sends the self-setting command.
    void OnSelfFaceClicked() override;

    // State for tests and the hall program's transcript.
    bool IsIdentoReady() const { return m_identoReady; }
    bool IsBusy() const { return m_busy; }
    int32_t LastFaceId() const { return m_lastFaceId; }
    uint32_t BriefFaceId() const { return m_brief.Get<IdentoBriefInfo::FaceId>(); }
    bool IsOpenTimerRunning() const { return m_openRunning; }
    bool IsCloseTimerRunning() const { return m_closeRunning; }
    ITimeout2* Timer(uint32_t timerId) const {
        return timerId == kCloseTimerId ? m_closeTimer.get() : m_openTimer.get();
    }
    CSelfFaceMenuController& FaceMenu() { return m_faceMenu; }
    CIdentoPlatformBox& PlatformBox() { return m_platformBox; }
    IIdentoManager* Owner() const { return m_pOwner; }

private:
    friend class CIdentoPlatformBox;

    // The card shares the face's handlers, so entering it stops a pending close and leaving it
    // starts one.
    class CardSink : public Sink<IPlayerBriefPanelUIControllerEvent> {
    public:
        using Sink::Sink;
        void OnPanelLostFocus() override { owner().OnCardLostFocus(); }
        void OnPanelMouseEnter() override { owner().OnPointerEnter(); }
        void OnPanelMouseLeave() override { owner().OnPointerLeave(); }
    };
    class IdentoSink : public Sink<IIdentoManagerEvent> {
    public:
        using Sink::Sink;
        void OnIdentoReady() override;
        void OnBaseInfoRefreshed() override { owner().FullRefresh(); }
        void OnStateValueChanged(uint32_t) override { owner().RefreshCard(); }
        void OnResourceInfoNotified(uint32_t) override { owner().RefreshCard(); }
        void OnValue64Changed(uint32_t, uint32_t, uint32_t) override { owner().RefreshCard(); }
        // Besides refreshing, passes the result on to the hall unchanged, zero and non-zero alike.
        void OnResourceResult(uint32_t result) override;
        // A non-zero code changes nothing. On success the face type is taken from the event,
        // because the owner may still answer the old one.
        void OnPhotoSettingChanged(uint32_t code, int32_t photoVisible, int32_t faceType) override;
        // A non-zero result is ignored; otherwise the first id becomes the current face, so {12,
        // 3} gives 12.
        void OnHistoryFaceChanged(uint32_t result, const uint32_t* ids, int32_t count) override;
    };
    class CollectorSink : public Sink<ICustomImageProviderCollectorEvent> {
    public:
        using Sink::Sink;
        // Acts only on the own uin and on the kind that belongs to the current face type: kind 2
        // for type 1, kind 4 for type 2.
        void OnCustomImageReady(uint32_t uin, uint32_t kind, int32_t ok) override;
    };
    class ColourSink : public Sink<IColorChangeEvent> {
    public:
        using Sink::Sink;
        void OnColorChanged(COLORREF) override {}
    };
    class SNSSink : public Sink<ISNSSystemEvent> {
    public:
        using Sink::Sink;
        // Group 1 is the one counted, so only a move out of it or into it matters: 1 to 2 and 3 to
        // 1 refresh the count, 2 to 3 does not.
        void OnUpdateRelationshipSuccess(uint32_t uin, uint16_t fromGroup, uint16_t toGroup) override;
    };
    class CrossQuerySink : public Sink<ISNSCrossQueryEvent> {
    public:
        using Sink::Sink;
        void OnNotifyStatus(uint32_t, uint32_t, uint32_t) override { owner().RefreshFriendCount(); }
        void OnStatusUpdateEnd() override { owner().RefreshFriendCount(); }
    };
    class TimerSink : public Sink<ITimeoutEvent2> {
    public:
        using Sink::Sink;
        void OnTimeout(uint32_t timerId) override { owner().OnTimer(timerId); }
    };
    class RepositorySink : public Sink<IGameRepositoryManagerEvent> {
    public:
        using Sink::Sink;
        void OnBaseDataIsReady() override { owner().m_platformBox.Build(); }
        void OnGameListChanged() override {}
    };
    class ImageSourceSink : public Sink<IPredefinedImageProviderEvent> {
    public:
        using Sink::Sink;
        // The id here is an image id, which can differ from the face id; compare it through
        // FaceImageIdOf.
        void OnImageReady(uint32_t imageId, uint32_t a, boost::shared_ptr<KIV::IImage> image, uint32_t b) override;
        void OnImageReloaded(uint32_t, boost::shared_ptr<KIV::IImage>) override {}
        void OnFaceListsReady(PredefinedFaceIdArray, int32_t, PredefinedFaceIdArray, int32_t, PredefinedFaceIdArray,
                              int32_t, PredefinedFaceIdArray, int32_t, int32_t) override {}
        void OnPredefinedFaceDownloaded(boost::shared_ptr<PredefinedFaceInfo>, int32_t) override {}
        void OnPredefinedImageReady(int32_t, boost::shared_ptr<KIV::IImage>, int32_t) override {}
        void OnLargeFaceImageReady(int32_t, boost::shared_ptr<KIV::IImage>, int32_t) override {}
        void OnImageRemoved(uint32_t, boost::shared_ptr<KIV::IImage>) override {}
    };
    class FaceSink : public Sink<KIV::IImageExEvent> {
    public:
        using Sink::Sink;
        void OnClick(KIV::IControl*) override { static_cast<ISelfFaceClickTarget&>(owner()).OnSelfFaceClicked(); }
        void OnDoubleClick(KIV::IControl*) override {}
        void OnMouseEnter(KIV::IControl*) override { owner().OnPointerEnter(); }
        void OnMouseLeave(KIV::IControl*) override { owner().OnPointerLeave(); }
    };
    // Hovering the menu button only highlights the face background; it starts no timer and opens
    // no card.
    class FaceMenuSink : public Sink<ISelfFaceMenuControllerEvent> {
    public:
        using Sink::Sink;
        void OnMenuButtonMouseEnter() override { owner().SetFaceBackgroundStyle(true); }
        void OnMenuButtonMouseLeave() override { owner().SetFaceBackgroundStyle(false); }
    };

    // Face area and face image.
    bool BuildFaceArea();
    // Type 0 gives the predefined face. A custom type falls back to the predefined face while its
    // data is still on the way or when there is no collector.
    boost::shared_ptr<KIV::IImage> FaceImageFor(int32_t faceType);
    boost::shared_ptr<KIV::IImage> CustomFaceImage(int32_t faceType);
    boost::shared_ptr<KIV::IImage> PredefinedFaceImage();
    void RefreshFaceImage(int32_t faceType);
    // Asks the hall's face list for the image of a face id. A list that adds 100 turns face 9 into
    // image 109, while with no list registered the face id itself serves.
    uint32_t FaceImageIdOf(uint32_t faceId);

    // Hover card.
    void OnPointerEnter();
    void OnPointerLeave();
    // When the close timer expires with the pointer over the card, the timer is started again;
    // otherwise the card is hidden.
    void OnTimer(uint32_t timerId);
    // Hides the card only if the cursor is outside the main window, so focus moving into that
    // window leaves it open.
    void OnCardLostFocus();
    // The first call creates the card, later calls show that same card again.
    void OpenCard(int32_t x, int32_t y);
    void RefreshCard();
    void StartTimer(uint32_t timerId, uint32_t milliseconds);
    void StopTimer(uint32_t timerId);
    FactoryObject<ITimeout2>& TimerHolder(uint32_t timerId) {
        return timerId == kCloseTimerId ? m_closeTimer : m_openTimer;
    }
    void SetFaceBackgroundStyle(bool hover);

    // Friend count and refreshes.
    void ConnectSocial();
    // Shows the online count of group 1, with 1 when there is no social service and 0 when the
    // count is negative.
    void RefreshFriendCount();
    void FullRefresh();
    void CopyBrief();

    // Sink parts first: every subscription below points at one of them.
    CardSink m_cardSink{this};
    IdentoSink m_identoSink{this};
    CollectorSink m_collectorSink{this};
    ColourSink m_colourSink{this};
    SNSSink m_snsSink{this};
    CrossQuerySink m_crossQuerySink{this};
    TimerSink m_timerSink{this};
    RepositorySink m_repositorySink{this};
    ImageSourceSink m_imageSourceSink{this};
    FaceSink m_faceSink{this};
    FaceMenuSink m_faceMenuSink{this};

    IIdentoManager* m_pOwner = nullptr;
    IdentoBriefInfo m_brief;
    bool m_identoReady = false;
    bool m_busy = false;
    KIV::IControl* m_faceControl = nullptr;
    // Minus one until a face has been tried, then the id of the face loaded, or 0 after a failed
    // load.
    int32_t m_lastFaceId = -1;
    ISNSSystem* m_sns = nullptr;
    bool m_closeRunning = false;
    bool m_openRunning = false;

    // From here on, members go in the reverse order of their declaration, which is the order of
    // the release: the global subscription first, the face images last.
    boost::shared_ptr<KIV::IImage> m_predefinedFace;
    boost::shared_ptr<KIV::IImage> m_customFace[2];
    boost::shared_ptr<IPlayerBriefPanelUIController> m_card;
    // Declared after m_card so that the subscription ends before the card it points to is let go;
    // m_faceMenuEvents and m_collectorEvents follow their sources for the same reason.
    ScopedSink<> m_cardEvents{&m_cardSink};
    CSelfFaceMenuController m_faceMenu;
    // The manager is still under construction here, so the box may keep the reference but must not
    // touch members declared further down.
    CIdentoPlatformBox m_platformBox{*this};
    ScopedSink<> m_faceMenuEvents{&m_faceMenuSink};

    // What Uninitialize undoes, in case it was not called.
    HostObject<IVipTipController> m_vipTips{[](IVipTipController* tips) { tips->Uninitialize(); }};
    ScopedSink<KIV::IControl> m_faceEvents{&m_faceSink};
    ScopedSink<IPredefinedImageSource> m_imageSourceEvents{&m_imageSourceSink};
    ScopedSink<> m_repository{&m_repositorySink};
    ScopedSink<> m_snsEvents{&m_snsSink};
    ScopedSink<> m_crossQueryEvents{&m_crossQuerySink};
    ScopedSink<> m_ownerEvents{&m_identoSink};

    HostObject<IGameFriendsEntryUI> m_friendsEntry{[](IGameFriendsEntryUI* entry) { entry->Uninitialize(); }};
    FactoryObject<ITimeout2> m_openTimer{[](ITimeout2* timer) { timer->Stop(); }};
    FactoryObject<ITimeout2> m_closeTimer{[](ITimeout2* timer) { timer->Stop(); }};
    SharedHostObject<IIdentoUIController> m_strip{[](IIdentoUIController* strip) { strip->Destroy(); }};
    HostObject<ICustomImageProviderCollector> m_collector;
    ScopedSink<> m_collectorEvents{&m_collectorSink};
    HostObject<IStartupObject> m_startup{[](IStartupObject* startup) { startup->Finish(); }};
    ScopedSink<> m_colours{&m_colourSink};
    // Must stay the last member: once it is gone, no global event can reach a manager whose other
    // members are already being destroyed.
    GlobalSubscription m_identoGlobal{&m_identoSink};
};
