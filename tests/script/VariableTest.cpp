/*
 * Tests the named variable lists and scopes of the script code: CZVarList lookups and their
 * refusals, the default attribute sets of CZAttrVar and CZAttrClass, serialization of variables
 * and attribute lists, lookup through parent scopes, and error message texts. Lists match names
 * exactly, case included, and the first match wins. Getters for a missing name fall back to a
 * fixed result, while a kind mismatch raises code 61. Round trips read a list back exactly as
 * stored and drop a scope's parent.
 */
#include <string>
#include <vector>

#include "script/CZScope.h"
#include "script/CZValue.h"
#include "script/CZVar.h"
#include "script/CZVarList.h"
#include "tests/script/ScriptTestUtil.h"

namespace {

// Names are collected in list order so tests can compare whole lists, including the order of the
// defaults.
std::vector<std::string> Names(const CZVarList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i) names.push_back(list.GetAt(i)->m_name.str());
    return names;
}

}  // namespace

// AddVar returns false for a duplicate name or null. A duplicate pushed straight into m_vars shows
// that Find returns the first match. Find is case sensitive, so "b" misses "B". A missing name
// gives -1 from GetInt, false from GetBool and null from GetAt past the end, while GetString
// renders a bool as "true".
TEST(ScriptVariables, ListLookupsAndRefusals) {
    CZVarList list;
    auto* first = new CZVar("a", new CZValue(int32_t{1}));
    ASSERT_TRUE(list.AddVar(first));
    ASSERT_TRUE(list.AddVar(new CZVar("B", new CZValue(true))));
    CZVar second("a", new CZValue(int32_t{2}));
    EXPECT_FALSE(list.AddVar(&second));  // refused: stays with the caller
    list.m_vars.emplace_back(new CZVar("a", new CZValue(int32_t{3})));  // as a stored file may hold it
    EXPECT_FALSE(list.AddVar(nullptr));

    EXPECT_EQ(list.Find("a"), first);
    EXPECT_EQ(list.Find("b"), nullptr);
    EXPECT_EQ(list.GetInt("a"), 1);
    EXPECT_EQ(list.GetInt("missing"), -1);
    EXPECT_EQ(list.GetString("B").str(), "true");
    EXPECT_FALSE(list.GetBool("missing"));
    EXPECT_EQ(CatchError([&] { list.GetBool("a"); }).m_code, 61);
    EXPECT_EQ(list.GetAt(3), nullptr);

    CZVarList texts;
    texts.AddVar(new CZVar("s", new CZValue("keep")));
    // SetValue refuses an int for a string variable and keeps the old text. It also returns false
    // for a name the list lacks, while a same-kind value for an existing name is stored.
    EXPECT_FALSE(texts.SetValue("s", CZValue(int32_t{1})));
    EXPECT_EQ(texts.GetString("s").str(), "keep");
    EXPECT_FALSE(texts.SetValue("t", CZValue("x")));
    EXPECT_TRUE(list.SetValue("a", CZValue(int32_t{5})));
    EXPECT_EQ(list.GetInt("a"), 5);
}

// Each attribute set starts with fixed defaults in a fixed order: 8 for a variable, 7 for a class.
// Among them, UseGRE and AllowPosAbsolute start true and the class Name starts as "<no name>".
TEST(ScriptVariables, AttributeSetsStartWithTheirDefaults) {
    CZAttrVar var;
    EXPECT_EQ(Names(var), (std::vector<std::string>{"UseOnClient", "Name", "Description", "Helpfile", "Enums",
                                                     "EnumsFixed", "UseGRE", "MakeTree"}));
    EXPECT_FALSE(var.GetBool("UseOnClient"));
    EXPECT_TRUE(var.GetBool("UseGRE"));
    EXPECT_EQ(var.GetValue("Enums")->m_kind, CZValue::kString);

    CZAttrClass cls;
    EXPECT_EQ(Names(cls), (std::vector<std::string>{"Name", "Description", "Type", "AllowPosStatic", "AllowPosAbsolute",
                                                     "SystemTextInsert", "SystemSearchResult"}));
    EXPECT_EQ(cls.GetString("Name").str(), "<no name>");
    EXPECT_TRUE(cls.GetBool("AllowPosAbsolute"));

    // A copy does not add the defaults again.
    CZAttrVar copy(var);
    // The copy holds the same 8 entries, not 16.
    EXPECT_EQ(copy.GetCount(), 8);

    // A variable without attributes answers null, an empty string and false instead of failing.
    // Once an attribute set is attached it reads from it, rendering the bool UseGRE as "true".
    // Reading the string Name as bool raises 61.
    CZVar plain("v", new CZValue(int32_t{1}));
    EXPECT_EQ(plain.GetAttribute("Name"), nullptr);
    EXPECT_EQ(plain.GetAttributeString("Name").str(), "");
    EXPECT_FALSE(plain.IsUseOnClient());
    plain.m_attributes.reset(new CZAttrVar());
    plain.m_attributes->SetValue("UseOnClient", CZValue(true));
    EXPECT_TRUE(plain.IsUseOnClient());
    EXPECT_EQ(plain.GetAttributeString("UseGRE").str(), "true");
    EXPECT_EQ(CatchError([&] { plain.GetAttributeBool("Name"); }).m_code, 61);
}

// The extra attribute comes back after the 8 defaults, at index 8. The stored class name lets the
// attribute set come back as a CZAttrVar.
TEST(ScriptVariables, StoredSetsReadBackAsStored) {
    CZVar var("colour", new CZValue("red"), new CZAttrVar());
    var.m_attributes->AddVar(new CZVar("EnumsDisplay", new CZValue("Red;Blue")));
    auto back = RoundTrip(var);
    ASSERT_TRUE(back && back->m_attributes);
    EXPECT_EQ(back->m_name.str(), "colour");
    EXPECT_EQ(back->m_value->GetString().str(), "red");
    EXPECT_EQ(back->m_attributes->GetClassName().str(), "CZAttrVar");
    EXPECT_EQ(back->m_attributes->GetCount(), 9);
    EXPECT_EQ(back->m_attributes->GetAt(8)->m_name.str(), "EnumsDisplay");

    // Reading replaces the list: the defaults that were not stored stay away.
    CZAttrVar onlyName;
    // Erasing the first entry and then everything from index 1 on leaves only "Name", which
    // started at index 1.
    onlyName.m_vars.erase(onlyName.m_vars.begin());
    onlyName.m_vars.erase(onlyName.m_vars.begin() + 1, onlyName.m_vars.end());
    auto read = RoundTrip(onlyName);
    ASSERT_TRUE(read);
    EXPECT_EQ(Names(*read), std::vector<std::string>{"Name"});

    // A variable without attributes keeps none; a stored variable without a value gets an empty one.
    CZVar bare("n", new CZValue(int32_t{4}));
    // A variable stored without attributes comes back without attributes. One stored without a
    // value comes back with a value of unknown kind.
    EXPECT_EQ(RoundTrip(bare)->m_attributes, nullptr);
    CZVar valueless;
    auto filled = RoundTrip(valueless);
    ASSERT_TRUE(filled && filled->m_value);
    EXPECT_EQ(filled->m_value->m_kind, CZValue::kUnknown);
}

// Lookup tries the inner scope first, then its parents, so the inner x hides the outer one and y
// is found in the parent. Both Clone and a round trip drop the parent, so y is no longer found.
// The scope's own value comes back unknown.
TEST(ScriptVariables, ScopesSearchOutwards) {
    CZScope outer;
    outer.m_vars.AddVar(new CZVar("x", new CZValue("outer")));
    outer.m_vars.AddVar(new CZVar("y", new CZValue("outer y")));
    CZScope inner(&outer);
    inner.m_vars.AddVar(new CZVar("x", new CZValue("inner")));
    EXPECT_EQ(inner.FindVariable("x")->m_value->GetString().str(), "inner");
    EXPECT_EQ(inner.FindVariable("y")->m_value->GetString().str(), "outer y");
    EXPECT_EQ(inner.FindVariable("z"), nullptr);

    std::unique_ptr<CZScope> copy(inner.Clone());
    EXPECT_EQ(copy->m_parent, nullptr);
    EXPECT_EQ(copy->FindVariable("y"), nullptr);
    auto back = RoundTrip(inner);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_parent, nullptr);
    EXPECT_EQ(back->FindVariable("x")->m_value->GetString().str(), "inner");
    EXPECT_EQ(back->m_value.m_kind, CZValue::kUnknown);
}

// Some messages start with a bracketed component name. A non-empty detail is added in parentheses.
// Code 99 falls back to the same "Unspecified Error" text as code 0.
TEST(ScriptErrors, MessagesCarryTheirDetail) {
    struct Case {
        int code;
        const char* detail;
        const char* message;
    } cases[] = {
        {64, "", "[ZValue] Division by zero"},
        {0, "Wrong operator", "Unspecified Error (Wrong operator)"},
        {10, "", "Can't find variable"},
        {13, "", "Array index expression out of range"},
        {32, "", "[ZExprVar] Array child is not an object"},
        {51, "", "[ZScript] Heap assign invalid argument"},
        {99, "", "Unspecified Error"},
    };
    for (const Case& c : cases) EXPECT_EQ(CZError(c.code, c.detail).GetMessage().str(), c.message);
}
