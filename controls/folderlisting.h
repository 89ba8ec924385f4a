#pragma once

#include <string>
#include <vector>

// The file-system side of the folder tree. Paths and names are the file system's own bytes
// (not necessarily valid UTF-8), so a path read here names the same folder when handed back;
// they read as platform::FileNameText decodes them.

// A folder held open, so that a folder below it is reached by its name alone: walking down a
// deep path then costs one step a level, where opening each folder by its full path would walk
// the whole path again every time.
class OpenedFolder {
public:
    OpenedFolder() = default;
    // The folder `path` (the empty path is the root); not open when it is no folder.
    explicit OpenedFolder(const std::string& path);
    ~OpenedFolder();
    OpenedFolder(OpenedFolder&& other) noexcept;
    OpenedFolder& operator=(OpenedFolder&& other) noexcept;
    OpenedFolder(const OpenedFolder&) = delete;
    OpenedFolder& operator=(const OpenedFolder&) = delete;

    // The sub-folder `name` (a link to a folder is followed); not open when this one is not or
    // when there is no such folder.
    OpenedFolder Sub(const std::string& name) const;
    // The names of the sub-folders (symbolic links to folders included), ordered with the Latin
    // letters of their text folded and every other character by its Windows-1251 value; names
    // that compare equal keep the order of the directory. One read of one directory, nothing
    // below it, so a link loop costs one read per expansion. A folder that cannot be read has
    // none.
    std::vector<std::string> SubFolderNames() const;

private:
    int fd_ = -1;
};

// The sub-folders of the folder `folder`, as OpenedFolder::SubFolderNames gives them.
std::vector<std::string> ReadSubFolderNames(const std::string& folder);

// Whether `path` names an existing folder, each component matched exactly or, failing that,
// case-insensitively as the tree matches its items.
bool FolderExistsIgnoringCase(const std::string& path);

// The folder `path` as it is named on disk, each component matched as FolderExistsIgnoringCase
// matches it; empty when there is no such folder.
std::string ResolveFolderIgnoringCase(const std::string& path);
