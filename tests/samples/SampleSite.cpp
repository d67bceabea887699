/*
 * Builds the sample site for tests. It registers the project, script and image classes, copies
 * samples/Sample.twk from the source tree into the given folder, loads it as a project rooted
 * there and renders every page.
 */
#include "tests/samples/SampleSite.h"

#include <filesystem>

#include "imaging/GreImageCache.h"
#include "platform/PathUtil.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/ProjectDbClasses.h"
#include "render/page/CREHRE.h"
#include "script/ScriptClasses.h"

std::unique_ptr<CCDBProject> BuildSampleSite(const std::string& folder) {
    RegisterProjectDbClasses();
    RegisterScriptClasses();
    RegisterGreImageCache();
    const std::string path = folder + "/Sample.twk";
    std::filesystem::copy_file(TARNWICK_SOURCE_DIR "/samples/Sample.twk", path, std::filesystem::copy_options::overwrite_existing);
    auto project = std::make_unique<CCDBProject>(pathutil::FromFs(folder + "/"));
    if (!project->Load(pathutil::FromFs(path))) return nullptr;
    CREHRE renderer(project.get(), CREHRE::kOutput);
    // A render that reports success but lists failed pages still returns null.
    if (!renderer.RenderAll(nullptr) || !renderer.GetFailedPages().empty()) return nullptr;
    return project;
}
