/*
 * Evaluates a script's expression nodes: constants, variable references with index and member
 * steps, assignments, array operations, conditionals, and unary and binary operators. Each
 * Evaluate opens a CZScript::StepGuard before its work. A reference resolves through Lookup to the
 * CZVar itself, which assignments and array operations then change in place. Nested evaluations
 * can destroy such a variable, so a CZVarWatch is taken before them and checked after. Copy
 * constructors clone the child nodes, and Serialize writes fields and children in a fixed order
 * that loading must match. Failures are thrown as CZError.
 */
#include "script/CZExpr.h"

#include "persist/CPSArchive.h"
#include "script/CZClass.h"
#include "script/CZContext.h"
#include "script/CZError.h"
#include "script/CZScript.h"
#include "script/CZTreeUtil.h"
#include "script/CZVar.h"

PS_IMPLEMENT_PERSISTENT(CZExpr)
PS_IMPLEMENT_PERSISTENT(CZExprValue)
PS_IMPLEMENT_PERSISTENT(CZExprVar)
PS_IMPLEMENT_PERSISTENT(CZExprAssign)
PS_IMPLEMENT_PERSISTENT(CZExprArrayOp)
PS_IMPLEMENT_PERSISTENT(CZExprCond)
PS_IMPLEMENT_PERSISTENT(CZExprOp1)
PS_IMPLEMENT_PERSISTENT(CZExprOp2)

namespace {

// The heap operations need the script. A context without a script fails with the unspecified code.
CZScript& RequireScript(const CZContext& context) {
    if (!context.GetScript()) throw CZError(CZError::ZE_UNSPECIFIED);
    return *context.GetScript();
}

// Every variable has a value once read or made by the engine; a hand-made one may not.
CZValue& ValueOf(CZVar* var) {
    if (!var->m_value) var->m_value = std::make_unique<CZValue>();
    return *var->m_value;
}

// A variable resolved before an evaluation that then destroyed it (a removed array item, a
// member of a freed object) is no longer there to use.
void CheckAlive(const CZVarWatch& watch, const CString& name) {
    if (watch.IsGone()) throw CZError(CZError::ZE_VARIABLE_NOT_FOUND, "Variable: " + name);
}

}  // namespace

// --- base ---------------------------------------------------------------------------------

void CZExpr::Serialize(CPSArchive&) {}

CZExpr* CZExpr::Clone() const { return new CZExpr(*this); }

// The bare base node counts one step and yields the int 0.
CZValue CZExpr::Evaluate(CZContext& context) {
    CZScript::StepGuard step(context.GetScript());
    return CZValue(int32_t{0});
}

// The base node reports an unknown kind.
int32_t CZExpr::GetType(CZContext&) { return CZValue::kUnknown; }

void CZExpr::VisitValues(const CZValueVisitor&) {}

// --- constant -----------------------------------------------------------------------------

CZExprValue::CZExprValue(const CZExprValue& other) : CZExpr(other), m_value(CloneChild(other.m_value)) {}

CZExpr* CZExprValue::Clone() const { return new CZExprValue(*this); }

void CZExprValue::Serialize(CPSArchive& ar) { SerializeChild(ar, m_value); }

// A constant node without a value is an error, not an empty value.
CZValue CZExprValue::Evaluate(CZContext& context) {
    CZScript::StepGuard step(context.GetScript());
    if (!m_value) throw CZError(CZError::ZE_UNSPECIFIED);
    return *m_value;
}

int32_t CZExprValue::GetType(CZContext&) {
    if (!m_value) throw CZError(CZError::ZE_UNSPECIFIED);
    return m_value->m_kind;
}

void CZExprValue::VisitValues(const CZValueVisitor& visit) {
    if (m_value) visit(*m_value);
}

// --- variable reference -------------------------------------------------------------------

CZExprVar::CZExprVar(const CZExprVar& other)
    : CZExpr(other), m_name(other.m_name), m_member(CloneChild(other.m_member)), m_index(CloneChild(other.m_index)) {}

CZExpr* CZExprVar::Clone() const { return new CZExprVar(*this); }

void CZExprVar::Serialize(CPSArchive& ar) {
    SerializeText(ar, m_name);
    SerializeChild(ar, m_member);
    SerializeChild(ar, m_index);
}

// This resolves a chain such as a[2].b. The name is found in the current scope. An index then
// selects an array item, and an object item moves the lookup into its members. Any member step is
// resolved recursively in that narrowed context.
CZVar* CZExprVar::Lookup(CZContext& context) {
    CZScript::StepGuard step(context.GetScript());
    // The lookup works on a copy, so the caller's scope and this-object stay unchanged.
    CZContext lookup(context);
    CZVar* var = lookup.GetScope() ? lookup.GetScope()->FindVariable(m_name) : nullptr;
    if (!var) throw CZError(CZError::ZE_VARIABLE_NOT_FOUND, "Variable: " + m_name);

    if (m_index) {
        if (ValueOf(var).m_kind != CZValue::kArray)
            throw CZError(CZError::ZE_INVALID_ARRAY, "Variable " + var->m_name + "is not an array");
        // An index is always evaluated where the reference started, whatever member steps led here.
        CZContext indexContext = context.GetOrigin() ? *context.GetOrigin() : context;
        // The index expression may run code that removes the array or its holder, so the variable
        // is watched across that evaluation.
        CZVarWatch watch(var);
        const CZValue index = m_index->Evaluate(indexContext);
        CheckAlive(watch, m_name);
        // Only an int index is accepted. A value of another kind is rejected with
        // ZE_INVALID_SELECTOR and is not converted.
        if (index.m_kind != CZValue::kInt) throw CZError(CZError::ZE_INVALID_SELECTOR);
        const int position = index.m_intValue;
        CZVar* item = ValueOf(var).GetArrayItem(position);
        // A null item means the position is out of range, for example position 3 in an array of 3
        // items.
        if (!item) throw CZError(CZError::ZE_INDEX_OUT_OF_RANGE, "Variable: " + var->m_name);
        const CZValue& itemValue = ValueOf(item);
        // Only an item that holds an object narrows the scope. Any other item simply becomes the
        // variable for the steps below.
        if (itemValue.m_kind == CZValue::kObject) {
            if (!itemValue.m_object)
                throw CZError(CZError::ZE_ARRAY_CHILD_NOT_OBJECT,
                              CString::Formatted("Index %d in %s is not an object.", position, var->m_name.c_str()));
            lookup.SetScope(&itemValue.m_object->m_members);
            lookup.SetThis(itemValue.m_object);
        }
        var = item;
    }

    // Without a member step, the variable itself is returned so that callers can write to it.
    if (!m_member) return var;
    const CZValue& value = ValueOf(var);
    if (value.m_kind == CZValue::kObject) {
        if (!value.m_object) throw CZError(CZError::ZE_INVALID_SELECTOR, "Variable: " + var->m_name);
        lookup.SetScope(&value.m_object->m_members);
        lookup.SetThis(value.m_object);
    } else if (value.m_kind == CZValue::kArray) {
        if (!m_index) throw CZError(CZError::ZE_INVALID_ARRAY, "Variable: " + var->m_name);
    } else {
        throw CZError(CZError::ZE_INVALID_SELECTOR, "Variable: " + var->m_name);
    }
    // The copy keeps the origin, so in a.b[i] the index i is found where a was, not among a's
    // members.
    return m_member->Lookup(lookup);
}

// This returns a copy of the resolved variable's value.
CZValue CZExprVar::Evaluate(CZContext& context) {
    CZScript::StepGuard step(context.GetScript());
    return ValueOf(Lookup(context));
}

// Resolving runs any index expressions, so GetType can throw the same errors as Evaluate and cause
// the same side effects.
int32_t CZExprVar::GetType(CZContext& context) { return ValueOf(Lookup(context)).m_kind; }

void CZExprVar::VisitValues(const CZValueVisitor& visit) {
    if (m_member) m_member->VisitValues(visit);
    if (m_index) m_index->VisitValues(visit);
}

// --- assignment ---------------------------------------------------------------------------

CZExprAssign::CZExprAssign(const CZExprAssign& other)
    : CZExpr(other),
      m_text(other.m_text),
      m_target(CloneChild(other.m_target)),
      m_value(CloneChild(other.m_value)),
      m_oldValue(other.m_oldValue) {}

CZExpr* CZExprAssign::Clone() const { return new CZExprAssign(*this); }

void CZExprAssign::Serialize(CPSArchive& ar) {
    SerializeText(ar, m_text);
    SerializeChild(ar, m_target);
    SerializeChild(ar, m_value);
    SerializeBool(ar, m_oldValue);
}

// The target is resolved before the value is evaluated, and the watch catches a target destroyed
// by that evaluation.
CZValue CZExprAssign::Evaluate(CZContext& context) {
    CZScript::StepGuard step(context.GetScript());
    if (!m_target || !m_value) throw CZError(CZError::ZE_UNSPECIFIED);
    CZVar* targetVar = m_target->Lookup(context);
    CZVarWatch watch(targetVar);
    const CZValue source = m_value->Evaluate(context);
    CheckAlive(watch, m_target->m_name);
    CZValue& target = ValueOf(targetVar);
    // A failed check throws the unspecified code with the target's name as its detail.
    if (!CZValue::AreAssignable(target, source)) throw CZError(CZError::ZE_UNSPECIFIED, m_target->m_name);

    // Object targets are assigned through the script's HeapAssign rather than copied by value.
    if (target.m_kind == CZValue::kObject) {
        RequireScript(context).HeapAssign(target, source);
        return source;
    }
    if (target.m_kind == CZValue::kArray) {
        // The element kinds must match exactly. Arrays of objects must also have the same class
        // text.
        if (target.m_elementKind != source.m_elementKind) throw CZError(CZError::ZE_UNSPECIFIED, m_target->m_name);
        if (target.m_elementKind != CZValue::kObject) {
            // Arrays whose elements are not objects are copied whole.
            target.CopyFrom(source);
            return source;
        }
        if (target.m_text != source.m_text) throw CZError(CZError::ZE_UNSPECIFIED, m_target->m_name);
        CZScript& script = RequireScript(context);
        // The new references are taken before the old ones go, so that an object both arrays
        // refer to is never freed on the way.
        std::vector<std::unique_ptr<CZVar>> items;
        // Each new item is a fresh object slot of the source's class. A missing source item
        // assigns an empty CZValue.
        for (const auto& item : source.m_items) {
            auto value = std::make_unique<CZValue>(CZValue::kObject, source.m_text);
            script.HeapAssign(*value, item && item->m_value ? *item->m_value : CZValue());
            items.push_back(std::make_unique<CZVar>(CString(), value.release()));
        }
        // The old items leave the array before they are released: freeing an object may free
        // the variable that holds the array.
        target.m_items.swap(items);
        for (const auto& item : items)
            if (item && item->m_value && item->m_value->m_kind == CZValue::kObject && item->m_value->m_object)
                script.ReleaseObject(*item->m_value);
        return source;
    }
    // With m_oldValue set, the result is the value from before the assignment. A target of 5
    // assigned 6 returns 5.
    if (m_oldValue) {
        CZValue old = target;
        target.Assign(source);
        return old;
    }
    target.Assign(source);
    return source;
}

// The value expression is evaluated in full here, so its side effects happen again. No watch is
// used.
int32_t CZExprAssign::GetType(CZContext& context) {
    if (!m_target || !m_value) throw CZError(CZError::ZE_UNSPECIFIED);
    CZVar* targetVar = m_target->Lookup(context);
    const CZValue source = m_value->Evaluate(context);
    const CZValue& target = ValueOf(targetVar);
    if (!CZValue::AreAssignable(target, source)) throw CZError(CZError::ZE_UNSPECIFIED, m_target->m_name);
    return target.m_kind;
}

void CZExprAssign::VisitValues(const CZValueVisitor& visit) {
    if (m_target) m_target->VisitValues(visit);
    if (m_value) m_value->VisitValues(visit);
}

// --- array operations ---------------------------------------------------------------------

CZExprArrayOp::CZExprArrayOp(const CZExprArrayOp& other)
    : CZExpr(other),
      m_operation(other.m_operation),
      m_array(CloneChild(other.m_array)),
      m_index(CloneChild(other.m_index)),
      m_value(CloneChild(other.m_value)) {}

CZExpr* CZExprArrayOp::Clone() const { return new CZExprArrayOp(*this); }

void CZExprArrayOp::Serialize(CPSArchive& ar) {
    SerializeInt(ar, m_operation);
    SerializeChild(ar, m_array);
    SerializeChild(ar, m_index);
    SerializeChild(ar, m_value);
}

CZValue CZExprArrayOp::Evaluate(CZContext& context) {
    CZScript::StepGuard step(context.GetScript());
    if (!m_array) throw CZError(CZError::ZE_UNSPECIFIED);
    CZVar* arrayVar = m_array->Lookup(context);
    const CString& name = m_array->m_name;
    if (ValueOf(arrayVar).m_kind != CZValue::kArray) throw CZError(CZError::ZE_INVALID_OBJECT, arrayVar->m_name);

    CZVarWatch watch(arrayVar);
    // -1 means no position is given yet. Append then uses the end of the array.
    int position = -1;
    switch (m_operation) {
    case kInsert:
        if (!m_index) throw CZError(CZError::ZE_UNSPECIFIED, name);
        position = m_index->Evaluate(context).GetInt();
        // Negative insert positions are rejected here. Positions past the end are passed on to
        // InsertArrayItem unchecked.
        if (position < 0) throw CZError(CZError::ZE_INDEX_OUT_OF_RANGE, name);
        [[fallthrough]];
    case kAppend: {
        if (!m_value) throw CZError(CZError::ZE_UNSPECIFIED, name);
        const CZValue value = m_value->Evaluate(context);
        CheckAlive(watch, name);
        CZValue& array = ValueOf(arrayVar);
        // For example, appending to an array of 3 items inserts at position 3.
        if (position < 0) position = array.GetArraySize();
        // The value's kind must equal the element kind exactly, with no conversion.
        if (value.m_kind != array.m_elementKind) throw CZError(CZError::ZE_UNSPECIFIED, name);
        std::unique_ptr<CZValue> item;
        if (array.m_elementKind == CZValue::kObject) {
            if (value.m_text != array.m_text) throw CZError(CZError::ZE_UNSPECIFIED, name);
            // An object item gets its own slot of the array's class, filled through HeapAssign the
            // same way an assignment fills one.
            item = std::make_unique<CZValue>(CZValue::kObject, array.m_text);
            RequireScript(context).HeapAssign(*item, value);
        } else {
            item = std::make_unique<CZValue>(value);
        }
        array.InsertArrayItem(position, new CZVar(CString(), item.release()));
        return CZValue(true);
    }
    case kRemove: {
        if (!m_index) throw CZError(CZError::ZE_UNSPECIFIED, name);
        const int index = m_index->Evaluate(context).GetInt();
        CheckAlive(watch, name);
        CZValue& array = ValueOf(arrayVar);
        // An index outside the array fails, for example index 3 in 3 items.
        if (!array.GetArrayItem(index)) throw CZError(CZError::ZE_INDEX_OUT_OF_RANGE, name);
        // The item leaves the array before its object is released: freeing the object may free
        // the variable that holds the array.
        const bool isObjectArray = array.m_elementKind == CZValue::kObject;
        std::unique_ptr<CZVar> removed = std::move(array.m_items[static_cast<size_t>(index)]);
        array.m_items.erase(array.m_items.begin() + index);
        if (isObjectArray && removed && removed->m_value && removed->m_value->m_kind == CZValue::kObject &&
            removed->m_value->m_object)
            RequireScript(context).ReleaseObject(*removed->m_value);
        return CZValue(true);
    }
    // Count evaluates neither the index nor the value expression.
    case kCount: return CZValue(int32_t{ValueOf(arrayVar).GetArraySize()});
    default: throw CZError(CZError::ZE_UNSPECIFIED, name);
    }
}

// Nothing is evaluated here. Count reports int and every other operation reports bool.
int32_t CZExprArrayOp::GetType(CZContext&) { return m_operation == kCount ? CZValue::kInt : CZValue::kBool; }

void CZExprArrayOp::VisitValues(const CZValueVisitor& visit) {
    if (m_array) m_array->VisitValues(visit);
    if (m_index) m_index->VisitValues(visit);
    if (m_value) m_value->VisitValues(visit);
}

// --- conditional --------------------------------------------------------------------------

CZExprCond::CZExprCond(const CZExprCond& other)
    : CZExpr(other), m_condition(CloneChild(other.m_condition)), m_then(CloneChild(other.m_then)), m_else(CloneChild(other.m_else)) {}

CZExpr* CZExprCond::Clone() const { return new CZExprCond(*this); }

void CZExprCond::Serialize(CPSArchive& ar) {
    SerializeChild(ar, m_condition);
    SerializeChild(ar, m_then);
    SerializeChild(ar, m_else);
}

namespace {

// A missing condition counts as true. A conditional without an else branch fails only when its
// condition is false.
CZExpr* ChooseBranch(CZExprCond& node, CZContext& context) {
    const bool holds = !node.m_condition || !node.m_condition->Evaluate(context).IsFalse();
    CZExpr* branch = holds ? node.m_then.get() : node.m_else.get();
    if (!branch) throw CZError(CZError::ZE_UNSPECIFIED);
    return branch;
}

}  // namespace

CZValue CZExprCond::Evaluate(CZContext& context) {
    CZScript::StepGuard step(context.GetScript());
    return ChooseBranch(*this, context)->Evaluate(context);
}

// The condition is evaluated to choose the branch, so its side effects happen during GetType too.
int32_t CZExprCond::GetType(CZContext& context) { return ChooseBranch(*this, context)->GetType(context); }

void CZExprCond::VisitValues(const CZValueVisitor& visit) {
    if (m_condition) m_condition->VisitValues(visit);
    if (m_then) m_then->VisitValues(visit);
    if (m_else) m_else->VisitValues(visit);
}

// --- operators ----------------------------------------------------------------------------

CZExprOp1::CZExprOp1(const CZExprOp1& other) : CZExpr(other), m_operator(other.m_operator), m_operand(CloneChild(other.m_operand)) {}

CZExpr* CZExprOp1::Clone() const { return new CZExprOp1(*this); }

void CZExprOp1::Serialize(CPSArchive& ar) {
    SerializeInt(ar, m_operator);
    SerializeChild(ar, m_operand);
}

CZValue CZExprOp1::Evaluate(CZContext& context) {
    CZScript::StepGuard step(context.GetScript());
    // Any operator in range other than kNot and kPlus is taken as negation.
    if (m_operator < kNot || m_operator > kMinus) throw CZError(CZError::ZE_UNSPECIFIED, "Wrong operator");
    if (!m_operand) throw CZError(CZError::ZE_UNSPECIFIED);
    CZValue operand = m_operand->Evaluate(context);
    switch (m_operator) {
    case kNot: return CZValue(operand.IsFalse());
    case kPlus: return operand;
    default: return CZValue::OpNegate(operand);
    }
}

int32_t CZExprOp1::GetType(CZContext& context) {
    if (!m_operand) throw CZError(CZError::ZE_UNSPECIFIED);
    return m_operand->GetType(context);
}

void CZExprOp1::VisitValues(const CZValueVisitor& visit) {
    if (m_operand) m_operand->VisitValues(visit);
}

CZExprOp2::CZExprOp2(const CZExprOp2& other)
    : CZExpr(other), m_operator(other.m_operator), m_left(CloneChild(other.m_left)), m_right(CloneChild(other.m_right)) {}

CZExpr* CZExprOp2::Clone() const { return new CZExprOp2(*this); }

void CZExprOp2::Serialize(CPSArchive& ar) {
    SerializeInt(ar, m_operator);
    SerializeChild(ar, m_left);
    SerializeChild(ar, m_right);
}

CZValue CZExprOp2::Evaluate(CZContext& context) {
    using Operation = CZValue (*)(const CZValue&, const CZValue&);
    // The entries follow the operator values from kEqual to kLogicalOr, and the table is indexed
    // by m_operator - kEqual. A new operator needs its entry at the matching place.
    static const Operation operations[] = {
        CZValue::OpEqual,      CZValue::OpNotEqual,   CZValue::OpLess,       CZValue::OpGreater,   CZValue::OpLessEqual,
        CZValue::OpGreaterEqual, CZValue::OpAdd,      CZValue::OpSubtract,   CZValue::OpMultiply,  CZValue::OpDivide,
        CZValue::OpRemainder,  CZValue::OpShiftLeft,  CZValue::OpShiftRight, CZValue::OpBitOr,     CZValue::OpBitXor,
        CZValue::OpBitAnd,     CZValue::OpLogicalAnd, CZValue::OpLogicalOr,
    };
    CZScript::StepGuard step(context.GetScript());
    // This range check keeps the table index in bounds.
    if (m_operator < kEqual || m_operator > kLogicalOr) throw CZError(CZError::ZE_UNSPECIFIED, "Wrong operator");
    if (!m_left || !m_right) throw CZError(CZError::ZE_UNSPECIFIED, "Expression missing for binary operator");
    // Right first, and both always: the logical operators do not short-circuit.
    const CZValue right = m_right->Evaluate(context);
    const CZValue left = m_left->Evaluate(context);
    // The left value is always the first argument, whatever order the two sides were evaluated in.
    return operations[m_operator - kEqual](left, right);
}

// Equal kinds give that kind. Mixing an object or array with any other kind throws. Otherwise,
// kinds above kString count as kString, and the greater kind number wins.
int32_t CZExprOp2::GetType(CZContext& context) {
    if (!m_left || !m_right) throw CZError(CZError::ZE_UNSPECIFIED, "Expression missing for binary operator");
    const int32_t right = m_right->GetType(context);
    const int32_t left = m_left->GetType(context);
    if (left == right) return left;
    if (left == CZValue::kObject || left == CZValue::kArray || right == CZValue::kObject || right == CZValue::kArray)
        throw CZError(CZError::ZE_CONVERSION);
    const int32_t a = left > CZValue::kString ? CZValue::kString : left;
    const int32_t b = right > CZValue::kString ? CZValue::kString : right;
    return a > b ? a : b;
}

void CZExprOp2::VisitValues(const CZValueVisitor& visit) {
    if (m_left) m_left->VisitValues(visit);
    if (m_right) m_right->VisitValues(visit);
}
