#include "sysmsg/msgcenter/CMsgCenterController.h"

#include <algorithm>
#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <limits>
#include <set>

#include "core/files/HostPath.h"
#include "core/files/IniFileReader.h"
#include "core/files/TINIFileManipulate.h"
#include "core/framework/Format.h"
#include "ownplayer/records/TelluBaseUserInfo.h"
#include "platform/sdk/ILogin.h"
#include "sysmsg/interfaces/OfflineMessage.h"

namespace {

using msgcenter::MsgCenterMessage;
using msgcenter::MsgCenterService;
using msgcenter::PurposeAnswer;
using msgcenter::PurposePush;

// A piece of the read-id list as a decimal number: blanks, a sign and digits; 0 for anything else,
// and the nearest end of the 32-bit range for a number beyond it.
int32_t ToId(const std::u16string& piece) {
    const int64_t value = files::ParseProfileInt64(piece.c_str());
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool IsUnread(const MsgCenterMessage& message) {
    return message.Get<MsgCenterMessage::State>() == MsgCenterMessage::kUnread;
}

}  // namespace

// --- Messages ------------------------------------------------------------------------------------

void CMsgCenterController::OnSystemMessage(const SystemMessageInfo* message) {
    if (!message || !message->pRawRecord) return;
    if (message->nType == kMsgCenterAnswerType)
        OnAnswer(message->pRawRecord, message->nRawLength);
    else if (message->nType == kMsgCenterPushType)
        OnPush(message->pRawRecord, message->nRawLength);
}

std::vector<MsgCenterMessage> CMsgCenterController::ReadMessages(const char16_t* what, const void* bytes,
                                                                 uint32_t length, int16_t count, size_t firstMessage) {
    const ByteReader reader(bytes, length);
    size_t n = count > 0 ? static_cast<size_t>(count) : 0;
    const size_t held = length > firstMessage ? (length - firstMessage) / MsgCenterMessage::kSize : 0;
    if (n > held) {
        LogError(u"MsgCenterController::%s %d messages announced, %u bytes hold %u", what, count, length,
                 static_cast<uint32_t>(held));
        n = held;
    }
    std::vector<MsgCenterMessage> messages(n);
    for (size_t i = 0; i < n; ++i)
        (void)reader.ReadBytes(firstMessage + i * MsgCenterMessage::kSize, messages[i].data(), MsgCenterMessage::kSize);
    return messages;
}

void CMsgCenterController::OnAnswer(const void* bytes, uint32_t length) {
    const RecordView<PurposeAnswer> answer(bytes, length);
    const ByteReader reader(bytes, length);
    const uint32_t serviceTag = answer.Get<PurposeAnswer::ServiceTag>();
    const int16_t typeNum = answer.Get<PurposeAnswer::MsgTypeNum>();
    size_t services = std::clamp<int32_t>(typeNum, 0, PurposeAnswer::kMaxServices);
    const size_t heldServices =
        length > PurposeAnswer::kFirstService ? (length - PurposeAnswer::kFirstService) / MsgCenterService::kSize : 0;
    if (services > heldServices) {
        LogError(u"MsgCenterController::OnAnswer %d services announced, %u bytes hold %u", typeNum, length,
                 static_cast<uint32_t>(heldServices));
        services = heldServices;
    }
    for (size_t i = 0; i < services; ++i) {
        m_services.emplace_back();
        (void)reader.ReadBytes(PurposeAnswer::kFirstService + i * MsgCenterService::kSize, m_services.back().data(),
                               MsgCenterService::kSize);
    }
    int16_t msgNum = 0;
    if (!answer.Read<PurposeAnswer::MsgNum>(&msgNum))
        LogError(u"MsgCenterController::OnAnswer an answer of %u bytes ends before its messages", length);
    const std::vector<MsgCenterMessage> messages =
        ReadMessages(u"OnAnswer", bytes, length, msgNum, PurposeAnswer::kFirstMessage);
    m_messages.insert(m_messages.end(), messages.begin(), messages.end());
    LogTrace(u"ESMID_FETCH_MSGCENTER MsgTypeNum is %d, MsgNum is %d", typeNum, msgNum);
    Recount(kVipService);
    Recount(kPortalService);
    FireEvent(&IMsgCenterControllerEvent::OnMsgCenterChanged, &serviceTag);
}

void CMsgCenterController::OnPush(const void* bytes, uint32_t length) {
    const RecordView<PurposePush> push(bytes, length);
    const int16_t msgNum = push.Get<PurposePush::MsgNum>();
    std::set<uint32_t> changed;  // in increasing order, each once
    for (const MsgCenterMessage& pushed : ReadMessages(u"OnPush", bytes, length, msgNum, PurposePush::kFirstMessage)) {
        changed.insert(pushed.Get<MsgCenterMessage::ServiceTag>());
        const auto same = std::find_if(m_messages.begin(), m_messages.end(), [&](const MsgCenterMessage& stored) {
            return stored.Get<MsgCenterMessage::MsgId>() == pushed.Get<MsgCenterMessage::MsgId>() &&
                   stored.Get<MsgCenterMessage::ServiceTag>() == pushed.Get<MsgCenterMessage::ServiceTag>() &&
                   stored.Get<MsgCenterMessage::SubServiceTag>() == pushed.Get<MsgCenterMessage::SubServiceTag>();
        });
        if (same != m_messages.end())
            same->Set<MsgCenterMessage::State>(pushed.Get<MsgCenterMessage::State>());
        else
            m_messages.push_back(pushed);
    }
    Recount(kVipService);
    Recount(kPortalService);
    LogTrace(u"ESMID_NOTIFY_MSGCENTER MsgNum is %d", msgNum);
    for (const uint32_t tag : changed) FireEvent(&IMsgCenterControllerEvent::OnMsgCenterChanged, &tag);
}

// --- Read ids --------------------------------------------------------------------------------------

const char16_t* CMsgCenterController::ReadIdsKey(uint32_t serviceTag) {
    return serviceTag == kVipService ? kVipKey : serviceTag == kPortalService ? kPortalKey : nullptr;
}

bool CMsgCenterController::UserFile(std::u16string& path) {
    if (!m_ownUin) m_ownUin = ReadLoginUin(GetGlobalObject<ILogin>(kLoginGlobalId));
    return m_ownUin && files::MakeUserFilePath(m_ownUin, kUserFile, path, files::OwnerLog(this));
}

void CMsgCenterController::Recount(uint32_t serviceTag) {
    std::u16string text;
    std::u16string path;
    if (UserFile(path))
        (void)files::IniFileReader(path.c_str(), files::OwnerLog(this))
            .ReadString(kSection, ReadIdsKey(serviceTag), text);
    std::vector<std::u16string> pieces;
    boost::algorithm::split(pieces, text, boost::algorithm::is_any_of(u","));
    std::set<int32_t> read;
    for (const std::u16string& piece : pieces) read.insert(ToId(piece));
    for (const MsgCenterMessage& message : m_messages) {
        if (message.Get<MsgCenterMessage::ServiceTag>() != serviceTag || !IsUnread(message)) continue;
        if (read.count(message.Get<MsgCenterMessage::MsgId>())) continue;
        m_newMessage[serviceTag] = 1;
        return;
    }
}

void CMsgCenterController::SetSubServiceRead(uint32_t serviceTag) {
    const char16_t* key = ReadIdsKey(serviceTag);
    std::u16string path;
    if (!key || !UserFile(path)) return;
    std::u16string ids;
    for (const MsgCenterMessage& message : m_messages)
        if (message.Get<MsgCenterMessage::ServiceTag>() == serviceTag && IsUnread(message))
            ids += crt::Format(u"%d,", message.Get<MsgCenterMessage::MsgId>());
    (void)files::WriteProfileString(path.c_str(), kSection, key, ids.c_str(), files::OwnerLog(this));
}

// --- Questions ---------------------------------------------------------------------------------------

int32_t CMsgCenterController::GetSubServiceTagNum(uint32_t serviceTag, uint32_t* tags) {
    if (!tags) return 0;
    uint32_t n = 0;
    const auto last = std::find_if(m_services.rbegin(), m_services.rend(), [&](const MsgCenterService& service) {
        return service.Get<MsgCenterService::ServiceTag>() == serviceTag;
    });
    if (last != m_services.rend()) {
        n = last->SubServiceCount();
        for (uint32_t i = 0; i < n; ++i) tags[i] = last->SubServiceTag(i);
    }
    LogTrace(u"GetSubServiceTagNum ServiceTag %d, SubTagNum %d", serviceTag, n);
    return static_cast<int32_t>(n);
}

int32_t CMsgCenterController::GetSubServiceMsgNum(uint32_t serviceTag, uint32_t subServiceTag) {
    const auto n = std::count_if(m_messages.begin(), m_messages.end(), [&](const MsgCenterMessage& message) {
        return message.Get<MsgCenterMessage::ServiceTag>() == serviceTag &&
               message.Get<MsgCenterMessage::SubServiceTag>() == subServiceTag && IsUnread(message);
    });
    LogTrace(u"GetSubServiceMsgNum ServiceTag %d, SubServiceTag %d, MsgNum %d", serviceTag, subServiceTag,
             static_cast<int32_t>(n));
    return static_cast<int32_t>(n);
}

const void* CMsgCenterController::GetSubServiceInfo(uint32_t serviceTag, uint32_t subServiceTag) {
    for (const MsgCenterService& service : m_services) {
        if (service.Get<MsgCenterService::ServiceTag>() != serviceTag) continue;
        for (uint32_t i = 0; i < service.SubServiceCount(); ++i)
            if (service.SubServiceTag(i) == subServiceTag) return service.SubServiceData(i);
    }
    return nullptr;
}

uint32_t CMsgCenterController::HasNewMessage(uint32_t serviceTag) {
    const auto it = m_newMessage.find(serviceTag);
    return it == m_newMessage.end() ? 0 : it->second;
}
