#pragma once
#include <boost/shared_ptr.hpp>
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

struct LoginInfo;
struct RegionInfo;
struct AvatarProfileInfo;
struct UserItemList;
struct ChangeAvatarInfo;
struct CreateAvatarInfo;
class IIdentoManagerEvent;
class ISelfVipInfoHelper;
class IScoreCleaner;
class IGameVipTipManager;
class IEscapeRateCleaner;
class IPlayerDetailPanelManager;
class ISelfSettingPanelManager;

constexpr uint32_t kIdentoManagerClassId = 0x9001;
constexpr uint32_t kIdentoManagerGlobalId = 0x9001;    // global interface and event producer

// The own face picture as the hall UI manager hands it out: two words, both 0 when there is none.
struct SelfFaceImage {
    uintptr_t image = 0;
    uintptr_t extra = 0;
};

// The own-player manager: the logged-in player's record and its settings, for every subsystem.
// Operations in slot order after ILogicObject's; the bool answers are 1 or 0.
class IIdentoManager : public ILogicObject {
public:
    virtual uint64_t GetValue64() = 0;
    virtual uint32_t GetUin() = 0;
    virtual const char16_t* GetNickName() = 0;                       // never null
    virtual int16_t GetFaceId() = 0;
    virtual bool GetAccount(char16_t* buffer, int32_t length) = 0;
    // The login key as lower-case hexadecimal text; buffer of at least 300 units. Never logged.
    virtual bool GetClientKeyHex(char16_t* buffer, int32_t length) = 0;
    virtual bool IsLumoraSuperPlayer() = 0;
    virtual int32_t GetDetailValue1() = 0;
    virtual int32_t GetDetailValue2() = 0;
    virtual void RequestRefreshMoney() = 0;
    virtual void SetStateValue(uint32_t value) = 0;
    // Both values must be non-null; b is handed to the hall UI manager.
    virtual bool StartInitialize(void* a, void* b) = 0;
    // Copies the item summary when the caller's first 16-bit word is at least 248.
    virtual bool GetExtBlock248(void* out) = 0;
    virtual bool GetSignatureHex(char16_t* buffer, int32_t length) = 0;
    // Sized copy of the detail record (16-bit size word): -1 null or too small, 0 not arrived, 1 copied.
    virtual int32_t GetDetailIdento(void* out) = 0;
    // 1 answered (pointer set), -1 failed (null set), 0 pending or no client.
    virtual int32_t GetUserItemList(const UserItemList** out) = 0;
    virtual int32_t GetAvatarProfile(const AvatarProfileInfo** out) = 0;
    virtual const LoginInfo* GetLoginInfo() = 0;
    virtual int32_t GetSex() = 0;                                    // 1 or 2
    virtual void OpenSelfSetting(int32_t page) = 0;
    virtual void SetValue64(uint32_t low, uint32_t high) = 0;
    virtual uint32_t GetElapsedSinceInit() = 0;                      // ms since the detail record
    virtual uint32_t GetServerTime() = 0;                            // seconds since 1970
    virtual uint32_t GetOnlineState() = 0;
    virtual void SetOnlineState(uint32_t value) = 0;
    virtual bool IsRegionValid() = 0;
    virtual const char16_t* GetRegionText1() = 0;
    virtual const char16_t* GetRegionText2() = 0;
    virtual const char16_t* GetRegionText3() = 0;
    virtual const char16_t* GetRegionText4() = 0;
    virtual const char16_t* GetRegionText5() = 0;                    // text 7
    virtual const char16_t* GetRegionText6() = 0;                    // text 5
    virtual const char16_t* GetRegionText7() = 0;                    // text 6
    virtual const RegionInfo* GetRegionInfo() = 0;                   // never null
    virtual int32_t GetAge() = 0;
    virtual bool NotifyChangeRegion(const RegionInfo* region) = 0;
    virtual bool NotifyChangeGameFeeling(const void* block) = 0;     // the 108-byte block
    virtual void CreateAvatarInfo(const ::CreateAvatarInfo* record) = 0;
    virtual void GetBaseBlock128(void* out) = 0;
    virtual void SaveAvatarInfo(ChangeAvatarInfo* change) = 0;
    virtual int32_t GetPhotoVisible() = 0;                           // 0, 1 or 2
    virtual bool HasPhoto() = 0;
    virtual bool IsCertified() = 0;
    virtual bool IsFlag30Clear() = 0;
    virtual bool SavePhotoFlags(int32_t kind) = 0;
    virtual bool IsIdentoReady() = 0;
    virtual void SetBusyCount(int32_t busy) = 0;
    virtual int32_t GetBusyCount() = 0;                              // the idle flag
    virtual void NotifyChangeHavePhoto(bool value) = 0;
    virtual void NotifyChangeCertification(bool value) = 0;
    virtual void NotifyChangePhotoSetting(int32_t gameShowType, int32_t faceType) = 0;
    virtual void ForwardUISlot8() = 0;
    virtual void GetVipSnapshot(void* out) = 0;                      // 48-byte VipDateInfo
    virtual ISelfVipInfoHelper* GetSelfVipInfoHelper() = 0;
    virtual SelfFaceImage GetSelfFaceImage(SelfFaceImage* out) = 0;
    // record: direction byte at 132, flag words at 92 and 204.
    virtual void ConvertPhotoFlags(void* record, IIdentoManagerEvent* sink) = 0;
    virtual bool FindDetailEntry(uint16_t id, void* out) = 0;        // 48 bytes
    virtual IScoreCleaner* GetScoreCleaner() = 0;
    virtual IGameVipTipManager* GetGameVipTipManager() = 0;
    virtual void HideIdentoUI() = 0;
    virtual void GetPlayerDetailPanelManager(boost::shared_ptr<IPlayerDetailPanelManager>& out) = 0;
    virtual bool GetNoticeBlock(void* out) = 0;                      // 32-byte PlatLevelInfo
    virtual bool GetBaseBlock12(void* out) = 0;
    virtual bool RequestGameRepositoryInfo() = 0;
    virtual void BeginUIOperation() = 0;
    virtual void EndUIOperation() = 0;
    virtual void SetCoinCount(uint32_t count) = 0;
    virtual uint32_t GetCoinCount() = 0;
    virtual IEscapeRateCleaner* GetEscapeRateCleaner() = 0;
    virtual void GetSelfSettingPanelManager(boost::shared_ptr<ISelfSettingPanelManager>& out) = 0;
    virtual int32_t GetFaceType() = 0;                               // 0, 1 or 2
    virtual bool IsFaceSystemEnabled() = 0;
    virtual const uint32_t* GetAvatarHistory(uint32_t* count) = 0;
    virtual void SetIncognito(bool value) = 0;
    virtual bool IsIncognito() = 0;
    virtual ~IIdentoManager() = default;
    virtual int32_t OnRegister() = 0;                                // the framework's register hook
    virtual void SetValue64Again(uint32_t a, uint32_t b) = 0;
    virtual void Reserved79() = 0;
    virtual void Reserved80() = 0;
    virtual void Reserved81() = 0;
    virtual void Reserved82() = 0;
    virtual void Reserved83() = 0;
    virtual void Reserved84() = 0;
    virtual void Reserved85() = 0;
};
