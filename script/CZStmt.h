#pragma once
// Statement nodes. A plain statement does nothing; the statement kinds derive from it and
// override Execute. Every node owns its children; executing a tree changes nothing in it, so one
// tree serves any number of runs, recursive ones included.
#include <cstdint>
#include <memory>
#include <vector>

#include "persist/CPSFactory.h"
#include "script/CZExpr.h"
#include "script/CZScope.h"

class CZContext;

class CZStmt : public CPSBase {
    PS_DECLARE_PERSISTENT(CZStmt)
public:
    CZStmt() = default;
    CZStmt(const CZStmt& other) = default;
    CZStmt& operator=(const CZStmt&) = delete;
    ~CZStmt() override = default;

    void Serialize(CPSArchive& ar) override;
    virtual CZStmt* Clone() const;
    // Leaves early by throwing CZReturn; errors are CZError.
    virtual void Execute(CZContext& context);
    virtual void VisitValues(const CZValueVisitor& visit);

    int32_t m_statement = 0;  // stored and copied, read by nothing
};

// A list of statements with its own local variables, made afresh from the template on every run.
class CZStmtBlock : public CZStmt {
    PS_DECLARE_PERSISTENT(CZStmtBlock)
public:
    CZStmtBlock();
    CZStmtBlock(const CZStmtBlock& other);

    void Serialize(CPSArchive& ar) override;
    CZStmt* Clone() const override;
    void Execute(CZContext& context) override;
    void VisitValues(const CZValueVisitor& visit) override;

    std::vector<std::unique_ptr<CZStmt>> m_statements;
    std::unique_ptr<CZScope> m_locals;  // the template; its parent is always null
};

class CZStmtBreak : public CZStmt {
    PS_DECLARE_PERSISTENT(CZStmtBreak)
public:
    CZStmtBreak() = default;
    CZStmtBreak(const CZStmtBreak& other) = default;
    CZStmt* Clone() const override;
    void Execute(CZContext& context) override;
};

class CZStmtContinue : public CZStmt {
    PS_DECLARE_PERSISTENT(CZStmtContinue)
public:
    CZStmtContinue() = default;
    CZStmtContinue(const CZStmtContinue& other) = default;
    CZStmt* Clone() const override;
    void Execute(CZContext& context) override;
};

class CZStmtExpr : public CZStmt {
    PS_DECLARE_PERSISTENT(CZStmtExpr)
public:
    CZStmtExpr() = default;
    explicit CZStmtExpr(CZExpr* expr) : m_expr(expr) {}
    CZStmtExpr(const CZStmtExpr& other);

    void Serialize(CPSArchive& ar) override;
    CZStmt* Clone() const override;
    void Execute(CZContext& context) override;
    void VisitValues(const CZValueVisitor& visit) override;

    std::unique_ptr<CZExpr> m_expr;
};

class CZStmtIf : public CZStmt {
    PS_DECLARE_PERSISTENT(CZStmtIf)
public:
    CZStmtIf() = default;
    CZStmtIf(CZExpr* condition, CZStmt* thenStmt, CZStmt* elseStmt = nullptr)
        : m_condition(condition), m_then(thenStmt), m_else(elseStmt) {}
    CZStmtIf(const CZStmtIf& other);

    void Serialize(CPSArchive& ar) override;
    CZStmt* Clone() const override;
    void Execute(CZContext& context) override;
    void VisitValues(const CZValueVisitor& visit) override;

    std::unique_ptr<CZExpr> m_condition;
    std::unique_ptr<CZStmt> m_then;
    std::unique_ptr<CZStmt> m_else;
};

class CZStmtDoWhile : public CZStmt {
    PS_DECLARE_PERSISTENT(CZStmtDoWhile)
public:
    CZStmtDoWhile() = default;
    CZStmtDoWhile(CZStmt* body, CZExpr* condition) : m_body(body), m_condition(condition) {}
    CZStmtDoWhile(const CZStmtDoWhile& other);

    void Serialize(CPSArchive& ar) override;
    CZStmt* Clone() const override;
    void Execute(CZContext& context) override;
    void VisitValues(const CZValueVisitor& visit) override;

    std::unique_ptr<CZStmt> m_body;
    std::unique_ptr<CZExpr> m_condition;  // absent: the body runs once
};

class CZStmtFor : public CZStmt {
    PS_DECLARE_PERSISTENT(CZStmtFor)
public:
    CZStmtFor() = default;
    CZStmtFor(CZExpr* init, CZExpr* condition, CZExpr* step, CZStmt* body)
        : m_init(init), m_condition(condition), m_step(step), m_body(body) {}
    CZStmtFor(const CZStmtFor& other);

    void Serialize(CPSArchive& ar) override;
    CZStmt* Clone() const override;
    void Execute(CZContext& context) override;
    void VisitValues(const CZValueVisitor& visit) override;

    std::unique_ptr<CZExpr> m_init;
    std::unique_ptr<CZExpr> m_condition;  // absent counts as true
    std::unique_ptr<CZExpr> m_step;
    std::unique_ptr<CZStmt> m_body;
};

class CZStmtReturn : public CZStmt {
    PS_DECLARE_PERSISTENT(CZStmtReturn)
public:
    CZStmtReturn() = default;
    explicit CZStmtReturn(CZExpr* expr) : m_expr(expr) {}
    CZStmtReturn(const CZStmtReturn& other);

    void Serialize(CPSArchive& ar) override;
    CZStmt* Clone() const override;
    void Execute(CZContext& context) override;
    void VisitValues(const CZValueVisitor& visit) override;

    std::unique_ptr<CZExpr> m_expr;
};

// One case of a switch: a constant, or a range when the upper value is present.
class CZCase : public CPSBase {
    PS_DECLARE_PERSISTENT(CZCase)
public:
    CZCase() = default;
    CZCase(CZValue* value, CZValue* upper, CZStmt* statement) : m_value(value), m_upper(upper), m_statement(statement) {}
    CZCase(const CZCase& other);
    CZCase& operator=(const CZCase&) = delete;
    ~CZCase() override;

    void Serialize(CPSArchive& ar) override;
    virtual CZCase* Clone() const;
    bool Matches(const CZValue& selector) const;
    void VisitValues(const CZValueVisitor& visit);

    std::unique_ptr<CZValue> m_value;
    std::unique_ptr<CZValue> m_upper;
    std::unique_ptr<CZStmt> m_statement;
};

// Runs every matching case in stored order; the default only when none matched.
class CZStmtSwitch : public CZStmt {
    PS_DECLARE_PERSISTENT(CZStmtSwitch)
public:
    CZStmtSwitch() = default;
    CZStmtSwitch(CZExpr* selector, CZStmt* defaultStmt) : m_selector(selector), m_default(defaultStmt) {}
    CZStmtSwitch(const CZStmtSwitch& other);

    void Serialize(CPSArchive& ar) override;
    CZStmt* Clone() const override;
    void Execute(CZContext& context) override;
    void VisitValues(const CZValueVisitor& visit) override;

    std::unique_ptr<CZExpr> m_selector;
    std::unique_ptr<CZStmt> m_default;
    std::vector<std::unique_ptr<CZCase>> m_cases;
};

// The body that a native function carries: an empty statement block.
CZStmt* NewEmptyBlock();
