// Component definitions: the map from class name to definition, applying a definition to a
// component, the definitions the Insert Component dialog lists and the components made from them.
#include <gtest/gtest.h>

#include "projectdb/CCDBComp.h"
#include "projectdb/CCDBPageTemplate.h"
#include "script/CZClass.h"
#include "script/CZVar.h"
#include "tests/workspace/ComponentFolderFixture.h"
#include "project/ComponentDefinitions.h"

namespace {

// Settings of every kind a definition treats apart.
const char kBoxSource[] = R"(
main class Box [Name = "<no name>"] {
    string Title = "stored title";
    string Mode = "a" [Enums = "a;b", EnumsFixed = true];
    int Count = 3;
    string Choice = "x" [Enums = "x;y", EnumsDisplay = "old"];
    string Note = "stored note";
    function RenderBody(string name, int number) { Write(Title); }
}
)";

// Wraps variable entries in a Box definition whose name and description hold XML entities and a
// backslash-n. `root` appends further attributes to the root element passed to DefinitionXml.
std::string BoxDefinition(const std::string& variables, const std::string& root = "") {
    return DefinitionXml("id=\"Box\" name=\"Box &quot;one&quot;\" type=\"Tests\" description=\"Line\\none &amp; &lt;two&gt;\" "
                         "filename=\"Box.vcomp\"" + root,
                         variables);
}

// Holds one entry for each kind of setting, with CRLF line ends and loose text between the
// entries, which applying tolerates. Note has a value that is present but empty.
const char kAllVariables[] =
    "<var id=\"Title\" name=\"The title\" description=\"What it says\" value=\"from the definition\" />\r\n"
    "text between the entries\r\n"
    "<var id=\"Mode\" name=\"Mode\" value=\"b\" enumsdisplay=\"Ay;Bee;\" />\r\n"
    "<var id=\"Count\" name=\"Count\" value=\"9\" />\r\n"
    "<var id=\"Choice\" name=\"Choice\" enumsdisplay=\"Ex;Why\" />\r\n"
    "<var id=\"Note\" name=\"Note\" value=\"\" />\r\n";

const CZVar* Variable(const CCDBComp& component, const char* name) { return component.GetMainClass()->m_members.m_vars.Find(name); }

using ComponentDefinitions = ComponentFolderTest;

TEST_F(ComponentDefinitions, ApplyingLabelsTheSettingsAndSetsTheDefaultTexts) {
    auto box = CompileFixtureComponent(kBoxSource);
    // With true, values are taken from the definition as well; the re-labelling run below passes
    // false.
    ASSERT_TRUE(ApplyComponentXml(box.get(), BoxDefinition(kAllVariables), true));

    const CZClass* main = box->GetMainClass();
    // &quot; in the name attribute becomes a plain quote.
    EXPECT_EQ(main->GetAttribute("Name")->GetString(), "Box \"one\"");
    EXPECT_EQ(main->GetAttribute("Type")->GetString(), "Tests");
    // \n becomes a line break and the four entities their characters; "&amp;" stays as written.
    EXPECT_EQ(main->GetAttribute("Description")->GetString(), "Line\none &amp; <two>");

    const CZVar* title = Variable(*box, "Title");
    EXPECT_EQ(title->GetAttributeString("Name"), "The title");
    EXPECT_EQ(title->GetAttributeString("Description"), "What it says");
    EXPECT_EQ(title->m_value->GetString(), "from the definition");
    // A fixed choice and a number keep the script's value; a present empty value is a value.
    EXPECT_EQ(Variable(*box, "Mode")->m_value->GetString(), "a");
    EXPECT_EQ(Variable(*box, "Count")->m_value->GetInt(), 3);
    EXPECT_EQ(Variable(*box, "Note")->m_value->GetString(), "");
    // "Ay;Bee;" counts two texts, as many as the two values; a missing EnumsDisplay is added.
    EXPECT_EQ(Variable(*box, "Mode")->GetAttributeString("EnumsDisplay"), "Ay;Bee;");
    // Choice's own "old" is replaced by the definition's text.
    EXPECT_EQ(Variable(*box, "Choice")->GetAttributeString("EnumsDisplay"), "Ex;Why");
    EXPECT_EQ(Variable(*box, "Choice")->m_attributes->GetCount(), 9);

    // Re-labelling keeps the values the user set.
    auto relabelled = CompileFixtureComponent(kBoxSource);
    ASSERT_TRUE(ApplyComponentXml(relabelled.get(), BoxDefinition(kAllVariables), false));
    EXPECT_EQ(Variable(*relabelled, "Title")->m_value->GetString(), "stored title");
    EXPECT_EQ(Variable(*relabelled, "Note")->m_value->GetString(), "stored note");
    EXPECT_EQ(Variable(*relabelled, "Title")->GetAttributeString("Name"), "The title");
}

TEST_F(ComponentDefinitions, BuiltInMembersWithoutAttributesGetTheDefaultSet) {
    auto box = CompileFixtureComponent(kBoxSource);
    for (const char* member : {"Visible", "Alignment"})
        box->GetMainClass()->m_members.m_vars.Find(member)->m_attributes.reset();
    ASSERT_TRUE(ApplyComponentXml(box.get(), BoxDefinition(""), true));
    for (const char* member : {"Visible", "Alignment"}) {
        const CZVar* var = Variable(*box, member);
        ASSERT_NE(var->m_attributes, nullptr) << member;
        // Each gets the default set of eight, whose Name is the member's own name because the
        // definition has no var for it.
        EXPECT_EQ(var->m_attributes->GetCount(), 8);
        EXPECT_EQ(var->GetAttributeString("Name"), member);
    }
}

TEST_F(ComponentDefinitions, AMisfitStopsWhereItIsAndLeavesTheClassAsItWas) {
    struct Case {
        const char* what;
        std::string definition;
    };
    // Both entries would apply on their own. The checks below therefore show that an entry before
    // a misfit stays applied and an entry after it is never reached.
    const std::string before = "<var id=\"Title\" name=\"Relabelled\" />\r\n";
    const std::string after = "<var id=\"Count\" name=\"Never\" />\r\n";
    // Ids match case-sensitively, so "title" is unknown. Note's attribute set is cleared below to
    // produce the case without Name. "A;;B" counts three texts against Mode's two values, whereas
    // "Ay;Bee;" above counts two.
    const Case cases[] = {
        {"a variable the script lacks", BoxDefinition(before + "<var id=\"title\" name=\"x\" />" + after)},
        {"a variable without Name", BoxDefinition(before + "<var id=\"Note\" name=\"x\" />" + after)},
        {"enumeration texts of another count", BoxDefinition(before + "<var id=\"Mode\" name=\"x\" enumsdisplay=\"A;;B\" />" + after)},
    };
    for (const Case& c : cases) {
        auto box = CompileFixtureComponent(kBoxSource);
        box->GetMainClass()->m_members.m_vars.Find("Note")->m_attributes.reset();
        EXPECT_FALSE(ApplyComponentXml(box.get(), c.definition, true)) << c.what;
        EXPECT_EQ(Variable(*box, "Title")->GetAttributeString("Name"), "Relabelled") << c.what;
        EXPECT_EQ(Variable(*box, "Count")->GetAttributeString("Name"), "") << c.what;
        // A misfit leaves the class's own Name as the script gave it, even though Title's label
        // before the misfit stayed applied.
        EXPECT_EQ(box->GetMainClass()->GetAttribute("Name")->GetString(), "<no name>") << c.what;
    }
}

TEST_F(ComponentDefinitions, DefinitionsWithoutWhatTheyNeedDoNotApply) {
    auto box = CompileFixtureComponent(kBoxSource);
    EXPECT_FALSE(ApplyComponentXml(box.get(), DefinitionXml("name=\"Box\"", ""), true));            // no id
    EXPECT_FALSE(ApplyComponentXml(box.get(), DefinitionXml("id=\"Box\" name=\"\"", ""), true));    // empty name
    EXPECT_FALSE(ApplyComponentXml(box.get(), "<twkcomponent id=\"Box\" name=\"Box\" />", true));  // no variables
    // A different root element is refused, even with a variables element inside it.
    EXPECT_FALSE(ApplyComponentXml(box.get(), "<other id=\"Box\" name=\"Box\"><variables /></other>", true));
    // A component without a compiled main class is refused, and so is a null pointer.
    CCDBComp empty;
    EXPECT_FALSE(ApplyComponentXml(&empty, BoxDefinition(""), true));
    EXPECT_FALSE(ApplyComponentXml(nullptr, BoxDefinition(""), true));
    // None of the failed applies changed the class name.
    EXPECT_EQ(box->GetMainClass()->GetAttribute("Name")->GetString(), "<no name>");
}

TEST_F(ComponentDefinitions, TheMapKeepsTheLastFileOfAnIdAndTheUsersFilesWin) {
    // Both system files define Box, and the later one, b.xml, supplies the map entry.
    WriteSystemFile("components/en/a.xml", DefinitionXml("id=\"Box\" name=\"From a\"", ""));
    WriteSystemFile("components/en/b.xml", DefinitionXml("id=\"Box\" name=\"From b\"", ""));
    WriteSystemFile("components/en/menu.xml", DefinitionXml("id=\"Menu\" name=\"Don't \\\"quote\\\"\"", ""));
    // broken.xml has no definition root, notes.txt has the wrong extension and the de folder is
    // not read, so only Box and Menu reach the map.
    WriteSystemFile("components/en/broken.xml", "<nothing/>");
    WriteSystemFile("components/en/notes.txt", DefinitionXml("id=\"Notes\" name=\"Notes\"", ""));
    WriteSystemFile("components/de/box.xml", DefinitionXml("id=\"German\" name=\"Kasten\"", ""));
    ComponentFileMap map;
    EXPECT_TRUE(BuildComponentFileMap(map));
    ASSERT_EQ(map.size(), 2u);
    EXPECT_NE(map["Box"].Find("From b"), -1);
    // The text is kept as read: apostrophes and backslash-quotes already in their entity forms.
    EXPECT_NE(map["Menu"].Find("Don&#39;t &quot;quote&quot;"), -1);

    // A file of the user's hides the system's file of the same name; another of the same id wins.
    WriteUserFile("components/en/B.XML", DefinitionXml("id=\"Box\" name=\"Users b\"", ""));
    // B.XML replaces b.xml although the case differs.
    WriteUserFile("components/en/z.xml", DefinitionXml("id=\"Menu\" name=\"Users menu\"", ""));
    map.clear();
    BuildComponentFileMap(map);
    EXPECT_NE(map["Box"].Find("Users b"), -1);
    EXPECT_NE(map["Menu"].Find("Users menu"), -1);

    auto box = CompileFixtureComponent(kBoxSource);
    CString text = "unchanged";
    // The component's main class name is looked up in the map, and `text` is filled only when it
    // is found.
    EXPECT_TRUE(FindComponentFile(text, box.get(), map));
    EXPECT_NE(text.Find("Users b"), -1);
    text = "unchanged";
    CCDBComp empty;
    EXPECT_FALSE(FindComponentFile(text, &empty, map));
    EXPECT_FALSE(FindComponentFile(text, nullptr, map));
    map.erase("Box");
    EXPECT_FALSE(FindComponentFile(text, box.get(), map));
    // Each failed lookup left `text` as it was.
    EXPECT_EQ(text, "unchanged");
}

TEST_F(ComponentDefinitions, TheListShowsNamedDefinitionsWithAScriptFileAndHidesServerOnesWithoutProfiles) {
    WriteSystemFile("components/en/box.xml", BoxDefinition(""));
    WriteSystemFile("components/en/nofile.xml", DefinitionXml("id=\"NoFile\" name=\"No file\"", ""));
    WriteSystemFile("components/en/noname.xml", DefinitionXml("id=\"NoName\" filename=\"x.vcomp\"", ""));
    WriteSystemFile("components/en/again.xml", BoxDefinition(""));
    WriteSystemFile("components/en/counter.xml", DefinitionXml("id=\"twkfCOUNTER\" name=\"Counter\" filename=\"c.vcomp\"", ""));
    auto names = [](const std::vector<ComponentDefinition>& list) {
        std::vector<std::string> result;
        for (const ComponentDefinition& definition : list) result.push_back(definition.name.str());
        return result;
    };
    // Two files of one id are both listed.
    EXPECT_EQ(names(LoadComponentDefinitions(false)), (std::vector<std::string>{"Box \"one\"", "Box \"one\""}));
    EXPECT_EQ(names(LoadComponentDefinitions(true)), (std::vector<std::string>{"Box \"one\"", "Box \"one\"", "Counter"}));
    // Each entry keeps the definition's type, its script file name and its full XML text.
    const ComponentDefinition box = LoadComponentDefinitions(false).front();
    EXPECT_EQ(box.type, "Tests");
    EXPECT_EQ(box.filename, "Box.vcomp");
    EXPECT_NE(box.definition.Find("<twkcomponent"), -1);
}

TEST_F(ComponentDefinitions, AComponentIsMadeFromItsScriptFileAndTakesTheNextNumberOfTheLayout) {
    WriteSystemFile("components/Box.vcomp", FixtureComponentFile(kBoxSource));
    // The fields are given in declaration order, and the script file Box.vcomp is looked up in the
    // system components folder written above.
    ComponentDefinition definition{"Box", "Tests", "", "Box.vcomp", BoxDefinition(kAllVariables)};
    std::unique_ptr<CCDBComp> made = CreateComponentFromDefinition(definition);
    ASSERT_NE(made, nullptr);
    // The component is made with the definition's values, so Title is the definition's text rather
    // than the script's.
    EXPECT_EQ(Variable(*made, "Title")->m_value->GetString(), "from the definition");

    CCDBPageTemplate layout{CString("Layout")};
    auto* seventh = new CCDBComp();
    seventh->m_number = 7;
    layout.m_components.emplace_back(seventh);
    layout.m_components.emplace_back(new CCDBComp());
    // The new component takes the number one above the 7 of the existing component, and is named
    // "Comp8_" plus its main class name.
    CCDBComp* placed = layout.AddComponent(made.release());
    EXPECT_EQ(placed->m_name, "Comp8_Box");
    EXPECT_EQ(placed->m_number, 8);

    // A file in the user's folder is taken first; a name with a folder in it is refused.
    WriteUserFile("components/box.vcomp", FixtureComponentFile(
        "main class Box { string Title = \"user's\"; string Mode = \"a\" [Enums = \"a;b\"]; int Count;"
        " string Choice [Enums = \"x;y\"]; string Note; }"));
    EXPECT_EQ(Variable(*CreateComponentFromDefinition(definition), "Mode")->GetAttributeBool("EnumsFixed"), false);
    // A filename that leads out of the components folder is refused.
    definition.filename = "../components/Box.vcomp";
    EXPECT_EQ(CreateComponentFromDefinition(definition), nullptr);
}

TEST_F(ComponentDefinitions, NothingIsMadeFromAMissingOrDamagedFileOrAMisfitAndTheReportSaysWhy) {
    const std::string file = FixtureComponentFile(kBoxSource);
    ComponentDefinition definition{"Box", "Tests", "", "Box.vcomp", BoxDefinition(kAllVariables)};
    CString problem;
    // No Box.vcomp has been written yet in this test, so the file is missing.
    EXPECT_EQ(CreateComponentFromDefinition(definition, &problem), nullptr);
    EXPECT_EQ(problem, "Its script file Box.vcomp is missing or cannot be read.");
    // Three truncations, from 3 bytes up to one byte short of the whole file, must each fail to
    // load rather than give a component.
    for (size_t cut : {size_t{3}, file.size() / 2, file.size() - 1}) {
        WriteSystemFile("components/Box.vcomp", file.substr(0, cut));
        EXPECT_EQ(CreateComponentFromDefinition(definition), nullptr) << cut;
    }
    WriteSystemFile("components/Box.vcomp", file);
    const struct {
        std::string variables;
        const char* report;
    } misfits[] = {
        {"<var id=\"Missing\" name=\"x\" />", "Its definition does not fit its script: the script has no setting \"Missing\"."},
        {"<var id=\"Mode\" name=\"x\" enumsdisplay=\"A;;B\" />",
         "Its definition does not fit its script: the setting \"Mode\" has 2 values but 3 display texts."},
    };
    for (const auto& misfit : misfits) {
        definition.definition = BoxDefinition(misfit.variables);
        EXPECT_EQ(CreateComponentFromDefinition(definition, &problem), nullptr);
        EXPECT_EQ(problem, misfit.report);
    }
}

}  // namespace
