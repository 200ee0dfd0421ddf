#pragma once
#include <cstdint>

// The own profile as the detail panel edits it: what the panel fills for a save and what an
// import from the social-space page hands to the panel. Texts are terminated UTF-16.
struct SelfDetailEditInfo {
    char16_t nickName[40] = {};
    char16_t gameFeeling[51] = {};
    uint32_t genderFlag = 0;  // 1: the first gender entry (string 65084), 0: the second (65085)
    int32_t age = -1;         // years; -1 when not set
    char16_t countryName[64] = {};
    char16_t provinceName[64] = {};
    char16_t cityName[64] = {};
    char16_t constellation[16] = {};  // empty when not set
    char16_t zodiac[16] = {};
    char16_t bloodType[16] = {};
    uint8_t constellationIndex = 0;  // the panel's list entry; 0 is the not-set entry
    uint8_t zodiacIndex = 0;
    uint8_t bloodTypeIndex = 0;
};
