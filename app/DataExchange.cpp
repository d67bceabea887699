/*
 * Converts a control's text to an int and back for dialog data exchange; parsing clamps
 * out-of-range values instead of failing.
 */
#include "app/DataExchange.h"

#include <climits>

#include "platform/Cp1252.h"

int ParseIntText(const CString& text) {
    const std::string& s = text.str();
    size_t i = 0;
    while (i < s.size() && cp1252::IsSpace(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    long long value = 0;
    for (; i < s.size() && cp1252::IsDigit(s[i]); ++i) {
        value = value * 10 + (s[i] - '0');
        // Holding the value at INT_MAX + 1 stops overflow and lets "-2147483648" reach INT_MIN
        // after negation, while "99999999999" ends at INT_MAX at the clamp below.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

void DDX_IntText(CDataExchange* dx, int controlId, int& value) {
    if (dx->m_bSaveAndValidate) {
        value = ParseIntText(dx->GetControlText(controlId));
        return;
    }
    CString text = CString::Formatted("%d", value);
    if (dx->GetControlText(controlId) != text) dx->SetControlText(controlId, text);
}
