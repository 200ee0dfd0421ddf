#pragma once
// A handler interface and sinks of the kind each feature declares, shared by this folder's tests.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/IBaseProtocolHandlerEvent.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "platform/testkit/FakeObject.h"
#include "platform/wendrop/StandInProtocolHandler.h"

namespace wendrop_test {

constexpr uint32_t kEchoClassId = 0x2001007;
constexpr uint32_t kEchoProtocol = 177;

// A handler interface of the kind each feature declares for its own handlers.
struct EchoRequest {
    uint32_t words[6];
};

class IEchoProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    virtual void OnResponse(const EchoRequest* answer) = 0;
    virtual void OnNotify(uint32_t value) = 0;

protected:
    ~IEchoProtocolHandlerEvent() = default;
};

class IEchoProtocolHandler : public IQuilletProtocolHandler {
public:
    virtual bool SendRequest(const EchoRequest* request, uint32_t timeout, IObject* extra) = 0;

protected:
    ~IEchoProtocolHandler() = default;
};

class CEchoHandler final : public wendrop::TStandInProtocolHandler<IEchoProtocolHandler, IEchoProtocolHandlerEvent> {
public:
    CEchoHandler() : TStandInProtocolHandler(kEchoClassId, kEchoProtocol) {}
    bool SendRequest(const EchoRequest* request, uint32_t timeout, IObject* extra) override {
        return Record("SendRequest", request, request ? sizeof *request : 0, timeout,
                      {reinterpret_cast<uintptr_t>(extra)}) != 0;
    }
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override {
        if (bytes.size() != sizeof(EchoRequest)) return false;
        EchoRequest answer;
        std::memcpy(&answer, bytes.data(), sizeof answer);
        FireAll([&](IEchoProtocolHandlerEvent& e) { e.OnResponse(&answer); });
        return true;
    }
    bool DeliverPushBytes(const std::vector<uint8_t>& bytes) override {
        if (bytes.size() != 4) return false;
        uint32_t value;
        std::memcpy(&value, bytes.data(), 4);
        FireAll([&](IEchoProtocolHandlerEvent& e) { e.OnNotify(value); });
        return true;
    }
};

struct EchoSink : IEchoProtocolHandlerEvent {
    std::string name;
    std::vector<std::string>* journal;
    std::function<void()> hook;
    EchoSink(std::string n, std::vector<std::string>* j) : name(std::move(n)), journal(j) {}
    virtual ~EchoSink() = default;
    int32_t IsValid() override { return 1; }
    void Note(const std::string& what) {
        journal->push_back(name + ":" + what);
        if (hook) hook();
    }
    void OnRequestTimeout(uint32_t protocolId) override { Note("timeout " + std::to_string(protocolId)); }
    void OnResponse(const EchoRequest* answer) override { Note("answer " + std::to_string(answer->words[0])); }
    void OnNotify(uint32_t value) override { Note("push " + std::to_string(value)); }
};

struct LinkSink : IBaseProtocolHandlerEvent {
    std::vector<std::string> events;
    virtual ~LinkSink() = default;
    int32_t IsValid() override { return 1; }
    void OnBuildConnectionSuccess() override { events.push_back("built"); }
    void OnBuildConnectionFail(int32_t code) override { events.push_back("failed " + std::to_string(code)); }
    void OnDisconnect(int32_t code) override { events.push_back("lost " + std::to_string(code)); }
};

// A social handler host that keeps a copy of every send record handed to it.
class RecordingHost final : public testkit::FakeObject<IQuilletProtocolHandlerHost, 0x90a8> {
public:
    struct Task {
        uint32_t requestNumber;
        int16_t messageId;
        std::vector<uint8_t> payload;
        bool payloadNull;
        uint32_t param1;
        uint32_t param2;
        uint32_t cacheFlag;
    };

    bool Initialize() override { return true; }
    void Finalize() override {}
    bool InsertQuilletProtocolHandler(IQuilletProtocolHandler*) override { return true; }
    bool RemoveQuilletProtocolHandler(IQuilletProtocolHandler*) override { return true; }
    IQuilletProtocolHandler* GetQuilletCommonProtocolHandler(const char16_t*) override { return nullptr; }
    IQuilletSession* GetQuilletSession() override { return nullptr; }
    int32_t IncreaseLongLinkRefrence() override { return 1; }
    void ReduceLongLinkRefrence() override {}
    void AddOneCacheTask(const CacheTask* task) override {
        if (!task) return;
        const auto* bytes = static_cast<const uint8_t*>(task->payload);
        tasks.push_back(Task{task->requestNumber, task->messageId,
                             bytes ? std::vector<uint8_t>(bytes, bytes + task->length) : std::vector<uint8_t>(),
                             task->payload == nullptr, task->param1, task->param2, task->cacheFlag});
    }
    void DeleteOneCacheTask(uint32_t) override {}
    void TouchLastActiveTime() override {}
    uint32_t GetNextRequestNumber() override { return ++lastNumber; }
    bool IsConnected() override { return false; }
    bool Connect() override { return false; }
    void Disconnect() override {}

    std::vector<Task> tasks;
    uint32_t lastNumber = 40;  // not 0, so that a number that is not the host's shows
};

}  // namespace wendrop_test
