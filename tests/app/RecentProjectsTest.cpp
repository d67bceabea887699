/*
 * Tests the recent-projects list kept in the user's settings as Recent0, Recent1 and so on, each
 * "name|y,m,d,h,m,s|path", with RecentMax as the limit. It covers the stored form, where reading
 * stops, how adding reorders the list, which entries are not written, bars in names, and pruning.
 * Every test gets fresh hives in its own folder.
 */
#include <gtest/gtest.h>

#include "app/RecentProjects.h"
#include "app/Settings.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace {

class RecentProjectsTest : public testing::Test {
protected:
    static void SetRecent(int index, const CString& text) {
        ASSERT_TRUE(SetSettingString(CString::Formatted("Recent%d", index), text, HKEY_CURRENT_USER));
    }
    static CString Recent(int index) {
        // Absent values come back as "<missing>", which no stored entry equals.
        CString text = "<missing>";
        GetSettingString(CString::Formatted("Recent%d", index), text, HKEY_CURRENT_USER);
        return text;
    }
    static void SetMax(uint32_t max) { ASSERT_TRUE(SetSettingDword("RecentMax", max, HKEY_CURRENT_USER)); }
    static std::vector<CString> Paths() {
        std::vector<CString> paths;
        for (const auto& entry : LoadRecentProjects()) paths.push_back(entry.path);
        return paths;
    }

    TempFolder m_folder;
    CTestSettingsHives m_hives{m_folder.Path()};
};

}  // namespace

TEST_F(RecentProjectsTest, NoValuesCreatesTheLimit) {
    // Loading with nothing stored also writes the default limit of 4.
    EXPECT_TRUE(LoadRecentProjects().empty());
    uint32_t max = 0;
    ASSERT_TRUE(GetSettingDword("RecentMax", max, HKEY_CURRENT_USER));
    EXPECT_EQ(max, 4u);
}

TEST_F(RecentProjectsTest, TheStoredForm) {
    AddRecentProject("Club", CTime(2008, 2, 3, 14, 5, 9), "/sites/Club.twk");
    EXPECT_EQ(Recent(0), "Club|2008,2,3,14,5,9|/sites/Club.twk");
    auto list = LoadRecentProjects();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "Club");
    EXPECT_EQ(list[0].time, CTime(2008, 2, 3, 14, 5, 9));
    EXPECT_EQ(list[0].path, "/sites/Club.twk");
}

TEST_F(RecentProjectsTest, ReadingStopsAtTheLimitOrTheFirstBadValue) {
    // Entries from earlier cases stay in the hive, but the limit or the bad value stops reading
    // before them. A bad entry at index 2 ends reading instead of being skipped, so two are read.
    // RecentMax 20 with 16 stored reads 15. The empty string is what a prune leaves behind.
    const struct { uint32_t max; int stored; const char* bad; size_t read; } cases[] = {
        {4, 6, nullptr, 4},
        {20, 16, nullptr, 15},
        {0, 3, nullptr, 0},
        {6, 6, "p|2008,13,1,0,0,0|/x", 2},   // month out of range
        {6, 6, "p|2008,1,1,0,0|/x", 2},      // five numbers
        {6, 6, "p|2008,1,1,0,0,0", 2},       // no path
        {6, 6, "p|2008,1,x1,0,0,0|/x", 2},   // not a number
        {6, 6, "", 2},                       // emptied by a prune
    };
    for (const auto& c : cases) {
        SetMax(c.max);
        // Day k + 1 keeps every generated time valid.
        for (int k = 0; k < c.stored; ++k) SetRecent(k, CString::Formatted("P%d|2008,1,%d,0,0,0|/p%d.twk", k, k + 1, k));
        // The bad value replaces the third entry.
        if (c.bad) SetRecent(2, c.bad);
        EXPECT_EQ(LoadRecentProjects().size(), c.read) << c.max << " " << (c.bad ? c.bad : "");
    }
}

TEST_F(RecentProjectsTest, AddingMovesAPathToTheFrontInAnyLetterCase) {
    const CTime time(2020, 5, 6, 7, 8, 9);
    AddRecentProject("A", time, "/p/A.twk");
    AddRecentProject("B", time, "/p/B.twk");
    AddRecentProject("C", time, "/p/C.twk");
    // This path differs from B's only in letter case, so it replaces that entry and moves to the
    // front with the new name.
    AddRecentProject("b again", time, "/P/b.TWK");
    EXPECT_EQ(Paths(), (std::vector<CString>{"/P/b.TWK", "/p/C.twk", "/p/A.twk"}));
    EXPECT_EQ(LoadRecentProjects()[0].name, "b again");
    // Four listed and a fifth added: five values are written, the newest four are read.
    AddRecentProject("D", time, "/p/D.twk");
    AddRecentProject("E", time, "/p/E.twk");
    // With RecentMax 4 the fifth value, A, is still written at index 4 but is not read.
    EXPECT_EQ(Recent(4), "A|2020,5,6,7,8,9|/p/A.twk");
    EXPECT_EQ(Paths(), (std::vector<CString>{"/p/E.twk", "/p/D.twk", "/P/b.TWK", "/p/C.twk"}));
}

TEST_F(RecentProjectsTest, EmptyNamesOrPathsAreNotWritten) {
    SetMax(0);
    // An empty name writes nothing.
    AddRecentProject("", CTime(2020, 1, 1, 0, 0, 0), "/p/x.twk");
    EXPECT_EQ(Recent(0), "<missing>");
    AddRecentProject("X", CTime(2020, 1, 1, 0, 0, 0), "/p/x.twk");
    EXPECT_EQ(Recent(0), "X|2020,1,1,0,0,0|/p/x.twk") << "RecentMax 0 reads nothing but still writes";
}

TEST_F(RecentProjectsTest, ABarInANameKeepsTheLaterEntries) {
    const CTime time(2021, 1, 2, 3, 4, 5);
    AddRecentProject("old", time, "/p/old.twk");
    // Bars in the name and path, and a literal %7C in the path, round-trip unchanged, and the
    // older entry after them is still read.
    AddRecentProject("A|B 100%", time, "/p/a|b%7C.twk");
    auto list = LoadRecentProjects();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "A|B 100%");
    EXPECT_EQ(list[0].path, "/p/a|b%7C.twk");
    EXPECT_EQ(list[1].path, "/p/old.twk");
}

TEST_F(RecentProjectsTest, PruningDropsMissingFiles) {
    const CTime time(2021, 1, 2, 3, 4, 5);
    const CString first = m_folder.Write("one.twk", "x").c_str(), third = m_folder.Write("three.twk", "x").c_str();
    AddRecentProject("3", time, third);
    AddRecentProject("2", time, (m_folder / "gone.twk").c_str());
    AddRecentProject("1", time, first);
    // gone.twk was never created, so pruning removes it and keeps the others in order.
    PruneRecentProjects();
    EXPECT_EQ(Paths(), (std::vector<CString>{first, third}));
    // The freed last slot is written as an empty string rather than deleted, which stops later
    // reads there.
    EXPECT_EQ(Recent(2), "");
}
