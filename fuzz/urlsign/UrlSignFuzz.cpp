// Input: byte 0 picks the placeholders, whether a signature is given and the out buffer's size;
// byte 1 a click-report tag number; the rest is the address as UTF-16LE units. A signed address is
// exactly the address with the UIN and the signature filled in, and only an https address on the
// login-jump host (an http one there made https);
// every other answer leaves the out buffer empty; nothing written stays past the buffer; and the
// signature never reaches a log line, nor an address it was not asked into.
#include <algorithm>
#include <boost/shared_ptr.hpp>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/links/ClickReportTags.h"
#include "core/links/ISignIdentity.h"
#include "core/links/URLWithSignHelper.h"
#include "platform/lumora/Hall.h"
#include "platform/sdk/IObject.h"

namespace {

constexpr char16_t kSecret[] = u"5ec2e7a11f0d9b3c";
constexpr uint32_t kUin = 4100123;

void Check(bool condition) {
    if (!condition) std::abort();
}

// The own player as the links layer sees it, with a known signature.
class SignIdentity final : public IObject, public ISignIdentity {
public:
    virtual ~SignIdentity() = default;
    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return kSignIdentityGlobalId; }
    void Release() override {}
    void SetSelfReference(boost::shared_ptr<IObject>) override {}
    uint32_t GetUin() override { return kUin; }
    bool GetSignatureHex(char16_t* buffer, int32_t length) override {
        if (!give || length < 17) return false;
        std::copy(kSecret, kSecret + 17, buffer);
        return true;
    }
    bool give = true;
};

size_t Count(std::u16string_view text, std::u16string_view what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::u16string_view::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// First-occurrence replacement without the buffer rules.
std::u16string Replaced(std::u16string_view text, std::u16string_view what, std::u16string_view with) {
    std::u16string out(text);
    const size_t at = out.find(what);
    if (at != std::u16string::npos) out.replace(at, what.size(), with);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static lumora::Hall* hall = new lumora::Hall;
    static SignIdentity* manager = [] {
        auto* m = new SignIdentity;
        hall->Objects().RegisterGlobalObject(kSignIdentityGlobalId, m);
        return m;
    }();
    if (size < 2) return 0;
    std::u16string address;
    for (size_t i = 2; i + 1 < size; i += 2) {
        const char16_t unit = static_cast<char16_t>(data[i] | data[i + 1] << 8);
        if (unit) address.push_back(unit);
    }
    static const char16_t* const kPlaceholders[][2] = {
        {u"$UIN$", u"$SIG$"}, {u"$UIN$", u"$UIN$"}, {u"#U", u""}, {u"", u"$SIG$"}};
    const char16_t* const* placeholders = kPlaceholders[data[0] & 3];
    manager->give = (data[0] & 4) == 0;
    static const size_t kOutSizes[] = {1, 16, 64, 1024, 4096, 8192};
    const size_t outSize = kOutSizes[(data[0] >> 3) % 6];

    std::vector<std::u16string> lines;
    URLWithSignHelper helper;
    helper.SetSignHostContext(&hall->Context());
    helper.SetSignLogSink([&lines](int32_t, const std::u16string& line) { lines.push_back(line); });
    const std::u16string host = helper.GetLoginJumpHost();

    // The address in an exact-size block, the out buffer with a guard unit after it.
    std::unique_ptr<char16_t[]> in(new char16_t[address.size() + 1]);
    std::copy(address.begin(), address.end(), in.get());
    in[address.size()] = 0;
    std::vector<char16_t> out(outSize + 1, u'#');
    const bool ok = helper.SignUrl(in.get(), out.data(), outSize, placeholders[0], placeholders[1]);
    Check(out[outSize] == u'#');
    const std::u16string_view result(out.data(), std::find(out.begin(), out.begin() + outSize, u'\0') - out.begin());
    Check(result.size() < outSize);
    if (!ok) Check(result.empty());

    const std::u16string uin = u"4100123";
    const std::u16string withUin = placeholders[0][0] ? Replaced(address, placeholders[0], uin) : address;
    const std::u16string_view sig(placeholders[1]);
    const size_t sigAt = sig.empty() ? std::u16string::npos : withUin.find(sig);
    if (ok) {
        Check(!address.empty() && address.size() <= URLWithSignHelper::kMaxAddress && !sig.empty());
        if (sigAt == std::u16string::npos) {
            Check(result == withUin);
        } else {
            // Signed only over https: an http address of the login-jump host is made https first.
            size_t schemeAt = 0;
            const auto kind = URLWithSignHelper::ClassifyJumpAddress(withUin, sigAt, host, &schemeAt);
            Check(kind != URLWithSignHelper::JumpAddress::kOther && manager->give);
            std::u16string secure = withUin;
            if (kind == URLWithSignHelper::JumpAddress::kHttp) secure.insert(schemeAt + 4, 1, u's');
            const size_t secureSigAt = sigAt + (kind == URLWithSignHelper::JumpAddress::kHttp ? 1 : 0);
            Check(URLWithSignHelper::IsLoginJumpAddress(secure, secureSigAt, host));
            Check(result == Replaced(secure, sig, kSecret));
        }
    }
    // The signature goes only where it was asked for, and never into a log line.
    const size_t asked = ok && sigAt != std::u16string::npos ? 1 : 0;
    Check(Count(result, kSecret) <= Count(withUin, kSecret) + asked);
    for (const std::u16string& line : lines) Check(line.find(kSecret) == std::u16string::npos);

    // Replacement into a buffer of each size answers the plain replacement or refuses.
    std::vector<char16_t> small(outSize + 1, u'#');
    const int32_t length = URLWithSignHelper::ReplaceFirst(in.get(), u"$UIN$", u"12345", small.data(), outSize);
    Check(small[outSize] == u'#');
    const std::u16string plain = Replaced(address, u"$UIN$", u"12345");
    if (length >= 0) {
        Check(std::u16string_view(small.data()) == plain);
        Check(static_cast<size_t>(length) == (address.find(u"$UIN$") == std::u16string::npos ? 0 : plain.size()));
    } else {
        Check(plain.size() >= outSize);
    }

    // A tag of the table fills every marker of it; a number outside it leaves the address.
    std::u16string tracked = address;
    const uint32_t tag = data[1] == 0xFF ? ClickReportTags::kNoTag : data[1];
    const bool tagged = helper.BuildTrackedUrl(tag, tracked, nullptr, u"77");
    const char16_t* tagText = tag == ClickReportTags::kNoTag ? nullptr : ClickReportTags::GetTag(tag);
    Check(tagged == (tag == ClickReportTags::kNoTag || tagText != nullptr));
    if (!tagText) Check(tracked == address);
    return 0;
}
