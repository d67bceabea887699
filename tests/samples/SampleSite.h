#pragma once
// Builds the site of the sample project (samples/Sample.twk) in a folder of its own, as the
// program's Rebuild all does.
#include <memory>
#include <string>

class CCDBProject;

// The loaded project, its site built in `folder`/site; null when the sample cannot be read or a
// page cannot be written.
std::unique_ptr<CCDBProject> BuildSampleSite(const std::string& folder);
