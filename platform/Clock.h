#pragma once
// The clock and the GUID source, both replaceable so that tests can compare files and pages
// byte for byte.
#include <array>
#include <cstdint>
#include <functional>

using GuidBytes = std::array<uint8_t, 16>;

namespace platform_clock {

// Seconds since the epoch.
int64_t Now();
// Null restores the system clock.
void SetClockForTesting(std::function<int64_t()> clock);

// A random (version 4) GUID, or all zeros when the system has no random source.
GuidBytes NewGuid();
// Null restores the system source.
void SetGuidSourceForTesting(std::function<GuidBytes()> source);

}  // namespace platform_clock
