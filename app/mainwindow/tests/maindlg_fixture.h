#pragma once

// A main window on a registry store of its own, with the shipped component constants loaded.
#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/mainwindow/maindlg.h"
#include "calc/componenttable.h"
#include "controls/messagebox.h"
#include "controls/shellopen.h"
#include "controls/templatelayer.h"
#include "platform/tests/temp_registry.h"

inline std::string SamplePath(const std::string& name) {
    return QALT_SOURCE_DIR "/samples/" + name + ".stg";
}

// The ten samples in their slots, as the slot buttons would put them.
inline void LoadTenSamples(CMainDlg& dialog) {
    auto* units = ControlAs<QComboBox>(&dialog, maindlg::kCalibUnits);
    units->setFocus();
    QTest::keyClick(units, Qt::Key_End);
    for (int run = 1; run <= 5; ++run) {
        const std::string n = std::to_string(run);
        dialog.Evaluation().SelectChromatograms(run + 5, {SamplePath("calibration-" + n)});
        dialog.Evaluation().SelectChromatograms(run, {SamplePath("analysis-" + n)});
    }
    dialog.UpdateAll();
}

// Everything a test of the window needs: its own registry, the constants, the message and shell
// seams recording what would have been shown or opened.
struct WindowFixture {
    WindowFixture() {
        if (!theComponentTable.LoadCsv(QALT_BIN_DIR "/qalt57data.csv"))
            qFatal("constants file not loaded");
        SetMessageHandler([this](const MessageRequest& request) { messages.push_back(request); });
        SetShellOpenHandler([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~WindowFixture() {
        SetMessageHandler({});
        SetShellOpenHandler({});
        theComponentTable.components.clear();
    }

    std::unique_ptr<CMainDlg> Open() {
        auto dialog = std::make_unique<CMainDlg>();
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        return dialog;
    }

    // Puts a file where the folder of the user's registry file should be: every write fails.
    void BlockRegistryFolder() {
        WriteBytes(registry.folder + "/config", "a file where the folder should be");
    }
    // The warning of a write that failed for the file BlockRegistryFolder put in place.
    MessageRequest BlockedWriteMessage() const {
        return {QStringLiteral("qalt57"),
                QStringLiteral("Не удалось сохранить настройки в файл\n%1\nПричина: в пути к файлу "
                               "вместо папки стоит файл.")
                    .arg(QString::fromStdString(registry.userFile)),
                MessageIcon::Warning};
    }

    TempRegistry registry;
    std::vector<MessageRequest> messages;
    std::vector<QUrl> opened;
};

inline bool operator==(const MessageRequest& a, const MessageRequest& b) {
    return a.caption == b.caption && a.text == b.text && a.icon == b.icon;
}

// The row of the open dialog's file list whose "Файл" column reads `name`; the row count when
// none does.
inline int RowOfFile(const QAbstractItemModel& model, const QString& name) {
    int row = 0;
    while (row < model.rowCount() && model.index(row, 2).data().toString() != name)
        ++row;
    return row;
}

inline QLineEdit* ValueEdit(const CMainDlg& dialog, int k) {
    return ControlAs<QLineEdit>(&dialog, kUserValueEditIds[k]);
}
inline QComboBox* ComponentList(const CMainDlg& dialog, int k) {
    return ControlAs<QComboBox>(&dialog, kUserComponentListIds[k]);
}

// Chooses an entry of a closed drop-down list with the keyboard, as the user does.
inline void Choose(QComboBox* list, int entry) {
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < entry; ++i)
        QTest::keyClick(list, Qt::Key_Down);
}

// Replaces the text of an edit by typing, as the user does after selecting it all.
inline void TypeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}
