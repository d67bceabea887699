/*
 * Test fixture that gives each test its own system and user data folders under a temporary folder,
 * plus helpers that compile component scripts held in memory. The constructor registers the class
 * sets, drops any loaded language pack, creates the system folder, points the SystemPath setting
 * at it and redirects XDG_DATA_HOME. Tests then either write files into these folders or switch to
 * the program's own system folder. CompileFixtureComponent feeds one source string to the
 * compiler, and FixtureComponentFile saves the result as component-file bytes.
 */
#include "tests/workspace/ComponentFolderFixture.h"

#include <cstdlib>

#include "app/Paths.h"
#include "app/Settings.h"
#include "app/StringTable.h"
#include "projectdb/CCDBComp.h"
#include "projectdb/ComponentFile.h"
#include "projectdb/ProjectDbClasses.h"
#include "script/ScriptClasses.h"
#include "tools/componentc/ComponentCompiler.h"

#ifndef TARNWICK_SOURCE_DIR
#error "TARNWICK_SOURCE_DIR must name the source folder"
#endif

ComponentFolderTest::ComponentFolderTest() {
    RegisterProjectDbClasses();
    RegisterScriptClasses();
    UnloadLanguagePack();
    // Writing a placeholder creates system/components/en, so the folder exists before
    // InitSystemPath looks at it.
    m_temp.Write("system/components/en/.keep", "");
    SetSettingString("SystemPath", CString((m_temp / "system/").c_str()), HKEY_LOCAL_MACHINE);
    // InitSystemPath reads the SystemPath setting, so it must run after the setting is written.
    InitSystemPath();
    // The last argument 1 overwrites any existing value; m_environment restores it after the test.
    setenv("XDG_DATA_HOME", (m_temp / "user").c_str(), 1);
}

void ComponentFolderTest::CopySystemComponent(const std::string& mainClass) const {
    const std::string name = mainClass + ".vcomp";
    // For example, "MenuTree" copies TARNWICK_SOURCE_DIR/system/components/MenuTree.vcomp to
    // components/MenuTree.vcomp below the temporary system folder.
    WriteSystemFile("components/" + name, ReadWholeFile(std::string(TARNWICK_SOURCE_DIR) + "/system/components/" + name));
}

void ComponentFolderTest::UseProgramSystemFolder() const {
    // The macro must be a string literal, since it is joined to "/system/" at compile time.
    SetSettingString("SystemPath", CString(TARNWICK_SOURCE_DIR "/system/"), HKEY_LOCAL_MACHINE);
    InitSystemPath();
}

std::string DefinitionXml(const std::string& rootAttributes, const std::string& variables) {
    // Lines end in CRLF, and the variable entries are pasted in unchanged, so they must carry
    // their own line ends.
    return "<twkcomponent " + rootAttributes + ">\r\n<variables>\r\n" + variables + "</variables>\r\n</twkcomponent>\r\n";
}

std::unique_ptr<CCDBComp> CompileFixtureComponent(const std::string& source) {
    // The reader ignores the requested name and answers every file the compiler asks for with the
    // same source.
    ComponentCompileResult result = CompileComponent("fixture.tcs", [&](const std::string&, std::string& text) {
        text = source;
        return true;
    });
    // The check is non-fatal: the test goes on and receives a null component.
    EXPECT_NE(result.component, nullptr) << result.error.Format();
    return std::move(result.component);
}

std::string FixtureComponentFile(const std::string& source) {
    std::unique_ptr<CCDBComp> component = CompileFixtureComponent(source);
    // A failed compile gives an empty string, and the failure is already recorded by the check
    // above.
    if (!component) return std::string();
    const std::vector<uint8_t> bytes = SaveComponentBytes(*component);
    return std::string(bytes.begin(), bytes.end());
}
