#include "platform/hallsvc/PersonalResourceHandlers.h"

#include "platform/wendrop/Wendrop.h"

namespace hallsvc {

namespace {
// The answer bytes as the record the interface names; refused unless the size is exact.
template <class Record>
const Record* AsRecord(const std::vector<uint8_t>& bytes, size_t size) {
    if (bytes.size() != size) {
        wendrop::Diagnose("hallsvc: answer of the wrong size refused");
        return nullptr;
    }
    return reinterpret_cast<const Record*>(bytes.data());
}
}  // namespace

int32_t CGetAllProfileHandler::SendRequest(const uint32_t* words, uint32_t timeout, IObject* hallObject) {
    return static_cast<int32_t>(Record("SendRequest", words, words ? 6 * sizeof(uint32_t) : 0, timeout,
                                       {reinterpret_cast<uintptr_t>(hallObject)}));
}

bool CListUserItemHandler::DeliverAnswerBytes(const std::vector<uint8_t>& bytes) {
    const UserItemList* record = AsRecord<UserItemList>(bytes, kUserItemListSize);
    if (!record) return false;
    FireAll([&](IListUserItemProtocolHandlerEvent& e) { e.OnResponse(record); });
    return true;
}

bool CRequestAvatarProfileHandler::DeliverAnswerBytes(const std::vector<uint8_t>& bytes) {
    const AvatarProfileInfo* record = AsRecord<AvatarProfileInfo>(bytes, kAvatarProfileInfoSize);
    if (!record) return false;
    FireAll([&](IRequestAvatarProfileProtocolEvent& e) { e.OnResponse(record); });
    return true;
}

int32_t CGetBaseIdentoHandler::SendRequest(uint32_t uin, uint32_t currentTime, uint32_t timeout) {
    return static_cast<int32_t>(Record("SendRequest", nullptr, 0, timeout, {uin, currentTime}));
}

bool CGetBaseIdentoHandler::DeliverAnswerBytes(const std::vector<uint8_t>& bytes) {
    const BaseIdentoInfo* record = AsRecord<BaseIdentoInfo>(bytes, kBaseIdentoInfoSize);
    if (!record) return false;
    FireAll([&](IGetBaseIdentoProtocolEvent& e) { e.OnResponseGetBaseIdento(record); });
    return true;
}

int32_t CCreateAvatarProfileHandler::SendRequest(const CreateAvatarInfo* record, uint32_t timeout) {
    return static_cast<int32_t>(Record("SendRequest", record, record ? kCreateAvatarInfoSize : 0, timeout));
}

bool CCreateAvatarProfileHandler::DeliverAnswerBytes(const std::vector<uint8_t>& bytes) {
    const AvatarChangeAnswer* record = AsRecord<AvatarChangeAnswer>(bytes, kAvatarChangeAnswerSize);
    if (!record) return false;
    FireAll([&](ICreateAvatarProfileProtocolEvent& e) { e.OnResponseCreateAvatar(record); });
    return true;
}

int32_t CSaveAvatarProfileHandler::SendRequest(const ChangeAvatarInfo* record, uint32_t timeout) {
    return static_cast<int32_t>(Record("SendRequest", record, record ? kChangeAvatarInfoSize : 0, timeout));
}

bool CSaveAvatarProfileHandler::DeliverAnswerBytes(const std::vector<uint8_t>& bytes) {
    const AvatarChangeAnswer* record = AsRecord<AvatarChangeAnswer>(bytes, kAvatarChangeAnswerSize);
    if (!record) return false;
    FireAll([&](ISaveAvatarProfileProtocolEvent& e) { e.OnResponseSaveAvatar(record); });
    return true;
}

bool CSystemMessageHandler::DeliverPushBytes(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 4) return false;
    const void* list = bytes.data();
    const uint32_t length = static_cast<uint32_t>(bytes.size());
    FireAll([&](ISystemMessageProtocolEvent& e) { e.OnSystemMessages(list, length); });
    return true;
}

int32_t CFetchUserVipInfoHandler::SendRequest(uint32_t uin, uint32_t targetUin, uint32_t timeout) {
    return static_cast<int32_t>(Record("SendRequest", nullptr, 0, timeout, {uin, targetUin}));
}

bool CFetchUserVipInfoHandler::DeliverAnswerBytes(const std::vector<uint8_t>& bytes) {
    const UserVipInfo* record = AsRecord<UserVipInfo>(bytes, kUserVipInfoSize);
    if (!record) return false;
    FireAll([&](IFetchUserVipInfoProtocolHandlerEvent& e) { e.OnResponseFetchUserVipInfo(record); });
    return true;
}

void RegisterPersonalResourceHandlers() {
    using namespace wendrop;
    RegisterHandlerClass(kWendropModule, kGetAllProfileClassId, MakeHandler<CGetAllProfileHandler>);
    RegisterHandlerClass(kWendropModule, kListUserItemClassId, MakeHandler<CListUserItemHandler>);
    RegisterHandlerClass(kWendropModule, kRequestAvatarProfileClassId, MakeHandler<CRequestAvatarProfileHandler>);
    RegisterHandlerClass(kWendropModule, kGetBaseIdentoClassId, MakeHandler<CGetBaseIdentoHandler>);
    RegisterHandlerClass(kWendropModule, kCreateAvatarProfileClassId, MakeHandler<CCreateAvatarProfileHandler>);
    RegisterHandlerClass(kWendropModule, kSaveAvatarProfileClassId, MakeHandler<CSaveAvatarProfileHandler>);
    RegisterHandlerClass(kWendropModule, kSystemMessageClassId, MakeHandler<CSystemMessageHandler>);
    RegisterHandlerClass(kWendropModule, kFetchUserVipInfoClassId, MakeHandler<CFetchUserVipInfoHandler>);
}

}  // namespace hallsvc
