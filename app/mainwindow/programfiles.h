#pragma once

#include <QString>
#include <string>

// The files that lie beside the program file. They are always looked up in the folder of the
// running executable, never in the working folder, so a file planted where the program happens to
// be started is not what opens.
inline constexpr const char* kConstantsFileName = "qalt57data.csv";
inline constexpr const char* kHelpFileName = "qalt57-help.html";
inline constexpr const char* kSkinFileName = "qalt57.qss";

// The folder of the running program file as the file system names it, byte for byte, without a
// trailing slash (but for the root). The files beside the program are opened by these bytes.
std::string ProgramFolder();
// `name` in the program's folder.
std::string ProgramFile(const char* name);

// The largest style sheet that is read. A sheet restyles a few dozen kinds of control in a few
// kilobytes; a bigger one is not one of ours, and Qt parses a sheet whole on every window.
inline constexpr qint64 kMaxStyleSheetSize = 256 * 1024;

// The style sheet at `path` when it is a regular file of at most kMaxStyleSheetSize bytes in
// UTF-8 that holds more than blanks; else an empty text, and the desktop's look stays. The file
// is opened without blocking, so a FIFO or a device in its place never stops the window.
QString ReadStyleSheet(const std::string& path);
