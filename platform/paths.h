#pragma once

#include <string>

namespace platform {

// `folder` and `name` joined by one "/"; the empty folder is the root.
std::string JoinFolderPath(const std::string& folder, const std::string& name);

}  // namespace platform
