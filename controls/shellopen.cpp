#include "controls/shellopen.h"

#include <QDesktopServices>

namespace {

ShellOpenHandler& Handler() {
    static ShellOpenHandler handler;
    return handler;
}

}  // namespace

QUrl LocalFileUrl(const std::string& path) {
    return QUrl::fromEncoded("file://" + QByteArray::fromStdString(path).toPercentEncoding("/"),
                             QUrl::StrictMode);
}

bool OpenWithShell(const QUrl& url) {
    if (Handler())
        return Handler()(url);
    return QDesktopServices::openUrl(url);
}

void SetShellOpenHandler(ShellOpenHandler handler) {
    Handler() = std::move(handler);
}
