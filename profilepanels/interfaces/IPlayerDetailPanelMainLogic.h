#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdk/ILogicObject.h"

struct SelfDetailEditInfo;

constexpr uint32_t kSelfDetailPanelMainLogicClassId = 0x9046;

// A choice list of the detail panel, in display order; every Fill operation appends to it.
using DetailChoiceList = std::vector<std::u16string>;

// The data side of the own detail panel: its choice lists, the social-space import and the save
// of edited values. Its producer part fires IPlayerDetailPanelMainLogicEvent. The region
// operations write into *index the position of the entry whose id is the given one (0 is the
// not-set entry) and leave it alone when none is.
class IPlayerDetailPanelMainLogic : public ILogicObject {
public:
    // Finds the own-player manager and listens to it; false without it.
    virtual bool Initialize() = 0;
    virtual void Uninitialize() = 0;
    virtual void SaveIdento(const SelfDetailEditInfo* record) = 0;
    virtual void LoadSocialSpaceData(uint32_t uin) = 0;
    virtual int32_t GetMaxAge() = 0;  // -1 when unknown
    virtual void FillAgeList(DetailChoiceList& list) = 0;
    virtual void FillGenderList(DetailChoiceList& list) = 0;
    virtual void FillBloodTypeList(DetailChoiceList& list) = 0;
    virtual void FillZodiacList(DetailChoiceList& list) = 0;
    virtual void FillConstellationList(DetailChoiceList& list) = 0;
    virtual void FillCityList(DetailChoiceList& list, int32_t provinceId, int32_t cityId, int32_t* index) = 0;
    virtual void FillCityNamesOfProvince(DetailChoiceList& list, const char16_t* provinceName) = 0;
    virtual void FillProvinceList(DetailChoiceList& list, int32_t provinceId, int32_t* index) = 0;
    virtual void FillCountryList(DetailChoiceList& list, int32_t countryId, int32_t* index) = 0;

protected:
    ~IPlayerDetailPanelMainLogic() = default;
};
