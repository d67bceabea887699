/*
 * Tests the generator of client JavaScript for page components. CollectScriptComponents fills a
 * ComponentTypeCounter from a layout, and RenderComponentHeadParts then writes one class function
 * per main-class type, one data block per component, and the onload, onunload and head text. That
 * text comes from the script functions RenderClassFuncs, RenderJSOnLoad, RenderJSOnUnload and
 * RenderHead. RenderComponentData, AppendJsMemberLoad and AppendJsMemberInit, and
 * SerializeClientObject are also exercised directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "render/components/CREComponentScripts.h"
#include "tests/render/components/ComponentFixture.h"

namespace {

using comptest::ArrayOf;
using comptest::Bool;
using comptest::ComponentScript;
using comptest::Int;
using comptest::Member;
using comptest::Str;

const CZValue kOnClient(true);

// A counter component: two members for the client, one not, and output from every function.
std::unique_ptr<CCDBComp> Counter(const char* name, int32_t count, const char* label) {
    ComponentScript script("Counter");
    script.Add(Member("Count", Int(count), {{"UseOnClient", kOnClient}}));
    script.Add(Member("Secret", Str("server only")));
    script.Add(Member("Label", Str(label), {{"UseOnClient", kOnClient}}));
    script.WriteEntry("RenderClassFuncs", "\tthis.Show = 1;");
    script.WriteEntry("RenderJSOnLoad", "load();");
    script.WriteEntry("RenderJSOnUnload", "");
    script.WriteEntry("RenderHead", "<meta name=\"counter\">");
    return script.Build(name);
}

struct Head {
    CString classes, data, onLoad, onUnload, head;
};

// The counter must be filled by CollectScriptComponents before rendering. project and document
// default to null.
Head RenderHead(const CCDBPageTemplate& layout, CCDBProject* project = nullptr, CCDBBase* document = nullptr) {
    ComponentTypeCounter counter;
    CollectScriptComponents(layout, counter);
    CREComponentScripts scripts(project);
    Head head;
    scripts.RenderComponentHeadParts(document, head.classes, head.data, head.onLoad, head.onUnload, head.head, counter);
    return head;
}

// The expected data block for one component: the already escaped chunks are joined into strData,
// loaded into a SYS_Archive, and passed to the object's Serialize.
std::string DataBlock(const char* name, const char* className, std::initializer_list<const char*> lines) {
    std::string block = std::string("var ") + name + " = new " + className + "();\r\n{\r\n\tvar ar = new SYS_Archive();\r\n"
                        "\tvar strData = \"\";\r\n";
    for (const char* line : lines) block += std::string("\tstrData += \"") + line + "\";\r\n";
    return block + "\tar.SetData(strData);\r\n\t" + name + ".Serialize(ar);\r\n}\r\n\r\n";
}

TEST(CollectScriptComponents, NumbersComponentsPerTypeAndSkipsThoseWithoutAMainClass) {
    ComponentScript search("Search");
    search.Main().m_attributes.SetValue("SystemSearchResult", CZValue(true));
    ComponentScript noMain("Helper");
    noMain.Main().m_kind = CZClass::kOrdinary;
    // "Empty" has no script and N1's main class was made ordinary, so only C1, S1 and C2 are
    // collected. Each gets its number within its type, so C2 is the second Counter.
    auto layout = comptest::LayoutOf({Counter("C1", 1, "").release(), new CCDBComp("Empty"), search.Build("S1").release(),
                                      noMain.Build("N1").release(), Counter("C2", 2, "").release()});
    ComponentTypeCounter counter;
    CollectScriptComponents(*layout, counter);
    ASSERT_EQ(counter.m_entries.size(), 3u);
    const std::pair<const char*, int> expected[] = {{"C1", 1}, {"S1", 1}, {"C2", 2}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(counter.m_entries[i].first->m_name, expected[i].first);
        EXPECT_EQ(counter.m_entries[i].second, expected[i].second);
    }
    // Set because S1's main class has the SystemSearchResult attribute. The plain layout below
    // lacks it.
    EXPECT_TRUE(counter.m_hasSearchResult);
    EXPECT_EQ(counter.CountOfType("Counter"), 2);

    ComponentTypeCounter plain;
    CollectScriptComponents(*comptest::LayoutOf({Counter("C1", 1, "").release()}), plain);
    EXPECT_FALSE(plain.m_hasSearchResult);
}

TEST(RenderComponentHeadParts, WritesClassesOncePerTypeAndDataPerComponent) {
    auto layout = comptest::LayoutOf({Counter("Comp1_Counter", 5, "abc").release(), Counter("Comp2_Counter", -5, "").release()});
    const Head head = RenderHead(*layout);
    // Written once for two Counter components. Members start at their kind's default (0, "")
    // rather than a component's values, Serialize reads them in member order, and the
    // RenderClassFuncs output follows.
    EXPECT_EQ(head.classes.str(),
              "function Counter() { \r\n"
              "\tthis.Count = 0;\r\n"
              "\tthis.Label = \"\";\r\n"
              "\tthis.Serialize = function(ar)\r\n"
              "\t{\r\n"
              "\t\tthis.Count = ar.LoadInt();\r\n"
              "\t\tthis.Label = ar.LoadString();\r\n"
              "\t}\r\n"
              "\tthis.Show = 1;\r\n"
              "}\r\n\r\n");
    // Count 5 is "15" and Label "abc" is "13abc". The second component's -5 is "2-5" and its empty
    // label is "10".
    EXPECT_EQ(head.data.str(), DataBlock("Comp1_Counter", "Counter", {"1513abc"}) +
                                   DataBlock("Comp2_Counter", "Counter", {"2-510"}));
    EXPECT_EQ(head.onLoad.str(), "{\r\nload();\r\n}\r\n{\r\nload();\r\n}\r\n");
    EXPECT_EQ(head.onUnload.str(), "");
    EXPECT_EQ(head.head.str(), "<meta name=\"counter\"><meta name=\"counter\">");
}

// Without client members there is no class or data, but RenderHead still contributes its text.
TEST(RenderComponentHeadParts, ComponentsWithoutClientMembersGetNoClientObject) {
    ComponentScript script("Plain");
    script.Add(Member("Text", Str("x")));
    script.WriteEntry("RenderHead", "h");
    auto layout = comptest::LayoutOf({script.Build("P1").release()});
    const Head head = RenderHead(*layout);
    EXPECT_EQ(head.classes.str(), "");
    EXPECT_EQ(head.data.str(), "");
    EXPECT_EQ(head.head.str(), "h");
}

TEST(RenderComponentData, CutsTheDataIntoLinesOf160Characters) {
    for (const int length : {0, 156, 157, 400}) {
        // A string field of length n takes n + 3 characters (n + 4 from 100 on).
        ComponentScript script("Text");
        script.Add(Member("Value", Str(std::string(static_cast<size_t>(length), 'x').c_str()), {{"UseOnClient", kOnClient}}));
        auto component = script.Build("T1");
        CString data;
        CREComponentScripts::RenderComponentData(data, component.get());
        size_t lines = 0;
        for (size_t at = data.str().find("strData +="); at != std::string::npos; at = data.str().find("strData +=", at + 1)) ++lines;
        // The field length is 2 characters below 10, 3 below 100 and 4 from there. For example,
        // 157 gives 161 characters, which needs two lines, while 156 gives exactly 160, which fits
        // one.
        const size_t total = static_cast<size_t>(length) + (length >= 100 ? 4 : length >= 10 ? 3 : 2);
        EXPECT_EQ(lines, (total + 159) / 160) << length;
        EXPECT_NE(data.str().find("\tar.SetData(strData);\r\n\tT1.Serialize(ar);\r\n"), std::string::npos);
    }
}

TEST(RenderComponentData, EscapesTheDataButCountsTheBytesBeforeEscaping) {
    ComponentScript script("Text");
    script.Add(Member("Value", Str("a\"b\\c\nd\xE9</"), {{"UseOnClient", kOnClient}}));
    script.Add(Member("Link", new CZValue(CZValue::kObject, "Text"), {{"UseOnClient", kOnClient}}));
    auto component = script.Build("T1");
    CString data;
    CREComponentScripts::RenderComponentData(data, component.get());
    // The value holds 10 bytes before escaping, hence "210". The escaped text follows, and the
    // null Link adds "0".
    EXPECT_EQ(data.str(), DataBlock("T1", "Text", {"210a\\\"b\\\\c\\x0Ad\\xE9\\x3C/0"}));
}

TEST(RenderComponentHeadParts, AComponentWhoseScriptFailsIsLeftOutAndReported) {
    ComponentScript broken("Broken");
    broken.Add(Member("Flag", Int(1), {{"UseOnClient", CZValue("yes")}}));
    broken.WriteEntry("RenderHead", "broken");
    auto layout = comptest::LayoutOf({broken.Build("B1").release(), Counter("Comp1_Counter", 5, "abc").release()});
    // The recorder is created before rendering so that it catches the report.
    MessageRecorder messages;
    const Head head = RenderHead(*layout);
    EXPECT_EQ(head.head.str(), "<meta name=\"counter\">");
    EXPECT_EQ(head.data.str(), DataBlock("Comp1_Counter", "Counter", {"1513abc"}));
    // rfind with position 0 works as a starts-with check.
    EXPECT_EQ(head.classes.str().rfind("function Counter() ", 0), 0u);
    ASSERT_EQ(messages.m_texts.size(), 1u);
    EXPECT_EQ(messages.m_texts[0].rfind("Error (61) ", 0), 0u) << messages.m_texts[0];
}

TEST(AppendJsMemberLoad, ReadsArraysByTheirElementKind) {
    const CString prefix("\t\t");
    const CZVar objects("Items", ArrayOf(CZValue::kObject, "Item"));
    // The element count comes first. Each object element is created and then deserialised only
    // when its flag reads true.
    EXPECT_EQ(CREComponentScripts::AppendJsMemberLoad(objects, prefix).str(),
              "\t\t{\r\n"
              "\t\t\tvar nArrCount = ar.LoadInt();\r\n"
              "\t\t\tfor(var i = 0; i < nArrCount; ++i) {\r\n"
              "\t\t\t\tthis.Items[i] = new Item;\r\n"
              "\t\t\t\tif(ar.LoadBool()) this.Items[i].Serialize(ar);\r\n"
              "\t\t\t}\r\n"
              "\t\t}\r\n");
    const CZVar numbers("Sizes", ArrayOf(CZValue::kInt));
    EXPECT_NE(CREComponentScripts::AppendJsMemberLoad(numbers, prefix).str().find("\t\t\t\tthis.Sizes[i] = ar.LoadInt();\r\n"),
              std::string::npos);
    const CZVar unknown("What", new CZValue());
    // A value of no known kind produces neither load code nor init code.
    EXPECT_EQ(CREComponentScripts::AppendJsMemberLoad(unknown, prefix).str(), "");
    EXPECT_EQ(CREComponentScripts::AppendJsMemberInit(unknown, prefix).str(), "");
}

TEST(SerializeClientObject, AnObjectThatRefersBackToItselfIsWrittenOnce) {
    ComponentScript script("Node");
    script.Add(Member("Value", Int(7), {{"UseOnClient", kOnClient}}));
    script.Add(Member("Next", new CZValue(CZValue::kObject, "Node"), {{"UseOnClient", kOnClient}}));
    CZClass& main = script.Main();
    // Next points back to the main object itself.
    main.m_members.m_vars.GetValue("Next")->m_object = &main;
    auto component = script.Build("N1");
    CString data;
    CREComponentScripts::SerializeClientObject(data, component.get(), component->GetMainClass());
    // Value 7 gives "17", and the back-reference is written as an absent object "0" instead of
    // serialising the object again.
    EXPECT_EQ(data.str(), "170");
}

}  // namespace
