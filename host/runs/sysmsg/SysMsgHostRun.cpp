#include "host/runs/sysmsg/SysMsgHostRun.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/sdk/IEventProducer.h"
#include "sysmsg/interfaces/IMsgCenterController.h"
#include "sysmsg/interfaces/INewSystemMessageBuilder.h"
#include "sysmsg/interfaces/ISystemMessageManager.h"
#include "sysmsg/interfaces/MessageControls.h"

namespace sysmsg_host {

namespace {
std::string Hex(uint32_t id) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(id));
    return text;
}
}  // namespace

SystemMessageRun::SystemMessageRun(lumora::Hall& hall) : Step("system messages"), m_hall(hall) {}

SystemMessageRun::~SystemMessageRun() { Stop(); }

ISystemMessageManager* SystemMessageRun::Manager() const {
    return tour::ModuleInterface<ISystemMessageManager>(m_hall.Objects().GetGlobalObject(kSystemMessageManagerGlobalId),
                                                        kSystemMessageManagerClassId);
}

void SystemMessageRun::Start(KIV::IRootView* mainView) {
    if (m_builder) return;
    bool initialized = false;
    m_hall.Deliver([&] {
        m_object = m_hall.Context().CreateObject(nullptr, u"Idento.dll", kNewSystemMessageBuilderClassId);
        m_builder = tour::ModuleInterface<INewSystemMessageBuilder>(m_object, kNewSystemMessageBuilderClassId);
        initialized = m_builder && m_builder->Initialize(mainView, nullptr);
    });
    if (!m_builder) {
        if (m_object) m_hall.Context().ReleaseObject(m_object, 0);
        m_object = nullptr;
        Note("the module made no system-message builder");
        return;
    }
    if (!initialized) Note("the builder did not start (no main view)");
    Note(Manager() ? "the builder made the system-message manager, global " + Hex(kSystemMessageManagerGlobalId)
                   : "the builder made no system-message manager");
    // The controls the builder kept are the ones it registered, in the manager's order.
    std::vector<uint32_t> live;
    for (const auto& created : m_hall.Context().LiveObjects()) live.push_back(created.classId);
    std::string registered;
    for (MessageControl row : kMessageControlRegistration) {
        const MessageControlRow& control = kMessageControls[row];
        if (std::find(live.begin(), live.end(), control.classId) == live.end()) continue;
        registered += (registered.empty() ? "" : ", ") + Hex(control.classId) + " " + control.name;
    }
    Note("registered controls: " +
         (registered.empty() ? std::string("none yet (no message kind's control is in the module)") : registered));
    ISystemMessageManager* manager = Manager();
    IMsgCenterController* centre = manager ? manager->GetMsgCenterController() : nullptr;
    if (auto* producer = dynamic_cast<IEventProducer*>(centre)) {
        m_hall.Deliver([&] { producer->AddEventSink(&m_centreSink, 0); });
        m_centre = centre;
    }
}

void SystemMessageRun::CentreSink::OnMsgCenterChanged(const uint32_t* serviceTag) {
    if (serviceTag) m_run.TellService(*serviceTag);
}

void SystemMessageRun::TellService(uint32_t serviceTag) {
    uint32_t tags[32] = {};
    const int32_t count = m_centre ? m_centre->GetSubServiceTagNum(serviceTag, tags) : 0;
    std::string line = "message centre, service " + std::to_string(serviceTag) + ":";
    for (int32_t i = 0; i < count && i < 32; ++i)
        line += (i ? ", sub-service " : " sub-service ") + std::to_string(tags[i]) + ": " +
                std::to_string(m_centre->GetSubServiceMsgNum(serviceTag, tags[i])) + " unread";
    if (count <= 0) line += " no sub-services";
    line += std::string("; ") + (m_centre && m_centre->HasNewMessage(serviceTag) ? "new messages" : "nothing new");
    Note(line);
}

void SystemMessageRun::Stop() {
    if (!m_builder) return;
    m_hall.Deliver([&] {
        if (auto* producer = dynamic_cast<IEventProducer*>(m_centre)) producer->RemoveEventSink(&m_centreSink);
        m_centre = nullptr;
        m_builder->Finalize();
        m_hall.Context().ReleaseObject(m_object, 0);
    });
    m_object = nullptr;
    m_builder = nullptr;
    Note("finalised and released");
}

}  // namespace sysmsg_host
