#pragma once
// The negative-score cleaner item: a player in a game room resets a negative score with a free
// cleaning (luxury-grade members, counted by the server), a cleaner item from the bag (item 6),
// or by buying one from the hall's item shop. Confirmations and results appear in the VIP
// message box; every answer is told on IScoreCleanerEvent.
#include <cstdint>
#include <string>

#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/protocol/ScopedHandler.h"
#include "core/protocol/TBaseProtocolHandlerHelper.h"
#include "core/ui/TMessageUsage.h"
#include "ownplayer/interfaces/IScoreCleaner.h"
#include "ownplayer/interfaces/IScoreCleanerEvent.h"
#include "platform/sdk/ICleanerProtocols.h"
#include "platform/sdk/IItemData.h"
#include "platform/sdk/IItemDataManager.h"
#include "platform/sdk/IItemShop.h"

class IQuilletProtocolHandlerHost;
class ISelfVipInfoHelper;

class CScoreCleaner final
    : public ILogicObjectImpl<kScoreCleanerClassId, 1, CScoreCleaner,
                              IEventProducerImpl<CScoreCleaner, IScoreCleanerEvent, IScoreCleaner>>,
      public TMessageUsage<CScoreCleaner>,
      public TBaseProtocolHandlerHelper<CScoreCleaner> {
public:
    static constexpr uint32_t kCleanerItemId = 6;
    static constexpr uint32_t kRequestTimeoutMilliseconds = 60000;
    static constexpr uint32_t kNoRequest = 0xFFFFFFFF;

    static constexpr const char16_t* kLogSwitch = u"NegativeScoreToZero";
    static constexpr const char16_t* kLogCategory = u"Logic-Idento-NegativeScoreToZero";
    virtual ~CScoreCleaner() = default;
    using ILogicObjectImpl::IsValid;

    bool Initialize(uint32_t uin) override;
    int32_t IsSupported() override { return 1; }
    void Uninitialize() override {}
    void UseFreeScoreCleaner(int16_t gameId, int32_t count, int32_t score) override;
    int32_t IsFreeQueried() override { return m_freeCountKnown; }
    int32_t GetFreeCount() override { return m_freeCount; }
    void BuyScoreCleanerFor(KIV::IRootView* roomView) override;
    bool ShowVipMsgBox(const char16_t* text, int32_t kind) override;
    int32_t IsItemCountKnown() override { return m_itemCountKnown; }
    int32_t GetItemCount() override { return m_itemCount; }
    uint32_t SetTarget(uint32_t target) override { return m_target = target; }
    uint32_t SetTargetFrom(KIV::IRootView* roomView) override { return m_target = Forward18(roomView); }
    int32_t SetItemCount(int32_t count) override;
    uint32_t Forward18(KIV::IRootView* roomView) override;
    void UseScoreCleanerItem(int16_t gameId, int32_t count, int32_t score) override;
    int32_t GetScoreCleanerButtonTips(char16_t* buffer, int32_t size) override;
    void CleanScore(int16_t gameId, int32_t score) override;

    // The class's own operation, in the slot after the register hook: the hall calls it there.
    virtual int32_t BuyScoreCleaner(uint32_t from);

    uint32_t Target() const { return m_target; }
    bool LuxuryOffersAllowed() const { return m_luxuryAllowed; }

private:
    class ShopSink final : public Sink<IItemManipulatorEvent> {
    public:
        using Sink::Sink;
        void OnBuyItemResult(uint32_t, int32_t) override {}
    };
    class ItemQuerySink final : public Sink<IItemDataManagerEvent> {
    public:
        using Sink::Sink;
        void OnItemQueryResponse(uint32_t cookie, int32_t error, uint32_t reserved, uint32_t count,
                                 const ItemQueryEntry* items) override {
            owner().OnItemQueryResponse(cookie, error, reserved, count, items);
        }
    };
    class ItemSink final : public Sink<IItemDataEvent> {
    public:
        using Sink::Sink;
        void OnItemDataChanged(IItemData* item) override { owner().OnItemChanged(item); }
    };
    // The handler's own time-out is left as it reports it: nothing to do here.
    class QueryFreeSink final : public Sink<IQueryFreeScoreCleanerProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}
        void OnResponseQueryFreeScoreCleaner(const void* answer, uint32_t length) override {
            owner().OnQueryFreeAnswer(answer, length);
        }
    };
    class UseFreeSink final : public Sink<IUseFreeScoreCleanerProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}
        void OnResponseUseFreeScoreCleaner(const void* answer, uint32_t length) override {
            owner().OnUseFreeAnswer(answer, length);
        }
    };
    class UseItemSink final : public Sink<IUseScoreCleanerItemProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}
        void OnResponseUseScoreCleanerItem(const void* answer, uint32_t length) override {
            owner().OnUseItemAnswer(answer, length);
        }
    };

    void QueryItemCount();
    void QueryFreeCount();
    void OnItemQueryResponse(uint32_t cookie, int32_t error, uint32_t reserved, uint32_t count,
                             const ItemQueryEntry* items);
    void OnItemChanged(IItemData* item);
    void OnQueryFreeAnswer(const void* answer, uint32_t length);
    void OnUseFreeAnswer(const void* answer, uint32_t length);
    void OnUseItemAnswer(const void* answer, uint32_t length);

    IQuilletProtocolHandlerHost* SocialHost();
    // The handler of a class, created, subscribed and inserted into the social host on first use.
    template <class H>
    H* Handler(ScopedHandler<H>& holder, uint32_t classId);

    ISelfVipInfoHelper* VipHelper();
    std::u16string Text(uint32_t stringId, uint32_t capacity = 1024);
    // The VIP message box: answers how it closed, or -1 when none was shown.
    int32_t RunVipBox(const char16_t* text, int32_t kind, uint32_t firstButton, uint32_t secondButton);
    void ShowCleanerTip(const char16_t* text, int32_t kind);
    void FireFreeGiveUp();
    void FireItemGiveUp(int16_t gameId);

    uint32_t m_itemQueryRequest = kNoRequest;
    uint32_t m_shopRequest = kNoRequest;
    int32_t m_itemCount = 0;
    int32_t m_itemCountKnown = 0;
    IItemDataManager* m_pItemDataManager = nullptr;
    uint32_t m_uin = 0;
    IQuilletProtocolHandlerHost* m_pHost = nullptr;  // borrowed from the social system
    int32_t m_freeCountKnown = 0;
    int32_t m_freeCount = 0;
    bool m_luxuryAllowed = false;
    uint32_t m_target = 0;

    ShopSink m_shopSink{this};
    ItemQuerySink m_itemQuerySink{this};
    ItemSink m_itemSink{this};
    QueryFreeSink m_queryFreeSink{this};
    UseFreeSink m_useFreeSink{this};
    UseItemSink m_useItemSink{this};

    // Released from the last up: the item (borrowed from the hall's item data) loses its sink
    // first, then each handler leaves the social host, while the social system still hands it
    // out, and is released.
    ScopedHandler<IUseScoreCleanerItemProtocolHandler> m_useItem{&m_useItemSink, &SocialSystemHandsOut};
    ScopedHandler<IUseFreeScoreCleanerProtocolHandler> m_useFree{&m_useFreeSink, &SocialSystemHandsOut};
    ScopedHandler<IQueryFreeScoreCleanerProtocolHandler> m_queryFree{&m_queryFreeSink, &SocialSystemHandsOut};
    ScopedSink<IItemData> m_item{&m_itemSink};
};
