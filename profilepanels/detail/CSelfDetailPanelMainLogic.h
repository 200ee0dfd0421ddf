#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/framework/GlobalSubscription.h"
#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/Rivlo.h"
#include "core/framework/ScopedSink.h"
#include "core/framework/TStringManipulate.h"
#include "ownplayer/interfaces/IIdentoManagerEvent.h"
#include "platform/sdk/IHttpRequestTaskEvent.h"
#include "platform/sdk/IURLRequest.h"
#include "platform/sdk/IXmlParserComponent.h"
#include "profilepanels/detail/SocialSpaceProfile.h"
#include "profilepanels/interfaces/IPlayerDetailPanelMainLogic.h"
#include "profilepanels/interfaces/IPlayerDetailPanelMainLogicEvent.h"

class IIdentoManager;
struct ChangeAvatarInfo;

// The data side of the own detail panel: its choice lists (string texts, and the regions of
// "Region.xml" through the XML parser component), the import of the player's social-space
// profile over HTTP and the save of edited values as a ChangeAvatarInfo through the own-player
// manager. The parser holds "Region.xml" except while a reply is read, and is given the file
// again after every reply.
class CSelfDetailPanelMainLogic
    : public ILogicObjectImpl<
          kSelfDetailPanelMainLogicClassId, 1, CSelfDetailPanelMainLogic,
          IEventProducerImpl<CSelfDetailPanelMainLogic, IPlayerDetailPanelMainLogicEvent, IPlayerDetailPanelMainLogic>>,
      public TStringManipulate<CSelfDetailPanelMainLogic> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"CSelfDetailPanelMainLogic";
    virtual ~CSelfDetailPanelMainLogic();

    bool Initialize() override;
    void Uninitialize() override;
    void SaveIdento(const SelfDetailEditInfo* record) override;
    void LoadSocialSpaceData(uint32_t uin) override;
    int32_t GetMaxAge() override;
    void FillAgeList(DetailChoiceList& list) override;
    void FillGenderList(DetailChoiceList& list) override;
    void FillBloodTypeList(DetailChoiceList& list) override;
    void FillZodiacList(DetailChoiceList& list) override;
    void FillConstellationList(DetailChoiceList& list) override;
    void FillCityList(DetailChoiceList& list, int32_t provinceId, int32_t cityId, int32_t* index) override;
    void FillCityNamesOfProvince(DetailChoiceList& list, const char16_t* provinceName) override;
    void FillProvinceList(DetailChoiceList& list, int32_t provinceId, int32_t* index) override;
    void FillCountryList(DetailChoiceList& list, int32_t countryId, int32_t* index) override;

    // For tests: the request and save states as the panel cannot see them.
    bool IsRequestRunningForTesting() const { return m_bRequestRunning; }
    bool IsSaveBusyForTesting() const { return m_bSaveBusy; }
    size_t BodyLengthForTesting() const { return m_nBodyLength; }

    static constexpr uint32_t kNotSetStringId = 65317;
    static constexpr uint32_t kMaleStringId = 65084;
    static constexpr uint32_t kFemaleStringId = 65085;
    static constexpr uint32_t kHomeCountryStringId = 37290;
    static constexpr uint32_t kFirstBloodTypeStringId = 65223;
    static constexpr uint32_t kBloodTypeCount = 5;
    static constexpr uint32_t kFirstZodiacStringId = 65199;
    static constexpr uint32_t kZodiacCount = 12;
    static constexpr uint32_t kFirstConstellationStringId = 65211;
    static constexpr uint32_t kConstellationCount = 12;
    static constexpr uint16_t kRequestPort = 80;
    static constexpr const char16_t* kDefaultRegionUrl =
        u"http://jump.lumora.example/jump?clientuin=$UIN$&clientkey=$SIG$&keyindex=1"
        u"&u1=http%3A%2F%2Fspace.lumora.example%2Fprofile%2F#UIN#";

private:
    class HttpSink final : public Sink<IHttpRequestTaskEvent> {
    public:
        using Sink::Sink;
        void OnReqestFailed(IURLRequest*, int32_t errorCode) override { owner().OnReqestFailed(errorCode); }
        void OnHttpHeadResponse(IURLRequest*, const uint8_t* bytes, uint32_t length) override {
            owner().OnHttpHeadResponse(bytes, length);
        }
        void OnHttpReceive(IURLRequest*, const uint8_t* bytes, uint32_t length) override {
            owner().OnHttpReceive(bytes, length);
        }
        void OnHttpFinished(IURLRequest*) override { owner().OnHttpFinished(); }
    };
    class IdentoSink final : public Sink<IIdentoManagerEvent> {
    public:
        using Sink::Sink;
        void OnChangeAvatarInfoResult(uint32_t result, uint32_t flags) override {
            owner().OnChangeAvatarInfoResult(result, flags);
        }
    };

    void OnReqestFailed(int32_t errorCode);
    void OnHttpHeadResponse(const uint8_t* bytes, uint32_t length);
    void OnHttpReceive(const uint8_t* bytes, uint32_t length);
    void OnHttpFinished();
    void OnChangeAvatarInfoResult(uint32_t result, uint32_t flags);

    // The parser, obtained (and "Region.xml" loaded) on first need; null when it cannot be had.
    Rivlo::IXmlParserComponent* Parser();
    std::u16string RegionFilePath();
    void LoadRegionFile();
    void ReleaseParser();
    std::u16string Text(uint32_t stringId, size_t capacity);
    void FillStringList(DetailChoiceList& list, uint32_t firstId, uint32_t count);

    bool StartHttpRequest(const std::u16string& host, uint16_t port, const std::u16string& path);
    void StopHttpRequest();
    void FreeBuffers();
    void FailImport();
    void GetArticleDataFromXmlData();

    bool FillChangeAvatarInfo(const SelfDetailEditInfo& record, ChangeAvatarInfo& change);
    bool FillRegionFields(const SelfDetailEditInfo& record, ChangeAvatarInfo& change);

    HttpSink m_httpSink{this};
    IdentoSink m_identoSink{this};

    IIdentoManager* m_pIdentoManager = nullptr;
    std::unique_ptr<Rivlo::TRivloPtr<Rivlo::IComponent, 1>> m_parserHolder;
    Rivlo::IXmlParserComponent* m_pParser = nullptr;
    void* m_pHeadBYTE = nullptr;
    size_t m_nHeadLength = 0;
    void* m_pBodyBYTE = nullptr;
    size_t m_nBodyLength = 0;
    size_t m_nBodyCapacity = 0;  // bytes of the body block; it grows by doubling, up to the cap
    bool m_bRequestRunning = false;
    bool m_bSaveBusy = false;
    SocialSpaceProfile m_socialSpace;

    // Released from the last up: the request loses the sink, then goes back to the host context;
    // the own-player subscription ends before either.
    HostObject<IURLRequest> m_pURLRequest;
    ScopedSink<> m_http{&m_httpSink};
    GlobalSubscription m_identoEvents{&m_identoSink};
};
