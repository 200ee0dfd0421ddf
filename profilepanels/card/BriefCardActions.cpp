#include "profilepanels/card/BriefCardActions.h"

#include <algorithm>
#include <array>
#include <boost/shared_ptr.hpp>
#include <string_view>
#include <vector>

#include "core/links/URLWithSignHelper.h"
#include "ownplayer/hallui/HallUiCommon.h"
#include "ownplayer/interfaces/IEscapeRateCleaner.h"
#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/interfaces/IPlayerDetailPanelManager.h"
#include "ownplayer/interfaces/IScoreCleaner.h"
#include "platform/crt/WideFormat.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/IGameRoom.h"
#include "platform/sdk/IGlobalObjectManager.h"
#include "platform/sdk/IHostContext.h"
#include "platform/sdk/IMainServerRoomCollection.h"
#include "platform/sdk/IMessengerService.h"
#include "platform/sdk/IStatReportCenter.h"
#include "platform/sdk/IZoneDataProvider.h"
#include "platform/sdk/StatReportInfo.h"
#include "profilepanels/interfaces/IPlayerInfoDataProxy.h"

namespace {

// The hall's globals as the shared own-player-area helpers ask for them.
struct HallLookup {
    IHostContext* host = nullptr;
    template <class T>
    T* GetGlobalObject(uint32_t id) const {
        IGlobalObjectManager* registry = host ? host->GetGlobalObjectManager() : nullptr;
        return registry ? dynamic_cast<T*>(registry->GetGlobalObject(id)) : nullptr;
    }
};

struct ClickName {
    BriefCardControlKind kind;
    const char16_t* name;
    BriefCardAction action;
};

// In the order the names are tried: the first whose whole length matches acts.
constexpr ClickName kClickNames[] = {
    {BriefCardControlKind::ImageButton, u"Btn_Close", BriefCardAction::Close},
    {BriefCardControlKind::ImageButton, u"Btn_ScoreCleaner", BriefCardAction::ScoreCleaner},
    {BriefCardControlKind::ImageButton, u"Btn_EscRateCleaner", BriefCardAction::EscapeRateCleaner},
    {BriefCardControlKind::CheckImageButton, u"Btn_ShowGameScore", BriefCardAction::GameScore},
    {BriefCardControlKind::CheckImageButton, u"Btn_ShowGameScore2", BriefCardAction::GameScore},
    {BriefCardControlKind::CheckImageButton, u"Btn_Garden", BriefCardAction::Garden},
    {BriefCardControlKind::CheckImageButton, u"Btn_Zone", BriefCardAction::Zone},
    {BriefCardControlKind::CheckImageButton, u"Btn_TelluInfo", BriefCardAction::MessengerInfo},
    {BriefCardControlKind::CheckImageButton, u"Btn_AddFriend", BriefCardAction::AddFriend},
    {BriefCardControlKind::HyperLink, u"HyperLink_NickName", BriefCardAction::DetailPanel},
    {BriefCardControlKind::HyperLink, u"HyperLink_Region", BriefCardAction::DetailPanel},
    {BriefCardControlKind::HyperLink, u"HyperLink_Glimvigor", BriefCardAction::Glimvigor},
    {BriefCardControlKind::HyperLink, u"HyperLink_Family", BriefCardAction::FamilyPage},
    {BriefCardControlKind::HyperLink, u"HyperLink_VideoCertification", BriefCardAction::VideoCertification},
    {BriefCardControlKind::HyperLink, u"HyperLink_GameStatus", BriefCardAction::GameStatus},
};

constexpr uint32_t kCardReportSource = 29;
constexpr uint32_t kGlimvigorReportSource = 19;
// Action numbers of the card's usage report.
constexpr int32_t kReportZone = 0;
constexpr int32_t kReportMessengerInfo = 1;
constexpr int32_t kReportAddFriend = 2;
constexpr int32_t kReportGarden = 5;

// The third key of the room look-up: any value.
constexpr uint32_t kAnyRoomValue = 0xFFFFFFFFu;
constexpr size_t kPageUnits = 1024;
constexpr size_t kGlimvigorUnits = 4096;
constexpr uint32_t kSignatureUnits = 300;
constexpr const char16_t* kGlimvigorDefault = u"lumora://openitemshop:itemid=-1,pageid=701000";
constexpr const char16_t* kUinPlaceholder = u"#UIN#";
constexpr const char16_t* kFamilyIdPlaceholder = u"#FAMILYID#";
constexpr int32_t kVideoCertificationPage = 3;
// The player's pages behind the maker's login-jump endpoint, escaped as its u1 value wants.
constexpr const char16_t* kGardenPage = u"https%3A%2F%2Fgarden.lumora.example%2Fgarden%2Findex.html%3Fuin%3D#UIN#";
constexpr const char16_t* kSocialSpacePage = u"http%3A%2F%2Fspace.lumora.example%2Fprofile%2F#UIN#";

uint32_t CardUin(const BriefCardContext& context) {
    return context.player ? context.player->Get<RoomPlayerInfo::Uin>() : 0;
}

void Log(const BriefCardContext& context, const std::u16string& line) {
    if (context.log) context.log(line);
}

std::u16string Decimal(uint32_t value) { return crt::Format(u"%u", value); }

void ReplaceEvery(std::u16string& text, std::u16string_view what, std::u16string_view with) {
    for (size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

std::u16string ConfigText(const HallLookup& hall, const char16_t* section, const char16_t* key, size_t units,
                          const char16_t* fallback) {
    auto* store = hall.GetGlobalObject<IClientDataFileAdapter>(hallui::kConfigurationGlobalId);
    if (!store) return fallback;
    std::vector<char16_t> buffer(units, u'\0');
    (void)store->GetStringDefault(section, key, buffer.data(), static_cast<uint32_t>(units), fallback);
    buffer[units - 1] = 0;
    return buffer.data();
}

void RunCommand(const HallLookup& hall, const std::u16string& command) {
    if (!command.empty()) hallui::RunCommand(hall, command.c_str());
}

IIdentoManager* Manager(const HallLookup& hall) { return hall.GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId); }

void Report(const HallLookup& hall, uint32_t source, std::initializer_list<int32_t> values) {
    IStatReportCenter* centre = hall.GetGlobalObject<IStatReportCenter>(kStatReportCenterGlobalId);
    if (!centre) return;
    StatReportInfo report;
    report.Start(source, source);
    report.SetValues(values);
    (void)centre->ReportData(report.data());
}

// The button report: time, own UIN, hall version, card UIN, action.
void ReportButton(const BriefCardContext& context, const HallLookup& hall, int32_t action) {
    IStatReportCenter* centre = hall.GetGlobalObject<IStatReportCenter>(kStatReportCenterGlobalId);
    if (!centre) return;
    IIdentoManager* manager = Manager(hall);
    Report(hall, kCardReportSource,
           {static_cast<int32_t>(centre->GetCurrentTime()), static_cast<int32_t>(manager ? manager->GetUin() : 0),
            static_cast<int32_t>(hallui::RunningLobbyVersion(hall)), static_cast<int32_t>(CardUin(context)), action});
}

// The game of the room of the card's keys (the hall's first look-up, else its second); false
// without such a room or without a player.
bool CardRoomGame(const BriefCardContext& context, const HallLookup& hall, uint32_t* gameId) {
    auto* rooms = hall.GetGlobalObject<IMainServerRoomCollection>(kMainServerRoomCollectionGlobalId);
    if (!rooms || !context.player) return false;
    IGameRoom* room = rooms->FindRoom(context.roomKeyA, context.roomKeyB, kAnyRoomValue);
    if (!room) room = rooms->FindRoomElsewhere(context.roomKeyA, context.roomKeyB, kAnyRoomValue);
    if (!room) return false;
    *gameId = room->GetGameId();
    return true;
}

void CleanScore(const BriefCardContext& context, const HallLookup& hall) {
    uint32_t gameId = 0;
    IIdentoManager* manager = Manager(hall);
    IScoreCleaner* cleaner = manager ? manager->GetScoreCleaner() : nullptr;
    if (!cleaner || !CardRoomGame(context, hall, &gameId)) return;
    auto* zones = hall.GetGlobalObject<IZoneDataProvider>(kZoneDataProviderGlobalId);
    IZoneData* zone = zones ? zones->GetZone(gameId) : nullptr;
    (void)cleaner->SetTargetFrom(zone ? zone->GetRootView() : hallui::MainRootView(hall));
    cleaner->CleanScore(static_cast<int16_t>(gameId), context.player->Get<RoomPlayerInfo::Score>());
}

void CleanEscapeRate(const BriefCardContext& context, const HallLookup& hall) {
    uint32_t gameId = 0;
    IIdentoManager* manager = Manager(hall);
    IEscapeRateCleaner* cleaner = manager ? manager->GetEscapeRateCleaner() : nullptr;
    if (!cleaner || !CardRoomGame(context, hall, &gameId)) return;
    cleaner->SetContext(gameId, context.roomKeyA, context.roomKeyB);
    (void)cleaner->UseEscapeRateCleaner(gameId, 1, context.player->Get<RoomPlayerInfo::EscapeRate>());
}

void ShowGameScore(const BriefCardContext& context, const HallLookup& hall) {
    if (!context.gameScoreView || !context.host) return;
    HostObject<IGameScoreView>& holder = *context.gameScoreView;
    if (!holder) {
        IObject* object = context.host->CreateObject(context.self, kGameScoreViewModule, kGameScoreViewClassId);
        auto* view = dynamic_cast<IGameScoreView*>(object);
        if (!view) {
            if (object) (void)context.host->ReleaseObject(object, 0);
            return;
        }
        holder.Reset(context.host, view);
        KIV::IRootView* main = hallui::MainRootView(hall);
        (void)view->Initialize(main ? main->GetNativeWindow() : nullptr);
    }
    (void)holder->ShowGameScore(CardUin(context));
}

std::u16string LoginJumpLink(IHostContext* host, const char16_t* escapedPage) {
    URLWithSignHelper sign;
    sign.SetSignHostContext(host);
    return u"https://" + sign.GetLoginJumpHost() + u"/jump?clientuin=$UIN$&clientkey=$SIG$&aid=7000201&keyindex=1&u1=" +
           escapedPage;
}

void OpenPlayerPage(const BriefCardContext& context, const HallLookup& hall, const char16_t* section,
                    const char16_t* key, const char16_t* escapedPage) {
    std::u16string address =
        ConfigText(hall, section, key, kPageUnits, LoginJumpLink(context.host, escapedPage).c_str());
    ReplaceEvery(address, kUinPlaceholder, Decimal(CardUin(context)));
    RunCommand(hall, address);
}

void Messenger(const BriefCardContext& context, const HallLookup& hall, bool addFriend) {
    auto* messenger = hall.GetGlobalObject<IMessengerService>(kMessengerServiceGlobalId);
    if (messenger) {
        const bool inRoom = context.mode == 3;
        const uint32_t uin = CardUin(context);
        const uint32_t mode = inRoom ? 0 : 1;
        const int32_t keyA = inRoom ? context.roomKeyA : -1;
        const int32_t keyB = inRoom ? context.roomKeyB : -1;
        (void)(addFriend ? messenger->AddFriend(uin, mode, keyA, keyB) : messenger->ShowInfo(uin, mode, keyA, keyB));
    }
    ReportButton(context, hall, addFriend ? kReportAddFriend : kReportMessengerInfo);
}

void OpenGlimvigorShop(const HallLookup& hall) {
    RunCommand(hall, ConfigText(hall, u"Glimvigor", u"action", kGlimvigorUnits, kGlimvigorDefault));
    IStatReportCenter* centre = hall.GetGlobalObject<IStatReportCenter>(kStatReportCenterGlobalId);
    if (centre) Report(hall, kGlimvigorReportSource, {static_cast<int32_t>(centre->GetCurrentTime())});
}

// Where the one text conversion of a family address lies, when the address is a format of exactly
// one integer conversion followed by exactly one plain text conversion ("%%" is no conversion).
struct FamilyFormat {
    size_t textAt = 0;   // the text conversion's first character
    size_t textEnd = 0;  // just past it
};

bool ReadFamilyFormat(std::u16string_view format, FamilyFormat* out) {
    enum class Kind { Integer, Text, Other };
    std::vector<Kind> kinds;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != u'%') continue;
        if (i + 1 < format.size() && format[i + 1] == u'%') {
            ++i;
            continue;
        }
        const size_t start = i++;
        bool decorated = false;  // flags, width or precision: a text conversion must be plain
        while (i < format.size() && std::u16string_view(u"-+ #0").find(format[i]) != std::u16string_view::npos) {
            decorated = true;
            ++i;
        }
        bool starred = false;  // a '*' would take an argument of its own
        while (i < format.size() &&
               ((format[i] >= u'0' && format[i] <= u'9') || format[i] == u'.' || format[i] == u'*')) {
            decorated = true;
            starred = starred || format[i] == u'*';
            ++i;
        }
        const size_t lengthAt = i;
        while (i < format.size() &&
               std::u16string_view(u"hlLwIjzt0123456789").find(format[i]) != std::u16string_view::npos)
            ++i;
        const std::u16string_view length = format.substr(lengthAt, i - lengthAt);
        const char16_t type = i < format.size() ? format[i] : u'\0';
        Kind kind = Kind::Other;
        if (!starred && std::u16string_view(u"diuxXo").find(type) != std::u16string_view::npos && type != u'\0')
            kind = Kind::Integer;
        else if (!starred && type == u's' && !decorated && (length.empty() || length == u"l" || length == u"w")) {
            kind = Kind::Text;
            out->textAt = start;
            out->textEnd = i + 1;
        }
        kinds.push_back(kind);
    }
    return kinds.size() == 2 && kinds[0] == Kind::Integer && kinds[1] == Kind::Text;
}

template <class Text>
void Wipe(Text& text) {
    volatile char16_t* p = text.data();
    for (size_t i = 0; i < text.size(); ++i) p[i] = 0;
}

// The mode-0 family page: the configured format filled with the card's UIN and the login key,
// opened only when the key lands inside an address on the login-jump host.
void OpenOwnFamilyPage(const BriefCardContext& context, const HallLookup& hall, const std::u16string& format,
                       const char16_t* key) {
    FamilyFormat shape;
    if (!ReadFamilyFormat(format, &shape)) {
        Log(context,
            u"PlayerBriefPanelUIController::OpenFamilyPage refused: [FamilyPage] url is not one integer "
            u"conversion followed by one text conversion");
        return;
    }
    std::u16string head = crt::Format(format.substr(0, shape.textAt).c_str(), CardUin(context));
    const std::u16string tail = crt::Format(format.substr(shape.textEnd).c_str());
    // Built in place so that no temporary copy of the key is left behind unwiped; room for an "s"
    // that makes an http address https.
    std::u16string address;
    address.reserve(head.size() + 1 + std::char_traits<char16_t>::length(key) + tail.size());
    address.append(head).append(key).append(tail);
    URLWithSignHelper sign;
    sign.SetSignHostContext(context.host);
    size_t schemeAt = 0;
    if (URLWithSignHelper::ClassifyJumpAddress(address, head.size(), sign.GetLoginJumpHost(), &schemeAt) ==
        URLWithSignHelper::JumpAddress::kHttp) {
        // The key crosses the network only encrypted: our own login-jump host serves https.
        head.insert(schemeAt + 4, 1, u's');
        Wipe(address);
        address.assign(head).append(key).append(tail);
    }
    if (address.size() > URLWithSignHelper::kMaxAddress ||
        !URLWithSignHelper::IsLoginJumpAddress(address, head.size(), sign.GetLoginJumpHost())) {
        Log(context,
            u"PlayerBriefPanelUIController::OpenFamilyPage refused: the login key would leave the "
            u"login-jump host");
    } else {
        RunCommand(hall, address);
    }
    Wipe(address);
}

void OpenFamilyPage(const BriefCardContext& context, const HallLookup& hall) {
    const std::u16string url = ConfigText(hall, u"FamilyPage", u"url", kPageUnits, u"");
    std::u16string url2011 = ConfigText(hall, u"FamilyPage", u"url2011", kPageUnits, u"");
    IIdentoManager* manager = Manager(hall);
    if (!manager) return;
    std::array<char16_t, kSignatureUnits> key{};
    if (!manager->GetSignatureHex(key.data(), static_cast<int32_t>(key.size()))) {
        Wipe(key);
        return;
    }
    key[key.size() - 1] = 0;
    if (context.mode == 0) {
        OpenOwnFamilyPage(context, hall, url, key.data());
    } else if (context.player) {
        ReplaceEvery(url2011, kFamilyIdPlaceholder, Decimal(context.player->FamilyId()));
        RunCommand(hall, url2011);
    }
    Wipe(key);
}

void EnterOrWatchGame(const BriefCardContext& context) {
    if (!context.proxy || !context.player) return;
    const uint16_t gameId = context.player->Get<RoomPlayerInfo::GameId>();
    switch (context.player->Get<RoomPlayerInfo::StatusKind>()) {
        case 1:
        case 2:
        case 3:
        case 5:
            (void)context.proxy->EnterPlayerGame(gameId, -1, u"");
            break;
        case 4:
        case 6:
            (void)context.proxy->WatchPlayerGame(gameId, context.player->Get<RoomPlayerInfo::StatusDetail>(), u"");
            break;
        default:
            break;
    }
}

}  // namespace

BriefCardAction MatchBriefCardClick(BriefCardControlKind kind, const std::u16string& name) {
    for (const ClickName& entry : kClickNames) {
        if (entry.kind != kind) continue;
        const std::u16string_view prefix(entry.name);
        if (name.compare(0, prefix.size(), prefix) == 0) return entry.action;
    }
    return BriefCardAction::None;
}

void ShowBriefCardPlayerDetail(const BriefCardContext& context) {
    IIdentoManager* manager = Manager(HallLookup{context.host});
    if (!manager) return;
    boost::shared_ptr<IPlayerDetailPanelManager> panels;
    manager->GetPlayerDetailPanelManager(panels);
    if (panels) panels->ShowPlayerDetailPanel(CardUin(context));
}

void RunBriefCardClick(const BriefCardContext& context, BriefCardControlKind kind, const std::u16string& name) {
    const HallLookup hall{context.host};
    switch (MatchBriefCardClick(kind, name)) {
        case BriefCardAction::None:
            break;
        case BriefCardAction::Close:
            if (context.hidePanel) context.hidePanel();
            break;
        case BriefCardAction::ScoreCleaner:
            CleanScore(context, hall);
            break;
        case BriefCardAction::EscapeRateCleaner:
            CleanEscapeRate(context, hall);
            break;
        case BriefCardAction::GameScore:
            ShowGameScore(context, hall);
            break;
        case BriefCardAction::Garden:
            OpenPlayerPage(context, hall, u"GardenData", u"GardenUrl", kGardenPage);
            ReportButton(context, hall, kReportGarden);
            break;
        case BriefCardAction::Zone:
            OpenPlayerPage(context, hall, u"PebbloData", u"PebbloUrl", kSocialSpacePage);
            ReportButton(context, hall, kReportZone);
            break;
        case BriefCardAction::MessengerInfo:
            Messenger(context, hall, false);
            break;
        case BriefCardAction::AddFriend:
            Messenger(context, hall, true);
            break;
        case BriefCardAction::DetailPanel:
            ShowBriefCardPlayerDetail(context);
            break;
        case BriefCardAction::Glimvigor:
            OpenGlimvigorShop(hall);
            break;
        case BriefCardAction::FamilyPage:
            OpenFamilyPage(context, hall);
            break;
        case BriefCardAction::VideoCertification:
            RunCommand(hall, crt::Format(hallui::kSelfSettingCommand, kVideoCertificationPage));
            break;
        case BriefCardAction::GameStatus:
            EnterOrWatchGame(context);
            break;
    }
}
