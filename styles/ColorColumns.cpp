/*
 * Places colour index in the two columns: with 5 colours, rows is 3, so indices 0–2 go left and
 * index 3 lands at column 1, row 0.
 */
#include "styles/ColorColumns.h"

int GetColorColumnRows(int count) { return count > 0 ? (count + 1) / 2 : 0; }

CColorColumnSlot GetColorColumnSlot(int index, int count) {
    const int rows = GetColorColumnRows(count);
    if (index < rows) return {0, index};
    return {1, index - rows};
}
