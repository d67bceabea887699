#pragma once
// The program's one pseudo-random generator: the classic linear congruential one, so that a
// seeded sequence repeats (tests and generated pages rely on that). UI thread only.
#include <cstdint>

namespace zrandom {

// The state becomes `seed`; until the first seeding it is 1.
void Seed(uint32_t seed);
// The next number, 0 to 32767.
int32_t Draw();

}  // namespace zrandom
