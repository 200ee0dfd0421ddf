#include "social/link/LinkHostRun.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/hallsvc/CBaseDataStandIn.h"
#include "platform/kernel32/CodePage.h"
#include "platform/sdk/IBaseProtocolHandler.h"
#include "platform/sdk/IProtocolHandlerFactory.h"
#include "platform/sdk/ServerListTable.h"
#include "platform/tessaly2/CIPPairConnectorStandIn.h"
#include "platform/wendrop/Wendrop.h"
#include "platform/winfile/ProfileString.h"
#include "social/interfaces/IFrontSvrConnectHelper.h"
#include "social/interfaces/IFrontSvrConnectHelperEvent.h"

namespace link_host {

namespace {
constexpr const char16_t* kServerListFile = u"C:\\Config\\ServerList.ini";
// The module keeps 100 social servers; a damaged list file is cut well above that.
constexpr uint32_t kMaxServers = 1000;

// "<server id> <dotted IPv4>"; false for anything else.
bool ParseServer(const std::u16string& text, uint16_t* id, uint32_t* ipv4) {
    const size_t blank = text.find(u' ');
    if (blank == 0 || blank == std::u16string::npos || blank > 5) return false;
    uint32_t number = 0;
    for (size_t i = 0; i < blank; ++i) {
        if (text[i] < u'0' || text[i] > u'9') return false;
        number = number * 10 + (text[i] - u'0');
    }
    if (number > 0xffff) return false;
    *ipv4 = tessaly2::ParseDottedAddress(text.substr(blank + 1));
    *id = static_cast<uint16_t>(number);
    return *ipv4 != 0;
}

// Section "110" of the list file: Count, then Server1 to ServerN.
std::vector<std::pair<uint16_t, uint32_t>> ReadSocialServers(std::string& transcript) {
    std::vector<std::pair<uint16_t, uint32_t>> servers;
    uint32_t count = win::GetPrivateProfileIntW(u"110", u"Count", 0, kServerListFile);
    if (count > kMaxServers) count = kMaxServers;
    for (uint32_t n = 1; n <= count; ++n) {
        char16_t value[64] = {};
        const std::u16string key = u"Server" + win::Utf8ToUtf16(std::to_string(n));
        win::GetPrivateProfileStringW(u"110", key.c_str(), u"", value, 64, kServerListFile);
        uint16_t id = 0;
        uint32_t ipv4 = 0;
        if (ParseServer(value, &id, &ipv4))
            servers.emplace_back(id, ipv4);
        else
            transcript += "social link: ServerList.ini " + win::Utf16ToUtf8(key) + " is not \"<id> <IPv4>\", skipped\n";
    }
    return servers;
}

class Outcome final : public IFrontSvrConnectHelperEvent {
public:
    virtual ~Outcome() = default;
    int32_t IsValid() override { return 1; }
    void OnConnectSuccess() override { lines.push_back("connected"); }
    void OnConnectFail() override { lines.push_back("connect failed"); }
    void OnDisconnect(int32_t code) override { lines.push_back("disconnected, code " + std::to_string(code)); }
    std::vector<std::string> lines;
};
}  // namespace

LinkRunResult RunSocialLink(lumora::Hall& hall, hallsvc::CBaseDataStandIn& baseData, uint32_t runMilliseconds,
                            const Pump& pump) {
    LinkRunResult result;
    const auto servers = ReadSocialServers(result.transcript);
    baseData.SetServerLists({{kSocialServerType, servers}});
    result.transcript += "social link: " + std::to_string(servers.size()) + " social servers in the base data\n";

    IProtocolHandlerFactory* factory = hall.Context().GetProtocolHandlerFactory();
    IObject* linkObject =
        factory ? factory->CreateBaseProtocolHandler(nullptr, wendrop::kUlventModule, wendrop::kSocialLinkClassId)
                : nullptr;
    auto* base = dynamic_cast<IBaseProtocolHandler*>(linkObject);
    IObject* object = nullptr;
    hall.Deliver([&] { object = hall.Context().CreateObject(nullptr, u"Idento.dll", kQuilletConnectHelperClassId); });
    // The object part the module hands out is the first part of the helper's interface.
    IFrontSvrConnectHelper* helper = object && object->GetClassID() == kQuilletConnectHelperClassId
                                         ? static_cast<IFrontSvrConnectHelper*>(static_cast<ILogicObject*>(object))
                                         : nullptr;
    if (!base || !helper) {
        result.transcript += std::string("social link: ") +
                             (base ? "the module made no connect helper\n" : "no stand-in base connection\n");
        if (object) hall.Deliver([&] { hall.Context().ReleaseObject(object, 0); });
        if (linkObject) factory->ReleaseBaseProtocolHandler(linkObject, 0);
        return result;
    }
    result.created = true;
    Outcome outcome;
    auto* producer = dynamic_cast<IEventProducer*>(object);
    if (producer) producer->AddEventSink(&outcome, 0);
    bool asked = false;
    hall.Deliver([&] {
        helper->Initialize(kSocialServerType);
        asked = helper->MakeConnection(base);
    });
    if (!asked) result.transcript += "social link: the connect helper refused to connect\n";
    auto* connector = tessaly2::CIPPairConnectorStandIn::Newest();
    if (asked) pump(runMilliseconds, [&] { return !outcome.lines.empty(); });
    if (connector)
        for (const auto& attempt : connector->Attempts())
            result.transcript += "social link: trying " + win::Utf16ToUtf8(attempt.addressText) + "\n";
    for (const std::string& line : outcome.lines) result.transcript += "social link: " + line + "\n";
    if (asked && outcome.lines.empty()) result.transcript += "social link: no outcome in time\n";
    result.connected = !outcome.lines.empty() && outcome.lines.front() == "connected";

    hall.Deliver([&] {
        if (producer) producer->RemoveEventSink(&outcome);
        helper->Finalize();
        hall.Context().ReleaseObject(object, 0);
    });
    factory->ReleaseBaseProtocolHandler(linkObject, 0);
    baseData.SetServerLists({});
    return result;
}

}  // namespace link_host
