// The rules of the project properties pages, on small projects without a window.
#include <gtest/gtest.h>

#include "project/ProjectDeployment.h"
#include "project/ProjectProperties.h"
#include "projectdb/CCDBProject.h"
#include "publish/ProjectFtpOptions.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace {

// The radio order and the stored order differ: radio 0 stores mode 1, radio 1 stores mode 2 and
// radio 2 stores mode 0. Each case checks both directions, so the two functions undo each other on
// these three values.
TEST(ProjectInfo, IndexingRadiosMapToStoredModes) {
    struct Case { int radio; int32_t mode; };
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 0}}) {
        EXPECT_EQ(IndexingRadioToMode(c.radio), c.mode) << c.radio;
        EXPECT_EQ(IndexingModeToRadio(c.mode), c.radio) << c.mode;
    }
    // A value no radio stands for shows the third one.
    EXPECT_EQ(IndexingModeToRadio(7), 2);
    // Negative and too-large modes both fall to radio 2. That is the radio IndexingRadioToMode
    // turns into 0, so an unknown mode reads back as 0 and not as itself.
    EXPECT_EQ(IndexingModeToRadio(-1), 2);
}

// The cases fix the rule at both ends. Lengths 1 to 10 pass and 0 and 11 fail. Upper case and
// digits pass ("HTM", "shtml5"). Dots, slashes, spaces and a byte above 127 each fail.
TEST(ProjectInfo, PageExtensionIsOneToTenLettersOrDigits) {
    struct Case { const char* text; bool valid; };
    for (const Case& c : {Case{"php", true}, Case{"HTM", true}, Case{"shtml5", true}, Case{"abcdefghij", true},
                          Case{"", false}, Case{"abcdefghijk", false}, Case{"../x", false}, Case{"h tm", false},
                          Case{".htm", false}, Case{"a/b", false}, Case{"h\xE9", false}})
        EXPECT_EQ(IsValidPageExtension(c.text), c.valid) << c.text;
}

// An extension typed on a fresh project is stored under kExtensionCustom, and GetPageExtension(0)
// returns it. This shows choice 0 is the custom slot. ValidateProjectInfo returns 0 for a record
// that passes and the non-zero code 13690 when the extension breaks the rule above.
TEST(ProjectInfo, ConfirmStoresTypedExtensionAsCustomChoice) {
    CCDBProject project{""};
    ProjectInfoRecord record = ReadProjectInfo(project);
    record.extension = "php";
    ASSERT_EQ(ValidateProjectInfo(record), 0u);
    WriteProjectInfo(record, project);
    EXPECT_EQ(project.m_settings.m_pageExtensionChoice, CCDBProjectSettings::kExtensionCustom);
    EXPECT_EQ(project.m_settings.GetPageExtension(0), "php");

    record.extension = "../x";
    EXPECT_EQ(ValidateProjectInfo(record), 13690u);
}

// Each case confirms the page unchanged, and the extension shown must survive. Choices 1, 2 and 3
// give htm, html and asp and ignore the custom text: choice 3 with "x" still shows asp. Choice 0
// shows the custom text. Choice 7, outside the list, shows htm.
TEST(ProjectInfo, UntouchedPageKeepsTheExtensionInUse) {
    struct Case { int32_t choice; const char* custom; const char* shown; };
    for (const Case& c : {Case{1, "", "htm"}, Case{2, "", "html"}, Case{3, "x", "asp"}, Case{0, "php", "php"},
                          Case{7, "", "htm"}}) {
        CCDBProject project{""};
        project.m_settings.m_pageExtensionChoice = c.choice;
        project.m_settings.m_customPageExtension = c.custom;
        const ProjectInfoRecord record = ReadProjectInfo(project);
        EXPECT_EQ(record.extension, c.shown) << c.choice;
        ASSERT_EQ(ValidateProjectInfo(record), 0u);
        WriteProjectInfo(record, project);
        // This looks up the choice stored after writing, not c.choice. Writing may replace a
        // choice such as 7, as long as the extension it yields stays the same.
        EXPECT_EQ(project.m_settings.GetPageExtension(project.m_settings.m_pageExtensionChoice), c.shown) << c.choice;
    }
}

// An empty name reads as the placeholder "<No name>". Writing that record back unchanged must
// leave the name empty, while a real title replaces it.
TEST(ProjectInfo, NoNamePlaceholderIsNeverStoredAsTheName) {
    CCDBProject project{""};
    project.m_name.Empty();
    ProjectInfoRecord record = ReadProjectInfo(project);
    EXPECT_EQ(record.title, "<No name>");
    WriteProjectInfo(record, project);
    EXPECT_EQ(project.m_name, "");
    record.title = "Bakery";
    WriteProjectInfo(record, project);
    EXPECT_EQ(project.m_name, "Bakery");
}

// "%d.%m.%Y" is not in the list, so index 0 is selected, and confirming writes entry 0, "%A %#d
// %B, %Y", over the old format. The short format is listed, so its index points back to the same
// string, which is stored unchanged.
TEST(ProjectInfo, UnlistedDateFormatSelectsTheFirstAndIsStoredOnConfirm) {
    CCDBProject project{""};
    project.m_settings.m_longDateFormat = "%d.%m.%Y";
    project.m_settings.m_shortDateFormat = "%y/%m/%d";
    ProjectInfoRecord record = ReadProjectInfo(project);
    EXPECT_EQ(record.longFormatIndex, 0);
    EXPECT_EQ(GetProjectDateFormats()[static_cast<size_t>(record.shortFormatIndex)], "%y/%m/%d");
    WriteProjectInfo(record, project);
    EXPECT_EQ(project.m_settings.m_longDateFormat, "%A %#d %B, %Y");
    EXPECT_EQ(project.m_settings.m_shortDateFormat, "%y/%m/%d");
}

// Every pair is compared once (j starts after i). A duplicate fails with its text. The list
// length, 29, is also the number of samples FormatDateSamples returns below.
TEST(ProjectInfo, DateFormatListHoldsEachFormatOnce) {
    const auto& formats = GetProjectDateFormats();
    for (size_t i = 0; i < formats.size(); ++i)
        for (size_t j = i + 1; j < formats.size(); ++j) EXPECT_NE(formats[i], formats[j]) << formats[i].c_str();
    EXPECT_EQ(formats.size(), 29u);
}

// With language 9 the month is spelled "March", and "%#d" drops the leading zero, giving 5.
// SetMonthName counts from 0, so index 2 is March. A custom name holding "%arch" and "%d" is
// inserted as plain text and not expanded again.
TEST(ProjectInfo, SamplesShowTheLanguageAndCustomNamesLiterally) {
    CCDBProjectSettings settings;
    EXPECT_EQ(settings.FormatDate(9, "%#d %B %Y", CTime(2002, 3, 5, 12, 0, 0)), "5 March 2002");
    settings.SetMonthName(2, "100% M%arch %d");
    EXPECT_EQ(settings.FormatDate(kCustomLanguageId, "%#d %B %Y", CTime(2002, 3, 5, 12, 0, 0)),
              "5 100% M%arch %d 2002");
    const std::vector<CString> samples = FormatDateSamples(settings, 9);
    ASSERT_EQ(samples.size(), GetProjectDateFormats().size());
    // The samples use their own fixed time, 15 March 2002 at 14:30, not the CTime passed above.
    // Index 6 is "%#d %B %Y" and index 14 is "%H:%M".
    EXPECT_EQ(samples[6], "15 March 2002");  // "%#d %B %Y"
    EXPECT_EQ(samples[14], "14:30");         // "%H:%M"
}

// ReadProjectFields returns 16 values in a fixed key order. Index 0 is {Project Manager}, 5 is
// {Project City} and 15 is {Project Custom4}, because clearing values[15] is what empties Custom4.
// Every key is written even when empty. Custom4 stays present with an empty value, and {Project
// Fax}, never set, gains an entry.
TEST(ProjectFields, EveryKeyIsWrittenEmptyOnesToo) {
    CCDBProject project{""};
    project.SetMapValue("{Project City}", "Oslo");
    project.SetMapValue("{Project Custom4}", "old");
    std::vector<CString> values = ReadProjectFields(project);
    ASSERT_EQ(values.size(), 16u);
    EXPECT_EQ(values[5], "Oslo");
    EXPECT_EQ(values[0], "");
    values[0] = "Ann";
    values[15] = "";
    WriteProjectFields(values, project);
    EXPECT_EQ(project.GetMapValue("{Project Manager}"), "Ann");
    EXPECT_EQ(project.m_fields.count("{Project Custom4}"), 1u);
    EXPECT_EQ(project.GetMapValue("{Project Custom4}"), "");
    EXPECT_EQ(project.m_fields.count("{Project Fax}"), 1u);
}

// Entries are compared trimmed and without regard to case: "  CAKES " clashes with "cakes".
// `replaced` is the index of the entry being edited, and that entry is skipped. Renaming entry 0
// to "BREAD" passes, but renaming it to "cakes" clashes with entry 1. Empty text returns 13640 and
// a clash returns 13641.
TEST(ProjectKeywords, ValidationAgainstTheEditedList) {
    const std::vector<CString> listed{"Bread", "cakes"};
    struct Case { const char* entered; int replaced; unsigned message; };
    for (const Case& c : {Case{"", -1, 13640u}, Case{"bread", -1, 13641u}, Case{"  CAKES ", -1, 13641u},
                          Case{"pies", -1, 0u}, Case{" pies ", -1, 0u}, Case{"BREAD", 0, 0u}, Case{"cakes", 0, 13641u}})
        EXPECT_EQ(ValidateKeyword(c.entered, listed, c.replaced), c.message) << c.entered;
}

// Validation checks the edited list, not the project, so a keyword deleted in the page can be
// added again before confirming. Writing keeps each entry as typed (" bread " stays untrimmed).
// Among entries that differ only by case, the first is kept: "a" survives and "A" is dropped.
TEST(ProjectKeywords, DeletedKeywordMayBeAddedAgainBeforeConfirm) {
    CCDBProject project{""};
    project.m_keywords = {"Bread", "Cakes"};
    std::vector<CString> listed = ReadProjectKeywords(project);
    listed.erase(listed.begin());
    EXPECT_EQ(ValidateKeyword("bread", listed), 0u);
    listed.push_back(" bread ");
    WriteProjectKeywords(listed, project);
    EXPECT_EQ(project.m_keywords, (std::vector<CString>{"Cakes", " bread "}));
    WriteProjectKeywords({"a", "A", "b"}, project);
    EXPECT_EQ(project.m_keywords, (std::vector<CString>{"a", "b"}));
}

// Stored 1 and 2 show radios 0 and 1, and stored 0 shows radio 2. Any other value (5, -3) shows
// radio 0, so confirming it writes 1. Unknown indexing modes fall to the last radio, but unknown
// doctypes fall to the first.
TEST(ProjectAdvanced, DoctypeRadiosMapToStoredChoices) {
    struct Case { int32_t stored; int radio; int32_t written; };
    for (const Case& c : {Case{1, 0, 1}, Case{2, 1, 2}, Case{0, 2, 0}, Case{5, 0, 1}, Case{-3, 0, 1}}) {
        EXPECT_EQ(DoctypeChoiceToRadio(c.stored), c.radio) << c.stored;
        EXPECT_EQ(DoctypeRadioToChoice(c.radio), c.written) << c.stored;
    }
}

// The default names are English, with weekday 0 Monday and month 11 December, so weekday 6 is
// Sunday. 6 January 2002 is a Sunday, so "%a" picks weekdaysShort[6], "Dim", and "%B" picks
// months[0], "Janvier", in the custom language.
TEST(ProjectCustomNames, WeekdaysStartWithMondayAndRoundTrip) {
    CCDBProjectSettings settings;
    CustomDateNames names = ReadCustomDateNames(settings);
    EXPECT_EQ(names.weekdays[0], "Monday");
    EXPECT_EQ(names.months[11], "December");
    names.months[0] = "Janvier";
    names.weekdaysShort[6] = "Dim";
    WriteCustomDateNames(names, settings);
    EXPECT_EQ(settings.GetMonthName(0), "Janvier");
    EXPECT_EQ(settings.GetWeekdayShortName(6), "Dim");
    EXPECT_EQ(settings.FormatDate(kCustomLanguageId, "%B %a", CTime(2002, 1, 6, 12, 0, 0)), "Janvier Dim");
}

// The host keeps its port. The folder runs from the first slash after the host to the last slash,
// and the rest, query or fragment included, is the file. Without a path, folder and file are
// empty. "/shop" with no trailing slash makes "shop" the file. "http:" alone fails yet still fills
// the scheme. A bare name has no scheme or host and is all file.
TEST(SplitUrl, PartsOfAddresses) {
    struct Case { const char* url; bool ok; const char* scheme; const char* host; const char* folder; const char* file; };
    for (const Case& c : {
             Case{"http://www.x.com/site/index.htm?a=1", true, "http", "www.x.com", "/site/", "index.htm?a=1"},
             Case{"http://127.0.0.1:8080/", true, "http", "127.0.0.1:8080", "/", ""},
             Case{"http://x.com", true, "http", "x.com", "", ""},
             Case{"http://x.com/shop", true, "http", "x.com", "/", "shop"},
             Case{"http://x.com/a/#top", true, "http", "x.com", "/a/", "#top"},
             Case{"http:", false, "http", "", "", ""},
             Case{"page.htm", true, "", "", "", "page.htm"},
         }) {
        CString scheme, host, folder, file;
        EXPECT_EQ(SplitUrl(c.url, scheme, host, folder, file), c.ok) << c.url;
        EXPECT_EQ(scheme, c.scheme) << c.url;
        EXPECT_EQ(host, c.host) << c.url;
        EXPECT_EQ(folder, c.folder) << c.url;
        EXPECT_EQ(file, c.file) << c.url;
    }
}

class DeploymentSettings : public testing::Test {
protected:
    TempFolder m_folder;
    // Members are built in declaration order, and this one uses m_folder's path. m_folder must
    // therefore stay declared above it.
    CTestSettingsHives m_hives{m_folder.Path()};
    // No keyring in these tests: remembering falls back to memory.
    CSavedEnvironment m_environment{{"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"}};
    CCDBProject m_project{""};

    void SetUp() override {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        unsetenv("XDG_RUNTIME_DIR");
        // A fixed id is used because encryption and the remembered password are looked up by
        // project id, not kept in m_settings.
        m_project.m_id = "{11111111-2222-3333-4444-555555555555}";
        m_project.m_settings.m_ftpServer = "ftp.example.com";
        m_project.m_settings.m_ftpUser = "web";
        m_project.m_settings.m_ftpFolder = "www";
        m_project.m_settings.m_ftpPort = 21;
    }
};

// Each case starts from a fresh copy of the fixture's id and settings and changes one field. Only
// the remote directory, server, port and user mark the upload target changed. Server and user
// compare with case, so "FTP.example.com" and "Web" count as changes. Password, connections, kind,
// address and active mode do not.
TEST_F(DeploymentSettings, OnlyTheTargetFieldsMarkTheUploadStateStale) {
    struct Case { const char* what; void (*change)(DeploymentRecord&); bool changed; };
    const Case cases[] = {
        {"nothing", [](DeploymentRecord&) {}, false},
        {"password", [](DeploymentRecord& r) { r.password = "new"; }, false},
        {"connections", [](DeploymentRecord& r) { r.connections = 7; }, false},
        {"kind", [](DeploymentRecord& r) { r.toFtp = false; }, false},
        {"address", [](DeploymentRecord& r) { r.websiteUrl = "http://x/"; }, false},
        {"active mode", [](DeploymentRecord& r) { r.activeMode = !r.activeMode; }, false},
        {"remote directory", [](DeploymentRecord& r) { r.remoteDirectory = "public_html"; }, true},
        {"server", [](DeploymentRecord& r) { r.server = "FTP.example.com"; }, true},
        {"port", [](DeploymentRecord& r) { r.port = 2121; }, true},
        {"user", [](DeploymentRecord& r) { r.user = "Web"; }, true},
    };
    for (const Case& c : cases) {
        CCDBProject project{""};
        project.m_id = m_project.m_id;
        project.m_settings = m_project.m_settings;
        DeploymentRecord record = ReadDeployment(project);
        c.change(record);
        EXPECT_EQ(WriteDeployment(record, project).targetChanged, c.changed) << c.what;
    }
}

// Spaces and tabs at both ends of the server and folder are stripped. The port 70000 ends up as
// 65535 and the connection count 0 as 1, so the stored numbers stay within 1 to 65535 and at least
// 1.
TEST_F(DeploymentSettings, TrimsAndHoldsNumbersInRange) {
    DeploymentRecord record = ReadDeployment(m_project);
    record.server = "  ftp.example.com ";
    record.remoteDirectory = " www\t";
    record.port = 70000;
    record.connections = 0;
    TrimDeployment(record);
    WriteDeployment(record, m_project);
    EXPECT_EQ(m_project.m_settings.m_ftpServer, "ftp.example.com");
    EXPECT_EQ(m_project.m_settings.m_ftpFolder, "www");
    EXPECT_EQ(m_project.m_settings.m_ftpPort, 65535);
    EXPECT_EQ(m_project.m_settings.m_uploadConnections, 1);
}

// The encryption choice is kept per project id. An id with nothing stored, such as "{another}",
// reads kTlsRequired. Storing kPlain for this project leaves other ids at that default.
TEST_F(DeploymentSettings, EncryptionIsKeptPerProjectTlsRequiredByDefault) {
    EXPECT_EQ(ReadDeployment(m_project).encryption, FtpEncryption::kTlsRequired);
    DeploymentRecord record = ReadDeployment(m_project);
    record.encryption = FtpEncryption::kPlain;
    WriteDeployment(record, m_project);
    EXPECT_EQ(GetProjectFtpEncryption(m_project.m_id), FtpEncryption::kPlain);
    EXPECT_EQ(GetProjectFtpEncryption("{another}"), FtpEncryption::kTlsRequired);
}

// With no keyring, asking to remember reports kKeyringMissing, and the project is not marked as
// remembering. The password is still kept for the session by project id.
TEST_F(DeploymentSettings, WithoutKeyringThePasswordStaysInMemoryOnly) {
    DeploymentRecord record = ReadDeployment(m_project);
    record.password = "pw-in-memory";
    record.rememberPassword = true;
    EXPECT_EQ(WriteDeployment(record, m_project).password, PasswordKeeping::kKeyringMissing);
    EXPECT_FALSE(GetProjectRemembersFtpPassword(m_project.m_id));
    // The session still knows it, also for a fresh copy of the project (reopened).
    CCDBProject reopened{""};
    // Same id but an emptied stored password, so the password found can only come from the
    // session's memory.
    reopened.m_id = m_project.m_id;
    reopened.m_settings = m_project.m_settings;
    reopened.m_settings.m_ftpPassword.Empty();
    EXPECT_EQ(FindFtpPassword(reopened), "pw-in-memory");
}

}  // namespace
