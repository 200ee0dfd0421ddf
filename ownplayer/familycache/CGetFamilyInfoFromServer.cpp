/*
 * Takes requests for family information, splits them by the configured groups' id ranges and works
 * through the groups' queues over one connection. Initialize makes the helpers and handlers and
 * reads the groups, or leaves the reading to OnBaseDataIsReady; requests made before then sit in
 * m_waiting. After that GetFamilyInfo runs Dispatch, then TryToSend, which sends on a built link,
 * waits for one being built, or picks a group and connects. Connection events, answers and both
 * timers lead back into TryToSend or Reconnect, which share m_linkState, m_current, m_sentCount
 * and m_failCount and depend on the order in which these change.
 */
#include "ownplayer/familycache/CGetFamilyInfoFromServer.h"

#include <climits>
#include <cstring>
#include <memory>
#include <optional>

#include "core/framework/HostFactories.h"
#include "ownplayer/familycache/FamilyAnswerDecoder.h"
#include "platform/sdk/IBaseDataProvider.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/ILobbyController.h"
#include "platform/sdk/Sock5ProxyParam.h"
#include "platform/tessaly2/Clock.h"

namespace {
constexpr const char16_t* kSection = u"AssnInfo";
constexpr const char16_t* kHelperModule = u"Tessaly2.dll";
constexpr uint32_t kEncodeHelperClassId = 0x400900c;
constexpr uint32_t kDecodeHelperClassId = 0x400900d;
constexpr const char16_t* kLinkModule = u"Ulvent.dll";
constexpr uint32_t kFamilyLinkClassId = 0x2009001;
constexpr uint32_t kFamilyHandlerClassId = 0x2009004;
constexpr uint32_t kServerRecordKind = 108;
constexpr size_t kServerAddressOffset = 4;  // u32 IPv4 address, the record's second word
constexpr uint32_t kMinimumFundTable = 17;
constexpr size_t kMinimumFundOffset = 0;  // u32, the table's first word
constexpr uint16_t kDefaultPort = 443;
// Characters without the terminator: ReadGroups allots one more and writes the final zero itself.
constexpr uint32_t kTextCapacity = 127;

// One decimal number, with optional sign, after optional white space; false when there is none
// or it does not fit 32 bits.
bool ParseNumber(const char16_t*& p, int32_t& out) {
    while (*p == u' ' || *p == u'\t' || *p == u'\r' || *p == u'\n') ++p;
    bool negative = false;
    if (*p == u'+' || *p == u'-') negative = *p++ == u'-';
    if (*p < u'0' || *p > u'9') return false;
    long long value = 0;
    while (*p >= u'0' && *p <= u'9') {
        value = value * 10 + (*p++ - u'0');
        // The limit lies one above INT_MAX so that the digits of -2147483648 get through before
        // the sign is applied; 2147483648 without a minus is turned away by the range check below.
        // Stopping here also keeps a long run of digits from overflowing value.
        if (value > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) return false;
    out = static_cast<int32_t>(value);
    return true;
}
}  // namespace

CGetFamilyInfoFromServer::CGetFamilyInfoFromServer() {
    // The sink comes off the repository only while the hall still has it.
    m_repository.RemoveOnlyIf([this](IEventProducer* repository) {
        // Only addresses are compared. The held pointer is not called through, because its object
        // may be gone by now.
        return ProducerOf(GetGlobalObject<IGameRepositoryManager>(kGameRepositoryGlobalId)) == repository;
    });
}

CGetFamilyInfoFromServer::~CGetFamilyInfoFromServer() {
    // The family handler comes off the base connection before either is released.
    if (m_family && m_base) m_base->DetachProtocolHandler(m_family.get());
}

// --- Initialisation ------------------------------------------------------------------------------

bool CGetFamilyInfoFromServer::Initialize(IClientDataFileAdapter* store, IBaseDataProvider* baseData) {
    // Both are kept as plain pointers and set to null in Finalize without a release, so they have
    // to stay alive until then.
    m_pStore = store;
    m_pBaseData = baseData;
    bool result = store && baseData;
    if (result) {
        IObjectFactory* factory = GetObjectFactory();
        if (!factory) LogError(u"CGetFamilyInfoFromServer::Initialize Getting CommonFactory value result null.\n");
        CreateHelper(m_encoder, kEncodeHelperClassId);
        CreateHelper(m_decoder, kDecodeHelperClassId);
        if (!m_encoder || !m_decoder) {
            LogError(u"CGetFamilyInfoFromServer::Initialize endecodehelper create fail.\n");
            result = false;
        } else {
            result = CreateHandlers();
        }
    }
    if (IGameRepositoryManager* repository = GetGlobalObject<IGameRepositoryManager>(kGameRepositoryGlobalId)) {
        // The groups need the base data, since ServerAddress looks up each server there. Until it
        // is ready the sink waits on the repository, and IsObserving keeps a second Initialize
        // from adding it again.
        if (repository->GetBaseDataStatus() != IGameRepositoryManager::kBaseDataReady) {
            LogTrace(u"CGetFamilyInfoFromServer::Initialize ClientData还未准备好");
            // The repository object tells its own sinks; the event centre does not carry this.
            if (!m_repository.IsObserving() && !m_repository.Observe(repository))
                LogError(u"GetFamilyInfoFromServer::Initialize the game repository has no event producer");
        } else if (result) {
            ReadGroups(false);
        }
    }
    LogTrace(u"CGetFamilyInfoFromServer::Initialize result=%d", result ? 1 : 0);
    return result;
}

bool CGetFamilyInfoFromServer::FillProxyParam(Sock5ProxyParam& param) {
    ILobbyController* lobby = GetGlobalObject<ILobbyController>(kLobbyControllerGlobalId);
    if (!lobby) {
        LogError(u"CGetFamilyInfoFromServer FillSock5ProxyParam fail.");
        LogError(u"CGetFamilyInfoFromServer pLobbyController=%p", static_cast<void*>(lobby));
        LogError(u"CGetFamilyInfoFromServer pInitializeData=%p", static_cast<void*>(&param));
        return false;
    }
    return lobby->GetProxyParam(&param);
}

// Makes whichever handler is absent and keeps one already held, so Connect can call it every time:
// after DropConnection both are made anew, after a reported failure nothing is. A handler that
// fails to initialise is released at once and its holder stays empty, so the next call tries
// again.
bool CGetFamilyInfoFromServer::CreateHandlers() {
    if (!m_base) {
        IBaseProtocolHandler* base = nullptr;
        if (!CreateBaseProtocolHandler(kLinkModule, kFamilyLinkClassId, base) || !base) {
            LogError(u"CGetFamilyInfoFromServer creaste FamilyBaseprotocolHandler failed.\n");
        } else {
            auto param = std::make_unique<Sock5ProxyParam>();
            bool ok = true;
            // Having no proxy parameters is not a failure: ok stays true and the connection is
            // used without this Initialize call.
            if (FillProxyParam(*param)) ok = base->Initialize(param->data());
            if (ok) {
                m_base.Reset(HostContext(), base);
                // A family handler kept from before goes on the new connection.
                if (m_family) m_base->AttachProtocolHandler(m_family.get());
            } else {
                ReleaseBaseProtocolHandler(base);
                LogError(u"CGetFamilyInfoFromServer Initialize FamilyBaseprotocolHandler failed.\n");
            }
        }
    }
    if (!m_family) {
        IFamilyProtocolHandler* family = nullptr;
        if (!CreateProtocolHandler(kLinkModule, kFamilyHandlerClassId, family) || !family) {
            LogError(u"CGetFamilyInfoFromServer create FamilyProtocolHandler failed.\n");
        } else if (family->Initialize()) {
            // If the connection could not be made, the family handler is kept alone, and a later
            // call attaches it once m_base exists.
            if (m_base) m_base->AttachProtocolHandler(family);
            m_family.Reset(HostContext(), family);
        } else {
            ReleaseProtocolHandler(family);
            LogError(u"CGetFamilyInfoFromServer Initialization of FamilyProtocolHandler failed.\n");
        }
    }
    return m_base && m_family;
}

// --- Server groups ---------------------------------------------------------------------------------

bool CGetFamilyInfoFromServer::ParseRange(const char16_t* text, int32_t& lowest, int32_t& highest) {
    const char16_t* p = text;
    // The second call goes on where the first stopped, so "1 1000" gives 1 and 1000. "17" fails at
    // the second number, after lowest has been written. Text behind the second number is not
    // looked at.
    return ParseNumber(p, lowest) && ParseNumber(p, highest);
}

// Gives 0 when there is no base data or no record for the id; ReadGroups keeps such a server in
// its list all the same.
uint32_t CGetFamilyInfoFromServer::ServerAddress(uint16_t serverId) {
    if (!m_pBaseData) return 0;
    uint32_t size = 0;
    const void* record = m_pBaseData->GetRecord(kServerRecordKind, serverId, &size);
    uint32_t address = 0;
    if (record) ByteReader(record, size).Read(kServerAddressOffset, &address);
    return address;
}

// Fills m_groups from the keys Rc1, Rc2 and so on, then lets requests through by setting m_ready.
// Here n counts keys while m_groupCount counts the groups kept, so the slots fill without gaps,
// and Connect relies on each counted group having at least one server. Waiting requests are sent
// only when afterBaseDataReady is true, which is the path from the repository's notice.
void CGetFamilyInfoFromServer::ReadGroups(bool afterBaseDataReady) {
    LogTrace(u"CGetFamilyInfoFromServer::ReadGroups 读取FamilyLoginInfo");
    if (m_pStore) {
        int32_t entries = 0;
        m_pStore->GetInt(kSection, u"RCSvrNum", &entries, 0);
        if (entries > static_cast<int32_t>(kMaxGroups)) entries = kMaxGroups;
        ILobbyController* lobby = GetGlobalObject<ILobbyController>(kLobbyControllerGlobalId);
        // The hall's port, or 443 without a lobby, serves as the default for the serverport key,
        // which wins when it is present.
        int32_t port = lobby ? lobby->GetServerPort() : kDefaultPort;
        m_pStore->GetInt(kSection, u"serverport", &port, port);
        m_groupCount = 0;
        for (int32_t n = 1; n <= entries && m_groupCount < kMaxGroups; ++n) {
            FamilyServerGroup& group = m_groups[m_groupCount];
            // A group passed over earlier may have left its range in this slot, so the slot is
            // emptied first.
            group = FamilyServerGroup();
            group.port = static_cast<uint16_t>(port);
            char16_t text[kTextCapacity + 1] = {};
            const std::u16string rangeKey = crt::Format(u"Rc%d", n);
            // A missing or empty range ends the list, whereas an unreadable one below is only
            // passed over: with Rc2 empty, Rc3 is never looked at.
            if (m_pStore->GetString(kSection, rangeKey.c_str(), text, kTextCapacity) <= 0 || !text[0]) break;
            text[kTextCapacity] = 0;
            if (!ParseRange(text, group.lowest, group.highest)) {
                LogError(u"CGetFamilyInfoFromServer::ReadGroups %s does not hold two numbers, skipped",
                         rangeKey.c_str());
                continue;
            }
            int32_t servers = 0;
            m_pStore->GetInt(kSection, crt::Format(u"Rc%dIpNum", n).c_str(), &servers, 0);
            if (servers > static_cast<int32_t>(FamilyServerGroup::kMaxServers))
                servers = FamilyServerGroup::kMaxServers;
            // Gaps in the numbering are allowed: with Rc3IpNum=2 and only Rc3ServerID2 present,
            // the group gets that one server. After the cap above, a count of 12 reads the first
            // ten keys.
            for (int32_t j = 1; j <= servers; ++j) {
                int32_t serverId = -1;
                m_pStore->GetInt(kSection, crt::Format(u"Rc%dServerID%d", n, j).c_str(), &serverId, -1);
                if (serverId < 0 || serverId > 0xffff) continue;  // missing key
                const uint32_t address = ServerAddress(static_cast<uint16_t>(serverId));
                LogTrace(u"CGetFamilyInfoFromServer get ip frome global severID=%d,ip=%ld", serverId, address);
                group.servers.push_back({static_cast<uint16_t>(serverId), address});
            }
            if (!group.servers.empty()) ++m_groupCount;  // else the slot is reused
        }
    }
    // Set before the waiting requests go out, so a request made while they are handled is
    // dispatched at once and not added to m_waiting. It is set even if no group was found; each id
    // then matches nothing.
    m_ready = true;
    if (!afterBaseDataReady) return;
    std::deque<FamilyInfoRequest> waiting;
    // The swap empties m_waiting first, so nothing that runs during the sends can alter the list
    // being walked.
    waiting.swap(m_waiting);
    for (const FamilyInfoRequest& request : waiting) {
        LogTrace(u"CGetFamilyInfoFromServer 处理一个缓存的GetFamilyInfo请求");
        Dispatch(request);
        TryToSend();
    }
}

int32_t CGetFamilyInfoFromServer::GroupOfFamily(uint32_t familyId) {
    // The configured limits are signed, so the id is compared as signed too: 0xffffffff becomes -1
    // and fits no range that starts at 0 or above. Where ranges overlap, the lowest group index
    // wins.
    const int32_t id = static_cast<int32_t>(familyId);
    int32_t index = -1;
    for (size_t g = 0; g < m_groupCount; ++g)
        if (m_groups[g].lowest <= id && id <= m_groups[g].highest) {
            index = static_cast<int32_t>(g);
            break;
        }
    LogTrace(u"CGetFamilyInfoFromServer GetServerSortByFamilyID server index=%d", index);
    return index;
}

// --- Requests --------------------------------------------------------------------------------------

bool CGetFamilyInfoFromServer::GetFamilyInfo(const FamilyInfoRequest* request) {
    LogTrace(u"CGetFamilyInfoFromServer::GetFamilyInfo");
    if (!request) return false;
    if (request->Get<FamilyInfoRequest::Count>() > FamilyInfoRequest::kCapacity) {
        LogError(u"CGetFamilyInfoFromServer::GetFamilyInfo too many id to request");
        return false;
    }
    if (m_ready) {
        Dispatch(*request);
        TryToSend();
        return true;
    }
    LogTrace(u"CGetFamilyInfoFromServer::GetFamilyInfo FamilyLoginInfo还没有准备好，缓存请求");
    m_waiting.push_back(*request);
    return true;
}

// Splits a request into at most one part for each group, all under the original tag, so a caller
// may get several answers with the same tag. With ranges 1..1000 and 900..2000, the ids 10, 1500,
// 20 and 5000 give the parts {10, 20} and {1500}, and 5000 is left out. No part can outgrow the
// request, so its capacity needs no check of its own.
void CGetFamilyInfoFromServer::Dispatch(const FamilyInfoRequest& request) {
    const int32_t count = request.Get<FamilyInfoRequest::Count>();
    LogTrace(u"CGetFamilyInfoFromServer DispathRequestToGroup");
    LogTrace(u"CGetFamilyInfoFromServer id num is %d", count);
    std::array<FamilyInfoRequest, kMaxGroups> parts;
    for (FamilyInfoRequest& part : parts) part.Set<FamilyInfoRequest::Tag>(request.Get<FamilyInfoRequest::Tag>());
    for (int32_t i = 0; i < count && i < FamilyInfoRequest::kCapacity; ++i) {
        const FamilyInfoRequestItem item = request.Item(i);
        const int32_t g = GroupOfFamily(item.Get<FamilyInfoRequestItem::FamilyId>());
        if (g < 0) continue;
        FamilyInfoRequest& part = parts[static_cast<size_t>(g)];
        const int16_t n = part.Get<FamilyInfoRequest::Count>();
        part.SetItem(n, item);
        part.Set<FamilyInfoRequest::Count>(static_cast<int16_t>(n + 1));
    }
    // Parts go only to the back of a queue. m_sentCount counts from the front, so it stays right
    // even for a group that is being served.
    for (size_t g = 0; g < m_groupCount; ++g)
        if (parts[g].Get<FamilyInfoRequest::Count>() > 0) m_groups[g].queue.push_back(parts[g]);
}

// Callers file their requests first and then call this, whatever the state of the link. When the
// link is being built nothing needs doing, because OnBuildConnectionSuccess calls here again.
void CGetFamilyInfoFromServer::TryToSend() {
    LogTrace(u"CGetFamilyInfoFromServer::TryToSendRequest");
    if (m_linkState == kConnected) {
        LogTrace(u"CGetFamilyInfoFromServer server is connected, current group index is %d, current severID is %d",
                 m_current, m_currentServerId);
        if (!CurrentValid()) return;
        LogTrace(u"CGetFamilyInfoFromServer clear fetch timer");
        // Restarted on each pass, so the 20 seconds run from the latest call and not from the
        // oldest unanswered request.
        StartTimer(m_fetchTimer, m_fetchTimerSet, kFetchTimeoutMilliseconds, kFetchTimerId);
        LogTrace(u"CGetFamilyInfoFromServer set fetch timer");
        FamilyServerGroup& group = m_groups[static_cast<size_t>(m_current)];
        // Sends may cause deliveries; work on a copy of what is to be sent.
        const std::deque<FamilyInfoRequest> queue = group.queue;
        // The first m_sentCount entries are sent and still unanswered. With three queued and
        // m_sentCount at 1, only the indexes 1 and 2 go out now.
        for (size_t i = static_cast<size_t>(m_sentCount < 0 ? 0 : m_sentCount); i < queue.size(); ++i) {
            // The server id is written into a copy. The queued request stays as it was filed, and
            // a resend over another server gets that server's id.
            FamilyInfoRequest copy = queue[i];
            const int32_t items = copy.Get<FamilyInfoRequest::Count>();
            for (int32_t k = 0; k < items && k < FamilyInfoRequest::kCapacity; ++k) {
                FamilyInfoRequestItem item = copy.Item(k);
                item.Set<FamilyInfoRequestItem::ServerId>(static_cast<uint16_t>(m_currentServerId));
                copy.SetItem(k, item);
            }
            // Counted before Send, because OnGotFamilyInfo takes a request off the queue only
            // while m_sentCount is above 0.
            m_sentCount = (m_sentCount < 0 ? 0 : m_sentCount) + 1;
            LogTrace(u"CGetFamilyInfoFromServer send request");
            if (items > 0 && m_family) m_family->Send(copy.Get<FamilyInfoRequest::Tag>(), &copy);
        }
    } else if (m_linkState == kLinking) {
        LogTrace(u"CGetFamilyInfoFromServer link is linking");
    } else {
        LogTrace(u"CGetFamilyInfoFromServer::TryToSendRequest link is free");
        ChooseNextGroup();
        // Clearing the flag lets Connect start a full 60 seconds, since it leaves alone a timer
        // that is marked as set.
        StopTimer(m_connectTimer.get(), m_connectTimerSet);
        Connect(true);
    }
}

// Searches in a ring that starts behind the current group and reaches that group last: with two
// groups and previous at 0 the order is 1, 0; with previous at -1 it is 0, 1. Without groups the
// loop does not run, so there is no remainder by zero. If all queues are empty m_current stays -1,
// which Connect and Reconnect take as nothing to do. The sent and failure counts belong to the
// chosen group and start at 0 with it.
void CGetFamilyInfoFromServer::ChooseNextGroup() {
    LogTrace(u"CGetFamilyInfoFromServer MakeConnectNextGroup current index is %d, nMaxServerSort is%d", m_current,
             static_cast<int32_t>(m_groupCount));
    const int32_t previous = CurrentValid() ? m_current : -1;
    m_current = -1;
    const int32_t count = static_cast<int32_t>(m_groupCount);
    for (int32_t k = 1; k <= count; ++k) {
        const int32_t g = ((previous + k) % count + count) % count;
        if (!m_groups[static_cast<size_t>(g)].queue.empty()) {
            m_current = g;
            m_sentCount = 0;
            m_failCount = 0;
            break;
        }
    }
    LogTrace(u"CGetFamilyInfoFromServer MakeConnectNextGroup new index= %d", m_current);
}

bool CGetFamilyInfoFromServer::Connect(bool withTimer) {
    LogTrace(u"CGetFamilyInfoFromServer begin ConnectFamilyServer");
    if (m_linkState != kFree) return true;
    LogTrace(u"CGetFamilyInfoFromServer connect is free , try make link");
    // CreateHandlers is called first, so a dropped connection is replaced even when no group has
    // work left.
    if (!CreateHandlers() || m_groupCount == 0 || !CurrentValid()) {
        LogError(u"CGetFamilyInfoFromServer don't need to connect");
        return false;
    }
    if (withTimer && !m_connectTimerSet) {
        StartTimer(m_connectTimer, m_connectTimerSet, kConnectTimeoutMilliseconds, kConnectTimerId);
        LogTrace(u"CGetFamilyInfoFromServer set connect timer");
    }
    const FamilyServerGroup& group = m_groups[static_cast<size_t>(m_current)];
    // The list cannot be empty here, as ReadGroups counts only groups with a server. With two
    // servers an even tick count picks the first and an odd one the second.
    const uint32_t index = tessaly2::GetTickCount() % static_cast<uint32_t>(group.servers.size());
    m_currentServerId = group.servers[index].id;
    LogTrace(u"CGetFamilyInfoFromServer ip num=%d, ramdon index=%d, serverID=%d",
             static_cast<int32_t>(group.servers.size()), static_cast<int32_t>(index), m_currentServerId);
    // Nothing is in flight on a new connection, so requests left unanswered on the old one are
    // sent again from the front.
    m_sentCount = 0;
    // Set before the call, so that the state written by an event raised during it is not
    // overwritten afterwards.
    m_linkState = kLinking;
    return m_base->Connect(group.servers[index].ipv4, group.port);
}

// Counts a failure against the current group and tries again, or moves on once the count reaches
// kMaxFailures. Only ChooseNextGroup sets the count back to 0, so a link that came up but timed
// out on its answers counts like one that never came up. withTimer is false on the connect timer's
// own path, where that timer is still marked as set.
void CGetFamilyInfoFromServer::Reconnect(bool withTimer) {
    LogTrace(u"CGetFamilyInfoFromServer ReconnectFamilyServer");
    if (m_linkState == kConnected) {
        LogTrace(u"CGetFamilyInfoFromServer  ReconnectFamilyServer link server is connected");
        StopTimer(m_connectTimer.get(), m_connectTimerSet);
        TryToSend();
        return;
    }
    LogTrace(u"CGetFamilyInfoFromServer ReconnectFamilyServer current failed count %d", m_failCount);
    // Takes effect only while the link is being built, as on the connect time-out. The failure and
    // disconnect events set the link free beforehand, so their connection object is kept and used
    // again.
    DropConnection();
    m_linkState = kFree;
    m_failCount = (m_failCount < 0 ? 0 : m_failCount) + 1;
    if (m_failCount >= kMaxFailures) {
        LogError(u"CGetFamilyInfoFromServer 索引号为%d的组失败次数已达3次了，清除改组", m_current);
        // With its queue empty the group is passed over by ChooseNextGroup; the requests in it end
        // here without an answer.
        if (CurrentValid()) m_groups[static_cast<size_t>(m_current)].queue.clear();
        ChooseNextGroup();
    }
    if (!CurrentValid()) {
        StopTimer(m_connectTimer.get(), m_connectTimerSet);
        LogTrace(u"CGetFamilyInfoFromServer ReconnectFamilyServer 没有请求包了，不需要再连接");
        return;
    }
    LogTrace(u"CGetFamilyInfoFromServer ReconnectFamilyServer need to connect");
    Connect(withTimer);
}

// The sinks come off before Disconnect, so that a disconnect made here does not return through
// OnDisconnect and count as a failure. The family handler is detached while both objects exist and
// is released before the connection. On a free link nothing happens, so a second call in a row has
// no effect.
void CGetFamilyInfoFromServer::DropConnection() {
    if (!m_base || m_linkState == kFree) return;
    m_linkState = kFree;
    m_base.StopObserving();
    if (m_family) {
        m_base->DetachProtocolHandler(m_family.get());
        m_family.StopObserving();
    }
    m_base->Disconnect();
    m_family.Reset();
    m_base.Reset();
}

// --- Answers and events ------------------------------------------------------------------------------

void CGetFamilyInfoFromServer::OnGotFamilyInfo(uint32_t tag, const FamilyInfoAnswer* answer) {
    LogTrace(u"CGetFamilyInfoFromServer Begin OnGotFamilyInfo");
    if (!answer || !m_decoder) return;
    auto decoded = std::make_unique<familycache::DecodedFamilyAnswer>();
    if (!familycache::DecodeFamilyAnswer(*m_decoder.get(), *answer, *decoded)) {
        // The request stays queued: the fetch time-out sends it again.
        LogError(u"CGetFamilyInfoFromServer Decode FamilyInfo failed.\n");
        LogError(u"CGetFamilyInfoFromServer OnGotFamilyInfo %s", decoded->failure.c_str());
        return;
    }
    if (decoded->gotNames) {
        // Stays empty when the value cannot be read, which is not the same as a minimum of 0:
        // ApplyFundFlag then has no limit to compare with.
        std::optional<uint32_t> minimumFund;
        if (m_pBaseData) {
            uint32_t size = 0;
            const void* table = m_pBaseData->GetTable(kMinimumFundTable, &size);
            uint32_t value = 0;
            if (table && ByteReader(table, size).Read(kMinimumFundOffset, &value)) minimumFund = value;
        }
        const std::u16string prefix = framework_detail::ResourceText(familycache::kFundPrefixStringId);
        for (int32_t i = 0; i < decoded->list.count; ++i)
            familycache::ApplyFundFlag(decoded->list.records[i], minimumFund, prefix);
        const FamilyInfoList* list = &decoded->list;
        FireEvent(&IGetFamilyInfoFromServerEvent::OnGetFamilyInfo, tag, list);
    }
    if (decoded->gotPositions) {
        const FamilyPositionTable* table = &decoded->positions;
        FireEvent(&IGetFamilyInfoFromServerEvent::OnGetPositionInfo, tag, table);
    }
    if (CurrentValid()) {
        FamilyServerGroup& group = m_groups[static_cast<size_t>(m_current)];
        // Only an answer to a request in flight takes one off the queue; anything else (an answer
        // after a resend was already answered, or for another tag) must not lose a queued request.
        if (m_sentCount > 0 && !group.queue.empty() && group.queue.front().Get<FamilyInfoRequest::Tag>() == tag) {
            // These two steps belong together. If m_sentCount stayed at 2 while the queue shrank
            // from two entries to one, the next request filed would land at index 1 and never be
            // sent on this connection.
            group.queue.pop_front();
            --m_sentCount;
            // The group is finished: the drop sets the link free, which makes TryToSend pick
            // another group. While requests remain, the fetch timer simply runs on.
            if (group.queue.empty()) {
                StopTimer(m_fetchTimer.get(), m_fetchTimerSet);
                DropConnection();
                TryToSend();
            }
        } else {
            LogError(u"CGetFamilyInfoFromServer OnGotFamilyInfo answer for no request in flight, queue kept");
        }
    }
    LogTrace(u"CGetFamilyInfoFromServer End OnGotFamilyInfo");
}

void CGetFamilyInfoFromServer::OnBuildConnectionSuccess() {
    LogTrace(u"CGetFamilyInfoFromServer OnBuildConnectionSuccess");
    // Has to come before TryToSend, which sends only in this state. Connect left m_sentCount at 0,
    // so requests filed while the link was being built go out as well.
    m_linkState = kConnected;
    StopTimer(m_connectTimer.get(), m_connectTimerSet);
    TryToSend();
}

void CGetFamilyInfoFromServer::OnBuildConnectionFail(int32_t error) {
    m_linkState = kFree;
    LogError(u"CGetFamilyInfoFromServer OnBuildConnectionFail %d", error);
    // Stopped so that Reconnect gives the next attempt a full period of its own.
    StopTimer(m_connectTimer.get(), m_connectTimerSet);
    Reconnect(true);
}

void CGetFamilyInfoFromServer::OnDisconnect(int32_t error) {
    LogError(u"CGetFamilyInfoFromServer OnDisconnect %d", error);
    m_linkState = kFree;
    // A fetch timer left running would count a second failure for the same lost link.
    StopTimer(m_fetchTimer.get(), m_fetchTimerSet);
    Reconnect(true);
}

void CGetFamilyInfoFromServer::OnInterval(uint32_t timerId) {
    if (timerId == kFetchTimerId) {
        LogError(u"CGetFamilyInfoFromServer fetch time out");
        StopTimer(m_fetchTimer.get(), m_fetchTimerSet);
        // The drop has to come first: on a connected link Reconnect would only call TryToSend and
        // count no failure.
        DropConnection();
        Reconnect(true);
    } else if (timerId == kConnectTimerId) {
        LogError(u"CGetFamilyInfoFromServer connectt time out");
        // If the link has come up in the meantime it is kept, and Reconnect only stops this timer
        // and sends.
        Reconnect(false);
    }
}

void CGetFamilyInfoFromServer::OnBaseDataIsReady() {
    // The groups are read once; a second notice would file the same groups again.
    if (m_ready) return;
    ReadGroups(true);
}

// --- Timers and helpers -------------------------------------------------------------------------------

template <class T>
void CGetFamilyInfoFromServer::CreateHelper(FactoryObject<T>& holder, uint32_t classId) {
    T* helper = nullptr;
    // A helper already held is kept. On failure the holder stays empty, which is what Initialize
    // checks.
    if (!holder && CreateObjectByFactory(kHelperModule, classId, helper) && helper) holder.Reset(helper);
}

// The timer object is made once and used again, so made stays null when there is one. Stop before
// Start gives the full period from now. If no timer can be made, set keeps its value and the work
// goes on without this time-out.
void CGetFamilyInfoFromServer::StartTimer(FactoryObject<IInterval2>& timer, bool& set, uint32_t period, uint32_t id) {
    IInterval2* made = nullptr;
    if (!timer && (!CreateInterval(made) || !made)) {
        LogError(u"CGetFamilyInfoFromServer cannot create timer %d", static_cast<int32_t>(id));
        return;
    }
    if (made) timer.Reset(made);
    timer->Stop();
    set = timer->Start(period, &m_timerSink, id, 0) != 0;
}

void CGetFamilyInfoFromServer::StopTimer(IInterval2* timer, bool& set) {
    if (timer) timer->Stop();
    set = false;
}

// Ends what could still call back: the handlers' events, both timers and the repository's notice.
// The two handler objects are kept without sinks until destruction.
void CGetFamilyInfoFromServer::Finalize() {
    LogTrace(u"CGetFamilyInfoFromServer::Finalize");
    m_pBaseData = nullptr;
    m_encoder.Reset();
    m_decoder.Reset();
    if (m_family) {
        if (m_base) m_base->DetachProtocolHandler(m_family.get());
        m_family.StopObserving();
    }
    m_base.StopObserving();
    StopTimer(m_connectTimer.get(), m_connectTimerSet);
    StopTimer(m_fetchTimer.get(), m_fetchTimerSet);
    // This goes through the rule given in the constructor, so the repository is left alone if the
    // hall has let it go.
    m_repository.Reset();
    m_pStore = nullptr;
    m_waiting.clear();
}
