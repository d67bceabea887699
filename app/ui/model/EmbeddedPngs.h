#pragma once
// The PNG files of resources/images/, compiled into the program (source generated at build time).
#include <cstddef>

struct CEmbeddedPng {
    const char* name;  // the file name without ".png"
    const unsigned char* data;
    size_t size;
};

extern const CEmbeddedPng kEmbeddedPngs[];
extern const size_t kEmbeddedPngCount;
