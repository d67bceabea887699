/*
 * Tests CZScript::RunFunction. RunFixture builds a script whose "Main::Render" runs a C++ lambda
 * through CTestStmt, so each test checks the context from inside a real run. Write sends text to
 * the output sink, which exists only while a run is in progress. The tests cover argument binding,
 * runs that are refused, errors recorded by MessageRecorder, removal of the sink and host after
 * every run, and the memory and step limits.
 */
#include <new>
#include <string>

#include "script/CZClass.h"
#include "script/CZFunc.h"
#include "script/CZFuncList.h"
#include "script/CZHost.h"
#include "script/CZScript.h"
#include "script/CZValue.h"
#include "script/CZVar.h"
#include "tests/script/ScriptTestUtil.h"

namespace {

// ASSERT_TRUE inside a void helper leaves only this helper when there is no sink.
void Write(CZContext& context, const char* text) {
    const auto& sink = context.GetFuncList()->GetOutputSink();
    ASSERT_TRUE(sink);
    sink(text);
}

CZVarList* Params(CZValue* first, CZValue* second) {
    auto* params = new CZVarList();
    params->AddVar(new CZVar("text", first));
    params->AddVar(new CZVar("n", second));
    return params;
}

// A script with main class "Main" (member "title") and its function "Main::Render" running `body`.
struct RunFixture {
    explicit RunFixture(std::function<void(CZContext&)> body, CZVarList* params = nullptr) {
        CZClass* main = new CZClass(1, "Main", CZAttrClass());
        main->m_members.m_vars.AddVar(new CZVar("title", new CZValue("Home")));
        // Member "n" = -1 lets tests check that the parameter n hides it.
        main->m_members.m_vars.AddVar(new CZVar("n", new CZValue(int32_t{-1})));
        script.m_classes.emplace_back(main);
        // Without explicit parameters, the entry takes (string text, int n).
        if (!params) params = Params(new CZValue("default"), new CZValue(int32_t{0}));
        script.GetFuncList()->Add(new CZFunc("Main::Render", params, new CZValue(int32_t{0}), new CTestStmt(std::move(body))));
    }
    CZScript script;
    MessageRecorder messages;
};

// FindVariable searches from the current scope outwards, and its result is used without a null
// check.
CString Lookup(CZContext& context, const char* name) { return context.GetScope()->FindVariable(name)->m_value->GetString(); }

}  // namespace

TEST(ScriptRun, BindsArgumentsBeforeMembersAndReturnsTheOutput) {
    CZClass* seenThis = nullptr;
    RunFixture f([&](CZContext& c) {
        seenThis = c.GetThis();
        // With "page" and 7 this writes "page/7/Home". text and n come from the parameters, not
        // the member n = -1, and title comes from the main class.
        Write(c, (Lookup(c, "text") + "/" + Lookup(c, "n") + "/" + Lookup(c, "title")).c_str());
        Write(c, "\n");
        EXPECT_EQ(c.GetOrigin(), &c);
        // This change goes through the scope to the main class's member, and it is checked after
        // the run.
        c.GetScope()->FindVariable("title")->m_value->m_text = "Changed";
    });
    CString out = "old";
    EXPECT_TRUE(f.script.RunFunction("Render", "page", 7, out, nullptr));
    EXPECT_EQ(out.str(), "page/7/Home\n");
    EXPECT_EQ(seenThis, f.script.GetMainClass());
    EXPECT_TRUE(f.messages.m_texts.empty());
    // Member changes stay; the run leaves no sink and no host behind.
    EXPECT_EQ(f.script.GetMainClass()->m_members.m_vars.GetString("title").str(), "Changed");
    EXPECT_FALSE(f.script.GetFuncList()->GetOutputSink());
    EXPECT_EQ(f.script.GetHost(), nullptr);
}

TEST(ScriptRun, RefusesSilentlyWhatItCannotStart) {
    struct Case {
        const char* what;
        CZVarList* params;
        const char* function;
    } cases[] = {
        {"parameters (int, string)", Params(new CZValue(int32_t{0}), new CZValue("")), "Render"},
        {"one parameter", new CZVarList(), "Render"},
        {"no such function", nullptr, "RenderHead"},
    };
    for (const Case& c : cases) {
        bool ran = false;
        RunFixture f([&](CZContext&) { ran = true; }, c.params);
        CString out = "untouched";
        EXPECT_FALSE(f.script.RunFunction(c.function, "x", 1, out, nullptr)) << c.what;
        EXPECT_FALSE(ran) << c.what;
        EXPECT_EQ(out.str(), "untouched") << c.what;
        EXPECT_TRUE(f.messages.m_texts.empty()) << c.what;
    }
    CZScript noMain;
    MessageRecorder messages;
    CString out;
    EXPECT_FALSE(noMain.RunFunction("Render", "", 0, out, nullptr));
}

TEST(ScriptRun, ErrorsShowOneMessageAndTheNextRunStartsClean) {
    int run = 0;
    RunFixture f([&](CZContext& c) {
        // Only the first run writes "a", changes title and divides by zero. out keeps "before",
        // while the change to title stays. The second run writes only "b", so nothing from the
        // failed run carries over.
        if (run++ == 0) {
            Write(c, "a");
            c.GetScope()->FindVariable("title")->m_value->m_text = "kept";
            CZValue::OpDivide(CZValue(int32_t{1}), CZValue(int32_t{0}));
        }
        Write(c, "b");
    });
    CString out = "before";
    EXPECT_FALSE(f.script.RunFunction("Render", "", 0, out, nullptr));
    EXPECT_EQ(out.str(), "before");
    ASSERT_EQ(f.messages.m_texts.size(), 1u);
    EXPECT_EQ(f.messages.m_texts[0], "Error (64) [ZValue] Division by zero");
    EXPECT_EQ(f.script.GetMainClass()->m_members.m_vars.GetString("title").str(), "kept");
    EXPECT_FALSE(f.script.GetFuncList()->GetOutputSink());

    EXPECT_TRUE(f.script.RunFunction("Render", "", 0, out, nullptr));
    EXPECT_EQ(out.str(), "b");
    EXPECT_EQ(f.messages.m_texts.size(), 1u);
}

TEST(ScriptRun, ConversionErrorShowsItsDetailAndHostIsReachable) {
    struct Host : CZHost {
        // Returns the request code and sets the text, so the test can check that CallHost reaches
        // the host passed to RunFunction.
        int HandleRequest(int code, int, const CString&, int&, CString& outText) override {
            outText = "answer";
            return code;
        }
    } host;
    RunFixture f([&](CZContext& c) {
        CString answer;
        EXPECT_EQ(c.GetScript()->CallHost(100, answer), 100);
        EXPECT_EQ(answer.str(), "answer");
        CZValue target(int32_t{0});
        // Assigning the float 3.9 to an int target raises the conversion error that ends the run.
        target.Assign(CZValue(3.9f));
    });
    CString out;
    EXPECT_FALSE(f.script.RunFunction("Render", "", 0, out, &host));
    ASSERT_EQ(f.messages.m_texts.size(), 1u);
    EXPECT_EQ(f.messages.m_texts[0], "Error (61) [ZValue] Can't make implicit type conversion (Can't convert int to float)");
    EXPECT_EQ(f.script.GetHost(), nullptr);
}

TEST(ScriptRun, RunningOutOfMemoryIsAScriptError) {
    // A std::bad_alloc thrown inside the run becomes script error 72, and out stays unchanged.
    RunFixture f([](CZContext&) { throw std::bad_alloc(); });
    CString out = "before";
    EXPECT_FALSE(f.script.RunFunction("Render", "", 0, out, nullptr));
    EXPECT_EQ(out.str(), "before");
    ASSERT_EQ(f.messages.m_texts.size(), 1u);
    EXPECT_EQ(f.messages.m_texts[0], "Error (72) Script memory limit exceeded (out of memory)");
    EXPECT_FALSE(f.script.GetFuncList()->GetOutputSink());
}

TEST(ScriptRun, EndlessLoopsEndInAScriptError) {
    int64_t steps = 0;
    RunFixture f([&](CZContext& c) {
        // steps counts the CountStep calls that returned. With a limit of 1000, calls 1 to 1000
        // return, and call 1001 throws before steps is incremented again.
        for (;; ++steps) c.GetScript()->CountStep();
    });
    f.script.SetStepLimit(1000);
    CString out;
    EXPECT_FALSE(f.script.RunFunction("Render", "", 0, out, nullptr));
    EXPECT_EQ(steps, 1000);
    ASSERT_EQ(f.messages.m_texts.size(), 1u);
    EXPECT_EQ(f.messages.m_texts[0], "Error (70) Script step limit exceeded");
}
