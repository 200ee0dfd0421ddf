#pragma once
// Small steps on the hall's own window that the module's areas share: the main window's root view,
// running a hall command, the running hall version. Object is anything with the framework's
// GetGlobalObject<T>(id) (a logic object, or a look-up over the host context).
//
//   if (KIV::IRootView* main = hallui::MainRootView(*this)) main->BringToFront();
//   hallui::RunCommand(*this, u"lumora://selfsetting:1");
#include <cstdint>

#include "platform/sdk/ICommandExecutor.h"
#include "platform/sdk/ILobbyController.h"
#include "platform/sdk/IRootView.h"
#include "platform/sdk/Record.h"

namespace hallui {

constexpr const char16_t* kSelfSettingCommand = u"lumora://selfsetting:%d";
constexpr size_t kSelfSettingCommandUnits = 30;

// The root view of the hall main window (borrowed), or null.
template <class Object>
KIV::IRootView* MainRootView(Object& object) {
    ILobbyController* lobby = object.template GetGlobalObject<ILobbyController>(kLobbyControllerGlobalId);
    return lobby ? lobby->GetMainRootView() : nullptr;
}

// Runs a command through the hall's executor as (text, 1, 0, 0); nothing without the executor.
template <class Object>
void RunCommand(Object& object, const char16_t* command) {
    ICommandExecutor* executor = object.template GetGlobalObject<ICommandExecutor>(kCommandExecutorGlobalId);
    if (executor && command) executor->Execute(command, 1, 0, 0);
}

// The hall's running-version record: its size word first, the hall version word second.
struct RunningLobbyVersionRecord : ByteRecord<kRunningLobbyVersionSize> {
    using Size = RecordField<uint16_t, 0>;
    using Version = RecordField<uint32_t, 4>;
};
static_assert(sizeof(RunningLobbyVersionRecord) == kRunningLobbyVersionSize, "RunningLobbyVersionRecord is 524 bytes");

// The hall version word of the running-version record; 0 without the lobby controller.
template <class Object>
uint32_t RunningLobbyVersion(Object& object) {
    ILobbyController* lobby = object.template GetGlobalObject<ILobbyController>(kLobbyControllerGlobalId);
    if (!lobby) return 0;
    RunningLobbyVersionRecord record;
    record.Set<RunningLobbyVersionRecord::Size>(kRunningLobbyVersionSize);
    if (lobby->GetRunningLobbyVersion(record.data()) <= 0) return 0;
    return record.Get<RunningLobbyVersionRecord::Version>();
}

}  // namespace hallui
