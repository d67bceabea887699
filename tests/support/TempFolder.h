#pragma once
// A fresh folder for one test, removed with everything in it at the end.
#include <string>

class TempFolder {
public:
    // Mode 0755 so that an unprivileged child (see Unprivileged.h) can reach it.
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }
    // Writes `bytes` to a file below the folder (creating parent folders) and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    // Every entry below the folder, relative, sorted.
    std::string ListEntries() const;

private:
    std::string m_path;
};

std::string ReadWholeFile(const std::string& path);
