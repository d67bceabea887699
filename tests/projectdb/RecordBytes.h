#pragma once
// Hand-made record bytes for the project model's tests, and one-call writes and reads of a
// record held by value (no object header).
#include <cstdint>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/ColorRGBA.h"

#include "projectdb/FileVersions.h"
#include "tests/persist/ArchiveTestUtil.h"

inline void PrintTo(const CIColorRGBA& c, std::ostream* out) {
    *out << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a);
}

// Hex of an int32, little-endian.
inline std::string I32(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    std::string hex;
    for (int i = 0; i < 4; ++i) hex += ToHex(Bytes{static_cast<uint8_t>(bits >> (8 * i))});
    return hex + " ";
}

inline std::string B(bool value) { return value ? "01 " : "00 "; }

// Hex of a stored string: its byte count, then its bytes.
inline std::string Str(std::string_view text) {
    return I32(static_cast<int32_t>(text.size())) + ToHex(Bytes(text.begin(), text.end())) + " ";
}

// A colour record: kind, reference, four channels as int32.
inline std::string Color(int32_t kind, std::string_view ref, int32_t r, int32_t g, int32_t b, int32_t a) {
    return I32(kind) + Str(ref) + I32(r) + I32(g) + I32(b) + I32(a);
}

template <typename Record>
Bytes WriteRecord(Record& record) {
    return Store([&](CPSArchive& ar) { record.Serialize(ar); }, kFileVersionCurrent);
}

// Reads the record at `version`; true when it read without error and took every byte.
template <typename Record>
bool ReadRecord(Record& record, const Bytes& bytes, int32_t version = kFileVersionCurrent) {
    Loader loader(bytes);
    loader.ar.SetVersion(version);
    record.Serialize(loader.ar);
    if (loader.ar.HasError()) return false;
    uint8_t extra = 0;
    return !loader.ar.Read(&extra, 1);
}

// Written at the current version, read into a fresh record and written again: the same bytes.
template <typename Record>
void ExpectStableRoundTrip(Record& record) {
    const Bytes first = WriteRecord(record);
    Record copy;
    ASSERT_TRUE(ReadRecord(copy, first));
    EXPECT_EQ(ToHex(WriteRecord(copy)), ToHex(first));
}
