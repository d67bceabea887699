// Upload throughput against a local pyftpdlib server: 2,000 small files and 20 files of 5 MB
// with 1, 3 and 8 workers, beside `lftp mirror -R --parallel=N` on the same trees in the same
// run (and the small files once more to a server whose copies' sizes cannot be checked), then a
// smart upload with nothing to send over 10,000 files.
// Run by hand: upload_bench [small files] [big files] [big MB] [smart files]
// lftp comes from bench/install-peers.sh; without it the peer's rows are skipped. Both speak plain
// FTP, so that the figures compare the uploads rather than the encryption.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "publish/CFtpSyncEngine.h"
#include "tests/publish/FtpTestServer.h"
#include "tests/support/TempFolder.h"

// The process environment, which POSIX declares only this way; RunLftp copies it into the child's
// environment.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// One generated tree: `entries` is exactly the list handed to the engine, and `megabytes` is the
// summed size that feeds the MB/s column.
struct Tree {
    std::string folder;              // below the site folder
    std::vector<CString> entries;    // relative to the site folder
    double megabytes = 0;
};

// Writes `files` files of `bytesEach` bytes under `folder`, `perFolder` to a subfolder. For
// example, 2000 files at 100 per folder give d0 to d19, and file 250 lands in
// small/d2/file250.bin.
Tree WriteTree(const TempFolder& site, const std::string& folder, int files, size_t bytesEach, int perFolder)
{
    Tree tree{folder, {}, 0};
    // Seeded with the file count, so the same count yields the same bytes on every run.
    std::mt19937 random(static_cast<unsigned>(files));
    std::string bytes(bytesEach, '\0');
    for (int i = 0; i < files; ++i) {
        // Refilled for each file so no two files share content; the cast keeps the low byte of
        // each 32-bit draw.
        for (char& byte : bytes)
            byte = static_cast<char>(random());
        std::string path = folder + "/d" + std::to_string(i / perFolder) + "/file" + std::to_string(i) + ".bin";
        site.Write(path, bytes);
        tree.entries.push_back(CString(path));
        // A 5 MB file adds 5*1024*1024 / (1024*1024) = 5.0.
        tree.megabytes += static_cast<double>(bytesEach) / (1024.0 * 1024.0);
    }
    return tree;
}

// Returns the first executable `<dir>/<program>` along PATH, or an empty string when none is
// found. An unset PATH falls back to /usr/bin:/bin.
std::string FindOnPath(const char* program)
{
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // When no colon remains, `end` is npos and substr takes the rest of the string; the break
    // after the check then ends the loop.
    while (start <= rest.size()) {
        size_t end = rest.find(':', start);
        std::string candidate = rest.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return {};
}

// Runs lftp with the password in its environment (never on its command line); true on exit 0.
bool RunLftp(const std::string& lftp, int port, const std::string& commands)
{
    // --env-password makes lftp read LFTP_PASSWORD. ftp:ssl-allow no keeps the transfer plain FTP,
    // net:max-retries 2 bounds the retries, and the trailing quit makes lftp exit after the
    // commands.
    std::vector<std::string> arguments{lftp, "--env-password", "-u", FtpTestServer::kUser, "-p", std::to_string(port),
                                       "-e", "set ftp:ssl-allow no; set net:max-retries 2; " + commands + "; quit",
                                       "127.0.0.1"};
    // The pointers point into `arguments`, which must stay alive until posix_spawn returns; the
    // list ends with a null.
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // Our two entries come first, and any LFTP_PASSWORD or HOME already inherited is dropped, so
    // the child sees exactly one of each.
    std::vector<std::string> environment{std::string("LFTP_PASSWORD=") + FtpTestServer::kPassword, "HOME=/tmp"};
    for (char** entry = environ; *entry; ++entry)
        if (std::string(*entry).rfind("LFTP_PASSWORD=", 0) != 0 && std::string(*entry).rfind("HOME=", 0) != 0)
            environment.push_back(*entry);
    std::vector<char*> envp;
    for (auto& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // lftp's standard output goes to /dev/null so it cannot break up the table; standard error
    // still reaches the terminal.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawn reports failure through its return value; on failure no child exists, so there
    // is nothing to wait for.
    int failed = posix_spawn(&pid, lftp.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return false;
    int status = 0;
    // Blocks until lftp ends, so the measured time covers the whole mirror. A child killed by a
    // signal fails the WIFEXITED test and counts as failed.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Derives rates from the elapsed time. For example, 2000 files of 2048 bytes (3.9 MB) in 4 s give
// 500 files/s and about 1 MB/s. "worker" gets a trailing space for one worker so the columns line
// up with "workers".
void PrintRow(const char* who, int workers, const Tree& tree, double seconds, bool ok)
{
    std::printf("%-10s %-7s %2d worker%s  %6zu files %8.1f MB  %7.2f s  %9.1f files/s  %7.1f MB/s%s\n", who,
                tree.folder.c_str(), workers, workers == 1 ? " " : "s", tree.entries.size(), tree.megabytes, seconds,
                static_cast<double>(tree.entries.size()) / seconds, tree.megabytes / seconds, ok ? "" : "  (FAILED)");
}

}  // namespace

int main(int argc, char** argv)
{
    // Arguments are positional; a missing one takes its default.
    int smallFiles = argc > 1 ? std::atoi(argv[1]) : 2000;
    int bigFiles = argc > 2 ? std::atoi(argv[2]) : 20;
    int bigMegabytes = argc > 3 ? std::atoi(argv[3]) : 5;
    int smartFiles = argc > 4 ? std::atoi(argv[4]) : 10000;

    TempFolder site;
    TempFolder project;
    std::printf("writing the trees...\n");
    Tree small = WriteTree(site, "small", smallFiles, 2048, 100);
    // Casting to size_t before multiplying keeps the byte count out of int arithmetic.
    Tree big = WriteTree(site, "big", bigFiles, static_cast<size_t>(bigMegabytes) * 1024 * 1024, 10);

    FtpTestServer server;
    // The same server without SIZE in its features: what checking each copy's size costs.
    FtpTestServer sizeless({"--hide-feat", "SIZE"});
    std::string lftp = FindOnPath("lftp");
    if (lftp.empty())
        std::printf("lftp not found: its rows are skipped (bench/install-peers.sh installs it)\n");
    std::printf("server: pyftpdlib on 127.0.0.1:%d; \"no SIZE\": one that does not announce SIZE\n\n",
                server.Port());

    // Each worker count uploads into its own remote folder, "ours" plus the count. After the row
    // is printed, that folder is deleted straight from the server's disk, so the next upload
    // starts with nothing there.
    auto upload = [&](const char* who, const FtpTestServer& to, int workers, const Tree& tree) {
        std::string remote = "ours" + std::to_string(workers);
        CFtpSyncEngine engine("127.0.0.1", to.Port(), FtpTestServer::kUser, FtpTestServer::kPassword, CString(remote),
                              CString(site.Path()), workers, FtpEncryption::kPlain);
        Clock::time_point start = Clock::now();
        int result = engine.Run(tree.entries, CString(project / "ftpsync.dat"), true, nullptr);
        PrintRow(who, workers, tree, Seconds(start), result == CFtpSyncEngine::kResultDone);
        std::filesystem::remove_all(to.Root() / remote);
    };
    for (int workers : {1, 3, 8}) {
        for (const Tree* tree : {&small, &big}) {
            upload("tarnwick", server, workers, *tree);
            // The server without SIZE is timed only on the small tree, once per worker count.
            if (tree == &small)
                upload("no SIZE", sizeless, workers, *tree);

            if (!lftp.empty()) {
                // Each worker count mirrors below /lftpN, and the whole /lftpN is removed after
                // the row so the next round starts empty.
                std::string target = "/lftp" + std::to_string(workers) + "/" + tree->folder;
                std::string command =
                    "mirror -R --parallel=" + std::to_string(workers) + " " + site / tree->folder + " " + target;
                Clock::time_point start = Clock::now();
                bool ok = RunLftp(lftp, server.Port(), command);
                PrintRow("lftp", workers, *tree, Seconds(start), ok);
                std::filesystem::remove_all(server.Root() / ("lftp" + std::to_string(workers)));
            }
        }
    }

    std::printf("\nsmart upload over %d unchanged files\n", smartFiles);
    // 10,000 files of 64 bytes at 200 per folder make 50 folders.
    Tree many = WriteTree(site, "many", smartFiles, 64, 200);
    CString statePath(project / "smart.dat");
    {
        // The first run sends the whole tree and writes statePath. The second engine is a new
        // object that reads the same statePath, and it counts as right only when it returns
        // kResultNothingToDo.
        CFtpSyncEngine engine("127.0.0.1", server.Port(), FtpTestServer::kUser, FtpTestServer::kPassword, "many",
                              CString(site.Path()), 8, FtpEncryption::kPlain);
        Clock::time_point start = Clock::now();
        int result = engine.Run(many.entries, statePath, false, nullptr);
        PrintRow("tarnwick", 8, many, Seconds(start), result == CFtpSyncEngine::kResultDone);
    }
    {
        CFtpSyncEngine engine("127.0.0.1", server.Port(), FtpTestServer::kUser, FtpTestServer::kPassword, "many",
                              CString(site.Path()), 8, FtpEncryption::kPlain);
        Clock::time_point start = Clock::now();
        int result = engine.Run(many.entries, statePath, false, nullptr);
        double seconds = Seconds(start);
        std::printf("tarnwick   smart run, nothing to send: %.3f s (%s; target under 1 s)\n", seconds,
                    result == CFtpSyncEngine::kResultNothingToDo ? "nothing sent" : "UNEXPECTED RESULT");
    }
    if (!lftp.empty()) {
        std::string command = "mirror -R --parallel=8 " + site / "many" + " /many";
        Clock::time_point start = Clock::now();
        bool ok = RunLftp(lftp, server.Port(), command);
        std::printf("lftp       mirror -R again, nothing to send: %.3f s%s\n", Seconds(start), ok ? "" : " (FAILED)");
    }
    // The exit code is 0 even after failures; failed runs are marked in their rows instead.
    return 0;
}
