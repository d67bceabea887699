/*
 * Writes a one-blank placeholder for each document page of a subtree that does not exist yet in
 * the site folder, walking the tree depth first from the given node or from the root.
 */
#include "project/PlaceholderPages.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/PathUtil.h"
#include "projectdb/CCDBProject.h"

void CreatePlaceholderPages(CCDBProject& project, CCDBBase* node) {
    if (!node) node = &project.m_root;
    const CString name = node->GetFilename();
    // A name that is empty or not one plain path segment is skipped, but its children are still
    // visited.
    if (!name.IsEmpty() && pathutil::IsSafePathSegment(name)) {
        // Created new: neither an existing page nor whatever a link there points to is written.
        const std::string path = pathutil::ToFs(project.GetSiteFolder() + name);
        // O_EXCL fails on any existing entry and O_NOFOLLOW refuses a link, so nothing already
        // there is overwritten.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            [[maybe_unused]] const ssize_t written = ::write(fd, " ", 1);
            ::close(fd);
        }
    }
    for (int i = 0; i < node->GetChildCount(); ++i) CreatePlaceholderPages(project, node->GetChild(i));
}
