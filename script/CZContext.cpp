/*
 * Reaches the function list through the context's script, if there is one.
 */
#include "script/CZContext.h"

#include "script/CZScript.h"

CZFuncList* CZContext::GetFuncList() const { return m_script ? m_script->GetFuncList() : nullptr; }
