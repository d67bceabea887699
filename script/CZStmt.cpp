/*
 * Statement nodes of the script tree, each run by Execute against a context of script, scope and
 * object. Each Execute opens a StepGuard, which counts one step and one level of nesting. Break,
 * continue and return travel as thrown CZReturn values: loops catch break and continue, blocks
 * catch all three to release their locals and then rethrow. Clone deep-copies children through
 * CloneChild, and Serialize writes the base statement field and then the children in a fixed order
 * that reading mirrors. VisitValues reaches every stored value, which CZScript uses to repoint or
 * adopt objects.
 */
#include "script/CZStmt.h"

#include <optional>

#include "persist/CPSArchive.h"
#include "script/CZClass.h"
#include "script/CZContext.h"
#include "script/CZError.h"
#include "script/CZReturn.h"
#include "script/CZScript.h"
#include "script/CZTreeUtil.h"
#include "script/CZVar.h"

PS_IMPLEMENT_PERSISTENT(CZStmt)
PS_IMPLEMENT_PERSISTENT(CZStmtBlock)
PS_IMPLEMENT_PERSISTENT(CZStmtBreak)
PS_IMPLEMENT_PERSISTENT(CZStmtContinue)
PS_IMPLEMENT_PERSISTENT(CZStmtExpr)
PS_IMPLEMENT_PERSISTENT(CZStmtIf)
PS_IMPLEMENT_PERSISTENT(CZStmtDoWhile)
PS_IMPLEMENT_PERSISTENT(CZStmtFor)
PS_IMPLEMENT_PERSISTENT(CZStmtReturn)
PS_IMPLEMENT_PERSISTENT(CZStmtSwitch)
PS_IMPLEMENT_PERSISTENT(CZCase)

namespace {

// Every value of a variable list, attributes included.
void VisitVarList(const CZVarList* list, const CZValueVisitor& visit) {
    // Null variables are skipped, and attributes are walked recursively to any depth.
    if (!list) return;
    for (const auto& var : list->m_vars) {
        if (!var) continue;
        if (var->m_value) visit(*var->m_value);
        VisitVarList(var->m_attributes.get(), visit);
    }
}

// The objects that a value refers to, directly or through array items.
void CollectObjects(const CZValue& value, std::vector<CZClass*>& objects) {
    // Arrays are followed item by item through any nesting, so an object inside an array of arrays
    // is collected.
    if (value.m_kind == CZValue::kObject && value.m_object) objects.push_back(value.m_object);
    for (const auto& item : value.m_items)
        if (item && item->m_value) CollectObjects(*item->m_value, objects);
}

bool RefersToObject(const CZValue& value) { return value.m_kind == CZValue::kObject && value.m_object; }

}  // namespace

// --- CZStmt -------------------------------------------------------------------------------

void CZStmt::Serialize(CPSArchive& ar) { SerializeInt(ar, m_statement); }

CZStmt* CZStmt::Clone() const { return new CZStmt(*this); }

// The base statement does nothing but count a step.
void CZStmt::Execute(CZContext& context) { CZScript::StepGuard step(context.GetScript()); }

void CZStmt::VisitValues(const CZValueVisitor&) {}

CZStmt* NewEmptyBlock() { return new CZStmtBlock(); }

// --- block --------------------------------------------------------------------------------

CZStmtBlock::CZStmtBlock() : m_locals(std::make_unique<CZScope>()) {}

CZStmtBlock::CZStmtBlock(const CZStmtBlock& other)
    : CZStmt(other), m_statements(CloneChildren(other.m_statements)), m_locals(CloneChild(other.m_locals)) {}

CZStmt* CZStmtBlock::Clone() const { return new CZStmtBlock(*this); }

void CZStmtBlock::Serialize(CPSArchive& ar) {
    CZStmt::Serialize(ar);
    SerializeChildren(ar, m_statements);
    SerializeChild(ar, m_locals);
}

// The step guard covers the whole block, so its depth level lasts while the inner statements run.
void CZStmtBlock::Execute(CZContext& context) {
    CZScript* script = context.GetScript();
    CZScript::StepGuard step(script);
    // The locals start afresh from the template on every run of the block.
    CZScope scope;
    // Copy assignment drops the template's parent, which is set next to the enclosing scope.
    if (m_locals) scope = *m_locals;
    scope.m_parent = context.GetScope();
    CZContext inner(script, &scope, context.GetThis());

    std::optional<CZReturn> leaving;
    // Only CZReturn is caught here; any other exception leaves the block as it is.
    try {
        for (const auto& statement : m_statements)
            if (statement) statement->Execute(inner);
    } catch (const CZReturn& ret) {
        leaving = ret;
    }

    if (script) {
        // A returned value may refer to an object that only a local holds: keep it alive
        // (with whatever count is left) so that the caller can still use it.
        std::vector<CZClass*> returned;
        // Example: a local holding a counted object with count 1 is returned; the object is
        // pinned, so releasing the local brings it to 0 without freeing it, and the caller
        // receives it.
        if (leaving) CollectObjects(leaving->m_value, returned);
        CZScript::PinGuard pin(*script, returned);
        // Only object values and array items one level deep are released.
        for (const auto& var : scope.m_vars.m_vars) {
            if (!var || !var->m_value) continue;
            CZValue& value = *var->m_value;
            if (RefersToObject(value)) {
                script->ReleaseObject(value);
            } else if (value.m_kind == CZValue::kArray) {
                for (const auto& item : value.m_items)
                    if (item && item->m_value && RefersToObject(*item->m_value)) script->ReleaseObject(*item->m_value);
            }
        }
    }
    // Rethrown after the pin guard has ended, so the outer block or loop sees the same break,
    // continue or return.
    if (leaving) throw *leaving;
}

void CZStmtBlock::VisitValues(const CZValueVisitor& visit) {
    for (const auto& statement : m_statements)
        if (statement) statement->VisitValues(visit);
    // The template's values are visited; the run-time copies live only during Execute.
    if (m_locals) {
        VisitVarList(&m_locals->m_vars, visit);
        visit(m_locals->m_value);
    }
}

// --- break, continue, expression ----------------------------------------------------------

CZStmt* CZStmtBreak::Clone() const { return new CZStmtBreak(*this); }

void CZStmtBreak::Execute(CZContext& context) {
    CZScript::StepGuard step(context.GetScript());
    // The carried value is a plain 0 that loops ignore.
    throw CZReturn(CZReturn::kBreak, CZValue(int32_t{0}));
}

CZStmt* CZStmtContinue::Clone() const { return new CZStmtContinue(*this); }

void CZStmtContinue::Execute(CZContext& context) {
    CZScript::StepGuard step(context.GetScript());
    throw CZReturn(CZReturn::kContinue, CZValue(int32_t{0}));
}

CZStmtExpr::CZStmtExpr(const CZStmtExpr& other) : CZStmt(other), m_expr(CloneChild(other.m_expr)) {}

CZStmt* CZStmtExpr::Clone() const { return new CZStmtExpr(*this); }

void CZStmtExpr::Serialize(CPSArchive& ar) {
    CZStmt::Serialize(ar);
    SerializeChild(ar, m_expr);
}

void CZStmtExpr::Execute(CZContext& context) {
    CZScript::StepGuard step(context.GetScript());
    // The expression's result is discarded.
    if (m_expr) m_expr->Evaluate(context);
}

void CZStmtExpr::VisitValues(const CZValueVisitor& visit) {
    if (m_expr) m_expr->VisitValues(visit);
}

// --- if -----------------------------------------------------------------------------------

CZStmtIf::CZStmtIf(const CZStmtIf& other)
    : CZStmt(other), m_condition(CloneChild(other.m_condition)), m_then(CloneChild(other.m_then)), m_else(CloneChild(other.m_else)) {}

CZStmt* CZStmtIf::Clone() const { return new CZStmtIf(*this); }

void CZStmtIf::Serialize(CPSArchive& ar) {
    CZStmt::Serialize(ar);
    SerializeChild(ar, m_condition);
    SerializeChild(ar, m_then);
    SerializeChild(ar, m_else);
}

void CZStmtIf::Execute(CZContext& context) {
    CZScript::StepGuard step(context.GetScript());
    // A stored if without a condition fails as an unspecified script error.
    if (!m_condition) throw CZError(CZError::ZE_UNSPECIFIED);
    // IsFalse picks the else branch; a missing branch does nothing.
    CZStmt* branch = m_condition->Evaluate(context).IsFalse() ? m_else.get() : m_then.get();
    if (branch) branch->Execute(context);
}

void CZStmtIf::VisitValues(const CZValueVisitor& visit) {
    if (m_condition) m_condition->VisitValues(visit);
    if (m_then) m_then->VisitValues(visit);
    if (m_else) m_else->VisitValues(visit);
}

// --- loops --------------------------------------------------------------------------------

namespace {

// Runs a loop body; false when a break ends the loop. A return is thrown on.
bool RunLoopBody(CZStmt* body, CZContext& context) {
    if (!body) return true;
    try {
        body->Execute(context);
    } catch (const CZReturn& ret) {
        // A continue counts as a finished body, so a for loop still runs its step expression.
        if (ret.m_kind == CZReturn::kBreak) return false;
        if (ret.m_kind != CZReturn::kContinue) throw;
    }
    return true;
}

}  // namespace

CZStmtDoWhile::CZStmtDoWhile(const CZStmtDoWhile& other)
    : CZStmt(other), m_body(CloneChild(other.m_body)), m_condition(CloneChild(other.m_condition)) {}

CZStmt* CZStmtDoWhile::Clone() const { return new CZStmtDoWhile(*this); }

void CZStmtDoWhile::Serialize(CPSArchive& ar) {
    CZStmt::Serialize(ar);
    SerializeChild(ar, m_body);
    SerializeChild(ar, m_condition);
}

void CZStmtDoWhile::Execute(CZContext& context) {
    CZScript::StepGuard step(context.GetScript());
    for (;;) {
        // Every iteration counts, even one with nothing in it.
        if (context.GetScript()) context.GetScript()->CountStep();
        if (!RunLoopBody(m_body.get(), context)) return;
        // The body always runs once before the condition is tested; a missing condition ends the
        // loop after that first pass.
        if (!m_condition || m_condition->Evaluate(context).IsFalse()) return;
    }
}

void CZStmtDoWhile::VisitValues(const CZValueVisitor& visit) {
    if (m_body) m_body->VisitValues(visit);
    if (m_condition) m_condition->VisitValues(visit);
}

CZStmtFor::CZStmtFor(const CZStmtFor& other)
    : CZStmt(other),
      m_init(CloneChild(other.m_init)),
      m_condition(CloneChild(other.m_condition)),
      m_step(CloneChild(other.m_step)),
      m_body(CloneChild(other.m_body)) {}

CZStmt* CZStmtFor::Clone() const { return new CZStmtFor(*this); }

void CZStmtFor::Serialize(CPSArchive& ar) {
    CZStmt::Serialize(ar);
    SerializeChild(ar, m_init);
    SerializeChild(ar, m_condition);
    SerializeChild(ar, m_step);
    SerializeChild(ar, m_body);
}

void CZStmtFor::Execute(CZContext& context) {
    CZScript::StepGuard step(context.GetScript());
    // The init expression runs once, before the first count.
    if (m_init) m_init->Evaluate(context);
    for (;;) {
        if (context.GetScript()) context.GetScript()->CountStep();
        // A missing condition loops until a break, a return or the step limit.
        if (m_condition && m_condition->Evaluate(context).IsFalse()) return;
        if (!RunLoopBody(m_body.get(), context)) return;
        if (m_step) m_step->Evaluate(context);
    }
}

void CZStmtFor::VisitValues(const CZValueVisitor& visit) {
    if (m_init) m_init->VisitValues(visit);
    if (m_condition) m_condition->VisitValues(visit);
    if (m_step) m_step->VisitValues(visit);
    if (m_body) m_body->VisitValues(visit);
}

// --- return -------------------------------------------------------------------------------

CZStmtReturn::CZStmtReturn(const CZStmtReturn& other) : CZStmt(other), m_expr(CloneChild(other.m_expr)) {}

CZStmt* CZStmtReturn::Clone() const { return new CZStmtReturn(*this); }

void CZStmtReturn::Serialize(CPSArchive& ar) {
    CZStmt::Serialize(ar);
    SerializeChild(ar, m_expr);
}

void CZStmtReturn::Execute(CZContext& context) {
    CZScript::StepGuard step(context.GetScript());
    // No conversion here: the call that catches the return converts to the result's kind.
    CZValue value(CZValue::kUnknown, CString());
    if (m_expr) value = m_expr->Evaluate(context);
    throw CZReturn(CZReturn::kReturn, value);
}

void CZStmtReturn::VisitValues(const CZValueVisitor& visit) {
    if (m_expr) m_expr->VisitValues(visit);
}

// --- switch -------------------------------------------------------------------------------

CZCase::CZCase(const CZCase& other)
    : CPSBase(other), m_value(CloneChild(other.m_value)), m_upper(CloneChild(other.m_upper)), m_statement(CloneChild(other.m_statement)) {}

CZCase::~CZCase() = default;

CZCase* CZCase::Clone() const { return new CZCase(*this); }

void CZCase::Serialize(CPSArchive& ar) {
    SerializeChild(ar, m_value);
    SerializeChild(ar, m_upper);
    SerializeChild(ar, m_statement);
}

bool CZCase::Matches(const CZValue& selector) const {
    if (!m_value) throw CZError(CZError::ZE_UNSPECIFIED);
    // Without an upper bound a case matches by equality; with one it matches inclusively, so case
    // 1 to 5 matches 3 and 5 but not 6.
    if (!m_upper) return !CZValue::OpEqual(*m_value, selector).IsFalse();
    return !CZValue::OpLessEqual(*m_value, selector).IsFalse() && !CZValue::OpLessEqual(selector, *m_upper).IsFalse();
}

void CZCase::VisitValues(const CZValueVisitor& visit) {
    if (m_value) visit(*m_value);
    if (m_upper) visit(*m_upper);
    if (m_statement) m_statement->VisitValues(visit);
}

CZStmtSwitch::CZStmtSwitch(const CZStmtSwitch& other)
    : CZStmt(other), m_selector(CloneChild(other.m_selector)), m_default(CloneChild(other.m_default)), m_cases(CloneChildren(other.m_cases)) {}

CZStmt* CZStmtSwitch::Clone() const { return new CZStmtSwitch(*this); }

void CZStmtSwitch::Serialize(CPSArchive& ar) {
    CZStmt::Serialize(ar);
    SerializeChild(ar, m_selector);
    SerializeChild(ar, m_default);
    SerializeChildren(ar, m_cases);
}

void CZStmtSwitch::Execute(CZContext& context) {
    CZScript::StepGuard step(context.GetScript());
    if (!m_selector) throw CZError(CZError::ZE_UNSPECIFIED);
    // The selector is evaluated once, before any case is tested.
    const CZValue selector = m_selector->Evaluate(context);
    bool matched = false;
    // Every matching case runs in list order, not only the first. A break thrown inside a case is
    // not caught here and passes outward.
    for (const auto& entry : m_cases) {
        if (!entry || !entry->Matches(selector)) continue;
        matched = true;
        if (entry->m_statement) entry->m_statement->Execute(context);
    }
    // The default runs only when no case matched.
    if (!matched && m_default) m_default->Execute(context);
}

void CZStmtSwitch::VisitValues(const CZValueVisitor& visit) {
    if (m_selector) m_selector->VisitValues(visit);
    if (m_default) m_default->VisitValues(visit);
    for (const auto& entry : m_cases)
        if (entry) entry->VisitValues(visit);
}
