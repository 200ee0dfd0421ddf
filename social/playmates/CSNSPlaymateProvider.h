#pragma once
// One playmate group: pointers into the playmate collection in list order, with the group's id,
// name, size limit, sort order and small per-group values. The members stay owned by the
// collection; the group never releases them.
//
//   provider->Initialize(collection, &record);  // id, name and the record's UINs
//   provider->AddPlaymate(uin);                  // false when full, for UIN 0 or a member
//   provider->Sort();
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "social/interfaces/ISNSPlaymateProvider.h"
#include "social/interfaces/ISNSPlaymateProviderEvent.h"
#include "social/playmates/PlaymateUinTable.h"

class CSNSPlaymateProvider final
    : public ILogicObjectImpl<
          kSNSPlaymateProviderClassId, 1, CSNSPlaymateProvider,
          IEventProducerImpl<CSNSPlaymateProvider, ISNSPlaymateProviderEvent, ISNSPlaymateProvider>> {
public:
    static constexpr size_t kMaxMembers = 400;
    static constexpr size_t kMaxMessengerMembers = 1024;
    static constexpr int16_t kRecentGroup = 3;
    static constexpr int16_t kFriendsGroup = 1;
    static constexpr int16_t kMessengerGroup = -2;

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CSNSPlaymateProvider";

    bool Initialize(ISNSPlaymateCollection* collection, const GroupRecord* record) override;
    void Uninitialize() override;
    int16_t GetGroupId() override { return m_groupId; }
    int32_t GetCount() override { return static_cast<int32_t>(m_members.size()); }
    uint32_t GetUinAt(int32_t index) override;
    int16_t GetOnlineCount() override;
    ISNSPlaymate* GetPlaymateAt(int16_t index) override;
    ISNSPlaymate* FindPlaymate(uint32_t uin) override;
    const char16_t* GetName() override { return m_name.c_str(); }
    void RemovePlaymate(uint32_t uin) override;
    bool AddPlaymate(uint32_t uin) override;
    void Sort() override;
    void SetSortMode(uint32_t mode) override;
    void MoveToNewest(uint32_t uin) override;
    void GetRankRange(uint16_t* low, uint16_t* high, uint32_t kind) override;
    void SetGroupValue(uint16_t key, uint16_t value) override;
    uint16_t GetGroupValue(uint16_t key) override;

    // Whether a goes before b in the given sort mode (null members last), for any own UIN.
    static bool Precedes(ISNSPlaymate* a, ISNSPlaymate* b, uint32_t mode, uint32_t ownUin);

private:
    ISNSPlaymate* MemberAt(int32_t index) const;
    size_t Limit() const { return m_groupId == kMessengerGroup ? kMaxMessengerMembers : kMaxMembers; }

    std::u16string m_name;
    int16_t m_groupId = -1;
    uint32_t m_orderCounter = 0;           // next recent order stamp, group 3 only
    std::vector<ISNSPlaymate*> m_members;  // borrowed from the collection
    // The members by the UIN they joined with: a presence push finds its member without walking
    // a group of up to 1024.
    PlaymateUinTable m_byUin;
    ISNSPlaymateCollection* m_collection = nullptr;  // borrowed
    uint32_t m_sortMode = 0;
    std::vector<std::pair<uint16_t, uint16_t>> m_groupValues;  // insertion order
    uint32_t m_ownUin = 0;
};
