/*
 * Tests the self-update hand-over: switches are parsed from a raw command line, the package's
 * detached libsodium signature is checked against the public key named in the machine hive, and
 * its entries are unpacked into the install folder, where each "_new" file replaces its old
 * counterpart before the new program starts and the package id is recorded. The fixture builds an
 * install folder with a read-only old program and an old pack, makes a key pair and stores its
 * public half and the system path in the settings. Every failure is checked against a listing of
 * the temp folder taken beforehand, so nothing may be added, removed or changed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sodium.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "app/Settings.h"
#include "project/PackageSignature.h"
#include "project/StartupPlan.h"
#include "project/UpdateHandOver.h"
#include "tests/app/ZipWriter.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

namespace {

// sodium_bin2hex writes a closing NUL, so the buffer holds two characters per byte plus one, and
// that NUL is dropped afterwards; 32 bytes give 64 characters.
std::string Hex(const unsigned char* bytes, size_t size) {
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

// An install folder ("inst/" with its system folder "inst/system2006/") holding the old program,
// settings that point at it, and a key pair whose public half the settings name.
class HandOverTest : public testing::Test {
protected:
    HandOverTest() {
        // sodium_init must succeed before any key is made; every fixture gets a fresh pair.
        EXPECT_GE(sodium_init(), 0);
        crypto_sign_keypair(m_publicKey, m_secretKey);
        m_folder.Write("inst/Tarnwick", "old program");
        // Mode 0555 makes the old program read-only, so the install has to replace a file it may
        // not write.
        chmod((m_folder / "inst/Tarnwick").c_str(), 0555);
        m_folder.Write("inst/system2006/TarnwickResDe.twkres", "old pack");
        // SystemPath names the system folder; the install folder is derived from it by dropping
        // that last part.
        EXPECT_TRUE(SetSettingString("SystemPath", (m_install + "system2006/").c_str(), HKEY_LOCAL_MACHINE));
        EXPECT_TRUE(SetSettingString("UpdatePublicKey", Hex(m_publicKey, sizeof m_publicKey).c_str(), HKEY_LOCAL_MACHINE));
        // A wait that returns at once, so retry loops finish quickly; the destructor clears it
        // again.
        SetRetryWaitForTesting([] {});
    }
    ~HandOverTest() override { SetRetryWaitForTesting(nullptr); }

    // A package whose new program leaves a marker when it starts, with `extra` entries after the
    // first two.
    std::string Package(const std::vector<ZipEntry>& extra = {}, const char* name = "p.zip") {
        const std::string path = m_folder / name;
        // The new program is a shell script whose only effect is to write the started marker, so
        // WaitForMarker can tell it ran.
        const std::string program = "#!/bin/sh\necho started > '" + (m_folder / "started") + "'\n";
        // The first two entries are the new program and pack under "_new" names; the template
        // entry always comes last, after any extra ones, so every unpacking needs a templates
        // folder.
        std::vector<ZipEntry> entries = {{"Tarnwick_new", program, 0100755},
                                         {"system2006/TarnwickResDe_new.twkres", "new pack"}};
        entries.insert(entries.end(), extra.begin(), extra.end());
        entries.push_back({"system2006/templates/t.xml", "<t/>"});
        EXPECT_TRUE(WriteZip(path, entries));
        return path;
    }
    void Sign(const std::string& path) {
        const std::string bytes = ReadWholeFile(path);
        unsigned char signature[crypto_sign_BYTES];
        crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                             m_secretKey);
        // The signature goes beside the package as "<name>.sig", in hex with a newline; Write
        // takes a path under the temp folder, so only the file name is kept, which fits because
        // packages are made directly in it.
        m_folder.Write(std::filesystem::path(path + ".sig").filename().string(), Hex(signature, sizeof signature) + "\n");
    }
    static std::vector<CString> Switches(const std::string& package) {
        // Three switches asking for package id 6002 in German.
        return {("-update:\"" + package + "\"").c_str(), "-updateid:\"6002\"", "-lang:\"de\""};
    }
    bool WaitForMarker() const {
        // Polls up to 500 times, 10 ms apart, giving the started program about five seconds.
        for (int i = 0; i < 500; ++i) {
            if (std::filesystem::exists(m_folder / "started")) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    static int64_t PackageId(const char* code) {
        uint32_t value = 0;
        return GetSettingDword(CString("UpdatePackageID_") + code, value, HKEY_LOCAL_MACHINE) ? int64_t(value) : -1;
    }

    TempFolder m_folder;
    CTestSettingsHives m_hives{m_folder.Path()};
    CSavedEnvironment m_environment{{"TMPDIR", "XDG_RUNTIME_DIR"}};
    // Declared after m_folder so that folder exists when the path is built; members are
    // initialised in declaration order.
    std::string m_install = m_folder / "inst/";
    unsigned char m_publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char m_secretKey[crypto_sign_SECRETKEYBYTES];
};

}  // namespace

TEST(UpdateSwitches, ParsedFromTheRawCommandLine) {
    // Switches may follow the program path in any order; updateid reads a leading number past
    // spaces (" -7x" gives -7) and gives 0 for a non-number; an update value without its closing
    // quote is present but not well formed, with an empty path; lang defaults to "en" and keeps an
    // unclosed value; names are case-sensitive, and updateid alone is not an update.
    const struct {
        const char* line;
        bool present, wellFormed;
        const char* path;
        int id;
        const char* lang;
    } cases[] = {
        {"-update:\"/t/p.zip\" -updateid:\"6002\" -lang:\"de\"", true, true, "/t/p.zip", 6002, "de"},
        {"\"/opt/Tarnwick\" -lang:\"sv\" -updateid:\" -7x\" -update:\"a b.zip\"", true, true, "a b.zip", -7, "sv"},
        {"-update:\"/t/p.zip", true, false, "", 0, "en"},
        {"-updateid:\"12\"", false, false, "", 12, "en"},
        {"-updateid:\"x\" -lang:\"d", false, false, "", 0, "d"},
        {"-UPDATE:\"/t/p.zip\"", false, false, "", 0, "en"},
        {"/home/u/My.twk", false, false, "", 0, "en"},
    };
    for (const auto& c : cases) {
        const UpdateSwitches s = ParseUpdateSwitches(c.line);
        EXPECT_EQ(s.updatePresent, c.present) << c.line;
        EXPECT_EQ(s.wellFormed, c.wellFormed) << c.line;
        EXPECT_EQ(s.archivePath, c.path) << c.line;
        EXPECT_EQ(s.packageId, c.id) << c.line;
        EXPECT_EQ(s.languageCode, c.lang) << c.line;
    }
}

TEST_F(HandOverTest, InstallFolderDropsTheSystemFolderName) {
    // SystemPath is m_install plus "system2006/", so dropping the last part gives m_install back.
    EXPECT_EQ(GetInstallFolder(), m_install.c_str());
    ASSERT_TRUE(SetSettingString("SystemPath", "/Opt/TW/System2006", HKEY_LOCAL_MACHINE));
    // The last part is dropped whatever its case and whether or not a slash ends it.
    EXPECT_EQ(GetInstallFolder(), "/Opt/TW/");
}

TEST_F(HandOverTest, ASignedPackageIsInstalledAndTheNewProgramStarted) {
    const std::string package = Package();
    Sign(package);
    // Started through PrepareStartup, which runs the hand-over and then asks the process to end.
    const StartupPlan plan = PrepareStartup(Switches(package), (m_install + "Tarnwick").c_str());
    EXPECT_TRUE(plan.endProcess);
    EXPECT_EQ(plan.handOver, HandOverResult::Installed);
    EXPECT_EQ(ReadWholeFile(m_install + "system2006/TarnwickResDe.twkres"), "new pack");
    EXPECT_EQ(ReadWholeFile(m_install + "system2006/templates/t.xml"), "<t/>");
    // The "_new" files were moved over their old names, so none remain.
    EXPECT_FALSE(std::filesystem::exists(m_install + "Tarnwick_new"));
    EXPECT_FALSE(std::filesystem::exists(m_install + "system2006/TarnwickResDe_new.twkres"));
    EXPECT_FALSE(std::filesystem::exists(package)) << "the package is deleted";
    EXPECT_EQ(PackageId("de"), 6002);
    EXPECT_TRUE(WaitForMarker()) << "the replaced read-only program is started";
}

TEST_F(HandOverTest, AnUnsignedOrTamperedPackageInstallsNothing) {
    const std::string package = Package();
    // The cases run in order on the same package and signature file, each leaving its changes for
    // the next.
    const struct { const char* what; std::function<void()> prepare; } cases[] = {
        {"unsigned", [] {}},
        {"tampered", [&] {
             Sign(package);
             std::string bytes = ReadWholeFile(package);
             // One bit flipped in the middle after signing, so the signature no longer matches the
             // bytes.
             bytes[bytes.size() / 2] ^= 1;
             m_folder.Write("p.zip", bytes);
         }},
        {"other key", [&] {
             Sign(package);
             // Signed, then a new key pair made and signed again, then the configured key set to
             // the default one, so the signature fits no key that will be used.
             crypto_sign_keypair(m_publicKey, m_secretKey);
             Sign(package);
             SetSettingString("UpdatePublicKey", GetDefaultUpdatePublicKey(), HKEY_LOCAL_MACHINE);
         }},
        {"huge signature file", [&] {
             Sign(package);
             // Sparse: its size alone must not make the check hold it in memory.
             ASSERT_EQ(truncate((package + ".sig").c_str(), off_t(1) << 36), 0);
         }},
    };
    for (const auto& c : cases) {
        c.prepare();
        // A listing of the whole temp folder before the run; equality afterwards shows nothing was
        // added, removed or left behind.
        const std::string before = m_folder.ListEntries();
        const UpdateSwitches switches = ParseUpdateSwitches(JoinCommandLine(Switches(package)));
        EXPECT_EQ(RunUpdateHandOver(switches, m_install.c_str()), HandOverResult::SignatureRejected) << c.what;
        EXPECT_EQ(m_folder.ListEntries(), before) << c.what;
        EXPECT_EQ(ReadWholeFile(m_install + "Tarnwick"), "old program") << c.what;
        EXPECT_EQ(PackageId("de"), -1) << c.what;
    }
}

TEST_F(HandOverTest, ThePackageIsUnpackedFromTheBytesThatWereChecked) {
    const std::string package = Package();
    Sign(package);
    // Between the check and the unpacking, the file at the package's path is replaced.
    SetSignatureCheckedHookForTesting([&] {
        // Built with an extra entry and renamed over the package, so after the check the path
        // holds different bytes.
        const std::string other = Package({{"system2006/evil.txt", "E"}}, "other.zip");
        ASSERT_EQ(rename(other.c_str(), package.c_str()), 0);
    });
    const UpdateSwitches switches = ParseUpdateSwitches(JoinCommandLine(Switches(package)));
    const HandOverResult result = RunUpdateHandOver(switches, m_install.c_str());
    // Cleared so the hook does not fire in later tests.
    SetSignatureCheckedHookForTesting(nullptr);
    EXPECT_EQ(result, HandOverResult::Installed);
    EXPECT_EQ(ReadWholeFile(m_install + "system2006/TarnwickResDe.twkres"), "new pack");
    EXPECT_FALSE(std::filesystem::exists(m_install + "system2006/evil.txt")) << "the swapped file is not unpacked";
    EXPECT_TRUE(WaitForMarker());
}

namespace {

// An entry whose compressed bytes are damaged after the archive was made (the signature is made
// afterwards, so only the unpacking finds it).
void DamageEntry(const std::string& path, const std::string& name) {
    std::string bytes = ReadWholeFile(path);
    const size_t header = bytes.find(name);  // the local header's copy comes first
    ASSERT_NE(header, std::string::npos);
    // XOR with 0x5A always changes the byte, because the mask is not zero.
    bytes[header + name.size() + 40] ^= 0x5A;
    // Rewritten in binary mode under the same path before signing, so the signature covers the
    // damaged bytes.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(file);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

}  // namespace

TEST_F(HandOverTest, AnUnpackingThatFailsPartWayInstallsNothingAndKeepsThePackage) {
    std::string noise(4000, '\0');
    // A fixed recurrence fills the entry with varied bytes that are the same on every run.
    for (size_t i = 0, state = 1; i < noise.size(); ++i) noise[i] = static_cast<char>((state = state * 214013 + 2531011) >> 16);
    const struct {
        const char* what;
        std::vector<ZipEntry> extra;
        std::function<void(const std::string&)> prepare;
    } cases[] = {
        {"damaged entry", {{"system2006/data.bin", noise}}, [](const std::string& p) { DamageEntry(p, "system2006/data.bin"); }},
        {"a file where a folder must go", {}, [&](const std::string&) { m_folder.Write("inst/system2006/templates", "file"); }},
        {"a link where a folder must go", {}, [&](const std::string&) {
             // A folder link at templates pointing out of the install folder; unpacking t.xml
             // through it must fail, and elsewhere/keep must survive.
             std::filesystem::create_directory_symlink(m_folder / "elsewhere", m_install + "system2006/templates");
             m_folder.Write("elsewhere/keep", "K");
         }},
        {"a path outside the folder", {{"../evil.txt", "E"}, {"system2006/../../evil2.txt", "E"}}, nullptr},
    };
    for (const auto& c : cases) {
        const std::string package = Package(c.extra);
        // Only the outside-path case has no prepare step; prepare runs before Sign, so any damage
        // is signed too.
        if (c.prepare) c.prepare(package);
        Sign(package);
        const std::string before = m_folder.ListEntries();
        const UpdateSwitches switches = ParseUpdateSwitches(JoinCommandLine(Switches(package)));
        EXPECT_EQ(RunUpdateHandOver(switches, m_install.c_str()), HandOverResult::UnpackFailed) << c.what;
        EXPECT_EQ(m_folder.ListEntries(), before) << c.what << ": nothing added or removed, the package kept";
        EXPECT_EQ(ReadWholeFile(m_install + "Tarnwick"), "old program") << c.what;
        EXPECT_EQ(ReadWholeFile(m_install + "system2006/TarnwickResDe.twkres"), "old pack") << c.what;
        EXPECT_EQ(PackageId("de"), -1) << c.what;
        // Clears what a case put in the way; remove_all deletes a link itself, not the folder it
        // points to, which is removed next.
        std::filesystem::remove_all(m_install + "system2006/templates");
        std::filesystem::remove_all(m_folder / "elsewhere");
    }
    EXPECT_STRNE(DescribeHandOverResult(HandOverResult::UnpackFailed), "");
}

TEST_F(HandOverTest, TheUpdateKeyComesFromTheMachineHiveOnly) {
    const std::string package = Package();
    Sign(package);
    const CString testKey = Hex(m_publicKey, sizeof m_publicKey).c_str();
    // The key is moved from the machine hive to the user hive.
    ASSERT_TRUE(RegDeleteValue(GetRegistryKeyPath(), "UpdatePublicKey", HKEY_LOCAL_MACHINE));
    ASSERT_TRUE(RegSetString(GetRegistryKeyPath(), "UpdatePublicKey", testKey, HKEY_CURRENT_USER));
    EXPECT_EQ(GetUpdatePublicKey(), GetDefaultUpdatePublicKey()) << "the user's hive does not choose the key";
    const UpdateSwitches switches = ParseUpdateSwitches(JoinCommandLine(Switches(package)));
    // With the default key in force, the test key's signature is refused.
    EXPECT_EQ(RunUpdateHandOver(switches, m_install.c_str()), HandOverResult::SignatureRejected);
    ASSERT_TRUE(RegSetString(GetRegistryKeyPath(), "UpdatePublicKey", testKey, HKEY_LOCAL_MACHINE));
    EXPECT_EQ(GetUpdatePublicKey(), testKey);
}

TEST_F(HandOverTest, AFailedHandOverRunsNormallyWithoutTheCleanUp) {
    // Temporary files go under the temp folder, so the program copy's path lands inside it.
    setenv("TMPDIR", m_folder.Path().c_str(), 1);
    unsetenv("XDG_RUNTIME_DIR");
    const CString copy = GetTemporaryProgramCopyPath();
    ASSERT_FALSE(copy.IsEmpty());
    // A missing package and an update switch without its closing quote; neither ends the process.
    const std::vector<std::vector<CString>> failing = {
        Switches(m_folder / "missing.zip"),
        {("-update:\"" + (m_folder / "p.zip")).c_str()},  // no closing quote
    };
    for (const auto& arguments : failing) {
        // Recreates the copy each round; Mid drops the temp folder and its slash to give Write a
        // relative path.
        m_folder.Write(copy.Mid(static_cast<int>(m_folder.Path().size()) + 1).c_str(), "copy");
        const StartupPlan plan = PrepareStartup(arguments, (m_install + "Tarnwick").c_str());
        EXPECT_FALSE(plan.endProcess);
        EXPECT_TRUE(std::filesystem::exists(copy.c_str())) << "kept";
    }
    // A start without update switches removes the copy.
    PrepareStartup({}, (m_install + "Tarnwick").c_str());
    EXPECT_FALSE(std::filesystem::exists(copy.c_str())) << "a normal start removes the copy";
}

TEST_F(HandOverTest, MovesAndDeletesWithRetries) {
    // With one attempt, a missing source makes both the move and the delete fail.
    EXPECT_FALSE(MoveFileWithRetries((m_folder / "none").c_str(), (m_folder / "x").c_str(), 1));
    EXPECT_FALSE(DeleteFileWithRetries((m_folder / "none").c_str(), 1));
    m_folder.Write("src", "S");
    chmod((m_folder / "src").c_str(), 0750);
    EXPECT_FALSE(MoveFileWithRetries((m_folder / "src").c_str(), (m_folder / "no/such/dir/x").c_str(), 1));
    EXPECT_TRUE(std::filesystem::exists(m_folder / "src")) << "a failed move keeps the source";
    // The target is the read-only old program; the move still replaces it, and the target ends
    // with the source's mode 0750.
    ASSERT_TRUE(MoveFileWithRetries((m_folder / "src").c_str(), (m_install + "Tarnwick").c_str(), 1));
    EXPECT_EQ(ReadWholeFile(m_install + "Tarnwick"), "S");
    EXPECT_FALSE(std::filesystem::exists(m_folder / "src"));
    struct stat info {};
    ASSERT_EQ(stat((m_install + "Tarnwick").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0750u);
    EXPECT_TRUE(DeleteFileWithRetries((m_install + "Tarnwick").c_str(), 1));
}

TEST_F(HandOverTest, TheCompanionProgramIsReplacedWhenOneWaits) {
    const CString program = (m_install + "Tarnwick").c_str();
    m_folder.Write("inst/Tarnwick_va", "old companion");
    // Without a "_va_new" file beside it, the companion is left alone.
    ReplaceCompanionProgram(program);
    EXPECT_EQ(ReadWholeFile(m_install + "Tarnwick_va"), "old companion");
    m_folder.Write("inst/Tarnwick_va_new", "new companion");
    // Once one waits, it is moved over "<program>_va" and is gone from its own name.
    ReplaceCompanionProgram(program);
    EXPECT_EQ(ReadWholeFile(m_install + "Tarnwick_va"), "new companion");
    EXPECT_FALSE(std::filesystem::exists(m_install + "Tarnwick_va_new"));
}

TEST_F(HandOverTest, NoSelfUpdateWhereTheUserMayNotWrite) {
    const std::string package = Package();
    Sign(package);
    const UpdateSwitches switches = ParseUpdateSwitches(JoinCommandLine(Switches(package)));
    // An empty install folder counts as not writable.
    EXPECT_EQ(RunUpdateHandOver(switches, ""), HandOverResult::NotWritable);
    MakeReadOnly(m_install);
    const CString install = m_install.c_str();
    // Run without privileges, because a privileged user could still write the read-only folder.
    EXPECT_TRUE(RunUnprivileged([&] { return RunUpdateHandOver(switches, install) == HandOverResult::NotWritable; }));
    // Write permission comes back so the folder's files can be read and removed.
    chmod(m_install.c_str(), 0755);
    EXPECT_EQ(ReadWholeFile(m_install + "Tarnwick"), "old program");
}
