#pragma once
// What the level badge and the level tip share: the hall services they call, the tracking tags
// and the my-level page command.
#include <cstdint>
#include <string>
#include <string_view>

class IClientDataFileAdapter;

namespace platlevel {

// The bubble of the level tip, and the tag of pages opened outside the strip.
constexpr int32_t kLevelTipBubbleId = 1001;
constexpr const char16_t* kHallTag = u"inhall.hall";
// The level page on the maker's game site, reached through the login-jump endpoint.
constexpr const char16_t* kGameSiteHost = u"game.lumora.example";
constexpr size_t kCommandUnits = 1024;

// Every occurrence of from replaced by to.
std::u16string ReplaceAll(std::u16string text, std::u16string_view from, std::u16string_view to);

// "PlatSociety" / "MyLevelUrlNew" of the store (at most 1023 characters), else the embedded
// my-level dialog, with every "$ADTAG$" replaced by tag; empty without a store.
std::u16string MyLevelCommand(IClientDataFileAdapter* store, const char16_t* tag);

}  // namespace platlevel
