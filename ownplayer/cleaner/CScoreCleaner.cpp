/*
 * Runs the three ways a player can clear a negative score: a free cleaning, a held cleaner item,
 * or a purchase from the shop. Initialize asks for both counts, and CleanScore later picks the way
 * from them, so it does nothing until both have arrived and a target window is set. The two uses
 * follow one path: check the score, ask in the VIP box, send through a lazily created protocol
 * handler, then take the new count from the answer and fire an event. Giving up fires the same
 * event with a locally built record. Every box goes through RunVipBox, whose result decides what
 * happens next.
 */
#include "ownplayer/cleaner/CScoreCleaner.h"

#include <algorithm>

#include "core/framework/HostObject.h"
#include "core/links/URLWithSignHelper.h"
#include "ownplayer/cleaner/CleanerAnswers.h"
#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/interfaces/ISelfVipInfoHelper.h"
#include "ownplayer/interfaces/IVipInfoHelper.h"
#include "platform/crt/WideFormat.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/ICommandExecutor.h"
#include "platform/sdk/IHallValue.h"
#include "platform/sdk/IHotKeyManager.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "platform/sdk/IRootViewLoader.h"
#include "platform/sdk/ISNSSystem.h"
#include "platform/sdk/IVipMsgBox.h"
#include "platform/winfile/FileSystem.h"

namespace {
constexpr const char16_t* kWendrop = u"Wendrop.dll";
constexpr const char16_t* kShopName = u"BuyItemFromSingleItemPanelShop";
constexpr const char16_t* kVipBoxLayout = u"UI\\VipMsgBox.kiv";
constexpr const char16_t* kLuxuryImage = u"common\\icon\\luxury.bmp";
constexpr uint32_t kLineUnits = 128;  // one line of the button tip, 127 characters
// The purchase pop-up opened from the cleaner tip's first button, unless the store has another.
constexpr const char16_t* kOpenVipSection = u"QuellisVipOption";
constexpr const char16_t* kOpenVipKey = u"ScoreCleanerDialogOpenVipUrl";

// An absent store leaves the zeroed buffer empty, and an empty stored value looks the same, so
// both end in the fallback. The result is therefore empty only if the fallback itself is.
std::u16string ReadHost(IClientDataFileAdapter* store, const char16_t* section, const char16_t* key,
                        const char16_t* fallback) {
    char16_t host[260] = {};
    if (store) store->GetStringDefault(section, key, host, 260, fallback);
    host[259] = 0;
    return host[0] ? std::u16string(host) : std::u16string(fallback);
}

// The default pop-up goes to the configured login-jump host and VIP portal, as every other link.
std::u16string OpenVipDefault(IClientDataFileAdapter* store) {
    // The address in u1 is percent-encoded because it is itself a query value: a bare & or =
    // inside it would be read as part of the outer address. $UIN$ and $SIG$ are passed on as they
    // stand; nothing here replaces them.
    return u"lumora://openembedwebdialog:Caption=开通会员,Height=535,Width=500,URL= https://" +
           ReadHost(store, URLWithSignHelper::kHostSection, URLWithSignHelper::kHostKey,
                    URLWithSignHelper::kDefaultLoginJumpHost) +
           u"/jump?clientuin=$UIN$&clientkey=$SIG$&aid=7000201&keyindex=1&u1=https%3A%2F%2F" +
           ReadHost(store, kVipLinkSection, kVipPortalHostKey, kDefaultVipPortalHost) +
           u"%2Fqd_pop_15%2Fpay_pop_all.html%3Frefer%3DOXA.HALL.CLEAN.USETIPSBUTTON%26ADTAG%3D"
           u"OXA.HALL.CLEAN.USETIPSBUTTON";
}

// String ids.
constexpr uint32_t kTextUseFree = 465;
constexpr uint32_t kTextUseItem = 466;
constexpr uint32_t kTextCleaned = 467;
constexpr uint32_t kTextNotNegative = 468;
constexpr uint32_t kTextFreeUseFailed = 57977;
constexpr uint32_t kTextLuxuryTitle = 469;
constexpr uint32_t kTextOk = 53249;
constexpr uint32_t kTextCancel = 53250;
constexpr uint32_t kTextTipOpenVip = 38056;
constexpr uint32_t kTextTipBuy = 452;
constexpr uint32_t kTextItemsHeld = 518;
constexpr uint32_t kTextItemsUnknown = 517;
constexpr uint32_t kTextTipsBase = 519;
constexpr uint32_t kTextTipsNoMember = 520;
constexpr uint32_t kTextFreeUnknown = 464;
constexpr uint32_t kTextNoFreeLeft = 461;
constexpr uint32_t kTextFreeLeft = 460;

// The click-report tag of the luxury link in the VIP box.
constexpr int32_t kLuxuryTipTag = 19;

// Kinds of the VIP box.
constexpr int32_t kKindOneButton = 2;
constexpr int32_t kKindQuestion = 3;
constexpr int32_t kKindResult = 4;

// Cuts by UTF-16 units, not by characters; a shorter text comes back unchanged.
std::u16string Limit(std::u16string text, size_t units) {
    if (text.size() > units) text.resize(units);
    return text;
}
}  // namespace

// A close-all value of 0 or below allows the luxury offers, so 0 and -1 allow them and 1 does not;
// without a helper they stay off. The value is read once here and kept for the object's later
// boxes and tips. The item query goes out even for uin 0, while the free count needs a player.
bool CScoreCleaner::Initialize(uint32_t uin) {
    m_uin = uin;
    ISelfVipInfoHelper* helper = VipHelper();
    m_luxuryAllowed = helper && helper->GetCloseAllLuxury() <= 0;
    QueryItemCount();
    if (m_uin) QueryFreeCount();
    return true;
}

// --- Counts ---------------------------------------------------------------------------------------

void CScoreCleaner::QueryItemCount() {
    // Kept in a member because OnItemQueryResponse needs the same manager to turn the answered
    // item id into an item object.
    m_pItemDataManager = GetGlobalObject<IItemDataManager>(kItemDataManagerGlobalId);
    if (!m_pItemDataManager) {
        LogWarning(u"CScoreCleaner::GetEraserItemCount no item data manager");
        return;
    }
    LogTrace(u"CScoreCleaner::GetEraserItemCount");
    const std::u16string query = crt::Format(u"itemid=%d", static_cast<int32_t>(kCleanerItemId));
    uint32_t request = kNoRequest;
    if (m_pItemDataManager->Query(&request, query.c_str(), &m_itemQuerySink))
        m_itemQueryRequest = request;
    else
        LogWarning(u"CScoreCleaner::GetEraserItemCount the query did not start");
}

// Takes the answer as a signal, not as the source of the count: the number is read from the item
// object, which is then watched so that later changes reach OnItemChanged.
void CScoreCleaner::OnItemQueryResponse(uint32_t cookie, int32_t error, uint32_t reserved, uint32_t count,
                                        const ItemQueryEntry* items) {
    (void)reserved;
    LogTrace(u"CScoreCleaner::OnItemQueryResponse");
    LogTrace(u"eResult:%d lpszResult:%s", error, u"");
    // Clamped before narrowing, since a plain cast would turn 40000 into a negative number and
    // 65536 into 0, and the check below would drop a filled answer as empty.
    const int16_t itemNumber = static_cast<int16_t>(std::min<uint32_t>(count, 0x7FFF));
    LogTrace(u"shItemNum:%d", itemNumber);
    // The second test matters when no query is pending: a cookie equal to kNoRequest would
    // otherwise match the idle value.
    if (cookie != m_itemQueryRequest || m_itemQueryRequest == kNoRequest || itemNumber < 1 || !items) return;
    // The object lookup is a separate interface of the manager, reached by a cross-cast; a manager
    // without it gives null and ends in the warning below.
    auto* objects = dynamic_cast<IItemDataObjects*>(m_pItemDataManager);
    IItemData* item = objects ? objects->GetItemData(items[0].itemId) : nullptr;
    if (!item) {
        LogWarning(u"CScoreCleaner::OnItemQueryResponse no item object for item %u", items[0].itemId);
        return;
    }
    // A new item object takes the sink from the one watched before.
    if (!m_item.IsObserving(item)) m_item.Observe(item);
    m_itemCount = item->GetCount();
    m_itemCountKnown = 1;
    // Forgetting the request makes a repeated answer fail the cookie check, so the event is not
    // fired twice for one query.
    m_itemQueryRequest = kNoRequest;
    FireEvent(&IScoreCleanerEvent::OnItemQueryResponse, m_itemCount);
}

// Changes are taken from the watched item alone. The count also becomes known here, so a change
// can supply it without a query answer.
void CScoreCleaner::OnItemChanged(IItemData* item) {
    if (!item || !m_item.IsObserving(item)) return;
    m_itemCountKnown = 1;
    m_itemCount = item->GetCount();
    FireEvent(&IScoreCleanerEvent::OnItemQueryResponse, m_itemCount);
}

// Overrides the count without firing an event or touching the watched item, and marks it known,
// which CleanScore requires.
int32_t CScoreCleaner::SetItemCount(int32_t count) {
    m_itemCount = count;
    m_itemCountKnown = 1;
    return count;
}

void CScoreCleaner::QueryFreeCount() {
    auto* handler = Handler(m_queryFree, wendrop::kQueryFreeScoreCleanerClassId);
    if (handler) handler->SendRequest(m_uin, kRequestTimeoutMilliseconds);
}

// A record that cannot be read in full is dropped before anything is changed or fired. A complete
// one is always passed to the listeners, but a nonzero result leaves the count alone: result 5
// with count 9 fires the event and stores nothing.
void CScoreCleaner::OnQueryFreeAnswer(const void* answer, uint32_t length) {
    FreeScoreCleanerQueryAnswer record;
    if (!cleaner::ReadAnswerRecord(answer, length, &record)) {
        LogError(u"CScoreCleaner::OnResponseQueryFreeScoreCleaner short answer of %u bytes", length);
        return;
    }
    if (record.Get<FreeScoreCleanerQueryAnswer::Result>() == 0) {
        m_freeCountKnown = 1;
        m_freeCount = record.Get<FreeScoreCleanerQueryAnswer::FreeCount>();
    }
    FireEvent(&IScoreCleanerEvent::OnResponseQueryFreeScoreCleaner, &record);
}

// --- Uses -----------------------------------------------------------------------------------------

void CScoreCleaner::UseFreeScoreCleaner(int16_t gameId, int32_t count, int32_t score) {
    // Without a player nothing is shown, sent or fired, so a caller gets no event to wait for.
    if (!m_uin) return;
    const std::u16string question = Text(kTextUseFree);
    // Zero counts as not negative: -1 goes on to the question, 0 ends here with a tip and the
    // give-up event.
    if (score >= 0) {
        ShowCleanerTip(Text(kTextNotNegative).c_str(), kKindOneButton);
        FireFreeGiveUp();
        return;
    }
    // Anything but the first button is a refusal, including a box that could not be shown, because
    // RunVipBox then answers -1.
    if (!ShowVipMsgBox(question.c_str(), kKindQuestion)) {
        FireFreeGiveUp();
        return;
    }
    // The count is not lowered here; the new value comes with the answer in OnUseFreeAnswer.
    auto* handler = Handler(m_useFree, wendrop::kUseFreeScoreCleanerClassId);
    if (handler) handler->SendRequest(m_uin, gameId, count, kRequestTimeoutMilliseconds);
}

// Unlike the query answer, this one replaces the free count even when the use failed. With 2
// cleanings known, an answer of result 3 and count 1 leaves 1 and shows the failure text.
void CScoreCleaner::OnUseFreeAnswer(const void* answer, uint32_t length) {
    FreeScoreCleanerUseAnswer record;
    if (!cleaner::ReadAnswerRecord(answer, length, &record)) {
        LogError(u"CScoreCleaner::OnResponseUseFreeScoreCleaner short answer of %u bytes", length);
        return;
    }
    m_freeCountKnown = 1;
    m_freeCount = record.Get<FreeScoreCleanerUseAnswer::FreeCount>();
    const bool ok = record.Get<FreeScoreCleanerUseAnswer::Result>() == 0;
    ShowCleanerTip(Text(ok ? kTextCleaned : kTextFreeUseFailed).c_str(), kKindResult);
    FireEvent(&IScoreCleanerEvent::OnResponseUseFreeScoreCleaner, &record);
}

void CScoreCleaner::UseScoreCleanerItem(int16_t gameId, int32_t count, int32_t score) {
    if (!m_uin) return;
    const std::u16string question = Text(kTextUseItem);
    if (score >= 0) {
        ShowCleanerTip(Text(kTextNotNegative).c_str(), kKindOneButton);
        // The item record carries the game id, which the class does not keep, so it has to be
        // handed on.
        FireItemGiveUp(gameId);
        return;
    }
    if (!ShowVipMsgBox(question.c_str(), kKindQuestion)) {
        FireItemGiveUp(gameId);
        return;
    }
    auto* handler = Handler(m_useItem, wendrop::kUseScoreCleanerItemClassId);
    if (handler) handler->SendRequest(m_uin, gameId, count, kRequestTimeoutMilliseconds);
}

void CScoreCleaner::OnUseItemAnswer(const void* answer, uint32_t length) {
    ScoreCleanerItemUseAnswer record;
    if (!cleaner::ReadAnswerRecord(answer, length, &record)) {
        LogError(u"CScoreCleaner::OnResponseUseScoreCleanerItem short answer of %u bytes", length);
        return;
    }
    // The held count follows the answer whatever the result, as with the free cleanings.
    m_itemCountKnown = 1;
    m_itemCount = record.Get<ScoreCleanerItemUseAnswer::ItemCount>();
    if (record.Get<ScoreCleanerItemUseAnswer::Result>() == 0) {
        // The item object is told on success alone. It is null when no query answer or watched
        // item has come yet, and then just the member changes.
        if (IItemData* item = m_item.GetSource()) item->SetCount(m_itemCount, 0);
        ShowCleanerTip(Text(kTextCleaned).c_str(), kKindResult);
    } else {
        ShowCleanerTip(Text(kTextNotNegative).c_str(), kKindOneButton);
    }
    FireEvent(&IScoreCleanerEvent::OnResponseUseScoreCleanerItem, &record);
}

// Lets listeners handle a refusal through the event they use for server answers: result 1 marks
// the failure and the count is the unchanged one. The record is a local, so its pointer must not
// be kept.
void CScoreCleaner::FireFreeGiveUp() {
    FreeScoreCleanerUseAnswer record;
    record.Set<FreeScoreCleanerUseAnswer::Result>(1);
    record.Set<FreeScoreCleanerUseAnswer::FreeCount>(m_freeCount);
    FireEvent(&IScoreCleanerEvent::OnResponseUseFreeScoreCleaner, &record);
}

// Fills in the player and game as well, so that a refusal can be matched to its room; the count is
// the one held before the attempt.
void CScoreCleaner::FireItemGiveUp(int16_t gameId) {
    ScoreCleanerItemUseAnswer record;
    record.Set<ScoreCleanerItemUseAnswer::Result>(1);
    record.Set<ScoreCleanerItemUseAnswer::Uin>(m_uin);
    record.Set<ScoreCleanerItemUseAnswer::GameId>(gameId);
    record.Set<ScoreCleanerItemUseAnswer::ItemCount>(m_itemCount);
    FireEvent(&IScoreCleanerEvent::OnResponseUseScoreCleanerItem, &record);
}

void CScoreCleaner::CleanScore(int16_t gameId, int32_t score) {
    // An unknown count is also stored as 0, so without this check a player whose answers are still
    // on the way would be sent to the shop.
    if (!m_freeCountKnown || !m_itemCountKnown || !m_target) return;
    // The free cleaning comes before the item, and the purchase is the last resort. Free 2 and
    // items 5 uses a free one, free 0 and items 5 uses an item, and free -1 with items 0 buys.
    if (m_freeCount >= 1)
        UseFreeScoreCleaner(gameId, 1, score);
    else if (m_itemCount >= 1)
        UseScoreCleanerItem(gameId, 1, score);
    else
        BuyScoreCleaner(m_target);
}

// --- Purchase -------------------------------------------------------------------------------------

uint32_t CScoreCleaner::Forward18(KIV::IRootView* roomView) {
    // The window handle travels as a 32-bit number, with 0 for no view; RunVipBox widens it back
    // for the box's parent.
    if (!roomView) return 0;
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(roomView->GetNativeWindow()));
}

void CScoreCleaner::BuyScoreCleanerFor(KIV::IRootView* roomView) { BuyScoreCleaner(Forward18(roomView)); }

// Returns the shop's own answer, or 0 when there is no shop. The held count is not raised here,
// and the shop sink ignores the result; a new count comes through the watched item or
// SetItemCount.
int32_t CScoreCleaner::BuyScoreCleaner(uint32_t from) {
    auto* shop = GetGlobalObject<IItemShop>(kItemShopGlobalId);
    if (!shop) {
        LogWarning(u"CScoreCleaner::BuyScoreCleaner no item shop");
        return 0;
    }
    auto* hallValue = GetGlobalObject<IHallValue>(kHallValueGlobalId);
    ItemPurchase purchase;
    purchase.itemId = kCleanerItemId;
    purchase.count = 1;
    purchase.shopName = kShopName;
    purchase.uin = m_uin;
    purchase.from = from;
    purchase.hallValue = hallValue ? hallValue->GetPurchaseChannel() : kHallValueDefault;
    LogInfo(u"TestBuyReport 专门收集从房间ToolBar购买负分清零（只有一处），shBuyFrom:%d", 100);
    return shop->BuyItem(purchase, &m_shopRequest, &m_shopSink);
}

// --- Button tip -----------------------------------------------------------------------------------

int32_t CScoreCleaner::GetScoreCleanerButtonTips(char16_t* buffer, int32_t size) {
    // A size below 1 has no room even for the terminator, so the buffer is left untouched.
    if (!buffer || size < 1) return 0;
    ISelfVipInfoHelper* helper = VipHelper();
    auto* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    // Both conditions must hold. A luxury member who is not a super player gets the tip of a base
    // member or of no member, without a line on free cleanings.
    const bool luxury = helper && helper->IsLuxuryVipActive() && manager && manager->IsLumoraSuperPlayer();
    const bool base = helper && helper->IsBaseVipActive();
    LogTrace(u"GetScoreCleanerButtonTips, bIsLuxury:%d bIsQuellisVip:%d", luxury ? 1 : 0, base ? 1 : 0);

    std::u16string itemLine;
    // A count known to be zero leaves the line empty, which the layouts below use to drop it along
    // with its line break.
    if (!m_itemCountKnown)
        itemLine = Text(kTextItemsUnknown, kLineUnits);
    else if (m_itemCount > 0)
        itemLine = Limit(crt::Format(Text(kTextItemsHeld).c_str(), m_itemCount), kLineUnits - 1);

    std::u16string tip;
    if (!luxury) {
        // The line break belongs to the inserted text, so a tip without an item line gets no blank
        // line.
        if (!itemLine.empty()) itemLine += u"\n";
        tip = crt::Format(Text(base ? kTextTipsBase : kTextTipsNoMember).c_str(), itemLine);
    } else {
        std::u16string freeLine;
        if (!m_freeCountKnown)
            freeLine = Text(kTextFreeUnknown);
        else if (m_freeCount < 1)
            freeLine = Text(kTextNoFreeLeft);
        else
            freeLine = crt::Format(Text(kTextFreeLeft).c_str(), m_freeCount);
        tip = itemLine.empty() ? freeLine : crt::Format(u"%s\n%s", freeLine, itemLine);
    }
    // The returned length leaves out the terminator and is capped at what fits: with size 5 a
    // longer tip reports 4.
    const int length = crt::FormatTo(buffer, static_cast<size_t>(size), u"%s", tip);
    return std::min(length, size - 1);
}

// --- The VIP message box ----------------------------------------------------------------------------

bool CScoreCleaner::ShowVipMsgBox(const char16_t* text, int32_t kind) {
    // String id 0 stands for no second button, so a one-button kind passes 0 in place of the
    // cancel text.
    return RunVipBox(text, kind, kTextOk, kind != kKindOneButton ? kTextCancel : 0) == kVipMsgBoxFirstButton;
}

// Shows a notice whose buttons lead to the membership offer and to the purchase. Both buttons are
// passed whatever the kind, so the one-button kind carries two texts here too.
void CScoreCleaner::ShowCleanerTip(const char16_t* text, int32_t kind) {
    const int32_t result = RunVipBox(text, kind, kTextTipOpenVip, kTextTipBuy);
    if (result == kVipMsgBoxFirstButton) {
        // With luxury offers off the button closes the box and does nothing more.
        if (!m_luxuryAllowed) return;
        char16_t command[1024] = {};
        auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId);
        // Built before the store is asked, because the store needs it as the value to hand back
        // when the key is not set.
        const std::u16string fallback = OpenVipDefault(store);
        if (store)
            store->GetStringDefault(kOpenVipSection, kOpenVipKey, command, 1024, fallback.c_str());
        else
            crt::FormatTo(command, 1024, u"%s", fallback);
        command[1023] = 0;
        if (ISelfVipInfoHelper* helper = VipHelper()) helper->ExecuteCommand(command);
    } else if (result == kVipMsgBoxSecondButton) {
        BuyScoreCleaner(m_target);
    }
}

// Returns the box's own result, or -1 for a null or empty text or a box that could not be created.
// Callers compare with the button values, so -1 acts like closing the box.
int32_t CScoreCleaner::RunVipBox(const char16_t* text, int32_t kind, uint32_t firstButton, uint32_t secondButton) {
    if (!text || !*text) return -1;
    IVipMsgBox* made = nullptr;
    if (!CreateObjectFromDll(kVipMsgBoxModule, kVipMsgBoxClassId, made) || !made) {
        LogError(u"CScoreCleaner::ShowVipMsgBox the VIP message box could not be created");
        return -1;
    }
    HostObject<IVipMsgBox> box;  // released once it has closed
    box.Reset(HostContext(), made);
    VipMsgBoxSetup setup;
    setup.layoutLoader = GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId);
    setup.hotKeys = GetGlobalObject<IHotKeyManager>(kHotKeyManagerGlobalId);
    setup.executor = GetGlobalObject<ICommandExecutor>(kCommandExecutorGlobalId);
    std::u16string folder = win::GetModuleFolder();
    if (!folder.empty() && folder.back() != u'\\') folder += u'\\';
    setup.layoutPath = folder + kVipBoxLayout;
    setup.parent = m_target ? reinterpret_cast<HWND>(static_cast<uintptr_t>(m_target)) : nullptr;
    setup.message = text;
    // Title, link and picture make up the luxury offer; with offers off the setup keeps its
    // defaults for them.
    if (m_luxuryAllowed) {
        setup.title = Text(kTextLuxuryTitle);
        if (ISelfVipInfoHelper* helper = VipHelper()) {
            const char16_t* link = helper->GetLuxuryTipUrl(kLuxuryTipTag, nullptr, -1);
            // Assigning a null pointer to a string is undefined, so the link is tested first.
            if (link) setup.linkAddress = link;
        }
        if (setup.layoutLoader) setup.image = setup.layoutLoader->LoadImage(kLuxuryImage);
    }
    setup.firstButton = Text(firstButton);
    if (secondButton) setup.secondButton = Text(secondButton);
    setup.kind = kind;
    box->Setup(setup);
    return box->Show(1);
}

// --- Helpers --------------------------------------------------------------------------------------

ISelfVipInfoHelper* CScoreCleaner::VipHelper() {
    // Looked up on each call rather than kept, so callers must be ready for null every time.
    auto* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    return manager ? manager->GetSelfVipInfoHelper() : nullptr;
}

// The buffer is cut to the loaded length, because the padding zeros would otherwise count as text.
// A length of 0 or less gives an empty string, and RunVipBox shows no box for that.
std::u16string CScoreCleaner::Text(uint32_t stringId, uint32_t capacity) {
    std::u16string buffer(capacity, u'\0');
    const int32_t length = LoadResString(buffer.data(), stringId, capacity);
    buffer.resize(static_cast<size_t>(std::max(length, 0)));
    return buffer;
}

IQuilletProtocolHandlerHost* CScoreCleaner::SocialHost() {
    // Only a found host is remembered; while the social system is absent, each call looks again.
    if (m_pHost) return m_pHost;
    auto* sns = GetGlobalObject<ISNSSystem>(kSNSSystemGlobalId);
    m_pHost = sns ? sns->GetQuilletProtocolHandlerHost() : nullptr;
    return m_pHost;
}

template <class H>
H* CScoreCleaner::Handler(ScopedHandler<H>& holder, uint32_t classId) {
    // A held handler has already been accepted by the host, since a refused one is dropped below,
    // so it can be used at once.
    if (holder) return holder.get();
    IQuilletProtocolHandlerHost* host = SocialHost();
    if (!host) {
        LogError(u"CScoreCleaner: no social protocol host for handler 0x%x", classId);
        return nullptr;
    }
    H* handler = nullptr;
    if (!CreateProtocolHandler(kWendrop, classId, handler) || !handler) {
        LogError(u"CScoreCleaner: handler 0x%x could not be created", classId);
        return nullptr;
    }
    holder.Reset(HostContext(), handler);
    if (!holder.InsertInto(host)) {
        LogError(u"CScoreCleaner: the social host refused handler 0x%x", classId);
        // Without this reset the next call would find the holder filled and return a handler the
        // host never took in. Emptied, it lets the next call create a new one.
        holder.Reset();
        return nullptr;
    }
    return holder.get();
}
