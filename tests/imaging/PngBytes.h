/*
 * Make writes the signature, IHDR, then PLTE and tRNS when extra holds them, one IDAT of
 * compressed scanlines and an empty IEND. AddChunk frames each chunk with its big-endian length
 * and a CRC-32 over type and data. Parse walks that framing back, collecting each chunk's data by
 * type in file order, and takes depth and colour type from the first IHDR.
 */
#pragma once
// Builds PNG files byte by byte with zlib, independent of libpng, and lists the chunks of one.
#include <zlib.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pngbytes {

inline void PutBe32(std::string& out, uint32_t v) {
    // Bytes are written most significant first: 0x0102 becomes 00 00 01 02.
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

inline void AddChunk(std::string& png, const char* type, const std::string& data) {
    PutBe32(png, static_cast<uint32_t>(data.size()));
    // The CRC covers the four type bytes and the data, not the length.
    std::string body = std::string(type, 4) + data;
    png += body;
    PutBe32(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// `scanlines` are the filtered rows as they go into IDAT (filter byte first).
inline std::string Make(uint32_t width, uint32_t height, int depth, int colorType, const std::string& scanlines,
                        const std::map<std::string, std::string>& extra = {}, int interlace = 0) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    PutBe32(ihdr, width);
    PutBe32(ihdr, height);
    ihdr += static_cast<char>(depth);
    ihdr += static_cast<char>(colorType);
    // Compression and filter method are 0, followed by the interlace byte.
    ihdr += '\0';
    ihdr += '\0';
    ihdr += static_cast<char>(interlace);
    AddChunk(png, "IHDR", ihdr);
    // PLTE is always written before tRNS, whatever order the map holds; other keys in extra are
    // not written.
    for (const char* type : {"PLTE", "tRNS"}) {
        auto it = extra.find(type);
        if (it != extra.end()) AddChunk(png, type, it->second);
    }
    // compressBound gives the worst-case size; compress lowers size to the bytes actually written,
    // and resize trims the rest.
    uLongf size = compressBound(static_cast<uLong>(scanlines.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(scanlines.data()),
             static_cast<uLong>(scanlines.size()));
    packed.resize(size);
    AddChunk(png, "IDAT", packed);
    AddChunk(png, "IEND", "");
    return png;
}

struct Chunks {
    int colorType = -1;
    int depth = -1;
    std::map<std::string, std::vector<std::string>> byType;
    bool Has(const std::string& type) const { return byType.count(type) != 0; }
    // at throws std::out_of_range for a type that is absent, so callers check Has first.
    const std::string& First(const std::string& type) const { return byType.at(type).front(); }
};

inline uint32_t GetBe32(const std::string& s, size_t at) {
    // Each char goes through uint8_t so bytes of 0x80 and above are not sign-extended.
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) | (uint32_t(uint8_t(s[at + 2])) << 8) |
           uint32_t(uint8_t(s[at + 3]));
}

inline Chunks Parse(const std::string& png) {
    Chunks result;
    // Without the signature, the result has no chunks and depth and colorType stay −1.
    if (png.size() < 8 || png.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0) return result;
    // Each chunk needs 12 framing bytes (length, type, CRC); a chunk whose length runs past the
    // end stops the walk, and CRCs are not checked.
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = GetBe32(png, at);
        if (at + 12 + length > png.size()) break;
        const std::string type = png.substr(at + 4, 4);
        result.byType[type].push_back(png.substr(at + 8, length));
        at += 12 + length;
    }
    if (result.Has("IHDR")) {
        // Depth and colour type are IHDR data bytes 8 and 9, right after width and height.
        result.depth = uint8_t(result.First("IHDR")[8]);
        result.colorType = uint8_t(result.First("IHDR")[9]);
    }
    return result;
}

}  // namespace pngbytes
