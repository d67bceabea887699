#pragma once
// The edge between the program's rectangles and the window kit's.
#include <wx/gdicmn.h>

#include "platform/Geometry.h"

inline wxRect ToWxRect(const CRect& rect) { return wxRect(rect.left, rect.top, rect.Width(), rect.Height()); }
