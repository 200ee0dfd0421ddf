/*
 * Reads region lists, ids and an import reply through an XML parser's cursor, and turns loose text
 * into bounded fields. The region functions reset the cursor before they move it, then step down
 * through the region, a country and, for cities, one province; the fillers append names and the
 * look-ups return an id. An import passes through ReadSocialSpaceReply, which fills a profile, and
 * then BuildEditInfoFromSocialSpace, which makes a record of it and judges it. Numbers come from
 * ParseRegionId throughout, so text that does not start with a number counts as 0.
 */
#include "profilepanels/detail/SelfDetailReaders.h"

#include <climits>
#include <cstring>

namespace selfdetail {
namespace {

constexpr const char16_t* kRegion = u"region";
constexpr const char16_t* kCountry = u"country";
constexpr const char16_t* kProvince = u"province";
constexpr const char16_t* kCity = u"city";
constexpr const char16_t* kName = u"name";
constexpr const char16_t* kId = u"id";
constexpr uint32_t kTypeCapacity = 8;
constexpr size_t kMaxHostUnits = 259;
constexpr size_t kMaxPathUnits = 1023;
constexpr int32_t kMinAge = 1;
constexpr int32_t kMaxAge = 111;
constexpr const char16_t* kBloodTypeNotSet = u"--";
constexpr const char16_t* kAstroNotSet = u"----";
constexpr const char16_t* kPlaceNotSet = u"--";

// One region element's name and id; false when it lacks either.
struct RegionEntry {
    char16_t name[kRegionTextCapacity] = {};
    int32_t id = 0;
};
// An id that is present but not a number still counts as present and becomes 0; only a missing
// attribute gives false.
bool ReadEntry(Rivlo::IXmlParserComponent& parser, RegionEntry& entry) {
    char16_t id[kRegionTextCapacity] = {};
    if (!parser.GetAttrib(kName, entry.name, kRegionTextCapacity)) return false;
    if (!parser.GetAttrib(kId, id, kRegionTextCapacity)) return false;
    entry.id = ParseRegionId(id);
    return true;
}

// The cursor inside the home country (the first country), from the document's start.
bool IntoHomeCountry(Rivlo::IXmlParserComponent& parser) {
    parser.ResetPos();
    return parser.FindElem(kRegion) && parser.IntoElem() && parser.FindElem(kCountry) && parser.IntoElem();
}

// Appends each element of this name at the cursor's level until one lacks name or id.
void AppendEntries(Rivlo::IXmlParserComponent& parser, const char16_t* element, DetailChoiceList& list, int32_t id,
                   int32_t* index) {
    // Counts within this walk and not from list.size(), so names already in the list do not shift
    // the index.
    int32_t position = 0;
    while (parser.FindElem(element)) {
        RegionEntry entry;
        if (!ReadEntry(parser, entry)) return;
        list.emplace_back(entry.name);
        ++position;
        // No match leaves *index as the caller set it; with duplicate ids the last one wins,
        // because the walk goes on.
        if (index && entry.id == id) *index = position;
    }
}

// Moves to the home country's province of this name; false when there is none or one before it
// lacks its name.
bool FindProvinceNamed(Rivlo::IXmlParserComponent& parser, const char16_t* provinceName) {
    if (!provinceName || !IntoHomeCountry(parser)) return false;
    char16_t name[kRegionTextCapacity];
    while (parser.FindElem(kProvince)) {
        if (!parser.GetAttrib(kName, name, kRegionTextCapacity)) return false;
        // The cursor stays on the matching province, so the caller still has to call IntoElem to
        // reach its cities.
        if (std::u16string_view(name) == provinceName) return true;
    }
    return false;
}

// The id of the element of this name at the cursor's level; 0 when none or one lacks its name.
int32_t IdOfNamed(Rivlo::IXmlParserComponent& parser, const char16_t* element, const char16_t* wanted) {
    if (!wanted) return 0;
    char16_t name[kRegionTextCapacity];
    while (parser.FindElem(element)) {
        if (!parser.GetAttrib(kName, name, kRegionTextCapacity)) return 0;
        // An element with another name is passed over without its id being read, so a missing id
        // there does not end the look-up as it ends AppendEntries.
        if (std::u16string_view(name) != wanted) continue;
        char16_t id[kRegionTextCapacity];
        return parser.GetAttrib(kId, id, kRegionTextCapacity) ? ParseRegionId(id) : 0;
    }
    return 0;
}

// Cuts to N - 1 units and zeroes the whole field first, so it always ends in a zero and keeps no
// old text: with N = 4, "abcdef" becomes "abc".
template <size_t N>
void CopyCut(char16_t (&field)[N], std::u16string_view text) {
    const size_t n = text.size() < N - 1 ? text.size() : N - 1;
    std::memset(field, 0, sizeof field);
    if (n) std::memcpy(field, text.data(), n * sizeof(char16_t));
}

// Drops U+0020 only; tabs and line breaks stay. The result is a view into the caller's text and
// must not outlive it.
std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
    return text;
}

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool IsSchemeUnit(char16_t c, bool first) {
    const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    if (first) return letter;
    return letter || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
}

}  // namespace

int32_t ParseRegionId(const char16_t* text) {
    if (!text) return 0;
    std::u16string_view rest = Trimmed(text);
    bool negative = false;
    if (!rest.empty() && (rest.front() == u'-' || rest.front() == u'+')) {
        negative = rest.front() == u'-';
        rest.remove_prefix(1);
    }
    long long value = 0;
    // Reading stops at the first non-digit, so "12ab" gives 12 and "x" gives 0. The limit is
    // tested after each digit, which keeps value far inside the range of long long. The sign is
    // applied last, so "-2147483648" also gives 0.
    for (char16_t c : rest) {
        if (c < u'0' || c > u'9') break;
        value = value * 10 + (c - u'0');
        if (value > INT_MAX) return 0;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

void FillCountries(Rivlo::IXmlParserComponent& parser, DetailChoiceList& list, int32_t countryId, int32_t* index) {
    parser.ResetPos();
    if (!parser.FindElem(kRegion) || !parser.IntoElem()) return;
    AppendEntries(parser, kCountry, list, countryId, index);
}

void FillProvinces(Rivlo::IXmlParserComponent& parser, DetailChoiceList& list, int32_t provinceId, int32_t* index) {
    if (!IntoHomeCountry(parser)) return;
    AppendEntries(parser, kProvince, list, provinceId, index);
}

void FillCities(Rivlo::IXmlParserComponent& parser, DetailChoiceList& list, int32_t provinceId, int32_t cityId,
                int32_t* index) {
    if (!IntoHomeCountry(parser)) return;
    while (parser.FindElem(kProvince)) {
        RegionEntry province;
        if (!ReadEntry(parser, province)) return;
        if (province.id != provinceId) continue;
        if (!parser.IntoElem()) return;
        AppendEntries(parser, kCity, list, cityId, index);
        return;
    }
}

// Needs names only, so a city without an id is listed here while FillCities stops at it.
void FillCityNames(Rivlo::IXmlParserComponent& parser, DetailChoiceList& list, const char16_t* provinceName) {
    if (!FindProvinceNamed(parser, provinceName) || !parser.IntoElem()) return;
    char16_t name[kRegionTextCapacity];
    while (parser.FindElem(kCity)) {
        if (!parser.GetAttrib(kName, name, kRegionTextCapacity)) return;
        list.emplace_back(name);
    }
}

int32_t CountryIdOf(Rivlo::IXmlParserComponent& parser, const char16_t* countryName) {
    parser.ResetPos();
    if (!parser.FindElem(kRegion) || !parser.IntoElem()) return 0;
    return IdOfNamed(parser, kCountry, countryName);
}

int32_t ProvinceIdOf(Rivlo::IXmlParserComponent& parser, const char16_t* provinceName) {
    if (!IntoHomeCountry(parser)) return 0;
    return IdOfNamed(parser, kProvince, provinceName);
}

int32_t CityIdOf(Rivlo::IXmlParserComponent& parser, const char16_t* provinceName, const char16_t* cityName) {
    if (!FindProvinceNamed(parser, provinceName) || !parser.IntoElem()) return 0;
    return IdOfNamed(parser, kCity, cityName);
}

ReplyResult ReadSocialSpaceReply(Rivlo::IXmlParserComponent& parser, const uint8_t* body, size_t length,
                                 SocialSpaceProfile& out) {
    out = SocialSpaceProfile();
    // The size limit comes before the parse and also makes the cast to uint32_t lossless.
    if (!body || length == 0 || length > kMaxReplyBytes) return ReplyResult::Malformed;
    const bool parsed = parser.ParseBytes(body, static_cast<uint32_t>(length));
    parser.ResetPos();
    if (!parsed) return ReplyResult::Malformed;
    if (!parser.FindElem(u"pebblo") || !parser.IntoElem() || !parser.FindElem(u"result")) return ReplyResult::Refused;
    char16_t type[kTypeCapacity] = {};
    if (parser.GetAttrib(u"type", type, kTypeCapacity) && ParseRegionId(type) != 0) return ReplyResult::Refused;
    if (!parser.IntoElem() || !parser.FindElem(u"data") || !parser.IntoElem()) return ReplyResult::NoData;
    struct Field {
        const char16_t* name;
        char16_t* buffer;
        uint32_t capacity;
    } const fields[] = {
        {u"nickname", out.nickName, 40},
        {u"age", out.age, 10},
        {u"sex", out.sex, 5},
        {u"location", out.location, 64},
        {u"bloodtype", out.bloodType, 16},
        {u"astro", out.astro, 16},
    };
    // The fields are sought in table order with no reset in between. A missing one is skipped and
    // keeps its value from the fresh profile, so Read does not promise that each text was there.
    for (const Field& field : fields)
        if (parser.FindElem(field.name)) (void)parser.GetData(field.buffer, field.capacity);
    return parser.OutOfElem() ? ReplyResult::Read : ReplyResult::NoData;
}

bool BuildEditInfoFromSocialSpace(const SocialSpaceProfile& profile, const ImportTexts& texts,
                                  SelfDetailEditInfo& out) {
    out = SelfDetailEditInfo();
    out.age = ParseRegionId(profile.age);
    CopyCut(out.nickName, profile.nickName);
    if (std::u16string_view(profile.bloodType) != kBloodTypeNotSet) CopyCut(out.bloodType, profile.bloodType);
    if (std::u16string_view(profile.astro) != kAstroNotSet) CopyCut(out.constellation, profile.astro);
    CopyCut(out.countryName, texts.homeCountry);
    const std::u16string_view location(profile.location);
    // Splits at the first comma without trimming: "North,N1" gives North and N1, and "A,B,C"
    // leaves "B,C" as the city.
    const size_t comma = location.find(u',');
    if (comma != std::u16string_view::npos) {
        CopyCut(out.provinceName, location.substr(0, comma));
        CopyCut(out.cityName, location.substr(comma + 1));
    }
    const std::u16string_view sex(profile.sex);
    bool knownSex = false;
    // An empty compare text is skipped, or a reply without a sex would match it and count as
    // known.
    if (!texts.male.empty() && sex == texts.male) {
        out.genderFlag = 1;
        knownSex = true;
    } else if (!texts.female.empty() && sex == texts.female) {
        out.genderFlag = 0;
        knownSex = true;
    }
    // The checks look at the cut copies in out, which is filled whatever the verdict. A missing
    // age was parsed as 0 and fails the lower bound.
    return std::u16string_view(out.provinceName) != kPlaceNotSet && std::u16string_view(out.cityName) != kPlaceNotSet &&
           knownSex && out.nickName[0] != 0 && out.age >= kMinAge && out.age <= kMaxAge;
}

// The address is a copy, and the views below point into it, so clearing host and path cannot
// disturb them even if the caller passes one of those strings as the address.
AddressResult SplitRequestAddress(std::u16string address, std::u16string& host, std::u16string& path) {
    host.clear();
    path.clear();
    std::u16string_view text = Trimmed(address);
    // A scheme is letters, digits and "+-." before "://", ahead of any "/".
    size_t p = 0;
    while (p < text.size() && IsSchemeUnit(text[p], p == 0)) ++p;
    // The scan stops at the first unit a scheme cannot hold. For "h:80/p" that is the ":", but no
    // "//" follows it, so the port stays in the host.
    if (p > 0 && text.substr(p, 3) == u"://") {
        std::u16string scheme;
        for (char16_t c : text.substr(0, p)) scheme.push_back(Lower(c));
        if (scheme != u"http") return AddressResult::BadScheme;
        text = Trimmed(text.substr(p + 3));
    }
    const size_t slash = text.find(u'/');
    const std::u16string_view hostPart = text.substr(0, slash);
    if (hostPart.empty()) return AddressResult::NoHost;
    if (hostPart.size() > kMaxHostUnits) return AddressResult::TooLong;
    if (slash != std::u16string_view::npos) {
        // The length includes the slash, so at most 1022 units may follow it.
        if (text.size() - slash > kMaxPathUnits) return AddressResult::TooLong;
        path.assign(text.substr(slash));
    }
    // Both outputs are assigned only after the checks on them, so a refusal leaves them empty as
    // cleared above.
    host.assign(hostPart);
    return AddressResult::Ok;
}

}  // namespace selfdetail
