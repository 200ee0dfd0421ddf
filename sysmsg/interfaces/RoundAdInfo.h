#pragma once
// The block of rotating ads the round-ad control hands the hall (IRoundAdController::GetRoundAdInfo).
#include <cstdint>

struct RoundAdItem {
    uint16_t AdID;  // the parameter id of the ad's first parameter
    char16_t Text1[256];
    char16_t Text2[1024];
    char16_t Text3[1024];
};
static_assert(sizeof(RoundAdItem) == 4610, "RoundAdItem is 4610 bytes");

struct RoundAdInfo {
    static constexpr int16_t kMaxAds = 10;
    uint32_t ShowDuration;  // seconds each ad shows
    int16_t AdNum;          // the ads in use, from the first
    RoundAdItem ads[kMaxAds];
};
static_assert(sizeof(RoundAdInfo) == 46108, "RoundAdInfo is 46108 bytes");
