/*
 * Serves the own profile panel with its choice lists, the import of profile values over HTTP, and
 * the saving of edits. One XML parser, created on first use, holds either the region file that
 * lists and saves read or, briefly, an imported reply, so the region file is loaded again after
 * each reply. An import collects its body chunk by chunk, is parsed once the request finishes, and
 * ends in an event with the values or a failure event. A save compares the edited record with the
 * stored profile, sends the fields with a mask of what changed, and blocks further saves until the
 * result arrives. Initialize must come first for the age list and for saving, since both read
 * through the own-player manager it looks up.
 */
#include "profilepanels/detail/CSelfDetailPanelMainLogic.h"

#include <algorithm>
#include <cstring>

#include "core/files/HostPath.h"
#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/records/AvatarProfileInfo.h"
#include "ownplayer/records/ChangeAvatarInfo.h"
#include "ownplayer/records/GameFeelingBlock.h"
#include "ownplayer/records/RegionInfo.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/ILobbyController.h"
#include "platform/sdk/Sock5ProxyParam.h"
#include "platform/sdk/URLRequestParam.h"
#include "platform/tessaly2/Clock.h"
#include "profilepanels/detail/SelfDetailReaders.h"
#include "profilepanels/interfaces/SelfDetailEditInfo.h"

namespace {
constexpr const char16_t* kPebbloSection = u"PebbloData";
constexpr const char16_t* kRegionUrlKey = u"RegionUrl";
constexpr uint32_t kUrlCapacity = 1024;
// Replaced once in the configured address: "u=$UIN$" becomes "u=20002" for UIN 20002.
constexpr const char16_t* kUinPlaceholder = u"$UIN$";
constexpr const char16_t* kRegionFileName = u"//config//Original//Region.xml";
// The capacities are buffer sizes in char16_t units handed to Text, not lengths of the texts.
constexpr size_t kNotSetCapacity = 128;
constexpr size_t kGenderCapacity = 10;
constexpr size_t kEntryCapacity = 16;
constexpr int32_t kHomeCountryId = 1;
constexpr int32_t kFirstCalendarYear = 1900;

// Units before the terminator, or units when the field has none.
template <size_t N>
size_t BoundedLength(const char16_t (&field)[N]) {
    // Bounded by the array size because a field may be filled to its last unit: four units without
    // a zero give 4, where an ordinary string length would read on past the array.
    size_t n = 0;
    while (n < N && field[n]) ++n;
    return n;
}

// The field's text when it fits maxUnits; empty for a longer (or unterminated) one, which would
// otherwise reach the server cut.
template <size_t N>
std::u16string FittingText(const char16_t (&field)[N], size_t maxUnits) {
    // With a limit of 15, a text of 15 units is kept whole and one of 16 becomes empty; nothing is
    // shortened.
    const size_t n = BoundedLength(field);
    return n <= maxUnits ? std::u16string(field, n) : std::u16string();
}
}  // namespace

CSelfDetailPanelMainLogic::~CSelfDetailPanelMainLogic() {
    // Covers an object destroyed while an import runs, so that the request is stopped before the
    // buffers go. After Uninitialize these steps find nothing left to do.
    if (m_bRequestRunning) StopHttpRequest();
    FreeBuffers();
    ReleaseParser();
}

// --- Life ----------------------------------------------------------------------------------------------

bool CSelfDetailPanelMainLogic::Initialize() {
    // The manager is required, because saving and the age limit read through it. A failed event
    // subscription below is only logged and the panel still opens.
    m_pIdentoManager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    if (!m_pIdentoManager) {
        LogError(u"SelfDetailPanelMainLogic::Initialize no own-player manager");
        return false;
    }
    if (!m_identoEvents.Subscribe(HostContext(), kIdentoManagerGlobalId))
        LogError(u"SelfDetailPanelMainLogic::Initialize the own-player events cannot be subscribed");
    return true;
}

void CSelfDetailPanelMainLogic::Uninitialize() {
    // Events are cut off before the state they work on is taken down. The request object itself
    // stays, stopped, for a later start.
    m_identoEvents.Reset();
    m_pIdentoManager = nullptr;
    StopHttpRequest();
    FreeBuffers();
    ReleaseParser();
}

// --- Texts and the parser --------------------------------------------------------------------------------

std::u16string CSelfDetailPanelMainLogic::Text(uint32_t stringId, size_t capacity) {
    // The string is first sized to the full capacity to serve as the output buffer, then cut to
    // the length LoadString reported. Zero or a negative result gives an empty text.
    std::u16string buffer(capacity, u'\0');
    const int32_t length = LoadString(stringId, buffer.data(), capacity);
    buffer.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return buffer;
}

std::u16string CSelfDetailPanelMainLogic::RegionFilePath() {
    char16_t path[kMaxPath] = {};
    const std::u16string folder = files::GetHostFolder();
    // An empty result tells the caller that folder and file name together do not fit kMaxPath; a
    // shortened path is not used.
    if (!FormatMaxPath(path, kMaxPath, u"%s%s", folder.c_str(), kRegionFileName)) return std::u16string();
    return path;
}

void CSelfDetailPanelMainLogic::LoadRegionFile() {
    // Does not create the parser itself: Parser calls this method while setting it up, and calling
    // back would go in circles.
    if (!m_pParser) return;
    const std::u16string path = RegionFilePath();
    if (path.empty()) {
        LogError(u"SelfDetailPanelMainLogic::LoadRegionFile the path of the region file is too long");
        (void)m_pParser->ParseBytes(nullptr, 0);  // no reply is left to be walked as regions
        return;
    }
    // A failed load leaves no document; the parser says why: missing, refused by the file layer
    // (a link, a folder, too large) or not XML.
    if (!m_pParser->Load(path.c_str()))
        LogError(u"SelfDetailPanelMainLogic::LoadRegionFile %s %s", path.c_str(), m_pParser->GetLoadError());
}

// Gives the shared parser, creating it and loading the region file on the first call. Callers must
// handle null, and creation is tried again on the next call after a failure. The pointer belongs
// to m_parserHolder and is valid until ReleaseParser.
Rivlo::IXmlParserComponent* CSelfDetailPanelMainLogic::Parser() {
    if (m_pParser) return m_pParser;
    auto holder = std::make_unique<Rivlo::TRivloPtr<Rivlo::IComponent, 1>>(u"", Rivlo::kXmlParserComponentId);
    auto* parser = dynamic_cast<Rivlo::IXmlParserComponent*>(holder->Get());
    if (!parser) {
        LogError(u"SelfDetailPanelMainLogic::Parser no XML parser component");
        return nullptr;
    }
    // Both members are set before the load, since LoadRegionFile works on m_pParser and returns at
    // once while it is null.
    m_parserHolder = std::move(holder);
    m_pParser = parser;
    LoadRegionFile();
    return m_pParser;
}

void CSelfDetailPanelMainLogic::ReleaseParser() {
    // The plain pointer is cleared before its owner goes, so it does not outlive the component.
    // The next Parser call builds a new one and reads the region file again.
    m_pParser = nullptr;
    m_parserHolder.reset();
}

// --- Lists ---------------------------------------------------------------------------------------------

int32_t CSelfDetailPanelMainLogic::GetMaxAge() {
    if (!m_pIdentoManager) return -1;
    const tessaly2::CalendarTime local = tessaly2::ToCalendarTime(
        static_cast<int64_t>(m_pIdentoManager->GetServerTime()), 0, tessaly2::GetClock().GetTimeZoneBias());
    if (local.year <= kFirstCalendarYear) return -1;
    return local.year - kFirstCalendarYear - 1;
}

void CSelfDetailPanelMainLogic::FillAgeList(DetailChoiceList& list) {
    const int32_t maxAge = GetMaxAge();
    // With a maximum of -1 or 0 the loop does not run and the list stays empty. Otherwise age n
    // stands at position n - 1, as there is no "not set" entry here.
    for (int32_t age = 1; age <= maxAge; ++age) list.push_back(crt::Format(u"%d", age));
}

void CSelfDetailPanelMainLogic::FillGenderList(DetailChoiceList& list) {
    // Male comes first and no "not set" entry is added, unlike in the other text lists; the
    // positions depend on this order.
    list.push_back(Text(kMaleStringId, kGenderCapacity));
    list.push_back(Text(kFemaleStringId, kGenderCapacity));
}

void CSelfDetailPanelMainLogic::FillStringList(DetailChoiceList& list, uint32_t firstId, uint32_t count) {
    list.push_back(Text(kNotSetStringId, kNotSetCapacity));
    // The string ids must be consecutive. With a first id of 500 and a count of 3, texts 500, 501
    // and 502 land at positions 1, 2 and 3 of an empty list, behind "not set" at 0.
    for (uint32_t i = 0; i < count; ++i) list.push_back(Text(firstId + i, kEntryCapacity));
}

void CSelfDetailPanelMainLogic::FillBloodTypeList(DetailChoiceList& list) {
    FillStringList(list, kFirstBloodTypeStringId, kBloodTypeCount);
}

void CSelfDetailPanelMainLogic::FillZodiacList(DetailChoiceList& list) {
    FillStringList(list, kFirstZodiacStringId, kZodiacCount);
}

void CSelfDetailPanelMainLogic::FillConstellationList(DetailChoiceList& list) {
    FillStringList(list, kFirstConstellationStringId, kConstellationCount);
}

void CSelfDetailPanelMainLogic::FillCityList(DetailChoiceList& list, int32_t provinceId, int32_t cityId,
                                             int32_t* index) {
    Rivlo::IXmlParserComponent* parser = Parser();
    // Checked before the first entry is added, so without a parser the list and the index stay as
    // the caller passed them.
    if (!parser) return;
    list.push_back(Text(kNotSetStringId, kNotSetCapacity));
    selfdetail::FillCities(*parser, list, provinceId, cityId, index);
}

void CSelfDetailPanelMainLogic::FillCityNamesOfProvince(DetailChoiceList& list, const char16_t* provinceName) {
    Rivlo::IXmlParserComponent* parser = Parser();
    if (!parser) return;
    // Adds names only: a caller that wants a "not set" entry in front must add it, unlike with
    // FillCityList.
    selfdetail::FillCityNames(*parser, list, provinceName);
}

void CSelfDetailPanelMainLogic::FillProvinceList(DetailChoiceList& list, int32_t provinceId, int32_t* index) {
    Rivlo::IXmlParserComponent* parser = Parser();
    if (!parser) return;
    // Placed before the provinces are read, so that "not set" leads the list. The country list
    // below is built in the same order.
    list.push_back(Text(kNotSetStringId, kNotSetCapacity));
    selfdetail::FillProvinces(*parser, list, provinceId, index);
}

void CSelfDetailPanelMainLogic::FillCountryList(DetailChoiceList& list, int32_t countryId, int32_t* index) {
    Rivlo::IXmlParserComponent* parser = Parser();
    if (!parser) return;
    list.push_back(Text(kNotSetStringId, kNotSetCapacity));
    selfdetail::FillCountries(*parser, list, countryId, index);
}

// --- Import --------------------------------------------------------------------------------------------

void CSelfDetailPanelMainLogic::LoadSocialSpaceData(uint32_t uin) {
    IIdentoManager* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    if (!manager || uin != manager->GetUin()) return;
    char16_t address[kUrlCapacity] = {};
    if (auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId))
        store->GetStringDefault(kPebbloSection, kRegionUrlKey, address, kUrlCapacity, kDefaultRegionUrl);
    else
        (void)SafeCopy(address, kUrlCapacity, kDefaultRegionUrl);
    // Guarantees a terminator whatever the store wrote, because the next line reads the buffer up
    // to the first zero.
    address[kUrlCapacity - 1] = 0;
    std::u16string url = address;
    // Only the UIN is filled: the page goes over plain HTTP, where the login key must not travel.
    const size_t at = url.find(kUinPlaceholder);
    if (at != std::u16string::npos)
        url.replace(at, std::char_traits<char16_t>::length(kUinPlaceholder), crt::Format(u"%u", uin));
    std::u16string host;
    std::u16string path;
    // Splits the address into the host and path the request takes separately; a refused one ends
    // here, before a connection is attempted.
    switch (selfdetail::SplitRequestAddress(url, host, path)) {
        case selfdetail::AddressResult::Ok:
            break;
        case selfdetail::AddressResult::BadScheme:
            LogError(u"SelfDetailPanelMainLogic::LoadSocialSpaceData refused: only http addresses are fetched");
            FireEvent(&IPlayerDetailPanelMainLogicEvent::OnLoadSocialSpaceDataFailed);
            return;
        case selfdetail::AddressResult::NoHost:
        case selfdetail::AddressResult::TooLong:
            LogError(u"SelfDetailPanelMainLogic::LoadSocialSpaceData refused: no host or a host or path too long");
            FireEvent(&IPlayerDetailPanelMainLogicEvent::OnLoadSocialSpaceDataFailed);
            return;
    }
    if (!StartHttpRequest(host, kRequestPort, path))
        FireEvent(&IPlayerDetailPanelMainLogicEvent::OnLoadSocialSpaceDataFailed);
}

bool CSelfDetailPanelMainLogic::StartHttpRequest(const std::u16string& host, uint16_t port,
                                                 const std::u16string& path) {
    // The request object is created once and kept for later imports. If creation or initialisation
    // fails, the member stays empty, so the next import tries again.
    if (!m_pURLRequest) {
        IURLRequest* request = nullptr;
        if (!CreateModuleObject(kURLRequestModule, kURLRequestClassId, request)) {
            LogError(u"Create m_pURLRequest failed");
        } else if (!request->Initialize(0)) {
            LogError(u"Initialize m_pURLRequest failed");
            (void)ReleaseObject(request);
        } else {
            m_pURLRequest.Reset(HostContext(), request);
        }
    }
    // A new import replaces a running one. It is stopped before the buffers are freed, so a late
    // chunk of the old reply cannot end up in the new body.
    if (m_bRequestRunning) StopHttpRequest();
    FreeBuffers();
    // False makes LoadSocialSpaceData fire the failure event; no event is fired from here.
    if (!m_pURLRequest || host.empty()) return false;

    auto param = std::make_unique<URLRequestParam>();
    param->SetText<URLRequestParam::Host>(host);
    param->Set<URLRequestParam::Port>(port);
    param->SetText<URLRequestParam::Path>(path);
    auto proxy = std::make_unique<Sock5ProxyParam>();
    ILobbyController* lobby = GetGlobalObject<ILobbyController>(kLobbyControllerGlobalId);
    // Proxy data is optional: if the lobby is absent or refuses, the record is reset to its
    // defaults, which also discards anything half filled, and the request goes on.
    if (!lobby || !lobby->GetProxyParam(proxy.get())) {
        LogError(u"FillSock5ProxyParam fail.");
        LogError(u"pLobbyController=%p", static_cast<void*>(lobby));
        LogError(u"pInitializeData=%p", static_cast<void*>(proxy.get()));
        *proxy = Sock5ProxyParam();
    }
    param->SetRecord<URLRequestParam::Proxy>(*proxy);

    (void)m_http.Observe(m_pURLRequest.get());
    const bool started = m_pURLRequest->Request(param.get());
    m_bRequestRunning = true;
    return started;
}

// Ends the transfer but leaves the received bytes alone: OnHttpFinished parses them after this
// call, and other callers free them themselves. Without a request object it does nothing.
void CSelfDetailPanelMainLogic::StopHttpRequest() {
    if (!m_pURLRequest) return;
    LogTrace(u"StopHttpRequest");
    // The observer is detached before Stop, so whatever Stop reports no longer reaches this
    // object.
    m_http.Reset();
    m_pURLRequest->Stop();
    m_bRequestRunning = false;
}

// Memory from AllocMemory must go back through FreeMemory. Pointers are nulled and lengths zeroed
// together, which makes a repeated call harmless and lets the next body start at offset 0.
void CSelfDetailPanelMainLogic::FreeBuffers() {
    if (m_pHeadBYTE) {
        LogTrace(u"m_pHeadBYTE is not null, release it");
        (void)FreeMemory(m_pHeadBYTE);
        m_pHeadBYTE = nullptr;
    }
    if (m_pBodyBYTE) {
        LogTrace(u"m_pBodyBYTE is not null, release it");
        (void)FreeMemory(m_pBodyBYTE);
        m_pBodyBYTE = nullptr;
    }
    m_nHeadLength = 0;
    m_nBodyLength = 0;
    m_nBodyCapacity = 0;
}

void CSelfDetailPanelMainLogic::FailImport() {
    // Stopped and freed before the panel hears of it, so that a new import it starts in its
    // handler is not undone here.
    StopHttpRequest();
    FreeBuffers();
    FireEvent(&IPlayerDetailPanelMainLogicEvent::OnLoadSocialSpaceDataFailed);
}

void CSelfDetailPanelMainLogic::OnHttpHeadResponse(const uint8_t* bytes, uint32_t length) {
    LogTrace(u"OnHttpHeadResponse");
    // A head that arrives after the request was stopped is ignored. One that is too long is
    // dropped as well, but the import continues, whereas an oversized body ends it.
    if (!m_bRequestRunning || !bytes || length == 0) return;
    if (length > selfdetail::kMaxReplyBytes) {
        LogError(u"SelfDetailPanelMainLogic::OnHttpHeadResponse a head of %u bytes is not kept", length);
        return;
    }
    void* block = nullptr;
    // The new block is obtained before the old one is freed, so a failed allocation leaves the
    // earlier head and its length intact.
    if (!AllocMemory(block, length) || !block) {
        LogError(u"AllocMemory for head failed");
        return;
    }
    LogTrace(u"copy m_pHeadBYTE");
    std::memcpy(block, bytes, length);
    if (m_pHeadBYTE) (void)FreeMemory(m_pHeadBYTE);  // a second head replaces the first
    m_pHeadBYTE = block;
    m_nHeadLength = length;
}

void CSelfDetailPanelMainLogic::OnHttpReceive(const uint8_t* bytes, uint32_t length) {
    LogTrace(u"Begin OnHttpReceive m_nBodyLength = %d", static_cast<int32_t>(m_nBodyLength));
    if (!m_bRequestRunning || !bytes || length == 0) return;
    // Checked as a difference, so the sum of old length and chunk is never formed past the cap.
    if (length > selfdetail::kMaxReplyBytes - m_nBodyLength) {
        LogError(u"SelfDetailPanelMainLogic::OnHttpReceive the reply passes %u bytes, import failed",
                 static_cast<uint32_t>(selfdetail::kMaxReplyBytes));
        FailImport();
        return;
    }
    // The lengths keep the order body length <= capacity <= kMaxReplyBytes, on which the copy
    // below relies.
    const size_t total = m_nBodyLength + length;
    if (total > m_nBodyCapacity) {
        // Doubled, so a reply in many small chunks is copied a few times, not once per chunk.
        const size_t capacity = std::min(std::max(total, 2 * m_nBodyCapacity), selfdetail::kMaxReplyBytes);
        void* block = nullptr;
        if (!AllocMemory(block, capacity) || !block) {
            LogError(u"AllocMemory for body failed");
            return;
        }
        // The old bytes are copied before their block is freed, and the member is switched only
        // afterwards, so a failed allocation above leaves the body as it was.
        if (m_pBodyBYTE && m_nBodyLength) std::memcpy(block, m_pBodyBYTE, m_nBodyLength);
        if (m_pBodyBYTE) (void)FreeMemory(m_pBodyBYTE);
        m_pBodyBYTE = block;
        m_nBodyCapacity = capacity;
    }
    std::memcpy(static_cast<uint8_t*>(m_pBodyBYTE) + m_nBodyLength, bytes, length);
    m_nBodyLength = total;
}

void CSelfDetailPanelMainLogic::OnHttpFinished() {
    LogTrace(u"OnHttpFinished");
    if (!m_bRequestRunning) return;
    // Stopping clears the running flag, so further callbacks are ignored while the body, still in
    // its buffer, is parsed.
    StopHttpRequest();
    GetArticleDataFromXmlData();
    FreeBuffers();
}

void CSelfDetailPanelMainLogic::OnReqestFailed(int32_t errorCode) {
    LogError(u"OnReqestFailed ErrorCode = %d", errorCode);
    // A failure reported after the import was stopped is logged only, so the panel does not hear
    // of an import that is no longer running.
    if (m_bRequestRunning) FailImport();
}

void CSelfDetailPanelMainLogic::GetArticleDataFromXmlData() {
    Rivlo::IXmlParserComponent* parser = Parser();
    if (!parser) {
        LogError(u"GetArticleDataFromXmlData failed, invalid parser");
        return;
    }
    // The reply is parsed by the same component that holds the region file and takes its place
    // there. The values go into m_socialSpace, which is why the document can be given up straight
    // afterwards.
    const selfdetail::ReplyResult read = selfdetail::ReadSocialSpaceReply(
        *parser, static_cast<const uint8_t*>(m_pBodyBYTE), m_nBodyLength, m_socialSpace);
    // Done for each outcome, before the result is looked at: the failure branches return early,
    // and the city, province and country lookups need the region document back.
    LoadRegionFile();
    switch (read) {
        case selfdetail::ReplyResult::Read:
            break;
        case selfdetail::ReplyResult::Malformed:
            LogError(u"SelfDetailPanelMainLogic::GetArticleDataFromXmlData the reply of %u bytes is not XML",
                     static_cast<uint32_t>(m_nBodyLength));
            FireEvent(&IPlayerDetailPanelMainLogicEvent::OnLoadSocialSpaceDataFailed);
            return;
        case selfdetail::ReplyResult::Refused:
        case selfdetail::ReplyResult::NoData:
            LogError(u"SelfDetailPanelMainLogic::GetArticleDataFromXmlData the reply holds no accepted data");
            FireEvent(&IPlayerDetailPanelMainLogicEvent::OnLoadSocialSpaceDataFailed);
            return;
    }
    // The import helper receives the localised country and gender texts from here, since loading
    // strings is a matter of this class.
    selfdetail::ImportTexts texts{Text(kHomeCountryStringId, selfdetail::kRegionTextCapacity),
                                  Text(kMaleStringId, kGenderCapacity), Text(kFemaleStringId, kGenderCapacity)};
    SelfDetailEditInfo info;
    if (!selfdetail::BuildEditInfoFromSocialSpace(m_socialSpace, texts, info)) {
        LogError(u"SelfDetailPanelMainLogic::GetArticleDataFromXmlData the imported values are not valid");
        FireEvent(&IPlayerDetailPanelMainLogicEvent::OnLoadSocialSpaceDataFailed);
        return;
    }
    if (!GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId)) return;
    // The record lives on this method's stack, so a listener must copy what it wants to keep
    // before its handler returns.
    FireEvent(&IPlayerDetailPanelMainLogicEvent::OnLoadSocialSpaceDataSucc,
              static_cast<const SelfDetailEditInfo*>(&info));
}

// --- Save ----------------------------------------------------------------------------------------------

void CSelfDetailPanelMainLogic::SaveIdento(const SelfDetailEditInfo* record) {
    if (!record) return;
    if (m_bSaveBusy) {
        FireEvent(&IPlayerDetailPanelMainLogicEvent::OnChangeAvatarInfoResult, kChangeResultBusy, uint32_t{0});
        return;
    }
    if (!m_pIdentoManager) return;
    auto change = std::make_unique<ChangeAvatarInfo>();
    // When the fill reports nothing to send, the listener gets a result of 0 at once, no request
    // goes out and the busy flag stays clear.
    if (!FillChangeAvatarInfo(*record, *change)) {
        FireEvent(&IPlayerDetailPanelMainLogicEvent::OnChangeAvatarInfoResult, uint32_t{0}, uint32_t{0});
        return;
    }
    // Set before the call, so that a result delivered from inside SaveAvatarInfo clears the flag
    // and is not overwritten by it afterwards.
    m_bSaveBusy = true;
    m_pIdentoManager->SaveAvatarInfo(change.get());
    FireEvent(&IPlayerDetailPanelMainLogicEvent::OnSaveStarted);
}

// Writes gender, age, nickname and feeling whether they changed or not, and marks the changed ones
// in the mask. With a stored sex of 1 and age of 20, a record with genderFlag set, age 21 and all
// else equal yields kModifyAge alone. False means there is nothing to send.
bool CSelfDetailPanelMainLogic::FillChangeAvatarInfo(const SelfDetailEditInfo& record, ChangeAvatarInfo& change) {
    const AvatarProfileInfo* stored = nullptr;
    if (m_pIdentoManager->GetAvatarProfile(&stored) != 1 || !stored) {
        LogError(u"SelfDetailPanelMainLogic::FillChangeAvatarInfo the stored profile has not arrived");
        return false;
    }
    uint32_t mask = 0;
    // The panel's flag is translated into the codes that GetSex is compared with: 1 when set, 2
    // when not.
    const uint32_t gender = record.genderFlag ? 1 : 2;
    change.Set<ChangeAvatarInfo::Gender>(gender);
    if (static_cast<int32_t>(gender) != m_pIdentoManager->GetSex()) mask |= ChangeAvatarInfo::kModifyGender;

    change.Set<ChangeAvatarInfo::Age>(static_cast<uint16_t>(record.age));
    if (record.age != m_pIdentoManager->GetAge()) mask |= ChangeAvatarInfo::kModifyAge;

    // One unit less than the field holds, which leaves room for the terminator.
    const std::u16string nickName = FittingText(record.nickName, ChangeAvatarInfo::NickName::kUnits - 1);
    change.SetText<ChangeAvatarInfo::NickName>(nickName);
    const char16_t* storedNick = m_pIdentoManager->GetNickName();
    // An empty nickname, also one emptied for its length, does not count as a change, so the
    // stored name cannot be erased this way. A null stored name is compared as empty text.
    if (!nickName.empty() && nickName != (storedNick ? storedNick : u"")) mask |= ChangeAvatarInfo::kModifyNickName;

    const std::u16string feeling = FittingText(record.gameFeeling, ChangeAvatarInfo::GameFeeling::kUnits - 1);
    change.SetText<ChangeAvatarInfo::GameFeeling>(feeling);
    const GameFeelingBlock storedFeeling = stored->GetRecord<AvatarProfileInfo::GameFeeling, GameFeelingBlock>();
    // Unlike the nickname, an empty feeling counts as a change when the stored one has text, which
    // lets the player clear it.
    if (feeling != storedFeeling.GetText<GameFeelingBlock::Text>()) mask |= ChangeAvatarInfo::kModifyGameFeeling;

    if (FillRegionFields(record, change)) mask |= ChangeAvatarInfo::kModifyExtended;
    change.Set<ChangeAvatarInfo::ModifyMask>(mask);
    return mask != 0;
}

// Resolves the chosen names to ids through the region file and reports whether anything differs
// from the stored region. Without stored region data it returns before writing a field, and the
// other profile changes can still be saved.
bool CSelfDetailPanelMainLogic::FillRegionFields(const SelfDetailEditInfo& record, ChangeAvatarInfo& change) {
    const RegionInfo* region = m_pIdentoManager->GetRegionInfo();
    if (!region) return false;
    int32_t country = 0;
    int32_t province = 0;
    int32_t city = 0;
    if (Rivlo::IXmlParserComponent* parser = Parser()) {
        country = selfdetail::CountryIdOf(*parser, record.countryName);
        // Only the home country has provinces and cities to look up, and the city is searched with
        // its province's name. For a country with id 44 the three ids become 44, 44 and 44.
        if (country == kHomeCountryId) {
            province = selfdetail::ProvinceIdOf(*parser, record.provinceName);
            city = selfdetail::CityIdOf(*parser, record.provinceName, record.cityName);
        } else {
            province = country;  // a foreign country is its own province and city
            city = country;
        }
    }
    // One limit, taken from the blood type field, is used for the three texts, so the zodiac and
    // constellation fields must not be narrower.
    constexpr size_t kTextUnits = ChangeAvatarInfo::BloodType::kUnits - 1;
    const std::u16string bloodType = FittingText(record.bloodType, kTextUnits);
    const std::u16string zodiac = FittingText(record.zodiac, kTextUnits);
    const std::u16string constellation = FittingText(record.constellation, kTextUnits);
    // The region is compared by city id alone. A move from country 44 to 45 is seen as well,
    // because abroad the city id equals the country id.
    const bool changed = static_cast<uint32_t>(city) != region->Get<RegionInfo::CityId>() ||
                         bloodType != region->GetText<RegionInfo::Text7>() ||
                         zodiac != region->GetText<RegionInfo::Text6>() ||
                         constellation != region->GetText<RegionInfo::Text5>();
    change.Set<ChangeAvatarInfo::CountryId>(static_cast<uint32_t>(country));
    change.Set<ChangeAvatarInfo::ProvinceId>(static_cast<uint32_t>(province));
    change.Set<ChangeAvatarInfo::CityId>(static_cast<uint32_t>(city));
    change.SetText<ChangeAvatarInfo::BloodType>(bloodType);
    change.SetText<ChangeAvatarInfo::Zodiac>(zodiac);
    change.SetText<ChangeAvatarInfo::Constellation>(constellation);
    change.Set<ChangeAvatarInfo::ConstellationIndex>(record.constellationIndex);
    change.Set<ChangeAvatarInfo::ZodiacIndex>(record.zodiacIndex);
    change.Set<ChangeAvatarInfo::BloodTypeIndex>(record.bloodTypeIndex);
    // Only the lowest bit is added and other flags are kept: 4 becomes 5.
    if (changed) change.Set<ChangeAvatarInfo::ExtendedFlags>(change.Get<ChangeAvatarInfo::ExtendedFlags>() | 1u);
    return changed;
}

void CSelfDetailPanelMainLogic::OnChangeAvatarInfoResult(uint32_t result, uint32_t flags) {
    // Cleared before the event goes out, so a listener can start its next save from inside the
    // handler without being told that one is still running.
    m_bSaveBusy = false;
    LogTrace(u"OnChangeAvatarInfoResult result: %d", static_cast<int32_t>(result));
    FireEvent(&IPlayerDetailPanelMainLogicEvent::OnChangeAvatarInfoResult, result, flags);
}
