#pragma once
// Stand-ins of the Wendrop.dll handlers that serve the own player's personal resources. Requests
// are recorded (see wendrop::TStandInProtocolHandler); tests answer with whole records, the hall
// program's scenario with raw bytes, which must have exactly the record's size.
#include <cstdint>
#include <vector>

#include "platform/sdk/IPersonalResourceProtocols.h"
#include "platform/wendrop/StandInProtocolHandler.h"

namespace hallsvc {

// Record sizes as the handlers deliver them.
constexpr size_t kBaseIdentoInfoSize = 17088;
constexpr size_t kAvatarProfileInfoSize = 9400;
constexpr size_t kUserItemListSize = 11296;
constexpr size_t kAvatarChangeAnswerSize = 3972;
constexpr size_t kChangeAvatarInfoSize = 1984;
constexpr size_t kCreateAvatarInfoSize = 1236;
constexpr size_t kUserVipInfoSize = 4836;

class CGetAllProfileHandler final
    : public wendrop::TStandInProtocolHandler<IGetAllProfileProtocolHandler, IQuilletProtocolHandlerEvent> {
public:
    CGetAllProfileHandler() : TStandInProtocolHandler(wendrop::kGetAllProfileClassId, wendrop::kGetAllProfileProtocolId) {}
    int32_t SendRequest(const uint32_t* words, uint32_t timeout, IObject* hallObject) override;
};

class CListUserItemHandler final
    : public wendrop::TStandInProtocolHandler<IListUserItemProtocolHandler, IListUserItemProtocolHandlerEvent> {
public:
    CListUserItemHandler() : TStandInProtocolHandler(wendrop::kListUserItemClassId, 227) {}
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override;
    // The server sends this record as part of the whole-profile answer, unasked.
    bool DeliverPushBytes(const std::vector<uint8_t>& bytes) override { return DeliverAnswerBytes(bytes); }
};

class CRequestAvatarProfileHandler final
    : public wendrop::TStandInProtocolHandler<IRequestAvatarProfileProtocol, IRequestAvatarProfileProtocolEvent> {
public:
    CRequestAvatarProfileHandler() : TStandInProtocolHandler(wendrop::kRequestAvatarProfileClassId, 167) {}
    void SetProfileTextService(IObject* service) override { m_textService = service; }
    void Close() override { m_closed = true; }
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override;
    bool DeliverPushBytes(const std::vector<uint8_t>& bytes) override { return DeliverAnswerBytes(bytes); }
    IObject* TextService() const { return m_textService; }
    bool Closed() const { return m_closed; }

private:
    IObject* m_textService = nullptr;
    bool m_closed = false;
};

class CGetBaseIdentoHandler final
    : public wendrop::TStandInProtocolHandler<IGetBaseIdentoProtocol, IGetBaseIdentoProtocolEvent> {
public:
    CGetBaseIdentoHandler() : TStandInProtocolHandler(wendrop::kGetBaseIdentoClassId, 159) {}
    int32_t SendRequest(uint32_t uin, uint32_t currentTime, uint32_t timeout) override;
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override;
    bool DeliverPushBytes(const std::vector<uint8_t>& bytes) override { return DeliverAnswerBytes(bytes); }
};

class CCreateAvatarProfileHandler final
    : public wendrop::TStandInProtocolHandler<ICreateAvatarProfileProtocol, ICreateAvatarProfileProtocolEvent> {
public:
    CCreateAvatarProfileHandler() : TStandInProtocolHandler(wendrop::kCreateAvatarProfileClassId, 0) {}
    int32_t SendRequest(const CreateAvatarInfo* record, uint32_t timeout) override;
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override;
};

class CSaveAvatarProfileHandler final
    : public wendrop::TStandInProtocolHandler<ISaveAvatarProfileProtocol, ISaveAvatarProfileProtocolEvent> {
public:
    CSaveAvatarProfileHandler() : TStandInProtocolHandler(wendrop::kSaveAvatarProfileClassId, 0) {}
    int32_t SendRequest(const ChangeAvatarInfo* record, uint32_t timeout) override;
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override;
};

class CSystemMessageHandler final
    : public wendrop::TStandInProtocolHandler<ISystemMessageProtocol, ISystemMessageProtocolEvent> {
public:
    CSystemMessageHandler() : TStandInProtocolHandler(wendrop::kSystemMessageClassId, 0) {}
    bool DeliverPushBytes(const std::vector<uint8_t>& bytes) override;
};

class CFetchUserVipInfoHandler final
    : public wendrop::TStandInProtocolHandler<IFetchUserVipInfoProtocolHandler, IFetchUserVipInfoProtocolHandlerEvent> {
public:
    CFetchUserVipInfoHandler() : TStandInProtocolHandler(wendrop::kFetchUserVipInfoClassId, 0) {}
    int32_t SendRequest(uint32_t uin, uint32_t targetUin, uint32_t timeout) override;
    bool DeliverAnswerBytes(const std::vector<uint8_t>& bytes) override;
};

// Adds the classes above to the protocol-handler catalogue under "Wendrop.dll" (the save handler
// too, although the module reaches it only through the social link's shared handlers).
void RegisterPersonalResourceHandlers();

}  // namespace hallsvc
