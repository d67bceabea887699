/*
 * Formats and parses numbers regardless of the process or thread locale: one "C" locale_t is made
 * on first use and kept, the strto*_l calls take it directly, and VFormat, whose vsnprintf takes
 * no locale, switches the calling thread to it with uselocale while it runs.
 */
#include "platform/CLocale.h"

#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace clocale_fmt {
namespace {

locale_t CLocaleHandle() {
    static locale_t handle = newlocale(LC_ALL_MASK, "C", nullptr);
    return handle;
}

// Switches this thread to the "C" locale for the life of the object.
class ScopedCLocale {
public:
    ScopedCLocale() : m_previous(uselocale(CLocaleHandle())) {}
    ~ScopedCLocale() { uselocale(m_previous); }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t m_previous;
};

}  // namespace

std::string VFormat(const char* format, va_list args) {
    ScopedCLocale cLocale;
    char small[256];
    va_list copy;
    // A va_list can be walked only once, so the size probe uses a copy and the original stays for
    // the second pass.
    va_copy(copy, args);
    int needed = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (needed < 0) return {};
    // needed excludes the terminator, so 255 bytes still fit the 256-byte array; 256 or more need
    // a heap string of needed + 1 bytes that is cut back afterwards.
    if (static_cast<size_t>(needed) < sizeof small) return std::string(small, static_cast<size_t>(needed));
    std::string result(static_cast<size_t>(needed) + 1, '\0');
    std::vsnprintf(result.data(), result.size(), format, args);
    result.resize(static_cast<size_t>(needed));
    return result;
}

double ParseDouble(const char* text, const char** end) {
    char* stop = nullptr;
    double value = strtod_l(text, &stop, CLocaleHandle());
    if (end) *end = stop;
    return value;
}

long ParseLong(const char* text, const char** end, int base) {
    char* stop = nullptr;
    long value = strtol_l(text, &stop, base, CLocaleHandle());
    if (end) *end = stop;
    return value;
}

}  // namespace clocale_fmt
