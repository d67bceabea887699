// The built-in functions that every function list carries.
#include "script/CZBuiltins.h"
#include "script/CZFuncList.h"

void CZFuncList::RegisterBuiltins() {
    RegisterNumberBuiltins(*this);
    RegisterTextBuiltins(*this);
    RegisterHostBuiltins(*this);
}
