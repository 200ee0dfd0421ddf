#include "platform/hallsvc/COwnPlayerServices.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "platform/hallsvc/PersonalResourceHandlers.h"
#include "platform/kernel32/CodePage.h"
#include "platform/sdk/IProfileTextService.h"
#include "platform/wendrop/Wendrop.h"

namespace hallsvc {

namespace {
constexpr size_t kMaxLoginText = 64 * 1024;
constexpr size_t kMaxLine = 1024;

bool ParseNumber(const std::string& text, uint32_t* out) {
    if (text.empty() || text.size() > 10) return false;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value > 0xFFFFFFFFull) return false;
    *out = static_cast<uint32_t>(value);
    return true;
}

bool ParseHex(const std::string& text, std::vector<uint8_t>* out) {
    if (text.size() % 2) return false;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    out->clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = digit(text[i]);
        const int lo = digit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out->push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return true;
}

template <class T>
void Put(std::vector<uint8_t>& record, size_t offset, T value) {
    std::memcpy(record.data() + offset, &value, sizeof value);
}
}  // namespace

COwnPlayerServices::~COwnPlayerServices() { Uninstall(); }

void COwnPlayerServices::Install(lumora::Hall& hall) {
    m_hall = &hall;
    // The hall program prints the commands it runs: the login key stays out of them.
    hall.Commands().HideSecret(m_keyHex);
    hall.Objects().RegisterGlobalObject(kLoginGlobalId, &m_login);
    hall.Objects().RegisterGlobalObject(IBaseDataProvider::kGlobalId, &m_baseData);
    hall.Objects().RegisterGlobalObject(kDataManagerGlobalId, &m_data);
    hall.Objects().RegisterGlobalObject(kFaceImageListGlobalId, &m_faces);
    hall.Objects().RegisterGlobalObject(kHallObjectGlobalId, &m_hallObject);
    hall.Objects().RegisterGlobalObject(kProfileTextServiceGlobalId, &m_texts);
    hall.Objects().RegisterGlobalObject(kItemDataManagerGlobalId, &m_items);
    hall.Objects().RegisterGlobalObject(kGameRepositoryGlobalId, &m_repository);
    hall.Objects().RegisterGlobalObject(kSNSSystemGlobalId, &m_sns);
    hall.Context().SetProtocolHandlerFactory(wendrop::GetProtocolHandlerFactory());
    RegisterPersonalResourceHandlers();
}

void COwnPlayerServices::Uninstall() {
    m_peer.Stop();
    if (!m_hall) return;
    for (uint32_t id : {kLoginGlobalId, IBaseDataProvider::kGlobalId, kDataManagerGlobalId, kFaceImageListGlobalId,
                        kHallObjectGlobalId, kProfileTextServiceGlobalId, kItemDataManagerGlobalId,
                        kGameRepositoryGlobalId, kSNSSystemGlobalId})
        m_hall->Objects().UnregisterGlobalObject(id);
    m_hall = nullptr;
}

bool COwnPlayerServices::LoadLogin(std::string_view text, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    if (text.size() > kMaxLoginText) return fail("login text too large");
    std::vector<uint8_t> login(CLoginStandIn::kLoginInfoSize, 0);
    std::vector<uint8_t> base(CLoginStandIn::kBaseUserInfoSize, 0);
    Put<uint32_t>(login, 0, CLoginStandIn::kLoginInfoSize);
    Put<uint32_t>(base, 0, CLoginStandIn::kBaseUserInfoSize);
    // Account and city texts are held back like the records, so a refused text changes nothing.
    std::optional<std::u16string> account;
    std::u16string keyHex = m_keyHex;  // as signed links carry it
    std::vector<std::pair<uint32_t, std::u16string>> cities;
    size_t lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (line.size() > kMaxLine) return fail("line " + std::to_string(lineNumber) + " too long");
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[') continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) return fail("line " + std::to_string(lineNumber) + " has no '='");
        const std::string key = line.substr(0, eq);
        const std::string value = line.substr(eq + 1);
        uint32_t number = 0;
        const std::string where = "line " + std::to_string(lineNumber) + ": bad " + key;
        if (key == "Uin") {
            if (!ParseNumber(value, &number)) return fail(where);
            Put<uint32_t>(login, 4, number);
            Put<uint32_t>(base, 4, number);
        } else if (key == "FaceId") {
            if (!ParseNumber(value, &number)) return fail(where);
            Put<uint16_t>(base, 8, static_cast<uint16_t>(number));
        } else if (key == "FlagByte") {
            if (!ParseNumber(value, &number) || number > 255) return fail(where);
            base[11] = static_cast<uint8_t>(number);
        } else if (key == "GameVip") {
            if (!ParseNumber(value, &number) || number > 1) return fail(where);
            if (number) login[32 + 13 / 8] |= static_cast<uint8_t>(1u << (7 - 13 % 8));
        } else if (key == "NickName") {
            const std::u16string nick = win::Utf8ToUtf16(value);
            if (nick.size() > 40) return fail(where);
            std::memcpy(base.data() + 14, nick.data(), nick.size() * 2);
        } else if (key == "KeyHex") {
            std::vector<uint8_t> key16;
            if (!ParseHex(value, &key16) || key16.size() > CLoginStandIn::kLoginInfoSize - 170) return fail(where);
            login[169] = static_cast<uint8_t>(key16.size());
            if (!key16.empty()) std::memcpy(login.data() + 170, key16.data(), key16.size());
            keyHex.clear();
            for (uint8_t byte : key16) {
                static constexpr char16_t kDigits[] = u"0123456789abcdef";
                keyHex.push_back(kDigits[byte >> 4]);
                keyHex.push_back(kDigits[byte & 15]);
            }
        } else if (key == "Account") {
            account = win::Utf8ToUtf16(value);
        } else if (key.rfind("City.", 0) == 0) {
            if (!ParseNumber(key.substr(5), &number)) return fail(where);
            cities.emplace_back(number, win::Utf8ToUtf16(value));
        }
    }
    if (account) m_login.SetAccount(std::move(*account));
    for (auto& [id, name] : cities) m_texts.SetText(IProfileTextService::City, id, std::move(name));
    m_keyHex = std::move(keyHex);
    if (m_hall) m_hall->Commands().HideSecret(m_keyHex);
    m_login.SetLoginInfo(std::move(login));
    m_login.SetBaseUserInfo(std::move(base));
    return true;
}

bool COwnPlayerServices::LoadLoginFile(const std::string& hostPath, std::string* error) {
    std::ifstream file(hostPath, std::ios::binary);
    if (!file) {
        if (error) *error = "cannot open " + hostPath;
        return false;
    }
    std::string text;
    text.resize(kMaxLoginText + 1);
    file.read(&text[0], static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(file.gcount()));
    return LoadLogin(text, error);
}

bool COwnPlayerServices::LoadScenarioFile(const std::string& hostPath, std::string* error) {
    return m_peer.LoadFile(hostPath, error);
}

}  // namespace hallsvc
