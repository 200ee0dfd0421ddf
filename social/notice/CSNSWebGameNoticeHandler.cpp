/*
 * Turns web-game notices from the social root's dispatcher into system messages. Initialize
 * subscribes to the dispatcher and creates the parameter-stream reader, both of which Finalize
 * gives up. For each notice the type, the payload length and the reader are checked first; then
 * the payload is parsed, with the game's two switches asked through a callback. Only a result
 * marked for showing goes to the system-message manager.
 */
#include "social/notice/CSNSWebGameNoticeHandler.h"

#include <string>

#include "core/files/HostPath.h"
#include "ownplayer/interfaces/IIdentoManager.h"
#include "platform/crt/WideFormat.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/ISNSSystem.h"
#include "social/interfaces/CommonNoticeInfo.h"
#include "social/notice/WebGameNoticeReader.h"
#include "sysmsg/interfaces/ISystemMessageManager.h"

namespace {
constexpr const char16_t* kDecodeModule = u"Tessaly2.dll";
constexpr uint32_t kDecodeHelperClassId = 0x400900d;
}  // namespace

CSNSWebGameNoticeHandler::CSNSWebGameNoticeHandler() {
    // The observation asks this before it unsubscribes, so it does not call into a dispatcher that
    // went away with the root.
    m_dispatcherObservation.RemoveOnlyIf(
        [this](IEventProducer* dispatcher) { return DispatcherHandedOut(dispatcher); });
}

CSNSWebGameNoticeHandler::~CSNSWebGameNoticeHandler() = default;

// The dispatcher goes with the social root: it is left only while the root still hands it out.
bool CSNSWebGameNoticeHandler::DispatcherHandedOut(const IEventProducer* dispatcher) const {
    auto* root = GetGlobalObject<ISNSSystem>(kSNSSystemGlobalId);
    // Only addresses are compared; the remembered dispatcher is not dereferenced here, as it may
    // no longer exist.
    return root && dispatcher && ProducerOf(root->GetCommonNotifyDispatcher()) == dispatcher;
}

bool CSNSWebGameNoticeHandler::Initialize() {
    auto* root = GetGlobalObject<ISNSSystem>(kSNSSystemGlobalId);
    ICommonNotifyDispatcher* dispatcher = root ? root->GetCommonNotifyDispatcher() : nullptr;
    if (!dispatcher) {
        LogError(u"SNSWebGameNoticeHandler::Initialize no social root or no notice dispatcher");
        return false;
    }
    m_dispatcher = dispatcher;
    (void)m_dispatcherObservation.Observe(dispatcher);
    // A reader from an earlier call is kept, so Initialize can be repeated.
    if (!m_reader) {
        IDecodeHelper* reader = nullptr;
        if (CreateObjectByFactory(kDecodeModule, kDecodeHelperClassId, reader) && reader)
            m_reader.Reset(reader);
        else
            LogError(u"SNSWebGameNoticeHandler::Initialize no parameter-stream reader");
    }
    // The subscription made above stays in place even when this is false; OnNotice checks for the
    // reader itself.
    return static_cast<bool>(m_reader);
}

void CSNSWebGameNoticeHandler::Finalize() {
    m_dispatcherObservation.Reset();
    m_dispatcher = nullptr;
    m_reader.Reset();
}

bool CSNSWebGameNoticeHandler::GameSwitchedOn(uint16_t gameId) {
    // The same key serves both places: game 12 is looked up as "SNSGame12" in the store and in the
    // player's file.
    const std::u16string key = crt::Format(u"SNSGame%d", gameId);
    // The hall can switch a game off for everybody; a key it does not have counts as on.
    int32_t storeValue = 1;
    if (auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId))
        (void)store->GetInt(kStoreSection, key.c_str(), &storeValue, 1);
    // Only 1 lets the game through; 0, 2 or any other value counts as off.
    if (storeValue != 1) {
        LogTrace(u"读clientdata设置，不接收notice");
        return false;
    }
    // The player's own switch, off until switched on.
    int64_t userValue = 0;
    auto* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    std::u16string path;
    // Without the identity manager or a path for this UIN nothing is read, the value stays 0 and
    // the notice is refused.
    if (manager && files::MakeUserFilePath(manager->GetUin(), kUserFile, path, files::OwnerLog(this)))
        userValue = ReadProfileInt64(path.c_str(), kUserSection, key.c_str(), 0);
    if (userValue != 1) {
        LogTrace(u"读取用户设置，不接收notice");
        return false;
    }
    LogTrace(u"读取用户设置，接收notice");
    return true;
}

void CSNSWebGameNoticeHandler::OnNotice(const void* notice) {
    if (!notice) return;
    const auto& info = *static_cast<const CommonNoticeInfo*>(notice);
    // The dispatcher delivers every type of notice, so the others are passed over without a log
    // line.
    if (info.Get<CommonNoticeInfo::Type>() != CommonNoticeInfo::kTypeWebGame) return;
    const uint16_t length = info.Get<CommonNoticeInfo::PayloadLength>();
    // A length word claiming more than the record holds would read past it.
    if (!info.PayloadFits()) {
        LogError(
            u"SNSWebGameNoticeHandler::OnNotifyCommonNotice payload of %u bytes is longer than the notice, dropped",
            length);
        return;
    }
    if (!m_reader) {
        LogError(u"SNSWebGameNoticeHandler::OnNotifyCommonNotice no parameter-stream reader");
        return;
    }
    // The game id is known only once the payload is being parsed, so the switches are handed over
    // as a callback instead of being checked here.
    const auto gameOn = [this](uint16_t gameId) { return GameSwitchedOn(gameId); };
    const auto log = [this](bool error, const std::u16string& line) {
        // The finished line goes in as an argument, not as the format, so a percent sign in it is
        // printed as it stands.
        if (error)
            LogError(u"%s", line.c_str());
        else
            LogTrace(u"%s", line.c_str());
    };
    const webgame_notice::WebGameNotice read =
        webgame_notice::ReadWebGameNotice(*m_reader.get(), info.Payload(), length, gameOn, log);
    if (read.outcome != webgame_notice::WebGameNotice::Outcome::Show) return;
    auto* manager = GetGlobalObject<ISystemMessageManager>(kSystemMessageManagerGlobalId);
    if (!manager) {
        LogError(u"cannot get the SystemMessageManager global interface!");
        return;
    }
    // The message is part of a local result, so this pointer is valid only until OnNotice returns.
    manager->ReceiveMessage(&read.message);
    LogTrace(u"收到notice消息，并送出显示");
}
