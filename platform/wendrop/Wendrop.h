#pragma once
// Stand-ins of the hall's protocol libraries Wendrop.dll and Ulvent.dll behind the
// protocol-handler factory of the host context. Base connections and protocol handlers are made
// by (module, class id) from a catalogue: the two base connections are always there, and each
// feature's tests add the handler classes it uses (see StandInProtocolHandler.h).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/IObject.h"
#include "platform/sdk/IProtocolHandlerFactory.h"

namespace wendrop {

constexpr const char16_t* kWendropModule = u"Wendrop.dll";
constexpr const char16_t* kUlventModule = u"Ulvent.dll";
constexpr uint32_t kSocialLinkClassId = 0x2005003;  // initialised with a 2164-byte record
constexpr size_t kSocialLinkInitSize = 2164;
constexpr uint32_t kFamilyLinkClassId = 0x2009001;  // initialised with 1640-byte proxy parameters
constexpr size_t kFamilyLinkInitSize = 1640;

using HandlerCreator = std::function<IObject*(IObject* owner)>;

template <class T>
IObject* MakeHandler(IObject* /*owner*/) {
    return static_cast<IObject*>(new T);
}

// Module names are compared without regard to letter case. Registering again replaces the row.
void RegisterHandlerClass(std::u16string_view moduleName, uint32_t classId, HandlerCreator create);
void UnregisterHandlerClass(std::u16string_view moduleName, uint32_t classId);
void RegisterBaseConnectionClass(std::u16string_view moduleName, uint32_t classId, size_t initRecordSize);
// Back to the two base connections only, and no failures planned.
void ResetCatalogue();
// Lets the next `count` creations of a class answer null, for tests of failed creation.
void FailNextCreations(std::u16string_view moduleName, uint32_t classId, size_t count);

// The factory the host context hands out (operation 5).
IProtocolHandlerFactory* GetProtocolHandlerFactory();

// Class ids of what the factory handed out and did not get back; a test's teardown finds leaks.
std::vector<uint32_t> OutstandingClassIds();

}  // namespace wendrop
