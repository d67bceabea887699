#pragma once
// A system folder and a user data folder of their own for one test, with fresh settings, the
// built-in English texts and the classes of component files registered.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/CString.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/TempFolder.h"

class ComponentFolderTest : public testing::Test {
protected:
    ComponentFolderTest();

    // Writes a file below the system folder ("components/en/x.xml", say).
    void WriteSystemFile(const std::string& name, const std::string& bytes) const { m_temp.Write("system/" + name, bytes); }
    void WriteUserFile(const std::string& name, const std::string& bytes) const { m_temp.Write("user/tarnwick/" + name, bytes); }
    // Copies a component file of the program's set (built from its source) into the system folder.
    void CopySystemComponent(const std::string& mainClass) const;
    // Makes the program's own system folder the one in use.
    void UseProgramSystemFolder() const;

    TempFolder m_temp;
    CTestSettingsHives m_hives{m_temp / "settings"};
    CSavedEnvironment m_environment{{"XDG_DATA_HOME"}};
};

// A definition file: the root's attributes as written, and the variable entries.
std::string DefinitionXml(const std::string& rootAttributes, const std::string& variables);

class CCDBComp;

// A component compiled from the readable form of its script; fails the test when it does not compile.
std::unique_ptr<CCDBComp> CompileFixtureComponent(const std::string& source);
// The bytes of its component file.
std::string FixtureComponentFile(const std::string& source);
