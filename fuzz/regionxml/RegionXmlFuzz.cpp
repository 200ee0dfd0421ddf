// Input: a region file's bytes. The parser takes them as the file would be loaded; every walk
// and look-up of the own detail panel then runs over the document. Lists only grow by what the
// walks find, an index is set only to a position of the list it was filled with, and nothing
// reads past a buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/brivant/Brivant.h"
#include "profilepanels/detail/SelfDetailReaders.h"

namespace {
void Check(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Rivlo::IXmlParserComponent* parser = brivant::CreateXmlParser();
    parser->AddReference(0);
    (void)parser->ParseBytes(data, static_cast<uint32_t>(size));
    for (int32_t id : {0, 1, 2, 11, 111}) {
        DetailChoiceList list;
        int32_t index = -1;
        selfdetail::FillCountries(*parser, list, id, &index);
        Check(index == -1 || (index >= 1 && static_cast<size_t>(index) <= list.size()));
        list.clear();
        index = -1;
        selfdetail::FillProvinces(*parser, list, id, &index);
        Check(index == -1 || (index >= 1 && static_cast<size_t>(index) <= list.size()));
        list.clear();
        index = -1;
        selfdetail::FillCities(*parser, list, id, id, &index);
        Check(index == -1 || (index >= 1 && static_cast<size_t>(index) <= list.size()));
        for (const auto& name : list) Check(name.size() < selfdetail::kRegionTextCapacity);
    }
    DetailChoiceList names;
    selfdetail::FillProvinces(*parser, names, 0, nullptr);
    for (const auto& province : names) {
        DetailChoiceList cities;
        selfdetail::FillCityNames(*parser, cities, province.c_str());
        (void)selfdetail::ProvinceIdOf(*parser, province.c_str());
        for (const auto& city : cities) (void)selfdetail::CityIdOf(*parser, province.c_str(), city.c_str());
    }
    DetailChoiceList countries;
    selfdetail::FillCountries(*parser, countries, 0, nullptr);
    for (const auto& country : countries) (void)selfdetail::CountryIdOf(*parser, country.c_str());
    parser->ReleaseReference();
    return 0;
}
