#pragma once
// A time-out for work that must stay linear in its input: generous, so that only a quadratic slip
// trips it, also on a machine busy with other builds.
#include <chrono>

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
inline constexpr auto kLinearBudget = std::chrono::seconds(120);  // instrumented builds run many times slower
#else
inline constexpr auto kLinearBudget = std::chrono::seconds(15);
#endif
