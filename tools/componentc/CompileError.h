#pragma once
// Errors of the component compiler, with the place in the source they refer to.
#include <string>

// Where a token starts.
struct SourcePlace {
    int file = 0;  // index into the compilation's list of source files
    int line = 1;
    int column = 1;  // counted in bytes
};

// Thrown inside the compiler; the compilation turns it into a CompileError.
struct ScriptFault {
    SourcePlace place;
    std::string message;
};

// What the compilation reports.
struct CompileError {
    std::string file;
    int line = 0;  // 0 when the error has no place in a source (an unreadable file)
    int column = 0;
    std::string message;

    // "file:line:column: message", or "file: message" without a place.
    std::string Format() const;
};
