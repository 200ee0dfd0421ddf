/*
 * Declares the state of one player and the small getters that read it directly. Most answers come
 * from two records: m_base for identity and flags, m_status for presence and games. The nick
 * strings stand beside m_base because the getters return pointers to terminated text. Ranks and
 * extra values live in containers of their own, which the record setters do not touch.
 */
#pragma once
// One other player known to the social features: base data, status and games, rank values and
// the extra values the cross-server query keeps on it. Created and owned by the collection.
//
//   ISNSPlaymate* playmate = collection->CreatePlaymate(uin);
//   playmate->SetPlaymateInfo(&info);      // nicks that are empty keep the old ones
//   playmate->UpdateStatus(&status);       // only the parts whose validity bit is set
//   const char16_t* nick = playmate->GetShowNick(nullptr);
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/framework/ILogicObjectImpl.h"
#include "social/interfaces/ISNSPlaymate.h"
#include "social/interfaces/PlaymateRecords.h"

class IIdentoManager;
class ISelfVipInfoHelper;

class CSNSPlaymate final : public ILogicObjectImpl<kSNSPlaymateClassId, 1, CSNSPlaymate, ISNSPlaymate> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CSNSPlaymate SNS-RANK";

    void SetPlaymateInfo(const PlaymateInfo* info) override;
    void UpdateStatus(const StatusRecord* record) override;
    void SetRelationFlags(uint32_t flags) override;
    void SetGameStatusList(const GameStatusList* list) override;
    void SetRecentOrder(uint32_t order) override { m_recentOrder = order; }
    void ResetStatus() override;
    void SetRankValue(uint16_t groupId, uint16_t kind, int16_t value) override;
    void SetExtraValue(uint16_t key, uint32_t value) override;
    // Points at the live member, so later setter calls show through it and it is valid only as
    // long as this object.
    const PlaymateInfo* GetBaseInfo() override { return &m_base; }
    uint32_t GetRelationFlags() override { return m_base.Get<PlaymateInfo::RelationFlags>(); }
    uint32_t GetUin() override { return m_base.Get<PlaymateInfo::Uin>(); }
    const char16_t* GetShowNick(bool* isSocialNick) override;
    bool GetGameStatusText(char16_t* buffer, int32_t length) override;
    bool GetGameStatus(GameStatusEntry* out) override;
    bool GetGameName(char16_t* buffer, int32_t length) override;
    bool GetGamePlaceText(char16_t* buffer, int32_t length) override;
    bool GetGameStatusDetail(GameStatusDetail* out) override;
    bool GetGameStatusDetailList(GameStatusDetailList* out) override;
    bool IsOnline() override;
    bool TestRelationFlag() override { return (GetRelationFlags() & 1u) != 0; }
    bool GetVipLevel(uint8_t* level) override;
    int32_t GetVipKind() override;
    // SetPlaymateInfo has already mapped the stored code, so it is returned without another
    // mapping.
    int16_t GetFaceId() override { return static_cast<int16_t>(m_base.Get<PlaymateInfo::FaceCode>()); }
    bool HasFlag8000() override { return (Flags() & 0x8000u) != 0; }
    uint32_t GetRecentOrder() override { return m_recentOrder; }
    bool GetRankValue(uint16_t groupId, uint16_t kind, int16_t* value) override;
    bool GetExtraValue(uint16_t key, uint32_t* value) override;
    // This mark and the 0x100 mark are independent of presence: each has its own validity bit in
    // UpdateStatus and can be set for a player who is offline.
    bool HasStatus10() override { return (StatusWord() & 0x10u) != 0; }
    bool HasStatus100() override { return (StatusWord() & 0x100u) != 0; }
    // Together with GetExtraAt this allows a walk from 0 to count - 1 in the order in which the
    // keys were first set.
    int32_t GetExtraCount() override { return static_cast<int32_t>(m_extras.size()); }
    bool GetExtraAt(int16_t index, uint32_t* value, uint16_t* key) override;
    const char16_t* GetTelluNick() override;
    // Gives the merged word, not the last one received, so parts that came without their validity
    // bit show older values.
    int16_t GetStatus() override { return static_cast<int16_t>(StatusWord()); }
    bool HasVipMark200() override;
    bool HasVipMark100() override;
    bool HasVipMark400() override;

    // The face id of a record's face code.
    static uint16_t MapFaceCode(int16_t code);

private:
    // Selects a mark for VipMark, which turns it into a flag bit or a question to the helper.
    enum class Mark { k100, k200, k400 };

    uint32_t Flags() const { return m_base.Get<PlaymateInfo::Flags>(); }
    uint16_t StatusWord() const { return m_status.Get<StatusRecord::Status>(); }
    int GameCount() const;
    GameStatusEntry EntryAt(int index) const;
    // The entry when the player is online and has one at index.
    bool UsableEntry(int index, GameStatusEntry* out);
    bool StateTextOf(const GameStatusEntry& entry, char16_t* buffer, int32_t length);
    bool GameNameOf(const GameStatusEntry& entry, char16_t* buffer, int32_t length);
    bool PlaceTextOf(const GameStatusEntry& entry, char16_t* buffer, int32_t length);
    // Joins the entry with its three texts and succeeds only when the game name is found.
    bool DetailOf(int index, GameStatusDetail* out);
    IIdentoManager* Manager() const;
    // Looks up the manager on each call and keeps no result, so it follows a change of the
    // logged-in player.
    bool IsOwnPlayer() const;
    bool VipMark(Mark mark);

    PlaymateInfo m_base;
    std::u16string m_socialNick;
    std::u16string m_telluNick;
    // Filled by GetShowNick when there is no social nick, and empty until then.
    std::u16string m_uinText;
    // The count is kept between 0 and kMaxGameStatusEntries by the setters that store games.
    StatusRecord m_status;
    uint32_t m_recentOrder = 0;
    // Keyed by group and kind packed into 32 bits; a missing key means no rank.
    std::map<uint32_t, int16_t> m_ranks;
    // A vector rather than a map, because GetExtraAt needs positions. A key occurs once, and
    // lookups scan from the front.
    std::vector<std::pair<uint16_t, uint32_t>> m_extras;
};
