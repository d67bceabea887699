#pragma once
// The base of every statement node. A plain statement does nothing; the statement kinds derive
// from it and override Execute.
#include <cstdint>

#include "persist/CPSFactory.h"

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

    int32_t m_statement = 0;  // stored and copied, read by nothing
};

// The body that a native function carries: an empty statement block.
CZStmt* NewEmptyBlock();
