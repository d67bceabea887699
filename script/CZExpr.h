#pragma once
// Expression nodes: constants, variable references, assignments, array operations, conditional
// expressions, operators, calls and object creation. Each node owns its children; evaluating a
// node changes nothing in the tree.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "persist/CPSFactory.h"
#include "platform/CString.h"
#include "script/CZValue.h"

class CZContext;
class CZVar;

// Called for every value that a tree holds (constants, local templates), e.g. to check which
// objects the values refer to after reading.
using CZValueVisitor = std::function<void(CZValue&)>;

class CZExpr : public CPSBase {
    PS_DECLARE_PERSISTENT(CZExpr)
public:
    CZExpr() = default;
    CZExpr(const CZExpr& other) = default;
    CZExpr& operator=(const CZExpr&) = delete;
    ~CZExpr() override = default;

    void Serialize(CPSArchive& ar) override;
    virtual CZExpr* Clone() const;
    // A new value that the caller owns. The base yields the int 0.
    virtual CZValue Evaluate(CZContext& context);
    // The kind that the node reports for itself; evaluation never asks it.
    virtual int32_t GetType(CZContext& context);
    virtual void VisitValues(const CZValueVisitor& visit);
};

// The argument list of a call.
class CZExprList : public CPSBase {
    PS_DECLARE_PERSISTENT(CZExprList)
public:
    CZExprList() = default;
    CZExprList(const CZExprList& other);
    CZExprList& operator=(const CZExprList&) = delete;
    ~CZExprList() override;

    void Serialize(CPSArchive& ar) override;
    virtual CZExprList* Clone() const;
    void VisitValues(const CZValueVisitor& visit);

    std::vector<std::unique_ptr<CZExpr>> m_args;
};

class CZExprValue : public CZExpr {
    PS_DECLARE_PERSISTENT(CZExprValue)
public:
    CZExprValue() = default;
    explicit CZExprValue(CZValue* value) : m_value(value) {}
    CZExprValue(const CZExprValue& other);

    void Serialize(CPSArchive& ar) override;
    CZExpr* Clone() const override;
    CZValue Evaluate(CZContext& context) override;
    int32_t GetType(CZContext& context) override;
    void VisitValues(const CZValueVisitor& visit) override;

    std::unique_ptr<CZValue> m_value;
};

// A variable reference: a name, optionally indexed, optionally followed by a member step.
class CZExprVar : public CZExpr {
    PS_DECLARE_PERSISTENT(CZExprVar)
public:
    CZExprVar() = default;
    CZExprVar(const CString& name, CZExprVar* member = nullptr, CZExpr* index = nullptr)
        : m_name(name), m_member(member), m_index(index) {}
    CZExprVar(const CZExprVar& other);

    void Serialize(CPSArchive& ar) override;
    CZExpr* Clone() const override;
    CZValue Evaluate(CZContext& context) override;
    int32_t GetType(CZContext& context) override;
    void VisitValues(const CZValueVisitor& visit) override;
    // The variable itself that the reference denotes.
    CZVar* Lookup(CZContext& context);

    CString m_name;
    std::unique_ptr<CZExprVar> m_member;
    std::unique_ptr<CZExpr> m_index;
};

class CZExprAssign : public CZExpr {
    PS_DECLARE_PERSISTENT(CZExprAssign)
public:
    CZExprAssign() = default;
    CZExprAssign(CZExprVar* target, CZExpr* value, bool oldValue = false)
        : m_target(target), m_value(value), m_oldValue(oldValue) {}
    CZExprAssign(const CZExprAssign& other);

    void Serialize(CPSArchive& ar) override;
    CZExpr* Clone() const override;
    CZValue Evaluate(CZContext& context) override;
    int32_t GetType(CZContext& context) override;
    void VisitValues(const CZValueVisitor& visit) override;

    CString m_text;  // stored and copied, not used
    std::unique_ptr<CZExprVar> m_target;
    std::unique_ptr<CZExpr> m_value;
    bool m_oldValue = false;  // yield the value the target held before
};

class CZExprArrayOp : public CZExpr {
    PS_DECLARE_PERSISTENT(CZExprArrayOp)
public:
    enum : int32_t { kInsert = 1, kAppend = 2, kRemove = 3, kCount = 4 };

    CZExprArrayOp() = default;
    CZExprArrayOp(int32_t operation, CZExprVar* array, CZExpr* index = nullptr, CZExpr* value = nullptr)
        : m_operation(operation), m_array(array), m_index(index), m_value(value) {}
    CZExprArrayOp(const CZExprArrayOp& other);

    void Serialize(CPSArchive& ar) override;
    CZExpr* Clone() const override;
    CZValue Evaluate(CZContext& context) override;
    int32_t GetType(CZContext& context) override;
    void VisitValues(const CZValueVisitor& visit) override;

    int32_t m_operation = 0;
    std::unique_ptr<CZExprVar> m_array;
    std::unique_ptr<CZExpr> m_index;
    std::unique_ptr<CZExpr> m_value;
};

class CZExprCond : public CZExpr {
    PS_DECLARE_PERSISTENT(CZExprCond)
public:
    CZExprCond() = default;
    CZExprCond(CZExpr* condition, CZExpr* thenExpr, CZExpr* elseExpr)
        : m_condition(condition), m_then(thenExpr), m_else(elseExpr) {}
    CZExprCond(const CZExprCond& other);

    void Serialize(CPSArchive& ar) override;
    CZExpr* Clone() const override;
    CZValue Evaluate(CZContext& context) override;
    int32_t GetType(CZContext& context) override;
    void VisitValues(const CZValueVisitor& visit) override;

    std::unique_ptr<CZExpr> m_condition;  // absent counts as true
    std::unique_ptr<CZExpr> m_then;
    std::unique_ptr<CZExpr> m_else;
};

class CZExprOp1 : public CZExpr {
    PS_DECLARE_PERSISTENT(CZExprOp1)
public:
    enum : int32_t { kNot = 1, kPlus = 2, kMinus = 3 };

    CZExprOp1() = default;
    CZExprOp1(int32_t op, CZExpr* operand) : m_operator(op), m_operand(operand) {}
    CZExprOp1(const CZExprOp1& other);

    void Serialize(CPSArchive& ar) override;
    CZExpr* Clone() const override;
    CZValue Evaluate(CZContext& context) override;
    int32_t GetType(CZContext& context) override;
    void VisitValues(const CZValueVisitor& visit) override;

    int32_t m_operator = 0;
    std::unique_ptr<CZExpr> m_operand;
};

class CZExprOp2 : public CZExpr {
    PS_DECLARE_PERSISTENT(CZExprOp2)
public:
    enum : int32_t {
        kEqual = 1, kNotEqual, kLess, kGreater, kLessEqual, kGreaterEqual, kAdd, kSubtract, kMultiply,
        kDivide, kRemainder, kShiftLeft, kShiftRight, kBitOr, kBitXor, kBitAnd, kLogicalAnd, kLogicalOr,
    };

    CZExprOp2() = default;
    CZExprOp2(int32_t op, CZExpr* left, CZExpr* right) : m_operator(op), m_left(left), m_right(right) {}
    CZExprOp2(const CZExprOp2& other);

    void Serialize(CPSArchive& ar) override;
    CZExpr* Clone() const override;
    // Right operand first, then the left; both always.
    CZValue Evaluate(CZContext& context) override;
    int32_t GetType(CZContext& context) override;
    void VisitValues(const CZValueVisitor& visit) override;

    int32_t m_operator = 0;
    std::unique_ptr<CZExpr> m_left;
    std::unique_ptr<CZExpr> m_right;
};

// A call of a function, or of a method when there is a selector.
class CZExprFunc : public CZExpr {
    PS_DECLARE_PERSISTENT(CZExprFunc)
public:
    CZExprFunc() = default;
    CZExprFunc(const CString& name, CZExprList* args = nullptr, CZExprVar* selector = nullptr)
        : m_name(name), m_args(args), m_selector(selector) {}
    CZExprFunc(const CZExprFunc& other);

    void Serialize(CPSArchive& ar) override;
    CZExpr* Clone() const override;
    CZValue Evaluate(CZContext& context) override;
    int32_t GetType(CZContext& context) override;
    void VisitValues(const CZValueVisitor& visit) override;

    CString m_name;
    std::unique_ptr<CZExprList> m_args;
    std::unique_ptr<CZExprVar> m_selector;
};

// A new object of a class, or a copy of the object that the source refers to.
class CZExprNew : public CZExpr {
    PS_DECLARE_PERSISTENT(CZExprNew)
public:
    CZExprNew() = default;
    explicit CZExprNew(const CString& className, CZExprVar* source = nullptr) : m_className(className), m_source(source) {}
    CZExprNew(const CZExprNew& other);

    void Serialize(CPSArchive& ar) override;
    CZExpr* Clone() const override;
    CZValue Evaluate(CZContext& context) override;
    int32_t GetType(CZContext& context) override;
    void VisitValues(const CZValueVisitor& visit) override;

    CString m_className;
    std::unique_ptr<CZExprVar> m_source;
};
