#include "host/runs/sysmsg/SysMsgHostRun.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/hallsvc/CRoomCollectionStandIn.h"
#include "platform/kernel32/CodePage.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/skenna/CMsgBoxHelper.h"
#include "platform/winfile/ProfileString.h"
#include "sysmsg/interfaces/IMsgCenterController.h"
#include "sysmsg/interfaces/INewSystemMessageBuilder.h"
#include "sysmsg/interfaces/ISystemMessageManager.h"
#include "sysmsg/interfaces/MessageControls.h"

namespace sysmsg_host {

namespace {
constexpr const char16_t* kRoomFile = u"C:\\Config\\SampleRoom.ini";
constexpr int32_t kResultOk = 1;

std::string Hex(uint32_t id) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(id));
    return text;
}
std::string Quoted(const std::u16string& text) { return "\"" + win::Utf16ToUtf8(text) + "\""; }

constexpr uint32_t kEnterHallType = 1;
}  // namespace

void SystemMessageRun::BoxWatch::OnSystemMessage(const SystemMessageInfo* message) {
    if (!message || message->nType != kEnterHallType) return;
    const std::vector<skenna::BoxRecord> boxes = skenna::Boxes();
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
        if (it->open && it->text == message->szContent) {
            m_run.m_enterHallBox = it->id;
            return;
        }
}

SystemMessageRun::SystemMessageRun(lumora::Hall& hall) : Step("system messages"), m_hall(hall) {}

SystemMessageRun::~SystemMessageRun() {
    Stop();
    if (m_ownRooms) m_hall.Objects().UnregisterGlobalObject(kMainServerRoomCollectionGlobalId);
}

ISystemMessageManager* SystemMessageRun::Manager() const {
    return tour::ModuleInterface<ISystemMessageManager>(m_hall.Objects().GetGlobalObject(kSystemMessageManagerGlobalId),
                                                        kSystemMessageManagerClassId);
}

void SystemMessageRun::Start(KIV::IRootView* mainView) {
    if (m_builder) return;
    (void)hallsvc::CRoomCollectionStandIn::InHall(m_hall, m_ownRooms);
    bool initialized = false;
    m_hall.Deliver([&] {
        m_object = m_hall.Context().CreateObject(nullptr, u"Idento.dll", kNewSystemMessageBuilderClassId);
        m_builder = tour::ModuleInterface<INewSystemMessageBuilder>(m_object, kNewSystemMessageBuilderClassId);
        // The hall's second value is only tested for null (by the offline-tip display): the hall.
        initialized = m_builder && m_builder->Initialize(mainView, &m_hall);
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
    if (ISystemMessageManager* manager = Manager()) manager->AddController(&m_watch);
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

void SystemMessageRun::TellCentre() {
    const std::vector<uint32_t> services = m_toldServices;
    for (uint32_t serviceTag : services) TellService(serviceTag);
}

void SystemMessageRun::TellService(uint32_t serviceTag) {
    if (std::find(m_toldServices.begin(), m_toldServices.end(), serviceTag) == m_toldServices.end())
        m_toldServices.push_back(serviceTag);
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

void SystemMessageRun::PlayHallMessages(uint32_t milliseconds, const tour::Pump& pump) {
    if (!m_builder) return;
    pump(milliseconds, [&] { return m_enterHallBox != 0; });
    const std::vector<skenna::BoxRecord> boxes = skenna::Boxes();
    const skenna::BoxRecord* box = nullptr;
    for (const skenna::BoxRecord& shown : boxes)
        if (shown.id == m_enterHallBox && shown.open) box = &shown;
    if (!box) {
        CouldNotRun("no enter-hall box in time (Scenario/OwnPlayer.txt)");
        return;
    }
    Note("enter-hall box " + Quoted(box->caption) + ": " + Quoted(box->text) + ", style " +
         std::to_string(box->buttons) +
         (box->linkText.empty() ? std::string(", no link")
                                : ", link " + Quoted(box->linkText) + " to " + Quoted(box->linkAddress)));
    Detail("  box " + std::to_string(box->id) + ", index " + std::to_string(box->userValue) + ", value " +
           std::to_string(box->icon));
    Note("the player answers OK");
    const uint32_t id = box->id;
    m_hall.Deliver([&] { (void)skenna::AnswerBox(id, kResultOk); });

    const uint32_t value1 = win::GetPrivateProfileIntW(u"Room", u"Value1", 0, kRoomFile);
    const uint32_t value2 = win::GetPrivateProfileIntW(u"Room", u"Value2", 0, kRoomFile);
    auto* rooms = dynamic_cast<hallsvc::CRoomCollectionStandIn*>(
        m_hall.Objects().GetGlobalObject(kMainServerRoomCollectionGlobalId));
    auto* room = dynamic_cast<hallsvc::CRoomStandIn*>(
        rooms ? rooms->FindRoom(static_cast<uint16_t>(value1 >> 16), value1, value2) : nullptr);
    if (!room) {
        CouldNotRun("the sample room is not in the hall (Config/SampleRoom.ini)");
        return;
    }
    m_hall.Deliver([&] { room->Enter(); });
    const std::vector<RoomTopTipRecord>& tips = room->TopTips();
    std::string text = "the player enters room " + std::to_string(room->GetRoomId()) + " of server " +
                       std::to_string(room->GetServerId()) + "; its advertisement strip got " +
                       std::to_string(tips.size()) + (tips.size() == 1 ? " top tip" : " top tips");
    for (const RoomTopTipRecord& tip : tips)
        text += "\n  " + Quoted(tip.GetText<RoomTopTipRecord::Text>()) +
                (tip.Get<RoomTopTipRecord::HasLink>() ? ", link " + Quoted(tip.GetText<RoomTopTipRecord::Url>())
                                                      : std::string(", no link"));
    Note(text);
    m_hall.Deliver([&] { room->Leave(); });
}

void SystemMessageRun::Stop() {
    if (!m_builder) return;
    if (ISystemMessageManager* manager = Manager()) manager->RemoveController(&m_watch);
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
