#pragma once
// The VIP helper fakes every test shares. Each question answers what the test put under the
// operation's name in flags, numbers or texts (false, 0 or null when nothing is there); text
// answers record the numbers and texts they were asked with in calls.
//   FakeSelfVipInfoHelper self;
//   self.flags["IsBaseVipActive"] = true;
//   self.texts["GetNewPayURL"] = u"https://pay.example/vip";
//   ... EXPECT_EQ(self.calls.back().numbers, std::vector<int64_t>{8});
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/framework/ILogicObjectImpl.h"
#include "ownplayer/interfaces/IVipInfoHelper.h"
#include "platform/crt/WideFormat.h"

struct VipAnswerCall {
    std::string operation;
    std::vector<int64_t> numbers;
    std::vector<std::u16string> texts;
};

class VipHelperAnswers {
public:
    std::map<std::string, bool> flags;
    std::map<std::string, int64_t> numbers;
    std::map<std::string, std::u16string> texts;  // absent: null
    std::vector<VipAnswerCall> calls;             // the text questions, in order

protected:
    bool Flag(const char* name) const {
        auto it = flags.find(name);
        return it != flags.end() && it->second;
    }
    int64_t NumberOr(const char* name, int64_t fallback) const {
        auto it = numbers.find(name);
        return it == numbers.end() ? fallback : it->second;
    }
    int64_t Number(const char* name) const { return NumberOr(name, 0); }
    int32_t Int(const char* name) const { return static_cast<int32_t>(Number(name)); }
    static std::u16string Str(const char16_t* text) { return text ? std::u16string(text) : std::u16string(u"(null)"); }
    const char16_t* Answer(const char* name, std::vector<int64_t> n, std::vector<std::u16string> t) {
        calls.push_back(VipAnswerCall{name, std::move(n), std::move(t)});
        auto it = texts.find(name);
        return it == texts.end() ? nullptr : it->second.c_str();
    }
};

// The rules helper (class 0x1000011): icon paths name the level and status they were asked for.
class FakeVipInfoHelper final : public ILogicObjectImpl<kVipInfoHelperClassId, 1, FakeVipInfoHelper, IVipInfoHelper>,
                                public VipHelperAnswers {
public:
    bool Initialize() override { return true; }
    int32_t OnRegister() override { return 1; }
    const char16_t* GetVipIconPath(int32_t level, uint32_t status) override {
        m_path = crt::Format(u"vip_%d_%x.png", level, status);
        return m_path.c_str();
    }
    const char16_t* GetAnnualIconPath(uint32_t status) override {
        m_path = crt::Format(u"annual_%x.png", status);
        return m_path.c_str();
    }
    void GetVipInfoHelperIcon() override {}
    const char16_t* GetExpandVipIconPath(int32_t a0, bool, bool) override {
        return Answer("GetExpandVipIconPath", {a0}, {});
    }
    const char16_t* GetAnnualIconPathColor(int32_t a0) override { return Answer("GetAnnualIconPathColor", {a0}, {}); }
    const char16_t* GetVipLevelText(int32_t a0, uint32_t a1) override {
        return Answer("GetVipLevelText", {a0, a1}, {});
    }
    const char16_t* GetVipStatusText(uint32_t a0) override { return Answer("GetVipStatusText", {a0}, {}); }
    const char16_t* GetVipURL() override { return Answer("GetVipURL", {}, {}); }
    const char16_t* GetYearVipURL() override { return Answer("GetYearVipURL", {}, {}); }
    int32_t OpenVipURL() override { return Int("OpenVipURL"); }
    int32_t OpenYearVipURL() override { return Int("OpenYearVipURL"); }
    const char16_t* GetTrendIconPath(uint32_t a0) override { return Answer("GetTrendIconPath", {a0}, {}); }
    int32_t GetTipText1(char16_t*, int32_t, uint32_t, int32_t, int32_t, int32_t) override { return Int("GetTipText1"); }
    int32_t GetTipText2(char16_t*, int32_t, int32_t, bool, bool) override { return Int("GetTipText2"); }
    int32_t GetTipText3(char16_t*, int32_t, uint32_t, int32_t, int32_t) override { return Int("GetTipText3"); }
    bool IsVipInactive(uint32_t) override { return Flag("IsVipInactive"); }
    bool IsVipAboutToExpire(uint32_t) override { return Flag("IsVipAboutToExpire"); }
    bool IsExpandVipWithoutAnnual(int32_t, uint32_t, uint32_t) override { return Flag("IsExpandVipWithoutAnnual"); }
    bool ShouldShowLuxuryPromotion(int32_t, uint32_t, uint32_t) override { return Flag("ShouldShowLuxuryPromotion"); }
    const char16_t* GetStatusValue(uint32_t a0) override { return Answer("GetStatusValue", {a0}, {}); }
    const char16_t* GetTipText4(uint32_t a0, int32_t a1) override { return Answer("GetTipText4", {a0, a1}, {}); }
    const char16_t* GetTipText6() override { return Answer("GetTipText6", {}, {}); }
    const char16_t* GetActiveVipText(uint32_t a0) override { return Answer("GetActiveVipText", {a0}, {}); }
    const char16_t* GetSignedURL1(int32_t a0, int32_t a1, const char16_t* a2) override {
        return Answer("GetSignedURL1", {a0, a1}, {Str(a2)});
    }
    const char16_t* GetSignedURL2(int32_t a0, const char16_t* a1) override {
        return Answer("GetSignedURL2", {a0}, {Str(a1)});
    }
    const char16_t* GetVipMainURL(const char16_t* a0, int32_t a1, const char16_t* a2) override {
        return Answer("GetVipMainURL", {a1}, {Str(a0), Str(a2)});
    }
    int32_t ExecuteCommand(const char16_t*) override { return Int("ExecuteCommand"); }
    int32_t GetTipText9(char16_t*, int32_t) override { return Int("GetTipText9"); }
    const char16_t* GetGrowthNeedText(int32_t a0, int32_t a1) override {
        return Answer("GetGrowthNeedText", {a0, a1}, {});
    }
    int32_t GetGrowthPercent(int32_t, int32_t) override { return Int("GetGrowthPercent"); }
    bool IsVipLapsed(uint32_t) override { return Flag("IsVipLapsed"); }
    bool ShouldShowLuxuryEntry(int32_t, uint32_t, uint32_t) override { return Flag("ShouldShowLuxuryEntry"); }
    bool ShouldShowLuxuryForBase(int32_t, uint32_t, uint32_t) override { return Flag("ShouldShowLuxuryForBase"); }
    const char16_t* GetAnnualIconPathAlways(uint32_t a0) override {
        return Answer("GetAnnualIconPathAlways", {a0}, {});
    }
    const char16_t* GetTipText7() override { return Answer("GetTipText7", {}, {}); }
    const char16_t* GetExpiredVipText(uint32_t a0) override { return Answer("GetExpiredVipText", {a0}, {}); }
    const char16_t* GetTipText5(uint32_t a0, int32_t a1) override { return Answer("GetTipText5", {a0, a1}, {}); }
    const char16_t* GetActiveVipText2(uint32_t a0) override { return Answer("GetActiveVipText2", {a0}, {}); }
    const char16_t* GetTipText8() override { return Answer("GetTipText8", {}, {}); }
    bool IsStatusActive(uint32_t) override { return Flag("IsStatusActive"); }
    bool HasLongValidity(uint32_t) override { return Flag("HasLongValidity"); }
    bool HasShortValidity(uint32_t) override { return Flag("HasShortValidity"); }
    bool IsLastDay(uint32_t) override { return Flag("IsLastDay"); }
    bool IsRecentlyExpired(uint32_t) override { return Flag("IsRecentlyExpired"); }
    bool IsBaseVipActive(uint32_t) override { return Flag("IsBaseVipActive"); }
    bool IsBaseVipExpired(uint32_t) override { return Flag("IsBaseVipExpired"); }
    bool IsBaseVipLongValid(uint32_t) override { return Flag("IsBaseVipLongValid"); }
    bool IsBaseVipShortValid(uint32_t) override { return Flag("IsBaseVipShortValid"); }
    bool IsBaseVipLastDay(uint32_t) override { return Flag("IsBaseVipLastDay"); }
    bool IsLuxuryVipActive(uint32_t) override { return Flag("IsLuxuryVipActive"); }
    bool IsLuxuryVipExpired(uint32_t) override { return Flag("IsLuxuryVipExpired"); }
    bool IsLuxuryVipLongValid(uint32_t) override { return Flag("IsLuxuryVipLongValid"); }
    bool IsLuxuryVipShortValid(uint32_t) override { return Flag("IsLuxuryVipShortValid"); }
    bool IsLuxuryVipLastDay(uint32_t) override { return Flag("IsLuxuryVipLastDay"); }
    bool IsExpandVipActive(uint32_t) override { return Flag("IsExpandVipActive"); }
    bool IsExpandVipExpired(uint32_t) override { return Flag("IsExpandVipExpired"); }
    bool IsExpandVipLongValid(uint32_t) override { return Flag("IsExpandVipLongValid"); }
    bool IsExpandVipShortValid(uint32_t) override { return Flag("IsExpandVipShortValid"); }
    bool IsExpandVipLastDay(uint32_t) override { return Flag("IsExpandVipLastDay"); }
    bool ShouldShowLuxury(int32_t, uint32_t, uint32_t) override { return Flag("ShouldShowLuxury"); }
    const char16_t* GetSignedURL3(int32_t a0, int32_t a1, const char16_t* a2, const char16_t* a3) override {
        return Answer("GetSignedURL3", {a0, a1}, {Str(a2), Str(a3)});
    }
    int32_t GetPayChannel(int32_t, uint32_t, uint32_t) override { return Int("GetPayChannel"); }
    int32_t GetCloseAllLuxury() override { return Int("GetCloseAllLuxury"); }
    int32_t GetShowLuxuryInfo() override { return Int("GetShowLuxuryInfo"); }
    const char16_t* OpenVip(const char16_t* a0, const char16_t* a1) override {
        return Answer("OpenVip", {}, {Str(a0), Str(a1)});
    }

private:
    std::u16string m_path;
};
