#pragma once
// Small steps that the own-player area's classes share: the main window's root view, running a
// hall command, the running hall version, texts of the string library.
#include <cstdint>
#include <string>

#include "platform/lmstring/LMString.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/ICommandExecutor.h"
#include "platform/sdk/ILobbyController.h"
#include "platform/sdk/IRootView.h"
#include "platform/sdk/KIVControl.h"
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

// The text of a string id, cut to maxUnits characters.
inline std::u16string StringText(uint32_t stringId, size_t maxUnits) {
    std::u16string text = lmstring::GetString(stringId);
    if (text.size() > maxUnits) text.resize(maxUnits);
    return text;
}

// A control's typed interface, or null (null control included).
template <class T>
T* As(KIV::IControl* control) {
    return control ? control->GetInterface<T>() : nullptr;
}

}  // namespace hallui
