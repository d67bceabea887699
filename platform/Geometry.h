/*
 * Point, size and rectangle records, each compared field by field.
 */
#pragma once
// Plain point, size and rectangle records (int32 fields, as stored in archives).
#include <cstdint>

struct CPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const CPoint&, const CPoint&) = default;
};

struct CSize {
    int32_t cx = 0;
    int32_t cy = 0;
    friend bool operator==(const CSize&, const CSize&) = default;
};

struct CRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    // Width and Height are negative for an unnormalised rectangle, which IsRectEmpty counts as
    // empty.
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Half-open: the right and bottom edges are outside, so a rectangle with left 0 and right 10
    // contains x 0-9.
    bool PtInRect(CPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    friend bool operator==(const CRect&, const CRect&) = default;
};
