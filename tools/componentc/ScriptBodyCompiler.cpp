/*
 * Compiles one function body from its tokens into the engine's statement and expression tree,
 * checking types as it goes. CompileFunctionBody makes a BodyCompiler whose cursor starts at the
 * body in its file's tokens and parses by recursive descent: blocks and statements first, then
 * expressions from assignment down through the conditional, binary operators by precedence, unary
 * and postfix operators, to primaries. Each expression comes back as a Compiled carrying its node,
 * static type, source place and whether it is an assignable variable chain. A stack of Scope maps
 * declared names to types for lookups, with the parameters at its bottom and one scope per open
 * block. Errors are thrown through ScriptTokenCursor's Fail and FailAt, and CheckVariableName and
 * CheckAssignable are shared with the component's declaration checks.
 */
#include "tools/componentc/ScriptBodyCompiler.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "script/CZExpr.h"
#include "script/CZScope.h"
#include "script/CZVar.h"
#include "tools/componentc/ScriptDeclParser.h"
#include "tools/componentc/ScriptTokenCursor.h"

namespace {

// The type can be unknown, for example the result of calling a function with no result or an
// operation with an unknown side; most checks skip an unknown type rather than refuse it.
struct Compiled {
    std::unique_ptr<CZExpr> expr;
    ScriptType type;
    SourcePlace place;
    bool isVariable = false;  // a variable reference, which can be assigned to

    // Valid only when isVariable is true, since only then does expr hold the CZExprVar chain made
    // by BuildChain.
    CZExprVar* Variable() const { return static_cast<CZExprVar*>(expr.get()); }
};

struct BinaryOperator {
    const char* token;
    int precedence;  // higher binds tighter
    int32_t code;
};

// Loosest first; all of them group from the left.
const BinaryOperator kBinary[] = {
    {"||", 1, CZExprOp2::kLogicalOr},   {"&&", 2, CZExprOp2::kLogicalAnd},  {"|", 3, CZExprOp2::kBitOr},
    {"^", 4, CZExprOp2::kBitXor},        {"&", 5, CZExprOp2::kBitAnd},       {"==", 6, CZExprOp2::kEqual},
    {"!=", 6, CZExprOp2::kNotEqual},     {"<", 7, CZExprOp2::kLess},         {">", 7, CZExprOp2::kGreater},
    {"<=", 7, CZExprOp2::kLessEqual},    {">=", 7, CZExprOp2::kGreaterEqual}, {"<<", 8, CZExprOp2::kShiftLeft},
    {">>", 8, CZExprOp2::kShiftRight},   {"+", 9, CZExprOp2::kAdd},          {"-", 9, CZExprOp2::kSubtract},
    {"*", 10, CZExprOp2::kMultiply},     {"/", 10, CZExprOp2::kDivide},      {"%", 10, CZExprOp2::kRemainder},
};

// Maps each compound assignment token to the binary operation applied to the variable's current
// value and the right side.
const struct {
    const char* token;
    int32_t code;
} kCompoundAssignments[] = {
    {"+=", CZExprOp2::kAdd}, {"-=", CZExprOp2::kSubtract}, {"*=", CZExprOp2::kMultiply},
    {"/=", CZExprOp2::kDivide}, {"%=", CZExprOp2::kRemainder},
};

// Matches the token's exact text against kBinary, so a two-character operator such as "<=" must
// arrive as a single token to be found.
const BinaryOperator* FindBinary(const ScriptToken& token) {
    if (token.kind != ScriptToken::kPunct) return nullptr;
    for (const BinaryOperator& op : kBinary)
        if (token.text == op.token) return &op;
    return nullptr;
}

// Ranks a style as a string when kinds are compared or combined, so style + int yields a string.
int32_t CapKind(int32_t kind) { return kind == CZValue::kStyle ? CZValue::kString : kind; }

// Scalar means a known type that is neither an object nor an array.
bool IsScalar(const ScriptType& type) { return type.IsKnown() && !type.IsObject() && !type.IsArray(); }

// A description beginning with one of a, e, i, o, u takes "an", as in "an int" against "a float".
std::string Article(const ScriptType& type) {
    const std::string name = type.Describe();
    return (std::strchr("aeiou", name[0]) ? "an " : "a ") + name;
}

// Comparisons and logical operators yield bool without looking at their operands; shifts, bit
// operators and % need ints on each known side and yield int; + - * / need scalar sides, with - *
// / limited to numbers, and yield the higher of the two kinds. So int * float gives float and int
// + string gives string.
ScriptType ResultOfBinary(int32_t code, const ScriptType& left, const ScriptType& right, const SourcePlace& place,
                          const char* token) {
    switch (code) {
        case CZExprOp2::kEqual: case CZExprOp2::kNotEqual: case CZExprOp2::kLess: case CZExprOp2::kGreater:
        case CZExprOp2::kLessEqual: case CZExprOp2::kGreaterEqual: case CZExprOp2::kLogicalAnd:
        case CZExprOp2::kLogicalOr:
            return ScriptType::Basic(CZValue::kBool);
        case CZExprOp2::kShiftLeft: case CZExprOp2::kShiftRight: case CZExprOp2::kBitOr: case CZExprOp2::kBitXor:
        case CZExprOp2::kBitAnd: case CZExprOp2::kRemainder:
            // An unknown side is skipped, and the result is int even then.
            for (const ScriptType* side : {&left, &right})
                if (side->IsKnown() && side->kind != CZValue::kInt)
                    ScriptTokenCursor::FailAt(place, std::string("operator ") + token + " needs ints, not " + Article(*side));
            return ScriptType::Basic(CZValue::kInt);
        default: break;
    }
    // + - * /
    for (const ScriptType* side : {&left, &right}) {
        if (!side->IsKnown()) continue;
        if (!IsScalar(*side)) ScriptTokenCursor::FailAt(place, std::string("operator ") + token + " cannot take " + Article(*side));
        if (code != CZExprOp2::kAdd && side->kind != CZValue::kInt && side->kind != CZValue::kFloat)
            ScriptTokenCursor::FailAt(place, std::string("operator ") + token + " needs numbers, not " + Article(*side));
    }
    // With either side unknown the result is unknown, so later checks on it are skipped too.
    if (!left.IsKnown() || !right.IsKnown()) return ScriptType();
    if (code == CZExprOp2::kAdd && left.kind == CZValue::kBool && right.kind == CZValue::kBool)
        ScriptTokenCursor::FailAt(place, "operator + cannot add two bools");
    if (code == CZExprOp2::kAdd && left.kind == CZValue::kStyle && right.kind == CZValue::kStyle)
        ScriptTokenCursor::FailAt(place, "operator + cannot add two styles");
    // Exactly one side is a bool and neither side is a string or style: true + 1 fails, while true
    // + "x" passes and yields a string.
    if (code == CZExprOp2::kAdd && ((left.kind == CZValue::kBool) != (right.kind == CZValue::kBool)) &&
        CapKind(left.kind) != CZValue::kString && CapKind(right.kind) != CZValue::kString)
        ScriptTokenCursor::FailAt(place, "operator + adds a bool only to a text");
    // Uses the kind order bool < int < float < string, so int - float yields float and a style
    // added to anything yields a string.
    return ScriptType::Basic(std::max(CapKind(left.kind), CapKind(right.kind)));
}

// Meant for a single Run: the constructor fills the bottom scope with the parameters, whose block
// pointer stays null, and the cursor only moves forward.
class BodyCompiler {
public:
    BodyCompiler(const ScriptProgram& program, const ScriptSymbols& symbols, const ScriptFunctionDecl& function)
        : m_symbols(symbols), m_function(function),
          m_cursor(program.fileTokens[static_cast<size_t>(function.file)], function.bodyStart) {
        Scope params;
        for (const ScriptParamDecl& param : function.params) params.names[param.name.text] = param.type;
        m_scopes.push_back(std::move(params));
    }

    // Parsing ends at the "}" matching the body's first brace; tokens after it are left unread.
    std::unique_ptr<CZStmtBlock> Run() { return ParseBlock(); }

private:
    // names maps each name declared in the scope to its type; block is the statement block whose
    // locals take those declarations.
    struct Scope {
        CZStmtBlock* block = nullptr;  // null for the parameters
        std::map<std::string, ScriptType> names;
    };

    // --- statements -------------------------------------------------------------------------

    std::unique_ptr<CZStmtBlock> ParseBlock() {
        // The scope is pushed before any statement, so declarations land in this block and their
        // names go out of scope when it is popped after the closing brace.
        m_cursor.Expect("{");
        auto block = std::make_unique<CZStmtBlock>();
        m_scopes.push_back({block.get(), {}});
        while (!m_cursor.Accept("}")) {
            // Without this check, a body missing its closing brace would keep parsing at the end
            // token instead of reporting the brace.
            if (m_cursor.AtEnd()) ScriptTokenCursor::Fail(m_cursor.Peek(), "expected \"}\"");
            ParseStatementInto(*block, true);
        }
        m_scopes.pop_back();
        return block;
    }

    // Statements of a case, up to the next case: one statement stands alone, more share a block.
    std::unique_ptr<CZStmt> ParseCaseBody() {
        // Each case gets its own scope and block, so a variable declared under one case is not
        // visible under the next.
        auto block = std::make_unique<CZStmtBlock>();
        m_scopes.push_back({block.get(), {}});
        // The loop stops without consuming the next case, default or closing brace; ParseSwitch
        // reads those.
        while (!m_cursor.Peek().IsName("case") && !m_cursor.Peek().IsName("default") && !m_cursor.Peek().Is("}")) {
            if (m_cursor.AtEnd()) ScriptTokenCursor::Fail(m_cursor.Peek(), "expected \"}\" to close the switch");
            ParseStatementInto(*block, true);
        }
        m_scopes.pop_back();
        // A single statement with no locals is returned alone: "case 1: x = 2;" gives the
        // expression statement itself, while "case 1: int y = 3;" keeps its block, which holds y
        // among its locals and no statements.
        if (block->m_statements.size() == 1 && block->m_locals->m_vars.GetCount() == 0)
            return std::move(block->m_statements.front());
        return block;
    }

    // Both callers pass true; branches and loop bodies go through ParseSingleStatement, which
    // refuses a declaration itself.
    void ParseStatementInto(CZStmtBlock& block, bool allowDeclaration) {
        if (IsDeclarationAhead(m_cursor)) {
            if (!allowDeclaration) ScriptTokenCursor::Fail(m_cursor.Peek(), "a declaration must stand in a block");
            ParseDeclaration(block);
            return;
        }
        // An empty ";" yields null and adds nothing to the block.
        if (auto statement = ParseStatement()) block.m_statements.push_back(std::move(statement));
    }

    // A statement where a block is not required (the branch of an if, the body of a loop).
    std::unique_ptr<CZStmt> ParseSingleStatement() {
        if (IsDeclarationAhead(m_cursor)) ScriptTokenCursor::Fail(m_cursor.Peek(), "a declaration must stand in a block");
        auto statement = ParseStatement();
        // A branch or body that is only ";" becomes a plain CZStmt, so an if or loop node never
        // holds a null statement.
        return statement ? std::move(statement) : std::make_unique<CZStmt>();
    }

    std::unique_ptr<CZStmt> ParseStatement() {
        const ScriptToken& token = m_cursor.Peek();
        if (token.Is("{")) return ParseBlock();
        // Accept consumes the ";", which is how an empty statement advances the cursor.
        if (m_cursor.Accept(";")) return nullptr;
        if (token.IsName("if")) return ParseIf();
        if (token.IsName("while")) return ParseWhile();
        if (token.IsName("do")) return ParseDoWhile();
        if (token.IsName("for")) return ParseFor();
        if (token.IsName("switch")) return ParseSwitch();
        // Only m_loopDepth is checked, and ParseSwitch does not raise it, so a break in a switch
        // that is not inside a loop is refused.
        if (token.IsName("break") || token.IsName("continue")) {
            m_cursor.Next();
            if (m_loopDepth == 0) ScriptTokenCursor::FailAt(token.place, token.text + " outside a loop");
            m_cursor.Expect(";", ("after " + token.text).c_str());
            if (token.text == "break") return std::make_unique<CZStmtBreak>();
            return std::make_unique<CZStmtContinue>();
        }
        if (token.IsName("return")) return ParseReturn();
        // Any other statement is an expression followed by ";"; its type is not checked and its
        // value is dropped.
        Compiled expr = ParseExpression();
        m_cursor.Expect(";", "after the statement");
        return std::make_unique<CZStmtExpr>(expr.expr.release());
    }

    // One type is followed by one or more names, as in "int a, b = 2, c = f();". Each name is
    // checked against reserved words, against names already declared in the innermost scope only,
    // so an outer block's variable may be hidden, and against member names of every class.
    void ParseDeclaration(CZStmtBlock& block) {
        const SourcePlace typePlace = m_cursor.Peek().place;
        const ScriptType type = ParseScriptType(m_cursor);
        CheckTypeExists(type, typePlace);
        do {
            const ScriptToken& name = m_cursor.ExpectName("a variable name");
            if (IsReservedWord(name.text)) ScriptTokenCursor::FailAt(name.place, "\"" + name.text + "\" is a word of the language");
            Scope& scope = m_scopes.back();
            if (scope.names.count(name.text)) ScriptTokenCursor::FailAt(name.place, "variable " + name.text + " is declared twice in this block");
            CheckHidesNoMember(name);
            CZValue initial = type.MakeDefault();
            std::unique_ptr<CZExpr> assignment;
            if (m_cursor.Accept("=")) {
                Compiled value = ParseExpression();
                // A constant goes into the block's template of locals, which gives every run of the
                // block a fresh copy; anything else is assigned where the declaration stands.
                auto* constant = dynamic_cast<CZExprValue*>(value.expr.get());
                // Only a scalar variable with a constant that TakeConstant accepts goes into the
                // template: "float f = 1;" stores 1 converted to float, and "int i = -1;" also
                // qualifies because ParseUnary folds -1 into a constant. "int i = n + 1;", or any
                // object or array variable, gets an assignment statement at that point instead,
                // checked by CheckAssignment.
                if (!constant || !IsScalar(type) || !type.TakeConstant(*constant->m_value, initial)) {
                    CheckAssignment(type, value);
                    assignment = std::make_unique<CZExprAssign>(new CZExprVar(CString(name.text)), value.expr.release());
                }
            }
            // The name enters the scope only after its initializer has been parsed, so in "int x =
            // x;" the right side finds an outer x, a parameter or a member, not the new variable.
            scope.names[name.text] = type;
            // Every declared variable is added to the block's locals, holding either its type's
            // default or the constant, so any assignment emitted above has a variable to write.
            block.m_locals->m_vars.AddVar(new CZVar(CString(name.text), new CZValue(initial)));
            if (assignment) block.m_statements.push_back(std::make_unique<CZStmtExpr>(assignment.release()));
        } while (m_cursor.Accept(","));
        m_cursor.Expect(";", "after the declaration");
    }

    // An else goes to the nearest if: a nested if parsed as the then branch takes the else first
    // through its own AcceptName.
    std::unique_ptr<CZStmt> ParseIf() {
        m_cursor.Next();
        auto condition = ParseCondition();
        auto thenStmt = ParseSingleStatement();
        std::unique_ptr<CZStmt> elseStmt;
        if (m_cursor.AcceptName("else")) elseStmt = ParseSingleStatement();
        return std::make_unique<CZStmtIf>(condition.release(), thenStmt.release(), elseStmt.release());
    }

    // The condition's type is not checked; any expression is accepted between the parentheses.
    std::unique_ptr<CZExpr> ParseCondition() {
        m_cursor.Expect("(");
        Compiled condition = ParseExpression();
        m_cursor.Expect(")", "after the condition");
        return std::move(condition.expr);
    }

    // The depth is raised only while the body is parsed, so break and continue are accepted there
    // and in statements nested inside it.
    std::unique_ptr<CZStmt> ParseLoopBody() {
        ++m_loopDepth;
        auto body = ParseSingleStatement();
        --m_loopDepth;
        return body;
    }

    // "while (c) s" is a for loop with only a condition.
    std::unique_ptr<CZStmt> ParseWhile() {
        m_cursor.Next();
        auto condition = ParseCondition();
        auto body = ParseLoopBody();
        // A while loop has no start or step, so both are null.
        return std::make_unique<CZStmtFor>(nullptr, condition.release(), nullptr, body.release());
    }

    std::unique_ptr<CZStmt> ParseDoWhile() {
        m_cursor.Next();
        auto body = ParseLoopBody();
        m_cursor.ExpectKeyword("while");
        auto condition = ParseCondition();
        m_cursor.Expect(";", "after do ... while");
        return std::make_unique<CZStmtDoWhile>(body.release(), condition.release());
    }

    // A loop variable declared in the head lives in a block of its own around the loop.
    std::unique_ptr<CZStmt> ParseFor() {
        m_cursor.Next();
        m_cursor.Expect("(", "after for");
        std::unique_ptr<CZStmtBlock> wrapper;
        std::unique_ptr<CZExpr> init;
        if (IsDeclarationAhead(m_cursor)) {
            wrapper = std::make_unique<CZStmtBlock>();
            // The wrapper's scope is pushed before the declaration so the loop variable is visible
            // in the condition, the step and the body; it is popped once the body has been parsed.
            // ParseDeclaration consumes the ";" itself, which is why this branch has no Expect.
            m_scopes.push_back({wrapper.get(), {}});
            // Assignments the declaration needs stand in the wrapper, before the loop.
            ParseDeclaration(*wrapper);
        } else {
            // Every part of the head may be empty: "for (;;)" gives a null start, condition and
            // step.
            if (!m_cursor.Peek().Is(";")) init = ParseExpression().expr;
            m_cursor.Expect(";", "after the loop's start");
        }
        std::unique_ptr<CZExpr> condition, step;
        if (!m_cursor.Peek().Is(";")) condition = ParseExpression().expr;
        m_cursor.Expect(";", "after the loop's condition");
        if (!m_cursor.Peek().Is(")")) step = ParseExpression().expr;
        m_cursor.Expect(")", "after the loop's step");
        auto body = ParseLoopBody();
        auto loop = std::make_unique<CZStmtFor>(init.release(), condition.release(), step.release(), body.release());
        // Without a declaration there is no wrapper, and the loop is returned on its own.
        if (!wrapper) return loop;
        m_scopes.pop_back();
        wrapper->m_statements.push_back(std::move(loop));
        return wrapper;
    }

    // The selector is not type-checked; cases keep their source order, and duplicate or
    // overlapping case values are not checked, while a second default is refused.
    std::unique_ptr<CZStmt> ParseSwitch() {
        m_cursor.Next();
        auto selector = ParseCondition();
        auto node = std::make_unique<CZStmtSwitch>(selector.release(), nullptr);
        m_cursor.Expect("{", "to open the switch");
        while (!m_cursor.Accept("}")) {
            const ScriptToken& label = m_cursor.Peek();
            if (m_cursor.AcceptName("default")) {
                if (node->m_default) ScriptTokenCursor::FailAt(label.place, "the switch has two defaults");
                m_cursor.Expect(":", "after default");
                node->m_default = ParseCaseBody();
                continue;
            }
            if (!m_cursor.AcceptName("case")) ScriptTokenCursor::Fail(label, "expected \"case\" or \"default\"");
            // Case labels go through ParseScriptLiteral, so they must be literals such as 3, -1 or
            // a text; "a .. b" adds an upper bound for a range.
            auto value = std::make_unique<CZValue>(ParseScriptLiteral(m_cursor));
            std::unique_ptr<CZValue> upper;
            if (m_cursor.Accept("..")) upper = std::make_unique<CZValue>(ParseScriptLiteral(m_cursor));
            m_cursor.Expect(":", "after the case");
            auto body = ParseCaseBody();
            node->m_cases.push_back(std::make_unique<CZCase>(value.release(), upper.release(), body.release()));
        }
        return node;
    }

    // A function whose result type is unknown takes only "return;"; any other needs a value that
    // CheckAssignment accepts for the result type.
    std::unique_ptr<CZStmt> ParseReturn() {
        const ScriptToken& keyword = m_cursor.Next();
        const bool hasResult = m_function.result.IsKnown();
        if (m_cursor.Accept(";")) {
            if (hasResult) ScriptTokenCursor::FailAt(keyword.place, "function " + m_function.name.text + " must return " + Article(m_function.result));
            return std::make_unique<CZStmtReturn>();
        }
        Compiled value = ParseExpression();
        if (!hasResult) ScriptTokenCursor::FailAt(value.place, "function " + m_function.name.text + " has no result to return");
        CheckAssignment(m_function.result, value);
        m_cursor.Expect(";", "after return");
        return std::make_unique<CZStmtReturn>(value.expr.release());
    }

    // --- expressions ------------------------------------------------------------------------

    Compiled ParseExpression() { return ParseAssignment(); }

    // Assignment groups from the right because the value is parsed by recursion: in "a = b = 1", b
    // = 1 is built first. The target is parsed as an ordinary expression and only then required to
    // be a variable chain. "x += 2" becomes x = x + 2, typed like the binary operation, so for an
    // int x, "x += 1.5" yields a float that CheckAssignment then refuses.
    Compiled ParseAssignment() {
        Compiled target = ParseConditional();
        const ScriptToken& op = m_cursor.Peek();
        int32_t compound = 0;
        for (const auto& candidate : kCompoundAssignments)
            if (op.Is(candidate.token)) compound = candidate.code;
        if (!op.Is("=") && compound == 0) return target;
        if (!target.isVariable) ScriptTokenCursor::FailAt(op.place, "only a variable can be assigned to");
        m_cursor.Next();
        Compiled value = ParseAssignment();
        if (compound != 0) {
            const ScriptType sum = ResultOfBinary(compound, target.type, value.type, op.place, op.text.c_str());
            // The operation needs a chain node of its own, because the original target node goes
            // into the assignment.
            auto* current = static_cast<CZExpr*>(target.Variable()->Clone());
            value.expr = std::make_unique<CZExprOp2>(compound, current, value.expr.release());
            value.type = sum;
        }
        CheckAssignment(target.type, value);
        Compiled result;
        result.place = target.place;
        // The assignment's type is the value's, not the target's; after widening, "f = 1" on a
        // float f has type int.
        result.type = value.type;
        result.expr = std::make_unique<CZExprAssign>(static_cast<CZExprVar*>(target.expr.release()), value.expr.release());
        return result;
    }

    // The condition's type is not checked and the result takes the then branch's type without
    // comparing it with the else branch. The then part may be a full assignment, but the else part
    // is parsed as a conditional, so in "c ? a : b = 1" the "= 1" falls to the enclosing
    // ParseAssignment, which refuses it because a conditional is not a variable.
    Compiled ParseConditional() {
        Compiled condition = ParseBinary(1);
        if (!m_cursor.Accept("?")) return condition;
        Compiled thenValue = ParseExpression();
        m_cursor.Expect(":", "in the conditional expression");
        Compiled elseValue = ParseConditional();
        Compiled result;
        result.place = condition.place;
        result.type = thenValue.type;
        result.expr = std::make_unique<CZExprCond>(condition.expr.release(), thenValue.expr.release(), elseValue.expr.release());
        return result;
    }

    // Precedence climbing: the right side is parsed with minPrecedence raised by one, so
    // equal-precedence operators group left. "a - b - c" becomes (a - b) - c, while in "a + b * c"
    // the recursion at level 10 takes b * c as the right side of +.
    Compiled ParseBinary(int minPrecedence) {
        Compiled left = ParseUnary();
        for (;;) {
            const BinaryOperator* op = FindBinary(m_cursor.Peek());
            if (!op || op->precedence < minPrecedence) return left;
            const SourcePlace place = m_cursor.Next().place;
            Compiled right = ParseBinary(op->precedence + 1);
            Compiled result;
            result.place = left.place;
            result.type = ResultOfBinary(op->code, left.type, right.type, place, op->token);
            result.expr = std::make_unique<CZExprOp2>(op->code, left.expr.release(), right.expr.release());
            left = std::move(result);
        }
    }

    Compiled ParseUnary() {
        const ScriptToken& token = m_cursor.Peek();
        // A "-" directly before a number literal is folded into one negative constant, so "-5" is
        // a CZExprValue that can go into a locals template or serve as a case label; in "a - 5"
        // the "-" is read as a binary operator before ParseUnary ever sees it.
        if (token.Is("-") && (m_cursor.Peek(1).kind == ScriptToken::kInt || m_cursor.Peek(1).kind == ScriptToken::kFloat))
            return Constant(token.place, ParseScriptLiteral(m_cursor));
        if (token.Is("!") || token.Is("-") || token.Is("+")) {
            m_cursor.Next();
            Compiled operand = ParseUnary();
            // "!" takes any operand and yields a bool; "+" and "-" need a number when the
            // operand's type is known and keep that type.
            const int32_t code = token.Is("!") ? CZExprOp1::kNot : token.Is("-") ? CZExprOp1::kMinus : CZExprOp1::kPlus;
            if (code != CZExprOp1::kNot && operand.type.IsKnown() && operand.type.kind != CZValue::kInt &&
                operand.type.kind != CZValue::kFloat)
                ScriptTokenCursor::FailAt(token.place, "unary " + token.text + " needs a number, not " + Article(operand.type));
            Compiled result;
            result.place = token.place;
            result.type = code == CZExprOp1::kNot ? ScriptType::Basic(CZValue::kBool) : operand.type;
            result.expr = std::make_unique<CZExprOp1>(code, operand.expr.release());
            return result;
        }
        // A prefix ++ or -- applies to a postfix expression, so "++a[i]" steps the element; a
        // parenthesized operand fails because parentheses drop isVariable.
        if (token.Is("++") || token.Is("--")) {
            m_cursor.Next();
            Compiled target = ParsePostfix();
            return Increment(std::move(target), token, false);
        }
        return ParsePostfix();
    }

    Compiled ParsePostfix() {
        Compiled operand = ParsePrimary();
        const ScriptToken& token = m_cursor.Peek();
        if (token.Is("++") || token.Is("--")) {
            m_cursor.Next();
            return Increment(std::move(operand), token, true);
        }
        return operand;
    }

    // i++ yields the value before (the assignment's old-value flag); ++i the value after.
    Compiled Increment(Compiled target, const ScriptToken& op, bool yieldOld) {
        // "i++" becomes i = i + 1 with the old-value flag set, and "--i" becomes i = i - 1 without
        // it; the added 1 is always an int constant, even for a float variable.
        if (!target.isVariable) ScriptTokenCursor::FailAt(op.place, op.text + " needs a variable");
        if (target.type.kind != CZValue::kInt && target.type.kind != CZValue::kFloat)
            ScriptTokenCursor::FailAt(op.place, op.text + " needs a number variable, not " + Article(target.type));
        auto* current = static_cast<CZExpr*>(target.Variable()->Clone());
        auto* one = new CZExprValue(new CZValue(int32_t{1}));
        auto* sum = new CZExprOp2(op.Is("++") ? CZExprOp2::kAdd : CZExprOp2::kSubtract, current, one);
        Compiled result;
        result.place = target.place;
        result.type = target.type;
        result.expr = std::make_unique<CZExprAssign>(static_cast<CZExprVar*>(target.expr.release()), sum, yieldOld);
        return result;
    }

    static Compiled Constant(const SourcePlace& place, const CZValue& value) {
        Compiled result;
        result.place = place;
        result.type = ScriptType::Basic(value.m_kind);
        if (value.m_kind == CZValue::kObject) result.type = ScriptType::Object(CString());  // null fits any class
        result.expr = std::make_unique<CZExprValue>(new CZValue(value));
        return result;
    }

    Compiled ParsePrimary() {
        const ScriptToken& token = m_cursor.Peek();
        switch (token.kind) {
            case ScriptToken::kInt:
            case ScriptToken::kFloat:
            case ScriptToken::kText: return Constant(token.place, ParseScriptLiteral(m_cursor));
            case ScriptToken::kPunct:
                if (m_cursor.Accept("(")) {
                    Compiled inner = ParseExpression();
                    m_cursor.Expect(")");
                    // Parentheses drop isVariable, so "(x) = 1" and "(x)++" are refused.
                    inner.isVariable = false;
                    return inner;
                }
                // Fail never returns, so control does not fall through into the next case.
                ScriptTokenCursor::Fail(token, "expected a value");
            case ScriptToken::kEnd: ScriptTokenCursor::Fail(token, "expected a value");
            case ScriptToken::kName: break;
        }
        if (token.IsName("true") || token.IsName("false") || token.IsName("null")) return Constant(token.place, ParseScriptLiteral(m_cursor));
        if (token.IsName("new")) return ParseNew();
        if (token.IsName("copy")) return ParseCopy();
        if (token.IsName("append") || token.IsName("insert") || token.IsName("remove") || token.IsName("count"))
            return ParseArrayOperation();
        if (IsReservedWord(token.text)) ScriptTokenCursor::Fail(token, "expected a value");
        // A name directly followed by "(" is a call without selector, which ParseCall resolves to
        // a method of the current class first.
        if (m_cursor.Peek(1).Is("(")) return ParseCall(m_cursor.Next(), nullptr, ScriptType());
        return ParseVariableOrMethod();
    }

    // "new C" takes no parentheses or arguments; the class must be declared.
    Compiled ParseNew() {
        const ScriptToken& keyword = m_cursor.Next();
        const ScriptToken& name = m_cursor.ExpectName("a class name after new");
        if (!m_symbols.HasClass(CString(name.text))) ScriptTokenCursor::FailAt(name.place, "unknown class " + name.text);
        Compiled result;
        result.place = keyword.place;
        result.type = ScriptType::Object(CString(name.text));
        result.expr = std::make_unique<CZExprNew>(CString(name.text), nullptr);
        return result;
    }

    // copy(x): a new object copied from the one x refers to, members deeply.
    Compiled ParseCopy() {
        const ScriptToken& keyword = m_cursor.Next();
        m_cursor.Expect("(", "after copy");
        // The source must be a variable chain; a method call that ParseVariableOrMethod returns is
        // not a variable and is refused.
        Compiled source = ParseVariableOrMethod();
        if (!source.isVariable || !source.type.IsObject())
            ScriptTokenCursor::FailAt(source.place, "copy needs a variable that refers to an object");
        m_cursor.Expect(")", "after the copied variable");
        Compiled result;
        result.place = keyword.place;
        result.type = source.type;
        result.expr = std::make_unique<CZExprNew>(source.type.className, static_cast<CZExprVar*>(source.expr.release()));
        return result;
    }

    // append(a, v), insert(a, i, v), remove(a, i), count(a).
    Compiled ParseArrayOperation() {
        // count yields an int and the other three yield a bool. A position may be an int or a
        // bool, while an item must have the array's exact kind with no widening, so appending an
        // int to a float array fails; a null, whose class name is empty, fits any object array.
        const ScriptToken& keyword = m_cursor.Next();
        m_cursor.Expect("(", ("after " + keyword.text).c_str());
        Compiled array = ParseVariableOrMethod();
        if (!array.isVariable || !array.type.IsArray())
            ScriptTokenCursor::FailAt(array.place, keyword.text + " needs an array variable");
        std::unique_ptr<CZExpr> index, value;
        int32_t code = CZExprArrayOp::kCount;
        if (keyword.text == "insert" || keyword.text == "remove") {
            m_cursor.Expect(",", "before the position");
            Compiled position = ParseExpression();
            if (position.type.IsKnown() && position.type.kind != CZValue::kInt && position.type.kind != CZValue::kBool)
                ScriptTokenCursor::FailAt(position.place, "the position must be an int");
            index = std::move(position.expr);
            code = keyword.text == "insert" ? CZExprArrayOp::kInsert : CZExprArrayOp::kRemove;
        }
        if (keyword.text == "insert" || keyword.text == "append") {
            m_cursor.Expect(",", "before the value");
            Compiled item = ParseExpression();
            // Items are taken as they are: the kind must be the array's own.
            const ScriptType wanted = array.type.Item();
            if (item.type.IsKnown() && (item.type.kind != wanted.kind ||
                                        (wanted.IsObject() && !item.type.className.IsEmpty() && item.type.className != wanted.className)))
                ScriptTokenCursor::FailAt(item.place, "an item of " + Article(array.type) + " must be " + Article(wanted) +
                                                          ", not " + Article(item.type));
            value = std::move(item.expr);
            if (keyword.text == "append") code = CZExprArrayOp::kAppend;
        }
        m_cursor.Expect(")", ("to close " + keyword.text).c_str());
        Compiled result;
        result.place = keyword.place;
        result.type = ScriptType::Basic(code == CZExprArrayOp::kCount ? CZValue::kInt : CZValue::kBool);
        result.expr = std::make_unique<CZExprArrayOp>(code, static_cast<CZExprVar*>(array.expr.release()), index.release(),
                                                      value.release());
        return result;
    }

    // A chain of names with indexes; a last step followed by "(" is a method call on the chain
    // before it.
    Compiled ParseVariableOrMethod() {
        // "a[i].b.c" yields the steps a with index i, then b, then c; in "a.b.f(1)" the chain a.b
        // becomes the selector of the method call f.
        struct Step {
            ScriptToken name;
            std::unique_ptr<CZExpr> index;
        };
        std::vector<Step> steps;
        const ScriptToken first = m_cursor.ExpectName("a variable name");
        if (IsReservedWord(first.text)) ScriptTokenCursor::FailAt(first.place, "expected a variable name, found \"" + first.text + "\"");
        // The first name is searched in the scopes, innermost first, then among the members of the
        // function's owner class.
        ScriptType type = LookupVariable(first);
        steps.push_back({first, ParseIndex(type, first)});
        while (m_cursor.Peek().Is(".")) {
            m_cursor.Next();
            const ScriptToken& name = m_cursor.ExpectName("a member name after \".\"");
            if (m_cursor.Peek().Is("(")) {
                Compiled selector = BuildChain(steps, type);
                return ParseCall(name, &selector, type);
            }
            // The flag says whether the previous step had an index, so "arr.x" on an array fails
            // while "arr[0].x" passes.
            type = MemberType(type, name, steps.back().index != nullptr);
            steps.push_back({name, ParseIndex(type, name)});
        }
        return BuildChain(steps, type);
    }

    // The chain is built from the last step backwards, so each CZExprVar holds the rest of the
    // chain: in a.b.c the node for a is outermost. Each step's index is moved into its node,
    // leaving the steps without indexes; steps must not be empty, which its callers ensure by
    // adding the first name before calling.
    template <typename Steps>
    static Compiled BuildChain(Steps& steps, const ScriptType& type) {
        CZExprVar* chain = nullptr;
        for (auto it = steps.rbegin(); it != steps.rend(); ++it)
            chain = new CZExprVar(CString(it->name.text), chain, it->index.release());
        Compiled result;
        result.place = steps.front().name.place;
        result.type = type;
        result.isVariable = true;
        result.expr.reset(chain);
        return result;
    }

    // An index after a name: the type becomes the item's.
    std::unique_ptr<CZExpr> ParseIndex(ScriptType& type, const ScriptToken& name) {
        // A name takes at most one index here; the type then becomes the element type, so "a[0]"
        // on an array of ints is an int.
        if (!m_cursor.Peek().Is("[")) return nullptr;
        const ScriptToken& open = m_cursor.Next();
        if (!type.IsArray()) ScriptTokenCursor::FailAt(open.place, name.text + " is not an array");
        Compiled index = ParseExpression();
        // The engine takes only an int as index here, not even a bool.
        if (index.type.IsKnown() && index.type.kind != CZValue::kInt) ScriptTokenCursor::FailAt(index.place, "an index must be an int");
        m_cursor.Expect("]", "after the index");
        type = type.Item();
        return std::move(index.expr);
    }

    // The owner's declared class decides the member lookup; the member's declared type becomes the
    // chain's new type.
    ScriptType MemberType(const ScriptType& owner, const ScriptToken& name, bool indexed) {
        if (owner.IsArray() && !indexed) ScriptTokenCursor::FailAt(name.place, "an array needs an index before \"." + name.text + "\"");
        if (!owner.IsObject()) ScriptTokenCursor::FailAt(name.place, Article(owner) + " has no members");
        const ScriptType* member = m_symbols.FindMember(owner.className, CString(name.text));
        if (!member) ScriptTokenCursor::FailAt(name.place, "class " + owner.className.str() + " has no member " + name.text);
        return *member;
    }

    // Parameters sit in the bottom scope, so a local of the same name in any block is found first.
    // FailAt never returns, so nothing follows the last line.
    ScriptType LookupVariable(const ScriptToken& name) {
        for (auto scope = m_scopes.rbegin(); scope != m_scopes.rend(); ++scope)
            if (auto found = scope->names.find(name.text); found != scope->names.end()) return found->second;
        if (!m_function.owner.IsEmpty())
            if (const ScriptType* member = m_symbols.FindMember(m_function.owner, CString(name.text))) return *member;
        ScriptTokenCursor::FailAt(name.place, "unknown variable " + name.text);
    }

    // A call of the name just read, its "(" at the cursor; with a selector, a method of the
    // selector's class.
    Compiled ParseCall(const ScriptToken& name, Compiled* selector, const ScriptType& selectorType) {
        // A selector calls a method of the selector's class; without one, a method of the current
        // class with that name wins over a free function, matching the rule that CheckFunctions
        // enforces by refusing free functions with method names.
        CString called;
        if (selector) {
            if (!selectorType.IsObject() || selectorType.className.IsEmpty())
                ScriptTokenCursor::FailAt(name.place, Article(selectorType) + " has no methods");
            called = selectorType.className + "::" + CString(name.text);
        } else if (!m_function.owner.IsEmpty() && m_symbols.FindFunction(m_function.owner + "::" + CString(name.text))) {
            called = m_function.owner + "::" + CString(name.text);
        } else {
            called = CString(name.text);
        }
        const ScriptSignature* signature = m_symbols.FindFunction(called);
        if (!signature) ScriptTokenCursor::FailAt(name.place, "unknown function " + called.str());
        m_cursor.Expect("(");
        auto args = std::make_unique<CZExprList>();
        std::vector<Compiled> values;
        if (!m_cursor.Accept(")")) {
            do values.push_back(ParseExpression());
            while (m_cursor.Accept(","));
            m_cursor.Expect(")", "after the arguments");
        }
        // The argument count must match exactly: a one-parameter function called with two
        // arguments gives "takes 1 argument, not 2".
        if (values.size() != signature->params.size())
            ScriptTokenCursor::FailAt(name.place, "function " + called.str() + " takes " + std::to_string(signature->params.size()) +
                                                      " argument" + (signature->params.size() == 1 ? "" : "s") + ", not " +
                                                      std::to_string(values.size()));
        for (size_t i = 0; i < values.size(); ++i) {
            // Each argument is checked as though it were assigned to its parameter, so an int
            // argument widens to a float parameter but not the reverse.
            CheckAssignment(signature->params[i], values[i]);
            args->m_args.push_back(std::move(values[i].expr));
        }
        Compiled result;
        // A method call's place is the start of its selector chain, so an error on the whole call
        // points at the chain's first name.
        result.place = selector ? selector->place : name.place;
        result.type = signature->result;
        // The node keeps the bare name: the engine puts the class of the running object in front.
        result.expr = std::make_unique<CZExprFunc>(CString(name.text), values.empty() ? nullptr : args.release(),
                                                   selector ? static_cast<CZExprVar*>(selector->expr.release()) : nullptr);
        return result;
    }

    // Refuses a local named like a member of any class, not only the owner's class.
    void CheckHidesNoMember(const ScriptToken& name) const {
        const std::string problem = CheckVariableName(m_symbols, name.text);
        if (!problem.empty()) ScriptTokenCursor::FailAt(name.place, problem);
    }

    // Same rule as the component builder's CheckType: only an object or an array of objects names
    // a class that must be declared.
    void CheckTypeExists(const ScriptType& type, const SourcePlace& place) const {
        if ((type.IsObject() || (type.IsArray() && type.elementKind == CZValue::kObject)) && !m_symbols.HasClass(type.className))
            ScriptTokenCursor::FailAt(place, "unknown class " + type.className.str());
    }

    static void CheckAssignment(const ScriptType& to, const Compiled& value) {
        const std::string problem = CheckAssignable(to, value.type);
        if (!problem.empty()) ScriptTokenCursor::FailAt(value.place, problem);
    }

    const ScriptSymbols& m_symbols;
    const ScriptFunctionDecl& m_function;
    ScriptTokenCursor m_cursor;
    std::vector<Scope> m_scopes;
    int m_loopDepth = 0;
};

}  // namespace

// Returns an empty string when no class has a member with the name and a message otherwise;
// callers fail only on a non-empty result.
std::string CheckVariableName(const ScriptSymbols& symbols, const std::string& name) {
    const CString owner = symbols.FindClassWithMember(CString(name));
    if (owner.IsEmpty()) return std::string();
    return "variable " + name + " has the name of a member of class " + owner.str() +
           ", which it would hide from the functions called here";
}

// An empty result means the assignment is allowed. A type unknown on either side passes; an object
// or array goes into a string, or into the same object class or array type. A value with an empty
// class name, which the null literal has, fits any class. Scalars only widen, so int to float
// passes, float to int fails, a style goes into a string, and a string does not go into a style.
std::string CheckAssignable(const ScriptType& to, const ScriptType& from) {
    if (!to.IsKnown() || !from.IsKnown()) return std::string();
    const std::string refused = "cannot give " + Article(from) + " to " + Article(to);
    if (to.IsObject() || from.IsObject()) {
        if (!to.IsObject() && to.kind == CZValue::kString) return std::string();  // an object reads as "<object>"
        if (to.IsObject() != from.IsObject()) return refused;
        if (!from.className.IsEmpty() && from.className != to.className) return refused;
        return std::string();
    }
    if (to.IsArray() || from.IsArray()) {
        if (!to.IsArray() && to.kind == CZValue::kString) return std::string();  // an array reads as "<array>"
        if (to.IsArray() != from.IsArray() || to.elementKind != from.elementKind || to.className != from.className) return refused;
        return std::string();
    }
    if (to.kind == from.kind) return std::string();
    // Conversions only widen: bool < int < float < string; a style takes only a style.
    if (to.kind == CZValue::kStyle || CapKind(from.kind) > to.kind) return refused;
    return std::string();
}

std::unique_ptr<CZStmtBlock> CompileFunctionBody(const ScriptProgram& program, const ScriptSymbols& symbols,
                                                 const ScriptFunctionDecl& function) {
    // Each call uses a fresh compiler and returns the body block, which the caller then owns.
    return BodyCompiler(program, symbols, function).Run();
}
