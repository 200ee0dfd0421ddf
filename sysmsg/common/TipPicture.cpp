/*
 * Cuts an address after its last slash, "a/b/c.png" to "c.png", and leaves judging that name to
 * JoinFileNameUnder.
 */
#include "sysmsg/common/TipPicture.h"

#include "core/files/HostPath.h"

bool TipPicturePath(const std::u16string& address, std::u16string& path, const files::FailureLog& log) {
    const size_t slash = address.rfind(u'/');
    if (slash == std::u16string::npos) return false;
    return files::JoinFileNameUnder(files::MakeHostPath(kTipPictureFolder), address.substr(slash + 1), path, log);
}
