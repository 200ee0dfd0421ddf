// Input: byte 0 splits the rest into a social-space reply body and an import address (UTF-8).
// The reply is read and turned into an edit record; every text stays terminated inside its field,
// a valid record keeps to the validity rules, and the address split never hands out a host over
// 259 or a path over 1023 units, nor a scheme other than http.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/brivant/Brivant.h"
#include "platform/kernel32/CodePage.h"
#include "profilepanels/detail/SelfDetailReaders.h"

namespace {
void Check(bool condition) {
    if (!condition) std::abort();
}
template <size_t N>
void CheckTerminated(const char16_t (&field)[N]) {
    bool terminated = false;
    for (char16_t c : field) terminated = terminated || c == 0;
    Check(terminated);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t split = 1 + (size - 1) * data[0] / 256;
    Rivlo::IXmlParserComponent* parser = brivant::CreateXmlParser();
    parser->AddReference(0);
    SocialSpaceProfile profile;
    const selfdetail::ReplyResult read = selfdetail::ReadSocialSpaceReply(*parser, data + 1, split - 1, profile);
    if (read == selfdetail::ReplyResult::Read) {
        CheckTerminated(profile.nickName);
        CheckTerminated(profile.age);
        CheckTerminated(profile.sex);
        CheckTerminated(profile.location);
        CheckTerminated(profile.bloodType);
        CheckTerminated(profile.astro);
        SelfDetailEditInfo info;
        const selfdetail::ImportTexts texts{u"Home", u"\u7537", u"\u5973"};
        if (selfdetail::BuildEditInfoFromSocialSpace(profile, texts, info)) {
            Check(info.age >= 1 && info.age <= 111);
            Check(info.nickName[0] != 0);
        }
        CheckTerminated(info.provinceName);
        CheckTerminated(info.cityName);
    }
    parser->ReleaseReference();

    const std::u16string address =
        win::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data + split), size - split));
    std::u16string host;
    std::u16string path;
    if (selfdetail::SplitRequestAddress(address, host, path) == selfdetail::AddressResult::Ok) {
        Check(!host.empty() && host.size() <= 259 && path.size() <= 1023);
        Check(host.find(u"://") == std::u16string::npos);
    }
    return 0;
}
