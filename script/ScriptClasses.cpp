/*
 * Registers each persistent type of the script engine (variables, values, attribute sets, classes,
 * functions, scopes, statements and expressions) with the persist factory. CZAttr and its two
 * subclasses are registered separately, since each declares its own persistence. The order of the
 * calls carries no meaning here.
 */
#include "script/ScriptClasses.h"

#include "persist/CPSFactory.h"
#include "script/CZClass.h"
#include "script/CZExpr.h"
#include "script/CZFunc.h"
#include "script/CZFuncList.h"
#include "script/CZScope.h"
#include "script/CZScript.h"
#include "script/CZStmt.h"
#include "script/CZValue.h"
#include "script/CZVar.h"
#include "script/CZVarList.h"

void RegisterScriptClasses() {
    RegisterPersistent<CZVar>();
    RegisterPersistent<CZScript>();
    RegisterPersistent<CZValue>();
    RegisterPersistent<CZClass>();
    RegisterPersistent<CZVarList>();
    RegisterPersistent<CZAttrVar>();
    RegisterPersistent<CZFuncList>();
    RegisterPersistent<CZScope>();
    RegisterPersistent<CZAttrClass>();
    RegisterPersistent<CZAttr>();
    RegisterPersistent<CZFunc>();
    RegisterPersistent<CZStmtBlock>();
    RegisterPersistent<CZStmt>();
    RegisterPersistent<CZStmtBreak>();
    RegisterPersistent<CZStmtContinue>();
    RegisterPersistent<CZStmtDoWhile>();
    RegisterPersistent<CZStmtExpr>();
    RegisterPersistent<CZStmtFor>();
    RegisterPersistent<CZStmtIf>();
    RegisterPersistent<CZStmtReturn>();
    RegisterPersistent<CZStmtSwitch>();
    RegisterPersistent<CZExpr>();
    RegisterPersistent<CZCase>();
    RegisterPersistent<CZExprArrayOp>();
    RegisterPersistent<CZExprAssign>();
    RegisterPersistent<CZExprCond>();
    RegisterPersistent<CZExprFunc>();
    RegisterPersistent<CZExprList>();
    RegisterPersistent<CZExprNew>();
    RegisterPersistent<CZExprOp1>();
    RegisterPersistent<CZExprOp2>();
    RegisterPersistent<CZExprValue>();
    RegisterPersistent<CZExprVar>();
}
