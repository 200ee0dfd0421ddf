#pragma once
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

class IClientDataFileAdapter;

constexpr uint32_t kRegionFileAdapterClassId = 0x9017;

// The entries of the profile choice lists, read from a text source the hall attaches. Each getter
// writes entry `index` of its list into the buffer and answers 1; when the entry is missing it
// writes the list's default text and answers 0.
class IRegionFileAdapter : public ILogicObject {
public:
    virtual int32_t GetCountryList(char16_t* buffer, int32_t size, int32_t index) = 0;
    virtual int32_t GetProvinceList(char16_t* buffer, int32_t size, int32_t index) = 0;
    virtual int32_t GetCityList(char16_t* buffer, int32_t size, int32_t index) = 0;
    virtual int32_t GetTownList(char16_t* buffer, int32_t size, int32_t index) = 0;
    virtual int32_t GetDegreeList(char16_t* buffer, int32_t size, int32_t index) = 0;
    virtual int32_t GetBloodTypeList(char16_t* buffer, int32_t size, int32_t index) = 0;
    virtual int32_t GetConstellationList(char16_t* buffer, int32_t size, int32_t index) = 0;
    virtual int32_t GetChineseZodiacList(char16_t* buffer, int32_t size, int32_t index) = 0;
    // The source is borrowed; a second one is ignored until DetachReader.
    virtual int32_t AttachReader(IClientDataFileAdapter* source) = 0;
    virtual void DetachReader() = 0;
    virtual ~IRegionFileAdapter() = default;
};
