#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/framework/IEventImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/framework/TStringManipulate.h"
#include "core/links/URLWithSignHelper.h"
#include "ownplayer/interfaces/IVipInfoHelper.h"
#include "platform/sdk/IGameRepositoryManager.h"

class IClientDataFileAdapter;

// VIP icons, level and expiry texts, growth figures, promotion rules and the signed links of the
// VIP portal, for any player whose figures are known. It keeps no VIP record; its link templates
// ("VipMainURL") and display options ("QuellisVipOption") come from the hall's configuration store
// and are read again whenever the hall's base data becomes ready.
class CVipInfoHelper : public ILogicObjectImpl<kVipInfoHelperClassId, 1, CVipInfoHelper, IVipInfoHelper>,
                       public TStringManipulate<CVipInfoHelper>,
                       public URLWithSignHelper {
public:
    static constexpr int32_t kKeyCount = 17;
    static constexpr size_t kTextUnits = 1024;      // texts and links
    static constexpr size_t kShortTextUnits = 260;  // level and annual texts
    static constexpr const char16_t* kLinkSection = kVipLinkSection;
    static constexpr const char16_t* kOptionSection = u"QuellisVipOption";
    // The host of the VIP portal that the default templates jump to.
    static constexpr const char16_t* kPortalHostKey = kVipPortalHostKey;
    static constexpr const char16_t* kDefaultPortalHost = kDefaultVipPortalHost;

    // The category stays empty; the module's switch carries the lines.
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    CVipInfoHelper();
    ~CVipInfoHelper() override = default;

    bool Initialize() override;
    void GetVipInfoHelperIcon() override {}
    const char16_t* GetVipIconPath(int32_t level, uint32_t statusA) override;
    const char16_t* GetExpandVipIconPath(int32_t level, bool luxury, bool expanded) override;
    const char16_t* GetAnnualIconPath(uint32_t statusB) override;
    const char16_t* GetAnnualIconPathColor(int32_t flag) override;
    const char16_t* GetVipLevelText(int32_t level, uint32_t statusA) override;
    const char16_t* GetVipStatusText(uint32_t statusB) override;
    const char16_t* GetVipURL() override;
    const char16_t* GetYearVipURL() override;
    int32_t OpenVipURL() override;
    int32_t OpenYearVipURL() override;
    const char16_t* GetTrendIconPath(uint32_t statusA) override;
    int32_t GetTipText1(char16_t* buffer, int32_t size, uint32_t statusA, int32_t growth, int32_t level,
                        int32_t days) override;
    int32_t GetTipText2(char16_t* buffer, int32_t size, int32_t level, bool a, bool b) override;
    int32_t GetTipText3(char16_t* buffer, int32_t size, uint32_t statusB, int32_t annualDays, int32_t months) override;
    bool IsVipInactive(uint32_t statusA) override;
    bool IsVipAboutToExpire(uint32_t statusA) override;
    bool IsExpandVipWithoutAnnual(int32_t level, uint32_t statusA, uint32_t statusB) override;
    bool ShouldShowLuxuryPromotion(int32_t level, uint32_t statusA, uint32_t statusB) override;
    const char16_t* GetStatusValue(uint32_t statusA) override;
    const char16_t* GetTipText4(uint32_t statusA, int32_t days) override;
    const char16_t* GetTipText6() override;
    const char16_t* GetActiveVipText(uint32_t statusA) override;
    const char16_t* GetSignedURL1(int32_t keyIndex, int32_t tag, const char16_t* suffix) override;
    const char16_t* GetSignedURL2(int32_t keyIndex, const char16_t* tagText) override;
    const char16_t* GetVipMainURL(const char16_t* linkTemplate, int32_t tag, const char16_t* suffix) override;
    int32_t ExecuteCommand(const char16_t* command) override;
    int32_t GetTipText9(char16_t* buffer, int32_t size) override;
    const char16_t* GetGrowthNeedText(int32_t level, int32_t growth) override;
    int32_t GetGrowthPercent(int32_t level, int32_t growth) override;
    bool IsVipLapsed(uint32_t statusA) override;
    bool ShouldShowLuxuryEntry(int32_t level, uint32_t statusA, uint32_t statusB) override;
    bool ShouldShowLuxuryForBase(int32_t level, uint32_t statusA, uint32_t statusB) override;
    const char16_t* GetAnnualIconPathAlways(uint32_t statusB) override;
    const char16_t* GetTipText7() override;
    const char16_t* GetExpiredVipText(uint32_t statusA) override;
    const char16_t* GetTipText5(uint32_t statusA, int32_t days) override;
    const char16_t* GetActiveVipText2(uint32_t statusA) override;
    const char16_t* GetTipText8() override;
    bool IsStatusActive(uint32_t status) override;
    bool HasLongValidity(uint32_t status) override;
    bool HasShortValidity(uint32_t status) override;
    bool IsLastDay(uint32_t status) override;
    bool IsRecentlyExpired(uint32_t status) override;
    bool IsBaseVipActive(uint32_t s) override { return Grade(s, VipStatus::kBase, VipStatus::kRunning); }
    bool IsBaseVipExpired(uint32_t s) override { return Grade(s, VipStatus::kBase, VipStatus::kEnded); }
    bool IsBaseVipLongValid(uint32_t s) override { return Grade(s, VipStatus::kBase, VipStatus::kLong); }
    bool IsBaseVipShortValid(uint32_t s) override { return Grade(s, VipStatus::kBase, VipStatus::kShort); }
    bool IsBaseVipLastDay(uint32_t s) override { return Grade(s, VipStatus::kBase, VipStatus::kLastDay); }
    bool IsLuxuryVipActive(uint32_t s) override { return Grade(s, VipStatus::kLuxury, VipStatus::kRunning); }
    bool IsLuxuryVipExpired(uint32_t s) override { return Grade(s, VipStatus::kLuxury, VipStatus::kEnded); }
    bool IsLuxuryVipLongValid(uint32_t s) override { return Grade(s, VipStatus::kLuxury, VipStatus::kLong); }
    bool IsLuxuryVipShortValid(uint32_t s) override { return Grade(s, VipStatus::kLuxury, VipStatus::kShort); }
    bool IsLuxuryVipLastDay(uint32_t s) override { return Grade(s, VipStatus::kLuxury, VipStatus::kLastDay); }
    bool IsExpandVipActive(uint32_t s) override { return Grade(s, VipStatus::kExpanded, VipStatus::kRunning); }
    bool IsExpandVipExpired(uint32_t s) override { return Grade(s, VipStatus::kExpanded, VipStatus::kEnded); }
    bool IsExpandVipLongValid(uint32_t s) override { return Grade(s, VipStatus::kExpanded, VipStatus::kLong); }
    bool IsExpandVipShortValid(uint32_t s) override { return Grade(s, VipStatus::kExpanded, VipStatus::kShort); }
    bool IsExpandVipLastDay(uint32_t s) override { return Grade(s, VipStatus::kExpanded, VipStatus::kLastDay); }
    bool ShouldShowLuxury(int32_t level, uint32_t statusA, uint32_t statusB) override;
    const char16_t* GetSignedURL3(int32_t keyIndex, int32_t tag, const char16_t* superId,
                                  const char16_t* suffix) override;
    int32_t GetPayChannel(int32_t channel, uint32_t statusA, uint32_t statusB) override;
    int32_t GetCloseAllLuxury() override { return m_closeAllLuxury; }
    int32_t GetShowLuxuryInfo() override { return m_showLuxuryInfo; }
    const char16_t* OpenVip(const char16_t* refer, const char16_t* tag) override;

    // Re-reads the templates and options (the base data became ready).
    void OnBaseDataIsReady();

    // The template of a key index as last read (tests and diagnostics); empty outside 0 to 16.
    const std::u16string& GetTemplate(int32_t keyIndex) const;
    static const char16_t* KeyName(int32_t keyIndex);
    int32_t GetShowLuxuryStep() const { return m_showLuxuryStep; }

private:
    class RepositorySink : public Sink<IGameRepositoryManagerEvent> {
    public:
        using Sink::Sink;
        void OnBaseDataIsReady() override { owner().OnBaseDataIsReady(); }
        void OnGameListChanged() override {}
    };

    static bool Grade(uint32_t status, uint32_t grade, uint32_t bits);
    IClientDataFileAdapter* ConfigStore() const;
    void LoadOptions();
    std::u16string DefaultTemplate(int32_t keyIndex) const;
    std::u16string JumpLink(const char16_t* page) const;
    std::u16string PurchaseCommand() const;
    // Tag substitution on a template, then signing, into the general result.
    const char16_t* TagAndSign(std::u16string text, int32_t tag, const char16_t* suffix, const char16_t* superId);
    const char16_t* Sign(const std::u16string& text);
    const char16_t* CachedPanelURL(std::u16string& cache, const char16_t* key);
    bool RuleL(int32_t level, uint32_t statusA, uint32_t statusB, bool c) const;
    // Loads a string id and formats it with the arguments into the text (units including the end).
    template <class... A>
    const char16_t* TextOf(std::u16string& text, size_t units, uint32_t stringId, const A&... args);
    template <class... A>
    int32_t TextInto(char16_t* buffer, int32_t size, uint32_t stringId, const A&... args);
    const char16_t* Answer(std::u16string& text, std::u16string value);

    std::u16string m_vipURL;
    std::u16string m_yearVipURL;
    std::u16string m_levelText;
    std::u16string m_annualText;
    std::u16string m_result;
    std::array<std::u16string, kKeyCount> m_templates;
    std::u16string m_portalHost = kDefaultPortalHost;
    int32_t m_closeAllLuxury = 0;
    int32_t m_showLuxuryInfo = 1;
    int32_t m_showLuxuryStep = 4;
    RepositorySink m_repositorySink{this};
    // The repository is borrowed: the hall keeps it for as long as its module's objects live.
    ScopedSink<> m_repository{&m_repositorySink};
};
