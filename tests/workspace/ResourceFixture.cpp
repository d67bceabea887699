/*
 * Builds a project and its files for resource tests. The constructor registers the project
 * classes, creates a project named Shop.twk with the Photos folder and its site/res/Photos/tn
 * directory, and the destructor discards resource backups. Pictures are gradients written in the
 * format their name's extension picks: GIF goes through a local encoder and the rest through the
 * program's image encoders. Helpers read files back as bytes, as SHA-256 hex digests or as decoded
 * images.
 */
#include "tests/workspace/ResourceFixture.h"

#include <sodium.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "imaging/ImageFiles.h"
#include "platform/PathUtil.h"
#include "projectdb/ProjectDbClasses.h"
#include "project/ResourceBackups.h"

namespace {

// GIF89a with a 128-colour palette and 8-bit LZW codes: a clear code before every 100 pixels
// keeps the code width at eight bits, so every code is one byte.
std::string EncodeGif(const CIImageRGBA& image) {
    std::string out = "GIF89a";
    auto word = [&](int value) { out += static_cast<char>(value & 0xFF), out += static_cast<char>((value >> 8) & 0xFF); };
    word(image.GetWidth());
    word(image.GetHeight());
    out += static_cast<char>(0xF6);  // global table of 2^(6+1) entries
    out += '\0', out += '\0';
    // Keeps the top two bits of red and green and the top three of blue. White (255, 255, 255)
    // gives (3<<5)|(3<<3)|7 = 127, whose palette entry below is 255, 255, 252.
    auto index = [](const CIColorRGBA& c) { return ((c.r >> 6) << 5) | ((c.g >> 6) << 3) | (c.b >> 5 >> 0 & 7); };
    for (int i = 0; i < 128; ++i) {
        out += static_cast<char>(((i >> 5) & 3) * 85);
        out += static_cast<char>(((i >> 3) & 3) * 85);
        out += static_cast<char>((i & 7) * 36);
    }
    out += ',';
    word(0), word(0), word(image.GetWidth()), word(image.GetHeight());
    out += '\0';
    out += static_cast<char>(7);  // minimum code size
    std::string codes;
    int run = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            // Code 128 is the clear code for a 7-bit minimum size. After it the table grows from
            // 130 by one per pixel and reaches at most 229 before the next clear, below the 256
            // that would widen codes to nine bits.
            if (run++ % 100 == 0) codes += static_cast<char>(128);
            codes += static_cast<char>(index(image.GetPixel(x, y)));
        }
    // Code 129 ends the image data.
    codes += static_cast<char>(129);
    // GIF data goes in sub-blocks of at most 255 bytes, each led by its length; a zero-length
    // block and the trailer follow.
    for (size_t at = 0; at < codes.size(); at += 255) {
        const std::string block = codes.substr(at, 255);
        out += static_cast<char>(block.size());
        out += block;
    }
    out += '\0';
    out += ';';
    return out;
}

}  // namespace

ResourceFixture::ResourceFixture() {
    // Registers the project classes before the project is constructed.
    RegisterProjectDbClasses();
    m_project = std::make_unique<CCDBProject>(CString(m_temp.Path().c_str()) + "/project/");
    m_project->SetFileName("Shop.twk");
    m_photos = new CCDBResFolder("Photos", "Photos");
    m_project->m_resFolders.emplace_back(m_photos);
    std::filesystem::create_directories(m_temp / "project/site/res/Photos/tn");
}

ResourceFixture::~ResourceFixture() { DiscardResourceBackups(); }

CIImageRGBA ResourceFixture::Gradient(int width, int height) {
    CIImageRGBA image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y, {static_cast<uint8_t>(x * 255 / std::max(1, width - 1)), static_cast<uint8_t>(y * 255 / std::max(1, height - 1)), 64, 255});
    // A white block marks the top-left corner.
    for (int y = 0; y < std::max(1, height / 4); ++y)
        for (int x = 0; x < std::max(1, width / 4); ++x) image.SetPixel(x, y, {255, 255, 255, 255});
    return image;
}

CString ResourceFixture::MakePicture(const std::string& name, int width, int height) {
    const std::string path = m_temp / ("pictures/" + name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const CIImageRGBA image = Gradient(width, height);
    CString lower(name.c_str());
    lower.MakeLower();
    if (lower.Right(4) == ".gif") {
        std::ofstream(path, std::ios::binary) << EncodeGif(image);
        return path.c_str();
    }
    // The encoders choose the format by the lower-case extension; the file keeps its own name.
    const std::string encoded = m_temp / ("encode" + std::string(lower.Mid(lower.ReverseFind('.')).c_str()));
    EXPECT_TRUE(SaveImageFile(encoded.c_str(), image)) << name;
    std::filesystem::rename(encoded, path);
    return path.c_str();
}

CString ResourceFixture::MakeFile(const std::string& name, const std::string& bytes) { return m_temp.Write("files/" + name, bytes).c_str(); }

CString ResourceFixture::InProject(const std::string& relative) const { return (m_temp / ("project/" + relative)).c_str(); }

bool ResourceFixture::Exists(const CString& path) {
    struct stat info {};
    // stat also succeeds for folders, so this returns true for any existing path.
    return ::stat(pathutil::ToFs(path).c_str(), &info) == 0;
}

std::string ResourceFixture::Read(const CString& path) { return ReadWholeFile(pathutil::ToFs(path)); }

std::string ResourceFixture::Sha256(const CString& path) {
    const std::string bytes = Read(path);
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    // Two hex digits per digest byte, plus the terminator that sodium_bin2hex writes.
    char hex[2 * crypto_hash_sha256_BYTES + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

CIImageRGBA ResourceFixture::Load(const CString& path) {
    CIImageRGBA image;
    // On failure the caller gets a default image, whatever the loader left in it.
    if (!LoadImageFile(path, image)) image = CIImageRGBA();
    return image;
}
