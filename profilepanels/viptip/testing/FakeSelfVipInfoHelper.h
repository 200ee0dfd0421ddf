/*
 * Two scripted fakes share one kind of answer store: a test fills maps keyed by method name, lets
 * the code under test ask its questions, then reads back what was recorded. Yes-or-no and number
 * questions only look their key up and leave no trace. Questions that answer with a text go
 * through Answer, which records the arguments and then looks the text up, except for two icon
 * paths built from their arguments. Each object has its own maps and call list, so a key set on
 * one does not affect the other. Texts and item bytes are returned as raw pointers into the
 * object's storage, so the object must outlive their use.
 */
#pragma once
// The own VIP helper as the VIP tip tests give it: every question answers what the test put
// under the operation's name (false, 0 or null when nothing), link and text answers record the
// numbers and texts they were asked with, commands are recorded, and the per-game items are
// records the test writes. Its IVipInfoHelper answers icon paths that name level and status.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/framework/ILogicObjectImpl.h"
#include "ownplayer/interfaces/ISelfVipInfoHelper.h"
#include "ownplayer/interfaces/IVipInfoHelper.h"
#include "platform/crt/WideFormat.h"
#include "profilepanels/viptip/CVipTipUIController.h"

namespace viptiptest {

// One recorded question. The arguments are split by type, so their order across the two lists is
// lost: GetTipUrl(u"a", 3, 4) is kept as numbers {3, 4} and texts {"a"}.
struct AnswerCall {
    std::string operation;
    // 64 bits hold signed and unsigned 32-bit arguments without mixing them up: an int32_t of -1
    // stays -1, while a uint32_t of 0xffffffff is recorded as 4294967295.
    std::vector<int64_t> numbers;
    std::vector<std::u16string> texts;
};

// The answer store both fakes inherit: the test writes the public maps, the overrides read them
// through the protected lookups. A key must equal the string literal in the override exactly; a
// misspelt key is not reported, the operation just goes on giving its default.
class HelperAnswers {
public:
    // An entry set to false answers the same as no entry. Only operations that return bool look
    // here.
    std::map<std::string, bool> flags;
    // One map serves int32_t, uint32_t and int64_t results, and each override casts to its own
    // type. A stored -1 therefore comes out of GetVipStatus as 0xffffffff but out of GetVipLevel
    // as -1.
    std::map<std::string, int64_t> numbers;
    // An entry holding an empty string gives a non-null pointer to an empty text, so a test can
    // tell that case apart from null.
    std::map<std::string, std::u16string> texts;  // absent: null
    // The text questions of this one helper in the order they came, whether or not a text was
    // found. Nothing here clears the list, so a test that checks a later step must clear it or
    // remember its size beforehand.
    std::vector<AnswerCall> calls;

protected:
    // Looks up with find rather than the index operator, which would insert an entry for each name
    // asked and could not be used in a const method.
    bool Flag(const char* name) const {
        auto it = flags.find(name);
        return it != flags.end() && it->second;
    }
    int64_t Number(const char* name) const {
        auto it = numbers.find(name);
        return it == numbers.end() ? 0 : it->second;
    }
    // A u16string cannot be built from a null pointer, so null is recorded as the marker "(null)".
    // That keeps it distinct from an empty argument, though a real argument with that very text
    // would look the same.
    static std::u16string Str(const char16_t* text) { return text ? std::u16string(text) : std::u16string(u"(null)"); }
    // Takes both lists by value so that the overrides can pass braced lists, which are then moved
    // into the record.
    const char16_t* Answer(const char* name, std::vector<int64_t> n, std::vector<std::u16string> t) {
        // Recording comes before the lookup, so a question that ends in null still leaves its
        // entry.
        calls.push_back(AnswerCall{name, std::move(n), std::move(t)});
        auto it = texts.find(name);
        // The pointer leads into the map's own string. Adding other keys leaves it valid because
        // map nodes do not move, but assigning to or erasing this entry ends it, and so does
        // destroying the helper.
        return it == texts.end() ? nullptr : it->second.c_str();
    }
};

// The helper that is told the level and status in its arguments. Flag and number answers ignore
// those arguments, so an operation says the same for every status; a test that needs two different
// answers must change the map between the calls. Text answers ignore them too but record them,
// apart from the cases noted below.
class FakeVipInfoHelper final : public ILogicObjectImpl<kVipInfoHelperClassId, 1, FakeVipInfoHelper, IVipInfoHelper>,
                                public HelperAnswers {
public:
    bool Initialize() override { return true; }
    int32_t OnRegister() override { return 1; }
    const char16_t* GetVipIconPath(int32_t level, uint32_t status) override {
        // Level is written in decimal and status in lowercase hex without a prefix: level 7 with
        // status 0x1f gives vip_7_1f.png. The path does not pass through Answer, so an entry in
        // texts has no effect on it and calls does not show the question.
        m_path = crt::Format(u"vip_%d_%x.png", level, status);
        return m_path.c_str();
    }
    // Writes to the same m_path as GetVipIconPath, so a path got from either method must be used
    // or copied before the next call to either one.
    const char16_t* GetAnnualIconPath(uint32_t status) override {
        m_path = crt::Format(u"annual_%x.png", status);
        return m_path.c_str();
    }
    void GetVipInfoHelperIcon() override {}
    // Only the first argument is recorded; from calls a test cannot tell which two bools were
    // passed.
    const char16_t* GetExpandVipIconPath(int32_t a0, bool a1, bool a2) override {
        (void)a1;
        (void)a2;
        return Answer("GetExpandVipIconPath", {static_cast<int64_t>(a0)}, {});
    }
    const char16_t* GetAnnualIconPathColor(int32_t a0) override {
        return Answer("GetAnnualIconPathColor", {static_cast<int64_t>(a0)}, {});
    }
    const char16_t* GetVipLevelText(int32_t a0, uint32_t a1) override {
        return Answer("GetVipLevelText", {static_cast<int64_t>(a0), static_cast<int64_t>(a1)}, {});
    }
    const char16_t* GetVipStatusText(uint32_t a0) override {
        return Answer("GetVipStatusText", {static_cast<int64_t>(a0)}, {});
    }
    const char16_t* GetVipURL() override { return Answer("GetVipURL", {}, {}); }
    const char16_t* GetYearVipURL() override { return Answer("GetYearVipURL", {}, {}); }
    // Nothing is opened and no call is recorded; the result is just the number under this name, 0
    // when unset.
    int32_t OpenVipURL() override { return static_cast<int32_t>(Number("OpenVipURL")); }
    int32_t OpenYearVipURL() override { return static_cast<int32_t>(Number("OpenYearVipURL")); }
    const char16_t* GetTrendIconPath(uint32_t a0) override {
        return Answer("GetTrendIconPath", {static_cast<int64_t>(a0)}, {});
    }
    // The buffer in a0 is never written, so after the call it still holds what the caller had put
    // there; only the return value can be scripted. GetTipText2, GetTipText3 and GetTipText9
    // behave the same way.
    int32_t GetTipText1(char16_t* a0, int32_t a1, uint32_t a2, int32_t a3, int32_t a4, int32_t a5) override {
        (void)a0;
        (void)a1;
        (void)a2;
        (void)a3;
        (void)a4;
        (void)a5;
        return static_cast<int32_t>(Number("GetTipText1"));
    }
    int32_t GetTipText2(char16_t* a0, int32_t a1, int32_t a2, bool a3, bool a4) override {
        (void)a0;
        (void)a1;
        (void)a2;
        (void)a3;
        (void)a4;
        return static_cast<int32_t>(Number("GetTipText2"));
    }
    int32_t GetTipText3(char16_t* a0, int32_t a1, uint32_t a2, int32_t a3, int32_t a4) override {
        (void)a0;
        (void)a1;
        (void)a2;
        (void)a3;
        (void)a4;
        return static_cast<int32_t>(Number("GetTipText3"));
    }
    bool IsVipInactive(uint32_t a0) override {
        (void)a0;
        return Flag("IsVipInactive");
    }
    bool IsVipAboutToExpire(uint32_t a0) override {
        (void)a0;
        return Flag("IsVipAboutToExpire");
    }
    bool IsExpandVipWithoutAnnual(int32_t a0, uint32_t a1, uint32_t a2) override {
        (void)a0;
        (void)a1;
        (void)a2;
        return Flag("IsExpandVipWithoutAnnual");
    }
    bool ShouldShowLuxuryPromotion(int32_t a0, uint32_t a1, uint32_t a2) override {
        (void)a0;
        (void)a1;
        (void)a2;
        return Flag("ShouldShowLuxuryPromotion");
    }
    const char16_t* GetStatusValue(uint32_t a0) override {
        return Answer("GetStatusValue", {static_cast<int64_t>(a0)}, {});
    }
    const char16_t* GetTipText4(uint32_t a0, int32_t a1) override {
        return Answer("GetTipText4", {static_cast<int64_t>(a0), static_cast<int64_t>(a1)}, {});
    }
    const char16_t* GetTipText6() override { return Answer("GetTipText6", {}, {}); }
    const char16_t* GetActiveVipText(uint32_t a0) override {
        return Answer("GetActiveVipText", {static_cast<int64_t>(a0)}, {});
    }
    const char16_t* GetSignedURL1(int32_t a0, int32_t a1, const char16_t* a2) override {
        return Answer("GetSignedURL1", {static_cast<int64_t>(a0), static_cast<int64_t>(a1)}, {Str(a2)});
    }
    const char16_t* GetSignedURL2(int32_t a0, const char16_t* a1) override {
        return Answer("GetSignedURL2", {static_cast<int64_t>(a0)}, {Str(a1)});
    }
    // The integer sits between the two texts in the signature but apart from them in the record:
    // numbers[0] is a1, texts[0] is a0 and texts[1] is a2. A null text still takes its place as
    // the marker, so these positions hold.
    const char16_t* GetVipMainURL(const char16_t* a0, int32_t a1, const char16_t* a2) override {
        return Answer("GetVipMainURL", {static_cast<int64_t>(a1)}, {Str(a0), Str(a2)});
    }
    // The command text is dropped and the result comes from numbers, 0 when unset. This differs
    // from the own helper's ExecuteCommand, which keeps the command and decides the result itself.
    int32_t ExecuteCommand(const char16_t* a0) override {
        (void)a0;
        return static_cast<int32_t>(Number("ExecuteCommand"));
    }
    int32_t GetTipText9(char16_t* a0, int32_t a1) override {
        (void)a0;
        (void)a1;
        return static_cast<int32_t>(Number("GetTipText9"));
    }
    const char16_t* GetGrowthNeedText(int32_t a0, int32_t a1) override {
        return Answer("GetGrowthNeedText", {static_cast<int64_t>(a0), static_cast<int64_t>(a1)}, {});
    }
    int32_t GetGrowthPercent(int32_t a0, int32_t a1) override {
        (void)a0;
        (void)a1;
        return static_cast<int32_t>(Number("GetGrowthPercent"));
    }
    bool IsVipLapsed(uint32_t a0) override {
        (void)a0;
        return Flag("IsVipLapsed");
    }
    bool ShouldShowLuxuryEntry(int32_t a0, uint32_t a1, uint32_t a2) override {
        (void)a0;
        (void)a1;
        (void)a2;
        return Flag("ShouldShowLuxuryEntry");
    }
    bool ShouldShowLuxuryForBase(int32_t a0, uint32_t a1, uint32_t a2) override {
        (void)a0;
        (void)a1;
        (void)a2;
        return Flag("ShouldShowLuxuryForBase");
    }
    const char16_t* GetAnnualIconPathAlways(uint32_t a0) override {
        return Answer("GetAnnualIconPathAlways", {static_cast<int64_t>(a0)}, {});
    }
    const char16_t* GetTipText7() override { return Answer("GetTipText7", {}, {}); }
    const char16_t* GetExpiredVipText(uint32_t a0) override {
        return Answer("GetExpiredVipText", {static_cast<int64_t>(a0)}, {});
    }
    const char16_t* GetTipText5(uint32_t a0, int32_t a1) override {
        return Answer("GetTipText5", {static_cast<int64_t>(a0), static_cast<int64_t>(a1)}, {});
    }
    const char16_t* GetActiveVipText2(uint32_t a0) override {
        return Answer("GetActiveVipText2", {static_cast<int64_t>(a0)}, {});
    }
    const char16_t* GetTipText8() override { return Answer("GetTipText8", {}, {}); }
    // From here on the status questions are separate flags that nothing ties together: active and
    // expired can both be false, as they are at the start, or both true. A test has to set a
    // combination that makes sense for its case.
    bool IsStatusActive(uint32_t a0) override {
        (void)a0;
        return Flag("IsStatusActive");
    }
    bool HasLongValidity(uint32_t a0) override {
        (void)a0;
        return Flag("HasLongValidity");
    }
    bool HasShortValidity(uint32_t a0) override {
        (void)a0;
        return Flag("HasShortValidity");
    }
    bool IsLastDay(uint32_t a0) override {
        (void)a0;
        return Flag("IsLastDay");
    }
    bool IsRecentlyExpired(uint32_t a0) override {
        (void)a0;
        return Flag("IsRecentlyExpired");
    }
    bool IsBaseVipActive(uint32_t a0) override {
        (void)a0;
        return Flag("IsBaseVipActive");
    }
    bool IsBaseVipExpired(uint32_t a0) override {
        (void)a0;
        return Flag("IsBaseVipExpired");
    }
    bool IsBaseVipLongValid(uint32_t a0) override {
        (void)a0;
        return Flag("IsBaseVipLongValid");
    }
    bool IsBaseVipShortValid(uint32_t a0) override {
        (void)a0;
        return Flag("IsBaseVipShortValid");
    }
    bool IsBaseVipLastDay(uint32_t a0) override {
        (void)a0;
        return Flag("IsBaseVipLastDay");
    }
    bool IsLuxuryVipActive(uint32_t a0) override {
        (void)a0;
        return Flag("IsLuxuryVipActive");
    }
    bool IsLuxuryVipExpired(uint32_t a0) override {
        (void)a0;
        return Flag("IsLuxuryVipExpired");
    }
    bool IsLuxuryVipLongValid(uint32_t a0) override {
        (void)a0;
        return Flag("IsLuxuryVipLongValid");
    }
    bool IsLuxuryVipShortValid(uint32_t a0) override {
        (void)a0;
        return Flag("IsLuxuryVipShortValid");
    }
    bool IsLuxuryVipLastDay(uint32_t a0) override {
        (void)a0;
        return Flag("IsLuxuryVipLastDay");
    }
    bool IsExpandVipActive(uint32_t a0) override {
        (void)a0;
        return Flag("IsExpandVipActive");
    }
    bool IsExpandVipExpired(uint32_t a0) override {
        (void)a0;
        return Flag("IsExpandVipExpired");
    }
    bool IsExpandVipLongValid(uint32_t a0) override {
        (void)a0;
        return Flag("IsExpandVipLongValid");
    }
    bool IsExpandVipShortValid(uint32_t a0) override {
        (void)a0;
        return Flag("IsExpandVipShortValid");
    }
    bool IsExpandVipLastDay(uint32_t a0) override {
        (void)a0;
        return Flag("IsExpandVipLastDay");
    }
    bool ShouldShowLuxury(int32_t a0, uint32_t a1, uint32_t a2) override {
        (void)a0;
        (void)a1;
        (void)a2;
        return Flag("ShouldShowLuxury");
    }
    const char16_t* GetSignedURL3(int32_t a0, int32_t a1, const char16_t* a2, const char16_t* a3) override {
        return Answer("GetSignedURL3", {static_cast<int64_t>(a0), static_cast<int64_t>(a1)}, {Str(a2), Str(a3)});
    }
    int32_t GetPayChannel(int32_t a0, uint32_t a1, uint32_t a2) override {
        (void)a0;
        (void)a1;
        (void)a2;
        return static_cast<int32_t>(Number("GetPayChannel"));
    }
    int32_t GetCloseAllLuxury() override { return static_cast<int32_t>(Number("GetCloseAllLuxury")); }
    int32_t GetShowLuxuryInfo() override { return static_cast<int32_t>(Number("GetShowLuxuryInfo")); }
    // Opens nothing: it answers like a link question, with a text or null, and records both
    // arguments.
    const char16_t* OpenVip(const char16_t* a0, const char16_t* a1) override {
        return Answer("OpenVip", {}, {Str(a0), Str(a1)});
    }

private:
    // Holds the last path built by GetVipIconPath or GetAnnualIconPath. It has to be a member
    // because the returned pointer must stay valid after the method ends.
    std::u16string m_path;
};

// The own player's helper, whose answers are all set independently. Nothing is derived: a level
// put under GetVipLevel changes neither IsNotVip nor an icon path, so a test sets each value that
// the code under test will read.
class FakeSelfVipInfoHelper final
    : public ILogicObjectImpl<kSelfVipInfoHelperClassId, 1, FakeSelfVipInfoHelper, ISelfVipInfoHelper>,
      public HelperAnswers {
public:
    bool Initialize() override { return true; }
    int32_t OnRegister() override { return 1; }
    int32_t ExecuteCommand(const char16_t* command) override {
        // Null is tested before the first character is read. A null or empty command returns 0 and
        // leaves no entry, so commands holds only non-empty texts; an ExecuteCommand entry in
        // numbers has no effect here.
        if (!command || !*command) return 0;
        // Stores a copy of the text, so the caller may reuse or free its buffer afterwards.
        commands.push_back(command);
        return 1;
    }
    // Lays the bytes of all items back to back in m_bytes, in the order of the vector, and returns
    // the start of that buffer. The count is in items, not bytes, and a null count pointer is
    // accepted.
    const uint8_t* GetVipItems(int32_t* count) override {
        // The count is set before listItems is looked at, so a test can produce a null list with a
        // positive count: two items with listItems false give count 2 and null.
        if (count) *count = static_cast<int32_t>(items.size());
        if (!listItems) return nullptr;
        // The buffer is rebuilt on each successful call, so a pointer from an earlier call must
        // not be used after this one.
        m_bytes.clear();
        for (const ExpandVipItem& item : items) m_bytes.insert(m_bytes.end(), item.bytes.begin(), item.bytes.end());
        // Adds one zero byte that the count does not include. Without it an empty list would leave
        // an empty vector, whose data() may be null; with it zero items give count 0 and a
        // non-null pointer, distinct from the listItems false case.
        m_bytes.resize(m_bytes.size() + 1);
        return m_bytes.data();
    }
    // Hands out the test's pointer as it is, without taking a reference here.
    IVipInfoHelper* GetVipInfoHelper() override { return vipInfoHelper; }
    void GetVipInfoHelperIcon() override {}
    // The result is an integer, so it is read from numbers in spite of the yes-or-no name; an
    // entry in flags has no effect. GetShowLuxuryInfo and GetCloseAllLuxury work the same way.
    int32_t IsOwnPlayer() override { return static_cast<int32_t>(Number("IsOwnPlayer")); }
    uint32_t GetVipStatus() override { return static_cast<uint32_t>(Number("GetVipStatus")); }
    uint32_t GetAnnualStatus() override { return static_cast<uint32_t>(Number("GetAnnualStatus")); }
    const char16_t* GetVipIconPath() override { return Answer("GetVipIconPath", {}, {}); }
    const char16_t* GetAnnualIconPath() override { return Answer("GetAnnualIconPath", {}, {}); }
    const char16_t* GetVipURL() override { return Answer("GetVipURL", {}, {}); }
    const char16_t* GetYearVipURL() override { return Answer("GetYearVipURL", {}, {}); }
    int32_t OpenVipURL() override { return static_cast<int32_t>(Number("OpenVipURL")); }
    int32_t OpenYearVipURL() override { return static_cast<int32_t>(Number("OpenYearVipURL")); }
    int32_t GetGrowthValue() override { return static_cast<int32_t>(Number("GetGrowthValue")); }
    int32_t GetVipExtraValue() override { return static_cast<int32_t>(Number("GetVipExtraValue")); }
    // The data is dropped, and so is that of SetVipPair: a later GetVipStatus or GetVipLevel still
    // answers from numbers.
    void SetVipInfo(const UserVipInfo* a0) override { (void)a0; }
    void SetVipPair(const uint32_t* a0) override { (void)a0; }
    const char16_t* GetTrendIconPath() override { return Answer("GetTrendIconPath", {}, {}); }
    // As in the other helper, the buffer stays untouched and only the return value is scripted;
    // this also goes for GetTipText3.
    int32_t GetTipText1(char16_t* a0, int32_t a1) override {
        (void)a0;
        (void)a1;
        return static_cast<int32_t>(Number("GetTipText1"));
    }
    int32_t GetTipText3(char16_t* a0, int32_t a1) override {
        (void)a0;
        (void)a1;
        return static_cast<int32_t>(Number("GetTipText3"));
    }
    const char16_t* GetAnnualIconPathAlways() override { return Answer("GetAnnualIconPathAlways", {}, {}); }
    bool IsVipInactive() override { return Flag("IsVipInactive"); }
    bool IsVipAboutToExpire() override { return Flag("IsVipAboutToExpire"); }
    bool IsExpandVipWithoutAnnual() override { return Flag("IsExpandVipWithoutAnnual"); }
    bool ShouldShowLuxuryPromotion() override { return Flag("ShouldShowLuxuryPromotion"); }
    const char16_t* GetStatusValue() override { return Answer("GetStatusValue", {}, {}); }
    const char16_t* GetTipText4() override { return Answer("GetTipText4", {}, {}); }
    const char16_t* GetTipText6() override { return Answer("GetTipText6", {}, {}); }
    const char16_t* GetActiveVipText() override { return Answer("GetActiveVipText", {}, {}); }
    const char16_t* GetOwnVipPageURL(int32_t a0) override {
        return Answer("GetOwnVipPageURL", {static_cast<int64_t>(a0)}, {});
    }
    const char16_t* GetAnnualFeeURL(int32_t a0, const char16_t* a1) override {
        return Answer("GetAnnualFeeURL", {static_cast<int64_t>(a0)}, {Str(a1)});
    }
    const char16_t* GetExpiredKeyword(int32_t a0, int32_t a1) override {
        return Answer("GetExpiredKeyword", {static_cast<int64_t>(a0), static_cast<int64_t>(a1)}, {});
    }
    const char16_t* GetUpgradeKeyword(int32_t a0) override {
        return Answer("GetUpgradeKeyword", {static_cast<int64_t>(a0)}, {});
    }
    const char16_t* GetUpgradeTipUrl(int32_t a0, int32_t a1) override {
        return Answer("GetUpgradeTipUrl", {static_cast<int64_t>(a0), static_cast<int64_t>(a1)}, {});
    }
    const char16_t* GetRenewKeyword(int32_t a0, int32_t a1) override {
        return Answer("GetRenewKeyword", {static_cast<int64_t>(a0), static_cast<int64_t>(a1)}, {});
    }
    const char16_t* GetRenewYearTipUrl(int32_t a0, int32_t a1) override {
        return Answer("GetRenewYearTipUrl", {static_cast<int64_t>(a0), static_cast<int64_t>(a1)}, {});
    }
    const char16_t* GetOpenYearKeyword(int32_t a0, int32_t a1) override {
        return Answer("GetOpenYearKeyword", {static_cast<int64_t>(a0), static_cast<int64_t>(a1)}, {});
    }
    const char16_t* GetOpenYearTipUrl(int32_t a0, int32_t a1) override {
        return Answer("GetOpenYearTipUrl", {static_cast<int64_t>(a0), static_cast<int64_t>(a1)}, {});
    }
    const char16_t* GetTipUrl(const char16_t* a0, int32_t a1, int32_t a2) override {
        return Answer("GetTipUrl", {static_cast<int64_t>(a1), static_cast<int64_t>(a2)}, {Str(a0)});
    }
    const char16_t* GetPrivilegeTipUrl(int32_t a0, int32_t a1) override {
        return Answer("GetPrivilegeTipUrl", {static_cast<int64_t>(a0), static_cast<int64_t>(a1)}, {});
    }
    const char16_t* GetRaiseKeyword(int32_t a0, int32_t a1) override {
        return Answer("GetRaiseKeyword", {static_cast<int64_t>(a0), static_cast<int64_t>(a1)}, {});
    }
    const char16_t* GetAnnualFeeTipUrl(int32_t a0, int32_t a1) override {
        return Answer("GetAnnualFeeTipUrl", {static_cast<int64_t>(a0), static_cast<int64_t>(a1)}, {});
    }
    const char16_t* GetNotVipGuideURL(int32_t a0) override {
        return Answer("GetNotVipGuideURL", {static_cast<int64_t>(a0)}, {});
    }
    const char16_t* GetVipMainPageURL(int32_t a0) override {
        return Answer("GetVipMainPageURL", {static_cast<int64_t>(a0)}, {});
    }
    const char16_t* GetOwnPayURL() override { return Answer("GetOwnPayURL", {}, {}); }
    const char16_t* GetNewPayURLWithTag(const char16_t* a0) override {
        return Answer("GetNewPayURLWithTag", {}, {Str(a0)});
    }
    const char16_t* GetNewPayURL(int32_t a0, const char16_t* a1) override {
        return Answer("GetNewPayURL", {static_cast<int64_t>(a0)}, {Str(a1)});
    }
    // The text stands between the integers, so numbers[1] is the third argument a2 and not the
    // second.
    const char16_t* GetLuxuryTipUrl(int32_t a0, const char16_t* a1, int32_t a2) override {
        return Answer("GetLuxuryTipUrl", {static_cast<int64_t>(a0), static_cast<int64_t>(a2)}, {Str(a1)});
    }
    const char16_t* GetPayActionURL() override { return Answer("GetPayActionURL", {}, {}); }
    const char16_t* GetTipText7() override { return Answer("GetTipText7", {}, {}); }
    const char16_t* GetExpiredVipText() override { return Answer("GetExpiredVipText", {}, {}); }
    const char16_t* GetTipText5() override { return Answer("GetTipText5", {}, {}); }
    const char16_t* GetActiveVipText2() override { return Answer("GetActiveVipText2", {}, {}); }
    const char16_t* GetTipText8() override { return Answer("GetTipText8", {}, {}); }
    const char16_t* GetGrowthNeedText() override { return Answer("GetGrowthNeedText", {}, {}); }
    int32_t GetGrowthPercent() override { return static_cast<int32_t>(Number("GetGrowthPercent")); }
    bool IsVipLapsed() override { return Flag("IsVipLapsed"); }
    bool ShouldShowLuxuryForBase() override { return Flag("ShouldShowLuxuryForBase"); }
    bool ShouldShowLuxuryEntry() override { return Flag("ShouldShowLuxuryEntry"); }
    int32_t GetGrowthSpeed() override { return static_cast<int32_t>(Number("GetGrowthSpeed")); }
    int32_t GetVipShortValue() override { return static_cast<int32_t>(Number("GetVipShortValue")); }
    // All the annual questions start out false, so a fresh fake says neither that the player never
    // had the annual fee nor that it is active. A test for either state must set its flag.
    bool IsNeverAnnual() override { return Flag("IsNeverAnnual"); }
    bool IsAnnualActive() override { return Flag("IsAnnualActive"); }
    bool IsAnnualLongValid() override { return Flag("IsAnnualLongValid"); }
    bool IsAnnualShortValid() override { return Flag("IsAnnualShortValid"); }
    bool IsAnnualLastDay() override { return Flag("IsAnnualLastDay"); }
    bool IsAnnualRecentlyExpired() override { return Flag("IsAnnualRecentlyExpired"); }
    bool IsNeverVip() override { return Flag("IsNeverVip"); }
    bool IsBaseVipActive() override { return Flag("IsBaseVipActive"); }
    bool IsBaseVipExpired() override { return Flag("IsBaseVipExpired"); }
    bool IsBaseVipLongValid() override { return Flag("IsBaseVipLongValid"); }
    bool IsBaseVipShortValid() override { return Flag("IsBaseVipShortValid"); }
    bool IsBaseVipLastDay() override { return Flag("IsBaseVipLastDay"); }
    bool IsLuxuryVipActive() override { return Flag("IsLuxuryVipActive"); }
    bool IsLuxuryVipExpired() override { return Flag("IsLuxuryVipExpired"); }
    bool IsLuxuryVipLongValid() override { return Flag("IsLuxuryVipLongValid"); }
    bool IsLuxuryVipShortValid() override { return Flag("IsLuxuryVipShortValid"); }
    bool IsLuxuryVipLastDay() override { return Flag("IsLuxuryVipLastDay"); }
    bool IsExpandVipActive() override { return Flag("IsExpandVipActive"); }
    bool IsExpandVipExpired() override { return Flag("IsExpandVipExpired"); }
    bool IsExpandVipLongValid() override { return Flag("IsExpandVipLongValid"); }
    bool IsExpandVipShortValid() override { return Flag("IsExpandVipShortValid"); }
    bool IsExpandVipLastDay() override { return Flag("IsExpandVipLastDay"); }
    const char16_t* GetExpandVipEndDateText() override { return Answer("GetExpandVipEndDateText", {}, {}); }
    int32_t GetExpandVipDaysLeft() override { return static_cast<int32_t>(Number("GetExpandVipDaysLeft")); }
    const char16_t* GetExpandVipURL(int32_t a0, const char16_t* a1) override {
        return Answer("GetExpandVipURL", {static_cast<int64_t>(a0)}, {Str(a1)});
    }
    const char16_t* GetVipEndDateText() override { return Answer("GetVipEndDateText", {}, {}); }
    const char16_t* GetLuxuryVipEndDateText() override { return Answer("GetLuxuryVipEndDateText", {}, {}); }
    // Days and end dates are not computed from each other: with 3 under GetDaysLeft and nothing
    // else set, GetVipEndDateText still answers null.
    int32_t GetDaysLeft() override { return static_cast<int32_t>(Number("GetDaysLeft")); }
    int32_t GetDaysLeft2() override { return static_cast<int32_t>(Number("GetDaysLeft2")); }
    int32_t GetAnnualDaysLeft() override { return static_cast<int32_t>(Number("GetAnnualDaysLeft")); }
    int32_t GetAnnualMonths() override { return static_cast<int32_t>(Number("GetAnnualMonths")); }
    const char16_t* GetYearEndDateText() override { return Answer("GetYearEndDateText", {}, {}); }
    const char16_t* GetStartDateText() override { return Answer("GetStartDateText", {}, {}); }
    int32_t GetVipLevel() override { return static_cast<int32_t>(Number("GetVipLevel")); }
    // The empty braces make a null pointer. The caller's structure is not filled in, and the maps
    // cannot change this answer.
    VipDateInfo* GetVipDateInfo(VipDateInfo* a0) override {
        (void)a0;
        return {};
    }
    bool IsNotVip() override { return Flag("IsNotVip"); }
    bool IsVipInfoPending() override { return Flag("IsVipInfoPending"); }
    const char16_t* GetVipTipUrl(int32_t a0, const char16_t* a1, int32_t a2) override {
        return Answer("GetVipTipUrl", {static_cast<int64_t>(a0), static_cast<int64_t>(a2)}, {Str(a1)});
    }
    int32_t GetShowLuxuryInfo() override { return static_cast<int32_t>(Number("GetShowLuxuryInfo")); }
    int32_t GetCloseAllLuxury() override { return static_cast<int32_t>(Number("GetCloseAllLuxury")); }
    const char16_t* GetEnterRoomVipURL(int32_t a0) override {
        return Answer("GetEnterRoomVipURL", {static_cast<int64_t>(a0)}, {});
    }
    const char16_t* GetClearDullVipURL(int32_t a0) override {
        return Answer("GetClearDullVipURL", {static_cast<int64_t>(a0)}, {});
    }
    const char16_t* GetKickPlayerVipURLWithTag(const char16_t* a0) override {
        return Answer("GetKickPlayerVipURLWithTag", {}, {Str(a0)});
    }
    const char16_t* GetKickPlayerVipURL(int32_t a0) override {
        return Answer("GetKickPlayerVipURL", {static_cast<int64_t>(a0)}, {});
    }
    const char16_t* OpenVip(const char16_t* a0, const char16_t* a1) override {
        return Answer("OpenVip", {}, {Str(a0), Str(a1)});
    }
    bool IsVipInfoPending2() override { return Flag("IsVipInfoPending2"); }
    const char16_t* GetVipDressURL(int32_t a0) override {
        return Answer("GetVipDressURL", {static_cast<int64_t>(a0)}, {});
    }
    const char16_t* GetFreeDomURL(int32_t a0, const char16_t* a1) override {
        return Answer("GetFreeDomURL", {static_cast<int64_t>(a0)}, {Str(a1)});
    }
    const char16_t* GetVipFriendURL(int32_t a0) override {
        return Answer("GetVipFriendURL", {static_cast<int64_t>(a0)}, {});
    }
    const char16_t* GetVipFaceURL(int32_t a0, const char16_t* a1) override {
        return Answer("GetVipFaceURL", {static_cast<int64_t>(a0)}, {Str(a1)});
    }
    const char16_t* GetUseGiftURL(int32_t a0) override {
        return Answer("GetUseGiftURL", {static_cast<int64_t>(a0)}, {});
    }
    const char16_t* GetMonthGiftURL(int32_t a0, const char16_t* a1) override {
        return Answer("GetMonthGiftURL", {static_cast<int64_t>(a0)}, {Str(a1)});
    }
    const char16_t* GetExpandVipURL2(int32_t a0, const char16_t* a1) override {
        return Answer("GetExpandVipURL2", {static_cast<int64_t>(a0)}, {Str(a1)});
    }
    // Recorded as numbers {a0, a3} and texts {a1, a2}.
    const char16_t* GetAppTipUrl(int32_t a0, const char16_t* a1, const char16_t* a2, int32_t a3) override {
        return Answer("GetAppTipUrl", {static_cast<int64_t>(a0), static_cast<int64_t>(a3)}, {Str(a1), Str(a2)});
    }
    bool ShouldShowLuxury() override { return Flag("ShouldShowLuxury"); }
    const char16_t* GetRecordDateText() override { return Answer("GetRecordDateText", {}, {}); }
    // Start and end time keep the full 64 bits of the stored number, so 5000000000 comes back
    // whole, which the 32-bit answers could not do.
    int64_t GetExpandVipStartTime() override { return static_cast<int64_t>(Number("GetExpandVipStartTime")); }
    int64_t GetExpandVipEndTime() override { return static_cast<int64_t>(Number("GetExpandVipEndTime")); }
    // The time itself is not recorded and does not affect the text: every date gets the same
    // answer, and calls shows only that a date was formatted and how often.
    const char16_t* FormatDate(int64_t a0) override {
        (void)a0;
        return Answer("FormatDate", {}, {});
    }
    bool IsPairFlagSet() override { return Flag("IsPairFlagSet"); }

    // Commands accepted by ExecuteCommand, oldest first; only the test ever clears them.
    std::vector<std::u16string> commands;
    // Read afresh on each GetVipItems call, so a change shows in the next answer but not in a
    // buffer already handed out.
    std::vector<ExpandVipItem> items;
    // Set to false to make GetVipItems return null even though items has entries.
    bool listItems = true;
    // Not owned: the test creates the object, for instance a FakeVipInfoHelper, and keeps it alive
    // while the code under test may use it. While this is null, GetVipInfoHelper answers null.
    IVipInfoHelper* vipInfoHelper = nullptr;

private:
    // Backs the pointer returned by GetVipItems. A call made with listItems false leaves it alone,
    // so a pointer from before stays valid through that call.
    std::vector<uint8_t> m_bytes;
};

}  // namespace viptiptest
