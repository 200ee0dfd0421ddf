#pragma once
// The playmate info pane (class 0x9088): fills the brief card's player block from a playmate
// record, places the card beside the social panel's dialog, asks the hall's player-data service
// for the playmate's profile and shows the card again with it when the answer for that UIN comes
// while the card is up. The card is made on the first show and kept until Uninitialize. The card
// reaches back through this object's IPlayerInfoDataProxy: its game-status clicks join the
// playmate's game through the game proxy.
//
//   pane->Initialize(parent, dialog, gameProxy);
//   pane->ShowPlaymateInfo(playmate, -1, y, group);   // beside the dialog, then the request
//   ...                                                // the profile arrives: shown again in place
//   pane->Uninitialize();
#include <boost/shared_ptr.hpp>
#include <cstdint>

#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "ownplayer/interfaces/IPlayerBriefPanelUIController.h"
#include "platform/sdk/IPlayerInfoDataManager.h"
#include "profilepanels/interfaces/IPlayerInfoDataProxy.h"
#include "profilepanels/interfaces/PlaymateCardBlock.h"
#include "social/interfaces/PlaymateRecords.h"
#include "socialui/interfaces/IPlaymateInfoPanelDisplay.h"
#include "socialui/interfaces/IPlaymateInfoPanelDisplayEvent.h"

class CPlaymateInfoPaneDisplay final
    : public ILogicObjectImpl<
          kPlaymateInfoPaneDisplayClassId, 1, CPlaymateInfoPaneDisplay,
          IEventProducerImpl<CPlaymateInfoPaneDisplay, IPlaymateInfoPanelDisplayEvent, IPlaymateInfoPanelDisplay>>,
      public IPlayerInfoDataProxy {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CPlaymateInfoPaneDisplay";
    // The card's mode for a playmate, and how far inside the dialog's right edge it opens.
    static constexpr int32_t kCardMode = 1;
    static constexpr int32_t kInsideRightEdge = 3;
    // Byte 87 of the block as the card reads it: 'M' is male; the profile's gender word 2 is female.
    static constexpr uint8_t kFemale = 'F';
    static constexpr int32_t kFemaleGenderWord = 2;

    ~CPlaymateInfoPaneDisplay() override;

    bool Initialize(HWND parent, ISkinDlg* dialog, ISNSGameProxy* gameProxy) override;
    void Uninitialize() override;
    void ShowPlaymateInfo(ISNSPlaymate* playmate, int32_t x, int32_t y, int32_t groupIndex) override;
    void RefreshPlaymateInfo(ISNSPlaymate* playmate) override;
    void HideBriefPanel() override;
    uint32_t GetShownUin() override;
    void HideBriefPanelIfMouseAway() override;

    // What the card asks of its owner: only joining the shown game and the data request.
    const char16_t* GetGameName() override { return nullptr; }
    const char16_t* GetRankText(int32_t) override { return nullptr; }
    int32_t EnterPlayerGame(uint16_t gameId, int32_t detail, const char16_t* text) override;
    int32_t WatchPlayerGame(uint16_t gameId, int32_t detail, const char16_t* text) override;
    int32_t RequestPlayerData(uint32_t uin) override;
    const char16_t* GetEvaluationRankText(int16_t) override { return nullptr; }

private:
    class DataSink final : public Sink<IPlayerInfoDataManagerEvent> {
    public:
        using Sink::Sink;
        void OnGetPlayerInfo(const AvatarProfileInfo* record) override { owner().OnGetPlayerInfo(record); }
    };
    class CardSink final : public Sink<IPlayerBriefPanelUIControllerEvent> {
    public:
        using Sink::Sink;
        void OnPanelLostFocus() override { owner().HideBriefPanel(); }
        void OnPanelMouseEnter() override {}
        void OnPanelMouseLeave() override {}
    };

    void FillBlock(ISNSPlaymate* playmate);
    void ShowCard(int32_t x, int32_t y);
    bool CardVisible() const { return m_card && m_card->IsPanelVisible(); }
    int32_t JoinShownGame();
    void OnGetPlayerInfo(const AvatarProfileInfo* record);

    DataSink m_dataSink{this};
    CardSink m_cardSink{this};

    ISNSGameProxy* m_pGameProxy = nullptr;  // borrowed, from Initialize
    ISkinDlg* m_pDialog = nullptr;          // the social panel's dialog, borrowed
    HWND m_parent = nullptr;
    PlaymateCardBlock m_block;                         // the block last filled; its UIN is the shown one
    GameStatusEntry m_gameStatus;                      // the shown playmate's first game status
    IPlayerInfoDataManager* m_pDataManager = nullptr;  // borrowed global, between Initialize and Uninitialize

    // Released in reverse order: the sinks come off before the card reference goes.
    boost::shared_ptr<IPlayerBriefPanelUIController> m_card;
    ScopedSink<> m_cardEvents{&m_cardSink};
    ScopedSink<> m_dataEvents{&m_dataSink};
};
