#pragma once
// A point in time held as seconds since the epoch and viewed in local time fields, as the
// project files store it (six local fields) and the page dates format it.
#include <cstdint>
#include <ctime>

#include "platform/CString.h"

class CTime {
public:
    CTime() = default;
    explicit CTime(int64_t seconds) : m_time(seconds) {}
    // Local time fields; month 1-12. Fields out of range are normalised as mktime does.
    CTime(int year, int month, int day, int hour, int minute, int second);

    // The instant that fields given in UTC name (for times that servers send as GMT).
    static CTime FromUtcFields(int year, int month, int day, int hour, int minute, int second);
    // The replaceable clock (see platform/Clock.h).
    static CTime GetCurrentTime();
    // True when the fields name a real local time from 1900 on (the range the archive accepts).
    static bool AreFieldsValid(int year, int month, int day, int hour, int minute, int second);

    int64_t GetTime() const { return m_time; }
    int GetYear() const { return Local().tm_year + 1900; }
    int GetMonth() const { return Local().tm_mon + 1; }
    int GetDay() const { return Local().tm_mday; }
    int GetHour() const { return Local().tm_hour; }
    int GetMinute() const { return Local().tm_min; }
    int GetSecond() const { return Local().tm_sec; }
    int GetDayOfWeek() const { return Local().tm_wday + 1; }  // 1 = Sunday
    // Local fields; false when the time cannot be converted.
    bool GetLocalTm(struct tm& out) const;

    // strftime-style conversions with English names in the "C" locale; '#' after '%' drops
    // leading zeros (%#d); an unknown conversion is copied as it stands.
    CString Format(const char* format) const;

    friend auto operator<=>(const CTime&, const CTime&) = default;

private:
    struct tm Local() const;
    int64_t m_time = 0;
};
