#include "tests/publish/FtpTestServer.h"

#include <sys/stat.h>

FtpTestServer::FtpTestServer(std::vector<std::string> options)
{
    std::vector<std::string> arguments{"/usr/bin/python3", FTP_TEST_SERVER_SCRIPT, "--root", m_root.Path(),
                                       "--user", kUser, "--password", kPassword};
    arguments.insert(arguments.end(), options.begin(), options.end());
    m_process = std::make_unique<CServerProcess>(arguments, "FTP test server (is python3-pyftpdlib installed?)");
    m_port = m_process->Port();
}

FtpTestServer::~FtpTestServer() = default;

void FtpTestServer::Kill()
{
    m_process->Kill();
}

bool FtpTestServer::Exists(const std::string& path) const
{
    struct stat status {};
    return stat((m_root / path).c_str(), &status) == 0;
}

std::vector<std::string> FtpTestServer::ReadCommandLog(const std::string& path)
{
    std::vector<std::string> lines;
    std::string text = ReadWholeFile(path);
    for (size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}
