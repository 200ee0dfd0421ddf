#pragma once
// What the brief player card does when one of its buttons or links is clicked. The card fills a
// BriefCardContext from its own state and hands every click (kind and control name) here; the
// control is matched by name prefix against the names of its kind, in table order.
//
//   BriefCardContext context;
//   context.host = HostContext();
//   context.self = ObjectPart();
//   context.mode = m_mode;
//   context.roomKeyA = m_roomKeyA;
//   context.roomKeyB = m_roomKeyB;
//   context.player = &m_player;
//   context.proxy = m_proxy;
//   context.gameScoreView = &m_gameScoreView;
//   context.hidePanel = [this] { HidePanel(0); };
//   context.log = [this](const std::u16string& line) { LogError(u"%s", line.c_str()); };
//   RunBriefCardClick(context, BriefCardControlKind::HyperLink, control->GetName());
#include <cstdint>
#include <functional>
#include <string>

#include "core/framework/HostObject.h"
#include "platform/sdk/IGameScoreView.h"
#include "platform/sdk/RoomPlayerInfo.h"

class IHostContext;
class IObject;
class IPlayerInfoDataProxy;

// Which kind of control was clicked: each kind is matched only against its own names.
enum class BriefCardControlKind : int32_t { ImageButton = 0, CheckImageButton = 1, HyperLink = 2 };

enum class BriefCardAction : int32_t {
    None,
    Close,
    ScoreCleaner,
    EscapeRateCleaner,
    GameScore,
    Garden,
    Zone,
    MessengerInfo,
    AddFriend,
    DetailPanel,
    Glimvigor,
    FamilyPage,
    VideoCertification,
    GameStatus,
};

struct BriefCardContext {
    IHostContext* host = nullptr;  // globals, the configuration store, the command executor
    IObject* self = nullptr;       // the card, as creator of the game-score view
    int32_t mode = 0;
    uint16_t roomKeyA = 0xFFFF;
    uint16_t roomKeyB = 0xFFFF;
    const RoomPlayerInfo* player = nullptr;  // the card's copy; its UIN is the card's UIN
    IPlayerInfoDataProxy* proxy = nullptr;   // borrowed, may be null
    // The card's game-score view, made on the first game-score click and kept by the card.
    HostObject<IGameScoreView>* gameScoreView = nullptr;
    std::function<void()> hidePanel;                 // HidePanel(0)
    std::function<void(const std::u16string&)> log;  // error lines; may be empty
};

// The action of a control: its name compared over the length of each name of its kind.
BriefCardAction MatchBriefCardClick(BriefCardControlKind kind, const std::u16string& name);

// Runs the action of the clicked control; nothing for an unknown one.
void RunBriefCardClick(const BriefCardContext& context, BriefCardControlKind kind, const std::u16string& name);

// The detail panel of the card's UIN (the nickname link and the avatar clicks).
void ShowBriefCardPlayerDetail(const BriefCardContext& context);
