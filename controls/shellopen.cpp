#include "controls/shellopen.h"

#include <QDesktopServices>

namespace {

ShellOpenHandler& Handler() {
    static ShellOpenHandler handler;
    return handler;
}

}  // namespace

QUrl LocalFileUrl(const std::string& path) {
    // Left as they are: what QUrl::fromLocalFile leaves, so a path in UTF-8 gets the URL it
    // always had.
    static const QByteArray kLiteral = "/!$&'()*+,;=:@[]";
    return QUrl::fromEncoded(
        "file://" + QByteArray::fromStdString(path).toPercentEncoding(kLiteral), QUrl::StrictMode);
}

bool OpenWithShell(const QUrl& url) {
    if (Handler())
        return Handler()(url);
    return QDesktopServices::openUrl(url);
}

void SetShellOpenHandler(ShellOpenHandler handler) {
    Handler() = std::move(handler);
}
