#pragma once
// Owner of every playmate object of the social system, one per UIN; the groups keep only pointers
// into it. Destroying the collection releases every playmate it holds.
//
//   ISNSPlaymate* playmate = collection->FindPlaymate(uin);
//   if (!playmate && (playmate = collection->CreatePlaymate(uin)) && !collection->AddPlaymate(playmate))
//       collection->ReleasePlaymate(playmate);
#include <cstdint>
#include <map>

#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "social/interfaces/ISNSPlaymate.h"
#include "social/interfaces/ISNSPlaymateCollection.h"
#include "social/interfaces/ISNSPlaymateCollectionEvent.h"

class CSNSPlaymateCollection final
    : public ILogicObjectImpl<
          kSNSPlaymateCollectionClassId, 1, CSNSPlaymateCollection,
          IEventProducerImpl<CSNSPlaymateCollection, ISNSPlaymateCollectionEvent, ISNSPlaymateCollection>> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"CSNSPlaymateCollection";
    ~CSNSPlaymateCollection() override;

    ISNSPlaymate* CreatePlaymate(uint32_t uin) override;
    bool AddPlaymate(ISNSPlaymate* playmate) override;
    ISNSPlaymate* RemovePlaymate(uint32_t uin) override;
    void ReleasePlaymate(ISNSPlaymate* playmate) override;
    ISNSPlaymate* FindPlaymate(uint32_t uin) override;

    size_t CountForTesting() const { return m_playmates.size(); }

private:
    std::map<uint32_t, ISNSPlaymate*> m_playmates;  // owned
};
