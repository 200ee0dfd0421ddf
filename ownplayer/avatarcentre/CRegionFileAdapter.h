#pragma once
#include <cstdint>

#include "core/framework/ILogicObjectImpl.h"
#include "ownplayer/interfaces/IRegionFileAdapter.h"

// Answers the profile choice lists from the attached text source: entry i of a list is the key
// "<Section><i>" in the list's section, with the list's "<Section>Default" key as the fallback.
class CRegionFileAdapter
    : public ILogicObjectImpl<kRegionFileAdapterClassId, 1, CRegionFileAdapter, IRegionFileAdapter> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"CRegionFileAdapter";
    ~CRegionFileAdapter() override = default;

    int32_t GetCountryList(char16_t* buffer, int32_t size, int32_t index) override;
    int32_t GetProvinceList(char16_t* buffer, int32_t size, int32_t index) override;
    int32_t GetCityList(char16_t* buffer, int32_t size, int32_t index) override;
    int32_t GetTownList(char16_t* buffer, int32_t size, int32_t index) override;
    int32_t GetDegreeList(char16_t* buffer, int32_t size, int32_t index) override;
    int32_t GetBloodTypeList(char16_t* buffer, int32_t size, int32_t index) override;
    int32_t GetConstellationList(char16_t* buffer, int32_t size, int32_t index) override;
    int32_t GetChineseZodiacList(char16_t* buffer, int32_t size, int32_t index) override;
    int32_t AttachReader(IClientDataFileAdapter* source) override;
    void DetachReader() override { m_pReader = nullptr; }

private:
    int32_t GetEntry(const char16_t* section, const char16_t* defaultKey, char16_t* buffer, int32_t size,
                     int32_t index);

    IClientDataFileAdapter* m_pReader = nullptr;
};
