#pragma once
// The markup of a new table for the editor's Insert > Table command, already shaped like output
// HTML. Its border settings also go into the name keys, from which every render rebuilds the
// cell borders.
#include "platform/CString.h"

class CCDBStyleSize;

// Appends the table to `target`; nothing for rows or columns below 1. A width or height is used
// only when its four sides are equal and above 0. `background` and `borderColor` are CSS colours
// (an empty background gives none); `id` becomes the table's id.
void BuildInsertTableHtml(CString& target, int rows, int columns, const CCDBStyleSize& width,
                          const CCDBStyleSize& height, int border, int padding, int spacing, const CString& background,
                          const CString& borderColor, const CString& id);
