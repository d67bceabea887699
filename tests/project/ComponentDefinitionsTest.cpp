// Component definitions of the program's language: the map from component kind to definition,
// and applying a definition to a component.
#include "project/ComponentDefinitions.h"
#include "projectdb/CCDBComp.h"
#include "script/CZClass.h"
#include "script/CZScript.h"
#include "script/CZVar.h"
#include "tests/project/SessionFixture.h"

namespace {

// Builds a member whose attribute set carries Enums, a semicolon-separated list such as "a;b", and
// the EnumsFixed flag. ApplyComponentXml looks at both: the list's length when relabelling, and
// the flag when a default could replace the value.
CZVar* Variable(const char* name, CZValue* value, const char* enums = "", bool fixed = false) {
    auto* attributes = new CZAttrVar;
    attributes->SetValue("Enums", CZValue(CString(enums)));
    attributes->SetValue("EnumsFixed", CZValue(fixed));
    return new CZVar(name, value, attributes);
}

// A "Menu" component as a user left it: the texts of another language, values of their own.
std::unique_ptr<CCDBComp> MenuComponent() {
    auto script = std::make_unique<CZScript>(false);
    // Named Menu to match the definitions' id; its four members mirror the variables of
    // kDefinition.
    auto* main = new CZClass(CZClass::kMain, "Menu", CZAttrClass());
    main->m_members.m_vars.AddVar(Variable("Title", new CZValue("user title")));
    main->m_members.m_vars.AddVar(Variable("Style", new CZValue("b"), "a;b"));
    main->m_members.m_vars.AddVar(Variable("Count", new CZValue(int32_t{3})));
    main->m_members.m_vars.AddVar(Variable("Fixed", new CZValue("x"), "x;y", true));
    script->m_classes.emplace_back(main);
    auto component = std::make_unique<CCDBComp>("Comp1_Menu");
    // After release the unique_ptr no longer deletes the script; the component holds the only
    // pointer to it.
    component->SetScript(script.release());
    return component;
}

CZVar& Member(const CCDBComp& component, const char* name) { return *component.GetMainClass()->m_members.m_vars.Find(name); }

CString ClassAttribute(const CCDBComp& component, const char* name) {
    return component.GetMainClass()->m_attributes.GetString(name);
}

// As read from a file: apostrophes and backslash-quotes already replaced.
const char* const kDefinition =
    "<twkcomponent id=\"Menu\" name=\"Menu &quot;bar&quot;\" type=\"Navigation\" description=\"Line\\none\" "
    "filename=\"menu.vcomp\"><variables>"
    "<var id=\"Title\" name=\"Title text\" description=\"Shown &amp; above\" value=\"\" />"
    "<var id=\"Style\" name=\"Look\" enumsdisplay=\"Apple;Banana;\" value=\"c\" />"
    "<var id=\"Count\" name=\"Count\" value=\"9\" />"
    "<var id=\"Fixed\" name=\"Fixed\" enumsdisplay=\"X;Y\" value=\"y\" />"
    "</variables></twkcomponent>";

// With defaults off, only labels change. The class gets Name, Description and Type, and each
// member its Name, Description and EnumsDisplay, while the user's values stay.
TEST(ComponentDefinitions, RelabellingKeepsTheUsersValues) {
    auto component = MenuComponent();
    ASSERT_TRUE(ApplyComponentXml(component.get(), kDefinition, false));
    // &quot; in the class name is decoded to a quote, and the escaped \n in the description to a
    // newline.
    EXPECT_EQ(ClassAttribute(*component, "Name"), "Menu \"bar\"");
    EXPECT_EQ(ClassAttribute(*component, "Description"), "Line\none");
    EXPECT_EQ(ClassAttribute(*component, "Type"), "Navigation");
    EXPECT_EQ(Member(*component, "Title").GetAttributeString("Name"), "Title text");
    // Member descriptions keep entities such as &amp; as written.
    EXPECT_EQ(Member(*component, "Title").GetAttributeString("Description"), "Shown &amp; above");
    EXPECT_EQ(Member(*component, "Style").GetAttributeString("EnumsDisplay"), "Apple;Banana;");
    EXPECT_EQ(Member(*component, "Title").m_value->GetString(), "user title");
    EXPECT_EQ(Member(*component, "Style").m_value->GetString(), "b");
    // The built-in members get labelled attribute sets.
    EXPECT_EQ(Member(*component, "Visible").GetAttributeString("Name"), "Visible");
    EXPECT_EQ(Member(*component, "Alignment").GetAttributeString("Name"), "Alignment");
}

// With defaults on, a value reaches only string members whose list is not fixed. Title takes the
// empty default, Style takes c though c is not in a;b, Count stays the integer 3, and Fixed keeps
// x.
TEST(ComponentDefinitions, DefaultsReachOnlyStringVariablesWithoutAFixedList) {
    auto component = MenuComponent();
    ASSERT_TRUE(ApplyComponentXml(component.get(), kDefinition, true));
    EXPECT_EQ(Member(*component, "Title").m_value->GetString(), "");  // present, empty: a value
    EXPECT_EQ(Member(*component, "Style").m_value->GetString(), "c");
    EXPECT_EQ(Member(*component, "Count").m_value->GetInt(), 3);
    EXPECT_EQ(Member(*component, "Fixed").m_value->GetString(), "x");
}

// Each failing definition returns false. Labels applied before the failing step remain, as Title's
// T shows, and the class Name still reads "<no name>" in every case.
TEST(ComponentDefinitions, DefinitionsThatDoNotFitTheScriptStopWhereTheyFail) {
    struct Case {
        const char* name;
        const char* definition;
        const char* titleAfter;  // the first variable's label afterwards
    };
    // "A;;B" has three entries against Style's two, so the count check fails after Title has
    // already been relabelled.
    const Case cases[] = {
        {"no component", "<other id=\"Menu\" name=\"M\"><variables /></other>", ""},
        {"no name", "<twkcomponent id=\"Menu\"><variables /></twkcomponent>", ""},
        {"no variables", "<twkcomponent id=\"Menu\" name=\"M\" />", ""},
        {"unknown variable",
         "<twkcomponent id=\"Menu\" name=\"M\"><variables><var id=\"Title\" name=\"T\" /><var id=\"Nope\" name=\"N\" />"
         "</variables></twkcomponent>",
         "T"},
        {"enumeration of another count",
         "<twkcomponent id=\"Menu\" name=\"M\"><variables><var id=\"Title\" name=\"T\" />"
         "<var id=\"Style\" name=\"S\" enumsdisplay=\"A;;B\" /></variables></twkcomponent>",
         "T"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto component = MenuComponent();
        EXPECT_FALSE(ApplyComponentXml(component.get(), c.definition, false));
        EXPECT_EQ(Member(*component, "Title").GetAttributeString("Name"), c.titleAfter);
        EXPECT_EQ(ClassAttribute(*component, "Name"), "<no name>");
    }
    // A component without a script and a null pointer are both refused.
    CCDBComp empty;
    EXPECT_FALSE(ApplyComponentXml(&empty, kDefinition, false));
    EXPECT_FALSE(ApplyComponentXml(nullptr, kDefinition, false));
}

// Only .xml files, in any case, in the en folder with a twkcomponent root and an id enter the map.
// The de folder, notes.txt, noid.xml and other.xml are left out, and of the two Menu files the
// later one wins.
TEST_F(SessionTest, TheMapHoldsTheDefinitionsOfTheLanguageAndALoadAppliesThem) {
    m_temp.Write("system/components/en/a_menu.xml", "<twkcomponent id=\"Menu\" name=\"First\"><variables /></twkcomponent>");
    m_temp.Write("system/components/en/b_menu.XML",
                 "<twkcomponent id=\"Menu\" name=\"It's \\\"menu\\\"\"><variables>"
                 "<var id=\"Title\" name=\"Heading\" /></variables></twkcomponent>");
    m_temp.Write("system/components/en/noid.xml", "<twkcomponent name=\"No id\" />");
    m_temp.Write("system/components/en/other.xml", "<something id=\"Other\" />");
    m_temp.Write("system/components/en/notes.txt", "<twkcomponent id=\"Notes\" name=\"N\" />");
    m_temp.Write("system/components/de/menu.xml", "<twkcomponent id=\"Menu\" name=\"Deutsch\" />");

    std::map<CString, CString> map;
    EXPECT_TRUE(BuildComponentFileMap(map));
    ASSERT_EQ(map.size(), 1u);
    // The later file wins; the text is kept as read, quotes replaced.
    EXPECT_EQ(map["Menu"], "<twkcomponent id=\"Menu\" name=\"It&#39;s &quot;menu&quot;\"><variables>"
                           "<var id=\"Title\" name=\"Heading\" /></variables></twkcomponent>");
    // FindComponentFile returns false for no component or one without a script, and leaves the
    // text as it was.
    CString text = "untouched";
    EXPECT_FALSE(FindComponentFile(text, nullptr, map));
    CCDBComp empty;
    EXPECT_FALSE(FindComponentFile(text, &empty, map));
    EXPECT_EQ(text, "untouched");

    auto shop = MakeShop(Folder("shop"));
    shop->m_layouts[0]->AddComponent(MenuComponent().release());
    // Loading the project relabels the component from the map: the class and Title take the file's
    // names, while Title's value stays the user's.
    ASSERT_TRUE(m_session.LoadProject(SaveProject(*shop, "Shop.twk")));
    const CCDBComp& loaded = *m_session.GetProject()->m_layouts[0]->GetComponent(0);
    // The stored &#39; and &quot; are decoded back into the apostrophe and the quote.
    EXPECT_EQ(ClassAttribute(loaded, "Name"), "It's \"menu\"");
    EXPECT_EQ(Member(loaded, "Title").GetAttributeString("Name"), "Heading");
    EXPECT_EQ(Member(loaded, "Title").m_value->GetString(), "user title");
}

}  // namespace
