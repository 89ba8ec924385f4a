#include "app/mainwindow/programfiles.h"

#include <QCoreApplication>

QString ProgramFolder() {
    return QCoreApplication::applicationDirPath();
}

QString ProgramFile(const char* name) {
    return ProgramFolder() + u'/' + QString::fromUtf8(name);
}
