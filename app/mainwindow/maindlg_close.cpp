// What the main window keeps for the user when it closes.
#include <QScopedValueRollback>
#include <QTreeView>

#include <cerrno>
#include <cstdio>

#include "app/mainwindow/compositionlistmodel.h"
#include "app/mainwindow/filelistmodel.h"
#include "app/mainwindow/maindlg.h"
#include "app/mainwindow/programfiles.h"
#include "app/mainwindow/resultslistmodel.h"
#include "calc/componenttable.h"
#include "controls/messagebox.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace {

// Why the settings could not be written, in the user's words.
QString WriteFailureReason(int error) {
    switch (error) {
        case ENOSPC:
            return QStringLiteral("на диске нет свободного места");
        case EDQUOT:
            return QStringLiteral("исчерпана дисковая квота");
        case EACCES:
        case EPERM:
            return QStringLiteral("нет прав на запись");
        case EROFS:
            return QStringLiteral("диск доступен только для чтения");
        case ENOTDIR:
            return QStringLiteral("в пути к файлу вместо папки стоит файл");
        case EISDIR:
            return QStringLiteral("на месте файла стоит папка");
        case ENOENT:
            return QStringLiteral("файл или папка на пути к нему не существует");
        case ELOOP:
            return QStringLiteral("ссылки на пути к файлу образуют петлю");
        case ENODEV:
            return QStringLiteral("на месте файла стоит устройство");
        case ENAMETOOLONG:
            return QStringLiteral("слишком длинный путь к файлу");
        case EFBIG:
            return QStringLiteral("файл стал бы слишком большим");
        case EIO:
            return QStringLiteral("ошибка ввода-вывода");
        default:
            // The system's own text is English; the number lets an administrator look it up.
            return QStringLiteral("системная ошибка %1").arg(error);
    }
}

}  // namespace

void CMainDlg::done(int result) {
    SaveAtClose();
    CResizeDialog::done(result);
}

void CMainDlg::EndFromOutside(const std::function<bool()>& mayShowMessage) {
    const QScopedValueRollback asking(mayShowMessage_, mayShowMessage);
    reject();
}

void CMainDlg::CommitData(const std::function<bool()>& mayShowMessage) {
    if (saved_)
        return;
    const QScopedValueRollback asking(mayShowMessage_, mayShowMessage);
    SaveValues();
}

void CMainDlg::SaveAtClose() {
    if (saved_)
        return;
    saved_ = true;
    SaveValues();
}

void CMainDlg::SaveValues() {
    // Everything below reaches the registry file in one write.
    platform::RegistryBatch batch;
    {
        // A value edit that holds no number keeps its old value; the closing window asks for
        // nothing.
        const QScopedValueRollback closing(closing_, true);
        UpdateData(true);
    }
    theComponentTable.SaveComponentNames();
    SaveCompositionColumns();
    evaluation_->SaveUserValues();
    // The previous file stays as it was; the user learns that this session's settings are lost
    // over the window that showed them.
    int error = 0;
    if (!batch.Commit(&error))
        TellFailedWrite(error);
}

void CMainDlg::TellFailedWrite(int error) {
    if (error == 0)
        return;
    const QString file = QString::fromStdString(
        platform::ShownPath(platform::RegistryFile(platform::HKEY_CURRENT_USER)));
    const QString text = QStringLiteral("Не удалось сохранить настройки в файл\n%1\nПричина: %2.")
                             .arg(file, WriteFailureReason(error));
    if (mayShowMessage_ && !mayShowMessage_()) {
        // Nobody may be asked any more (the desktop session ends): the log keeps it.
        std::fprintf(stderr, "%s: %s\n", kProgramName, text.toLocal8Bit().constData());
        return;
    }
    ShowMessage(this, text, MessageIcon::Warning);
}

void CMainDlg::OnDestroy() {
    // A window destroyed without being closed still keeps its values.
    SaveAtClose();
    // The lists read the evaluation: they let go of it before it goes.
    for (QTreeView* list : {FileList(), CompositionList(), ResultsList()})
        list->setModel(nullptr);
    delete fileModel_;
    delete compositionModel_;
    delete resultsModel_;
    fileModel_ = nullptr;
    compositionModel_ = nullptr;
    resultsModel_ = nullptr;
    evaluation_.reset();
}
