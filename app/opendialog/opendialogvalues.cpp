#include "app/opendialog/opendialogvalues.h"

#include "platform/regfunctions.h"

namespace {

// A remembered folder is an absolute path; anything else stored there reads as its default, so
// the list never depends on the program's working folder.
std::string ReadFolder(const platform::RegistryKey& key, const char* name,
                       const std::string& defaultFolder) {
    std::string folder;
    platform::ReadRegString(folder, key, name, defaultFolder);
    return folder.empty() || folder.front() == '/' ? folder : defaultFolder;
}

}  // namespace

RememberedFolders ReadRememberedFolders(std::uint32_t openDirTypeDefault) {
    RememberedFolders folders;
    folders.openDirType = openDirTypeDefault;
    // Reading needs no key of its own: a missing key gives the defaults.
    const auto key = platform::RegistryKey::Open(platform::HKEY_CURRENT_USER, kDataSystemKey);
    if (!key)
        return folders;
    folders.openDirType = platform::ReadRegDword(*key, "OpenDirType", openDirTypeDefault);
    folders.lastOpenPath1 = ReadFolder(*key, "LastOpenPath1", "");
    folders.lastOpenPath2 = ReadFolder(*key, "LastOpenPath2", "");
    return folders;
}

void WriteOpenDialogValues(const RememberedFolders& folders, std::uint32_t multiSelectMode) {
    const auto key = platform::RegistryKey::Create(platform::HKEY_CURRENT_USER, kDataSystemKey);
    if (!key)
        return;
    platform::WriteRegString(*key, "LastOpenPath1", folders.lastOpenPath1);
    platform::WriteRegString(*key, "LastOpenPath2", folders.lastOpenPath2);
    platform::WriteRegDword(*key, "MultiSelectMode", multiSelectMode);
    platform::WriteRegDword(*key, "OpenDirType", folders.openDirType);
}

std::string ReadDataFolder() {
    const std::string root = "/";
    const auto key = platform::RegistryKey::Open(platform::HKEY_LOCAL_MACHINE, kDataSystemKey);
    return key ? ReadFolder(*key, "OpenPath", root) : root;
}
