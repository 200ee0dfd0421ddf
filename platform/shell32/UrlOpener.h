#pragma once
// Stand-in of the Windows shell's "open" verb for web addresses (ShellExecute on an address):
// the module opens a page in the user's browser with OpenUrl and nothing else. Only http and
// https addresses are opened, and the address goes to the shell as the one thing to open, never
// into a command line, so a configured value cannot start a program. Nothing reaches a browser:
// every call is recorded for a test or the hall program to read.
//
//   if (!shell32::OpenUrl(u"https://example.com/download", shell32::kShowNormal)) ...;
//   shell32::OpenedUrls();   // {address, show command} of each page opened
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shell32 {

constexpr int32_t kShowNormal = 5;  // SW_SHOW
// The longest address the shell takes, in UTF-16 units.
constexpr size_t kMaxUrlUnits = 2083;

// True for "http://" or "https://" (any case) followed by a host, at most kMaxUrlUnits units,
// with no blank, control character or double quote anywhere.
bool IsWebAddress(std::u16string_view address);

// Opens the page; false (and nothing opened) for an address IsWebAddress refuses, or when the
// shell cannot open it (see SetShellAnswers).
bool OpenUrl(const std::u16string& address, int32_t showCommand);

struct OpenedUrl {
    std::u16string address;
    int32_t showCommand = 0;
};
// Pages opened since the last ClearUrls, oldest first.
std::vector<OpenedUrl> OpenedUrls();
// Addresses refused as not being web addresses.
std::vector<std::u16string> RefusedUrls();
void ClearUrls();
// false: the shell finds no browser and every open fails (true unless set).
void SetShellAnswers(bool opens);

}  // namespace shell32
