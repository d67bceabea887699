#pragma once
// A test with a pyftpdlib server of its own (FtpTestServer) and plain-FTP connections to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/FtpModeSetting.h"
#include "publish/CFtpConnection.h"
#include "tests/publish/FtpTestServer.h"

class FtpServerFixture : public ::testing::Test {
protected:
    static inline const CString kServer = "127.0.0.1";
    static inline const CString kUser = FtpTestServer::kUser;
    static inline const CString kPassword = FtpTestServer::kPassword;
    // The test server speaks plain FTP unless a test asks for TLS.
    static constexpr FtpEncryption kPlain = FtpEncryption::kPlain;

    // Replaces the server of the test with a new one, started with `options`.
    void StartServer(std::vector<std::string> options = {}) { m_server = std::make_unique<FtpTestServer>(options); }
    int Port() const { return m_server->Port(); }
    const TempFolder& Root() const { return m_server->Root(); }
    std::string Read(const std::string& path) const { return ReadWholeFile(Root() / path); }
    std::unique_ptr<CFtpConnection> Connect() const
    {
        return std::make_unique<CFtpConnection>(kServer, Port(), kUser, kPassword, g_ftpPassiveMode, kPlain);
    }

    std::unique_ptr<FtpTestServer> m_server;
};
