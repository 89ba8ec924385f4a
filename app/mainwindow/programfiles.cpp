#include "app/mainwindow/programfiles.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

#include "platform/paths.h"
#include "platform/regularfile.h"

namespace {

// The running program file as the kernel names it, or nullopt without /proc.
std::optional<std::string> RunningProgramFile() {
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0)
            return std::nullopt;
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            return path;
        }
        path.resize(path.size() * 2);  // the name may have been cut: once more with room
    }
}

}  // namespace

std::string ProgramFolder() {
    // Qt names the program's folder by a QString, which loses every byte that is not UTF-8: a
    // folder copied from the data system's Windows machines, named in Windows-1251, would come
    // back empty, and the files beside the program would be looked up in the working folder.
    if (const std::optional<std::string> file = RunningProgramFile()) {
        const std::size_t slash = file->rfind('/');
        if (slash != std::string::npos)
            return slash == 0 ? std::string("/") : file->substr(0, slash);
    }
    return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
}

std::string ProgramFile(const char* name) {
    return platform::JoinFolderPath(ProgramFolder(), name);
}

QString ReadStyleSheet(const std::string& path) {
    const std::optional<std::string> bytes =
        platform::ReadRegularFile(path, static_cast<std::size_t>(kMaxStyleSheetSize));
    if (!bytes)
        return {};
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString sheet = decoder(QByteArrayView(bytes->data(), qsizetype(bytes->size())));
    if (decoder.hasError() || sheet.trimmed().isEmpty())
        return {};
    return sheet;
}
