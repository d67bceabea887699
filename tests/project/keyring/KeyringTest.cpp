// Remembered passwords in the real Secret Service (see run_with_keyring.sh): the first run
// remembers one through the deployment settings and saves the project; the second run, a new
// process, finds it again. Neither the project folder nor the settings ever hold it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/ProjectKeyring.h"
#include "project/ProjectDeployment.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/ProjectDbClasses.h"
#include "publish/ProjectFtpOptions.h"
#include "script/ScriptClasses.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr char kPassword[] = "Kr-Secret-91x";
constexpr char kProjectId[] = "{6F1C2A3B-0D4E-4F50-8A61-7B2C3D4E5F60}";

std::string Home() {
    const char* home = std::getenv("KEYRING_TEST_HOME");
    return home ? home : "";
}
std::string ProjectFolder() { return Home() + "/project/"; }
std::string ProjectFile() { return ProjectFolder() + "Bakery.twk"; }

// Every file below the folders that the program writes: the project's and the settings.
void ExpectSecretInNoFile() {
    for (const std::string& folder : {ProjectFolder(), Home() + "/settings"}) {
        if (!fs::exists(folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            EXPECT_EQ(ReadWholeFile(entry.path().string()).find(kPassword), std::string::npos) << entry.path();
        }
    }
}

class Registrations : public testing::Environment {
    void SetUp() override {
        RegisterProjectDbClasses();
        RegisterScriptClasses();
    }
};
const auto* const g_registrations = testing::AddGlobalTestEnvironment(new Registrations);

TEST(KeyringFirstRun, DeploymentRemembersThePassword) {
    ASSERT_FALSE(Home().empty()) << "run through run_with_keyring.sh";
    fs::create_directories(ProjectFolder());
    CCDBProject project(ProjectFolder().c_str());
    project.m_id = kProjectId;
    DeploymentRecord record = ReadDeployment(project);
    record.server = "ftp.bakery.example";
    record.user = "baker";
    record.password = kPassword;
    record.rememberPassword = true;
    ASSERT_EQ(WriteDeployment(record, project).password, PasswordKeeping::kKept);
    ASSERT_TRUE(project.Save(ProjectFile().c_str()));
    ExpectSecretInNoFile();

    // Other secrets of the project live beside it under their own purpose.
    ASSERT_EQ(StoreProjectSecret({kProjectId, "twkf", "www.bakery.example", "admin"}, "other-secret", "test"),
              KeyringResult::kOk);
}

TEST(KeyringSecondRun, RememberedPasswordIsFoundAgain) {
    CCDBProject project(ProjectFolder().c_str());
    ASSERT_TRUE(project.Load(ProjectFile().c_str()));
    EXPECT_EQ(project.m_settings.m_ftpPassword, "");
    DeploymentRecord record = ReadDeployment(project);
    EXPECT_EQ(record.password, kPassword);
    EXPECT_TRUE(record.rememberPassword);
    CString other;
    EXPECT_EQ(LookupProjectSecret({kProjectId, "twkf", "www.bakery.example", "admin"}, other), KeyringResult::kOk);
    EXPECT_EQ(other, "other-secret");

    // A new user name moves the remembered password to the new login.
    record.user = "pastry";
    WriteDeployment(record, project);
    CString found;
    EXPECT_EQ(LookupProjectSecret({kProjectId, "ftp", "ftp.bakery.example", "baker"}, found), KeyringResult::kNotFound);
    EXPECT_EQ(LookupProjectSecret(FtpPasswordKey(project), found), KeyringResult::kOk);

    // No longer remembered: gone from the keyring.
    record.rememberPassword = false;
    WriteDeployment(record, project);
    EXPECT_EQ(LookupProjectSecret(FtpPasswordKey(project), found), KeyringResult::kNotFound);
    EXPECT_FALSE(GetProjectRemembersFtpPassword(kProjectId));
    ASSERT_TRUE(project.Save(ProjectFile().c_str()));
    ExpectSecretInNoFile();
}

}  // namespace
