#include "social/link/CFrontSvrConnectHelper.h"

#include "platform/sdk/IBaseDataProvider.h"
#include "social/link/AddressList.h"
#include "social/link/ServerTable.h"

namespace {
constexpr const char16_t* kManagerModule = u"Tessaly2.dll";
}  // namespace

CFrontSvrConnectHelper::CFrontSvrConnectHelper() {
    // The sink comes off the repository only while the hall still has it.
    m_repository.RemoveOnlyIf([this](IEventProducer* repository) {
        return ProducerOf(GetGlobalObject<IGameRepositoryManager>(kGameRepositoryGlobalId)) == repository;
    });
}

CFrontSvrConnectHelper::~CFrontSvrConnectHelper() = default;

bool CFrontSvrConnectHelper::Initialize(uint32_t frontType) {
    m_frontType = frontType;
    LogTrace(u"加载ForntSvrList");  // text as the hall logs it
    (void)LoadList();               // without base data yet, OnBaseDataIsReady loads it
    if (!m_repository.IsObserving() &&
        !m_repository.Observe(GetGlobalObject<IGameRepositoryManager>(kGameRepositoryGlobalId)))
        LogError(u"FrontSvrConnectHelper::Initialize no game repository to hear of new base data from");
    return true;
}

bool CFrontSvrConnectHelper::LoadList() {
    m_listLoaded = false;
    m_serverCount = 0;
    const social::ServerTableRead read = social::ReadServerTable(
        GetGlobalObject<IBaseDataProvider>(IBaseDataProvider::kGlobalId), static_cast<uint16_t>(m_frontType),
        kMaxServers, [this](const std::u16string& line) { LogError(u"%s", line.c_str()); });
    // Types are 16 bits in the table: a wider one is listed nowhere.
    if (read.status != social::ServerTableRead::kRead || m_frontType > 0xffff) {
        LogError(u"三通信息中没有找到前台类型为：%d的服务器地址!", static_cast<int32_t>(m_frontType));
        return false;
    }
    for (const social::ServerRecord& record : read.records) {
        m_servers[static_cast<size_t>(m_serverCount)] = ConnectServerEntry{record.serverId, record.ipv4};
        ++m_serverCount;
    }
    LogTrace(u"前端服务器类型为：%d的服务器总个数是：%d", static_cast<int32_t>(m_frontType),
             static_cast<int32_t>(m_serverCount));
    for (int16_t i = 0; i < m_serverCount; ++i)
        LogTrace(u"第[%d]台服务器IP：%s", static_cast<int32_t>(i + 1),
                 social::Ipv4Text(m_servers[static_cast<size_t>(i)].ipv4).c_str());
    if (m_serverCount == 0) return false;

    // A fresh manager for every list: the old one goes first.
    m_managerObservation.Reset();
    m_manager.Reset();
    IConnectManager* manager = nullptr;
    if (!CreateObjectByFactory(kManagerModule, kConnectManagerClassId, manager) || !manager) {
        LogError(u"FrontSvrConnectHelper::LoadList cannot create the connect manager");
        return false;
    }
    m_manager.Reset(manager);
    if (!m_managerObservation.Observe(m_manager.get()))
        LogError(u"FrontSvrConnectHelper::LoadList the connect manager has no event producer");
    if (!m_manager->SetServerList(m_servers.data(), m_serverCount)) {
        LogError(u"FrontSvrConnectHelper::LoadList the connect manager refused the list");
        return false;
    }
    m_manager->Prepare();
    m_listLoaded = true;
    return true;
}

bool CFrontSvrConnectHelper::MakeConnection(IBaseProtocolHandler* base) {
    if (!base) return false;
    m_pBase = base;
    if (m_listLoaded) {
        LogTrace(u"IP列表已准备好，发起连接");
        return Connect();
    }
    LogTrace(u"IP列表未准备好，缓存连接请求");
    m_requested = true;
    return true;
}

bool CFrontSvrConnectHelper::Connect() {
    if (!m_manager || !m_pBase || !m_listLoaded) return false;
    m_requested = false;
    if (!m_baseObservation.IsObserving(m_pBase) && !m_baseObservation.Observe(m_pBase))
        LogError(u"FrontSvrConnectHelper::Connect the base connection has no event producer");
    const bool accepted = m_manager->ConnectServer(m_pBase, &m_currentServerId);
    m_manager->EndConnect();
    if (accepted) LogTrace(u"尝试连接ServerIP：%s", AddressOf(m_currentServerId).c_str());
    return accepted;
}

std::u16string CFrontSvrConnectHelper::AddressOf(uint16_t serverId) const {
    for (int16_t i = 0; i < m_serverCount; ++i)
        if (m_servers[static_cast<size_t>(i)].serverId == serverId)
            return social::Ipv4Text(m_servers[static_cast<size_t>(i)].ipv4);
    return social::Ipv4Text(0);
}

void CFrontSvrConnectHelper::DetachBase() {
    m_baseObservation.Reset();
    if (m_manager && m_pBase) m_manager->DetachBase(m_pBase);
    m_pBase = nullptr;
}

// --- Events ----------------------------------------------------------------------------------------

void CFrontSvrConnectHelper::OnConnectSuccess(uint32_t ipv4, uint16_t port) {
    LogTrace(u"成功连接<IP = %s, Port = %d>的服务器", social::Ipv4Text(ipv4).c_str(), static_cast<int32_t>(port));
    FireEvent(&IFrontSvrConnectHelperEvent::OnConnectSuccess);
}

void CFrontSvrConnectHelper::OnConnectFail(int32_t code) {
    LogError(u"连接ServerIP：%s失败!", AddressOf(m_currentServerId).c_str());
    LogError(u"FrontSvrConnectHelper::OnConnectFail code %d", code);
    if (m_reload) {
        LogTrace(u"加载新的svr list重试!");
        m_reload = false;
        m_currentServerId = 0;
        // The manager that reported this goes with the reload; it outlives its own event.
        if (LoadList() && Connect()) return;
    }
    LogError(u"不需要重试或者重试失败");
    FireEvent(&IFrontSvrConnectHelperEvent::OnConnectFail);
}

void CFrontSvrConnectHelper::OnDisconnect(int32_t code) {
    LogError(u"FrontSvrConnectHelper::OnDisconnect code %d", code);
    DetachBase();
    FireEvent(&IFrontSvrConnectHelperEvent::OnDisconnect, code);
}

void CFrontSvrConnectHelper::OnBaseDataIsReady() {
    if (m_listLoaded) {
        m_reload = true;  // used on the next failure
        return;
    }
    LogTrace(u"OnBaseDataIsReady 加载ForntSvrList");  // text as the hall logs it
    (void)LoadList();
    if (!m_requested) return;
    LogTrace(u"缓存由连接请求，发起连接");  // text as the hall logs it
    // The request stays remembered until a connect really starts: base data without servers of
    // the type is told as a failure, and later base data that has them still connects.
    if (!Connect()) FireEvent(&IFrontSvrConnectHelperEvent::OnConnectFail);
}

void CFrontSvrConnectHelper::Finalize() {
    DetachBase();
    m_managerObservation.Reset();
    m_manager.Reset();
    m_listLoaded = false;
    m_requested = false;
    m_repository.Reset();
}
