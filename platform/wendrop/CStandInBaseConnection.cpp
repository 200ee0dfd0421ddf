#include "platform/wendrop/CStandInBaseConnection.h"

#include <algorithm>
#include <cstring>

#include "platform/sdk/IBaseProtocolHandlerEvent.h"
#include "platform/tessaly2/CIPPairConnectorStandIn.h"
#include "platform/tessaly2/Clock.h"

namespace wendrop {

namespace {
// A payload this large is not a request of this hall; refusing it keeps a bad length word from
// reading far past the caller's buffer.
constexpr uint32_t kMaxPayload = 1u << 20;

void FireConnection(lumora::StandInProducer& producer, const std::function<void(IBaseProtocolHandlerEvent&)>& call) {
    producer.Each<IBaseProtocolHandlerEvent>([&](IBaseProtocolHandlerEvent* sink) { call(*sink); });
}
ConnectObserver& Observer() {
    static ConnectObserver observer;
    return observer;
}

// The IP-pair connector builds the link without the connection's own Connect; the connection it
// names counts as connected, if it is one of ours and still alive.
void InstallPairConnectedHook() {
    static const bool installed = [] {
        tessaly2::SetPairConnectedHook([](IBaseProtocolHandler* base, uint32_t, uint16_t) {
            if (auto* link = dynamic_cast<CStandInBaseConnection*>(FindStandIn(static_cast<IObject*>(base))))
                link->MarkConnected();
        });
        return true;
    }();
    (void)installed;
}
}  // namespace

void SetConnectObserver(ConnectObserver observer) { Observer() = std::move(observer); }

CStandInBaseConnection::CStandInBaseConnection(std::u16string moduleName, uint32_t classId, size_t initRecordSize)
    : StandInObject(std::move(moduleName), classId), m_initRecordSize(initRecordSize) {
    InstallPairConnectedHook();
}

CStandInBaseConnection::~CStandInBaseConnection() = default;

bool CStandInBaseConnection::Initialize(const void* record) {
    ++m_initializeCount;
    if (!record) {
        Diagnose("BaseConnection::Initialize: null record");
        return false;
    }
    m_initRecord.resize(m_initRecordSize);
    if (m_initRecordSize) std::memcpy(m_initRecord.data(), record, m_initRecordSize);
    return m_initializeAnswer;
}

bool CStandInBaseConnection::Connect(uint32_t ipv4, uint16_t port) {
    m_connects.push_back({ipv4, port});
    if (m_connectAnswer && Observer()) Observer()(*this, ipv4, port);
    return m_connectAnswer;
}

void CStandInBaseConnection::AttachProtocolHandler(IObject* handler) {
    if (handler && std::find(m_attached.begin(), m_attached.end(), handler) == m_attached.end())
        m_attached.push_back(handler);
}

void CStandInBaseConnection::DetachProtocolHandler(IObject* handler) {
    m_attached.erase(std::remove(m_attached.begin(), m_attached.end(), handler), m_attached.end());
}

int32_t CStandInBaseConnection::SendData(const void* payload, uint32_t length, uint32_t param1, uint32_t param2) {
    if (!m_connected || !m_acceptSends) return 0;
    if ((!payload && length) || length > kMaxPayload) {
        Diagnose("BaseConnection::SendData: refused a payload of " + std::to_string(length) + " bytes");
        return 0;
    }
    Send send{std::vector<uint8_t>(length), param1, param2, tessaly2::GetTickCount()};
    if (length) std::memcpy(send.payload.data(), payload, length);
    m_sends.push_back(std::move(send));
    return 1;
}

void CStandInBaseConnection::Disconnect() {
    ++m_disconnects;
    const bool wasConnected = m_connected;
    m_connected = false;
    // The hall's connection reports its own end too, so that whoever connected it goes back to idle.
    if (wasConnected) {
        Post(
            0, [this] { FireConnection(Producer(), [](IBaseProtocolHandlerEvent& e) { e.OnDisconnect(0); }); },
            "disconnected");
    }
}

void CStandInBaseConnection::UpdateLoginKey(const uint8_t* key, uint32_t keyLength, const uint8_t* signature,
                                            uint32_t signatureLength) {
    ++m_keyUpdates;
    constexpr uint32_t kMaxSecret = 1024;
    m_key.assign(key, key && keyLength <= kMaxSecret ? key + keyLength : key);
    m_signature.assign(signature, signature && signatureLength <= kMaxSecret ? signature + signatureLength : signature);
}

void CStandInBaseConnection::ReportBuilt(uint32_t delayMilliseconds) {
    Post(
        delayMilliseconds,
        [this] {
            m_connected = true;
            FireConnection(Producer(), [](IBaseProtocolHandlerEvent& e) { e.OnBuildConnectionSuccess(); });
        },
        "connection built");
}

void CStandInBaseConnection::ReportFailed(int32_t errorCode, uint32_t delayMilliseconds) {
    Post(
        delayMilliseconds,
        [this, errorCode] {
            m_connected = false;
            FireConnection(Producer(),
                           [errorCode](IBaseProtocolHandlerEvent& e) { e.OnBuildConnectionFail(errorCode); });
        },
        "connection failed");
}

void CStandInBaseConnection::ReportLost(int32_t errorCode, uint32_t delayMilliseconds) {
    Post(
        delayMilliseconds,
        [this, errorCode] {
            m_connected = false;
            FireConnection(Producer(), [errorCode](IBaseProtocolHandlerEvent& e) { e.OnDisconnect(errorCode); });
        },
        "connection lost");
}

}  // namespace wendrop
