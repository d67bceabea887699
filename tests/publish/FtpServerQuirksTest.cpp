// What real servers do to an upload and a listing, injected into pyftpdlib (ftp_test_server.py):
// renames they refuse, copies they cut short, names in UTF-8 or in bytes, listings with names
// that climb out of the folder, and listings or files too large for memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "publish/FtpOperations.h"
#include "tests/publish/FtpServerFixture.h"
#include "tests/support/TempFolder.h"

namespace {

class FtpServerQuirksTest : public FtpServerFixture {
protected:
    // The server logs every command with its argument.
    void StartServer(std::vector<std::string> options)
    {
        m_log = m_logFolder / ("commands" + std::to_string(++m_servers) + ".log");
        options.insert(options.end(), {"--command-log", m_log, "--log-arguments"});
        FtpServerFixture::StartServer(options);
    }
    std::vector<std::string> Commands() const { return FtpTestServer::ReadCommandLog(m_log); }
    long CountCommands(const std::string& prefix) const
    {
        auto commands = Commands();
        return std::count_if(commands.begin(), commands.end(),
                             [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    }

    TempFolder m_logFolder;
    TempFolder m_local;
    std::string m_log;
    int m_servers = 0;
};

TEST_F(FtpServerQuirksTest, AFileThatCannotBeReplacedKeepsItsLiveCopy)
{
    std::string path = m_local.Write("new.htm", "new copy");
    struct Case {
        const char* what;
        std::vector<std::string> options;
        const char* setUp;  // "folder": a folder of the file's name; "aside": an old set-aside copy
        bool replaced;
        const char* refusal;
    } cases[] = {
        // The server will not rename over a file: the old copy goes aside, and is deleted only once
        // the new one stands in its place.
        {"no rename over a file", {"--no-rename-over"}, "", true, ""},
        {"a set-aside copy of an interrupted run", {"--no-rename-over"}, "aside", true, ""},
        // Nor will it rename the upload into place at all: the old copy comes back.
        {"no rename of the upload", {"--no-rename-over", "--refuse-rnto-from-upload"}, "", false, "RNTO 553"},
        {"the name is a folder", {"--no-rename-over"}, "folder", false, "RNTO 550"},
    };
    for (const Case& c : cases) {
        StartServer(c.options);
        const std::string setUp = c.setUp;
        if (setUp == "folder")
            Root().Write("site/a.htm/inside.txt", "kept");
        else
            Root().Write("site/a.htm", "old copy");
        if (setUp == "aside")
            Root().Write("site/.a.htm.previous", "older copy");
        auto connection = Connect();
        std::atomic<bool> abort{false};
        EXPECT_EQ(FtpUploadFile(abort, 0, *connection, "/site", "a.htm", path.c_str(), true), c.replaced) << c.what;
        EXPECT_EQ(connection->GetRepeatableFailure().str(), c.refusal) << c.what;
        if (setUp == "folder") {
            EXPECT_EQ(Root().ListEntries(), "site\nsite/a.htm\nsite/a.htm/inside.txt\n") << c.what;
        } else {
            EXPECT_EQ(Read("site/a.htm"), c.replaced ? "new copy" : "old copy") << c.what;
            EXPECT_EQ(Root().ListEntries(), "site\nsite/a.htm\n") << c.what;
        }
        EXPECT_EQ(CountCommands("DELE /site/a.htm"), 0) << c.what << ": the live name was never deleted";
    }
}

TEST_F(FtpServerQuirksTest, AShortCopyNeverTakesThePlaceOfTheLiveFile)
{
    // The server answers 226 but keeps only the first 1000 bytes, as a quota or a middlebox would.
    StartServer({"--truncate-stor", "a.htm=1000"});
    Root().Write("site/a.htm", "old copy");
    std::string path = m_local.Write("a.htm", std::string(5000, 'n'));
    auto connection = Connect();
    std::atomic<bool> abort{false};
    EXPECT_FALSE(FtpUploadFile(abort, 0, *connection, "/site", "a.htm", path.c_str(), true));
    EXPECT_EQ(connection->GetRepeatableFailure().str(), "SIZE 1000 of 5000");
    EXPECT_EQ(Read("site/a.htm"), "old copy");
    EXPECT_EQ(Root().ListEntries(), "site\nsite/a.htm\n");
    // Other files on the same connection still arrive whole.
    EXPECT_TRUE(FtpUploadFile(abort, 0, *connection, "/site", "b.htm", path.c_str(), false));
    EXPECT_EQ(Read("site/b.htm").size(), 5000u);
}

TEST_F(FtpServerQuirksTest, NamesAreUtf8OnServersThatSayUtf8AndBytesElsewhere)
{
    struct Case {
        const char* what;
        std::vector<std::string> options;
        bool utf8;
        const char* cafeAcute;  // how the server stores "café.htm"
        const char* cafeGrave;  // and "cafè.htm"
    } cases[] = {
        {"UTF-8 server", {}, true, "caf\xC3\xA9.htm", "caf\xC3\xA8.htm"},
        {"server without UTF8", {"--hide-feat", "UTF8", "--unicode-errors", "surrogateescape"}, false, "caf\xE9.htm",
         "caf\xE8.htm"},
    };
    std::string acute = m_local.Write("acute.htm", "acute");
    std::string grave = m_local.Write("grave.htm", "grave");
    for (const Case& c : cases) {
        StartServer(c.options);
        auto connection = Connect();
        EXPECT_EQ(connection->UsesUtf8Names(), c.utf8) << c.what;
        EXPECT_EQ(CountCommands("OPTS UTF8 ON"), c.utf8 ? 1 : 0) << c.what;
        std::atomic<bool> abort{false};
        ASSERT_TRUE(FtpUploadFile(abort, 0, *connection, "/f\xFChrung", "caf\xE9.htm", acute.c_str(), true)) << c.what;
        ASSERT_TRUE(FtpUploadFile(abort, 0, *connection, "/f\xFChrung", "caf\xE8.htm", grave.c_str(), false)) << c.what;
        std::string folder = c.utf8 ? "f\xC3\xBChrung" : "f\xFChrung";
        EXPECT_EQ(Read(folder + "/" + c.cafeAcute), "acute") << c.what;
        EXPECT_EQ(Read(folder + "/" + c.cafeGrave), "grave") << c.what;

        std::vector<CString> names;
        EXPECT_TRUE(FtpListFiles(kServer, Port(), kUser, kPassword, "/f\xFChrung", names, "caf*", kPlain));
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<CString>{"caf\xE8.htm", "caf\xE9.htm"})) << c.what;
        std::vector<char> bytes;
        EXPECT_TRUE(FtpGetBuffer(kServer, Port(), kUser, kPassword, "/f\xFChrung", "caf\xE9.htm", bytes, kPlain));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "acute") << c.what;
        EXPECT_TRUE(FtpDeleteFile(kServer, Port(), kUser, kPassword, "/f\xFChrung", "caf\xE8.htm", kPlain)) << c.what;
        EXPECT_FALSE(m_server->Exists(folder + "/" + c.cafeGrave)) << c.what;
    }

    // A name that program text cannot hold is not listed: no command could address it.
    StartServer({});
    Root().Write("\xE4\xB8\xAD.htm", "");
    Root().Write("plain.htm", "");
    std::vector<CString> names;
    EXPECT_TRUE(FtpListFiles(kServer, Port(), kUser, kPassword, "", names, "*", kPlain));
    EXPECT_EQ(names, (std::vector<CString>{"plain.htm"}));
}

TEST_F(FtpServerQuirksTest, ListedNamesThatClimbOutAreDropped)
{
    // The server adds "../x", "/etc/x", "sub/../../x", "..\x", ".." and "." to every listing,
    // as folders; once in the machine form, once in the plain form.
    for (bool machineForm : {true, false}) {
        std::vector<std::string> options{"--inject-listing"};
        if (!machineForm)
            options.push_back("--no-mlsd");
        StartServer(options);
        Root().Write("top/sub/deep/x.txt", "");
        Root().Write("top/gone.txt", "");
        Root().Write("top/keep.txt", "");
        const char* form = machineForm ? "MLSD" : "LIST";

        std::vector<CString> names;
        EXPECT_TRUE(FtpListDirectories(kServer, Port(), kUser, kPassword, "top", names, kPlain));
        EXPECT_EQ(names, (std::vector<CString>{"sub"})) << form;
        std::vector<CString> paths;
        EXPECT_TRUE(FtpListDirectoryTree(kServer, Port(), kUser, kPassword, "/top", paths, 3, kPlain));
        EXPECT_EQ(paths, (std::vector<CString>{"/top/sub", "/top/sub/deep"})) << form;
        EXPECT_TRUE(FtpDeleteFilesExcept(kServer, Port(), kUser, kPassword, "top", "", "", {"keep.txt"}, kPlain));
        EXPECT_EQ(Root().ListEntries(), "top\ntop/keep.txt\ntop/sub\ntop/sub/deep\ntop/sub/deep/x.txt\n") << form;

        for (const std::string& line : Commands()) {
            bool climbs = line.find("..") != std::string::npos || line.find("/etc") != std::string::npos;
            EXPECT_FALSE(climbs) << form << ": " << line;
        }
        EXPECT_EQ(CountCommands("DELE"), 2) << form << ": gone.txt, and sub, which is a folder and stays";
    }
}

TEST_F(FtpServerQuirksTest, ListingsAndFilesTooLargeForMemoryFailCleanly)
{
    StartServer({"--huge-listing", "33"});
    Root().Write("folder/small.bin", std::string(1 << 20, 's'));
    std::filesystem::resize_file(Root().Write("folder/huge.bin", ""), 33u << 20);

    std::vector<CString> names;
    EXPECT_FALSE(FtpListFiles(kServer, Port(), kUser, kPassword, "folder", names, "*", kPlain));
    EXPECT_TRUE(names.empty());
    auto connection = Connect();
    ASSERT_TRUE(connection->SetCurrentDirectory("/folder"));
    EXPECT_THROW(connection->List("*"), CInternetException);

    std::vector<char> bytes;
    EXPECT_FALSE(FtpGetBuffer(kServer, Port(), kUser, kPassword, "folder", "huge.bin", bytes, kPlain));
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(FtpGetBuffer(kServer, Port(), kUser, kPassword, "folder", "small.bin", bytes, kPlain));
    EXPECT_EQ(bytes.size(), 1u << 20);
}

}  // namespace
