#include "script/CZStmt.h"

#include "persist/CPSArchive.h"

PS_IMPLEMENT_PERSISTENT(CZStmt)

void CZStmt::Serialize(CPSArchive& ar) {
    if (ar.IsLoading())
        ar >> m_statement;
    else
        ar << m_statement;
}

CZStmt* CZStmt::Clone() const { return new CZStmt(*this); }

void CZStmt::Execute(CZContext&) {}

// Until the block statement exists, a statement that does nothing stands in for an empty block:
// a native function's body is never executed and never stored.
CZStmt* NewEmptyBlock() { return new CZStmt(); }
