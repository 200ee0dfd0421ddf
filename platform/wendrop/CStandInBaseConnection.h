#pragma once
// Stand-in of a base connection of Ulvent.dll: records what the module asked of it and lets the
// test (or the scenario) report the connection built, failed or lost. A local Disconnect of a
// connected link is reported as lost (code 0), as the hall's connection does. A connection made
// by Tessaly2.dll's IP-pair connector counts as connected once the connector reports success.
#include <boost/weak_ptr.hpp>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/sdk/IBaseProtocolHandler.h"
#include "platform/wendrop/StandInObject.h"

namespace wendrop {

class CStandInBaseConnection final : public IBaseProtocolHandler, public StandInObject {
public:
    struct Send {
        std::vector<uint8_t> payload;
        uint32_t param1;
        uint32_t param2;
        uint32_t tick;
    };
    struct ConnectCall {
        uint32_t ipv4;
        uint16_t port;
    };

    // initRecordSize: the bytes Initialize copies from its record.
    CStandInBaseConnection(std::u16string moduleName, uint32_t classId, size_t initRecordSize);
    virtual ~CStandInBaseConnection();

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return ClassId(); }
    void Release() override { ReleaseStandIn(); }
    void SetSelfReference(boost::shared_ptr<IObject> self) override { m_self = self; }

    void AddEventSink(IEvent* sink, uint32_t cookie) override { Producer().AddEventSink(sink, cookie); }
    void RemoveEventSink(IEvent* sink) override { Producer().RemoveEventSink(sink); }
    void SetEventSinkCookie(IEvent* sink, uint32_t cookie) override { Producer().SetEventSinkCookie(sink, cookie); }
    void AddWeakEventSink(boost::weak_ptr<IEvent> sink, uint32_t cookie) override {
        Producer().AddWeakEventSink(sink, cookie);
    }
    void RemoveWeakEventSink(boost::weak_ptr<IEvent> sink) override { Producer().RemoveWeakEventSink(sink); }

    void Reserved4() override {}
    void Reserved6() override {}
    void Reserved12() override {}
    bool Initialize(const void* record) override;
    bool Connect(uint32_t ipv4, uint16_t port) override;
    void AttachProtocolHandler(IObject* handler) override;
    int32_t SendData(const void* payload, uint32_t length, uint32_t param1, uint32_t param2) override;
    void Disconnect() override;
    void UpdateLoginKey(const uint8_t* key, uint32_t keyLength, const uint8_t* signature,
                        uint32_t signatureLength) override;
    void DetachProtocolHandler(IObject* handler) override;

    IObject* AsObject() override { return this; }

    // ---- what the test reads
    const std::vector<uint8_t>& InitRecord() const { return m_initRecord; }
    int InitializeCount() const { return m_initializeCount; }
    const std::vector<ConnectCall>& Connects() const { return m_connects; }
    const std::vector<Send>& Sends() const { return m_sends; }
    const std::vector<IObject*>& Attached() const { return m_attached; }
    bool IsConnected() const { return m_connected; }
    int DisconnectCount() const { return m_disconnects; }
    int LoginKeyUpdates() const { return m_keyUpdates; }
    // The last key and signature handed in; kept in memory for tests only, never written out.
    const std::vector<uint8_t>& LoginKey() const { return m_key; }
    const std::vector<uint8_t>& Signature() const { return m_signature; }

    // ---- what the test drives; each event reaches the sinks at the next pump (or after delay)
    void ReportBuilt(uint32_t delayMilliseconds = 0);
    void ReportFailed(int32_t errorCode, uint32_t delayMilliseconds = 0);
    void ReportLost(int32_t errorCode, uint32_t delayMilliseconds = 0);
    // Whether SendData accepts bytes while connected (default yes); it refuses while not connected.
    void SetAcceptSends(bool accept) { m_acceptSends = accept; }
    // What Initialize and Connect answer (default true).
    void SetInitializeAnswer(bool answer) { m_initializeAnswer = answer; }
    void SetConnectAnswer(bool answer) { m_connectAnswer = answer; }
    // Counts as connected from now on without an event: the IP-pair connector built the link and
    // reports that itself.
    void MarkConnected() { m_connected = true; }

private:
    size_t m_initRecordSize;
    std::vector<uint8_t> m_initRecord;
    int m_initializeCount = 0;
    std::vector<ConnectCall> m_connects;
    std::vector<Send> m_sends;
    std::vector<IObject*> m_attached;
    std::vector<uint8_t> m_key;
    std::vector<uint8_t> m_signature;
    int m_keyUpdates = 0;
    int m_disconnects = 0;
    bool m_connected = false;
    bool m_acceptSends = true;
    bool m_initializeAnswer = true;
    bool m_connectAnswer = true;
    boost::weak_ptr<IObject> m_self;
};

// Hooks every Connect call (the hall program's scenario peer); empty clears it.
using ConnectObserver = std::function<void(CStandInBaseConnection& connection, uint32_t ipv4, uint16_t port)>;
void SetConnectObserver(ConnectObserver observer);

}  // namespace wendrop
