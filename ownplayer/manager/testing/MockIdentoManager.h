#pragma once
// Test stand-in of the own-player manager (global 0x9001): every operation is a gmock method;
// tests answer GetUin, GetSignatureHex, IsLumoraSuperPlayer and GetSelfVipInfoHelper.
#include <gmock/gmock.h>

#include "core/links/ISignIdentity.h"
#include "ownplayer/interfaces/IIdentoManager.h"
#include "platform/testkit/FakeObject.h"

class MockIdentoManager : public testkit::FakeObject<IIdentoManager, kIdentoManagerClassId>, public ISignIdentity {
public:
    MOCK_METHOD(uint64_t, GetValue64, (), (override));
    MOCK_METHOD(uint32_t, GetUin, (), (override));
    MOCK_METHOD(const char16_t*, GetNickName, (), (override));
    MOCK_METHOD(int16_t, GetFaceId, (), (override));
    MOCK_METHOD(bool, GetAccount, (char16_t*, int32_t), (override));
    MOCK_METHOD(bool, GetClientKeyHex, (char16_t*, int32_t), (override));
    MOCK_METHOD(bool, IsLumoraSuperPlayer, (), (override));
    MOCK_METHOD(int32_t, GetDetailValue1, (), (override));
    MOCK_METHOD(int32_t, GetDetailValue2, (), (override));
    MOCK_METHOD(void, RequestRefreshMoney, (), (override));
    MOCK_METHOD(void, SetStateValue, (uint32_t), (override));
    MOCK_METHOD(bool, StartInitialize, (void*, void*), (override));
    MOCK_METHOD(bool, GetExtBlock248, (void*), (override));
    MOCK_METHOD(bool, GetSignatureHex, (char16_t*, int32_t), (override));
    MOCK_METHOD(int32_t, GetDetailIdento, (void*), (override));
    MOCK_METHOD(int32_t, GetUserItemList, (const UserItemList**), (override));
    MOCK_METHOD(int32_t, GetAvatarProfile, (const AvatarProfileInfo**), (override));
    MOCK_METHOD(const LoginInfo*, GetLoginInfo, (), (override));
    MOCK_METHOD(int32_t, GetSex, (), (override));
    MOCK_METHOD(void, OpenSelfSetting, (int32_t), (override));
    MOCK_METHOD(void, SetValue64, (uint32_t, uint32_t), (override));
    MOCK_METHOD(uint32_t, GetElapsedSinceInit, (), (override));
    MOCK_METHOD(uint32_t, GetServerTime, (), (override));
    MOCK_METHOD(uint32_t, GetOnlineState, (), (override));
    MOCK_METHOD(void, SetOnlineState, (uint32_t), (override));
    MOCK_METHOD(bool, IsRegionValid, (), (override));
    MOCK_METHOD(const char16_t*, GetRegionText1, (), (override));
    MOCK_METHOD(const char16_t*, GetRegionText2, (), (override));
    MOCK_METHOD(const char16_t*, GetRegionText3, (), (override));
    MOCK_METHOD(const char16_t*, GetRegionText4, (), (override));
    MOCK_METHOD(const char16_t*, GetRegionText5, (), (override));
    MOCK_METHOD(const char16_t*, GetRegionText6, (), (override));
    MOCK_METHOD(const char16_t*, GetRegionText7, (), (override));
    MOCK_METHOD(const RegionInfo*, GetRegionInfo, (), (override));
    MOCK_METHOD(int32_t, GetAge, (), (override));
    MOCK_METHOD(bool, NotifyChangeRegion, (const RegionInfo*), (override));
    MOCK_METHOD(bool, NotifyChangeGameFeeling, (const void*), (override));
    MOCK_METHOD(void, CreateAvatarInfo, (const ::CreateAvatarInfo*), (override));
    MOCK_METHOD(void, GetBaseBlock128, (void*), (override));
    MOCK_METHOD(void, SaveAvatarInfo, (ChangeAvatarInfo*), (override));
    MOCK_METHOD(int32_t, GetPhotoVisible, (), (override));
    MOCK_METHOD(bool, HasPhoto, (), (override));
    MOCK_METHOD(bool, IsCertified, (), (override));
    MOCK_METHOD(bool, IsFlag30Clear, (), (override));
    MOCK_METHOD(bool, SavePhotoFlags, (int32_t), (override));
    MOCK_METHOD(bool, IsIdentoReady, (), (override));
    MOCK_METHOD(void, SetBusyCount, (int32_t), (override));
    MOCK_METHOD(int32_t, GetBusyCount, (), (override));
    MOCK_METHOD(void, NotifyChangeHavePhoto, (bool), (override));
    MOCK_METHOD(void, NotifyChangeCertification, (bool), (override));
    MOCK_METHOD(void, NotifyChangePhotoSetting, (int32_t, int32_t), (override));
    MOCK_METHOD(void, ForwardUISlot8, (), (override));
    MOCK_METHOD(void, GetVipSnapshot, (void*), (override));
    MOCK_METHOD(ISelfVipInfoHelper*, GetSelfVipInfoHelper, (), (override));
    MOCK_METHOD(SelfFaceImage, GetSelfFaceImage, (SelfFaceImage*), (override));
    MOCK_METHOD(void, ConvertPhotoFlags, (void*, IIdentoManagerEvent*), (override));
    MOCK_METHOD(bool, FindDetailEntry, (uint16_t, void*), (override));
    MOCK_METHOD(IScoreCleaner*, GetScoreCleaner, (), (override));
    MOCK_METHOD(IGameVipTipManager*, GetGameVipTipManager, (), (override));
    MOCK_METHOD(void, HideIdentoUI, (), (override));
    MOCK_METHOD(void, GetPlayerDetailPanelManager, (boost::shared_ptr<IPlayerDetailPanelManager>&), (override));
    MOCK_METHOD(bool, GetNoticeBlock, (void*), (override));
    MOCK_METHOD(bool, GetBaseBlock12, (void*), (override));
    MOCK_METHOD(bool, RequestGameRepositoryInfo, (), (override));
    MOCK_METHOD(void, BeginUIOperation, (), (override));
    MOCK_METHOD(void, EndUIOperation, (), (override));
    MOCK_METHOD(void, SetCoinCount, (uint32_t), (override));
    MOCK_METHOD(uint32_t, GetCoinCount, (), (override));
    MOCK_METHOD(IEscapeRateCleaner*, GetEscapeRateCleaner, (), (override));
    MOCK_METHOD(void, GetSelfSettingPanelManager, (boost::shared_ptr<ISelfSettingPanelManager>&), (override));
    MOCK_METHOD(int32_t, GetFaceType, (), (override));
    MOCK_METHOD(bool, IsFaceSystemEnabled, (), (override));
    MOCK_METHOD(const uint32_t*, GetAvatarHistory, (uint32_t*), (override));
    MOCK_METHOD(void, SetIncognito, (bool), (override));
    MOCK_METHOD(bool, IsIncognito, (), (override));
    MOCK_METHOD(int32_t, OnRegister, (), (override));
    MOCK_METHOD(void, SetValue64Again, (uint32_t, uint32_t), (override));
    MOCK_METHOD(void, Reserved79, (), (override));
    MOCK_METHOD(void, Reserved80, (), (override));
    MOCK_METHOD(void, Reserved81, (), (override));
    MOCK_METHOD(void, Reserved82, (), (override));
    MOCK_METHOD(void, Reserved83, (), (override));
    MOCK_METHOD(void, Reserved84, (), (override));
    MOCK_METHOD(void, Reserved85, (), (override));
};

// The same manager with an event producer of its own, for the windows that listen to it: tests
// fire IIdentoManagerEvent through it and count the sinks left on it.
class ProducingIdentoManager : public ::testing::NiceMock<MockIdentoManager>,
                               public testkit::FakeProducer<IEventProducer> {};
