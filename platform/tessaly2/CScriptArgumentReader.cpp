/*
 * Gives checked access to an array of script values that the caller owns. Attach stores only the
 * pointer and the count, so the array must stay alive until Detach or the next Attach. GetNumber
 * and GetText both go through Entry, which turns a bad index into a refusal.
 */
#include "platform/tessaly2/CScriptArgumentReader.h"

#include "platform/ole32/OleAuto.h"
#include "platform/tessaly2/ObjectCounts.h"

namespace tessaly2 {

namespace {
// "-" and nine digits: every such number fits a 32-bit integer.
constexpr uint32_t kMaxNumberDigits = 9;
}  // namespace

CScriptArgumentReader::CScriptArgumentReader() { detail::CountObject(1); }
CScriptArgumentReader::~CScriptArgumentReader() { detail::CountObject(-1); }

bool CScriptArgumentReader::Attach(const void* arguments, int32_t count) {
    // Detached first, so a refused Attach leaves the reader empty and not on the earlier array.
    Detach();
    if (count < 0 || (count > 0 && !arguments)) return false;
    m_values = static_cast<const VARIANT*>(arguments);
    m_count = count;
    return true;
}

void CScriptArgumentReader::Detach() {
    m_values = nullptr;
    m_count = 0;
}

const VARIANT* CScriptArgumentReader::Entry(int32_t index) const {
    if (!m_values || index < 0 || index >= m_count) return nullptr;
    return m_values + index;
}

bool CScriptArgumentReader::GetNumber(int32_t index, int32_t* out) {
    const VARIANT* value = Entry(index);
    if (!value || !out) return false;
    if (value->vt == VT_I4) {
        *out = value->lVal;
        return true;
    }
    // Script true is -1, and any nonzero flag gives that same value.
    if (value->vt == VT_BOOL) {
        *out = value->boolVal ? -1 : 0;
        return true;
    }
    if (value->vt != VT_BSTR || !value->bstrVal) return false;
    const char16_t* text = value->bstrVal;
    const bool negative = text[0] == u'-';
    if (negative) ++text;
    int32_t number = 0;
    uint32_t digits = 0;
    for (; text[digits] != 0; ++digits) {
        const char16_t c = text[digits];
        // Tested before the digit is added: a tenth digit is refused, so number stays at most
        // 999999999 and cannot overflow.
        if (digits == kMaxNumberDigits || c < u'0' || c > u'9') return false;
        number = number * 10 + (c - u'0');
    }
    // Reached by an empty text and by a lone minus sign.
    if (digits == 0) return false;
    *out = negative ? -number : number;
    return true;
}

bool CScriptArgumentReader::GetText(int32_t index, char16_t* buffer, uint32_t capacity) {
    const VARIANT* value = Entry(index);
    if (!value || !buffer || capacity == 0 || value->vt != VT_BSTR) return false;
    uint32_t n = 0;
    // n + 1 < capacity keeps a place for the terminator: "hello" with capacity 4 gives "hel". A
    // null string gives an empty text and still succeeds.
    if (const char16_t* text = value->bstrVal)
        for (; n + 1 < capacity && text[n] != 0; ++n) buffer[n] = text[n];
    buffer[n] = 0;
    return true;
}

}  // namespace tessaly2
