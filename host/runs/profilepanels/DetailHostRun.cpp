/*
 * Drives the detail logic object through one full life: create, initialise, attach the sink, fill
 * the choice lists, start the import, wait, tear down. The answer to the import comes back through
 * the Sink, which writes the notes and sets a flag; Run's pump polls those flags to know when to
 * stop waiting. Stop is the single way down and serves the early exit, the normal end and the
 * destructor.
 */
#include "host/runs/profilepanels/DetailHostRun.h"

#include <vector>

#include "ownplayer/interfaces/IIdentoManager.h"
#include "platform/kernel32/CodePage.h"
#include "platform/sdk/IEventProducer.h"
#include "profilepanels/interfaces/IPlayerDetailPanelMainLogic.h"
#include "profilepanels/interfaces/IPlayerDetailPanelMainLogicEvent.h"
#include "profilepanels/interfaces/SelfDetailEditInfo.h"

namespace detail_host {

namespace {

std::string Text(const char16_t* text) { return win::Utf16ToUtf8(text ? text : u""); }

std::string ListText(const DetailChoiceList& list) {
    std::string text;
    for (const std::u16string& entry : list) text += (text.empty() ? "" : ", ") + win::Utf16ToUtf8(entry);
    return text;
}

}  // namespace

struct DetailLogicRun::Sink final : IPlayerDetailPanelMainLogicEvent {
    explicit Sink(DetailLogicRun& run) : run(run) {}
    virtual ~Sink() = default;
    int32_t IsValid() override { return 1; }
    // The flag is set before the null check, so an answer without a record still ends the wait,
    // just with no note.
    void OnLoadSocialSpaceDataSucc(const SelfDetailEditInfo* record) override {
        imported = true;
        if (!record) return;
        run.Note("social-space profile imported: nickname " + Text(record->nickName) + ", age " +
                 std::to_string(record->age) + ", gender entry " + (record->genderFlag ? "1" : "2") + ", " +
                 Text(record->countryName) + " / " + Text(record->provinceName) + " / " + Text(record->cityName) +
                 ", constellation " + Text(record->constellation) + ", blood type " +
                 (record->bloodType[0] ? Text(record->bloodType) : std::string("not set")));
    }
    void OnLoadSocialSpaceDataFailed() override {
        failed = true;
        run.Note("social-space profile could not be imported");
    }
    void OnSaveStarted() override {}
    void OnChangeAvatarInfoResult(uint32_t, uint32_t) override {}
    DetailLogicRun& run;
    bool imported = false;
    bool failed = false;
};

// The sink is given *this while the run is still being built, which works because it just keeps
// the reference.
DetailLogicRun::DetailLogicRun(lumora::Hall& hall)
    : Step("own detail"), m_hall(hall), m_sink(std::make_unique<Sink>(*this)) {}

// Stop runs while m_sink still exists, since members are destroyed after this body.
DetailLogicRun::~DetailLogicRun() { Stop(); }

void DetailLogicRun::Run(uint32_t milliseconds, const Pump& pump) {
    auto* manager = tour::ModuleInterface<IIdentoManager>(m_hall.Objects().GetGlobalObject(kIdentoManagerGlobalId),
                                                          kIdentoManagerClassId);
    const uint32_t uin = manager ? manager->GetUin() : 0;
    m_hall.Deliver(
        [&] { m_object = m_hall.Context().CreateObject(nullptr, u"Idento.dll", kSelfDetailPanelMainLogicClassId); });
    m_logic = tour::ModuleInterface<IPlayerDetailPanelMainLogic>(m_object, kSelfDetailPanelMainLogicClassId);
    auto* producer = dynamic_cast<IEventProducer*>(m_object);
    bool initialised = false;
    if (m_logic && producer) m_hall.Deliver([&] { initialised = m_logic->Initialize(); });
    // One flag covers three failures: no logic interface, no event producer, or an Initialize that
    // returned false.
    if (!initialised) {
        Note("the module made no detail logic, or it found no own-player manager");
        Stop();
        return;
    }
    // Attached before LoadSocialSpaceData is called, or its answer could be missed.
    producer->AddEventSink(m_sink.get(), 0);

    DetailChoiceList ages, genders, bloodTypes, countries, provinces;
    int32_t countryIndex = -1, provinceIndex = -1;
    m_hall.Deliver([&] {
        m_logic->FillAgeList(ages);
        m_logic->FillGenderList(genders);
        m_logic->FillBloodTypeList(bloodTypes);
        m_logic->FillCountryList(countries, 1, &countryIndex);
        m_logic->FillProvinceList(provinces, 0, &provinceIndex);
    });
    Note("ages: " + std::to_string(ages.size()) + " entries (highest age " + std::to_string(m_logic->GetMaxAge()) +
         ")");
    Note("genders: " + ListText(genders));
    Note("blood types: " + ListText(bloodTypes));
    Note("countries: " + ListText(countries) + " (country 1 at " + std::to_string(countryIndex) + ")");
    Note("provinces of the home country: " + ListText(provinces));

    m_hall.Deliver([&] { m_logic->LoadSocialSpaceData(uin); });
    // The flags stay set once an answer has come, so one that arrives before the pump starts is
    // not lost.
    pump(milliseconds, [&] { return m_sink->imported || m_sink->failed; });
    if (!m_sink->imported && !m_sink->failed) Note("no social-space answer in time");
    Stop();
}

// Takes the sink off first, so that it gets no events from Uninitialize, then shuts the logic down
// and releases the object behind it. Clearing m_object makes a second call, such as the
// destructor's after Run, return at once.
void DetailLogicRun::Stop() {
    if (!m_object) return;
    if (auto* producer = dynamic_cast<IEventProducer*>(m_object)) producer->RemoveEventSink(m_sink.get());
    m_hall.Deliver([&] {
        if (m_logic) m_logic->Uninitialize();
        m_hall.Context().ReleaseObject(m_object, 0);
    });
    m_object = nullptr;
    m_logic = nullptr;
}

}  // namespace detail_host
