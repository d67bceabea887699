#pragma once
// A small tree-builder for script programs in tests: there is no script compiler, so tests
// write the trees that a component file would hold. Every builder returns a new node that the
// node it is passed to takes over.
//
//   ScriptBuilder b;                                    // main class "Main"
//   b.Function("Main::Render", Block({Do(Call("Write", {Str("Hi")}))}));
//   b.Run("Render") == "Hi"
#include <initializer_list>
#include <memory>
#include <string>

#include "script/CZClass.h"
#include "script/CZExpr.h"
#include "script/CZFunc.h"
#include "script/CZFuncList.h"
#include "script/CZScript.h"
#include "script/CZStmt.h"
#include "script/CZValue.h"
#include "script/CZVar.h"
#include "tests/script/ScriptTestUtil.h"

namespace zt {

// --- values and variables -----------------------------------------------------------------
inline CZValue* IntValue(int32_t v) { return new CZValue(v); }
inline CZValue* FloatValue(float v) { return new CZValue(v); }
inline CZValue* StrValue(const char* v) { return new CZValue(v); }
inline CZValue* BoolValue(bool v) { return new CZValue(v); }
// An object value of the class that refers to no object yet.
inline CZValue* ObjectValue(const char* className) { return new CZValue(CZValue::kObject, className); }
// An empty array of the element kind (and class, for arrays of objects).
inline CZValue* ArrayValue(int32_t elementKind, const char* className = "") {
    auto* value = new CZValue(CZValue::kArray, className);
    value->m_elementKind = elementKind;
    return value;
}
inline CZValue* IntArrayValue(std::initializer_list<int32_t> items) {
    CZValue* value = ArrayValue(CZValue::kInt);
    for (int32_t item : items) value->AddArrayItem(new CZVar("", IntValue(item)));
    return value;
}
inline CZVar* Local(const char* name, CZValue* value) { return new CZVar(name, value); }

// --- expressions --------------------------------------------------------------------------
inline CZExpr* Const(CZValue* value) { return new CZExprValue(value); }
inline CZExpr* Int(int32_t v) { return Const(IntValue(v)); }
inline CZExpr* Float(float v) { return Const(FloatValue(v)); }
inline CZExpr* Str(const char* v) { return Const(StrValue(v)); }
inline CZExpr* Bool(bool v) { return Const(BoolValue(v)); }
// "a", "a[index]", "a.b" (member), "a[index].b".
inline CZExprVar* Var(const char* name, CZExprVar* member = nullptr) { return new CZExprVar(name, member); }
inline CZExprVar* At(const char* name, CZExpr* index, CZExprVar* member = nullptr) { return new CZExprVar(name, member, index); }
inline CZExpr* Assign(CZExprVar* target, CZExpr* value, bool yieldOld = false) { return new CZExprAssign(target, value, yieldOld); }
inline CZExpr* Op(int32_t code, CZExpr* left, CZExpr* right) { return new CZExprOp2(code, left, right); }
inline CZExpr* Unary(int32_t code, CZExpr* operand) { return new CZExprOp1(code, operand); }
inline CZExpr* Cond(CZExpr* condition, CZExpr* thenExpr, CZExpr* elseExpr) { return new CZExprCond(condition, thenExpr, elseExpr); }
inline CZExprList* Args(std::initializer_list<CZExpr*> args) {
    auto* list = new CZExprList();
    for (CZExpr* arg : args) list->m_args.emplace_back(arg);
    return list;
}
inline CZExpr* Call(const char* name, std::initializer_list<CZExpr*> args = {}, CZExprVar* selector = nullptr) {
    return new CZExprFunc(name, args.size() ? Args(args) : nullptr, selector);
}
inline CZExpr* ArrayOp(int32_t op, CZExprVar* array, CZExpr* index = nullptr, CZExpr* value = nullptr) {
    return new CZExprArrayOp(op, array, index, value);
}
inline CZExpr* New(const char* className, CZExprVar* source = nullptr) { return new CZExprNew(className, source); }

// --- statements ---------------------------------------------------------------------------
inline CZStmtBlock* Block(std::initializer_list<CZStmt*> statements, std::initializer_list<CZVar*> locals = {}) {
    auto* block = new CZStmtBlock();
    for (CZStmt* statement : statements) block->m_statements.emplace_back(statement);
    for (CZVar* local : locals) block->m_locals->m_vars.AddVar(local);
    return block;
}
inline CZStmt* Do(CZExpr* expr) { return new CZStmtExpr(expr); }
inline CZStmt* If(CZExpr* condition, CZStmt* thenStmt, CZStmt* elseStmt = nullptr) { return new CZStmtIf(condition, thenStmt, elseStmt); }
inline CZStmt* For(CZExpr* init, CZExpr* condition, CZExpr* step, CZStmt* body) { return new CZStmtFor(init, condition, step, body); }
inline CZStmt* DoWhile(CZStmt* body, CZExpr* condition) { return new CZStmtDoWhile(body, condition); }
inline CZStmt* Return(CZExpr* expr = nullptr) { return new CZStmtReturn(expr); }
inline CZStmt* Break() { return new CZStmtBreak(); }
inline CZStmt* Continue() { return new CZStmtContinue(); }
inline CZCase* Case(CZValue* value, CZStmt* statement, CZValue* upper = nullptr) { return new CZCase(value, upper, statement); }
inline CZStmt* Switch(CZExpr* selector, std::initializer_list<CZCase*> cases, CZStmt* defaultStmt = nullptr) {
    auto* node = new CZStmtSwitch(selector, defaultStmt);
    for (CZCase* c : cases) node->m_cases.emplace_back(c);
    return node;
}
// Writes the text of its expression: shorthand for the most used statement of the tests.
inline CZStmt* Write(CZExpr* expr) { return Do(Call("Write", {expr})); }

// --- functions and scripts ----------------------------------------------------------------

// A plain "Write" for lists whose built-ins were cleared; a list that has its own keeps it.
inline void AddTestWrite(CZScript& script) {
    CZValue prototype(CString{});
    auto write = std::make_unique<CZFuncExt>(
        [](CZFuncExt&, CZContext& context) {
            const CZValue* text = context.GetScope()->FindVariable("arg1")->m_value.get();
            if (const auto& sink = context.GetFuncList()->GetOutputSink()) sink(text->GetString().c_str());
        },
        "Write", CZValue(int32_t{0}), &prototype);
    if (script.GetFuncList()->Add(write.get())) write.release();
}

inline CZVarList* Params(std::initializer_list<CZVar*> params) {
    auto* list = new CZVarList();
    for (CZVar* param : params) list->AddVar(param);
    return list;
}

// A script with the main class "Main" and the test "Write".
class ScriptBuilder {
public:
    ScriptBuilder() {
        m_main = new CZClass(CZClass::kMain, "Main", CZAttrClass());
        script.m_classes.emplace_back(m_main);
        AddTestWrite(script);
    }

    CZClass& Main() { return *m_main; }
    CZClass& AddClass(const char* name) {
        auto* cls = new CZClass(CZClass::kOrdinary, name, CZAttrClass());
        script.m_classes.emplace_back(cls);
        return *cls;
    }
    static void AddMember(CZClass& cls, const char* name, CZValue* value) { cls.m_members.m_vars.AddVar(new CZVar(name, value)); }

    CZFunc& Function(const char* name, CZStmt* body, CZVarList* params = nullptr, CZValue* result = nullptr) {
        auto* function = new CZFunc(name, params ? params : new CZVarList(), result ? result : IntValue(0), body);
        EXPECT_TRUE(script.GetFuncList()->Add(function)) << name;
        return *function;
    }
    // A run entry "Main::<name>(string text, int number)".
    CZFunc& Entry(const char* name, CZStmt* body) {
        return Function(("Main::" + std::string(name)).c_str(), body, Params({Local("text", StrValue("")), Local("number", IntValue(0))}));
    }

    // Runs an entry; the output, or "ERROR: <message>" when it failed with a message.
    std::string Run(const char* name) {
        MessageRecorder messages;
        CString out;
        const bool ok = script.RunFunction(name, "", 0, out, nullptr);
        if (!ok) return messages.m_texts.empty() ? "FAILED" : "ERROR: " + messages.m_texts.back();
        return out.str();
    }

    CZScript script;

private:
    CZClass* m_main;
};

}  // namespace zt
