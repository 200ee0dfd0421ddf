#pragma once
// Stand-in of Tessaly2.dll, the hall's utility library: timers, the payload encoder and decoder,
// the picture decoder 0x4009007 (over the image codec), the process-window finder 0x9034, the
// script argument reader 0x400c010, the process's random source, and the network helpers (host-name lookup 0x4009001, IP-pair
// connector 0x400b006, connect manager 0x400b00a; class ids in their platform/sdk headers). Its classes are offered through the Kelmar2.dll catalogue.
#include <cstddef>
#include <cstdint>

#include "platform/sdk/IObject.h"

namespace tessaly2 {

constexpr const char16_t* kModuleName = u"Tessaly2.dll";
constexpr uint32_t kTimeoutClassId = 0x4001001;       // ITimeout2
constexpr uint32_t kIntervalClassId = 0x4001002;      // IInterval2
constexpr uint32_t kOldIntervalClassId = 0x4001004;   // IInterval
constexpr uint32_t kEncodeHelperClassId = 0x400900c;  // IEncodeHelper
constexpr uint32_t kDecodeHelperClassId = 0x400900d;  // IDecodeHelper

// A new object of one of the classes above (owner unused), or null for another id.
IObject* CreateObject(uint32_t classId);

// Offers the classes above in the Kelmar2.dll catalogue under "Tessaly2.dll" (again is harmless).
// Answers false when this build has no catalogue to register in.
bool RegisterClasses();
void UnregisterClasses();

// Objects of this library alive now; a test's teardown finds the ones never released.
size_t LiveObjectCount();
size_t LiveTimerCount();

}  // namespace tessaly2
