// The component compiler: what it reports for faulty sources, what the compiled trees do when they
// run, and the program's own component set compiled, run and stored again.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "persist/CPSArchive.h"
#include "projectdb/CCDBComp.h"
#include "projectdb/ComponentFile.h"
#include "projectdb/ProjectDbClasses.h"
#include "script/CZClass.h"
#include "script/CZFunc.h"
#include "script/CZFuncList.h"
#include "script/CZScript.h"
#include "script/CZVar.h"
#include "script/ScriptClasses.h"
#include "script/ScriptMessageBox.h"
#include "tests/support/TempFolder.h"
#include "tools/componentc/ComponentCompiler.h"

namespace {

// Runs the two registration calls once before any test of this program, as ProgramRegistrations
// does, but without the picture cache.
class Registrations : public testing::Environment {
public:
    void SetUp() override {
        RegisterProjectDbClasses();
        RegisterScriptClasses();
    }
};
// Initialising a namespace-scope constant with the call makes the registration happen during
// static initialisation, before gtest runs any test.
testing::Environment* const g_registrations = testing::AddGlobalTestEnvironment(new Registrations);

using Files = std::map<std::string, std::string>;

// Compiles from an in-memory file map. The reader returns false for a path not in the map, which
// the compiler reports as unreadable; an empty map therefore gives "Main.tcs: error: cannot read
// the file".
ComponentCompileResult Compile(const Files& files, const std::string& main = "Main.tcs") {
    return CompileComponent(main, [&](const std::string& path, std::string& text) {
        const auto found = files.find(path);
        if (found == files.end()) return false;
        text = found->second;
        return true;
    });
}

// Runs a function of the main class; the output, or "ERROR: <message>".
std::string RunEntry(CCDBComp& component, const char* function, const char* name = "comp", int number = 7) {
    std::vector<std::string> messages;
    // Message boxes shown by the script are collected instead of shown, and the previous hook is
    // put back afterwards so that other code sees it unchanged.
    auto previous = SetScriptMessageBoxHook([&](const CString& text) { messages.push_back(text.str()); });
    CString out;
    // name and number are passed as the entry function's two arguments, and out receives what the
    // script writes.
    const bool ran = component.GetScript()->RunFunction(function, name, number, out, nullptr);
    SetScriptMessageBoxHook(std::move(previous));
    // A failed run reports the last message shown, or FAILED when the script showed none.
    if (!ran) return messages.empty() ? "FAILED" : "ERROR: " + messages.back();
    return out.str();
}

// One faulty source, with the exact position and message the compiler must report for it.
struct ErrorCase {
    const char* what;
    std::string source;
    int line;
    int column;
    const char* message;
};

std::string InMain(const std::string& body) {
    return "main class Main {\n    function RenderBody(string name, int number) {\n" + body + "\n    }\n}\n";
}

TEST(ComponentCompiler, FaultsNameTheirLineAndColumn) {
    const ErrorCase cases[] = {
        {"syntax: missing semicolon", InMain("        int a = 1\n        Write(a);"), 4, 9, "expected \";\" after the declaration, found \"Write\""},
        {"syntax: no constant", "main class Main {\n    int x = ;\n}\n", 2, 13, "expected a constant, found \";\""},
        {"syntax: unclosed text", InMain("        Write(\"open);"), 3, 15, "text without its closing quote"},
        {"syntax: stray character", InMain("        Write(1) # 2;"), 3, 18, "unexpected character '#'"},
        {"syntax: unclosed class", "main class Main {\n    int x;\n", 3, 1, "class Main has no closing \"}\", found the end of the file"},
        {"unknown variable", InMain("        Write(nothing);"), 3, 15, "unknown variable nothing"},
        {"unknown function", InMain("        Nothing(1);"), 3, 9, "unknown function Nothing"},
        {"argument count", InMain("        Write(Left(\"abc\"));"), 3, 15, "function Left takes 2 arguments, not 1"},
        {"conversion the engine refuses", InMain("        int i = 0;\n        i = 1.5;"), 4, 13, "cannot give a float to an int"},
        {"text into a style", InMain("        style s;\n        s = name;"), 4, 13, "cannot give a string to a style"},
        {"break outside a loop", InMain("        break;"), 3, 9, "break outside a loop"},
        {"result of a function without one", InMain("        return 1;"), 3, 16, "function RenderBody has no result to return"},
        {"declared twice", InMain("        int a;\n        int a;"), 4, 13, "variable a is declared twice in this block"},
        {"unknown member", "class point { int x; }\nmain class Main {\n    point P = { y = 1 };\n}\n", 3, 17, "class point has no member y"},
        {"member of a number", InMain("        number.x = 1;"), 3, 16, "an int has no members"},
        {"index of a text", InMain("        Write(name[0]);"), 3, 19, "name is not an array"},
        {"entry point signature", "main class Main {\n    function RenderBody(int a, string b) { }\n}\n", 2, 14,
         "RenderBody takes (string name, int number)"},
        {"no main class", "class Other { }\n", 1, 1, "the component has no main class"},
        {"two main classes", "main class A { }\nmain class B { }\n", 2, 12, "a component has one main class; A is the first"},
        {"unknown class", "main class Main {\n    missing M;\n}\n", 2, 5, "unknown class missing"},
        {"fixed choice", "main class Main {\n    string S = \"c\" [Enums = \"a;b\", EnumsFixed = true];\n}\n", 2, 16,
         "member S must start with one of its Enums values"},
        {"attribute of another kind", "main class Main {\n    int N [EnumsFixed = \"yes\"];\n}\n", 2, 12, "attribute EnumsFixed is bool"},
        {"built-in redefined", "function Write(string s) { }\nmain class Main { }\n", 1, 10, "function Write is built in"},
        {"word of the language", "main class Main {\n    int count;\n}\n", 2, 9, "\"count\" is a word of the language"},
        {"a variable hiding a member", "class point { int x; }\nmain class Main {\n    function RenderBody(string name, int number) {\n        int x = 1;\n    }\n}\n",
         4, 13, "variable x has the name of a member of class point, which it would hide from the functions called here"},
        {"a parameter hiding a member", "main class Main {\n    int Size;\n    function Grow(int Size) { }\n}\n", 3, 23,
         "variable Size has the name of a member of class Main, which it would hide from the functions called here"},
        {"character outside the code page", InMain("        Write(\"\xE2\x82\xAC \xE6\x97\xA5\");"), 3, 15,
         "text holds a character that Windows-1252 lacks"},
    };
    for (const ErrorCase& c : cases) {
        const ComponentCompileResult result = Compile({{"Main.tcs", c.source}});
        EXPECT_EQ(result.component, nullptr) << c.what;
        // The formatted error is file:line:column: error: message, with the main file named as it
        // was given to Compile.
        EXPECT_EQ(result.error.Format(), "Main.tcs:" + std::to_string(c.line) + ":" + std::to_string(c.column) + ": error: " + c.message)
            << c.what;
    }
}

TEST(ComponentCompiler, IncludedFilesAreReadOnceAndTheirFaultsNameThem) {
    // Includes resolve against the including file's folder: "More.tcs" in lib/Util.tcs means
    // lib/More.tcs, and its "Util.tcs" means lib/Util.tcs again. The double include and the cycle
    // still compile.
    const Files files = {
        {"Main.tcs", "include \"lib/Util.tcs\";\ninclude \"lib/Util.tcs\";\nmain class Main {\n"
                     "    function RenderBody(string name, int number) { Write(Shout(name)); }\n}\n"},
        {"lib/Util.tcs", "include \"More.tcs\";\nfunction string Shout(string s) { return ToUpper(s) + Bang(); }\n"},
        {"lib/More.tcs", "include \"Util.tcs\";\nfunction string Bang() { return \"!\"; }\n"},
    };
    ComponentCompileResult result = Compile(files);
    ASSERT_NE(result.component, nullptr) << result.error.Format();
    // ToUpper of "hey" plus Bang's "!" gives "HEY!".
    EXPECT_EQ(RunEntry(*result.component, "RenderBody", "hey"), "HEY!");

    Files broken = files;
    broken["lib/More.tcs"] = "function string Bang() { return 1 + ; }\n";
    // A fault inside an included file names that file's path and position, not Main.tcs.
    EXPECT_EQ(Compile(broken).error.Format(), "lib/More.tcs:1:37: error: expected a value, found \";\"");
    broken.erase("lib/More.tcs");
    // A missing include is reported at column 1 of the line that includes it, in the file that
    // names it.
    EXPECT_EQ(Compile(broken).error.Format(), "lib/Util.tcs:1:1: error: cannot read the included file lib/More.tcs");
    EXPECT_EQ(Compile({}).error.Format(), "Main.tcs: error: cannot read the file");
}

TEST(ComponentCompiler, CompiledStatementsAndExpressionsRunAsWritten) {
    const std::string source = R"(
class point {
    int x;
    int y;
    function int Sum() { return x + y; }
}

function string Twice(string s) { return s + s; }

main class Demo [Name = "Demo", Type = "Tests"] {
    string Greeting = "Hi" [Name = "Greeting", Description = "Said first"];
    point Origin = { x = 2, y = 3 };
    int[] Numbers;
    float Ratio = 2;

    function RenderBody(string name, int number) {
        Write(Twice(Greeting) + ":" + name + number + ";");
        int total = 0;
        for (int i = 1; i <= 4; i++) total += i;
        Write(total + ";");
        int n = 0;
        while (n < 3) n++;
        do { n = n - 1; } while (n > 1);
        Write(n + ";");
        append(Numbers, 5); append(Numbers, 7); insert(Numbers, 0, 1); remove(Numbers, 1);
        Write(count(Numbers) + "," + Numbers[1] + ";");
        Write(Origin.Sum() + ";");
        point p = copy(Origin);
        p.x = 10;
        Write(p.Sum() + "," + Origin.x + ";");
        point q = new point;
        Write(q.Sum() + ";");
        switch (total) {
            case 1 .. 9: Write("small");
            case 10: Write("ten"); Write("!");
            default: Write("other");
        }
        Write(";" + (total > 5 ? "big" : "little") + ";");
        int k = 5;
        int old = k++;
        Write(old + "," + k + ";");
        for (int j = 0; j < 10; j++) {
            if (j == 2) continue;
            if (j == 4) break;
            Write(j);
        }
        Write(";" + (-3) + "," + (0x10 | 1) + "," + (7 % 3) + "," + ("a" == "a") + "," + Ratio * 2);
    }
}
)";
    ComponentCompileResult result = Compile({{"Main.tcs", source}});
    ASSERT_NE(result.component, nullptr) << result.error.Format();
    // Traced: Twice gives "HiHi", and 1+2+3+4 is 10. The while loop leaves n at 3 and the do loop
    // lowers it to 1. Numbers goes [5], [5,7], [1,5,7], then [1,7], so count is 2 and Numbers[1]
    // is 7. copy leaves Origin.x at 2 while p sums 13. Case 10 writes "ten!" and does not fall
    // into default. The j loop writes 0, 1 and 3, and Ratio times 2 prints as 4.0000.
    EXPECT_EQ(RunEntry(*result.component, "RenderBody"), "HiHi:comp7;10;1;2,7;5;13,2;0;ten!;big;5,6;013;-3,17,1,true,4.0000");

    // The main class carries its attributes and the members' defaults and attribute sets.
    const CZClass* main = result.component->GetMainClass();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetAttribute("Name")->GetString(), "Demo");
    EXPECT_EQ(main->GetAttribute("Type")->GetString(), "Tests");
    const CZVar* greeting = main->m_members.m_vars.Find("Greeting");
    ASSERT_NE(greeting, nullptr);
    EXPECT_EQ(greeting->GetAttributeString("Description"), "Said first");
    EXPECT_EQ(greeting->m_attributes->GetCount(), 8);  // the default set, two of them given
    // The built-in member Visible comes first in the member list, ahead of the members the source
    // declares.
    EXPECT_EQ(main->m_members.m_vars.GetAt(0)->m_name, "Visible");
    // The integer constant 2 given to a float member is stored as a float.
    EXPECT_EQ(main->m_members.m_vars.Find("Ratio")->m_value->m_kind, CZValue::kFloat);
    // The object member refers to an object of the script's heap.
    const CZValue* origin = result.component->FindVariable("Origin");
    ASSERT_NE(origin->GetObject(), nullptr);
    EXPECT_EQ(origin->GetObject()->m_members.m_vars.GetInt("y"), 3);
    // After the run the heap holds one object, although RenderBody made two more points with copy
    // and new.
    EXPECT_EQ(result.component->GetScript()->m_heap.size(), 1u);
}

// The program's component set, as the build compiles it into the system folder.
std::vector<std::filesystem::path> ComponentSources() {
    std::vector<std::filesystem::path> sources;
    // The source-folder macro must be a string literal, since it is joined to the path by
    // adjacent-literal concatenation.
    for (const auto& entry : std::filesystem::directory_iterator(TARNWICK_SOURCE_DIR "/system/components/source"))
        if (entry.path().extension() == ".tcs") sources.push_back(entry.path());
    // Sorting gives a stable order, so failures appear in the same order on every file system.
    std::sort(sources.begin(), sources.end());
    return sources;
}

TEST(ComponentCompiler, EveryComponentOfTheSetLoadsRunsAndStoresBackByteForByte) {
    const auto sources = ComponentSources();
    // Requiring at least eleven sources makes an empty or wrong folder fail instead of passing
    // with nothing checked.
    ASSERT_GE(sources.size(), 11u);
    for (const auto& source : sources) {
        SCOPED_TRACE(source.filename().string());
        ComponentCompileResult result = CompileComponent(source.string(), LoadScriptSourceFile);
        ASSERT_NE(result.component, nullptr) << result.error.Format();
        // Each component's main class must be named like its source file without the extension.
        EXPECT_EQ(result.component->GetMainClassName(), CString(source.stem().string()));
        const std::vector<uint8_t> bytes = SaveComponentBytes(*result.component);
        // The stored .vcomp file with the same stem must equal the freshly compiled bytes exactly.
        EXPECT_EQ(ReadWholeFile(TARNWICK_SOURCE_DIR "/system/components/" + source.stem().string() + ".vcomp"),
                  std::string(bytes.begin(), bytes.end()))
            << "the component file of the system folder is not the compiled source";

        std::unique_ptr<CCDBComp> loaded = LoadComponentBytes(bytes);
        ASSERT_NE(loaded, nullptr);
        // Stored again before it runs: a function keeps its last result, which is stored with it.
        EXPECT_EQ(SaveComponentBytes(*loaded), bytes);
        const CString prefix = loaded->GetMainClassName() + "::";
        int entries = 0;
        for (const auto& [name, function] : loaded->GetScript()->GetFuncList()->GetFunctions()) {
            // Entry points are the main class's two-parameter functions, found by their "Class::"
            // prefix in the script's function list. Each is run with the name "Comp1_X" and the
            // number 1.
            if (name.Left(prefix.GetLength()) != prefix || function->m_parameters->GetCount() != 2) continue;
            const std::string output = RunEntry(*loaded, name.Mid(prefix.GetLength()).c_str(), "Comp1_X", 1);
            // rfind from position 0 can only match at the start, so this checks that the output
            // does not begin with ERROR.
            EXPECT_EQ(output.rfind("ERROR", 0), std::string::npos) << name.str() << ": " << output;
            ++entries;
        }
        // Each component must have at least one entry point that was run.
        EXPECT_GE(entries, 1);
    }
}

}  // namespace
