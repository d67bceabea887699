// The page runtime against the generator: node runs SYS_ARCHIVE.js with the client classes and
// data written for a component and prints what the client objects hold.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "render/components/CREComponentScripts.h"
#include "tests/render/components/ComponentFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using comptest::ArrayOf;
using comptest::Bool;
using comptest::ComponentScript;
using comptest::Field;
using comptest::Int;
using comptest::Member;
using comptest::Str;

// The value given to each member's UseOnClient attribute.
const CZValue kOnClient(true);

// A file that cannot be opened yields an empty string, which the ASSERT on the runtime's contents
// then catches.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Runs the script with node; its standard output and error.
std::string RunNode(const TempFolder& folder, const std::string& script) {
    const std::string path = folder.Write("page.js", script);
    // The path is single-quoted for the shell, and 2>&1 folds node's errors into the returned
    // text.
    FILE* pipe = popen(("node '" + path + "' 2>&1").c_str(), "r");
    if (!pipe) return "cannot start node";
    std::string output;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    const int status = pclose(pipe);
    // A non-zero exit puts "node failed: " in front, so the comparison fails and still shows
    // node's output.
    return status == 0 ? output : "node failed: " + output;
}

// A component with a client member of every kind.
std::unique_ptr<CCDBComp> SampleComponent() {
    ComponentScript script("Sample");
    CZScript& engine = script.Script();
    const std::pair<const char*, CZValue> onClient[] = {{"UseOnClient", kOnClient}};
    // Hidden has no UseOnClient, so the client Point objects in the expected output carry only X
    // and Name.
    script.AddClass("Point", {Member("X", Int(0), {onClient[0]}), Member("Hidden", Int(99)), Member("Name", Str(""), {onClient[0]})});
    script.AddClass("Blank", {Member("Server", Str("not sent"))});

    script.Add(Member("Max", Int(INT32_MAX), {onClient[0]}));
    script.Add(Member("Min", Int(INT32_MIN), {onClient[0]}));
    // Archived as "0.1000", which node reads back as 0.1.
    script.Add(Member("Ratio", new CZValue(0.1f), {onClient[0]}));
    // Quote, backslash, newline, byte E9 and "</script>" all go through JsEscapeString. Node reads
    // \xE9 as U+00E9, which JSON.stringify prints in UTF-8 as C3 A9.
    script.Add(Member("Text", Str("q\"b\\s\nl\xE9</script>"), {onClient[0]}));
    script.Add(Member("Flag", Bool(true), {onClient[0]}));
    // Without UseOnClient, the client object has no Server property, and JSON.stringify turns that
    // undefined into null inside the array.
    script.Add(Member("Server", Str("stays on the server")));
    CZClass* point = script.AddObject("Point", "Point", {onClient[0]});
    Field(point, "X").m_intValue = -3;
    Field(point, "Name").m_text = "p\xE9";
    // An object member that holds no object. The expected output shows a Point with its initial
    // values, since the loader creates the object first and calls Serialize only when the archived
    // flag is true.
    script.Add(Member("None", new CZValue(CZValue::kObject, "Point"), {onClient[0]}));
    // Blank has no client members, so it reaches the client as {}.
    script.AddObject("Blank", "Blank", {onClient[0]});

    CZValue* items = ArrayOf(CZValue::kObject, "Point");
    for (int i = 1; i <= 2; ++i) {
        CZValue item = engine.NewObject("Point", true);
        Field(item.m_object, "X").m_intValue = i;
        Field(item.m_object, "Name").m_text = i == 1 ? "a" : "b";
        items->AddArrayItem(new CZVar("", new CZValue(item)));
    }
    // A null element in the array also comes out as a default Point, {X:0, Name:""}.
    items->AddArrayItem(new CZVar("", new CZValue(CZValue::kObject, "Point")));
    script.Add(Member("Items", items, {onClient[0]}));

    CZValue* numbers = ArrayOf(CZValue::kInt);
    for (int32_t n : {1, -20, 300}) numbers->AddArrayItem(new CZVar("", Int(n)));
    script.Add(Member("Numbers", numbers, {onClient[0]}));
    CZValue* words = ArrayOf(CZValue::kString);
    for (const char* word : {"x", "", "\xE9t\xE9"}) words->AddArrayItem(new CZVar("", Str(word)));
    script.Add(Member("Words", words, {onClient[0]}));
    // An empty float array must decode to [].
    script.Add(Member("Empty", ArrayOf(CZValue::kFloat), {onClient[0]}));
    return script.Build("Comp1_Sample");
}

// Follows the page's path: collect the layout's components, render the class and data parts, then
// run them in node after the SYS_ARCHIVE.js runtime, which must come first because the data blocks
// create SYS_Archive objects.
TEST(ClientData, NodeDecodesEveryMemberKindBackToItsValue) {
    auto layout = comptest::LayoutOf({SampleComponent().release()});
    ComponentTypeCounter counter;
    CollectScriptComponents(*layout, counter);
    CREComponentScripts scripts(nullptr);
    CString classes, data, onLoad, onUnload, head;
    scripts.RenderComponentHeadParts(nullptr, classes, data, onLoad, onUnload, head, counter);

    const std::string runtime = ReadFile(TARNWICK_SYS_ARCHIVE_JS);
    // Guards against a missing or wrong runtime file before node is started.
    ASSERT_NE(runtime.find("function SYS_Archive()"), std::string::npos);
    const std::string page = runtime + classes.str() + data.str() +
                             "var c = Comp1_Sample;\n"
                             "console.log(JSON.stringify([c.Max, c.Min, c.Ratio, c.Text, c.Flag, c.Server, c.Point,\n"
                             "  c.None, c.Blank, c.Items, c.Numbers, c.Words, c.Empty]));\n";
    TempFolder folder;
    EXPECT_EQ(RunNode(folder, page),
              "[2147483647,-2147483648,0.1,\"q\\\"b\\\\s\\nl\xC3\xA9</script>\",true,null,"
              "{\"X\":-3,\"Name\":\"p\xC3\xA9\"},{\"X\":0,\"Name\":\"\"},{},"
              "[{\"X\":1,\"Name\":\"a\"},{\"X\":2,\"Name\":\"b\"},{\"X\":0,\"Name\":\"\"}],"
              "[1,-20,300],[\"x\",\"\",\"\xC3\xA9t\xC3\xA9\"],[]]\n")
        << page;
}

}  // namespace
