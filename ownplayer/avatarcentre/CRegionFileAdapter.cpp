#include "ownplayer/avatarcentre/CRegionFileAdapter.h"

#include "platform/crt/WideFormat.h"
#include "platform/sdk/IClientDataFileAdapter.h"

namespace {
// Room of the entry key: at most 19 characters and the terminator.
constexpr size_t kKeyUnits = 20;
}  // namespace

int32_t CRegionFileAdapter::AttachReader(IClientDataFileAdapter* source) {
    if (!m_pReader) m_pReader = source;
    return 1;
}

int32_t CRegionFileAdapter::GetEntry(const char16_t* section, const char16_t* defaultKey, char16_t* buffer,
                                     int32_t size, int32_t index) {
    if (!m_pReader || !buffer || size <= 0) return 0;
    const uint32_t capacity = static_cast<uint32_t>(size);
    char16_t key[kKeyUnits] = {};
    const int length = crt::FormatTo(key, kKeyUnits, u"%s%d", section, index);
    // A key cut to fit would name another entry; such an index has no entry of its own.
    if (length >= 1 && static_cast<size_t>(length) < kKeyUnits) {
        if (m_pReader->GetString(section, key, buffer, capacity) >= 1) return 1;
    } else {
        LogWarning(u"RegionFileAdapter::GetEntry index %d too large for a key of section %s", index, section);
    }
    m_pReader->GetStringDefault(section, defaultKey, buffer, capacity, u"");
    return 0;
}

int32_t CRegionFileAdapter::GetCountryList(char16_t* buffer, int32_t size, int32_t index) {
    return GetEntry(u"Country", u"CountryDefault", buffer, size, index);
}
int32_t CRegionFileAdapter::GetProvinceList(char16_t* buffer, int32_t size, int32_t index) {
    return GetEntry(u"Province", u"ProvinceDefault", buffer, size, index);
}
int32_t CRegionFileAdapter::GetCityList(char16_t* buffer, int32_t size, int32_t index) {
    return GetEntry(u"City", u"CityDefault", buffer, size, index);
}
int32_t CRegionFileAdapter::GetTownList(char16_t* buffer, int32_t size, int32_t index) {
    return GetEntry(u"Town", u"TownDefault", buffer, size, index);
}
int32_t CRegionFileAdapter::GetDegreeList(char16_t* buffer, int32_t size, int32_t index) {
    return GetEntry(u"Degree", u"DegreeDefault", buffer, size, index);
}
int32_t CRegionFileAdapter::GetBloodTypeList(char16_t* buffer, int32_t size, int32_t index) {
    return GetEntry(u"BloodType", u"BloodTypeDefault", buffer, size, index);
}
int32_t CRegionFileAdapter::GetConstellationList(char16_t* buffer, int32_t size, int32_t index) {
    return GetEntry(u"Constellation", u"ConstellationDefault", buffer, size, index);
}
int32_t CRegionFileAdapter::GetChineseZodiacList(char16_t* buffer, int32_t size, int32_t index) {
    return GetEntry(u"ChineseZodiac", u"ChineseZodiacDefault", buffer, size, index);
}
