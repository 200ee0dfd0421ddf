/*
 * Two scripted fakes: a playmate record whose public fields decide what its getters answer, and a
 * group that lists pointers to records. A test fills the fields directly or through AddGame, and
 * the code under test reads them back through the interfaces. In the record only SetExtraValue
 * stores anything; its other setters are empty, so a view can't disturb the script. The group
 * doesn't own its members, so the records must live as long as the group is used.
 */
#pragma once
// A playmate record (0x907c) whose answers the test scripts, for the views that only read one:
// nickname, presence, game texts and game list, face, VIP, marks and rank values. FakeGroup is a
// group provider over such records, in the order given, that counts its sorts.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/testkit/FakeObject.h"
#include "social/interfaces/ISNSPlaymate.h"
#include "social/interfaces/ISNSPlaymateProvider.h"
#include "social/interfaces/PlaymateRecords.h"

namespace socialtesting {

class FakeSNSPlaymate final : public testkit::FakeObject<ISNSPlaymate, kSNSPlaymateClassId> {
public:
    explicit FakeSNSPlaymate(uint32_t uin = 0, std::u16string nick = u"") : uin(uin), nick(std::move(nick)) {
        // The UIN is held twice: GetUin answers the `uin` field and GetBaseInfo hands out `base`.
        // Assigning `uin` later leaves `base` with the constructor's number, so a test that
        // changes one must set the other too. The nickname isn't copied into `base`.
        base.Set<PlaymateInfo::Uin>(uin);
    }
    void SetPlaymateInfo(const PlaymateInfo*) override {}
    void UpdateStatus(const StatusRecord*) override {}
    void SetRelationFlags(uint32_t) override {}
    void SetGameStatusList(const GameStatusList*) override {}
    void SetRecentOrder(uint32_t) override {}
    void ResetStatus() override {}
    void SetRankValue(uint16_t, uint16_t, int16_t) override {}
    void SetExtraValue(uint16_t key, uint32_t value) override { extra[key] = value; }
    const PlaymateInfo* GetBaseInfo() override { return &base; }
    // Only bit 0 can be set, and it comes from the same field as TestRelationFlag, so the two
    // answers agree.
    uint32_t GetRelationFlags() override { return reminder ? 1 : 0; }
    uint32_t GetUin() override { return uin; }
    // The returned pointer looks into `nick`, so it goes stale once the test assigns a new
    // nickname.
    const char16_t* GetShowNick(bool* isSocialNick) override {
        if (isSocialNick) *isSocialNick = true;
        return nick.c_str();
    }
    bool GetGameStatusText(char16_t* buffer, int32_t length) override { return Put(buffer, length, statusText); }
    // Needs `online`, `hasGame` and a target; otherwise the target stays as it was. On success the
    // whole entry is reset first, so nothing but the state kind carries a scripted value.
    bool GetGameStatus(GameStatusEntry* out) override {
        if (!online || !hasGame || !out) return false;
        *out = GameStatusEntry();
        out->Set<GameStatusEntry::StateKind>(gameKind);
        return true;
    }
    // Succeeds with an empty text when the buffer is usable. Names given to AddGame come out
    // through the detail list only.
    bool GetGameName(char16_t* buffer, int32_t length) override { return Put(buffer, length, u""); }
    bool GetGamePlaceText(char16_t* buffer, int32_t length) override {
        // The buffer is touched only after both flags pass, so an offline record leaves the
        // caller's text as it was. GetGameStatusText has no such condition.
        return online && placeAnswer && Put(buffer, length, placeText);
    }
    bool GetGameStatusDetail(GameStatusDetail*) override { return false; }
    // The games of AddGame, at most ten.
    bool GetGameStatusDetailList(GameStatusDetailList* out) override {
        if (!out || games.empty()) return false;
        *out = GameStatusDetailList();
        const size_t n = std::min<size_t>(games.size(), 10);
        for (size_t i = 0; i < n; ++i)
            std::memcpy(out->data() + GameStatusDetailList::kDetailOffset + i * GameStatusDetail::kSize,
                        games[i].data(), GameStatusDetail::kSize);
        // With twelve games and `listCount` 0 the count word is 10. With `listCount` 3 it is 3,
        // though ten details are copied, which lets a test make the word disagree with the
        // details. Zero means "not set" and so can't be scripted as a count.
        out->Set<GameStatusDetailList::Count>(listCount ? listCount : static_cast<uint16_t>(n));
        return true;
    }
    bool IsOnline() override { return online; }
    bool TestRelationFlag() override { return reminder; }
    bool GetVipLevel(uint8_t* level) override {
        // The level is written even when the answer is false, so a caller must go by the returned
        // value.
        if (level) *level = vipLevel;
        return vip;
    }
    // Scripted by `faceType`; `vip` and `vipLevel` have no influence here.
    int32_t GetVipKind() override { return faceType; }
    int16_t GetFaceId() override { return faceId; }
    bool HasFlag8000() override { return false; }
    uint32_t GetRecentOrder() override { return 0; }
    bool GetRankValue(uint16_t, uint16_t, int16_t*) override { return false; }
    bool GetExtraValue(uint16_t key, uint32_t* value) override {
        auto it = extra.find(key);
        if (it == extra.end() || !value) return false;
        *value = it->second;
        return true;
    }
    // The presence answers come from separate fields: setting `messengerOnline` alone leaves
    // IsOnline false and GetStatus at 0.
    bool HasStatus10() override { return messengerOnline; }
    bool HasStatus100() override { return otherOnline; }
    int32_t GetExtraCount() override { return static_cast<int32_t>(extra.size()); }
    bool GetExtraAt(int16_t, uint32_t*, uint16_t*) override { return false; }
    const char16_t* GetTelluNick() override { return u""; }
    int16_t GetStatus() override { return online ? 1 : 0; }
    bool HasVipMark200() override { return mark200; }
    bool HasVipMark100() override { return mark100; }
    bool HasVipMark400() override { return mark400; }
    int32_t OnRegister() override { return 1; }

    // One game of the list: place text, game name, short status.
    void AddGame(const std::u16string& place, const std::u16string& name, const std::u16string& status) {
        GameStatusDetail detail;
        detail.SetText<GameStatusDetail::PlaceText>(place);
        detail.SetText<GameStatusDetail::GameName>(name);
        detail.SetText<GameStatusDetail::StateText>(status);
        games.push_back(detail);
    }

    uint32_t uin;
    std::u16string nick;
    PlaymateInfo base;
    bool online = false, messengerOnline = false, otherOnline = false, reminder = false;
    bool hasGame = false;
    uint8_t gameKind = 0;
    bool placeAnswer = true;  // GetGamePlaceText answers (while online)
    std::u16string placeText, statusText;
    std::vector<GameStatusDetail> games;
    uint16_t listCount = 0;  // the list's count word when set, else the number of games
    bool vip = false;
    uint8_t vipLevel = 0;
    int32_t faceType = 0;
    int16_t faceId = 0;
    bool mark100 = false, mark200 = false, mark400 = false;
    std::map<uint16_t, uint32_t> extra;

private:
    static bool Put(char16_t* buffer, int32_t length, const std::u16string& text) {
        // The length is checked before the cast below: a length of 0 would wrap to a huge size
        // once 1 is taken off.
        if (!buffer || length < 1) return false;
        // One place is kept for the terminator. For "hello" and length 4, n is min(5, 3) = 3 and
        // the buffer gets "hel" plus the zero; length 1 gives just the zero. A shortened text
        // still counts as success.
        const size_t n = std::min(text.size(), static_cast<size_t>(length) - 1);
        text.copy(buffer, n);
        // u16string::copy writes no terminator, so it is added here.
        buffer[n] = 0;
        return true;
    }
};

class FakeGroup final : public testkit::FakeObject<ISNSPlaymateProvider, kSNSPlaymateProviderClassId> {
public:
    FakeGroup(int16_t groupId, std::u16string name) : groupId(groupId), name(std::move(name)) {}
    bool Initialize(ISNSPlaymateCollection*, const GroupRecord*) override { return true; }
    void Uninitialize() override {}
    int16_t GetGroupId() override { return groupId; }
    int32_t GetCount() override { return static_cast<int32_t>(members.size()); }
    uint32_t GetUinAt(int32_t index) override {
        return index >= 0 && index < GetCount() ? members[size_t(index)]->GetUin() : 0;
    }
    // Scripted separately; it isn't counted from the members' `online` fields.
    int16_t GetOnlineCount() override { return onlineCount; }
    // Null can mean an index out of range or an empty slot, since GetCount includes null members.
    ISNSPlaymate* GetPlaymateAt(int16_t index) override {
        return index >= 0 && index < GetCount() ? members[size_t(index)] : nullptr;
    }
    ISNSPlaymate* FindPlaymate(uint32_t uin) override {
        // The first match wins and null slots are skipped. A record built without a UIN has 0, so
        // asking for 0 finds it.
        for (ISNSPlaymate* member : members)
            if (member && member->GetUin() == uin) return member;
        return nullptr;
    }
    const char16_t* GetName() override { return name.c_str(); }
    void RemovePlaymate(uint32_t) override {}
    bool AddPlaymate(uint32_t) override { return false; }
    // Leaves the order of `members` alone, so a test sees that a sort was asked for, not its
    // effect.
    void Sort() override { ++sorts; }
    void SetSortMode(uint32_t mode) override { sortModes.push_back(mode); }
    void MoveToNewest(uint32_t) override {}
    void GetRankRange(uint16_t*, uint16_t*, uint32_t) override {}
    void SetGroupValue(uint16_t, uint16_t) override {}
    uint16_t GetGroupValue(uint16_t) override { return 0; }
    int32_t OnRegister() override { return 1; }

    int16_t groupId;
    std::u16string name;
    std::vector<ISNSPlaymate*> members;  // may hold null, as a collection that lost a record
    int16_t onlineCount = 0;
    int32_t sorts = 0;
    std::vector<uint32_t> sortModes;
};

}  // namespace socialtesting
