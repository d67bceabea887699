#pragma once
// The program's rectangles (edges) and the window kit's (origin and size), one into the other.
#include <wx/gdicmn.h>

#include "platform/Geometry.h"

inline wxRect ToWxRect(const CRect& rect) { return wxRect(rect.left, rect.top, rect.Width(), rect.Height()); }
inline CRect ToCRect(const wxRect& rect) { return {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height}; }
