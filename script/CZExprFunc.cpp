// Calls, argument lists and object creation.
#include <optional>
#include <vector>

#include "persist/CPSArchive.h"
#include "script/CZClass.h"
#include "script/CZContext.h"
#include "script/CZError.h"
#include "script/CZExpr.h"
#include "script/CZFunc.h"
#include "script/CZFuncList.h"
#include "script/CZScope.h"
#include "script/CZScript.h"
#include "script/CZTreeUtil.h"
#include "script/CZVar.h"

PS_IMPLEMENT_PERSISTENT(CZExprList)
PS_IMPLEMENT_PERSISTENT(CZExprFunc)
PS_IMPLEMENT_PERSISTENT(CZExprNew)

namespace {

// A variable without a value reads as one shared default-constructed value, so callers never need
// to check m_value.
const CZValue& ValueOf(const CZVar* var) {
    static const CZValue none;
    return var->m_value ? *var->m_value : none;
}

// Adds a variable to the scope unless its name is taken there.
void AddToScope(CZScope& scope, const CString& name, const CZValue& value) {
    // The scope's list takes ownership only when AddVar accepts the variable; a refused one, e.g.
    // a second parameter of the same name, is deleted here, and the first binding stays.
    auto var = std::make_unique<CZVar>(name, new CZValue(value));
    if (scope.m_vars.AddVar(var.get())) var.release();
}

}  // namespace

// --- argument list ------------------------------------------------------------------------

CZExprList::CZExprList(const CZExprList& other) : CPSBase(other), m_args(CloneChildren(other.m_args)) {}

CZExprList::~CZExprList() = default;

CZExprList* CZExprList::Clone() const { return new CZExprList(*this); }

void CZExprList::Serialize(CPSArchive& ar) { SerializeChildren(ar, m_args); }

// Null entries are skipped here, while Evaluate rejects a null argument when the call is made.
void CZExprList::VisitValues(const CZValueVisitor& visit) {
    for (const auto& arg : m_args)
        if (arg) arg->VisitValues(visit);
}

// --- call ---------------------------------------------------------------------------------

CZExprFunc::CZExprFunc(const CZExprFunc& other)
    : CZExpr(other), m_name(other.m_name), m_args(CloneChild(other.m_args)), m_selector(CloneChild(other.m_selector)) {}

CZExpr* CZExprFunc::Clone() const { return new CZExprFunc(*this); }

void CZExprFunc::Serialize(CPSArchive& ar) {
    SerializeText(ar, m_name);
    SerializeChild(ar, m_args);
    SerializeChild(ar, m_selector);
}

// Builds the name to look up, binds the arguments into a fresh scope, runs the function and copies
// its result out. Without a selector the name takes the context's this object as prefix, e.g. a
// call of bar inside object Foo looks up "Foo::bar" and then "bar".
CZValue CZExprFunc::Evaluate(CZContext& context) {
    CZScript::StepGuard step(context.GetScript());
    // The callee runs on a copy of the context, so setting its scope and this object leaves the
    // caller's context as it was.
    CZContext call(context);
    CString qualified = (context.GetThis() ? context.GetThis()->GetName() : CString()) + "::" + m_name;
    std::optional<CZValue> hiddenThis;
    std::vector<CZClass*> selected;
    if (m_selector) {
        const CZVar* var = m_selector->Lookup(context);
        const CZValue& value = ValueOf(var);
        // A string value calls a "string::" function and passes the string as the hidden "__this"
        // variable, which is bound after the parameters.
        if (value.m_kind == CZValue::kString) {
            qualified = "string::" + m_name;
            hiddenThis = value;
        } else if (value.m_kind == CZValue::kObject && value.m_object) {
            // For an object the call's scope becomes the object's members, so the parameter scope
            // created below is nested inside them rather than inside the caller's scope.
            call.SetScope(&value.m_object->m_members);
            call.SetThis(value.m_object);
            selected.push_back(value.m_object);
            qualified = value.m_object->GetName() + "::" + m_name;
        } else {
            throw CZError(CZError::ZE_INVALID_OBJECT, "function: " + qualified + " variable:" + var->m_name);
        }
    }

    CZFuncList* functions = context.GetFuncList();
    CZFunc* function = functions ? functions->Find(qualified) : nullptr;
    // Functions listed under their bare names (the built-ins) are found only without a selector.
    if (!function && !m_selector && functions) function = functions->Find(m_name);
    if (!function) throw CZError(CZError::ZE_FUNCTION_NOT_FOUND, m_name);

    // The object of a method call stays alive until the call is over, whatever its arguments
    // or its body do to the references to it.
    std::optional<CZScript::PinGuard> pin;
    if (context.GetScript()) pin.emplace(*context.GetScript(), selected);

    // The new scope's parent is the caller's scope: a function sees what its caller sees.
    CZScope scope(call.GetScope());
    call.SetScope(&scope);
    const CZVarList* params = function->m_parameters.get();
    const int count = params ? params->GetCount() : 0;
    // With no parameters, any arguments are ignored and never evaluated; otherwise the argument
    // count must match exactly.
    if (count > 0) {
        if (!m_args || static_cast<int>(m_args->m_args.size()) != count)
            throw CZError(CZError::ZE_INVALID_ARGUMENT, "function: " + qualified);
        for (int i = 0; i < count; ++i) {
            const CZVar* param = params->GetAt(i);
            const CZExpr* argExpr = m_args->m_args[static_cast<size_t>(i)].get();
            if (!param || !argExpr) throw CZError(CZError::ZE_INVALID_ARGUMENT, "function: " + qualified);
            // Assigning the argument into a copy of the parameter's prototype lets Assign convert
            // it to the parameter's kind while the parameter list stays unchanged. Each argument
            // is evaluated in the caller's context, so it cannot see parameters bound before it.
            CZValue bound = ValueOf(param);
            // Arguments are evaluated where the call stands, not in the callee's frame.
            bound.Assign(m_args->m_args[static_cast<size_t>(i)]->Evaluate(context));
            AddToScope(scope, param->m_name, bound);
        }
    }
    // Bound last, so a parameter that is itself named "__this" keeps its place and the string is
    // dropped.
    if (hiddenThis) AddToScope(scope, "__this", *hiddenThis);

    function->Call(call);
    // Only a return writes m_result, so a body that ends without one yields whatever an earlier
    // call or reading left there.
    return function->m_result ? *function->m_result : CZValue();
}

// Reports int whatever kind the called function actually returns.
int32_t CZExprFunc::GetType(CZContext&) { return CZValue::kInt; }

void CZExprFunc::VisitValues(const CZValueVisitor& visit) {
    if (m_args) m_args->VisitValues(visit);
    if (m_selector) m_selector->VisitValues(visit);
}

// --- object creation ----------------------------------------------------------------------

CZExprNew::CZExprNew(const CZExprNew& other) : CZExpr(other), m_className(other.m_className), m_source(CloneChild(other.m_source)) {}

CZExpr* CZExprNew::Clone() const { return new CZExprNew(*this); }

void CZExprNew::Serialize(CPSArchive& ar) {
    SerializeText(ar, m_className);
    SerializeChild(ar, m_source);
}

CZValue CZExprNew::Evaluate(CZContext& context) {
    CZScript::StepGuard step(context.GetScript());
    CZScript* script = context.GetScript();
    if (!script) throw CZError(CZError::ZE_UNSPECIFIED);
    // With a source, the value of the source variable is copied through the script and the class
    // name is not used.
    if (m_source) return script->CopyObject(ValueOf(m_source->Lookup(context)));
    // Not counted yet: the assignment that stores the value counts it.
    return script->NewObject(m_className, false);
}

int32_t CZExprNew::GetType(CZContext&) { return CZValue::kObject; }

void CZExprNew::VisitValues(const CZValueVisitor& visit) {
    if (m_source) m_source->VisitValues(visit);
}
