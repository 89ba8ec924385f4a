#include "app/opendialog/opendialogvalues.h"

#include "platform/regfunctions.h"
#include "platform/registry.h"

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

bool WriteOpenDialogValues(const RememberedFolders& folders, std::uint32_t multiSelectMode,
                           int* error) {
    // One write: a failure is one answer, and the four values never reach the file in part.
    platform::RegistryBatch batch;
    const auto key = platform::RegistryKey::Create(platform::HKEY_CURRENT_USER, kDataSystemKey);
    if (key) {
        platform::WriteRegString(*key, "LastOpenPath1", folders.lastOpenPath1);
        platform::WriteRegString(*key, "LastOpenPath2", folders.lastOpenPath2);
        platform::WriteRegDword(*key, "MultiSelectMode", multiSelectMode);
        platform::WriteRegDword(*key, "OpenDirType", folders.openDirType);
    }
    return batch.Commit(error);
}

std::string ReadDataFolder() {
    const std::string root = "/";
    const auto key = platform::RegistryKey::Open(platform::HKEY_LOCAL_MACHINE, kDataSystemKey);
    return key ? ReadFolder(*key, "OpenPath", root) : root;
}
