#pragma once
// The protocol handlers of Wendrop.dll that serve the own player's personal resources, and their
// events. Answers arrive as whole records of the sizes the records give; the handlers own them
// and they are valid during the call only.
#include <cstdint>

#include "platform/sdk/IObject.h"
#include "platform/sdk/IQuilletProtocolHandler.h"
#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

struct BaseIdentoInfo;
struct AvatarProfileInfo;
struct UserItemList;
struct AvatarChangeAnswer;
struct ChangeAvatarInfo;
struct CreateAvatarInfo;
struct UserVipInfo;

namespace wendrop {
constexpr uint32_t kListUserItemClassId = 0x2001003;
constexpr uint32_t kRequestAvatarProfileClassId = 0x2001004;
constexpr uint32_t kSaveAvatarProfileClassId = 0x2001005;
constexpr uint32_t kGetAllProfileClassId = 0x2001007;
constexpr uint32_t kGetBaseIdentoClassId = 0x2001008;
constexpr uint32_t kCreateAvatarProfileClassId = 0x200100b;
constexpr uint32_t kFetchUserVipInfoClassId = 0x2002041;
constexpr uint32_t kSystemMessageClassId = 0x2007026;
constexpr uint32_t kGetAllProfileProtocolId = 177;
}  // namespace wendrop

// The hall object that a whole-profile request carries to its handler.
constexpr uint32_t kHallObjectGlobalId = 0x301E;

// Whole profile (177): the server answers with 159, 167 and 227 on their own handlers.
class IGetAllProfileProtocolHandler : public IQuilletProtocolHandler {
public:
    // words: UIN, current time, 3, 0, 1, 1; hallObject: kHallObjectGlobalId, passed as it is.
    virtual int32_t SendRequest(const uint32_t* words, uint32_t timeoutMilliseconds, IObject* hallObject) = 0;

protected:
    ~IGetAllProfileProtocolHandler() = default;
};

class IListUserItemProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    virtual void OnResponse(const UserItemList* answer) = 0;

protected:
    ~IListUserItemProtocolHandlerEvent() = default;
};

class IListUserItemProtocolHandler : public IQuilletProtocolHandler {
protected:
    ~IListUserItemProtocolHandler() = default;
};

class IRequestAvatarProfileProtocolEvent : public IQuilletProtocolHandlerEvent {
public:
    virtual void OnResponse(const AvatarProfileInfo* answer) = 0;

protected:
    ~IRequestAvatarProfileProtocolEvent() = default;
};

class IRequestAvatarProfileProtocol : public IQuilletProtocolHandler {
public:
    // The hall's profile text service (global 0x30011), borrowed.
    virtual void SetProfileTextService(IObject* service) = 0;
    virtual void Close() = 0;

protected:
    ~IRequestAvatarProfileProtocol() = default;
};

class IGetBaseIdentoProtocolEvent : public IQuilletProtocolHandlerEvent {
public:
    virtual void OnResponseGetBaseIdento(const BaseIdentoInfo* answer) = 0;

protected:
    ~IGetBaseIdentoProtocolEvent() = default;
};

class IGetBaseIdentoProtocol : public IQuilletProtocolHandler {
public:
    virtual int32_t SendRequest(uint32_t uin, uint32_t currentTime, uint32_t timeoutMilliseconds) = 0;

protected:
    ~IGetBaseIdentoProtocol() = default;
};

class ICreateAvatarProfileProtocolEvent : public IQuilletProtocolHandlerEvent {
public:
    virtual void OnResponseCreateAvatar(const AvatarChangeAnswer* answer) = 0;

protected:
    ~ICreateAvatarProfileProtocolEvent() = default;
};

class ICreateAvatarProfileProtocol : public IQuilletProtocolHandler {
public:
    virtual int32_t SendRequest(const CreateAvatarInfo* record, uint32_t timeoutMilliseconds) = 0;

protected:
    ~ICreateAvatarProfileProtocol() = default;
};

class ISaveAvatarProfileProtocolEvent : public IQuilletProtocolHandlerEvent {
public:
    virtual void OnResponseSaveAvatar(const AvatarChangeAnswer* answer) = 0;

protected:
    ~ISaveAvatarProfileProtocolEvent() = default;
};

// Shared handler of the social link, found by the name "QUILLET_REQUEST_SAVEAVATAR_PROTOCOL".
class ISaveAvatarProfileProtocol : public IQuilletProtocolHandler {
public:
    virtual int32_t SendRequest(const ChangeAvatarInfo* record, uint32_t timeoutMilliseconds) = 0;

protected:
    ~ISaveAvatarProfileProtocol() = default;
};

class ISystemMessageProtocolEvent : public IEvent {
public:
    // list: the server's system-message list of `length` bytes; null is possible and must be refused.
    virtual void OnSystemMessages(const void* list, uint32_t length) = 0;

protected:
    ~ISystemMessageProtocolEvent() = default;
};

class ISystemMessageProtocol : public IObject, public IEventProducer {
protected:
    ~ISystemMessageProtocol() = default;
};

class IFetchUserVipInfoProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    virtual void OnResponseFetchUserVipInfo(const UserVipInfo* answer) = 0;
    // A pair of words that comes with the VIP record.
    virtual void OnVipPair(const uint32_t* pair) = 0;

protected:
    ~IFetchUserVipInfoProtocolHandlerEvent() = default;
};

class IFetchUserVipInfoProtocolHandler : public IQuilletProtocolHandler {
public:
    virtual int32_t SendRequest(uint32_t uin, uint32_t targetUin, uint32_t timeoutMilliseconds) = 0;

protected:
    ~IFetchUserVipInfoProtocolHandler() = default;
};
