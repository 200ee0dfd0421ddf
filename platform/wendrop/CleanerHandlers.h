#pragma once
// Stand-ins of the Wendrop.dll handlers of the two cleaner items. Requests are recorded (see
// TStandInProtocolHandler); tests and the hall program's scenario answer with raw bytes, which
// reach the sinks as they are, length and all.
#include <cstdint>
#include <vector>

#include "platform/sdk/ICleanerProtocols.h"
#include "platform/wendrop/StandInProtocolHandler.h"
#include "platform/wendrop/Wendrop.h"

namespace wendrop {

template <class Interface, class Event, void (Event::*Handler)(const void*, uint32_t)>
class TCleanerHandler : public TStandInProtocolHandler<Interface, Event> {
public:
    TCleanerHandler(uint32_t classId, uint32_t protocolId) : TStandInProtocolHandler<Interface, Event>(classId, protocolId) {}
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override {
        this->Answer([bytes](Event& sink) { (sink.*Handler)(bytes.data(), static_cast<uint32_t>(bytes.size())); });
        return true;
    }
};

// The social link's protocol ids are the handler's own; these stand-ins only report them back.
class CQueryFreeScoreCleanerHandler final
    : public TCleanerHandler<IQueryFreeScoreCleanerProtocolHandler, IQueryFreeScoreCleanerProtocolHandlerEvent,
                             &IQueryFreeScoreCleanerProtocolHandlerEvent::OnResponseQueryFreeScoreCleaner> {
public:
    CQueryFreeScoreCleanerHandler() : TCleanerHandler(kQueryFreeScoreCleanerClassId, 0x2050) {}
    int32_t SendRequest(uint32_t uin, uint32_t timeout) override {
        return Record("SendRequest", nullptr, 0, timeout, {uin}) != 0;
    }
};

class CUseFreeScoreCleanerHandler final
    : public TCleanerHandler<IUseFreeScoreCleanerProtocolHandler, IUseFreeScoreCleanerProtocolHandlerEvent,
                             &IUseFreeScoreCleanerProtocolHandlerEvent::OnResponseUseFreeScoreCleaner> {
public:
    CUseFreeScoreCleanerHandler() : TCleanerHandler(kUseFreeScoreCleanerClassId, 0x2051) {}
    int32_t SendRequest(uint32_t uin, int32_t gameId, int32_t count, uint32_t timeout) override {
        return Record("SendRequest", nullptr, 0, timeout,
                      {uin, static_cast<uint64_t>(gameId), static_cast<uint64_t>(count)}) != 0;
    }
};

class CUseScoreCleanerItemHandler final
    : public TCleanerHandler<IUseScoreCleanerItemProtocolHandler, IUseScoreCleanerItemProtocolHandlerEvent,
                             &IUseScoreCleanerItemProtocolHandlerEvent::OnResponseUseScoreCleanerItem> {
public:
    CUseScoreCleanerItemHandler() : TCleanerHandler(kUseScoreCleanerItemClassId, 0x2054) {}
    int32_t SendRequest(uint32_t uin, int32_t gameId, int32_t count, uint32_t timeout) override {
        return Record("SendRequest", nullptr, 0, timeout,
                      {uin, static_cast<uint64_t>(gameId), static_cast<uint64_t>(count)}) != 0;
    }
};

class CQueryItemInfoHandler final
    : public TCleanerHandler<IQueryItemInfoProtocolHandler, IQueryItemInfoProtocolHandlerEvent,
                             &IQueryItemInfoProtocolHandlerEvent::OnResponseQueryItemInfo> {
public:
    CQueryItemInfoHandler() : TCleanerHandler(kQueryItemInfoClassId, 0x2057) {}
    int32_t SendRequest(const ItemInfoQueryRequest* request, uint32_t timeout) override {
        if (!request) return 0;
        return Record("SendRequest", request->data(), request->size(), timeout) != 0;
    }
};

class CUseEscapeRateCleanerItemHandler final
    : public TCleanerHandler<IUseEscapeRateCleanerItemProtocolHandler, IUseEscapeRateCleanerItemProtocolHandlerEvent,
                             &IUseEscapeRateCleanerItemProtocolHandlerEvent::OnResponseUseEscapeRateCleanerItem> {
public:
    CUseEscapeRateCleanerItemHandler() : TCleanerHandler(kUseEscapeRateCleanerItemClassId, 0x2058) {}
    int32_t SendRequest(uint32_t uin, int32_t gameId, int32_t count, uint32_t timeout) override {
        return Record("SendRequest", nullptr, 0, timeout,
                      {uin, static_cast<uint64_t>(gameId), static_cast<uint64_t>(count)}) != 0;
    }
};

// Offers the five classes under "Wendrop.dll" in the factory's catalogue.
inline void RegisterCleanerHandlers() {
    RegisterHandlerClass(kWendropModule, kQueryFreeScoreCleanerClassId, MakeHandler<CQueryFreeScoreCleanerHandler>);
    RegisterHandlerClass(kWendropModule, kUseFreeScoreCleanerClassId, MakeHandler<CUseFreeScoreCleanerHandler>);
    RegisterHandlerClass(kWendropModule, kUseScoreCleanerItemClassId, MakeHandler<CUseScoreCleanerItemHandler>);
    RegisterHandlerClass(kWendropModule, kQueryItemInfoClassId, MakeHandler<CQueryItemInfoHandler>);
    RegisterHandlerClass(kWendropModule, kUseEscapeRateCleanerItemClassId, MakeHandler<CUseEscapeRateCleanerItemHandler>);
}

}  // namespace wendrop
