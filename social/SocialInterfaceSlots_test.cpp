// Every interface of the social system at the slots the hall and the other subsystems call it by:
// each operation in its place, and the register hook behind the destructor where there is one.
#include <gtest/gtest.h>

#include "platform/sdk/ICommonNotifyDispatcher.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "platform/sdk/ISNSSystem.h"
#include "platform/testkit/SlotTable.h"
#include "social/interfaces/IChampionShipInfoAdapterProxy.h"
#include "social/interfaces/IConnectionIPSelector.h"
#include "social/interfaces/IConnectionIPSelectorEvent.h"
#include "social/interfaces/IFrontSvrConnectHelper.h"
#include "social/interfaces/IFrontSvrConnectHelperEvent.h"
#include "social/interfaces/IGetOthersAvartarFromSvr.h"
#include "social/interfaces/IGetOthersAvartarFromSvrEvent.h"
#include "social/interfaces/IMissionSystemProxy.h"
#include "social/interfaces/IMissionSystemProxyEvent.h"
#include "social/interfaces/IOpenSNSSystem.h"
#include "social/interfaces/IOpenSNSSystemEvent.h"
#include "social/interfaces/IOpenSNSSystemProxy.h"
#include "social/interfaces/IOpenSNSSystemProxyEvent.h"
#include "social/interfaces/IQuickGameQuery.h"
#include "social/interfaces/IQuickGameQueryEvent.h"
#include "social/interfaces/IQuilletCommonProtocolMananger.h"
#include "social/interfaces/IQuilletProtocolHandlerHostEvent.h"
#include "social/interfaces/IQuilletSession.h"
#include "social/interfaces/IQuilletSessionEvent.h"
#include "social/interfaces/ISNSBuilder.h"
#include "social/interfaces/ISNSCrossQuery.h"
#include "social/interfaces/ISNSCrossQueryEvent.h"
#include "social/interfaces/ISNSCrossQueryProxy.h"
#include "social/interfaces/ISNSInviteToPlayGame.h"
#include "social/interfaces/ISNSInviteToPlayGameEvent.h"
#include "social/interfaces/ISNSPlaymate.h"
#include "social/interfaces/ISNSPlaymateCollection.h"
#include "social/interfaces/ISNSPlaymateProvider.h"
#include "social/interfaces/ISNSRelationshipManager.h"
#include "social/interfaces/ISNSRelationshipManagerEvent.h"
#include "social/interfaces/ISNSStatusProxy.h"
#include "social/interfaces/ISNSStatusProxyEvent.h"
#include "social/interfaces/ISNSSystemEvent.h"
#include "social/interfaces/ISNSTelluFriendProvider.h"
#include "social/interfaces/ISNSUpdateRecentPlaymate.h"
#include "social/interfaces/ISNSUpdateRecentPlaymateEvent.h"
#include "social/interfaces/ISNSWebGameNoticeHandler.h"
#include "social/interfaces/ITelluFriendGroupIterator.h"
#include "social/interfaces/ITelluTempCommunicateManager.h"
#include "social/interfaces/ITelluTempCommunicateManagerEvent.h"
#include "social/interfaces/IUnLockBeanProxy.h"
#include "social/interfaces/IUnLockBeanProxyEvent.h"

namespace {

using testkit::AfterDestructor;
using testkit::ExpectEventOperations;
using testkit::ExpectOwnOperations;
using testkit::ExpectOwnOperationsThenHook;
using testkit::kSlotsReadable;
using testkit::SlotRun;
using testkit::SlotsOf;

// The social link's handler host: after its twelve operations, the destructor and the register
// hook, three operations of the link itself; a caller going by slot must reach each of them.
TEST(SocialInterfaceSlots, TheHandlerHostKeepsTheLinkOperationsBehindTheRegisterHook) {
    if (!kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using H = IQuilletProtocolHandlerHost;
    ExpectOwnOperationsThenHook(&H::OnRegister, &H::Initialize, &H::Finalize, &H::InsertQuilletProtocolHandler,
                                &H::RemoveQuilletProtocolHandler, &H::GetQuilletCommonProtocolHandler,
                                &H::GetQuilletSession, &H::IncreaseLongLinkRefrence, &H::ReduceLongLinkRefrence,
                                &H::AddOneCacheTask, &H::DeleteOneCacheTask, &H::TouchLastActiveTime,
                                &H::GetNextRequestNumber);
    EXPECT_EQ(SlotsOf(&H::IsConnected, &H::Connect, &H::Disconnect), SlotRun(AfterDestructor(19), 3));
}

// The root and its builder.
TEST(SocialInterfaceSlots, TheRootAndItsBuilder) {
    if (!kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    ExpectOwnOperationsThenHook(
        &ISNSSystem::OnRegister, &ISNSSystem::GetQuilletProtocolHandlerHost, &ISNSSystem::Initialize,
        &ISNSSystem::ShowSNSMainPanel, &ISNSSystem::Finalize, &ISNSSystem::IsInGroup, &ISNSSystem::UpdateRelationship,
        &ISNSSystem::GetPlaymateProvider, &ISNSSystem::GetTelluFriendByIndex, &ISNSSystem::GetTelluFriendCount,
        &ISNSSystem::GetSNSCrossQuery, &ISNSSystem::GetQuickGameQuery, &ISNSSystem::GetUnLockBeanProxy,
        &ISNSSystem::GetTelluTempCommunicateManager, &ISNSSystem::GetMissionSystemProxy,
        &ISNSSystem::GetOpenSNSSystemProxy, &ISNSSystem::GetCommonNotifyDispatcher,
        &ISNSSystem::GetChampionShipInfoAdapterProxy);
    ExpectEventOperations(&ISNSSystemEvent::OnUpdateRelationshipSuccess);
    ExpectOwnOperationsThenHook(&ISNSBuilder::OnRegister, &ISNSBuilder::CreateQuilletProtocolHandlerHost,
                                &ISNSBuilder::CreateRelationshipManager, &ISNSBuilder::CreateTelluFriendProvider,
                                &ISNSBuilder::CreateSNSSysMsgManager, &ISNSBuilder::CreateSNSUIManager,
                                &ISNSBuilder::CreateSNSGameProxy, &ISNSBuilder::CreateSNSCrossQuery,
                                &ISNSBuilder::CreateQuickGameQuery, &ISNSBuilder::CreateUnLockBeanProxy,
                                &ISNSBuilder::CreateTelluTempCommunicateManager, &ISNSBuilder::CreateMissionSystemProxy,
                                &ISNSBuilder::CreateOpenSNSSystemProxy, &ISNSBuilder::CreateCommonNotifyDispatcher,
                                &ISNSBuilder::CreateChampionShipInfoAdapterProxy);
}

// The social link: handler host, address choice, connect helpers, session, shared handlers.
TEST(SocialInterfaceSlots, TheSocialLink) {
    if (!kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    ExpectEventOperations(&IQuilletProtocolHandlerHostEvent::OnDisconnect,
                          &IQuilletProtocolHandlerHostEvent::OnConnectSuccess,
                          &IQuilletProtocolHandlerHostEvent::OnCacheTaskResult);
    ExpectOwnOperationsThenHook(&IConnectionIPSelector::OnRegister, &IConnectionIPSelector::GetConnectIP,
                                &IConnectionIPSelector::Initialize, &IConnectionIPSelector::Finalize);
    ExpectEventOperations(&IConnectionIPSelectorEvent::OnGetOneIPSucc, &IConnectionIPSelectorEvent::OnGetIPFail);
    ExpectOwnOperationsThenHook(&IFrontSvrConnectHelper::OnRegister, &IFrontSvrConnectHelper::Initialize,
                                &IFrontSvrConnectHelper::MakeConnection, &IFrontSvrConnectHelper::Finalize);
    ExpectEventOperations(&IFrontSvrConnectHelperEvent::OnConnectSuccess, &IFrontSvrConnectHelperEvent::OnConnectFail,
                          &IFrontSvrConnectHelperEvent::OnDisconnect);
    ExpectOwnOperationsThenHook(
        &IQuilletSession::OnRegister, &IQuilletSession::Initialize, &IQuilletSession::Finalize, &IQuilletSession::Login,
        &IQuilletSession::StopLogin, &IQuilletSession::IsLogined, &IQuilletSession::SetLoginHandler,
        &IQuilletSession::RemoveLoginHandler, &IQuilletSession::SetHeartHandler, &IQuilletSession::RemoveHeartHandler,
        &IQuilletSession::SetLogoutHandler, &IQuilletSession::RemoveLogoutHandler, &IQuilletSession::AddProtocolHandler,
        &IQuilletSession::RemoveProtocolHandler, &IQuilletSession::AddOneCacheTask);
    ExpectEventOperations(&IQuilletSessionEvent::OnLoginSucc, &IQuilletSessionEvent::OnLoginFail,
                          &IQuilletSessionEvent::OnKicked);
    ExpectOwnOperationsThenHook(&IQuilletCommonProtocolMananger::OnRegister,
                                &IQuilletCommonProtocolMananger::Initialize, &IQuilletCommonProtocolMananger::Finalize,
                                &IQuilletCommonProtocolMananger::GetHandlerByName);
}

// Notices, web-game notices and the feed confirmations.
TEST(SocialInterfaceSlots, NoticesAndTheFeed) {
    if (!kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    ExpectOwnOperations(&ICommonNotifyDispatcher::Initialize, &ICommonNotifyDispatcher::Finalize);
    ExpectEventOperations(&ICommonNotifyDispatcherEvent::OnNotifyCommonNotice);
    ExpectOwnOperations(&ISNSWebGameNoticeHandler::Initialize, &ISNSWebGameNoticeHandler::Finalize);
    ExpectOwnOperationsThenHook(&IOpenSNSSystemProxy::OnRegister, &IOpenSNSSystemProxy::Initialize,
                                &IOpenSNSSystemProxy::Finalize, &IOpenSNSSystemProxy::RequestConfirmAddFeed);
    ExpectEventOperations(&IOpenSNSSystemProxyEvent::OnConfirmAddFeedResult);
    ExpectOwnOperationsThenHook(&IOpenSNSSystem::OnRegister, &IOpenSNSSystem::Initialize, &IOpenSNSSystem::Finalize,
                                &IOpenSNSSystem::ConfirmAddFeed);
    ExpectEventOperations(&IOpenSNSSystemEvent::OnFeedNotice, &IOpenSNSSystemEvent::OnConfirmAddFeedResult);
}

// Relationships, playmates, groups, messenger friends, recent playmates and presence.
TEST(SocialInterfaceSlots, RelationshipsAndPlaymates) {
    if (!kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    ExpectOwnOperationsThenHook(
        &ISNSRelationshipManager::OnRegister, &ISNSRelationshipManager::Initialize, &ISNSRelationshipManager::Finalize,
        &ISNSRelationshipManager::FindPlaymate, &ISNSRelationshipManager::GetGroupCount,
        &ISNSRelationshipManager::GetProviderByIndex, &ISNSRelationshipManager::GetProviderByGroupId,
        &ISNSRelationshipManager::IsInGroup, &ISNSRelationshipManager::BeginUpdateRelationship,
        &ISNSRelationshipManager::UpdateRelationship, &ISNSRelationshipManager::EndUpdateRelationship,
        &ISNSRelationshipManager::AckAddFriend);
    ExpectEventOperations(
        &ISNSRelationshipManagerEvent::OnFetchRelationshipSuccess,
        &ISNSRelationshipManagerEvent::OnUpdateRelationshipFail,
        &ISNSRelationshipManagerEvent::OnUpdateRelationshipSuccess, &ISNSRelationshipManagerEvent::OnNotifyAddFriend,
        &ISNSRelationshipManagerEvent::OnGroupChanged, &ISNSRelationshipManagerEvent::OnAddFromTelluFriendResult);
    ExpectOwnOperationsThenHook(
        &ISNSPlaymate::OnRegister, &ISNSPlaymate::SetPlaymateInfo, &ISNSPlaymate::UpdateStatus,
        &ISNSPlaymate::SetRelationFlags, &ISNSPlaymate::SetGameStatusList, &ISNSPlaymate::SetRecentOrder,
        &ISNSPlaymate::ResetStatus, &ISNSPlaymate::SetRankValue, &ISNSPlaymate::SetExtraValue,
        &ISNSPlaymate::GetBaseInfo, &ISNSPlaymate::GetRelationFlags, &ISNSPlaymate::GetUin, &ISNSPlaymate::GetShowNick,
        &ISNSPlaymate::GetGameStatusText, &ISNSPlaymate::GetGameStatus, &ISNSPlaymate::GetGameName,
        &ISNSPlaymate::GetGamePlaceText, &ISNSPlaymate::GetGameStatusDetail, &ISNSPlaymate::GetGameStatusDetailList,
        &ISNSPlaymate::IsOnline, &ISNSPlaymate::TestRelationFlag, &ISNSPlaymate::GetVipLevel, &ISNSPlaymate::GetVipKind,
        &ISNSPlaymate::GetFaceId, &ISNSPlaymate::HasFlag8000, &ISNSPlaymate::GetRecentOrder,
        &ISNSPlaymate::GetRankValue, &ISNSPlaymate::GetExtraValue, &ISNSPlaymate::HasStatus10,
        &ISNSPlaymate::HasStatus100, &ISNSPlaymate::GetExtraCount, &ISNSPlaymate::GetExtraAt,
        &ISNSPlaymate::GetTelluNick, &ISNSPlaymate::GetStatus, &ISNSPlaymate::HasVipMark200,
        &ISNSPlaymate::HasVipMark100, &ISNSPlaymate::HasVipMark400);
    ExpectOwnOperationsThenHook(&ISNSPlaymateCollection::OnRegister, &ISNSPlaymateCollection::CreatePlaymate,
                                &ISNSPlaymateCollection::AddPlaymate, &ISNSPlaymateCollection::RemovePlaymate,
                                &ISNSPlaymateCollection::ReleasePlaymate, &ISNSPlaymateCollection::FindPlaymate);
    ExpectOwnOperationsThenHook(
        &ISNSPlaymateProvider::OnRegister, &ISNSPlaymateProvider::Initialize, &ISNSPlaymateProvider::Uninitialize,
        &ISNSPlaymateProvider::GetGroupId, &ISNSPlaymateProvider::GetCount, &ISNSPlaymateProvider::GetUinAt,
        &ISNSPlaymateProvider::GetOnlineCount, &ISNSPlaymateProvider::GetPlaymateAt,
        &ISNSPlaymateProvider::FindPlaymate, &ISNSPlaymateProvider::GetName, &ISNSPlaymateProvider::RemovePlaymate,
        &ISNSPlaymateProvider::AddPlaymate, &ISNSPlaymateProvider::Sort, &ISNSPlaymateProvider::SetSortMode,
        &ISNSPlaymateProvider::MoveToNewest, &ISNSPlaymateProvider::GetRankRange, &ISNSPlaymateProvider::SetGroupValue,
        &ISNSPlaymateProvider::GetGroupValue);
    ExpectOwnOperationsThenHook(&ISNSTelluFriendProvider::OnRegister, &ISNSTelluFriendProvider::Initialize,
                                &ISNSTelluFriendProvider::Finalize, &ISNSTelluFriendProvider::GetFriendCount,
                                &ISNSTelluFriendProvider::GetFriends, &ISNSTelluFriendProvider::EnumerateGroups,
                                &ISNSTelluFriendProvider::ForgetIterator);
    // A plain interface whose first operation is a real one.
    EXPECT_EQ(SlotsOf(&ITelluFriendGroupIterator::BeginGroups, &ITelluFriendGroupIterator::AddGroup,
                      &ITelluFriendGroupIterator::EndGroups, &ITelluFriendGroupIterator::BeginFriends,
                      &ITelluFriendGroupIterator::AddFriend, &ITelluFriendGroupIterator::EndFriends,
                      &ITelluFriendGroupIterator::BeginNicks, &ITelluFriendGroupIterator::SetFriendNick,
                      &ITelluFriendGroupIterator::EndNicks),
              SlotRun(0, 9));
    ExpectOwnOperationsThenHook(&ISNSUpdateRecentPlaymate::OnRegister, &ISNSUpdateRecentPlaymate::GetCount,
                                &ISNSUpdateRecentPlaymate::GetRecentList);
    ExpectEventOperations(&ISNSUpdateRecentPlaymateEvent::OnRecentPlaymateLoaded,
                          &ISNSUpdateRecentPlaymateEvent::OnRecentPlaymateMoved,
                          &ISNSUpdateRecentPlaymateEvent::OnRecentPlaymateChanged);
    ExpectOwnOperationsThenHook(&ISNSStatusProxy::OnRegister, &ISNSStatusProxy::Initialize, &ISNSStatusProxy::Finalize,
                                &ISNSStatusProxy::SetFlag);
    ExpectEventOperations(&ISNSStatusProxyEvent::OnStatusUpdateBegin, &ISNSStatusProxyEvent::OnStatusUpdateEnd,
                          &ISNSStatusProxyEvent::OnStatusReset, &ISNSStatusProxyEvent::OnSetFlagResult,
                          &ISNSStatusProxyEvent::OnNotifyStatus, &ISNSStatusProxyEvent::OnPlaymateInfoArrived,
                          &ISNSStatusProxyEvent::OnPlaymateUpdated);
}

// Cross-server queries, invitations, temporary chat, quick games, avatars, missions, locked currency, championships.
TEST(SocialInterfaceSlots, QueriesAndProxies) {
    if (!kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    ExpectOwnOperationsThenHook(&ISNSCrossQuery::OnRegister, &ISNSCrossQuery::Initialize, &ISNSCrossQuery::Finalize,
                                &ISNSCrossQuery::GetRelationshipManager, &ISNSCrossQuery::SetStatusFlag,
                                &ISNSCrossQuery::InviteToPlay, &ISNSCrossQuery::GetGameStatusList,
                                &ISNSCrossQuery::ReservedQueryA, &ISNSCrossQuery::ReservedQueryB,
                                &ISNSCrossQuery::QueryRank, &ISNSCrossQuery::QueryAllOnlineStatus);
    ExpectEventOperations(&ISNSCrossQueryEvent::OnPlaymateInfoBegin, &ISNSCrossQueryEvent::OnPlaymateInfoUpdated,
                          &ISNSCrossQueryEvent::OnPlaymateInfoEnd, &ISNSCrossQueryEvent::OnNotifyInvite,
                          &ISNSCrossQueryEvent::OnStatusPlaymateUpdated, &ISNSCrossQueryEvent::OnReserved,
                          &ISNSCrossQueryEvent::OnStatusFlagSet, &ISNSCrossQueryEvent::OnGetGameStatusList,
                          &ISNSCrossQueryEvent::OnStatusReset, &ISNSCrossQueryEvent::OnGroupCountChanged,
                          &ISNSCrossQueryEvent::OnMyRankReceived, &ISNSCrossQueryEvent::OnPlaymateRankReceived,
                          &ISNSCrossQueryEvent::OnMyRankChanged, &ISNSCrossQueryEvent::OnPlaymateRankRemoved,
                          &ISNSCrossQueryEvent::OnPlaymateRankComputed, &ISNSCrossQueryEvent::OnNotifyStatus,
                          &ISNSCrossQueryEvent::OnStatusUpdateBegin, &ISNSCrossQueryEvent::OnStatusUpdateEnd,
                          &ISNSCrossQueryEvent::OnCrossAnswerBegin, &ISNSCrossQueryEvent::OnCrossAnswerEnd);
    ExpectOwnOperationsThenHook(&ISNSCrossQueryProxy::OnRegister, &ISNSCrossQueryProxy::Initialize,
                                &ISNSCrossQueryProxy::Finalize, &ISNSCrossQueryProxy::GetMyRank,
                                &ISNSCrossQueryProxy::GetPlaymateByRank, &ISNSCrossQueryProxy::QueryRank,
                                &ISNSCrossQueryProxy::QueryAllOnlineStatus, &ISNSCrossQueryProxy::QueryOnlineCount,
                                &ISNSCrossQueryProxy::SendCrossQuery);
    ExpectOwnOperationsThenHook(&ISNSInviteToPlayGame::OnRegister, &ISNSInviteToPlayGame::Initialize,
                                &ISNSInviteToPlayGame::Finalize, &ISNSInviteToPlayGame::InviteToPlay);
    ExpectEventOperations(&ISNSInviteToPlayGameEvent::OnNotifyInvite, &ISNSInviteToPlayGameEvent::OnInviterInfo);
    ExpectOwnOperationsThenHook(
        &ITelluTempCommunicateManager::OnRegister, &ITelluTempCommunicateManager::Initialize,
        &ITelluTempCommunicateManager::Finalize, &ITelluTempCommunicateManager::StartTempCommunicate,
        &ITelluTempCommunicateManager::SetTempTalkLimit, &ITelluTempCommunicateManager::QueryTempTalkLimit);
    ExpectEventOperations(&ITelluTempCommunicateManagerEvent::OnSetTempTalkLimitResult,
                          &ITelluTempCommunicateManagerEvent::OnQueryTempTalkLimitResult);
    ExpectOwnOperationsThenHook(&IQuickGameQuery::OnRegister, &IQuickGameQuery::Initialize, &IQuickGameQuery::Finalize,
                                &IQuickGameQuery::GetQuickGameInfo, &IQuickGameQuery::QueryNodeQuickGame);
    ExpectEventOperations(&IQuickGameQueryEvent::OnQuickGameQuerySuccess, &IQuickGameQueryEvent::OnQuickGameQueryFail);
    ExpectOwnOperationsThenHook(&IGetOthersAvartarFromSvr::OnRegister, &IGetOthersAvartarFromSvr::Initialize,
                                &IGetOthersAvartarFromSvr::GetOthersAvartarInfo, &IGetOthersAvartarFromSvr::Finalize);
    ExpectEventOperations(&IGetOthersAvartarFromSvrEvent::OnResponseAvatarProfile,
                          &IGetOthersAvartarFromSvrEvent::OnResponseAvatarProfileFail);
    ExpectOwnOperationsThenHook(&IMissionSystemProxy::OnRegister, &IMissionSystemProxy::Initialize,
                                &IMissionSystemProxy::Finalize, &IMissionSystemProxy::LoginMission,
                                &IMissionSystemProxy::LogoutMission, &IMissionSystemProxy::FetchMissionStatus,
                                &IMissionSystemProxy::FetchMissionTitle, &IMissionSystemProxy::FetchAchievement,
                                &IMissionSystemProxy::UseTitle, &IMissionSystemProxy::GetSvrMissionCfgVersion,
                                &IMissionSystemProxy::FetchTitleInfo);
    ExpectEventOperations(
        &IMissionSystemProxyEvent::OnLoginMissionSuccess, &IMissionSystemProxyEvent::OnLoginMissionFail,
        &IMissionSystemProxyEvent::OnLogoutMissionResult, &IMissionSystemProxyEvent::OnFetchMissionStatus,
        &IMissionSystemProxyEvent::OnFetchMissionTitle, &IMissionSystemProxyEvent::OnUseMissionTitle,
        &IMissionSystemProxyEvent::OnGetSvrMissionCfgVersion, &IMissionSystemProxyEvent::OnNotifyMissionComplete,
        &IMissionSystemProxyEvent::OnNotifyAchievementComplete, &IMissionSystemProxyEvent::OnFetchAchievement,
        &IMissionSystemProxyEvent::OnFetchTitleInfo);
    ExpectOwnOperationsThenHook(&IUnLockBeanProxy::OnRegister, &IUnLockBeanProxy::Initialize,
                                &IUnLockBeanProxy::Finalize, &IUnLockBeanProxy::QueryLockInfo,
                                &IUnLockBeanProxy::RequestUnlock);
    ExpectEventOperations(&IUnLockBeanProxyEvent::OnQueryLockInfoResult, &IUnLockBeanProxyEvent::OnQueryLockInfoTimeout,
                          &IUnLockBeanProxyEvent::OnRequestUnlockResult,
                          &IUnLockBeanProxyEvent::OnRequestUnlockTimeout);
    ExpectOwnOperationsThenHook(&IChampionShipInfoAdapterProxy::OnRegister, &IChampionShipInfoAdapterProxy::Initialize,
                                &IChampionShipInfoAdapterProxy::Finalize,
                                &IChampionShipInfoAdapterProxy::ReqChampionshipInfo,
                                &IChampionShipInfoAdapterProxy::ReqChampionshipControl,
                                &IChampionShipInfoAdapterProxy::SyncChampionshipMatchInfo);
}
}  // namespace
