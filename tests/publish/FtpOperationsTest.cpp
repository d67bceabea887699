// The FTP operations against a pyftpdlib server on 127.0.0.1 (see ftp_test_server.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

#include "publish/FtpOperations.h"
#include "tests/publish/FtpServerFixture.h"

namespace {

// Each test starts with a fresh server on default options, and a root folder that the test fills
// through Root(). Tests that need other server behaviour call StartServer again, which replaces
// that server.
class FtpOperationsTest : public FtpServerFixture {
protected:
    void SetUp() override { StartServer(); }
};

// Takes the names by value and returns them sorted, so a listing whose order the server decides
// can be compared with a fixed vector.
std::vector<CString> Sorted(std::vector<CString> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(FtpOperationsTest, LoginSucceedsOnlyWithTheRightAccountAndAPlainHostName)
{
    // One row per login attempt. Only the first row has the right password, a listening port and a
    // bare host name, so only it expects success.
    struct Case {
        const char* server;
        int port;
        const char* password;
        bool expected;
    } cases[] = {
        {"127.0.0.1", Port(), FtpTestServer::kPassword, true},
        {"127.0.0.1", Port(), "wrong", false},
        {"127.0.0.1", 1, FtpTestServer::kPassword, false},  // nothing listens there
        {"127.0.0.1/x", Port(), FtpTestServer::kPassword, false},
        {"user@127.0.0.1", Port(), FtpTestServer::kPassword, false},
    };
    // Both the login check and the connection check must give the same answer for every row, so
    // neither one accepts a host or password that the other rejects.
    for (const Case& c : cases) {
        EXPECT_EQ(FtpTestLogin(c.server, c.port, kUser, c.password, kPlain), c.expected)
            << c.server << " " << c.password;
        EXPECT_EQ(FtpTestConnection(c.server, c.port, kUser, c.password, kPlain), c.expected) << c.server;
    }
}

TEST_F(FtpOperationsTest, ErrorTextsNeverHoldThePassword)
{
    try {
        // A wrong password must make the constructor throw CInternetException. Reaching the next
        // line fails the test.
        CFtpConnection connection(kServer, Port(), kUser, "wrong-secret", true, kPlain);
        FAIL() << "the login should fail";
    } catch (const CInternetException& error) {
        // The thrown error must not quote the password it was given, neither in what() nor in its
        // formatted message.
        EXPECT_EQ(std::string(error.what()).find("wrong-secret"), std::string::npos) << error.what();
        // An eight-byte buffer checks that GetErrorMessage still reports success when given a
        // small buffer. The strlen check only passes if a terminator falls inside those eight
        // bytes.
        char buffer[8];
        EXPECT_TRUE(error.GetErrorMessage(buffer, sizeof buffer));
        EXPECT_LT(std::strlen(buffer), sizeof buffer);
    }
}

TEST_F(FtpOperationsTest, ChangeOrCreateEntersTheDeepestExistingFolderAndCreatesTheRest)
{
    // Writing a/old.txt makes folder "a" exist, so only b and c must be created. The later Exists
    // check shows the existing contents were left alone.
    Root().Write("a/old.txt", "x");
    auto connection = Connect();
    EXPECT_TRUE(FtpChangeOrCreateDirectory(*connection, "/a/b/c"));
    EXPECT_EQ(connection->GetCurrentDirectory().str(), "/a/b/c");
    EXPECT_TRUE(m_server->Exists("a/b/c"));
    EXPECT_TRUE(m_server->Exists("a/old.txt"));

    // Relative, with backslashes and a final separator: from the current folder.
    EXPECT_TRUE(FtpChangeOrCreateDirectory(*connection, "d\\e\\"));
    EXPECT_EQ(connection->GetCurrentDirectory().str(), "/a/b/c/d/e");
    EXPECT_TRUE(FtpChangeOrCreateDirectory(*connection, "/a"));
    EXPECT_EQ(connection->GetCurrentDirectory().str(), "/a");

    // A file stands where a folder should be.
    Root().Write("blocked", "file");
    // "blocked" is a file, so the path can be neither entered nor created there, and the call
    // reports failure.
    EXPECT_FALSE(FtpChangeOrCreateDirectory(*connection, "/blocked/inner"));
}

TEST_F(FtpOperationsTest, PutAndGetRoundTripWithoutLeavingTemporaryFiles)
{
    // The empty keep.txt makes "site" exist before the uploads.
    Root().Write("site/keep.txt", "");
    // The bytes include a NUL and a byte above 0x7F. A correct round trip shows that the transfer
    // neither stops at the NUL nor alters high bytes.
    std::vector<char> bytes{'a', '\0', 'b', '\xE9'};
    EXPECT_TRUE(FtpPutBuffer(kServer, Port(), kUser, kPassword, "site", "data.bin", bytes, kPlain));
    // The expected string is built with an explicit length of 4, because the literal holds a NUL.
    EXPECT_EQ(Read("site/data.bin"), std::string("a\0b\xE9", 4));
    // The folder is named "/site" here and "site" in the other calls. Both reach the same folder
    // from the login folder used in these tests.
    EXPECT_TRUE(FtpPutString(kServer, Port(), kUser, kPassword, "/site", "page.htm", "caf\xE9", kPlain));
    EXPECT_EQ(Read("site/page.htm"), "caf\xE9");
    // Replacing a file keeps no copy of the transfer beside it.
    EXPECT_TRUE(FtpPutString(kServer, Port(), kUser, kPassword, "site", "page.htm", "new", kPlain));
    EXPECT_EQ(Read("site/page.htm"), "new");
    // After the replacement, only the four entries written or uploaded remain, so no transfer copy
    // is left behind.
    EXPECT_EQ(Root().ListEntries(), "site\nsite/data.bin\nsite/keep.txt\nsite/page.htm\n");

    std::vector<char> got;
    EXPECT_TRUE(FtpGetBuffer(kServer, Port(), kUser, kPassword, "site", "data.bin", got, kPlain));
    EXPECT_EQ(got, bytes);
    // A missing remote file and a missing remote folder both come back as false rather than
    // throwing.
    EXPECT_FALSE(FtpGetBuffer(kServer, Port(), kUser, kPassword, "site", "missing.bin", got, kPlain));
    EXPECT_FALSE(FtpPutString(kServer, Port(), kUser, kPassword, "nowhere", "page.htm", "x", kPlain));
}

TEST_F(FtpOperationsTest, GetTextDecodesTheCodePageAndFailsOnEmptyFiles)
{
    Root().Write("utf8.txt", "caf\xC3\xA9 \xE4\xB8\xAD");
    Root().Write("ansi.txt", "caf\xE9");
    Root().Write("empty.txt", "");
    struct Case {
        const char* name;
        int codePage;
        bool expected;
        const char* text;
    } cases[] = {
        {"utf8.txt", kCodePageUtf8, true, "caf\xE9 ?"},
        {"ansi.txt", kCodePageAnsi, true, "caf\xE9"},
        {"empty.txt", kCodePageUtf8, false, "before"},
        {"missing.txt", kCodePageAnsi, false, "before"},
    };
    for (const Case& c : cases) {
        // The text starts as "before", so the failing rows can show the output was left untouched.
        CString text = "before";
        // The UTF-8 row decodes é and turns the three-byte character into '?'. An empty file
        // counts as a failure, just like a missing one.
        EXPECT_EQ(FtpGetText(kServer, Port(), kUser, kPassword, "", c.name, text, c.codePage, kPlain), c.expected)
            << c.name;
        EXPECT_EQ(text, CString(c.text)) << c.name;
    }
}

TEST_F(FtpOperationsTest, ListingsSeparateFoldersFromFilesAndFollowPatterns)
{
    Root().Write("top/one/deep/leaf/x.txt", "");
    Root().Write("top/two/y.txt", "");
    Root().Write("top/gre1.png", "");
    Root().Write("top/gre2.png", "");
    Root().Write("top/logo.png", "");
    // Write only creates files, so the empty folder is created directly.
    std::filesystem::create_directories(Root() / "empty");

    std::vector<CString> names;
    EXPECT_TRUE(FtpListDirectories(kServer, Port(), kUser, kPassword, "top", names, kPlain));
    EXPECT_EQ(Sorted(names), (std::vector<CString>{"one", "two"}));
    names.clear();
    // A folder with no subfolders gives false, the same as a missing folder.
    EXPECT_FALSE(FtpListDirectories(kServer, Port(), kUser, kPassword, "empty", names, kPlain));
    EXPECT_FALSE(FtpListDirectories(kServer, Port(), kUser, kPassword, "missing", names, kPlain));

    names.clear();
    // The pattern keeps gre1.png and gre2.png and leaves out logo.png.
    EXPECT_TRUE(FtpListFiles(kServer, Port(), kUser, kPassword, "top", names, "gre*.png", kPlain));
    EXPECT_EQ(Sorted(names), (std::vector<CString>{"gre1.png", "gre2.png"}));
    names.clear();
    // Unlike FtpListDirectories, listing files in a missing folder succeeds with no names.
    EXPECT_TRUE(FtpListFiles(kServer, Port(), kUser, kPassword, "missing", names, "*", kPlain));
    EXPECT_TRUE(names.empty());
    // Port 1 has no listener, so here the failure comes from the connection rather than the
    // listing.
    EXPECT_FALSE(FtpListFiles(kServer, 1, kUser, kPassword, "top", names, "*", kPlain));

    std::vector<CString> paths;
    // With depth 2, the folders one and two come first, then one/deep. The leaf sits a level
    // deeper and is left out. The vector is compared unsorted, so this level-by-level order is
    // part of what is checked.
    EXPECT_TRUE(FtpListDirectoryTree(kServer, Port(), kUser, kPassword, "/top", paths, 2, kPlain));
    EXPECT_EQ(paths, (std::vector<CString>{"/top/one", "/top/two", "/top/one/deep"}));
    paths.clear();
    // A relative start folder still yields absolute paths. Depth 5 exceeds the tree, so every
    // folder below top/one is listed.
    EXPECT_TRUE(FtpListDirectoryTree(kServer, Port(), kUser, kPassword, "top/one", paths, 5, kPlain));
    EXPECT_EQ(paths, (std::vector<CString>{"/top/one/deep", "/top/one/deep/leaf"}));
}

TEST_F(FtpOperationsTest, FolderAndFileChangesReportWhatTheServerAccepted)
{
    EXPECT_TRUE(FtpCreateDirectory(kServer, Port(), kUser, kPassword, "made", kPlain));
    EXPECT_TRUE(m_server->Exists("made"));
    // Creating a folder that already exists fails, and so does creating one with an empty name.
    EXPECT_FALSE(FtpCreateDirectory(kServer, Port(), kUser, kPassword, "made", kPlain));
    EXPECT_FALSE(FtpCreateDirectory(kServer, Port(), kUser, kPassword, "", kPlain));
    EXPECT_TRUE(FtpChangeDirectory(kServer, Port(), kUser, kPassword, "made", kPlain));
    // An empty folder name counts as success for a change of folder, yet FtpRemoveDirectory
    // rejects it.
    EXPECT_TRUE(FtpChangeDirectory(kServer, Port(), kUser, kPassword, "", kPlain));
    EXPECT_FALSE(FtpChangeDirectory(kServer, Port(), kUser, kPassword, "missing", kPlain));
    EXPECT_FALSE(FtpRemoveDirectory(kServer, Port(), kUser, kPassword, "", kPlain));
    EXPECT_TRUE(FtpRemoveDirectory(kServer, Port(), kUser, kPassword, "/made", kPlain));
    EXPECT_FALSE(m_server->Exists("made"));

    Root().Write("f/old.txt", "1");
    EXPECT_TRUE(FtpRenameFile(kServer, Port(), kUser, kPassword, "f", "old.txt", "new.txt", kPlain));
    EXPECT_EQ(Read("f/new.txt"), "1");
    // old.txt was already renamed away, so the second rename has no source. Deleting new.txt a
    // second time fails for the same reason.
    EXPECT_FALSE(FtpRenameFile(kServer, Port(), kUser, kPassword, "f", "old.txt", "other.txt", kPlain));
    EXPECT_TRUE(FtpDeleteFile(kServer, Port(), kUser, kPassword, "f", "new.txt", kPlain));
    EXPECT_FALSE(FtpDeleteFile(kServer, Port(), kUser, kPassword, "f", "new.txt", kPlain));
    EXPECT_FALSE(m_server->Exists("f/new.txt"));
}

TEST_F(FtpOperationsTest, NamesWithLineBreaksCannotAddCommands)
{
    Root().Write("victim.txt", "safe");
    // Each name or password carries a line break followed by a second command. Every call must
    // fail, and victim.txt must still hold "safe", so the embedded DELE never ran.
    EXPECT_FALSE(FtpDeleteFile(kServer, Port(), kUser, kPassword, "", "x\r\nDELE victim.txt", kPlain));
    EXPECT_FALSE(FtpPutString(kServer, Port(), kUser, kPassword, "", "x\nDELE victim.txt", "bad", kPlain));
    EXPECT_FALSE(FtpCreateDirectory(kServer, Port(), kUser, kPassword, "d\r\nDELE victim.txt", kPlain));
    EXPECT_FALSE(FtpTestLogin(kServer, Port(), kUser, CString(kPassword) + "\r\nDELE victim.txt", kPlain));
    EXPECT_EQ(Read("victim.txt"), "safe");
}

TEST_F(FtpOperationsTest, DeleteFilesExceptKeepsTheListedNamesWhateverTheirCase)
{
    Root().Write("img/gre1.png", "1");
    Root().Write("img/gre2.png", "2");
    Root().Write("img/logo.png", "3");
    // The prefix "gre" and suffix ".png" select gre1.png and gre2.png. "GRE1.PNG" on the keep list
    // matches gre1.png despite its case, so only gre2.png is deleted. logo.png lacks the prefix
    // and stays.
    EXPECT_TRUE(FtpDeleteFilesExcept(kServer, Port(), kUser, kPassword, "img", "gre", ".png", {"GRE1.PNG"}, kPlain));
    EXPECT_EQ(Root().ListEntries(), "img\nimg/gre1.png\nimg/logo.png\n");

    // The login folder when no folder is named; a folder that cannot be entered deletes nothing.
    Root().Write("gre3.png", "4");
    // A folder that cannot be entered still returns true, and gre3.png in the login folder
    // survives.
    EXPECT_TRUE(FtpDeleteFilesExcept(kServer, Port(), kUser, kPassword, "missing", "gre", ".png", {}, kPlain));
    EXPECT_TRUE(m_server->Exists("gre3.png"));
    EXPECT_TRUE(FtpDeleteFilesExcept(kServer, Port(), kUser, kPassword, "", "gre", ".png", {}, kPlain));
    EXPECT_FALSE(m_server->Exists("gre3.png"));
    // An unreachable server is the case that returns false.
    EXPECT_FALSE(FtpDeleteFilesExcept(kServer, 1, kUser, kPassword, "", "gre", ".png", {}, kPlain));
}

TEST_F(FtpOperationsTest, PutFileRetryCreatesTheFolderAndLandsInTheDeepestOneItCouldEnter)
{
    TempFolder local;
    std::string content(100000, 'x');
    std::string path = local.Write("page.htm", content);
    // The upload creates /site/sub, which did not exist before.
    EXPECT_TRUE(FtpPutFileRetry(kServer, Port(), kUser, kPassword, path.c_str(), "/site/sub", "page.htm", kPlain));
    EXPECT_TRUE(Read("site/sub/page.htm") == content);

    // site/blocked is a file, so /site/blocked/x cannot be entered. The upload lands in /site, the
    // deepest folder that could be entered, and still reports success.
    Root().Write("site/blocked", "file");
    EXPECT_TRUE(
        FtpPutFileRetry(kServer, Port(), kUser, kPassword, path.c_str(), "/site/blocked/x", "deep.htm", kPlain));
    EXPECT_TRUE(m_server->Exists("site/deep.htm"));

    EXPECT_FALSE(FtpPutFileRetry(kServer, Port(), kUser, kPassword, (local / "missing.htm").c_str(), "site", "m.htm",
                                 kPlain));
    // The arguments differ from FtpPutString: the content comes before the folder and the name.
    EXPECT_TRUE(FtpPutStringRetry(kServer, Port(), kUser, kPassword, "text", "other/place", "t.txt", kPlain));
    EXPECT_EQ(Read("other/place/t.txt"), "text");
}

TEST_F(FtpOperationsTest, PutRetriesAfterRefusalsUpToFiveAttempts)
{
    struct Case {
        const char* refusals;
        bool expected;
    } cases[] = {{"4", true}, {"5", false}};
    for (const Case& c : cases) {
        // The server refuses the first N STOR commands. With 4 refusals the fifth attempt
        // succeeds. With 5 refusals every attempt is used up, so there are at most five tries.
        StartServer({"--refuse-stor", c.refusals});
        EXPECT_EQ(FtpPutStringRetry(kServer, Port(), kUser, kPassword, "text", "", "t.txt", kPlain), c.expected)
            << c.refusals;
        EXPECT_EQ(m_server->Exists("t.txt"), c.expected) << c.refusals;
    }
}

TEST_F(FtpOperationsTest, ADroppedTransferLeavesTheOldCopyWhole)
{
    // The server drops each STOR after 65536 bytes, well short of the 1 MiB file.
    StartServer({"--drop-stor-after", "65536"});
    Root().Write("site/page.htm", "old copy");
    TempFolder local;
    std::string path = local.Write("page.htm", std::string(1 << 20, 'n'));

    EXPECT_FALSE(FtpPutFileRetry(kServer, Port(), kUser, kPassword, path.c_str(), "site", "page.htm", kPlain));
    EXPECT_TRUE(Read("site/page.htm") == "old copy");

    auto connection = Connect();
    std::atomic<bool> abort{false};
    // Called directly, FtpUploadFile throws on the dropped transfer, where the retry wrapper above
    // returned false.
    EXPECT_THROW(FtpUploadFile(abort, 0, *connection, "/site", "page.htm", path.c_str(), true), CInternetException);
    EXPECT_TRUE(Read("site/page.htm") == "old copy");
    EXPECT_EQ(Root().ListEntries(), "site\nsite/page.htm\n");  // the partial copy is gone too
}

TEST_F(FtpOperationsTest, UploadFileSendsTheWholeFileAndAnAbortLeavesNothingBehind)
{
    TempFolder local;
    std::string path = local.Write("big.bin", std::string(1 << 20, 'b'));
    std::atomic<bool> abort{false};
    {
        auto connection = Connect();
        // The 1 MiB file, 1048576 bytes, arrives whole in a folder this call created.
        EXPECT_TRUE(FtpUploadFile(abort, 0, *connection, "/up/sub", "big.bin", path.c_str(), true));
        EXPECT_EQ(Read("up/sub/big.bin").size(), 1u << 20);
        // A missing local file gives false on the same open connection.
        EXPECT_FALSE(FtpUploadFile(abort, 0, *connection, "/up/sub", "m.bin", (local / "missing").c_str(), false));
    }

    // Larger than what the socket buffers hold, sent slowly, so the abort comes mid-file.
    std::string large = local.Write("large.bin", std::string(32 << 20, 'l'));
    // Each StartServer gives a new server and port, so the connection is opened after it.
    StartServer({"--read-limit", "4194304"});
    auto connection = Connect();
    // Polls every 10 ms, at most 1000 times, for the temporary name of large.bin on the server,
    // then sets the abort flag. The flag is set even if that name never appears.
    std::thread aborter([&] {
        // Abort once the transfer is under way on the server.
        for (int i = 0; i < 1000 && !m_server->Exists(CFtpConnection::TemporaryName("large.bin").c_str()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        abort = true;
    });
    // An aborted upload returns false.
    EXPECT_FALSE(FtpUploadFile(abort, 1, *connection, "", "large.bin", large.c_str(), false));
    // The thread is joined before the listing is checked, so the flag has been set. An empty root
    // shows that neither the temporary copy nor the final name is left.
    aborter.join();
    EXPECT_EQ(Root().ListEntries(), "");
}

TEST_F(FtpOperationsTest, ActiveModeConnectionsTransferToo)
{
    // EXPECT_TRUE does not return on failure, so the saved passive setting is always restored
    // before the test ends.
    bool saved = g_ftpPassiveMode;
    g_ftpPassiveMode = false;
    EXPECT_TRUE(FtpPutString(kServer, Port(), kUser, kPassword, "", "active.txt", "a", kPlain));
    std::vector<CString> names;
    EXPECT_TRUE(FtpListFiles(kServer, Port(), kUser, kPassword, "", names, "*", kPlain));
    g_ftpPassiveMode = saved;
    EXPECT_EQ(names, (std::vector<CString>{"active.txt"}));
}

TEST_F(FtpOperationsTest, RefusalsOnAnOpenConnectionAreReportedAndTheLoginIsKept)
{
    TempFolder logFolder;
    // The command log lets the test count logins after all the steps have run.
    StartServer({"--command-log", logFolder / "commands.log"});
    Root().Write("f/old.txt", "1");
    Root().Write("f/keep.txt", "2");
    auto connection = Connect();
    struct Step {
        const char* what;
        std::function<bool(CFtpConnection&)> run;
        bool expected;
    } steps[] = {
        {"enter a missing folder", [](CFtpConnection& c) { return c.SetCurrentDirectory("/missing"); }, false},
        {"create", [](CFtpConnection& c) { return c.CreateDirectory("/made"); }, true},
        {"create again", [](CFtpConnection& c) { return c.CreateDirectory("/made"); }, false},
        {"enter", [](CFtpConnection& c) { return c.SetCurrentDirectory("made"); }, true},
        {"rename a missing file", [](CFtpConnection& c) { return c.Rename("/f/missing.txt", "/f/x.txt"); }, false},
        {"rename into a missing folder", [](CFtpConnection& c) { return c.Rename("/f/keep.txt", "/no/x.txt"); }, false},
        {"rename", [](CFtpConnection& c) { return c.Rename("/f/old.txt", "/f/new.txt"); }, true},
        {"delete a missing file", [](CFtpConnection& c) { return c.Remove("/f/old.txt"); }, false},
        {"delete", [](CFtpConnection& c) { return c.Remove("/f/new.txt"); }, true},
        {"remove a missing folder", [](CFtpConnection& c) { return c.RemoveDirectory("/missing"); }, false},
        {"remove", [](CFtpConnection& c) { return c.RemoveDirectory("/made"); }, true},
    };
    for (const Step& step : steps)
        EXPECT_EQ(step.run(*connection), step.expected) << step.what;
    // The current folder stays /made, set by the "enter" step, even after "remove" takes the
    // folder away.
    EXPECT_EQ(connection->GetCurrentDirectory().str(), "/made");
    EXPECT_EQ(Root().ListEntries(), "f\nf/keep.txt\n");
    std::vector<std::string> commands = FtpTestServer::ReadCommandLog(logFolder / "commands.log");
    // A single USER command shows that no refusal made the connection log in again.
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "USER"), 1) << "a refusal cost a new login";
}

TEST_F(FtpOperationsTest, EachFileOnAnOpenConnectionCostsOneTransferASizeCheckAndOneRename)
{
    using Commands = std::vector<std::string>;
    struct Case {
        std::vector<std::string> options;
        Commands perFile;
    } cases[] = {
        {{}, {"EPSV", "STOR", "SIZE", "RNFR", "RNTO"}},
        // Without SIZE in its features the server is not asked; one that announces SIZE but
        // refuses it on the first file is not asked again.
        {{"--hide-feat", "SIZE"}, {"EPSV", "STOR", "RNFR", "RNTO"}},
        {{"--refuse-size"}, {"EPSV", "STOR", "RNFR", "RNTO"}},
    };
    for (const Case& c : cases) {
        TempFolder logFolder;
        std::string log = logFolder / "commands.log";
        std::vector<std::string> options = c.options;
        options.insert(options.end(), {"--command-log", log});
        StartServer(options);
        TempFolder local;
        std::string path = local.Write("page.htm", std::string(5000, 'p'));
        Root().Write("site/page0.htm", "old copy");
        auto connection = Connect();
        std::atomic<bool> abort{false};
        // page0 goes first and is left out of the count. This keeps the login and the one-time
        // commands out of the per-file totals. In the --refuse-size row, it is also the file whose
        // refused SIZE stops later SIZE checks.
        ASSERT_TRUE(FtpUploadFile(abort, 0, *connection, "/site", "page0.htm", path.c_str(), true));
        size_t before = FtpTestServer::ReadCommandLog(log).size();
        constexpr int kFiles = 5;
        for (int i = 1; i <= kFiles; ++i) {
            CString name("page" + std::to_string(i) + ".htm");
            ASSERT_TRUE(FtpUploadFile(abort, 0, *connection, "/site", name, path.c_str(), false));
        }
        Commands commands = FtpTestServer::ReadCommandLog(log);
        // The loop adds exactly perFile.size() commands per file. For the four-command rows, that
        // is 4 × 5 = 20.
        EXPECT_EQ(commands.size() - before, c.perFile.size() * kFiles) << c.perFile.size();
        // The last file's commands match perFile in order.
        EXPECT_EQ(Commands(commands.end() - static_cast<long>(c.perFile.size()), commands.end()), c.perFile);
        // page0 replaced "old copy" with the 5000-byte upload.
        EXPECT_EQ(Read("site/page0.htm").size(), 5000u);
        EXPECT_EQ(Read("site/page5.htm").size(), 5000u);
    }
}

TEST_F(FtpOperationsTest, ServersThatWillNotRenameOverAFileStillGetItReplaced)
{
    // This server refuses to rename onto an existing name. a.htm and b.htm exist beforehand, and
    // c.htm does not.
    StartServer({"--no-rename-over"});
    Root().Write("site/a.htm", "old a");
    Root().Write("site/b.htm", "old b");
    TempFolder local;
    std::string path = local.Write("new.htm", "new copy");
    auto connection = Connect();
    std::atomic<bool> abort{false};
    // The same connection carries on after the refused rename.
    for (const char* name : {"a.htm", "b.htm", "c.htm"})
        EXPECT_TRUE(FtpUploadFile(abort, 0, *connection, "/site", name, path.c_str(), true)) << name;
    EXPECT_EQ(Read("site/a.htm"), "new copy");
    EXPECT_EQ(Read("site/b.htm"), "new copy");
    // No set-aside or transfer copy remains beside the three files.
    EXPECT_EQ(Root().ListEntries(), "site\nsite/a.htm\nsite/b.htm\nsite/c.htm\n");
}

TEST_F(FtpOperationsTest, ARefusedRenameOfTheUploadedCopyLeavesTheServersFileAlone)
{
    // RNFR is refused, so the uploaded copy cannot be renamed into place. The upload fails, a.htm
    // keeps its old text, and no extra entry remains.
    StartServer({"--refuse-rnfr", "--no-rename-over"});
    Root().Write("site/a.htm", "old a");
    TempFolder local;
    std::string path = local.Write("new.htm", "new copy");
    auto connection = Connect();
    std::atomic<bool> abort{false};
    EXPECT_FALSE(FtpUploadFile(abort, 0, *connection, "/site", "a.htm", path.c_str(), true));
    EXPECT_EQ(Read("site/a.htm"), "old a");
    EXPECT_EQ(Root().ListEntries(), "site\nsite/a.htm\n");
}

TEST(WideToBytes, ConvertsToTheCodePage)
{
    std::vector<char> bytes;
    // A length of -1 converts the whole string. é becomes two UTF-8 bytes and the CJK character
    // becomes three.
    EXPECT_TRUE(WideToUtf8Bytes(bytes, L"caf\u00e9\u4e2d", -1));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "caf\xC3\xA9\xE4\xB8\xAD");
    // The length 6 covers "caf", é, the CJK character and the euro sign. They become 0xE9, '?' and
    // 0x80 respectively.
    EXPECT_TRUE(WideToAnsiBytes(bytes, L"caf\u00e9\u4e2d\u20ac", 6));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "caf\xE9?\x80");
    // An empty input succeeds and leaves the vector empty, replacing the bytes from the previous
    // call.
    EXPECT_TRUE(WideToAnsiBytes(bytes, L"", 0));
    EXPECT_TRUE(bytes.empty());
    // Asked for code page 437, the conversion reports failure.
    EXPECT_FALSE(WideToBytes(bytes, L"x", 1, 437));
}

}  // namespace
