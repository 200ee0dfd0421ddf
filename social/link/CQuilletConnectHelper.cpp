#include "social/link/CQuilletConnectHelper.h"

#include <algorithm>
#include <cstdint>

#include "core/files/HostPath.h"
#include "platform/sdk/IBaseDataProvider.h"
#include "platform/sdk/ServerListTable.h"
#include "social/link/AddressList.h"
#include "social/link/ServerTable.h"

namespace {
constexpr const char16_t* kConnectorModule = u"Tessaly2.dll";
constexpr const char16_t* kConfigFile = u"Config\\Original\\CommonQuilletCfg.ini";
constexpr const char16_t* kConfigSection = u"CommonQuilletConnection";
constexpr const char16_t* kDebugSection = u"Quillet";
constexpr int64_t kLookupOn = 1;
constexpr int64_t kDefaultDebugPort = 443;
// A lookup that may take longer than an hour is a damaged setting, not a choice.
constexpr int64_t kMaxLookupTimeoutSeconds = 3600;
constexpr size_t kPathUnits = 260;
constexpr size_t kDomainUnits = 1024;       // 1023 characters and the end
constexpr size_t kDebugAddressUnits = 260;  // 259 characters and the end
constexpr int32_t kConnectMode = 1;

int32_t ClampToInt32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// Host names compare without regard to case; the hall lower-cases them as the C locale does.
std::u16string LowerAscii(std::u16string text) {
    for (char16_t& c : text)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return text;
}
}  // namespace

CQuilletConnectHelper::CQuilletConnectHelper() {
    // The sink comes off the repository only while the hall still has it.
    m_repository.RemoveOnlyIf([this](IEventProducer* repository) {
        return ProducerOf(GetGlobalObject<IGameRepositoryManager>(kGameRepositoryGlobalId)) == repository;
    });
}

CQuilletConnectHelper::~CQuilletConnectHelper() = default;

// --- Initialisation and the lists ----------------------------------------------------------------

bool CQuilletConnectHelper::Initialize(uint32_t /*frontType: the social list is always type 110*/) {
    if (!m_connector) {
        IhostIPPairConnector* connector = nullptr;
        if (CreateObjectByFactory(kConnectorModule, kHostIPPairConnectorClassId, connector) && connector)
            m_connector.Reset(connector);
    }
    if (!m_connector || (!m_connectorObservation.IsObserving() && !m_connectorObservation.Observe(m_connector.get()))) {
        m_connector.Reset();
        LogError(u"CQuilletConnectHelper 创建或初始化连接对象失败");
        return false;
    }
    (void)LoadLists();  // without base data yet, OnBaseDataIsReady loads them
    if (!m_repository.IsObserving() &&
        !m_repository.Observe(GetGlobalObject<IGameRepositoryManager>(kGameRepositoryGlobalId)))
        LogError(u"QuilletConnectHelper::Initialize no game repository to hear of new base data from");
    return true;
}

bool CQuilletConnectHelper::LoadLists() {
    std::vector<std::u16string> addresses;
    if (!ReadAddresses(addresses)) {
        LogError(u"CQuilletConnectHelper::Initialize 获取原始IP列表失败");
        return false;
    }
    std::vector<std::u16string> hostNames;
    bool lookupOn = false;
    uint32_t lookupTimeout = kDefaultLookupTimeoutSeconds;
    if (!ReadSettings(hostNames, lookupOn, lookupTimeout)) {
        LogError(u"CQuilletConnectHelper::Initialize 获取域名列表失败");
        return false;
    }
    if (!MakeSelector(addresses, hostNames, lookupOn, lookupTimeout)) {
        LogError(u"CQuilletConnectHelper::Initialize 创建IP Selector失败");
        return false;
    }
    m_listsReady = true;
    return true;
}

bool CQuilletConnectHelper::ReadAddresses(std::vector<std::u16string>& addresses) {
    const social::ServerTableRead read =
        social::ReadServerTable(GetGlobalObject<IBaseDataProvider>(IBaseDataProvider::kGlobalId), kSocialServerType,
                                kMaxAddresses, [this](const std::u16string& line) { LogError(u"%s", line.c_str()); });
    if (read.status == social::ServerTableRead::kNoBaseData) return false;
    if (read.records.empty()) {
        LogError(u"IP列表为空");
        return false;
    }
    for (const social::ServerRecord& record : read.records) {
        addresses.push_back(social::Ipv4Text(record.ipv4));
        LogTrace(u"IP_%d: %s", static_cast<int32_t>(addresses.size()), addresses.back().c_str());
    }
    return true;
}

bool CQuilletConnectHelper::ReadSettings(std::vector<std::u16string>& hostNames, bool& lookupOn,
                                         uint32_t& lookupTimeout) {
    char16_t path[kPathUnits];
    if (!files::MakeHostPath(kConfigFile, path, kPathUnits, files::OwnerLog(this))) return false;
    // Every setting from one version of the file.
    const files::IniFileReader config = OpenIniReader(path);
    m_triesLeft = ClampToInt32(config.ReadInt64(kConfigSection, u"MaxConnTryTimes", kDefaultTries));
    lookupOn = config.ReadInt64(kConfigSection, u"DNSStragetyState", 0) == kLookupOn;
    // The selector's own default; a value that cannot be a wait in seconds falls back to it.
    const int64_t timeout = config.ReadInt64(kConfigSection, u"NameResolutionTimeout", kDefaultLookupTimeoutSeconds);
    if (timeout < 1) {
        LogError(u"QuilletConnectHelper::Initialize NameResolutionTimeout=%I64d is no wait, %u seconds used", timeout,
                 kDefaultLookupTimeoutSeconds);
        lookupTimeout = kDefaultLookupTimeoutSeconds;
    } else if (timeout > kMaxLookupTimeoutSeconds) {
        LogError(u"QuilletConnectHelper::Initialize NameResolutionTimeout=%I64d cut to %I64d seconds", timeout,
                 kMaxLookupTimeoutSeconds);
        lookupTimeout = static_cast<uint32_t>(kMaxLookupTimeoutSeconds);
    } else {
        lookupTimeout = static_cast<uint32_t>(timeout);
    }
    if (!lookupOn) {
        LogTrace(u"普通quillet连接域名解析关闭，将从原始IP列表中随机选取IP建立连接");
        return true;
    }
    int64_t domains = config.ReadInt64(kConfigSection, u"DomainNum", 0);
    if (domains > kMaxDomains) {
        // A damaged file must not have the helper read millions of keys.
        LogError(u"QuilletConnectHelper::Initialize DomainNum=%I64d cut to %d", domains, kMaxDomains);
        domains = kMaxDomains;
    }
    for (int32_t i = 1; i <= domains; ++i) {
        char16_t name[kDomainUnits] = {};
        const std::u16string key = crt::Format(u"Domain%d", i);
        (void)config.ReadString(kConfigSection, key.c_str(), name, kDomainUnits, u"");  // empty when missing
        if (!name[0]) continue;
        hostNames.push_back(LowerAscii(name));
        LogTrace(u"域名_%d: %s", i, hostNames.back().c_str());
    }
    return true;
}

bool CQuilletConnectHelper::MakeSelector(const std::vector<std::u16string>& addresses,
                                         const std::vector<std::u16string>& hostNames, bool lookupOn,
                                         uint32_t lookupTimeout) {
    // Made once: a later load only refills the tries.
    if (m_selector) return true;
    boost::shared_ptr<IConnectionIPSelector> selector =
        CreateSharedObject<IConnectionIPSelector>(kModuleName, kQuilletConnIPSelectorClassId);
    if (!selector) return false;
    if (!selector->Initialize(addresses, hostNames, lookupOn, lookupTimeout)) {
        (void)selector->Finalize();
        return false;
    }
    m_selector.Reset(selector);
    if (!m_selectorObservation.Observe(m_selector.get())) {
        m_selector.Reset();
        return false;
    }
    return true;
}

// --- Connecting ------------------------------------------------------------------------------------

bool CQuilletConnectHelper::MakeConnection(IBaseProtocolHandler* base) {
    LogTrace(u"MakeConnection: 上层请求建立quillet连接");
    if (m_triesLeft <= 0) {
        LogError(u"MakeConnection: 最大重连次数已用尽，请检测网络环境或者初始化配置");
        return false;
    }
    if (!base) {
        LogError(u"MakeConnection: 无效的基础连接对象，无法进行Quillet连接");
        return false;
    }
    if (m_linkState != kIdle) {
        LogError(u"MakeConnection: 目前的状态为连接中或者已连接状态，不需要再次连接");
        return false;
    }
    // Without its connector (not initialised, or finalised) no request could ever be served.
    if (!m_connector) {
        LogError(u"QuilletConnectHelper::MakeConnection no IP-pair connector, nothing can connect");
        return false;
    }
    m_pBase = base;
    if (!m_listsReady) {
        LogTrace(u"MakeConnection: IP选取流程：目前暂无可用IP，正在等待同步服务器IP列表，待返回后进行连接");
        return true;
    }
    std::u16string address;
    if (!ReadOverride(address)) {
        // Held for the call: the selector may answer through OnGetIPFail before it returns, and a
        // listener may finalise this helper meanwhile.
        const boost::shared_ptr<IConnectionIPSelector> selector = m_selector.Shared();
        if (!selector) {
            LogError(u"QuilletConnectHelper::MakeConnection no address selector (finalised)");
            return false;
        }
        if (!selector->GetConnectIP(address)) {
            LogTrace(u"MakeConnection: IP选取流程：目前暂无可用IP，测速或者域名解析正在进行中，待返回后进行连接");
            return true;
        }
    }
    LogTrace(u"MakeConnection: 开始建立连接 IP:%s", address.c_str());
    return Connect(address, true);
}

bool CQuilletConnectHelper::ReadOverride(std::u16string& address) {
    const std::u16string path = files::GetDebugFilePath();
    char16_t ip[kDebugAddressUnits] = {};
    const files::IniFileReader debug = OpenIniReader(path.c_str());
    (void)debug.ReadString(kDebugSection, u"ip", ip, kDebugAddressUnits, u"");  // empty when missing
    if (!ip[0]) return false;
    const int64_t port = debug.ReadInt64(kDebugSection, u"port", kDefaultDebugPort);
    if (port == 0) return false;
    // The connector takes the address only; the port is the connector's own.
    LogWarning(u"MakeConnection: use quillet ip and port in debug.ini, ip=%s, port=%u", ip,
               static_cast<uint32_t>(port));
    address = ip;
    return true;
}

bool CQuilletConnectHelper::Connect(const std::u16string& address, bool countTry) {
    if (!m_connector || !m_pBase || address.empty()) {
        LogError(u"QuilletConnectHelper::Connect connector=%p base=%p address=\"%s\": nothing started",
                 static_cast<void*>(m_connector.get()), static_cast<void*>(m_pBase), address.c_str());
        return false;
    }
    const uint32_t handle = m_connector->Connect(address.c_str(), 0, m_pBase, kConnectTimeoutMilliseconds);
    if (countTry) --m_triesLeft;
    // Taken before Start: an outcome may come during it.
    m_attempt = handle;
    if (!handle || !m_connector->Start(kConnectMode, handle)) {
        if (m_attempt == handle) m_attempt = 0;
        LogError(u"QuilletConnectHelper::Connect the connector refused %s", address.c_str());
        return false;
    }
    if (m_attempt == handle) m_linkState = kConnecting;  // unless its outcome came already
    return true;
}

void CQuilletConnectHelper::ForgetBase() {
    m_baseObservation.Reset();
    m_pBase = nullptr;
}

// --- Events ----------------------------------------------------------------------------------------

void CQuilletConnectHelper::OnGetOneIPSucc(const std::u16string* address) {
    if (m_linkState != kIdle) return;
    if (!m_connector || !m_pBase || !address || address->empty()) {
        LogError(u"QuilletConnectHelper::OnGetOneIPSucc connector=%p base=%p address=\"%s\": cannot connect",
                 static_cast<void*>(m_connector.get()), static_cast<void*>(m_pBase), address ? address->c_str() : u"");
        FireEvent(&IFrontSvrConnectHelperEvent::OnConnectFail);
        return;
    }
    LogTrace(u"OnGetOneIPSucc: 开始建立连接 IP:%s", address->c_str());
    const std::u16string copy = *address;  // borrowed for the call only
    if (!Connect(copy, false)) FireEvent(&IFrontSvrConnectHelperEvent::OnConnectFail);
}

void CQuilletConnectHelper::OnGetIPFail() {
    LogError(u"发生了致命的错误，没有IP用于建立quillet连接，由于域名解析失败并且原始IP列表也为空");
    if (m_reload) {
        // Cleared first: the kept selector may answer the retry with this event again.
        m_reload = false;
        LogTrace(u"加载新的Svrlist进行重连");
        (void)LoadLists();
        if (MakeConnection(m_pBase)) return;
    }
    FireEvent(&IFrontSvrConnectHelperEvent::OnConnectFail);
}

void CQuilletConnectHelper::OnConnectSuccess(uint32_t handle, const char16_t* addressText, uint16_t port) {
    LogTrace(u"大厅建立quillet连接成功,使用的IP为:%s,端口号：%d", addressText ? addressText : u"",
             static_cast<int32_t>(port));
    if (!handle || handle != m_attempt) {
        LogError(u"QuilletConnectHelper::OnConnectSuccess attempt %u is not the one under way, ignored", handle);
        return;
    }
    m_attempt = 0;
    if (!m_pBase) return;
    if (!m_baseObservation.Observe(m_pBase))
        LogError(u"QuilletConnectHelper::OnConnectSuccess the base connection has no event producer");
    m_linkState = kConnected;
    FireEvent(&IFrontSvrConnectHelperEvent::OnConnectSuccess);
}

void CQuilletConnectHelper::OnConnectFail(uint32_t handle, int32_t code) {
    LogError(u"大厅建立quillet连接失败,错误码：%d", code);
    if (!handle || handle != m_attempt) {
        LogError(u"QuilletConnectHelper::OnConnectFail attempt %u is not the one under way, ignored", handle);
        return;
    }
    m_attempt = 0;
    m_linkState = kIdle;
    if (m_reload) {
        m_reload = false;
        LogTrace(u"加载新的Svrlist进行重连");
        (void)LoadLists();
        if (MakeConnection(m_pBase)) return;
    }
    ForgetBase();
    FireEvent(&IFrontSvrConnectHelperEvent::OnConnectFail);
}

void CQuilletConnectHelper::OnDisconnect(int32_t code) {
    LogError(u"quillet连接断开,错误码:%d", code);
    m_linkState = kIdle;
    ForgetBase();
    FireEvent(&IFrontSvrConnectHelperEvent::OnDisconnect, code);
}

void CQuilletConnectHelper::OnBaseDataIsReady() {
    if (m_listsReady) {
        m_reload = true;  // used on the next failure
        return;
    }
    LogTrace(u"OnBaseDataIsReady 加载IP列表");
    (void)LoadLists();
    if (m_pBase && m_linkState == kIdle) {
        LogTrace(u"缓存有连接请求，发起连接");
        if (!MakeConnection(m_pBase)) FireEvent(&IFrontSvrConnectHelperEvent::OnConnectFail);
    }
}

void CQuilletConnectHelper::Finalize() {
    m_selectorObservation.Reset();
    m_selector.Reset();  // finalised as it goes
    ForgetBase();
    m_connectorObservation.Reset();
    m_connector.Reset();
    m_attempt = 0;
    m_linkState = kIdle;
    // A finalised helper loads nothing more: new base data would make a selector nobody drops.
    m_repository.Reset();
}
