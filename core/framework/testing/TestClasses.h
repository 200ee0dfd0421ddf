#pragma once
// Small classes built on the framework templates, shared by the framework's tests.
#include <functional>
#include <string>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"

class IProbeEvent : public IEvent {
public:
    virtual void OnPing(uint32_t value) = 0;
    virtual int32_t OnPair(uint32_t& a, uint32_t b) = 0;

protected:
    ~IProbeEvent() = default;
};

template <>
class PartialTemplateSpecializationForEvent::IDefaultEventImpl<IProbeEvent> : public IEventImpl<IProbeEvent> {
public:
    void OnPing(uint32_t) override {}
    int32_t OnPair(uint32_t&, uint32_t) override { return 0; }
};

class IOtherEvent : public IEvent {
public:
    virtual void OnPing(uint32_t value) = 0;

protected:
    ~IOtherEvent() = default;
};

class IProbe : public ILogicObject {
public:
    virtual void Ping(uint32_t value) = 0;

protected:
    ~IProbe() = default;
};

// A producer of IProbeEvent, with the producer inside the logic-object template.
class CProbeProducer
    : public ILogicObjectImpl<0x9f01, 1, CProbeProducer, IEventProducerImpl<CProbeProducer, IProbeEvent, IProbe>> {
public:
    void Ping(uint32_t value) override { FireEvent(&IProbeEvent::OnPing, value); }
};

// The same with the producer outside the logic-object template.
class CProbeProducerOutside : public IEventProducerImpl<CProbeProducerOutside, IProbeEvent,
                                                        ILogicObjectImpl<0x9f02, 1, CProbeProducerOutside, IProbe>> {
public:
    void Ping(uint32_t value) override { FireEvent(&IProbeEvent::OnPing, value); }
};

// A sink that records its name in a shared journal and may run an action on OnPing.
class NamedSink : public IDefaultEventImpl<IProbeEvent> {
public:
    NamedSink(std::string name, std::vector<std::string>* journal) : m_name(std::move(name)), m_journal(journal) {}
    void OnPing(uint32_t) override {
        m_journal->push_back(m_name);
        if (action) action();
    }
    int32_t OnPair(uint32_t& a, uint32_t b) override {
        m_journal->push_back(m_name + ":" + std::to_string(a));
        a += b;
        return 0;
    }
    std::function<void()> action;

private:
    std::string m_name;
    std::vector<std::string>* m_journal;
};

class OtherSink : public IEventImpl<IOtherEvent> {
public:
    void OnPing(uint32_t) override { ++calls; }
    int calls = 0;
};
