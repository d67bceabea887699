// The built-in functions that every function list carries.
#include "script/CZFuncList.h"

void CZFuncList::RegisterBuiltins() {
    // No built-ins are defined yet; the list is complete without them.
}
