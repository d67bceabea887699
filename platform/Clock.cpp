/*
 * Holds the process-wide clock and GUID source behind one mutex. Each getter calls the test
 * replacement when one is set and otherwise falls back to time() or /dev/urandom.
 */
#include "platform/Clock.h"

#include <ctime>
#include <fstream>
#include <mutex>

namespace platform_clock {
namespace {

// Guards both replaceable functions. A replacement runs while this non-recursive lock is held, so
// it must not call Now or NewGuid itself.
std::mutex g_lock;
std::function<int64_t()> g_clock;
std::function<GuidBytes()> g_guidSource;

GuidBytes SystemGuid() {
    GuidBytes bytes{};
    std::ifstream random("/dev/urandom", std::ios::binary);
    // A short read gives the all-zero GUID rather than a partly random one.
    if (!random.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return GuidBytes{};
    // Version 4 (random) and the RFC variant; bytes 6-7 hold the third field, stored little-endian.
    bytes[7] = static_cast<uint8_t>((bytes[7] & 0x0F) | 0x40);
    // The top two bits 10 mark the variant.
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    return bytes;
}

}  // namespace

int64_t Now() {
    std::lock_guard lock(g_lock);
    return g_clock ? g_clock() : static_cast<int64_t>(std::time(nullptr));
}

void SetClockForTesting(std::function<int64_t()> clock) {
    std::lock_guard lock(g_lock);
    g_clock = std::move(clock);
}

GuidBytes NewGuid() {
    std::lock_guard lock(g_lock);
    return g_guidSource ? g_guidSource() : SystemGuid();
}

void SetGuidSourceForTesting(std::function<GuidBytes()> source) {
    std::lock_guard lock(g_lock);
    g_guidSource = std::move(source);
}

}  // namespace platform_clock
