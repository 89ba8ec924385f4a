/*
 * Adds a slash only when the folder does not already end in one.
 */
#include "platform/paths.h"

namespace platform {

std::string JoinFolderPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') {
        return folder + name;
    }
    return folder + '/' + name;
}

}  // namespace platform
