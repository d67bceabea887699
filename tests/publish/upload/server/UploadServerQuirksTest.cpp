// Whole uploads against servers that refuse, cut short or keep what interrupted uploads left:
// the live files stay whole, refusals that repeat end a file quickly, the state file names only
// what arrived, and a run clears its folders of its own leftovers.
#include <algorithm>
#include <chrono>

#include "tests/publish/upload/server/UploadFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

class UploadServerQuirksTest : public UploadFixture {
protected:
    void SetUp() override {}  // each test starts the server it needs

    // A server that logs every command with its argument.
    void StartLoggedServer(std::vector<std::string> options)
    {
        options.insert(options.end(), {"--command-log", m_logFolder / "commands.log", "--log-arguments"});
        StartServer(options);
    }
    long CountCommands(const std::string& line) const
    {
        auto commands = FtpTestServer::ReadCommandLog(m_logFolder / "commands.log");
        return std::count(commands.begin(), commands.end(), line);
    }
    const CFtpJob* FindJob(CFtpSyncEngine& engine, const char* name) const
    {
        CFtpJobQueue& queue = engine.GetJobQueue();
        for (int i = 0; i < queue.GetJobCount(); ++i)
            if (queue.GetJob(i)->GetFileName() == name)
                return queue.GetJob(i);
        return nullptr;
    }
    std::vector<CString> RecordedPaths() const
    {
        std::vector<CString> paths;
        for (const CFileSync& record : ReadState())
            paths.push_back(record.GetPath());
        return paths;
    }

    TempFolder m_logFolder;
};

TEST_F(UploadServerQuirksTest, RefusalsThatRepeatEndAFileAfterThreeAttempts)
{
    struct Case {
        const char* name;
        const char* replies;  // the server's answers to the file's STORs, in turn ("0" lets one through)
        int state;
        int retries;
    } cases[] = {
        {"refused.htm", "550+", CFtpJob::kFailed, 3},
        // A passing refusal (4xx) is retried as before.
        {"busy.htm", "450,450,450,450,0", CFtpJob::kDone, 4},
        // So is a permanent one that is not the same three times in a row.
        {"mixed.htm", "550,550,451,550,553,550,0", CFtpJob::kDone, 6},
    };
    std::vector<std::string> options;
    std::vector<CString> entries = WriteSmallSite(9);
    for (const Case& c : cases) {
        options.insert(options.end(), {"--stor-replies", std::string(c.name) + "=" + c.replies});
        entries.push_back(WriteSiteFile(c.name, std::string("page ") + c.name));
    }
    StartLoggedServer(options);

    auto engine = MakeEngine(3);
    Clock::time_point start = Clock::now();
    ASSERT_EQ(engine->Run(entries, StatePath(), false, nullptr), CFtpSyncEngine::kResultFilesFailed);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(20));
    for (const Case& c : cases) {
        const CFtpJob* job = FindJob(*engine, c.name);
        ASSERT_NE(job, nullptr) << c.name;
        EXPECT_EQ(job->GetState(), c.state) << c.name;
        EXPECT_EQ(job->GetRetries(), c.retries) << c.name;
        int transfers = c.state == CFtpJob::kFailed ? c.retries : c.retries + 1;
        EXPECT_EQ(CountCommands("STOR /." + std::string(c.name) + ".upload"), transfers) << c.name;
    }
    ExpectOnServer(WriteSmallSite(9));
    EXPECT_EQ(ReadState().size(), 11u);
}

TEST_F(UploadServerQuirksTest, AServerThatWillNotRenameAnUploadLeavesEveryLiveFile)
{
    // It will not rename over a file, nor rename an upload into place at all.
    StartLoggedServer({"--no-rename-over", "--refuse-rnto-from-upload"});
    std::vector<CString> entries;
    for (int i = 0; i < 12; ++i) {
        std::string name = "page" + std::to_string(i + 10) + ".htm";
        entries.push_back(WriteSiteFile(name, "new " + name));
        m_server->Root().Write(name, "live " + name);
    }
    auto engine = MakeEngine(3);
    Clock::time_point start = Clock::now();
    ASSERT_EQ(engine->Run(entries, StatePath(), false, nullptr), CFtpSyncEngine::kResultFilesFailed);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(30));
    for (int i = 0; i < 12; ++i) {
        std::string name = "page" + std::to_string(i + 10) + ".htm";
        EXPECT_EQ(Remote(name), "live " + name);
        EXPECT_EQ(engine->GetJobQueue().GetJob(i)->GetRetries(), CFtpJobQueue::kSameRefusalLimit) << name;
        EXPECT_EQ(CountCommands("DELE /" + name), 0) << name;
    }
    EXPECT_EQ(engine->GetJobQueue().GetFailedCount(), 12);
    EXPECT_EQ(m_server->Root().ListEntries().find(".upload"), std::string::npos) << m_server->Root().ListEntries();
    EXPECT_EQ(m_server->Root().ListEntries().find(".previous"), std::string::npos);
    EXPECT_TRUE(ReadState().empty());
}

TEST_F(UploadServerQuirksTest, AShortCopyFailsItsFileAndIsNotRecorded)
{
    StartLoggedServer({"--truncate-stor", "big.htm=1000"});
    std::vector<CString> entries = {WriteSiteFile("big.htm", std::string(50000, 'b')),
                                    WriteSiteFile("small.htm", "small")};
    m_server->Root().Write("big.htm", "the live copy");
    auto engine = MakeEngine(2);
    ASSERT_EQ(engine->Run(entries, StatePath(), false, nullptr), CFtpSyncEngine::kResultFilesFailed);
    const CFtpJob* big = FindJob(*engine, "big.htm");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->GetState(), CFtpJob::kFailed);
    EXPECT_EQ(big->GetRetries(), CFtpJobQueue::kSameRefusalLimit);
    EXPECT_EQ(Remote("big.htm"), "the live copy");
    EXPECT_EQ(Remote("small.htm"), "small");
    EXPECT_FALSE(m_server->Exists(".big.htm.upload"));
    EXPECT_EQ(RecordedPaths(), (std::vector<CString>{CString(m_site / "small.htm")}));
}

TEST_F(UploadServerQuirksTest, ARunClearsTheFoldersItEntersOfWhatInterruptedUploadsLeft)
{
    std::vector<CString> entries = {WriteSiteFile("img/a.htm", "a"), WriteSiteFile("img/b.htm", "b"),
                                    WriteSiteFile("index.htm", "home")};
    // A server with the machine listing, and one that shows hidden names only to "LIST -a".
    using Options = std::vector<std::string>;
    for (const Options& options : {Options{}, Options{"--no-mlsd", "--hide-dot-files"}}) {
        StartServer(options);
        const TempFolder& root = m_server->Root();
        // Left by killed runs whose local files are gone since.
        root.Write("img/.gone.htm.upload", "part");
        root.Write("img/.gone.htm.previous", "old");
        root.Write(".old.htm.upload", "part");
        // Not of the upload's making, or in a folder that this run does not enter.
        root.Write("img/.htaccess", "keep");
        root.Write("img/x.upload", "keep");
        root.Write("img/.upload", "keep");
        root.Write("other/.old.htm.upload", "keep");
        // Of a file that this run sends: replaced by the run itself.
        root.Write("img/.a.htm.upload", "part");

        auto engine = MakeEngine(2);
        ASSERT_EQ(engine->Run(entries, StatePath(), true, nullptr), CFtpSyncEngine::kResultDone);
        ExpectOnServer(entries);
        EXPECT_EQ(root.ListEntries(),
                  "img\nimg/.htaccess\nimg/.upload\nimg/a.htm\nimg/b.htm\nimg/x.upload\nindex.htm\n"
                  "other\nother/.old.htm.upload\n")
            << options.size();
    }
}

}  // namespace
