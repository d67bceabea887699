#pragma once
// The two-column arrangement of the project colours, shared by the picker's project section and
// the project colours list: the first ⌈n/2⌉ colours fill the left column from the top, the rest
// the right one, so a single colour or an odd count has a place of its own.
struct CColorColumnSlot {
    int column = 0;  // 0 left, 1 right
    int row = 0;
};

// Rows of the taller (left) column: ⌈count/2⌉, 0 for no colours.
int GetColorColumnRows(int count);
CColorColumnSlot GetColorColumnSlot(int index, int count);
