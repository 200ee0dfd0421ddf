#pragma once
// Stand-in of Quenby.dll, the hall's HTTP library: the URL request (class 0x10023). A request
// records what it was asked and answers only when told: a test calls the Deliver operations of
// the request (CURLRequestStandIn::Newest()), and the hall program names a reply file whose bytes
// answer every request from the pump (head, body in chunks, finish; a missing file fails it).
//
//   quenby::RegisterClasses();                          // offered to the host context's CreateObject
//   quenby::SetReplyFile(u"C:\\Lumora\\Scenario\\SocialSpace.xml");   // lumora-host only
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sdk/IURLRequest.h"

namespace quenby {

constexpr const char16_t* kModuleName = kURLRequestModule;
// The failure code of a request whose reply file is missing.
constexpr int32_t kReplyFileMissing = 404;
// Bytes of one OnHttpReceive when a reply file answers.
constexpr size_t kReplyChunkBytes = 4096;

// A new URL request, or null for another class id.
IObject* CreateObject(uint32_t classId);

// Offers the class in the Kelmar2.dll catalogue under "Quenby.dll" (again is harmless).
bool RegisterClasses();
void UnregisterClasses();

// The reply file (Windows path) that answers every later request from the pump; empty: requests
// wait for a test's delivery.
void SetReplyFile(std::u16string windowsPath);
// What later Initialize and Request calls answer (both true until changed).
void SetInitializeAnswer(bool answer);
void SetRequestAnswer(bool answer);

// URL requests alive now; a test's teardown finds the ones never released.
size_t LiveObjectCount();

}  // namespace quenby
