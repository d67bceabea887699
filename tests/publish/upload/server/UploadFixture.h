#pragma once
// A site folder, a project folder for the state file and a pyftpdlib server for one upload test.
#include <gtest/gtest.h>

#include <sys/time.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/PathUtil.h"
#include "publish/CFileSync.h"
#include "publish/CFtpSyncEngine.h"
#include "tests/publish/FtpTestServer.h"
#include "tests/support/TempFolder.h"

class UploadFixture : public ::testing::Test {
protected:
    void StartServer(std::vector<std::string> options = {}) { m_server = std::make_unique<FtpTestServer>(options); }
    void SetUp() override { StartServer(); }

    // Plain FTP unless a test asks for TLS: the test server speaks it unless started with TLS.
    std::unique_ptr<CFtpSyncEngine> MakeEngine(int workers, const char* remoteBase = "",
                                               const char* password = FtpTestServer::kPassword,
                                               FtpEncryption encryption = FtpEncryption::kPlain) const
    {
        return std::make_unique<CFtpSyncEngine>("127.0.0.1", m_server->Port(), FtpTestServer::kUser, password,
                                                remoteBase, CString(m_site.Path()), workers, encryption);
    }

    // Writes a site file (`path` in the program's code page) and returns its entry for the site
    // file list ("\"-separated, as the publish driver lists them).
    CString WriteSiteFile(const std::string& path, const std::string& bytes)
    {
        m_site.Write(pathutil::ToFs(CString(path)), bytes);
        CString entry(path);
        entry.Replace('/', '\\');
        return entry;
    }
    void SetModified(const std::string& path, time_t modified) const
    {
        struct timeval times[2] = {{modified, 0}, {modified, 0}};
        utimes((m_site / path).c_str(), times);
    }
    // `count` small pages spread over the root and two folders.
    std::vector<CString> WriteSmallSite(int count)
    {
        std::vector<CString> entries;
        for (int i = 0; i < count; ++i) {
            const char* folder = i % 3 == 0 ? "" : i % 3 == 1 ? "img/" : "res/logos/";
            entries.push_back(WriteSiteFile(folder + std::string("f") + std::to_string(i) + ".htm",
                                            "file number " + std::to_string(i) + std::string(i * 7, '.')));
        }
        return entries;
    }

    CString StatePath() const { return CString(m_project / "ftpsync.dat"); }
    std::vector<CFileSync> ReadState() const
    {
        std::vector<CFileSync> records;
        EXPECT_TRUE(ReadFileSyncList(StatePath(), records));
        return records;
    }
    std::string Local(const std::string& path) const { return ReadWholeFile(m_site / path); }
    std::string Remote(const std::string& path) const
    {
        return m_server->Exists(path) ? ReadWholeFile(m_server->Root() / path) : "<missing>";
    }
    // Every site file in the list is on the server, byte for byte.
    void ExpectOnServer(const std::vector<CString>& entries, const std::string& remoteBase = "") const
    {
        for (CString entry : entries) {
            entry.Replace('\\', '/');
            EXPECT_EQ(Remote(remoteBase + entry.str()), Local(entry.str())) << entry.str();
        }
    }

    TempFolder m_site;
    TempFolder m_project;
    std::unique_ptr<FtpTestServer> m_server;
};
