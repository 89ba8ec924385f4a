#pragma once

#include <cstdint>
#include <string>

// The open-chromatogram dialog's values under the chromatography data system's own key,
// Software\Zandrix\Velmora: the remembered folders per user, the data folder machine-wide.

inline constexpr const char* kDataSystemKey = "Software\\Zandrix\\Velmora";

// The folder choice of the current user.
struct RememberedFolders {
    std::uint32_t openDirType = 0;  // non-zero: the whole file system
    std::string lastOpenPath1;      // folder of the whole-file-system mode
    std::string lastOpenPath2;      // folder of the data-folder mode
};

// Reads OpenDirType, LastOpenPath1 and LastOpenPath2 of the current user. A missing key, a value
// of another type, or a folder that is not an absolute path gives the defaults
// (`openDirTypeDefault`, empty folders).
RememberedFolders ReadRememberedFolders(std::uint32_t openDirTypeDefault);

// Writes LastOpenPath1, LastOpenPath2, MultiSelectMode and OpenDirType, in this order and in one
// write of the registry file, creating the current user's key when missing. False when the file
// could not be written; `error`, when given, then gets the system's error number of the failure
// (else 0).
bool WriteOpenDialogValues(const RememberedFolders& folders, std::uint32_t multiSelectMode,
                           int* error = nullptr);

// The data folder of the chromatography data system: OpenPath of the machine-wide key, "/" when
// missing, of another type or not an absolute path.
std::string ReadDataFolder();
