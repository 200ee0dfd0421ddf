#pragma once
// The readers of the own detail panel's outside data, over the XML parser component: the region
// file's walks and look-ups, the social-space reply, the record an import builds, and the split of
// the import address. Each walk starts at the document's start, so walks do not disturb one
// another; a document that failed to load walks as an empty one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sdk/IXmlParserComponent.h"
#include "profilepanels/detail/SocialSpaceProfile.h"
#include "profilepanels/interfaces/IPlayerDetailPanelMainLogic.h"
#include "profilepanels/interfaces/SelfDetailEditInfo.h"

namespace selfdetail {

// Capacity of the name and id attributes read from the region file.
constexpr uint32_t kRegionTextCapacity = 64;
// The largest reply body the import accepts.
constexpr size_t kMaxReplyBytes = size_t{1} << 20;

// Appends every country's name and sets *index to the position (from 1) of countryId.
void FillCountries(Rivlo::IXmlParserComponent& parser, DetailChoiceList& list, int32_t countryId, int32_t* index);
// The provinces of the home country (the first country).
void FillProvinces(Rivlo::IXmlParserComponent& parser, DetailChoiceList& list, int32_t provinceId, int32_t* index);
// The cities of the home country's province provinceId; nothing for an unknown province.
void FillCities(Rivlo::IXmlParserComponent& parser, DetailChoiceList& list, int32_t provinceId, int32_t cityId,
                int32_t* index);
// The city names of the home country's province of this name.
void FillCityNames(Rivlo::IXmlParserComponent& parser, DetailChoiceList& list, const char16_t* provinceName);

// Ids by exact name; 0 when not found or the element lacks its name.
int32_t CountryIdOf(Rivlo::IXmlParserComponent& parser, const char16_t* countryName);
int32_t ProvinceIdOf(Rivlo::IXmlParserComponent& parser, const char16_t* provinceName);
int32_t CityIdOf(Rivlo::IXmlParserComponent& parser, const char16_t* provinceName, const char16_t* cityName);

// A region id: decimal after trimming spaces; missing, non-numeric or out of range is 0.
int32_t ParseRegionId(const char16_t* text);

enum class ReplyResult { Read, Malformed, Refused, NoData };
// Parses the body (bytes, decoded as its prolog says) and reads its profile texts. Read only when
// the document is well formed, "pebblo"/"result" exist with a "type" absent or 0, and
// "pebblo"/"result"/"data" holds. An empty body is Malformed.
ReplyResult ReadSocialSpaceReply(Rivlo::IXmlParserComponent& parser, const uint8_t* body, size_t length,
                                 SocialSpaceProfile& out);

// The texts the import compares against.
struct ImportTexts {
    std::u16string homeCountry;  // string 37290
    std::u16string male;         // string 65084, gender flag 1
    std::u16string female;       // string 65085, gender flag 0
};
// Fills out (a new record) from the reply's texts; true when the result is valid: province and
// city not "--", a known sex, a nickname, an age from 1 to 111.
bool BuildEditInfoFromSocialSpace(const SocialSpaceProfile& profile, const ImportTexts& texts, SelfDetailEditInfo& out);

enum class AddressResult { Ok, BadScheme, NoHost, TooLong };
// Host and path of the import address, trimmed of spaces: a leading "http://" is removed (any
// case), an address without a scheme is taken as host and path, any other scheme is refused. The
// host is the text before the first "/", the path the rest from that "/" on; a host over 259 or a
// path over 1023 units is refused rather than cut, since a cut one names another page.
AddressResult SplitRequestAddress(std::u16string address, std::u16string& host, std::u16string& path);

}  // namespace selfdetail
