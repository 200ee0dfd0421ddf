#include "core/framework/ILogicObjectImpl.h"
#include "platform/lmstring/LMString.h"

namespace framework_detail {
std::u16string ResourceText(uint32_t stringId) { return lmstring::GetString(stringId); }
}  // namespace framework_detail
