/*
 * Checks time formatting, field access and the replaceable clock. The fixture forces TZ to UTC, so
 * local-time conversions give the same fields on every machine.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/CTime.h"
#include "platform/Clock.h"

namespace {

class UtcZone : public testing::Test {
protected:
    // Saves whether TZ was set and its value, then calls tzset so the C library rereads the
    // variable; TearDown restores both and removes any test clock.
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        m_saved = tz ? tz : "";
        m_had = tz != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        // Unsetting TZ when it was absent keeps the saved empty string from being taken as a
        // setting.
        if (m_had) setenv("TZ", m_saved.c_str(), 1); else unsetenv("TZ");
        tzset();
        platform_clock::SetClockForTesting(nullptr);
    }
    std::string m_saved;
    bool m_had = false;
};

}  // namespace

TEST_F(UtcZone, FormatsWindowsStyleConversions) {
    CTime t(2006, 3, 5, 14, 7, 9);
    struct Case { const char* format; const char* want; };
    const Case cases[] = {
        {"%d.%m.%Y", "05.03.2006"}, {"%#d.%#m.%y", "5.3.06"}, {"%A %a %B %b", "Sunday Sun March Mar"},
        {"%H:%M:%S %I%p", "14:07:09 02PM"}, {"%j %#j", "064 64"}, {"%x", "03/05/06"},
        {"%#x", "Sunday, March 5, 2006"}, {"100%%", "100%"}, {"%Q stays", "%Q stays"},
        {"%#Q", "%#Q"}, {"end%", "end%"}, {"%w %U %W", "0 10 09"},
    };
    for (const Case& c : cases) EXPECT_EQ(t.Format(c.format), c.want) << c.format;
}

TEST_F(UtcZone, FieldsRoundTripAndInvalidFieldsAreRecognised) {
    CTime t(1999, 12, 31, 23, 59, 58);
    EXPECT_EQ(t.GetYear(), 1999);
    EXPECT_EQ(t.GetMonth(), 12);
    EXPECT_EQ(t.GetDay(), 31);
    EXPECT_EQ(t.GetSecond(), 58);
    EXPECT_EQ(t.GetDayOfWeek(), 6);  // Friday
    EXPECT_TRUE(CTime::AreFieldsValid(2004, 2, 29, 0, 0, 0));
    EXPECT_FALSE(CTime::AreFieldsValid(2005, 2, 29, 0, 0, 0));
    EXPECT_FALSE(CTime::AreFieldsValid(1899, 12, 31, 0, 0, 0));
    EXPECT_FALSE(CTime::AreFieldsValid(0, 0, 0, -1, -1, -1));
    EXPECT_FALSE(CTime::AreFieldsValid(2000, 1, 1, 24, 0, 0));
}

TEST_F(UtcZone, TheClockCanBeReplaced) {
    // A clock returning 86400 seconds makes the current time exactly one day after the epoch.
    platform_clock::SetClockForTesting([] { return int64_t{86400}; });
    EXPECT_EQ(CTime::GetCurrentTime().Format("%Y-%m-%d"), "1970-01-02");
}
