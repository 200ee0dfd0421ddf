/*
 * Builds the command that opens the my-level page: the configured text when the store has one,
 * otherwise an embedded dialog routed through the login-jump host, with the tag put in last so
 * that both forms get it.
 */
#include "profilepanels/platlevel/PlatLevelLinks.h"

#include <vector>

#include "core/links/URLWithSignHelper.h"
#include "platform/sdk/IClientDataFileAdapter.h"

namespace platlevel {

std::u16string ReplaceAll(std::u16string text, std::u16string_view from, std::u16string_view to) {
    // An empty from matches at every position, so the loop would not end.
    if (from.empty()) return text;
    // The search goes on behind the inserted text, so a to that contains from is not replaced
    // again.
    for (size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

namespace {

std::u16string JumpHost(IClientDataFileAdapter* store) {
    char16_t host[260] = {};
    store->GetStringDefault(URLWithSignHelper::kHostSection, URLWithSignHelper::kHostKey, host, 260,
                            URLWithSignHelper::kDefaultLoginJumpHost);
    host[259] = 0;
    // An empty configured host counts as unset.
    return host[0] ? std::u16string(host) : std::u16string(URLWithSignHelper::kDefaultLoginJumpHost);
}

}  // namespace

std::u16string MyLevelCommand(IClientDataFileAdapter* store, const char16_t* tag) {
    if (!store) return {};
    const std::u16string fallback = u"lumora://openembedwebdialog:Caption=我的等级,Height=503,Width=652,URL=https://" +
                                    JumpHost(store) +
                                    u"/jump?clientuin=$UIN$&clientkey=$SIG$&aid=7000201&keyindex=1&u1=https%3A%2F%2F" +
                                    kGameSiteHost + u"%2Fappdir%2Fsocial%2Fpersonal%2Flevel.shtml?ADTAG=$ADTAG$";
    std::vector<char16_t> buffer(kCommandUnits, u'\0');
    store->GetStringDefault(u"PlatSociety", u"MyLevelUrlNew", buffer.data(), kCommandUnits, fallback.c_str());
    buffer[kCommandUnits - 1] = 0;
    // A null tag deletes the placeholders.
    return ReplaceAll(buffer.data(), u"$ADTAG$", tag ? tag : u"");
}

}  // namespace platlevel
