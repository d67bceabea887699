#pragma once
// The golden project: one site that uses every editor key and component feature the page
// renderer knows, made through the project API with a fixed clock, fixed identifiers and a
// seeded generator, so that its build is the same byte for byte on every run.
#include <memory>
#include <string>

#include "tests/projectdb/TimeZone.h"

class CCDBProject;

namespace golden {

// Fixes the clock, the GUID source, the time zone and the generator for its lifetime.
class DeterministicRun {
public:
    DeterministicRun();
    ~DeterministicRun();
    DeterministicRun(const DeterministicRun&) = delete;
    DeterministicRun& operator=(const DeterministicRun&) = delete;

private:
    CScopedTimeZone m_zone{"UTC"};
};

// The project in `folder`, with its resource files written there.
std::unique_ptr<CCDBProject> BuildGoldenProject(const std::string& folder);

}  // namespace golden
