#include "app/mainwindow/programfiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

#include "platform/regularfile.h"

QString ProgramFolder() {
    return QCoreApplication::applicationDirPath();
}

QString ProgramFile(const char* name) {
    return ProgramFolder() + u'/' + QString::fromUtf8(name);
}

QString ReadStyleSheet(const QString& path) {
    const std::optional<std::string> bytes = platform::ReadRegularFile(
        QFile::encodeName(path).toStdString(), static_cast<std::size_t>(kMaxStyleSheetSize));
    if (!bytes)
        return {};
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString sheet = decoder(QByteArrayView(bytes->data(), qsizetype(bytes->size())));
    if (decoder.hasError() || sheet.trimmed().isEmpty())
        return {};
    return sheet;
}
