#pragma once

#include <string>
#include <vector>

// The file-system side of the folder tree. Paths and names are the file system's own bytes
// (not necessarily valid UTF-8), so a path read here names the same folder when handed back.

// A file name as text (UTF-8): the name itself when it is valid UTF-8, else its bytes read as
// Windows-1251, where every byte is a character, so that no two names read alike.
std::string FileNameText(const std::string& name);

// The names of the sub-folders of `folder` (symbolic links to folders included), ordered with
// the Latin letters of their text folded and every other character by its Windows-1251 value;
// names that
// compare equal keep the order of the directory. One read of one directory, nothing below it,
// so a link loop costs one read per expansion. A folder that cannot be read has none.
std::vector<std::string> ReadSubFolderNames(const std::string& folder);

// Whether `path` names an existing folder, each component matched exactly or, failing that,
// case-insensitively as the tree matches its items.
bool FolderExistsIgnoringCase(const std::string& path);

// The folder `path` as it is named on disk, each component matched as FolderExistsIgnoringCase
// matches it; empty when there is no such folder.
std::string ResolveFolderIgnoringCase(const std::string& path);
