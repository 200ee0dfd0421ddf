/*
 * Lets the hall request the own player's details, money and avatar changes; answers come back
 * through the sink given to Initialize, while the list and profile getters can be polled.
 */
#pragma once
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

struct LoginInfo;
struct UserItemList;
struct AvatarProfileInfo;
struct ChangeAvatarInfo;
struct CreateAvatarInfo;
class IPersonalResourceServerInfoManagerEvent;

constexpr uint32_t kPersonalResourceClientClassId = 0x9007;

// The own player's client of the personal-resource server (class 0x9007).
class IPersonalResourceServerInfoManager : public ILogicObject {
public:
    // The sink's destructor is protected, so it cannot be deleted through this pointer; its
    // lifetime stays with its owner.
    virtual bool Initialize(const LoginInfo* login, IPersonalResourceServerInfoManagerEvent* sink) = 0;
    virtual bool RequestDetailIdento() = 0;
    virtual void RequestRefreshMoney() = 0;
    // 1 answered (pointer set), -1 failed (null set), 0 pending (out untouched).
    virtual int32_t GetUserItemList(const UserItemList** out) = 0;
    virtual int32_t GetAvatarProfile(const AvatarProfileInfo** out) = 0;
    virtual int32_t GetSex() = 0;
    virtual void SaveAvatarInfo(ChangeAvatarInfo* change) = 0;
    // The leading :: is needed because the method's own name hides the record type inside this
    // class.
    virtual void CreateAvatarInfo(const ::CreateAvatarInfo* record) = 0;
    virtual bool RegisterProtocolHandlers() = 0;
    virtual ~IPersonalResourceServerInfoManager() = default;
    virtual int32_t OnRegister() = 0;
};
