#pragma once

// The six texts of the last social-space reply, each terminated and cut to its field.
struct SocialSpaceProfile {
    char16_t nickName[40] = {};
    char16_t age[10] = {};
    char16_t sex[5] = {};
    char16_t location[64] = {};  // province and city joined by ","
    char16_t bloodType[16] = {};
    char16_t astro[16] = {};
};
