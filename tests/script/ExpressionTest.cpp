/*
 * Tests how the script engine evaluates expressions. ExprFixture::Run rebuilds the entry function
 * "R" from fresh locals plus the given statements and returns what was written, or the "ERROR:
 * ..." text, so every run starts from the same values. Run clears the function list each time and
 * adds back clones of the functions made with Define, so those functions last across runs. Most
 * tests are tables of rows that pair an expression with its expected output. Other tests call
 * GetType under a hand-built context, or send an expression tree through StoreObject, LoadObject
 * and Clone.
 */
#include <gtest/gtest.h>

#include "tests/script/ScriptTreeBuilder.h"

using namespace zt;

namespace {

// A script whose entry "R" runs the statements with locals i (int 5), f (float 0.5), s (string
// "ab"), a (int array 10, 20), o (object of Node, set to a new Node with v = 7) and objs (an array
// of Nodes holding one item without object).
struct ExprFixture {
    // Node gets v = 7 and an int array "child". The main class gets "title", which the
    // member-lookup rows expect not to find through o.
    ExprFixture() {
        CZClass& node = b.AddClass("Node");
        ScriptBuilder::AddMember(node, "v", IntValue(7));
        ScriptBuilder::AddMember(node, "child", ArrayValue(CZValue::kInt));
        ScriptBuilder::AddMember(b.Main(), "title", StrValue("main"));
    }
    std::string Run(std::initializer_list<CZStmt*> statements) {
        // The single item of objs has no object, which the "not an object" lookup and copy rows
        // rely on.
        CZValue* objs = ArrayValue(CZValue::kObject, "Node");
        objs->AddArrayItem(new CZVar("", ObjectValue("Node")));
        // The body first gives o a new Node, so o.v is 7 at the start of every run. The test
        // statements are appended after this.
        CZStmtBlock* body = Block({Do(Assign(Var("o"), New("Node")))},
                                  {Local("i", IntValue(5)), Local("f", FloatValue(0.5f)), Local("s", StrValue("ab")),
                                   Local("a", IntArrayValue({10, 20})), Local("o", ObjectValue("Node")), Local("objs", objs)});
        for (CZStmt* statement : statements) body->m_statements.emplace_back(statement);
        // Clearing drops the previous run's "R". AddTestWrite and copies of the defined functions
        // are then added back, so only the entry changes.
        b.script.GetFuncList()->Clear();
        AddTestWrite(b.script);
        // Each run gets clones, so the originals kept in extra stay as they were defined.
        for (auto& [name, function] : extra) b.script.GetFuncList()->Add(function->Clone());
        b.Entry("R", body);
        return b.Run("R");
    }
    // A function kept across runs.
    void Define(const char* name, CZStmt* body, CZVarList* params = nullptr, CZValue* result = nullptr) {
        // Missing parameters default to an empty list, and a missing result defaults to int 0.
        extra.emplace_back(name, std::make_unique<CZFunc>(name, params ? params : new CZVarList(), result ? result : IntValue(0), body));
    }
    ScriptBuilder b;
    std::vector<std::pair<std::string, std::unique_ptr<CZFunc>>> extra;
};

}  // namespace

TEST(ScriptExpressions, OperatorsEvaluateRightFirstWithoutShortCircuit) {
    ExprFixture f;
    f.Define("Main::L", Block({Write(Str("L")), Return(Bool(false))}), nullptr, BoolValue(false));
    f.Define("Main::Rt", Block({Write(Str("R")), Return(Bool(true))}), nullptr, BoolValue(false));
    // "RLfalse" shows that Rt, on the right, runs first and that L still runs after it. In the
    // second line L is on the right and runs first ("LRtrue"), and Rt is still called.
    EXPECT_EQ(f.Run({Write(Op(CZExprOp2::kLogicalAnd, Call("L"), Call("Rt")))}), "RLfalse");
    EXPECT_EQ(f.Run({Write(Op(CZExprOp2::kLogicalOr, Call("Rt"), Call("L")))}), "LRtrue");

    // Adding a string and an int concatenates ("a1"). Int division truncates (7 / 2 gives 3). The
    // logical rows convert an int and a string to truth values.
    struct Row {
        int32_t code;
        CZExpr* left;
        CZExpr* right;
        const char* expected;
    } rows[] = {
        {CZExprOp2::kEqual, Int(2), Int(2), "true"},    {CZExprOp2::kNotEqual, Int(2), Int(2), "false"},
        {CZExprOp2::kLess, Int(1), Int(2), "true"},     {CZExprOp2::kGreater, Int(1), Int(2), "false"},
        {CZExprOp2::kLessEqual, Int(2), Int(2), "true"}, {CZExprOp2::kGreaterEqual, Int(1), Int(2), "false"},
        {CZExprOp2::kAdd, Str("a"), Int(1), "a1"},      {CZExprOp2::kSubtract, Int(7), Int(2), "5"},
        {CZExprOp2::kMultiply, Int(3), Int(4), "12"},   {CZExprOp2::kDivide, Int(7), Int(2), "3"},
        {CZExprOp2::kRemainder, Int(7), Int(4), "3"},   {CZExprOp2::kShiftLeft, Int(1), Int(3), "8"},
        {CZExprOp2::kShiftRight, Int(8), Int(2), "2"},  {CZExprOp2::kBitOr, Int(5), Int(2), "7"},
        {CZExprOp2::kBitXor, Int(6), Int(3), "5"},      {CZExprOp2::kBitAnd, Int(6), Int(3), "2"},
        {CZExprOp2::kLogicalAnd, Int(1), Str(""), "false"}, {CZExprOp2::kLogicalOr, Int(0), Str("x"), "true"},
    };
    // Streaming the code names the failing operator in the test output.
    for (const Row& r : rows) EXPECT_EQ(f.Run({Write(Op(r.code, r.left, r.right))}), r.expected) << r.code;

    // Plus leaves a string unchanged, and Not of 0 gives true.
    struct UnaryRow {
        int32_t code;
        CZExpr* operand;
        const char* expected;
    } unary[] = {{CZExprOp1::kNot, Int(0), "true"}, {CZExprOp1::kPlus, Str("x"), "x"}, {CZExprOp1::kMinus, Int(4), "-4"}};
    for (const UnaryRow& u : unary) EXPECT_EQ(f.Run({Write(Unary(u.code, u.operand))}), u.expected) << u.code;

    // A wrong operator is refused before anything is evaluated.
    EXPECT_EQ(f.Run({Write(Op(19, Call("L"), Call("Rt")))}), "ERROR: Error (0) Unspecified Error (Wrong operator)");
    // Unary code 4 is refused the same way, so L never writes "L".
    EXPECT_EQ(f.Run({Write(Unary(4, Call("L")))}), "ERROR: Error (0) Unspecified Error (Wrong operator)");
}

TEST(ScriptExpressions, AssignmentConvertsAndYieldsTheValueOrTheOldOne) {
    ExprFixture f;
    // With int into float, the assignment yields 3 and f then prints as "3.0000". With the
    // old-value flag, the assignment yields the old 5 before i becomes 9 ("59"). In the array row,
    // a becomes 10, 4, giving 14. In the copy row, child keeps 10 after a[0] is zeroed.
    struct Row {
        const char* what;
        CZStmt* statement;
        const char* expected;
    } rows[] = {
        {"int into float yields the int", Block({Write(Assign(Var("f"), Int(3))), Write(Str("/")), Write(Var("f"))}), "3/3.0000"},
        {"old-value flag", Block({Write(Assign(Var("i"), Int(9), true)), Write(Var("i"))}), "59"},
        {"array item", Block({Do(Assign(At("a", Int(1)), Int(4))), Write(Op(CZExprOp2::kAdd, At("a", Int(0)), At("a", Int(1))))}), "14"},
        {"member of an object", Block({Do(Assign(Var("o", Var("v")), Int(8))), Write(Var("o", Var("v")))}), "8"},
        {"arrays are copied", Block({Do(Assign(Var("o", Var("child")), Var("a"))), Do(Assign(At("a", Int(0)), Int(0))),
                                     Write(Var("o", At("child", Int(0))))}),
         "10"},
        {"float into int", Do(Assign(Var("i"), Float(1.5f))),
         "ERROR: Error (61) [ZValue] Can't make implicit type conversion (Can't convert int to float)"},
        {"object and int", Do(Assign(Var("o"), Int(1))), "ERROR: Error (0) Unspecified Error (o)"},
        {"arrays of other kinds", Do(Assign(Var("a"), Var("objs"))), "ERROR: Error (0) Unspecified Error (a)"},
        {"unknown target", Do(Assign(Var("nope"), Int(1))), "ERROR: Error (10) Can't find variable (Variable: nope)"},
    };
    for (const Row& r : rows) EXPECT_EQ(f.Run({r.statement}), r.expected) << r.what;
}

TEST(ScriptExpressions, LookupErrorsNameTheVariable) {
    ExprFixture f;
    // An index of 2 equals the count of a, and like -1 it is out of range. An index into objs
    // reaches an item without an object.
    struct Row {
        CZExprVar* reference;
        const char* expected;
    } rows[] = {
        {Var("missing"), "Error (10) Can't find variable (Variable: missing)"},
        {At("i", Int(0)), "Error (31) [ZExprVar] Invalid array object (Variable iis not an array)"},
        {At("a", Bool(true)), "Error (30) [ZExprVar] Invalid selector object"},
        {At("a", Int(2)), "Error (13) Array index expression out of range (Variable: a)"},
        {At("a", Int(-1)), "Error (13) Array index expression out of range (Variable: a)"},
        {At("objs", Int(0)), "Error (32) [ZExprVar] Array child is not an object (Index 0 in objs is not an object.)"},
        {At("objs", Int(0), Var("v")), "Error (32) [ZExprVar] Array child is not an object (Index 0 in objs is not an object.)"},
        {Var("i", Var("x")), "Error (30) [ZExprVar] Invalid selector object (Variable: i)"},
        {Var("a", Var("x")), "Error (31) [ZExprVar] Invalid array object (Variable: a)"},
        {Var("o", Var("title")), "Error (10) Can't find variable (Variable: title)"},
    };
    for (const Row& r : rows) EXPECT_EQ(f.Run({Write(r.reference)}), std::string("ERROR: ") + r.expected);
    // An index after a member step is still evaluated where the reference started (i is a local
    // here, not a member of the object).
    EXPECT_EQ(f.Run({Do(Assign(Var("o", Var("child")), Var("a"))), Write(Var("o", At("child", Op(CZExprOp2::kSubtract, Var("i"), Int(4)))))}),
              "20");
}

TEST(ScriptExpressions, ArrayOperations) {
    ExprFixture f;
    // Writes each item of a followed by a comma, using operation 4 (the count, going by the
    // "count" row) as the bound.
    auto list = [] { return Block({For(Assign(Var("i"), Int(0)), Op(CZExprOp2::kLess, Var("i"), ArrayOp(4, Var("a"))), Assign(Var("i"), Op(CZExprOp2::kAdd, Var("i"), Int(1))),
                                       Write(Op(CZExprOp2::kAdd, At("a", Var("i")), Str(","))))}); };
    // Each row writes the operation's result first: "true" for a change, or the count "2". A true
    // index inserts at 1. Insert clamps an index past the end to an append, but remove at index 2,
    // the count, fails.
    struct Row {
        const char* what;
        CZExpr* operation;
        const char* expected;
    } rows[] = {
        {"insert at 0", ArrayOp(1, Var("a"), Int(0), Int(5)), "true5,10,20,"},
        {"insert with a bool index", ArrayOp(1, Var("a"), Bool(true), Int(5)), "true10,5,20,"},
        {"insert beyond the end appends", ArrayOp(1, Var("a"), Int(9), Int(5)), "true10,20,5,"},
        {"append ignores the index", ArrayOp(2, Var("a"), Int(0), Int(5)), "true10,20,5,"},
        {"remove", ArrayOp(3, Var("a"), Int(0)), "true20,"},
        {"count", ArrayOp(4, Var("a")), "210,20,"},
        {"remove at the count", ArrayOp(3, Var("a"), Int(2)), "ERROR: Error (13) Array index expression out of range (a)"},
        {"insert below 0", ArrayOp(1, Var("a"), Int(-1), Int(5)), "ERROR: Error (13) Array index expression out of range (a)"},
        {"append of another kind", ArrayOp(2, Var("a"), nullptr, Float(1.0f)), "ERROR: Error (0) Unspecified Error (a)"},
        {"append without value", ArrayOp(2, Var("a")), "ERROR: Error (0) Unspecified Error (a)"},
        {"unknown operation", ArrayOp(7, Var("a")), "ERROR: Error (0) Unspecified Error (a)"},
        {"not an array", ArrayOp(4, Var("i")), "ERROR: Error (12) Invalid object (i)"},
    };
    for (const Row& r : rows) EXPECT_EQ(f.Run({Write(r.operation), list()}), r.expected) << r.what;

    // Arrays of objects count their references; removing releases the object.
    ExprFixture g;
    // o's Node (v = 7) is appended, then o gets a new Node. objs[1] still writes 7, and after the
    // removal the count is 1, so the output is "71".
    EXPECT_EQ(g.Run({Do(ArrayOp(2, Var("objs"), nullptr, Var("o"))), Do(Assign(Var("o"), New("Node"))),
                     Write(At("objs", Int(1), Var("v"))), Do(ArrayOp(3, Var("objs"), Int(1))), Write(ArrayOp(4, Var("objs")))}),
              "71");
    // Every reference was given back: the block freed its own objects on the way out.
    EXPECT_TRUE(g.b.script.m_heap.empty());
}

TEST(ScriptExpressions, CallsBindArgumentsAndSearchNames) {
    ExprFixture f;
    // g sees the caller's local i: scoping is dynamic.
    f.Define("Main::g", Block({Write(Var("i"))}));
    // h(int n) adds n to its float parameter conversion.
    f.Define("Main::h", Block({Return(Op(CZExprOp2::kAdd, Var("n"), Var("n")))}), Params({Local("n", FloatValue(0))}), FloatValue(0));
    // The error text alone is returned, so the 7 written before the failed lookup of i does not
    // appear.
    f.Define("Node::get", Block({Write(Var("v")), Write(Var("i"))}));
    // __this is the selector value, so on s = "ab" the function returns "abab".
    f.Define("string::twice", Block({Return(Op(CZExprOp2::kAdd, Var("__this"), Var("__this")))}), nullptr, StrValue(""));
    // Writing a call shows the function's own output followed by its int result, here "bare0".
    f.Define("bare", Block({Write(Str("bare"))}));
    f.Define("Main::both", Block({Write(Str("qualified"))}));
    // A bare call of "both" finds "Main::both" before this unqualified one.
    f.Define("both", Block({Write(Str("bare"))}));
    struct Row {
        const char* what;
        CZExpr* call;
        const char* expected;
    } rows[] = {
        {"dynamic scoping", Call("g"), "50"},
        {"parameters convert; arguments of a function without parameters are not evaluated",
         Op(CZExprOp2::kAdd, Call("h", {Int(2)}), Call("g", {Call("missing")})), "54.0000"},
        {"method sees its object's members, not the caller's locals", Call("get", {}, Var("o")),
         "ERROR: Error (10) Can't find variable (Variable: i)"},
        {"string selector", Call("twice", {}, Var("s")), "abab"},
        {"bare name without selector", Call("bare"), "bare0"},
        {"qualified name first", Call("both"), "qualified0"},
        {"with a selector only the qualified name", Call("bare", {}, Var("o")),
         "ERROR: Error (20) [ZExprFunc] Can't find function (bare)"},
        {"too few arguments", Call("h"), "ERROR: Error (11) Invalid argument (function: Main::h)"},
        {"too many arguments", Call("h", {Int(1), Int(2)}), "ERROR: Error (11) Invalid argument (function: Main::h)"},
        {"selector of another kind", Call("get", {}, Var("i")), "ERROR: Error (12) Invalid object (function: Main::get variable:i)"},
        {"unknown function", Call("nothing"), "ERROR: Error (20) [ZExprFunc] Can't find function (nothing)"},
    };
    for (const Row& r : rows) EXPECT_EQ(f.Run({Write(r.call)}), r.expected) << r.what;
}

TEST(ScriptExpressions, ConditionalAndObjectCreation) {
    ExprFixture f;
    // A null condition takes the first branch. The untaken branch is never evaluated, otherwise
    // the call to "missing" would fail.
    EXPECT_EQ(f.Run({Write(Cond(nullptr, Str("then"), Call("missing")))}), "then");
    EXPECT_EQ(f.Run({Write(Cond(Int(0), Call("missing"), Str("else")))}), "else");
    // New with an argument copies that object's members, so the new Node keeps v = 3.
    EXPECT_EQ(f.Run({Do(Assign(Var("o", Var("v")), Int(3))), Do(Assign(Var("o"), New("Node", Var("o")))), Write(Var("o", Var("v")))}), "3");
    EXPECT_EQ(f.Run({Do(New("Nothing"))}), "ERROR: Error (0) Unspecified Error (Class does not exist: Nothing)");
    EXPECT_EQ(f.Run({Do(New("Node", Var("objs")))}), "ERROR: Error (50) [ZScript] Heap copy invalid object");
}

TEST(ScriptExpressions, GetTypeReportsKinds) {
    ExprFixture f;
    // GetType is called without running anything, using only this scope and the script.
    CZScope scope;
    scope.m_vars.AddVar(Local("i", IntValue(1)));
    scope.m_vars.AddVar(Local("o", ObjectValue("Node")));
    CZContext context(&f.b.script, &scope, nullptr);
    struct Row {
        CZExpr* expr;
        int32_t kind;
    } rows[] = {
        {new CZExpr(), 0},
        {Float(1), CZValue::kFloat},
        {Var("i"), CZValue::kInt},
        {Assign(Var("i"), Float(2)), CZValue::kInt},
        {ArrayOp(4, Var("i")), CZValue::kInt},
        {ArrayOp(1, Var("i")), CZValue::kBool},
        {Cond(Bool(false), Int(1), Str("x")), CZValue::kString},
        {Unary(9, Float(1)), CZValue::kFloat},
        {Op(1, Int(1), Float(1)), CZValue::kFloat},
        {Op(1, Const(new CZValue(CZValue::kStyle, "s")), Int(1)), CZValue::kString},
        {Call("anything"), CZValue::kInt},
        {New("Node"), CZValue::kObject},
    };
    for (const Row& r : rows) {
        std::unique_ptr<CZExpr> expr(r.expr);
        EXPECT_EQ(expr->GetType(context), r.kind) << expr->GetClassName().c_str();
    }
    std::unique_ptr<CZExpr> mixed(Op(1, Var("o"), Int(1)));
    // An object combined with an int in a binary operator has no common type, so GetType raises a
    // conversion error.
    EXPECT_EQ(CatchError([&] { mixed->GetType(context); }).m_code, CZError::ZE_CONVERSION);
    std::unique_ptr<CZExpr> incomplete(new CZExprOp2(1, Int(1), nullptr));
    EXPECT_EQ(CatchError([&] { incomplete->GetType(context); }).m_detail.str(), "Expression missing for binary operator");
}

TEST(ScriptExpressions, EveryExpressionStoresAndClones) {
    // Contains one expression of each kind, including a call with neither arguments nor selector.
    std::unique_ptr<CZExprList> tree(Args({
        new CZExpr(), Int(1), At("a", Int(0), Var("b")), Assign(Var("x"), Str("y"), true), ArrayOp(3, Var("a"), Int(1)),
        Cond(nullptr, Int(1), Int(2)), Unary(3, Float(2)), Op(17, Bool(true), Bool(false)), Call("f", {Int(1)}, Var("s")),
        Call("g"), New("Node"), New("Node", Var("o")),
    }));
    // Sets the assignment text so that the round trip also carries it.
    static_cast<CZExprAssign*>(tree->m_args[3].get())->m_text = "x = y";
    const std::vector<uint8_t> stored = StoreObject(tree.get());
    std::unique_ptr<CZExprList> read = LoadObject<CZExprList>(stored);
    ASSERT_TRUE(read);
    // Storing what was loaded, and storing a clone, must both give the same bytes as the first
    // store.
    EXPECT_EQ(StoreObject(read.get()), stored);
    std::unique_ptr<CZExprList> copy(tree->Clone());
    EXPECT_EQ(StoreObject(copy.get()), stored);
    auto* assign = dynamic_cast<CZExprAssign*>(read->m_args[3].get());
    ASSERT_TRUE(assign);
    EXPECT_EQ(assign->m_text.str(), "x = y");
    EXPECT_TRUE(assign->m_oldValue);
    auto* call = dynamic_cast<CZExprFunc*>(read->m_args[9].get());
    ASSERT_TRUE(call);
    // A call stored without arguments or selector loads back with both of them null.
    EXPECT_FALSE(call->m_args);
    EXPECT_FALSE(call->m_selector);
}

TEST(ScriptExpressions, VariablesDestroyedWhileInUseFailCleanly) {
    ExprFixture f;
    f.Define("Main::drop", Block({Do(ArrayOp(3, Var("a"), Int(0))), Return(Int(1))}));
    f.Define("Main::renew", Block({Do(Assign(Var("o"), New("Node"))), Return(Int(0))}));
    f.Define("Node::get", Block({Return(Var("v"))}), Params({Local("n", IntValue(0))}));
    struct Row {
        const char* what;
        CZStmt* statement;
        // drop removes a[0] while it is the pending target, and renew frees o's Node while a path
        // runs through it, so each case fails with a lookup error. When the target is a[1], renew
        // leaves it in place and nothing is written.
        const char* expected;
    } rows[] = {
        {"assignment target removed", Do(Assign(At("a", Int(0)), Call("drop"))), "ERROR: Error (10) Can't find variable (Variable: a)"},
        {"target's object freed", Do(Assign(Var("o", Var("v")), Call("renew"))), "ERROR: Error (10) Can't find variable (Variable: o)"},
        {"indexed array's object freed", Write(Var("o", At("child", Call("renew")))),
         "ERROR: Error (10) Can't find variable (Variable: child)"},
        {"array operation's array freed", Do(ArrayOp(2, Var("o", Var("child")), nullptr, Call("renew"))),
         "ERROR: Error (10) Can't find variable (Variable: o)"},
        // The object of a method call outlives the call, whatever the arguments do.
        {"method object released by an argument", Write(Call("get", {Call("renew")}, Var("o"))), "7"},
        {"nothing destroyed", Do(Assign(At("a", Int(1)), Call("renew"))), ""},
    };
    for (const Row& r : rows) EXPECT_EQ(f.Run({r.statement}), r.expected) << r.what;
}
