#pragma once
// Hex helpers and one-call writers/readers over memory streams for the archive tests.
#include <cctype>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "persist/CPSArchive.h"
#include "persist/CPSStreamMemory.h"

using Bytes = std::vector<uint8_t>;

// For readable test failures.
inline void PrintTo(PSError error, std::ostream* out) {
    static const char* const names[] = {"None", "EndOfData", "BadCount", "BadObjectIndex", "BadClassIndex", "UnknownClass",
                                        "OwnedBackReference", "WrongClass", "BadTime", "TooDeep", "WriteFailed", "WrongDirection"};
    *out << names[static_cast<int>(error)];
}

// Hex digits; blanks between them are ignored.
inline Bytes FromHex(std::string_view hex) {
    Bytes bytes;
    std::string digits;
    for (char c : hex)
        if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    for (size_t i = 0; i + 1 < digits.size(); i += 2) bytes.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

inline std::string ToHex(const Bytes& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (uint8_t b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

inline std::string ToHex(std::string_view hex) { return ToHex(FromHex(hex)); }

// The bytes that `write` stores, flushed.
inline Bytes Store(const std::function<void(CPSArchive&)>& write, int32_t version = CPSArchive::kVersion1_0) {
    CPSStreamMemory stream;
    stream.Open(false);
    {
        CPSArchive ar(stream);
        ar.SetVersion(version);
        write(ar);
        ar.Flush();
    }
    return stream.GetBuffer();
}

// A memory stream opened for loading over `bytes`, with an archive on it.
struct Loader {
    explicit Loader(const Bytes& bytes) : ar((stream.SetBuffer(bytes), stream.Open(true), stream)) {}
    explicit Loader(std::string_view hex) : Loader(FromHex(hex)) {}
    CPSStreamMemory stream;
    CPSArchive ar;
};
