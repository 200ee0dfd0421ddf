#pragma once
// Small steps that the own-player area's classes share: the main window's root view, running a
// hall command, the running hall version, texts of the string library.
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/lmstring/LMString.h"
#include "platform/sdk/ICommandExecutor.h"
#include "platform/sdk/ILobbyController.h"
#include "platform/sdk/IRootView.h"
#include "platform/sdk/KIVControl.h"

namespace hallui {

constexpr uint32_t kCommandExecutorGlobalId = 0x300B;
constexpr uint32_t kConfigurationGlobalId = 0x30001;
constexpr const char16_t* kModuleName = u"Idento.dll";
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

// The hall version word of the 524-byte running-version record; 0 without the lobby controller.
template <class Object>
uint32_t RunningLobbyVersion(Object& object) {
    ILobbyController* lobby = object.template GetGlobalObject<ILobbyController>(kLobbyControllerGlobalId);
    if (!lobby) return 0;
    uint8_t record[kRunningLobbyVersionSize] = {};
    const uint16_t size = kRunningLobbyVersionSize;
    std::memcpy(record, &size, sizeof(size));
    if (lobby->GetRunningLobbyVersion(record) <= 0) return 0;
    uint32_t version = 0;
    std::memcpy(&version, record + 4, sizeof(version));
    return version;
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
