// The Insert Component dialog's rules, and the program's own component set as the dialog offers it.
#include <gtest/gtest.h>

#include "projectdb/CCDBComp.h"
#include "publish/TwkfProfiles.h"
#include "script/CZClass.h"
#include "script/CZVar.h"
#include "tests/workspace/ComponentFolderFixture.h"
#include "project/ComponentDefinitions.h"
#include "workspace/InsertComponentList.h"

namespace {

// Builds a definition with the given name, type and description and the script file x.vcomp; the
// fifth field stays empty.
ComponentDefinition Definition(const char* name, const char* type, const char* description = "") {
    return {name, type, description, "x.vcomp", ""};
}

// Renders each row in list order as type/name, so a definition without a type shows as /Box.
std::vector<std::string> Rows(const CInsertComponentList& list) {
    std::vector<std::string> rows;
    for (int row = 0; row < list.GetRowCount(); ++row) rows.push_back(list.GetRow(row).type.str() + "/" + list.GetRow(row).name.str());
    return rows;
}

using InsertComponentList = ComponentFolderTest;

TEST_F(InsertComponentList, RowsAreSortedByTypeThenNameWithoutRegardToCase) {
    CInsertComponentList list;
    // Types are compared without case before names, so Content, content and Content share one
    // group and Menus follows. Names with bytes above 0x7F land after Z, and a and A, equal
    // without case, keep the order they were given in.
    list.SetDefinitions({Definition("b", "Menus"), Definition("Z", "content"), Definition("a", "menus"), Definition("\xC9t\xE9", "Menus"),
                         Definition("\xE9t\xE9", "Content"), Definition("Y", "Content"), Definition("A", "Menus")});
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"Content/Y", "content/Z", "Content/\xE9t\xE9", "menus/a", "Menus/A", "Menus/b",
                                                     "Menus/\xC9t\xE9"}));
}

TEST_F(InsertComponentList, TheDescriptionPaneAndTheInsertButton) {
    CInsertComponentList list;
    list.SetDefinitions({Definition("Menu", "Menus", "Links\r\nto pages"), Definition("Text", "Content")});
    // Row indices follow the sorted order, so row 0 is Text, whose empty description still leaves
    // the name and a blank line.
    EXPECT_EQ(list.GetDescriptionText(0), "Text\r\n\r\n");
    EXPECT_EQ(list.GetDescriptionText(1), "Menu\r\n\r\nLinks\r\nto pages");
    EXPECT_EQ(list.GetDescriptionText(-1), "");

    // An index outside the rows is refused and leaves no choice, so nothing can be created.
    EXPECT_FALSE(list.Accept(-1));
    EXPECT_FALSE(list.HasChosen());
    EXPECT_EQ(list.CreateSelectedComponent(), nullptr);
    EXPECT_TRUE(list.Accept(1));
    EXPECT_TRUE(list.HasChosen());
    // A later Insert without a selection forgets the earlier choice.
    EXPECT_FALSE(list.Accept(2));
    EXPECT_FALSE(list.HasChosen());
}

TEST_F(InsertComponentList, ServerComponentsNeedAProfileOfTheFramework) {
    // The guard definition is offered only when Load gets true; Box is offered either way.
    WriteSystemFile("components/en/box.xml", DefinitionXml("id=\"Box\" name=\"Box\" filename=\"Box.vcomp\"", ""));
    WriteSystemFile("components/en/guard.xml", DefinitionXml("id=\"TWKFSECUREGUARD\" name=\"Guard\" filename=\"g.vcomp\"", ""));
    CInsertComponentList list;
    list.Load(false);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"/Box"}));
    list.Load(true);
    EXPECT_EQ(list.GetRowCount(), 2);

    // The dialog asks whether the framework folder holds a system profile.
    EXPECT_FALSE(TwkfProfilesAvailable());
    WriteSystemFile("twkf/twkf_package_guestbook_en.xml", "<twkf_package />");
    WriteSystemFile("twkf/twkf_system.xml", "<twkf_system />");
    // Neither a package profile nor a bare twkf_system.xml counts. A system profile with more in
    // its name does, whatever the case of its name and extension.
    EXPECT_FALSE(TwkfProfilesAvailable());
    WriteSystemFile("twkf/TWKF_System_lamp_de.XML", "<twkf_system />");
    EXPECT_TRUE(TwkfProfilesAvailable());
}

// The set the program ships: every definition is listed, fits its compiled script and makes a
// component whose main class carries the definition's texts.
TEST_F(InsertComponentList, TheProgramsComponentsAreAllOfferedAndMadeFromTheirDefinitions) {
    // Reads the definitions the program ships instead of ones the test writes.
    UseProgramSystemFolder();
    CInsertComponentList list;
    list.Load(false);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"Content/Document text", "Content/Graphic heading", "Content/Last changed",
                                                     "Content/Picture", "Content/Text box", "Menus/Breadcrumb path",
                                                     "Menus/Horizontal menu", "Menus/Tree menu", "Menus/Vertical menu",
                                                     "Search/Search box", "Search/Search results"}));
    ComponentFileMap map;
    BuildComponentFileMap(map);
    // Eleven script files for eleven rows; each main class's name must be one of the map's keys.
    EXPECT_EQ(map.size(), 11u);
    for (int row = 0; row < list.GetRowCount(); ++row) {
        SCOPED_TRACE(list.GetRow(row).name.str());
        // SCOPED_TRACE names the row in any failure, and the asserts stop the test at the first
        // row that cannot be chosen or built.
        ASSERT_TRUE(list.Accept(row));
        std::unique_ptr<CCDBComp> component = list.CreateSelectedComponent();
        ASSERT_NE(component, nullptr);
        const CZClass* main = component->GetMainClass();
        EXPECT_EQ(main->GetAttribute("Name")->GetString(), list.GetRow(row).name);
        EXPECT_TRUE(map.count(main->GetName()));
        // Every setting has a label in the definition.
        for (const auto& var : main->m_members.m_vars.m_vars) EXPECT_NE(var->GetAttributeString("Name"), "") << var->m_name.str();
    }
}

}  // namespace
