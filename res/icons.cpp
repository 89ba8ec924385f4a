/*
 * Builds the resource path :/icons/<name>.svg, reading name as UTF-8.
 */
#include "res/icons.h"

QString IconResourcePath(std::string_view name) {
    return QStringLiteral(":/icons/%1.svg")
        .arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}
