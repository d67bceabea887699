#pragma once
#include <vector>

#include "platform/CString.h"

// Appends to `pieces` every piece of `text` that ends at an occurrence of `delimiter` (inner and
// leading empty pieces included), then the rest when it is not empty. The list is not cleared.
// An empty delimiter adds the whole text as one piece.
void SplitString(std::vector<CString>& pieces, const CString& text, const CString& delimiter);
