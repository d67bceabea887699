// The `launch` program: the start that desktop shortcuts use instead of the main program.
#include <string>
#include <vector>

#include "launcher/LaunchApp.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    CLaunchApp app(std::move(arguments));
    return app.InitInstance() ? 0 : 1;
}
