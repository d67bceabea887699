#pragma once
// Environment variables that a test changes, put back when it ends.
#include <string>
#include <vector>

class CSavedEnvironment {
public:
    explicit CSavedEnvironment(std::vector<std::string> names);
    ~CSavedEnvironment();
    CSavedEnvironment(const CSavedEnvironment&) = delete;
    CSavedEnvironment& operator=(const CSavedEnvironment&) = delete;

private:
    struct Saved { std::string name, value; bool set; };
    std::vector<Saved> m_saved;
};

// A fresh pair of settings hives below `folder` for the life of the object.
class CTestSettingsHives {
public:
    explicit CTestSettingsHives(const std::string& folder);

private:
    CSavedEnvironment m_environment{{"TARNWICK_SETTINGS_DIR"}};
};
