// The Deployment page's connection test against a real FTP server rooted at a folder D and a web
// server that serves D/www, both on 127.0.0.1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/StringTable.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "project/ConnectionTest.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBProject.h"
#include "tests/publish/FtpTestServer.h"
#include "tests/support/ServerProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace msgbox;

// Answers the questions in turn by the string they start with, and notes every text shown.
class ScriptedUi : public CConnectionTestUi {
public:
    std::map<unsigned, int> answers;  // string id -> answer; unlisted questions get IDOK
    std::vector<unsigned> shown;      // string ids of the texts shown, in order
    int passwordQuestions = 0;
    CString typedPassword;
    std::vector<CString> texts;

    // Returning false when nothing was typed is how the connection test sees a cancelled prompt;
    // the typed text is handed back unchanged, surrounding spaces included.
    bool AskPassword(const CString&, CString& password) override {
        ++passwordQuestions;
        password = typedPassword;
        return !typedPassword.IsEmpty();
    }
    // Each listed string is cut at its first '%', so a message built from a format string still
    // matches by its fixed start. The ids are tried in list order and the first match wins, and
    // only that id is noted. An answer comes from the answers map or is IDOK. A text that matches
    // none fails the test and is answered IDCANCEL.
    int Message(const CString& text, unsigned) override {
        texts.push_back(text);
        for (unsigned id : {13660u, 13661u, 13663u, 13664u, 13665u, 13666u, 13667u, 13668u, 13669u, 13670u}) {
            CString start = LoadStringById(id);
            if (const int mark = start.Find('%'); mark >= 0) start = start.Left(mark);
            if (text.Left(start.GetLength()) == start) {
                shown.push_back(id);
                auto answer = answers.find(id);
                return answer != answers.end() ? answer->second : IDOK;
            }
        }
        ADD_FAILURE() << "unexpected message: " << text.c_str();
        return IDCANCEL;
    }
};

// Directories are listed as well as files, by path relative to the folder; comparing the sets
// before and after a run shows whether the test left anything on the server.
std::set<std::string> FilesBelow(const fs::path& folder) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files.insert(fs::relative(entry.path(), folder).string());
    return files;
}

class ConnectionTestFixture : public testing::Test {
protected:
    FtpTestServer m_ftp;
    std::unique_ptr<CServerProcess> m_web;
    CCDBProject m_project{""};
    DeploymentRecord m_record;
    ScriptedUi m_ui;

    void SetUp() override {
        const fs::path www = fs::path(m_ftp.Root().Path()) / "www";
        fs::create_directories(www);
        std::ofstream(www / "index.html") << "<html><body>Welcome</body></html>";
        fs::create_directories(fs::path(m_ftp.Root().Path()) / "logs");
        // The web server runs as a separate python3 process given the script and the www folder;
        // its port is read back below.
        m_web = std::make_unique<CServerProcess>(
            std::vector<std::string>{"/usr/bin/python3", HTTP_TEST_SERVER_SCRIPT, www.string()}, "web test server");

        CCDBBase* start = m_project.m_root.AddChild(new CCDBDoc("Home"));
        start->SetFilename("index.htm");
        m_project.m_root.AddChild(new CCDBDoc("About"))->SetFilename("about.htm");
        m_project.SetStartPage(start);

        m_record.server = "127.0.0.1";
        m_record.port = m_ftp.Port();
        m_record.user = FtpTestServer::kUser;
        m_record.password = FtpTestServer::kPassword;
        // The website address has no scheme, only host, port and a slash.
        m_record.websiteUrl = CString::Formatted("127.0.0.1:%d/", m_web->Port());
        m_record.encryption = FtpEncryption::kPlain;  // the test server has no TLS
        // These answers take the search all the way through, including the rename; ids not listed
        // get IDOK.
        m_ui.answers = {{13664, IDYES}, {13666, IDOK}, {13668, IDOK}, {13670, IDYES}};
    }
};

// Starting with no remote directory and a start page named index.htm, the test is expected to
// settle on "www" and rename the start page to the index.html that the web server serves.
TEST_F(ConnectionTestFixture, FindsTheServedFolderAndTheStartFileAndLeavesNothingBehind) {
    const std::set<std::string> before = FilesBelow(m_ftp.Root().Path());
    CConnectionTest test(m_project, m_record, m_ui);
    test.Run();

    EXPECT_EQ(m_ui.shown, (std::vector<unsigned>{13664, 13665, 13666, 13668, 13670, 13661}));
    EXPECT_EQ(m_record.remoteDirectory, "www");
    EXPECT_TRUE(test.Passed());
    EXPECT_TRUE(test.StartNameChanged());
    EXPECT_EQ(m_project.FindStartPage()->GetFilename(), "index.html");
    EXPECT_NE(m_ui.texts.back().Find(LoadStringById(13693)), -1) << "the report names plain FTP";
    // Whatever test files the run uploaded are gone again, so the server tree matches the one
    // taken before Run.
    EXPECT_EQ(FilesBelow(m_ftp.Root().Path()), before);
    // The record already holds the password, so no prompt appears.
    EXPECT_EQ(m_ui.passwordQuestions, 0);
}

// Each case declines or refuses at a different step of the same sequence; each ends with the test
// failed and the start name unchanged.
TEST_F(ConnectionTestFixture, AnswersThatEndOrChangeTheTest) {
    struct Case {
        const char* what;
        std::map<unsigned, int> answers;
        std::vector<unsigned> shown;
        bool passed;
        const char* startName;
    };
    const Case cases[] = {
        {"website check declined", {{13664, IDNO}}, {13664}, false, "index.htm"},
        // The detection still runs, in the account's top folder, which the web server does not serve.
        {"search declined", {{13664, IDYES}, {13666, IDCANCEL}}, {13664, 13665, 13666, 13667}, false, "index.htm"},
        {"found folder refused", {{13664, IDYES}, {13666, IDOK}, {13668, IDCANCEL}},
         {13664, 13665, 13666, 13668, 13669}, false, "index.htm"},
        {"rename declined", {{13664, IDYES}, {13666, IDOK}, {13668, IDOK}, {13670, IDNO}},
         {13664, 13665, 13666, 13668, 13670}, false, "index.htm"},
    };
    for (const Case& c : cases) {
        // m_record and m_project are shared by the cases, so the start name and the found remote
        // directory are reset before each run; a fresh ScriptedUi keeps the noted ids apart.
        m_project.FindStartPage()->SetFilename("index.htm");
        m_record.remoteDirectory.Empty();
        ScriptedUi ui;
        ui.answers = c.answers;
        CConnectionTest test(m_project, m_record, ui);
        test.Run();
        EXPECT_EQ(ui.shown, c.shown) << c.what;
        EXPECT_EQ(test.Passed(), c.passed) << c.what;
        EXPECT_EQ(m_project.FindStartPage()->GetFilename(), c.startName) << c.what;
    }
}

// With "www" already set and the start page already named index.html, only the first and the last
// message appear, so no search runs.
TEST_F(ConnectionTestFixture, KnownRemoteDirectoryPassesWithoutSearch) {
    m_record.remoteDirectory = "www";
    m_project.FindStartPage()->SetFilename("index.html");
    CConnectionTest test(m_project, m_record, m_ui);
    test.Run();
    EXPECT_EQ(m_ui.shown, (std::vector<unsigned>{13664, 13661}));
    EXPECT_TRUE(test.Passed());
    EXPECT_FALSE(test.StartNameChanged());
}

// About, child 1, already uses index.html, so the start page keeps index.htm and no rename is
// offered, even though the served file is index.html.
TEST_F(ConnectionTestFixture, NoQuestionWhenAnotherDocumentHasTheFoundName) {
    m_record.remoteDirectory = "www";
    m_project.m_root.GetChild(1)->SetFilename("index.html");
    CConnectionTest test(m_project, m_record, m_ui);
    test.Run();
    EXPECT_EQ(m_ui.shown, (std::vector<unsigned>{13664, 13661}));
    EXPECT_EQ(m_project.FindStartPage()->GetFilename(), "index.htm");
}

// Both a wrong password and required TLS against a server without it end after a single message,
// before any website check.
TEST_F(ConnectionTestFixture, LoginFailuresEndTheTest) {
    struct Case { const char* what; const char* password; FtpEncryption encryption; };
    for (const Case& c : {Case{"wrong password", "wrong", FtpEncryption::kPlain},
                          Case{"TLS required of a server without it", FtpTestServer::kPassword,
                               FtpEncryption::kTlsRequired}}) {
        ScriptedUi ui;
        m_record.password = c.password;
        m_record.encryption = c.encryption;
        CConnectionTest test(m_project, m_record, ui);
        test.Run();
        EXPECT_EQ(ui.shown, (std::vector<unsigned>{13660})) << c.what;
        EXPECT_FALSE(test.Passed());
    }
}

// The record has no password, so the prompt is used; the typed text has a space on each side and
// the login still succeeds.
TEST_F(ConnectionTestFixture, AskedPasswordIsUsedButNotKept) {
    m_record.password.Empty();
    m_record.remoteDirectory = "www";
    m_project.FindStartPage()->SetFilename("index.html");
    m_ui.typedPassword = CString(" ") + FtpTestServer::kPassword + " ";
    CConnectionTest test(m_project, m_record, m_ui);
    test.Run();
    EXPECT_EQ(m_ui.passwordQuestions, 1);
    EXPECT_TRUE(test.Passed());
    // The typed password served this run only and is not written back to the record.
    EXPECT_EQ(m_record.password, "");

    ScriptedUi cancelled;  // no password typed: the prompt was cancelled
    CConnectionTest again(m_project, m_record, cancelled);
    again.Run();
    // A cancelled prompt ends the test without showing any message.
    EXPECT_TRUE(cancelled.shown.empty());
}

// The server has no TLS, so "when offered" falls back to plain FTP, and the final report carries
// string 13692 where the plain setting gave 13693.
TEST_F(ConnectionTestFixture, TlsWhenOfferedReportsThePlainConnection) {
    m_record.remoteDirectory = "www";
    m_record.encryption = FtpEncryption::kTlsWhenOffered;
    m_project.FindStartPage()->SetFilename("index.html");
    CConnectionTest test(m_project, m_record, m_ui);
    test.Run();
    ASSERT_TRUE(test.Passed());
    EXPECT_NE(m_ui.texts.back().Find(LoadStringById(13692)), -1);
}

TEST_F(ConnectionTestFixture, TestFileNamesCountUp) {
    // The file name carries a number that the next call raises by one, so the two calls here
    // differ by exactly 1.
    const CString first = CConnectionTest::NextTestFileName();
    int number = 0;
    ASSERT_EQ(std::sscanf(first.c_str(), "cv_testfile_tmp_%d.htm", &number), 1);
    EXPECT_EQ(CConnectionTest::NextTestFileName(), CString::Formatted("cv_testfile_tmp_%d.htm", number + 1));
}

// A failed upload during the start-name detection: what was stored goes again.
TEST(ConnectionTestCleanup, FailedCandidateUploadLeavesNoFiles) {
    // The server is started with an option that makes it refuse the upload of index.html.
    FtpTestServer ftp({"--stor-replies", "index.html=550+"});
    std::filesystem::create_directories(std::filesystem::path(ftp.Root().Path()) / "www");
    const std::set<std::string> before = FilesBelow(ftp.Root().Path());
    CCDBProject project{""};
    CCDBBase* start = project.m_root.AddChild(new CCDBDoc("Home"));
    start->SetFilename("index.htm");
    project.SetStartPage(start);
    DeploymentRecord record;
    record.server = "127.0.0.1";
    record.port = ftp.Port();
    record.user = FtpTestServer::kUser;
    record.remoteDirectory = "www";
    record.websiteUrl = "http://127.0.0.1:9/";
    record.encryption = FtpEncryption::kPlain;
    ScriptedUi ui;
    CConnectionTest test(project, record, ui);
    CString name;
    // DetectStartFileName is called directly with the password. It reports failure, and the files
    // it had already stored are removed again.
    EXPECT_FALSE(test.DetectStartFileName(FtpTestServer::kPassword, name));
    EXPECT_EQ(FilesBelow(ftp.Root().Path()), before);
}

}  // namespace
