#include "ownplayer/cleaner/CEscapeRateCleaner.h"

#include <algorithm>

#include "ownplayer/cleaner/CleanerAnswers.h"
#include "ownplayer/interfaces/IIdentoManager.h"
#include "platform/crt/WideFormat.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/ICommandExecutor.h"
#include "platform/sdk/IMsgBoxHelper.h"
#include "platform/sdk/IPlatMissionManager.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "platform/sdk/ISNSSystem.h"
#include "platform/sdk/IZoneDataProvider.h"

namespace {
constexpr const char16_t* kWendrop = u"Wendrop.dll";
constexpr uint32_t kMessageUnits = 128;   // 127 characters
constexpr uint32_t kCommandUnits = 1024;  // 1023 characters

// String ids.
constexpr uint32_t kTextNoEscapeRate = 610;
constexpr uint32_t kTextNoExchangeShop = 611;
constexpr uint32_t kTextConfirm = 612;
constexpr uint32_t kTextCleaned = 613;
constexpr uint32_t kTextUseFailed = 614;
constexpr uint32_t kTextTimedOut = 616;
constexpr uint32_t kTextBusy = 617;
}  // namespace

bool CEscapeRateCleaner::Initialize() {
    for (FactoryObject<ITimeout2>* holder : {&m_queryTimer, &m_useTimer}) {
        ITimeout2* timer = nullptr;
        if (!*holder && CreateTimeout(timer) && timer) holder->Reset(timer);
    }
    if (!m_queryTimer || !m_useTimer) LogError(u"CEscapeRateCleaner::Initialize the timers could not be created");
    return m_queryTimer && m_useTimer;
}

int32_t CEscapeRateCleaner::UseEscapeRateCleaner(uint32_t gameId, uint32_t value, int32_t hasEscapeRate) {
    if (m_busy) {
        ShowMessage(kTextBusy);
        return 0;
    }
    if (hasEscapeRate == 0) {
        ShowMessage(kTextNoEscapeRate);
        return 0;
    }
    m_gameId = gameId;
    m_value = value;
    SendQuery();
    return m_busy;
}

// --- Item query -----------------------------------------------------------------------------------

void CEscapeRateCleaner::SendQuery() {
    if (!EnsureHandler(m_query, wendrop::kQueryItemInfoClassId)) {
        LogError(u"创建查询道具信息协议失败");
        return;
    }
    auto* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    m_uin = manager ? manager->GetUin() : 0;
    ItemInfoQueryRequest request;
    request.Set<ItemInfoQueryRequest::Uin>(m_uin);
    request.Set<ItemInfoQueryRequest::Reserved>(0);
    request.Set<ItemInfoQueryRequest::ItemIdCount>(1);
    request.Set<ItemInfoQueryRequest::ItemId>(kCleanerItemId);
    LogInfo(u"Query the EscapeRateCleaner Item Info ,send the procotol");
    m_query->SendRequest(&request, kRequestTimeoutMilliseconds);
    RestartTimer(m_queryTimer.get(), kQueryTimerId);
    m_busy = 1;
}

void CEscapeRateCleaner::OnQueryAnswer(const void* answer, uint32_t length) {
    cleaner::ItemInfoAnswerView view;
    if (!cleaner::ReadItemInfoAnswer(answer, length, &view)) {
        LogError(u"CEscapeRateCleaner::OnResponseQueryItemInfo short answer of %u bytes", length);
        return;
    }
    LogInfo(u"The EscapeRate Cleaner Item info Is Response, ResultID:%d, ItemID:%d", view.result, view.itemId);
    if (view.itemId != kCleanerItemId) return;
    // A failed query ends here, silently; its guard must not report a time-out later.
    StopTimer(m_queryTimer.get());
    if (view.result != 0) {
        m_busy = 0;
        return;
    }
    if (!view.entriesFit) {
        LogError(u"CEscapeRateCleaner::OnResponseQueryItemInfo %d entries do not fit in %u bytes",
                 static_cast<int32_t>(view.entryCount), length);
        m_busy = 0;
        return;
    }
    // The total is shown as a signed 64-bit number; a larger one is no count a player can hold,
    // and offering to spend an item on it would show a wrong or negative number.
    if (view.total > static_cast<uint64_t>(INT64_MAX)) {
        LogError(u"CEscapeRateCleaner::OnResponseQueryItemInfo the item counts add up past the largest count");
        m_busy = 0;
        return;
    }
    const int64_t total = static_cast<int64_t>(view.total);
    LogInfo(u"The User has EscapeRate Cleaner Item, the item num is:%I64d", total);
    if (view.entries == 0) {
        OpenExchangeShop();
        m_busy = 0;
        return;
    }
    KIV::IRootView* window = RoomWindow();
    if (!window) {
        m_busy = 0;
        return;
    }
    char16_t text[kMessageUnits] = {};
    FormatResString(kTextConfirm, text, kMessageUnits, total);
    text[kMessageUnits - 1] = 0;
    if (ShowConfirmBox(text, window))
        SendUse();
    else
        m_busy = 0;
}

// --- Item use -------------------------------------------------------------------------------------

void CEscapeRateCleaner::SendUse() {
    if (!EnsureHandler(m_use, wendrop::kUseEscapeRateCleanerItemClassId)) {
        LogError(u"创建使用逃跑率从清零道具协议失败");
        // The player confirmed: end the request, or every later one would be refused as busy.
        m_busy = 0;
        ShowMessage(kTextUseFailed);
        return;
    }
    LogInfo(u"Use the EscapeRateCleaner ITem ,send the procotol");
    m_use->SendRequest(m_uin, static_cast<int32_t>(m_gameId), 1, kRequestTimeoutMilliseconds);
    RestartTimer(m_useTimer.get(), kUseTimerId);
}

void CEscapeRateCleaner::OnUseAnswer(const void* answer, uint32_t length) {
    int32_t result = 0;
    if (!cleaner::ReadUseResult(answer, length, &result)) {
        LogError(u"CEscapeRateCleaner::OnResponseUseEscapeRateCleanerItem short answer of %u bytes", length);
        return;
    }
    LogInfo(u"The Use EscapeRateCleaner Item Response, ResultID:%d ", result);
    StopTimer(m_useTimer.get());
    ShowMessage(result == 0 ? kTextCleaned : kTextUseFailed);
    m_busy = 0;
}

void CEscapeRateCleaner::OnTimeout(uint32_t timerId) {
    if (timerId == kQueryTimerId) {
        LogError(u"Request QueryItemInfo Timeout!");
        StopTimer(m_queryTimer.get());
    } else if (timerId == kUseTimerId) {
        LogError(u"Use EscapeRateCleaner Item Timeout!");
        StopTimer(m_useTimer.get());
    } else {
        return;
    }
    m_busy = 0;
    ShowMessage(kTextTimedOut);
}

// --- Exchange shop, context, switch ---------------------------------------------------------------

int32_t CEscapeRateCleaner::OpenExchangeShop() {
    auto* missions = GetGlobalObject<IPlatMissionManager>(kPlatMissionManagerGlobalId);
    if (missions && missions->IsPlatformEnabled()) {
        char16_t command[kCommandUnits] = {};
        crt::FormatTo(command, kCommandUnits, u"%s:para=showid^%d", u"lumora://openexchangeshop",
                      static_cast<int32_t>(kCleanerItemId));
        auto* executor = GetGlobalObject<ICommandExecutor>(kCommandExecutorGlobalId);
        if (!executor) {
            LogError(u"CEscapeRateCleaner::OpenExchangeShop no command executor");
            return 0;
        }
        return executor->Execute(command, 1, 0, 0);
    }
    ShowMessage(kTextNoExchangeShop);
    return 0;
}

void CEscapeRateCleaner::SetContext(uint32_t a, uint32_t b, uint32_t c) {
    m_context[0] = a;
    m_context[1] = b;
    m_context[2] = c;
}

void CEscapeRateCleaner::IsSameContext(uint32_t a, uint32_t b, uint32_t c) {
    if (m_context[0] != a || m_context[1] != b || m_context[2] != c) return;
    m_context[0] = kUnknown;
    m_context[1] = kUnknown;
}

int32_t CEscapeRateCleaner::IsEnabled() {
    auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId);
    if (!store) return 0;
    int32_t enabled = 0;
    store->GetInt(u"EscapeRateCleaner", u"Enable", &enabled, 0);
    return enabled;
}

// --- Helpers --------------------------------------------------------------------------------------

KIV::IRootView* CEscapeRateCleaner::RoomWindow() {
    if (m_context[0] == kUnknown || m_context[1] == kUnknown || m_context[2] == kUnknown) return nullptr;
    auto* zones = GetGlobalObject<IZoneDataProvider>(kZoneDataProviderGlobalId);
    IZoneData* zone = zones ? zones->GetZone(m_context[0]) : nullptr;
    return zone ? zone->GetRootView() : nullptr;
}

std::u16string CEscapeRateCleaner::Text(uint32_t stringId) {
    char16_t buffer[kMessageUnits] = {};
    LoadResString(buffer, stringId, kMessageUnits);
    return buffer;
}

void CEscapeRateCleaner::ShowMessage(uint32_t stringId) { ShowText(Text(stringId)); }

void CEscapeRateCleaner::ShowText(const std::u16string& text) {
    KIV::IRootView* window = RoomWindow();
    if (!window) {
        m_busy = 0;
        return;
    }
    ShowMessageBox(text.c_str(), window, MB_ICONINFORMATION, MB_OK, 0, nullptr, 0);
}

void CEscapeRateCleaner::RestartTimer(ITimeout2* timer, uint32_t timerId) {
    if (!timer) return;
    timer->Stop();
    timer->Start(kGuardMilliseconds, &m_timerSink, timerId, 0);
}

void CEscapeRateCleaner::StopTimer(ITimeout2* timer) {
    if (timer) timer->Stop();
}

template <class H>
bool CEscapeRateCleaner::EnsureHandler(ScopedHandler<H>& holder, uint32_t classId) {
    if (holder) return true;
    H* handler = nullptr;
    if (!CreateProtocolHandler(kWendrop, classId, handler) || !handler) return false;
    holder.Reset(HostContext(), handler);
    if (!m_pHost) {
        auto* sns = GetGlobalObject<ISNSSystem>(kSNSSystemGlobalId);
        m_pHost = sns ? sns->GetQuilletProtocolHandlerHost() : nullptr;
    }
    if (!holder.InsertInto(m_pHost))
        LogWarning(u"CEscapeRateCleaner: handler 0x%x is not bound to the social link", classId);
    return true;
}
