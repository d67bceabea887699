/*
 * Tests the bridge records that copy settings between script objects and project-side structs.
 * Each record's constructor reads named member variables from a script object (a CZClass). Its
 * ToValue method writes them back, converting each value to the expected kind and leaving out
 * variables the object lacks. Folder and menu records also replace child arrays with new objects
 * made from the script's own classes, and they report script failures through CCDBBridgeErrors
 * while still writing what they can. Local helpers build ad-hoc objects and scripts, so every
 * expected value comes from the members planted in each test.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

#include "projectdb/CCDBHelper.h"
#include "projectdb/CCDBHelperMenu.h"
#include "script/CZClass.h"
#include "script/CZScript.h"
#include "script/CZValue.h"
#include "script/CZVar.h"
#include "script/CZVarList.h"

namespace {

using Members = std::initializer_list<std::pair<const char*, CZValue>>;

// A script object (or class) of that name with the given members.
std::unique_ptr<CZClass> Object(const char* className, Members members) {
    // Each name and value pair becomes a member variable, added in the order given, so an object
    // carries only the members a test lists.
    auto object = std::make_unique<CZClass>(CZClass::kOrdinary, className, CZAttrClass());
    for (const auto& [name, value] : members) object->m_members.m_vars.AddVar(new CZVar(name, new CZValue(value)));
    return object;
}

// Looks up a member's value by name. Tests use it both to plant values and to read back what a
// bridge wrote.
CZValue* Var(const CZClass& object, const char* name) { return object.m_members.m_vars.GetValue(name); }

// An empty array value, and an object-kind value that names a class but has no object attached.
// Both are used as member templates and as array items.
CZValue Array() { return CZValue(CZValue::kArray, CString()); }
CZValue ObjectOf(const char* className) { return CZValue(CZValue::kObject, CString(className)); }

// A script whose classes the bridges create objects of.
std::unique_ptr<CZScript> ScriptWith(std::initializer_list<std::unique_ptr<CZClass>*> classes) {
    // The classes are passed as pointers to unique_ptr because initializer_list elements are const
    // and cannot be moved from. Each class is moved into the script, leaving the caller's pointer
    // empty.
    auto script = std::make_unique<CZScript>(false);
    for (auto* cls : classes) script->m_classes.push_back(std::move(*cls));
    return script;
}

// Keywords match case-sensitively: "image" and "" both read as type 0 with image kind 0. GRE and
// the content-icon keywords set only the image kind and leave type 0, while IMAGE sets type 2 and
// kind 1.
TEST(CCDBHelperResource, ReadsTypeKeywordsExactly) {
    const struct {
        const char* keyword;
        int32_t type;
        int32_t imageKind;
    } cases[] = {
        {"NULL", 0, 0},  {"FOLDER", 1, 0}, {"IMAGE", 2, 1},       {"FLASH", 3, 0},
        {"FILE", 4, 0},  {"GRE", 0, 2},    {"CONTENTICONNORMAL", 0, 4}, {"CONTENTICONSMALL", 0, 5},
        {"image", 0, 0}, {"", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        auto object = Object("resource", {{"Type", CZValue(c.keyword)}});
        CCDBHelperResource record(object.get());
        EXPECT_EQ(record.m_type, c.type);
        EXPECT_EQ(record.m_imageKind, c.imageKind);
    }
}

TEST(CCDBHelperResource, MissingVariablesAndMissingTypeGiveDifferentValues) {
    // With "Type", a missing int reads -1 and a missing string empty.
    auto typed = Object("resource", {{"Type", CZValue("IMAGE")}, {"Height", CZValue(int32_t{40})}, {"ID", CZValue("{R}")}});
    // Width and FileSize are absent and read as -1, while Height is present and reads 40.
    CCDBHelperResource read(typed.get());
    EXPECT_EQ(read.m_width, -1);
    EXPECT_EQ(read.m_fileSize, -1);
    EXPECT_EQ(read.m_height, 40);
    EXPECT_EQ(read.m_id, "{R}");
    EXPECT_EQ(read.m_filename, "");

    // Without "Type" (or without an object) nothing is read.
    auto untyped = Object("resource", {{"Width", CZValue(int32_t{5})}});
    // An object without "Type" and a null object both leave the constructor defaults of 0, which
    // differ from the -1 read for a missing variable on a typed object.
    for (const CZClass* object : {static_cast<const CZClass*>(untyped.get()), static_cast<const CZClass*>(nullptr)}) {
        CCDBHelperResource record(object);
        EXPECT_EQ(record.m_width, 0);
        EXPECT_EQ(record.m_type, 0);
    }
}

TEST(CCDBHelperResource, WritesKindKeywordAndForcesValueKinds) {
    const struct {
        int32_t type;
        int32_t imageKind;
        const char* keyword;
    } cases[] = {
        {2, 1, "IMAGE"}, {2, 2, "GRE"}, {0, 2, "GRE"}, {3, 0, "FLASH"}, {4, 5, "CONTENTICONSMALL"}, {9, 0, "NULL"},
    };
    // The cases show a GRE or content-icon image kind winning over the type number (2/2, 0/2 and
    // 4/5). An unknown type 9 with kind 0 gives "NULL".
    for (const auto& c : cases) {
        CCDBHelperResource record;
        record.m_type = c.type;
        record.m_imageKind = c.imageKind;
        EXPECT_EQ(record.GetTypeKeyword(), c.keyword);
    }

    // Width holds a string and Name holds an int. ToValue replaces both with the record's kinds,
    // and the empty Type becomes the keyword for type 2, kind 1.
    auto object = Object("resource", {{"Type", CZValue("")}, {"Width", CZValue("wide")}, {"Name", CZValue(int32_t{3})}});
    CCDBHelperResource record;
    record.m_type = 2;
    record.m_imageKind = 1;
    record.m_width = 120;
    record.m_name = "Logo";
    record.ToValue(object.get());
    EXPECT_EQ(Var(*object, "Type")->GetString(), "IMAGE");
    EXPECT_EQ(Var(*object, "Width")->m_kind, CZValue::kInt);
    EXPECT_EQ(Var(*object, "Width")->m_intValue, 120);
    EXPECT_EQ(Var(*object, "Name")->m_kind, CZValue::kString);
    EXPECT_EQ(Var(*object, "Name")->m_text, "Logo");
    EXPECT_EQ(object->m_members.m_vars.GetCount(), 3);  // nothing created

    // An object with no "Type" is not written at all, so Width keeps its 5 instead of becoming
    // 120.
    auto untyped = Object("resource", {{"Width", CZValue(int32_t{5})}});
    record.ToValue(untyped.get());
    EXPECT_EQ(Var(*untyped, "Width")->m_intValue, 5);
}

TEST(CCDBHelperColor, ReadsAndWritesKindReferenceAndHexValue) {
    auto site = Object("color", {{"Type", CZValue("SITE")}, {"RefID", CZValue("{C1}")}, {"HexValue", CZValue("#12345")}});
    // A SITE colour keeps its reference id, and its RGBA stays opaque black.
    CCDBHelperColor read(site.get());
    EXPECT_EQ(read.m_color.m_kind, CCDBColor::kSiteColor);
    EXPECT_EQ(read.m_color.m_ref, "{C1}");
    EXPECT_EQ(read.m_color.m_rgba, (CIColorRGBA{0, 0, 0, 255}));  // six digits: not a colour

    auto fixed = Object("color", {{"Type", CZValue("FIXED")}, {"HexValue", CZValue("#00ff80")}});
    // A FIXED colour parses lowercase hex: "#00ff80" gives 0, 255, 128, with alpha 255.
    EXPECT_EQ(CCDBHelperColor(fixed.get()).m_color.m_rgba, (CIColorRGBA{0, 255, 128, 255}));

    auto target = Object("color", {{"Type", CZValue("")}, {"HexValue", CZValue("x")}, {"RefID", CZValue("")}});
    read.ToValue(target.get());
    EXPECT_EQ(Var(*target, "Type")->m_text, "SITE");
    EXPECT_EQ(Var(*target, "RefID")->m_text, "{C1}");
    EXPECT_EQ(Var(*target, "HexValue")->m_text, "");  // no project to resolve against

    CCDBHelperColor red;
    red.m_color = CCDBColor(CIColorRGBA{255, 0, 0, 255});
    // The same target is reused: a fixed colour switches Type back to FIXED and writes its hex in
    // uppercase.
    red.ToValue(target.get());
    EXPECT_EQ(Var(*target, "Type")->m_text, "FIXED");
    EXPECT_EQ(Var(*target, "HexValue")->m_text, "#FF0000");
}

TEST(CCDBHelperAction, DefaultsTypeNamesAndRoundTrip) {
    // A default-constructed record and one read from an object without "Type" must both show the
    // same defaults.
    for (const CCDBHelperAction& record : {CCDBHelperAction(), CCDBHelperAction(Object("action", {{"Width", CZValue(int32_t{1})}}).get())}) {
        EXPECT_EQ(record.m_type, CCDBHelperAction::kNone);
        EXPECT_TRUE(record.m_defaultSize && record.m_defaultPosition);
        EXPECT_EQ(record.m_width, 750);
        EXPECT_EQ(record.m_height, 450);
        EXPECT_TRUE(record.m_directories && record.m_location && record.m_menuBar && record.m_resizable &&
                    record.m_scrollBars && record.m_status && record.m_toolBar);
        EXPECT_FALSE(record.m_copyHistory);
    }
    // 0, the out-of-range 10 and -1 all map to "NONE".
    for (int32_t type : {0, 10, -1}) EXPECT_EQ(CCDBHelperAction::GetTypeName(type), "NONE");
    EXPECT_EQ(CCDBHelperAction::GetTypeName(7), "RES");
    EXPECT_EQ(CCDBHelperAction::GetTypeName(9), "EXTREF");

    // With "Type", missing bools read false and missing ints -1.
    auto from = Object("action", {{"Type", CZValue("EXTREF")}, {"ExtRefID", CZValue("{E}")}, {"NewWindow", CZValue(true)},
                                  {"Href", CZValue("http://x/")}});
    CCDBHelperAction read(from.get());
    EXPECT_EQ(read.m_type, CCDBHelperAction::kExternalRef);
    EXPECT_FALSE(read.m_toolBar);
    EXPECT_EQ(read.m_width, -1);

    auto to = Object("action", {{"Type", CZValue("NONE")}, {"ExtRefID", CZValue("")}, {"NewWindow", CZValue(false)},
                                {"Href", CZValue("")}, {"ToolBar", CZValue(true)}});
    // With a null first argument, the copy reads the action from one object and writes it into the
    // other. ToolBar in the target was true and becomes false, because the source lacks it and it
    // reads as false.
    EXPECT_TRUE(CopyBridgeObject(nullptr, from.get(), to.get()));
    EXPECT_EQ(Var(*to, "Type")->m_text, "EXTREF");
    EXPECT_EQ(Var(*to, "ExtRefID")->m_text, "{E}");
    EXPECT_TRUE(Var(*to, "NewWindow")->m_boolValue);
    EXPECT_EQ(Var(*to, "Href")->m_text, "http://x/");
    EXPECT_FALSE(Var(*to, "ToolBar")->m_boolValue);

    auto other = Object("color", {{"Type", CZValue("NONE")}});
    // The copy fails when the two objects' class names differ, here "action" and "color".
    EXPECT_FALSE(CopyBridgeObject(nullptr, from.get(), other.get()));
}

// A folder object holding two old items, and a script that can make "resource" objects.
class ResourceFolderBridgeTest : public ::testing::Test {
protected:
    // The script gets a "resource" class. The folder's two children are object-kind values with no
    // object attached, standing in for earlier contents that writing must replace.
    void SetUp() override {
        auto resourceClass = Object("resource", {{"Type", CZValue("")}, {"Name", CZValue("")}});
        script = ScriptWith({&resourceClass});
        folderObject = Object("resourcefolder", {{"Type", CZValue("FIXED")}, {"ID", CZValue("{F}")}, {"Children", Array()}});
        Var(*folderObject, "Children")->AddArrayItem(new CZVar("old1", new CZValue(ObjectOf("resource"))));
        Var(*folderObject, "Children")->AddArrayItem(new CZVar("old2", new CZValue(ObjectOf("resource"))));
    }

    std::unique_ptr<CZScript> script;
    std::unique_ptr<CZClass> folderObject;
};

TEST_F(ResourceFolderBridgeTest, ReadsKindAndChildren) {
    EXPECT_EQ(CCDBHelperResourceFolder().m_kind, CCDBHelperResourceFolder::kContentRelated);
    auto item = Object("resource", {{"Type", CZValue("FILE")}, {"Name", CZValue("a.pdf")}});
    // Only the first child gets a real object, so the second shows what reading does with an empty
    // slot.
    Var(*folderObject, "Children")->GetArrayItem(0)->m_value->m_object = item.get();
    CCDBHelperResourceFolder read(folderObject.get());
    EXPECT_EQ(read.m_kind, CCDBHelperResourceFolder::kFixed);
    EXPECT_EQ(read.m_id, "{F}");
    ASSERT_EQ(read.m_items.size(), 2u);
    EXPECT_EQ(read.m_items[0]->m_type, 4);
    EXPECT_EQ(read.m_items[0]->m_name, "a.pdf");
    EXPECT_EQ(read.m_items[1]->m_type, 0);  // no object: the defaults
    EXPECT_EQ(read.m_items[1]->m_width, 0);
}

TEST_F(ResourceFolderBridgeTest, WritesChildrenAsNewResourceObjects) {
    CCDBHelperResourceFolder record;
    record.m_kind = CCDBHelperResourceFolder::kContentRelated;
    for (const char* name : {"one", "two"}) {
        record.m_items.push_back(std::make_unique<CCDBHelperResource>());
        record.m_items.back()->m_name = name;
        record.m_items.back()->m_type = 2;
        record.m_items.back()->m_imageKind = 1;
    }
    // ToValue writes the kind keyword and rebuilds Children from the record's items. The size of 2
    // and the entry name "two" show that old1 and old2 are gone.
    EXPECT_TRUE(record.ToValue(script.get(), folderObject.get()));
    EXPECT_EQ(Var(*folderObject, "Type")->m_text, "CONTENTRELATED");
    const CZValue& children = *Var(*folderObject, "Children");
    ASSERT_EQ(children.GetArraySize(), 2);
    EXPECT_EQ(children.GetArrayItem(1)->m_name, "two");
    // Each written child is a new object made from the script's "resource" class and filled by
    // that item's own ToValue.
    const CZClass* written = children.GetArrayItem(1)->m_value->GetObject();
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(Var(*written, "Name")->m_text, "two");
    EXPECT_EQ(Var(*written, "Type")->m_text, "IMAGE");

    // Kind none empties the array and writes nothing more.
    record.m_kind = CCDBHelperResourceFolder::kNone;
    EXPECT_TRUE(record.ToValue(script.get(), folderObject.get()));
    EXPECT_EQ(Var(*folderObject, "Type")->m_text, "NONE");
    EXPECT_EQ(Var(*folderObject, "Children")->GetArraySize(), 0);
}

// A script with no "resource" class cannot create item objects.
TEST_F(ResourceFolderBridgeTest, ScriptWithoutResourceClassSkipsItemsAndSaysSo) {
    CZScript bare(false);
    CCDBHelperResourceFolder record;
    record.m_items.push_back(std::make_unique<CCDBHelperResource>());
    CCDBBridgeErrors errors;
    // One item gives exactly one error. The call returns false, and the children array ends up
    // empty.
    EXPECT_FALSE(record.ToValue(&bare, folderObject.get(), &errors));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(Var(*folderObject, "Children")->GetArraySize(), 0);
    // The record's empty id replaces "{F}", which shows the folder's own fields are still written.
    EXPECT_EQ(Var(*folderObject, "ID")->m_text, "");  // the fields are still written
}

TEST(CCDBHelperMenu, ReadingDefaultsDependOnTheObject) {
    // With no object, the menu keeps level 1, an empty item format and width 0, and the two flags
    // decide m_useGre and m_makeTree as checked below.
    CCDBHelperMenu none(nullptr, true, false);
    EXPECT_EQ(none.m_level, 1);
    EXPECT_EQ(none.m_itemFormat, "");
    EXPECT_EQ(none.m_width, 0);
    EXPECT_TRUE(none.m_useGre);
    EXPECT_FALSE(none.m_makeTree);

    // Any object is read, "Type" or not.
    auto empty = Object("menu", {});
    // From an object with no members, missing ints read as -1, missing formats read as "{Document
    // Title}", and the generator defaults to kNodeChildren.
    CCDBHelperMenu bare(empty.get(), false, true);
    EXPECT_EQ(bare.m_generator, CCDBHelperMenu::kNodeChildren);
    EXPECT_EQ(bare.m_level, -1);
    EXPECT_EQ(bare.m_itemFormat, "{Document Title}");
    EXPECT_EQ(bare.m_itemFormatSub, "{Document Title}");
    EXPECT_EQ(bare.m_width, -1);
    EXPECT_EQ(bare.m_itemHeight, -1);

    // Generator keywords are case-sensitive: "curpath" falls back to 0 while "CURPATH" reads 1.
    const std::pair<const char*, int32_t> generators[] = {{"curpath", 0}, {"CURPATH", 1}, {"CURASSOC", 6}, {"CONTENTGROUP", 7}};
    for (const auto& [keyword, generator] : generators) {
        auto object = Object("menu", {{"Generator", CZValue(keyword)}, {"ItemFormat", CZValue("")}, {"GREStyleOverID", CZValue("{G}")}});
        CCDBHelperMenu menu(object.get(), true, false);
        EXPECT_EQ(menu.m_generator, generator) << keyword;
        // ItemFormat is present but empty, so it stays empty instead of taking the "{Document
        // Title}" default.
        EXPECT_EQ(menu.m_itemFormat, "");
        EXPECT_EQ(menu.GetGREStyleOverId(), "{G}");
    }
}

// A script with "menuitem" (each holding an "action" object) and "action" classes.
class MenuBridgeTest : public ::testing::Test {
protected:
    // The menuitem class's Action member names the action class, so each written item can get its
    // own action object. The action class starts Width at 0, so a nonzero width after writing must
    // come from the record.
    void SetUp() override {
        auto itemClass = Object("menuitem", {{"Name", CZValue("")}, {"Action", ObjectOf("action")}, {"Children", Array()}});
        auto actionClass = Object("action", {{"Type", CZValue("")}, {"Width", CZValue(int32_t{0})}});
        script = ScriptWith({&itemClass, &actionClass});
    }

    // Builds a named item with an action type, ready to pass to AddChild.
    static CCDBHelperMenuItem* Item(const char* name, int32_t actionType) {
        auto* item = new CCDBHelperMenuItem;
        item->m_name = name;
        item->m_action.m_type = actionType;
        return item;
    }

    std::unique_ptr<CZScript> script;
};

TEST_F(MenuBridgeTest, WritesTheItemTreeIntoMenuItemObjects) {
    auto rootObject = Object("menuitem", {{"Name", CZValue("")}, {"Children", Array()}});
    // Level is planted as the string "2" and Root points at a separate item object, so the test
    // can see both the kind conversion and the tree written through Root.
    auto menuObject = Object("menu", {{"Generator", CZValue("")}, {"Level", CZValue("2")}, {"Root", CZValue(rootObject.get())}});

    // Built from a null object, so Level holds its default of 1.
    CCDBHelperMenu menu(nullptr, true, true);
    menu.m_generator = CCDBHelperMenu::kCurSiblings;
    menu.m_root.m_name = "root";
    CCDBHelperMenuItem* first = menu.m_root.AddChild(Item("First", CCDBHelperAction::kFixed));
    first->AddChild(Item("Inner", CCDBHelperAction::kNext));
    menu.m_root.AddChild(Item("Second", CCDBHelperAction::kPrev));
    CCDBBridgeErrors errors;
    // The settings go into the menu object, and the item tree goes into the object Root points at.
    // Each child becomes a new menuitem object from the script, and its children are written the
    // same way.
    EXPECT_TRUE(menu.ToValue(script.get(), menuObject.get(), &errors));
    EXPECT_TRUE(errors.empty());

    EXPECT_EQ(Var(*menuObject, "Generator")->m_text, "CURSIBLINGS");
    EXPECT_EQ(Var(*menuObject, "Level")->m_kind, CZValue::kInt);
    EXPECT_EQ(Var(*rootObject, "Name")->m_text, "root");
    const CZValue& top = *Var(*rootObject, "Children");
    ASSERT_EQ(top.GetArraySize(), 2);
    EXPECT_EQ(top.GetArrayItem(0)->m_name, "First");
    const CZClass* firstObject = top.GetArrayItem(0)->m_value->GetObject();
    EXPECT_EQ(firstObject->GetName(), "menuitem");
    EXPECT_EQ(Var(*Var(*firstObject, "Action")->GetObject(), "Type")->m_text, "FIXED");
    // The new item's action object gets the record's action, including the default width of 750
    // over the class's 0.
    EXPECT_EQ(Var(*Var(*firstObject, "Action")->GetObject(), "Width")->m_intValue, 750);
    const CZValue& inner = *Var(*firstObject, "Children");
    ASSERT_EQ(inner.GetArraySize(), 1);
    const CZClass* innerObject = inner.GetArrayItem(0)->m_value->GetObject();
    EXPECT_EQ(Var(*innerObject, "Name")->m_text, "Inner");
    // A leaf item's Children array is written empty.
    EXPECT_EQ(Var(*innerObject, "Children")->GetArraySize(), 0);
    EXPECT_EQ(Var(*top.GetArrayItem(1)->m_value->GetObject(), "Children")->GetArraySize(), 0);

    // Without "Root" only the settings are written.
    auto flat = Object("menu", {{"Level", CZValue(int32_t{0})}});
    // Level goes from 0 to 1 and the object still has one variable, so writing adds no variables.
    EXPECT_TRUE(menu.ToValue(script.get(), flat.get()));
    EXPECT_EQ(Var(*flat, "Level")->m_intValue, 1);
    EXPECT_EQ(flat->m_members.m_vars.GetCount(), 1);
}

TEST_F(MenuBridgeTest, ScriptErrorsSkipOneVariableOrSubtreeAndAreReported) {
    // "Action" holds an int: that variable is skipped, the rest of the item is written.
    auto odd = Object("menuitem", {{"Name", CZValue("")}, {"Action", CZValue(int32_t{1})}, {"Children", CZValue(int32_t{7})}});
    CCDBHelperMenuItem item;
    item.m_name = "Odd";
    item.AddChild(Item("Lost", 0));
    CCDBBridgeErrors errors;
    // Only "Action" raises an error, ZE_IMPLICIT_CONVERSION. The non-array Children is skipped
    // without an error, and the child "Lost" is never written.
    EXPECT_FALSE(item.ToValue(script.get(), odd.get(), &errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].m_code, CZError::ZE_IMPLICIT_CONVERSION);
    EXPECT_EQ(Var(*odd, "Name")->m_text, "Odd");
    EXPECT_EQ(Var(*odd, "Children")->m_intValue, 7);  // not an array: left alone

    // A script without "menuitem": each child is skipped with its subtree.
    CZScript bare(false);
    auto rootObject = Object("menuitem", {{"Children", Array()}});
    CCDBHelperMenuItem root;
    root.AddChild(Item("A", 0))->AddChild(Item("A1", 0));
    root.AddChild(Item("B", 0));
    errors.clear();
    EXPECT_FALSE(root.ToValue(&bare, rootObject.get(), &errors));
    // There is one error for each direct child, A and B. A1 is skipped with its parent and adds no
    // error of its own.
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(Var(*rootObject, "Children")->GetArraySize(), 0);

    // A "Root" that is no object is skipped; the menu's other settings are written.
    auto menuObject = Object("menu", {{"Root", CZValue("text")}, {"Width", CZValue(int32_t{0})}});
    CCDBHelperMenu menu(nullptr, true, false);
    menu.m_width = 200;
    errors.clear();
    // The string in Root gives one error, but Width is still written as 200.
    EXPECT_FALSE(menu.ToValue(script.get(), menuObject.get(), &errors));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(Var(*menuObject, "Width")->m_intValue, 200);
}

}  // namespace
