#pragma once
// Signed web links: fills the own UIN and the session's login signature into addresses of the
// maker's login-jump endpoint, and puts click-report tags into tracked addresses.
//
// The signature is the live login key. It is filled only into an https address whose host is the
// configured login-jump host (an http one is changed to https first), and it never reaches a
// log, a file or an error text.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class IHostContext;

class URLWithSignHelper {
public:
    // Longest template accepted, and the size of the work buffer of the UIN step.
    static constexpr size_t kMaxAddress = 4095;
    // Capacity in characters handed to the own-player manager for the signature text.
    static constexpr uint32_t kSignatureCapacity = 599;
    // The configuration-store setting naming the host of the login-jump endpoint.
    static constexpr const char16_t* kHostSection = u"URLSign";
    static constexpr const char16_t* kHostKey = u"LoginJumpHost";
    static constexpr const char16_t* kDefaultLoginJumpHost = u"jump.lumora.example";

    using LogSink = std::function<void(int32_t level, const std::u16string& line)>;

    URLWithSignHelper() = default;

    // The own-player manager (global 0x9001) and the configuration store (global 0x30001) are
    // found through the context; the login-jump host is read from the store here, once.
    void SetSignHostContext(IHostContext* context);
    void SetSignLogSink(LogSink sink) { m_log = std::move(sink); }
    const std::u16string& GetLoginJumpHost() const { return m_jumpHost; }

    // Fills the first uinPlaceholder with the own UIN and then the first sigPlaceholder with the
    // signature. An "http://" address on the login-jump host is signed as "https://" (the key
    // never crosses the network in clear). False for a null argument, an empty or over-long
    // address, a result that does not fit, a signature asked for an address that is not on the
    // login-jump host, or no signature to give; the out buffer is then emptied and the caller
    // opens the unsigned address.
    bool SignUrl(const char16_t* address, char16_t* out, size_t outSize, const char16_t* uinPlaceholder,
                 const char16_t* sigPlaceholder);

    // Tag number kNoTag leaves the address as it is, and so does a number outside the table
    // (false, logged). Else every "#REFER#" and every "#ADTAG#" becomes the tag text, followed by
    // "." and the suffix when one is given; a non-empty super id replaces every "#SUPERID#".
    bool BuildTrackedUrl(uint32_t tagNumber, std::u16string& address, const char16_t* suffix, const char16_t* superId);

    // First-occurrence replacement into out: -1 for null arguments, an empty placeholder or a
    // result that would not be shorter than outSize; 0 with the text copied when the placeholder
    // is absent; else the length of the result.
    static int32_t ReplaceFirst(const char16_t* text, const char16_t* placeholder, const char16_t* replacement,
                                char16_t* out, size_t outSize);

    // How the address a signature would travel in stands to jumpHost: an https address on it, an
    // http address on it (signed only once made https), or anything else. For a "lumora://"
    // command that address is the one after its single "URL="; sigAt (an index into address)
    // must lie inside it. *schemeAt (when given) gets the index where that address starts.
    enum class JumpAddress { kOther, kHttp, kHttps };
    static JumpAddress ClassifyJumpAddress(std::u16string_view address, size_t sigAt, std::u16string_view jumpHost,
                                           size_t* schemeAt = nullptr);
    // True when the address a signature would travel in is an https address on jumpHost.
    static bool IsLoginJumpAddress(std::u16string_view address, size_t sigAt, std::u16string_view jumpHost) {
        return ClassifyJumpAddress(address, sigAt, jumpHost) == JumpAddress::kHttps;
    }

private:
    void Log(int32_t level, const std::u16string& line) const;
    bool ReadSignature(char16_t* buffer, uint32_t capacity) const;
    uint32_t ReadUin() const;

    IHostContext* m_context = nullptr;
    std::u16string m_jumpHost = kDefaultLoginJumpHost;
    LogSink m_log;
};
