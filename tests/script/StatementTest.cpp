/*
 * Runs statement trees made with ScriptBuilder and checks the text that each entry writes, or the
 * "ERROR: ..." message that Run returns when the run fails. The tests cover loops with break,
 * continue and per-iteration locals, switch matching, a break inside a switch, and errors that end
 * a run. They also cover the step, recursion and memory limits and their reset between runs, and
 * the release of local objects when blocks end. The last two tests call Execute directly to see
 * the CZReturn each jump statement throws, and check that every statement kind stores and clones
 * to identical bytes, absent children included.
 */
#include <gtest/gtest.h>

#include "script/CZReturn.h"
#include "tests/script/ScriptTreeBuilder.h"

using namespace zt;

namespace {

constexpr int32_t kLess = CZExprOp2::kLess;
constexpr int32_t kAdd = CZExprOp2::kAdd;
constexpr int32_t kEq = CZExprOp2::kEqual;

// i = i + 1
CZExpr* Increment(const char* name) { return Assign(Var(name), Op(kAdd, Var(name), Int(1))); }

}  // namespace

TEST(ScriptStatements, LoopsBreakContinueAndFreshLocals) {
    struct Row {
        const char* what;
        CZStmt* body;
        const char* expected;
    } rows[] = {
        // A continue still runs the step; the local starts at its initial value every iteration.
        {"for with continue and a local",
         For(Assign(Var("i"), Int(0)), Op(kLess, Var("i"), Int(4)), Increment("i"),
             Block({Do(Increment("local")), Write(Var("local")), If(Op(kEq, Var("i"), Int(1)), Continue()), Write(Var("i"))},
                   {Local("local", IntValue(10))})),
         "110111121134"},
        {"for without condition ends at a break",
         For(nullptr, nullptr, Increment("i"), Block({If(Op(kEq, Var("i"), Int(3)), Break()), Write(Var("i"))})), "0123"},
        {"do-while without condition runs once", DoWhile(Write(Str("once")), nullptr), "once0"},
        {"do-while runs until its condition is false",
         DoWhile(Block({Write(Var("i")), Do(Increment("i"))}), Op(kLess, Var("i"), Int(3))), "0123"},
        {"do-while continue goes to the test", DoWhile(Block({Do(Increment("i")), Continue(), Write(Str("x"))}), Op(kLess, Var("i"), Int(3))), "3"},
        {"for with no parts but a break", For(nullptr, nullptr, nullptr, Break()), "0"},
    };
    // Each row gets a fresh builder, because the row's body is taken over by that entry's tree.
    for (Row& c : rows) {
        ScriptBuilder b;
        // The loop, then the final value of its counter.
        b.Entry("R", Block({c.body, Write(Var("i"))}, {Local("i", IntValue(0))}));
        EXPECT_EQ(b.Run("R"), c.expected) << c.what;
    }
}

TEST(ScriptStatements, SwitchRunsEveryMatchingCaseAndNoFallThrough) {
    struct Row {
        const char* what;
        int32_t selector;
        const char* expected;
    } rows[] = {
        {"two cases match", 2, "two range"},
        {"only the range matches", 3, "range"},
        {"nothing matches: default", 9, "default"},
        {"inverted range never matches", 6, "default"},
    };
    for (const Row& c : rows) {
        ScriptBuilder b;
        b.Entry("R", Block({Switch(Int(c.selector),
                                   {Case(IntValue(1), Write(Str("one "))), Case(IntValue(2), Write(Str("two "))),
                                    Case(IntValue(2), Write(Str("range")), IntValue(4)),
                                    Case(IntValue(7), Write(Str("inverted")), IntValue(5))},
                                   Write(Str("default")))}));
        EXPECT_EQ(b.Run("R"), c.expected) << c.what;
    }
}

TEST(ScriptStatements, BreakInsideSwitchActsOnTheLoopOrEndsTheFunction) {
    ScriptBuilder b;
    // In a loop: the break ends the loop, not only the switch.
    b.Entry("InLoop", Block({For(nullptr, Op(kLess, Var("i"), Int(5)), Increment("i"),
                                 Switch(Var("i"), {Case(IntValue(2), Break())}, Write(Var("i")))),
                             Write(Str("|after"))},
                            {Local("i", IntValue(0))}));
    EXPECT_EQ(b.Run("InLoop"), "01|after");

    // At the top of a function: it ends the function, which keeps the result it held.
    b.Function("Main::f", Block({Switch(Int(1), {Case(IntValue(1), Break())}), Return(Int(5))}));
    b.Entry("Top", Block({Do(Assign(Var("r"), Call("f"))), Write(Var("r")), Break(), Write(Str("never"))}, {Local("r", IntValue(-1))}));
    EXPECT_EQ(b.Run("Top"), "0");
}

TEST(ScriptStatements, ErrorsLeaveStatementsAndEndTheRun) {
    ScriptBuilder b;
    b.Entry("Div", Block({Write(Str("a")), Do(Op(CZExprOp2::kDivide, Int(7), Int(0))), Write(Str("b"))}));
    // The "a" already written is dropped: a failed run returns only the last message.
    EXPECT_EQ(b.Run("Div"), "ERROR: Error (64) [ZValue] Division by zero");
    // A failing condition runs neither branch.
    b.Entry("If", Block({If(Var("missing"), Write(Str("then")), Write(Str("else")))}));
    EXPECT_EQ(b.Run("If"), "ERROR: Error (10) Can't find variable (Variable: missing)");
    // A selector that cannot be compared with the case: no case and no default runs.
    b.Entry("Switch", Block({Switch(Const(ObjectValue("Main")), {Case(IntValue(1), Write(Str("x")))}, Write(Str("d")))}));
    // An object value that points at nothing cannot be compared with an int case, so neither the
    // case nor the default runs.
    EXPECT_EQ(b.Run("Switch"), "ERROR: Error (63) [ZValue] Type mismatch (Comparison between int and object<null> is not allowed.)");
}

TEST(ScriptStatements, RunawayScriptsEndWithALimitError) {
    ScriptBuilder b;
    // Endless loops run into this bound after 10000 steps; a loop with an empty body still counts
    // steps.
    b.script.SetStepLimit(10000);
    b.Entry("Loop", Block({For(nullptr, Bool(true), nullptr, Block({}))}));
    EXPECT_EQ(b.Run("Loop"), "ERROR: Error (70) Script step limit exceeded");
    // A do-while with no body still uses up steps on its condition.
    b.Entry("Empty", Block({DoWhile(nullptr, Bool(true))}));
    EXPECT_EQ(b.Run("Empty"), "ERROR: Error (70) Script step limit exceeded");

    b.Function("Main::down", Block({Do(Call("down"))}));
    b.Entry("Recurse", Block({Do(Call("down"))}));
    EXPECT_EQ(b.Run("Recurse"), "ERROR: Error (71) Script recursion limit exceeded");
    // Nesting deeper than any stored tree can hold still ends in an error, not a stack overflow.
    CZStmt* nested = Write(Str("deep"));
    // Each level wraps the tree in one more block with its own local, until it is kMaxNodeDepth
    // blocks deep.
    for (int i = 0; i < CZScript::kMaxNodeDepth; ++i) nested = Block({nested}, {Local("x", IntValue(i))});
    b.Entry("Deep", static_cast<CZStmtBlock*>(nested));
    EXPECT_EQ(b.Run("Deep"), "ERROR: Error (71) Script recursion limit exceeded");
    // The bounds are reset for the next run.
    b.Entry("Fine", Block({Write(Str("ok"))}));
    // This passes only if the step count and depth from the failed runs were reset.
    EXPECT_EQ(b.Run("Fine"), "ok");
}

TEST(ScriptStatements, RunawayGrowthEndsWithAMemoryError) {
    const std::string piece(1000, 'x');
    struct Row {
        const char* what;
        CZStmtBlock* body;
    } rows[] = {
        {"a text that doubles", Block({For(nullptr, Bool(true), nullptr, Do(Assign(Var("s"), Op(kAdd, Var("s"), Var("s")))))},
                                      {Local("s", StrValue("x"))})},
        {"an array that grows", Block({For(nullptr, Bool(true), nullptr, Do(ArrayOp(CZExprArrayOp::kAppend, Var("a"), nullptr, Str("item"))))},
                                      {Local("a", ArrayValue(CZValue::kString))})},
        {"output without end", Block({For(nullptr, Bool(true), nullptr, Write(Str(piece.c_str())))})},
        {"a replacement that multiplies", Block({For(nullptr, Bool(true), nullptr,
                                                     Do(Assign(Var("s"), Call("StringReplace", {Var("s"), Str("x"), Str("xxxx")}))))},
                                                {Local("s", StrValue("x"))})},
    };
    for (const Row& row : rows) {
        ScriptBuilder b;
        // 1 << 20 is 1,048,576 bytes; each row grows without end until what it holds passes this.
        b.script.SetMemoryLimit(1 << 20);
        b.Entry("Grow", row.body);
        EXPECT_EQ(b.Run("Grow"), "ERROR: Error (72) Script memory limit exceeded") << row.what;
        // What the failed run held is not held against the next.
        b.Entry("Fine", Block({Write(Str("ok"))}));
        // The memory the failed run held must not be counted against a run on the same script.
        EXPECT_EQ(b.Run("Fine"), "ok") << row.what;
    }

    // Only what is held at once counts: a run that makes and drops far more than the limit passes.
    ScriptBuilder b;
    // The limit is 64 KiB. The inner block's t and a start empty on each pass and hold about 1000
    // characters at most, while the 500 passes make about 500,000 characters in all.
    b.script.SetMemoryLimit(64 << 10);
    b.Entry("Churn", Block({For(Assign(Var("i"), Int(0)), Op(kLess, Var("i"), Int(500)), Increment("i"),
                                Block({Do(Assign(Var("t"), Op(kAdd, Var("t"), Str(piece.c_str())))),
                                       Do(ArrayOp(CZExprArrayOp::kAppend, Var("a"), nullptr, Var("t")))},
                                      {Local("t", StrValue("")), Local("a", ArrayValue(CZValue::kString))})),
                            Write(Var("i"))},
                           {Local("i", IntValue(0))}));
    EXPECT_EQ(b.Run("Churn"), "500");
}

TEST(ScriptStatements, BlocksReleaseLocalObjectsButKeepAReturnedOne) {
    ScriptBuilder b;
    CZClass& node = b.AddClass("Node");
    ScriptBuilder::AddMember(node, "v", IntValue(0));
    ScriptBuilder::AddMember(b.Main(), "kept", ObjectValue("Node"));
    // make(): a local holds a new object, which is returned through two blocks.
    b.Function("Main::make",
               Block({Block({Do(Assign(Var("n"), New("Node"))), Do(Assign(Var("n", Var("v")), Int(42))), Return(Var("n"))},
                            {Local("n", ObjectValue("Node"))})}),
               nullptr, ObjectValue("Node"));
    // drop(): a local object that is not returned is freed on the way out.
    b.Function("Main::drop", Block({Do(Assign(Var("n"), New("Node")))}, {Local("n", ObjectValue("Node"))}));
    b.Entry("R", Block({Do(Assign(Var("kept"), Call("make"))), Do(Call("drop")), Write(Var("kept", Var("v")))}));
    EXPECT_EQ(b.Run("R"), "42");
    // Only the kept object remains, counted once by the "kept" member; the object from drop() is
    // gone.
    ASSERT_EQ(b.script.m_heap.size(), 1u);
    EXPECT_EQ(b.script.m_heap[0]->m_refCount, 1);

    // An error passing through a block leaves its references as they were.
    ScriptBuilder e;
    e.AddClass("Node");
    e.Entry("R", Block({Do(Assign(Var("n"), New("Node"))), Do(Op(CZExprOp2::kDivide, Int(1), Int(0)))}, {Local("n", ObjectValue("Node"))}));
    // Only the start is compared; the exact text of the division error is checked in
    // ErrorsLeaveStatementsAndEndTheRun.
    EXPECT_EQ(e.Run("R").substr(0, 12), "ERROR: Error");
    ASSERT_EQ(e.script.m_heap.size(), 1u);
    // The failed block did not release its local, so the object is still on the heap with count 1.
    EXPECT_EQ(e.script.m_heap[0]->m_refCount, 1);
}

TEST(ScriptStatements, ReturnCarriesTheValueUnconverted) {
    CZScript script;
    // No scope is passed; none of these statements looks up a variable.
    CZContext context(&script, nullptr, nullptr);
    struct Row {
        CZStmt* statement;
        int32_t kind;
        int32_t valueKind;
    } rows[] = {
        {Return(), CZReturn::kReturn, CZValue::kUnknown},
        {Return(Float(1.5f)), CZReturn::kReturn, CZValue::kFloat},
        {Break(), CZReturn::kBreak, CZValue::kInt},
        {Continue(), CZReturn::kContinue, CZValue::kInt},
    };
    for (const Row& c : rows) {
        // Frees the statement whether Execute throws or not.
        std::unique_ptr<CZStmt> owned(c.statement);
        try {
            owned->Execute(context);
            ADD_FAILURE() << "no CZReturn";
        } catch (const CZReturn& ret) {
            EXPECT_EQ(ret.m_kind, c.kind);
            EXPECT_EQ(ret.m_value.m_kind, c.valueKind);
        }
    }
}

TEST(ScriptStatements, EveryStatementStoresClonesAndKeepsAbsentChildren) {
    // Covers every statement kind, with absent children wherever a constructor allows them: an If
    // with no then, a do-while with no body or condition, a for with no condition, and a case with
    // no statement.
    std::unique_ptr<CZStmtBlock> tree(Block(
        {new CZStmt(), Break(), Continue(), Do(nullptr), Do(Int(1)), If(Bool(true), nullptr, Write(Str("e"))), DoWhile(nullptr, nullptr),
         For(Int(1), nullptr, Int(2), Return()), Return(Str("r")), Switch(Int(1), {}),
         Switch(Int(2), {Case(IntValue(1), nullptr, IntValue(3))}, Break())},
        {Local("x", IntValue(7))}));
    // Marker values on the block and its first child check that the field survives storage, a
    // negative value included.
    tree->m_statement = 9;
    tree->m_statements[0]->m_statement = -3;

    const std::vector<uint8_t> stored = StoreObject(tree.get());
    std::unique_ptr<CZStmtBlock> read = LoadObject<CZStmtBlock>(stored);
    ASSERT_TRUE(read);
    // Storing what was read must give the same bytes, so no field is lost or changed on the way
    // back.
    EXPECT_EQ(StoreObject(read.get()), stored);
    std::unique_ptr<CZStmt> copy(tree->Clone());
    // A clone must store to the same bytes as the original.
    EXPECT_EQ(StoreObject(copy.get()), stored);

    EXPECT_EQ(read->m_statement, 9);
    ASSERT_EQ(read->m_statements.size(), 11u);
    EXPECT_EQ(read->m_statements[0]->m_statement, -3);
    EXPECT_EQ(read->m_locals->m_vars.GetInt("x"), 7);
    auto* ifStmt = dynamic_cast<CZStmtIf*>(read->m_statements[5].get());
    ASSERT_TRUE(ifStmt);
    // An absent then branch stays absent after reading, not replaced by an empty statement.
    EXPECT_FALSE(ifStmt->m_then);
    EXPECT_TRUE(ifStmt->m_else);
    auto* emptySwitch = dynamic_cast<CZStmtSwitch*>(read->m_statements[9].get());
    ASSERT_TRUE(emptySwitch);
    EXPECT_FALSE(emptySwitch->m_default);
    EXPECT_TRUE(emptySwitch->m_cases.empty());
    auto* rangeSwitch = dynamic_cast<CZStmtSwitch*>(read->m_statements[10].get());
    ASSERT_TRUE(rangeSwitch && rangeSwitch->m_cases.size() == 1);
    // The case's upper bound 3 is kept, though the case has no statement.
    EXPECT_EQ(rangeSwitch->m_cases[0]->m_upper->m_intValue, 3);
    EXPECT_FALSE(rangeSwitch->m_cases[0]->m_statement);

}
