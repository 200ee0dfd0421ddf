#pragma once
// The control of the hall's message centre (0x903e), a message control without a display: it
// keeps the services, sub-services and messages of the centre's answers (type 21; each answer is
// appended again) and pushes (type 22; a push changes the first stored message with its id, service
// and sub-service, or is appended), counts the unread messages, keeps per service a flag that it
// once had an unread message the player had not seen, and fires OnMsgCenterChanged.
//
// Services 100 and 300 keep the ids the player has read in the per-user "Config.ini"
// ([NoticeSetting] VipMsgIDs and ZentriMsgIDs, each id followed by ","); only SetSubServiceRead
// writes them, and each recount reads the whole list again. A recount of a service looks only at
// the service's own messages. Without the own UIN the list is empty and nothing is written.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "sysmsg/interfaces/IMsgCenterController.h"
#include "sysmsg/interfaces/IMsgCenterControllerEvent.h"
#include "sysmsg/msgcenter/MsgCenterRecords.h"

class CMsgCenterController final
    : public IMsgCenterController,
      public ILogicObjectImpl<kMsgCenterControllerClassId, 1, CMsgCenterController,
                              IEventProducerImpl<CMsgCenterController, IMsgCenterControllerEvent, ILogicObject>> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"newsystemmessage CMsgCenterController";
    static constexpr uint32_t kVipService = 100;
    static constexpr uint32_t kPortalService = 300;
    static constexpr const char16_t* kUserFile = u"Config.ini";
    static constexpr const char16_t* kSection = u"NoticeSetting";
    static constexpr const char16_t* kVipKey = u"VipMsgIDs";
    static constexpr const char16_t* kPortalKey = u"ZentriMsgIDs";

    CMsgCenterController() = default;
    ~CMsgCenterController() override = default;

    void OnSystemMessage(const SystemMessageInfo* message) override;
    bool Initialize() override { return true; }
    void Finalize() override {}
    int32_t GetSubServiceTagNum(uint32_t serviceTag, uint32_t* tags) override;
    int32_t GetSubServiceMsgNum(uint32_t serviceTag, uint32_t subServiceTag) override;
    const void* GetSubServiceInfo(uint32_t serviceTag, uint32_t subServiceTag) override;
    void SetSubServiceRead(uint32_t serviceTag) override;
    uint32_t HasNewMessage(uint32_t serviceTag) override;

    size_t ServiceCountForTesting() const { return m_services.size(); }
    size_t MessageCountForTesting() const { return m_messages.size(); }

private:
    void OnAnswer(const void* bytes, uint32_t length);
    void OnPush(const void* bytes, uint32_t length);
    // The messages the bytes hold from firstMessage on, at most the count announced (none for a
    // negative count).
    std::vector<msgcenter::MsgCenterMessage> ReadMessages(const char16_t* what, const void* bytes, uint32_t length,
                                                          int16_t count, size_t firstMessage);
    void Recount(uint32_t serviceTag);
    // The per-user file, or false without the own UIN.
    bool UserFile(std::u16string& path);
    static const char16_t* ReadIdsKey(uint32_t serviceTag);

    // A deque: the data GetSubServiceInfo hands out stays where it is while services are appended.
    std::deque<msgcenter::MsgCenterService> m_services;
    std::vector<msgcenter::MsgCenterMessage> m_messages;
    std::map<uint32_t, uint32_t> m_newMessage;  // service tag -> 1 once it had an unseen unread message
    uint32_t m_ownUin = 0;                      // from the login data, once known
};
