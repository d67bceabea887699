/*
 * A 32-bit state advanced by a wrapping multiply-add; each draw returns bits 16 to 30.
 */
#include "script/CZRandom.h"

namespace zrandom {
namespace {

uint32_t g_state = 1;

}  // namespace

void Seed(uint32_t seed) { g_state = seed; }

int32_t Draw() {
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int32_t>((g_state >> 16) & 0x7FFFu);
}

}  // namespace zrandom
