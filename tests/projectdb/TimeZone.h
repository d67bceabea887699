#pragma once
// Local time in a named zone for the life of the object, so that stored local time fields and
// formatted dates do not depend on the machine.
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "tests/projectdb/RecordBytes.h"
#include "tests/support/SavedEnvironment.h"

class CScopedTimeZone {
public:
    explicit CScopedTimeZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    ~CScopedTimeZone() {
        m_restore.reset();
        tzset();
    }
    CScopedTimeZone(const CScopedTimeZone&) = delete;
    CScopedTimeZone& operator=(const CScopedTimeZone&) = delete;

private:
    // Declared first so that it saves TZ before the constructor body changes it.
    std::unique_ptr<CSavedEnvironment> m_restore = std::make_unique<CSavedEnvironment>(std::vector<std::string>{"TZ"});
};

// Six local time fields as the archive stores a time.
inline std::string TimeFields(int year, int month, int day, int hour, int minute, int second) {
    return I32(year) + I32(month) + I32(day) + I32(hour) + I32(minute) + I32(second);
}
