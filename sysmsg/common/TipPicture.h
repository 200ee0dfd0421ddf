#pragma once
// Where a tip's picture is kept: the part of its address after the last "/", as a plain file name
// under the hall's "download" folder. Servers choose the name, so a name that would leave the
// folder (or is no file name) is refused.
//
//   std::u16string path;
//   if (!TipPicturePath(address, path, files::OwnerLog(this))) ...  // dropped
#include <string>

#include "core/files/FilesLog.h"

constexpr const char16_t* kTipPictureFolder = u"download";

// False when the address has no "/" or its last part is not a plain file name.
bool TipPicturePath(const std::u16string& address, std::u16string& path,
                    const files::FailureLog& log = files::FailureLog{});
