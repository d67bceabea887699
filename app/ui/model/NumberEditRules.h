#pragma once
// The rules of the numeric edit field, free of the window kit: which typed characters it takes,
// what it does with a changed text, and the range clamp.
#include "platform/CString.h"

// A typed character: true when it reaches the field. Control characters (code below 32) and
// anything typed with Ctrl pass; hexadecimal fields take hex digits; decimal fields take digits,
// and a minus only when the minimum is negative and the selection starts at the beginning.
bool IsNumberCharAccepted(int ch, bool ctrlDown, bool hex, int minimum, long selectionStart);

enum class NumberTextVerdict {
    ResetToZero,  // empty: show "0", all selected
    Accept,       // becomes the last valid text
    Restore,      // put the last valid text back (after the control finished its change)
};

// The check after every change of the text, typed, pasted or set.
NumberTextVerdict CheckNumberText(const CString& text, bool hex);

int ClampNumber(int value, int minimum, int maximum);
