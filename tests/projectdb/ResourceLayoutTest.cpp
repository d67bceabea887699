/*
 * Tests resource records and folders, page layouts and their components: exact stored bytes,
 * reading older versions, class-preserving round trips, deep clones, and component numbering and
 * flags. The helpers build components whose script has one main class with an optional true
 * attribute, which is how layouts detect search-result and text-insert components. Register
 * installs the script and project classes before any test that reads records, so objects written
 * under a class name can be read back as that class.
 */
#include <gtest/gtest.h>

#include <memory>

#include "persist/CPSArchive.h"
#include "projectdb/CCDBComp.h"
#include "projectdb/CCDBPageTemplate.h"
#include "projectdb/CCDBResBase.h"
#include "projectdb/ProjectDbClasses.h"
#include "script/CZClass.h"
#include "script/CZScript.h"
#include "script/CZValue.h"
#include "script/CZVarList.h"
#include "script/ScriptClasses.h"
#include "tests/projectdb/RecordBytes.h"

namespace {

void Register() {
    RegisterScriptClasses();
    RegisterProjectDbClasses();
}

// A script whose main class carries the given class attribute.
CZScript* ScriptWithMain(const char* className, const char* flag = nullptr) {
    auto* script = new CZScript(false);
    CZAttrClass attributes;
    if (flag) attributes.SetValue(flag, CZValue(true));
    script->m_classes.emplace_back(new CZClass(CZClass::kMain, className, attributes));
    return script;
}

// A null class name leaves the component without a script, which is stored as 0 and gives the
// component an empty name suffix.
CCDBComp* Component(const char* className, int32_t number = 0, const char* flag = nullptr) {
    auto* component = new CCDBComp("c");
    component->m_number = number;
    if (className) component->SetScript(ScriptWithMain(className, flag));
    return component;
}

TEST(CCDBResBase, RecordsKeepEveryFieldAndClass) {
    Register();
    CCDBResImage image("Logo", CCDBResImage::kGif, "logo.gif", 1234);
    image.SetId("{IMG}");
    image.m_hasThumbnail = true;
    image.m_width = 200;
    image.m_height = 100;
    image.m_thumbWidth = 80;
    image.m_thumbHeight = 40;
    image.SetToolTip("The logo");
    // Base record, then format, thumbnail flag, sizes and tool tip; no version gates.
    const std::string imageBytes = Str("Logo") + I32(2) + Str("") + Str("{IMG}") + Str("logo.gif") + I32(1234) + I32(0) +
                                   Color(0, "", 0, 0, 0, 255) + Color(0, "", 0, 0, 0, 255) + I32(2) + B(true) + I32(200) +
                                   I32(100) + I32(80) + I32(40) + Str("The logo");
    // Reading at the oldest version still yields every image field, so these bytes read the same
    // at any version.
    EXPECT_EQ(ToHex(WriteRecord(image)), ToHex(imageBytes));
    CCDBResImage read;
    ASSERT_TRUE(ReadRecord(read, FromHex(imageBytes), kFileVersion1_0));
    EXPECT_EQ(read.GetId(), "{IMG}");
    EXPECT_EQ(read.GetFormat(), 2);
    EXPECT_TRUE(read.m_hasThumbnail);
    EXPECT_EQ(read.m_thumbHeight, 40);
    EXPECT_EQ(read.GetToolTip(), "The logo");

    // A folder's children come back as the classes they were.
    CCDBResFolder folder("Pictures", "pictures", CCDBResFolder::kDefaultFolder);
    // The folder holds its own copy of the image, and each child is written with its class, so
    // reading brings back one image and one plain resource.
    folder.AddChild(image.Clone());
    folder.AddChild(new CCDBResBase("Movie", CCDBResBase::kFlash, "intro.swf", 99));
    CCDBResFolder copy;
    ASSERT_TRUE(ReadRecord(copy, WriteRecord(folder)));
    ASSERT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.m_kind, CCDBResFolder::kDefaultFolder);
    EXPECT_NE(dynamic_cast<CCDBResImage*>(copy.GetChild(0)), nullptr);
    EXPECT_EQ(dynamic_cast<CCDBResImage*>(copy.GetChild(1)), nullptr);
    EXPECT_EQ(copy.GetChild(1)->GetType(), CCDBResBase::kFlash);
    ExpectStableRoundTrip(copy);
}

TEST(CCDBResFolder, ClonesDeeplyAndMovesChildrenByIdentity) {
    auto source = std::make_unique<CCDBResFolder>("Files", "files");
    CCDBResBase* first = source->AddChild(new CCDBResImage("A", 1, "a.png", 1));
    source->AddChild(new CCDBResBase("B", CCDBResBase::kFile, "b.pdf", 2));

    // The clone keeps ids but owns new child objects, so it survives the source being deleted;
    // Contains compares by pointer, not by id.
    std::unique_ptr<CCDBResFolder> clone(source->Clone());
    EXPECT_EQ(clone->GetId(), source->GetId());
    ASSERT_EQ(clone->GetCount(), 2);
    EXPECT_NE(clone->GetChild(0), first);
    EXPECT_EQ(clone->GetChild(0)->GetId(), first->GetId());
    EXPECT_FALSE(source->Contains(clone->GetChild(0)));  // equal, but another object
    source.reset();
    EXPECT_EQ(clone->GetChild(1)->GetFilename(), "b.pdf");

    // Removing hands the object over; objects of other folders are left alone.
    CCDBResBase* moved = clone->GetChild(0);
    CCDBResFolder other;
    // RemoveChild hands the child back without deleting it so it can join another folder; removing
    // or deleting a pointer that belongs to another folder leaves both folders unchanged.
    clone->RemoveChild(moved);
    EXPECT_FALSE(clone->Contains(moved));
    other.AddChild(moved);
    clone->RemoveChild(moved);
    clone->DeleteChild(moved);
    EXPECT_EQ(clone->GetCount(), 1);
    EXPECT_TRUE(other.Contains(moved));
    other.DeleteChild(moved);
    EXPECT_EQ(other.GetCount(), 0);
}

TEST(CCDBPageTemplate, NumbersAndNamesComponents) {
    CCDBPageTemplate layout("Main");
    // Names are Comp, the component number, an underscore and the main class name; the first
    // component in an empty layout gets number 1.
    EXPECT_EQ(layout.AddComponent(Component(nullptr))->m_name, "Comp1_");
    layout.Clear();
    for (int32_t number : {1, 5, 2}) layout.m_components.emplace_back(Component("Other", number));
    CCDBComp* added = layout.AddComponent(Component("Menu"));
    // The new number is one more than the highest in use, 6 from 1, 5 and 2, not the count plus
    // one.
    EXPECT_EQ(added->m_number, 6);
    EXPECT_EQ(added->m_name, "Comp6_Menu");

    ComponentTypeCounter counter;
    EXPECT_EQ(counter.CountOfType("Menu"), 0);
    // The counter tallies components by main class name; the null component added afterwards
    // counts under the empty name.
    for (int i = 0; i < layout.GetComponentCount(); ++i) counter.Add(layout.GetComponent(i), i + 1);
    counter.Add(nullptr, 9);
    EXPECT_EQ(counter.CountOfType("Other"), 3);
    EXPECT_EQ(counter.CountOfType("Menu"), 1);
    EXPECT_EQ(counter.CountOfType(""), 1);
}

TEST(CCDBPageTemplate, ComponentFlagsComeFromTheMainClass) {
    CCDBPageTemplate layout;
    layout.AddComponent(Component(nullptr));
    layout.AddComponent(Component("Plain"));
    // Neither a component without a script nor a main class without the attribute sets a layout
    // flag.
    EXPECT_FALSE(layout.HasSearchResultComponent());
    EXPECT_FALSE(layout.HasTextInsertComponent());
    layout.AddComponent(Component("Results", 0, "SystemSearchResult"));
    EXPECT_TRUE(layout.HasSearchResultComponent());
    EXPECT_FALSE(layout.HasTextInsertComponent());
    layout.AddComponent(Component("Insert", 0, "SystemTextInsert"));
    EXPECT_TRUE(layout.HasTextInsertComponent());
}

TEST(CCDBPageTemplate, RecordGatesAndFileNameRule) {
    Register();
    CCDBPageTemplate layout("Main");
    layout.m_id = "{L}";
    layout.m_markup = "<p>x</p>";
    layout.m_reserved2 = 7;
    layout.m_fullHeight = true;
    layout.m_hoverLinkUnderline = false;
    layout.m_components.emplace_back(new CCDBComp("Comp1_"));  // no script: stored as 0
    const Bytes written = WriteRecord(layout);
    // Expected head: system flag, name, an empty string, id and markup, numeric fields, a count of
    // 1, then the component under its class name with 0 for its missing script, and four flags
    // ending with full height.
    const std::string head = B(false) + Str("Main") + Str("") + Str("{L}") + Str("<p>x</p>") + I32(0) + I32(7) + I32(1) +
                             I32(1) + I32(1) + "01000000 " + Str("CCDBComp") + Str("Comp1_") + I32(0) + I32(0) +
                             B(true) + B(true) + B(false) + B(true);
    EXPECT_EQ(ToHex(written).substr(0, ToHex(head).size()), ToHex(head));

    // A 2004.0 record has no full-height flag; written again, it carries one.
    Bytes old = FromHex(head);
    // Dropping the head's last byte, the full-height flag, and appending the rest of the written
    // record builds the older layout.
    old.pop_back();
    const Bytes tail(written.begin() + static_cast<long>(FromHex(head).size()), written.end());
    old.insert(old.end(), tail.begin(), tail.end());
    CCDBPageTemplate read;
    read.m_fullHeight = true;
    ASSERT_TRUE(ReadRecord(read, old, kFileVersion2004));
    EXPECT_FALSE(read.m_fullHeight);
    // The older record gives a file name built from the layout name.
    EXPECT_EQ(read.m_filename, "_layout_Main.htm");
    ASSERT_EQ(read.GetComponentCount(), 1);
    EXPECT_EQ(read.GetComponent(0)->GetScript(), nullptr);
    EXPECT_FALSE(read.m_hoverLinkUnderline);
    EXPECT_EQ(read.m_reserved2, 7);

    // A stored file name stays, whether it matches the name or not.
    read.m_filename = "elsewhere.htm";
    CCDBPageTemplate again;
    ASSERT_TRUE(ReadRecord(again, WriteRecord(read)));
    EXPECT_EQ(again.m_filename, "elsewhere.htm");
    ExpectStableRoundTrip(again);
}

TEST(CCDBPageTemplate, AssignClonesComponentsAndScripts) {
    Register();
    CCDBPageTemplate source("Source");
    source.m_bodyStyle.m_textAlign = 2;
    source.m_linkColor = CCDBColor(CIColorRGBA{1, 2, 3, 255});
    source.AddComponent(Component("Menu"));
    source.AddComponent(Component("Search", 0, "SystemSearchResult"));

    CCDBPageTemplate target("Target");
    target.AddComponent(Component("Old"));
    // The target's old component is gone, and the fresh component clones carry their own script
    // copies, so the search-result flag carries over.
    target.Assign(source, true);
    EXPECT_EQ(target.m_id, source.m_id);
    EXPECT_EQ(target.m_name, "Source");
    EXPECT_EQ(target.m_bodyStyle.m_textAlign, 2);
    EXPECT_EQ(target.m_linkColor, source.m_linkColor);
    ASSERT_EQ(target.GetComponentCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(target.GetComponent(i), source.GetComponent(i));
        EXPECT_NE(target.GetComponent(i)->GetScript(), source.GetComponent(i)->GetScript());
        EXPECT_EQ(target.GetComponent(i)->m_name, source.GetComponent(i)->m_name);
    }
    EXPECT_TRUE(target.HasSearchResultComponent());

    // A component library clones the same way.
    CCDBCompLib library("Lib");
    library.m_components.emplace_back(Component("Menu", 4));
    std::unique_ptr<CCDBCompLib> copy(library.Clone());
    EXPECT_EQ(copy->m_name, "Lib");
    ASSERT_EQ(copy->m_components.size(), 1u);
    EXPECT_EQ(copy->m_components[0]->GetMainClassName(), "Menu");
    EXPECT_NE(copy->m_components[0]->GetScript(), library.m_components[0]->GetScript());
}

TEST(CCDBComp, FindsMainClassVariables) {
    CCDBComp bare;
    // A component without a script has no main class, so a variable lookup returns null instead of
    // failing.
    EXPECT_EQ(bare.GetMainClass(), nullptr);
    EXPECT_EQ(bare.FindVariable("Visible"), nullptr);
    std::unique_ptr<CCDBComp> component(Component("Menu"));
    // A main class starts with "Visible" and "Alignment".
    EXPECT_NE(component->FindVariable("Visible"), nullptr);
    EXPECT_EQ(component->FindVariable("Missing"), nullptr);
}

}  // namespace
