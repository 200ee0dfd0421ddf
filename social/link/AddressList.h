#pragma once
// Address texts of the social link: dotted IPv4 texts of the hall's 32-bit values, and the sorted,
// de-duplicated and shuffled lists the address selector hands out.
#include <cstdint>
#include <string>
#include <vector>

namespace social {

// The dotted text of an IPv4 value in network order (as inet_ntoa takes it): the value's
// lowest byte comes first.
std::u16string Ipv4Text(uint32_t networkOrder);

// Sorts the texts and removes those equal to an earlier one.
void SortUnique(std::vector<std::u16string>& texts);

// Seeds the random source with the tick count (as srand would) and shuffles the texts, each
// order equally likely: every pick draws tessaly2::Random() again while it falls in the uneven
// tail of the 0..32767 range.
void ShuffleUniformly(std::vector<std::u16string>& texts);

// The texts joined with ", " for a log line.
std::u16string JoinForLog(const std::vector<std::u16string>& texts);

}  // namespace social
