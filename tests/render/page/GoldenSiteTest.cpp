// The golden project builds to the expected site byte for byte, and two builds agree.
//
// To regenerate the expected files after an intended change of the output, run the test with
// TARNWICK_REGENERATE_GOLDEN=1; it then writes tests/fixtures/golden-site/expected/ instead of
// comparing, and the difference must be read before it is committed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "imaging/GreImageCache.h"
#include "projectdb/CCDBProject.h"
#include "render/page/CREHRE.h"
#include "tests/render/page/GoldenSite.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Every file below the folder by its relative path, with its bytes.
std::map<std::string, std::string> ReadTree(const fs::path& root)
{
    std::map<std::string, std::string> files;
    if (!fs::exists(root))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).generic_string()] = ReadWholeFile(entry.path().string());
    return files;
}

std::map<std::string, std::string> BuildGoldenSite(const TempFolder& folder)
{
    golden::DeterministicRun run;
    RegisterGreImageCache();
    auto project = golden::BuildGoldenProject(folder.Path());
    CREHRE renderer(project.get(), CREHRE::kOutput);
    EXPECT_TRUE(renderer.RenderAll(nullptr));
    EXPECT_TRUE(renderer.GetFailedPages().empty());
    return ReadTree(fs::path(folder.Path()) / "site");
}

TEST(GoldenSite, BuildsTheExpectedSite)
{
    TempFolder folder;
    const auto built = BuildGoldenSite(folder);
    const fs::path expectedRoot = fs::path(TARNWICK_GOLDEN_SITE_DIR) / "expected";

    if (std::getenv("TARNWICK_REGENERATE_GOLDEN")) {
        fs::remove_all(expectedRoot);
        for (const auto& [name, bytes] : built) {
            fs::create_directories((expectedRoot / name).parent_path());
            std::FILE* file = std::fopen((expectedRoot / name).c_str(), "wb");
            ASSERT_NE(file, nullptr) << name;
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        GTEST_SKIP() << "expected files written to " << expectedRoot;
    }

    const auto expected = ReadTree(expectedRoot);
    ASSERT_FALSE(expected.empty()) << "no expected files in " << expectedRoot;
    std::vector<std::string> builtNames, expectedNames;
    for (const auto& entry : built)
        builtNames.push_back(entry.first);
    for (const auto& entry : expected)
        expectedNames.push_back(entry.first);
    EXPECT_EQ(builtNames, expectedNames);
    for (const auto& [name, bytes] : expected) {
        auto found = built.find(name);
        if (found != built.end()) {
            EXPECT_EQ(found->second, bytes) << name;
        }
    }
}

TEST(GoldenSite, TwoBuildsGiveTheSameBytes)
{
    TempFolder first;
    TempFolder second;
    EXPECT_EQ(BuildGoldenSite(first), BuildGoldenSite(second));
}

}  // namespace
