#pragma once
// Stand-in of LMString.dll: the hall's texts by string id. Tests and the hall program fill the table.
#include <cstdint>
#include <string>

namespace lmstring {

std::u16string GetString(uint32_t id);   // empty when the id is unknown
void SetString(uint32_t id, std::u16string text);
void ClearStrings();

}  // namespace lmstring
