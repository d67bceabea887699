#pragma once
// Registers the script engine's persistent classes; called once by main and by the tests
// before the first archive is read.
void RegisterScriptClasses();
