#include "tests/support/ProgramRegistrations.h"

// Layout files are read through the persistent classes, as the program registers them at start.
namespace {

[[maybe_unused]] testing::Environment* const g_registrations =
    testing::AddGlobalTestEnvironment(new CProgramRegistrations);

}  // namespace
