/*
 * Character and text checks plus a clamp for the numeric field, each a stateless function of its
 * inputs.
 */
#include "app/ui/model/NumberEditRules.h"

#include <cstring>

namespace {

constexpr const char* kHexDigits = "0123456789ABCDEFabcdef";

bool AllOf(const CString& text, const char* allowed) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] == '\0' || !std::strchr(allowed, text[i])) return false;
    return true;
}

}  // namespace

bool IsNumberCharAccepted(int ch, bool ctrlDown, bool hex, int minimum, long selectionStart) {
    if (ch <= 31 || ctrlDown) return true;
    if (ch > 127) return false;
    const char c = static_cast<char>(ch);
    if (hex) return std::strchr(kHexDigits, c) != nullptr;
    // A minus is taken only as the first character here, while the later text check accepts signs
    // anywhere.
    if (c == '-') return minimum < 0 && selectionStart == 0;
    return c >= '0' && c <= '9';
}

NumberTextVerdict CheckNumberText(const CString& text, bool hex) {
    if (text.IsEmpty()) return NumberTextVerdict::ResetToZero;
    return AllOf(text, hex ? kHexDigits : "0123456789+-") ? NumberTextVerdict::Accept : NumberTextVerdict::Restore;
}

int ClampNumber(int value, int minimum, int maximum) {
    if (value < minimum) return minimum;
    if (value > maximum) return maximum;
    return value;
}
