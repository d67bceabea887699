#pragma once
// Test failures show program texts as text, not as the bytes of the object. Include it in every
// file of a test program that compares texts, so that all of them print alike.
#include <ostream>

#include "platform/CString.h"

inline void PrintTo(const CString& text, std::ostream* out) { *out << '"' << text.str() << '"'; }
inline std::ostream& operator<<(std::ostream& out, const CString& text) { return out << text.str(); }
