#pragma once

#include <optional>
#include <string>
#include <string_view>

// The user's temporary folder: $TMPDIR when it is set and not empty, else /tmp.
std::string TempFolder();

// Creates the file `path` for the user alone (mode 0600) and writes `content` into it. Fails,
// touching nothing, when anything exists at that name, a symbolic link included; a file that
// cannot be written completely is removed.
bool WriteNewFile(const std::string& path, std::string_view content);

// Writes a report into `folder` without trusting what else lives there: a unique name
// "liqXXXXXX.tmp" is created atomically, and the report file is that name with ".html" appended,
// created only when nothing exists at that name (a symbolic link there is not followed), readable
// by the user alone. Returns the report file's path; both files stay, as the opened report needs.
// nullopt when the folder is unusable or the report cannot be written completely; nothing is then
// left behind.
std::optional<std::string> WriteReportFile(const std::string& folder, std::string_view content);
