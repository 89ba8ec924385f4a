#include "app/opendialog/openchromatogramdlg.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <QtTest>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>

#include "app/opendialog/tests/runfiles.h"
#include "chromatogram/passport.h"
#include "chromatogram/tests/tempfolder.h"
#include "chromatogram/testsupport/directoryshapes.h"
#include "controls/folderlisting.h"
#include "controls/foldertree.h"
#include "controls/templatelayer.h"
#include "controls/tests/control_character_rows.h"
#include "platform/tests/open_counter.h"
#include "platform/tests/temp_registry.h"
#include "platform/text.h"

namespace {

constexpr std::int32_t kNoon = stgwriter::kDefaultFixtureTime + 4 * 3600;  // 12:00:00 UTC

// The user's registry as a first run leaves it, but with the data-folder mode on `folder`.
void RememberDataFolder(const TempRegistry& registry, const std::string& folder) {
    WriteBytes(registry.userFile,
               "Windows Registry Editor Version 5.00\n\n"
               "[HKEY_CURRENT_USER\\Software\\Zandrix\\Velmora]\n"
               "\"LastOpenPath2\"=\"" +
                   folder + "\"\n");
}

// The folders remembered for the whole file system and for the data folder, in the data-folder
// mode.
void RememberFolders(const TempRegistry& registry, const std::string& path1,
                     const std::string& path2) {
    WriteBytes(registry.userFile,
               "Windows Registry Editor Version 5.00\n\n"
               "[HKEY_CURRENT_USER\\Software\\Zandrix\\Velmora]\n"
               "\"LastOpenPath1\"=\"" +
                   path1 + "\"\n\"LastOpenPath2\"=\"" + path2 + "\"\n");
}

// Two runs 4 s apart, t0 and t4, partners of a joint selection, in the remembered data folder.
void WriteJointPair(const TempRegistry& registry, const TempFolder& folder) {
    runfiles::WriteRun(folder.Path("t0.stg"), runfiles::At(kNoon));
    runfiles::WriteRun(folder.Path("t4.stg"), runfiles::At(kNoon + 4));
    RememberDataFolder(registry, folder.Path(""));
}

// The machine-wide data folder of the chromatography data system.
void SetDataFolder(const TempRegistry& registry, const std::string& folder) {
    WriteBytes(registry.machineFile,
               "Windows Registry Editor Version 5.00\n\n"
               "[HKEY_LOCAL_MACHINE\\Software\\Zandrix\\Velmora]\n"
               "\"OpenPath\"=\"" +
                   folder + "\"\n");
}

// A folder of the temporary one, without a trailing slash.
std::string FolderPath(const TempFolder& folder, const std::string& name) {
    return name.empty() ? std::filesystem::path(folder.Path("x")).parent_path().string()
                        : folder.Path(name);
}

CFolderTreeCtrl* Tree(const QWidget& dialog) {
    return ControlAs<CFolderTreeCtrl>(&dialog, 2690);
}

QStringList ChildTexts(const QTreeWidgetItem* item) {
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts.append(item->child(i)->text(0));
    return texts;
}

// One run, t0, in the remembered data folder.
void WriteOneRun(const TempRegistry& registry, const TempFolder& folder) {
    runfiles::WriteRun(folder.Path("t0.stg"), runfiles::At(kNoon));
    RememberDataFolder(registry, folder.Path(""));
}

QTreeView* FileList(const QWidget& dialog) {
    return ControlAs<QTreeView>(&dialog, 2074);
}

QStringList Column(const QWidget& dialog, int column) {
    const QAbstractItemModel* model = FileList(dialog)->model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts.append(model->index(row, column).data().toString());
    return texts;
}

QStringList SelectedTitles(const QWidget& dialog) {
    const QTreeView* list = FileList(dialog);
    QStringList titles;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        if (list->selectionModel()->isRowSelected(row, {}))
            titles.append(list->model()->index(row, 2).data().toString());
    }
    return titles;
}

QPoint RowCentre(const QWidget& dialog, const QString& title) {
    const QTreeView* list = FileList(dialog);
    const int row = static_cast<int>(Column(dialog, 2).indexOf(title));
    return list->visualRect(list->model()->index(row, 1)).center();
}

void ClickRow(const QWidget& dialog, const QString& title) {
    QTest::mouseClick(FileList(dialog)->viewport(), Qt::LeftButton, {}, RowCentre(dialog, title));
}

void ClickButton(const QWidget& dialog, unsigned id) {
    auto* button = ControlAs<QAbstractButton>(&dialog, id);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// The ways a check box is switched: a click, the program, an assistive tool's toggle action (as a
// screen reader does it).
void AddSwitchRows() {
    QTest::addColumn<QString>("switchedBy");
    QTest::newRow("click") << "click";
    QTest::newRow("setChecked") << "setChecked";
    QTest::newRow("toggle action") << "toggle action";
}

void SwitchCheckBox(const QWidget& dialog, unsigned id, const QString& switchedBy) {
    auto* box = ControlAs<QCheckBox>(&dialog, id);
    const bool was = box->isChecked();
    if (switchedBy == "click") {
        ClickButton(dialog, id);
    } else if (switchedBy == "setChecked") {
        box->setChecked(!was);
    } else {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        QVERIFY(accessible && accessible->actionInterface());
        accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    }
    QCOMPARE(box->isChecked(), !was);
}

// Runs the dialog modally and lets `drive` act on it as a user does once it is on screen. A
// dialog that `drive` leaves open is cancelled, so a failed check never hangs the test.
int RunDialog(COpenChromatogramDlg& dialog, const std::function<void()>& drive,
              bool singleSelection = false) {
    QTimer::singleShot(0, &dialog, [&] {
        QTRY_VERIFY(dialog.isVisible());
        drive();
        if (dialog.isVisible())
            dialog.reject();
    });
    return dialog.DoModalEx(singleSelection);
}

// The selected folder's picture lies wholly in the tree's view, above its scroll bar, and so does
// the start of its name.
void VerifySelectionInView(const CFolderTreeCtrl& tree) {
    const QTreeWidgetItem* item = tree.currentItem();
    QVERIFY(item && item->isSelected());
    const QRect view = tree.viewport()->rect();
    QStyleOptionViewItem option;
    option.initFrom(tree.viewport());
    option.rect = tree.visualItemRect(item);
    option.features = QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasDisplay;
    option.icon = item->icon(0);
    const int iconSide = tree.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &tree);
    option.decorationSize = tree.iconSize().isValid() ? tree.iconSize() : QSize(iconSide, iconSide);
    option.text = item->text(0);
    const QRect picture =
        tree.style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, &tree);
    const QRect name = tree.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &tree);
    const QRect nameStart(name.topLeft(),
                          QSize(tree.fontMetrics().averageCharWidth(), name.height()));
    QVERIFY2(view.contains(option.rect.topLeft()),
             qPrintable(QStringLiteral("row at %1,%2 in %3x%4")
                            .arg(option.rect.x())
                            .arg(option.rect.y())
                            .arg(view.width())
                            .arg(view.height())));
    QVERIFY2(view.contains(picture),
             qPrintable(QStringLiteral("picture at %1,%2").arg(picture.x()).arg(picture.y())));
    QVERIFY2(view.contains(nameStart),
             qPrintable(QStringLiteral("name at %1,%2").arg(name.x()).arg(name.y())));
}

}  // namespace

class OpenChromatogramDlgTest : public QObject {
    Q_OBJECT
private slots:
    // The list shows local dates: the fixtures' noon is the same day only in a known zone.
    void initTestCase() {
        qputenv("TZ", "UTC");
        tzset();
    }

    // 12:00:00, 12:00:04 and 12:00:05: a click on the first selects the second with it (4 s),
    // not the third (5 s); a click on the second selects all three. OK returns them in list
    // order, newest first, and writes the values.
    void jointSelectionTakesFilesLessThanFiveSecondsApart() {
        TempRegistry registry;
        TempFolder folder;
        runfiles::WriteRun(folder.Path("t0.stg"), runfiles::At(kNoon));
        runfiles::WriteRun(folder.Path("t4.stg"), runfiles::At(kNoon + 4));
        runfiles::WriteRun(folder.Path("t5.stg"), runfiles::At(kNoon + 5));
        RememberDataFolder(registry, folder.Path(""));

        COpenChromatogramDlg dialog;
        const int result = RunDialog(dialog, [&] {
            QCOMPARE(Column(dialog, 2), QStringList({"t5", "t4", "t0"}));
            QCOMPARE(Column(dialog, 0), QStringList({"12.03.24", "12.03.24", "12.03.24"}));
            ClickRow(dialog, "t0");
            QCOMPARE(SelectedTitles(dialog), QStringList({"t4", "t0"}));
            QVERIFY(ControlAs<QPlainTextEdit>(&dialog, 2075)->toPlainText().startsWith("ПРОБА:"));
            ClickRow(dialog, "t4");
            QCOMPARE(SelectedTitles(dialog), QStringList({"t5", "t4", "t0"}));
            ClickButton(dialog, 1);
        });
        QCOMPARE(result, COpenChromatogramDlg::IDOK);
        QCOMPARE(dialog.selectedPaths,
                 (std::vector<std::string>{folder.Path("t5.stg"), folder.Path("t4.stg"),
                                           folder.Path("t0.stg")}));
        const std::string file = ReadBytes(registry.userFile);
        QVERIFY(file.find("\"LastOpenPath2\"=\"" + folder.Path("") + "\"") != std::string::npos);
        QVERIFY(file.find("\"LastOpenPath1\"=\"\"") != std::string::npos);
        QVERIFY(file.find("\"MultiSelectMode\"=dword:00000001") != std::string::npos);
        QVERIFY(file.find("\"OpenDirType\"=dword:00000000") != std::string::npos);
    }

    // With joint selection off a click selects its row alone, and OK records the choice. The
    // box counts however it is switched off: by a click, by the program, or by an assistive
    // tool's toggle action, as a screen reader does it.
    void jointSelectionOffSelectsOneRow_data() { AddSwitchRows(); }
    void jointSelectionOffSelectsOneRow() {
        QFETCH(QString, switchedBy);
        TempRegistry registry;
        TempFolder folder;
        WriteJointPair(registry, folder);

        COpenChromatogramDlg dialog;
        RunDialog(dialog, [&] {
            QVERIFY(ControlAs<QCheckBox>(&dialog, 2618)->isChecked());
            SwitchCheckBox(dialog, 2618, switchedBy);
            ClickRow(dialog, "t0");
            QCOMPARE(SelectedTitles(dialog), QStringList({"t0"}));
            ClickButton(dialog, 1);
        });
        QCOMPARE(dialog.selectedPaths, std::vector<std::string>{folder.Path("t0.stg")});
        QVERIFY(ReadBytes(registry.userFile).find("\"MultiSelectMode\"=dword:00000000") !=
                std::string::npos);
    }

    // A list that allows one selected row keeps it to one: joint selection brings no partners,
    // and OK returns the clicked file alone.
    void singleSelectionTakesNoJointPartners() {
        TempRegistry registry;
        TempFolder folder;
        WriteJointPair(registry, folder);

        COpenChromatogramDlg dialog;
        const int result = RunDialog(
            dialog,
            [&] {
                QVERIFY(ControlAs<QCheckBox>(&dialog, 2618)->isChecked());
                ClickRow(dialog, "t0");
                QCOMPARE(SelectedTitles(dialog), QStringList({"t0"}));
                ClickButton(dialog, 1);
            },
            true);
        QCOMPARE(result, COpenChromatogramDlg::IDOK);
        QCOMPARE(dialog.selectedPaths, std::vector<std::string>{folder.Path("t0.stg")});
    }

    // OK while no row has the focus (the rows are new after every refill, and the list getting
    // the focus gives none of them the focus) returns IDOK and nothing.
    void okWithNothingFocusedReturnsNothing() {
        TempRegistry registry;
        TempFolder folder;
        WriteOneRun(registry, folder);

        COpenChromatogramDlg dialog;
        const int result = RunDialog(dialog, [&] {
            FileList(dialog)->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(FileList(dialog)->hasFocus());
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        QCOMPARE(result, COpenChromatogramDlg::IDOK);
        QVERIFY(dialog.selectedPaths.empty());
    }

    // Cancel, after a folder change and a selection, writes nothing and returns nothing.
    void cancelWritesNothing() {
        TempRegistry registry;
        TempFolder folder;
        WriteOneRun(registry, folder);
        const std::string before = ReadBytes(registry.userFile);

        COpenChromatogramDlg dialog;
        const int result = RunDialog(dialog, [&] {
            ClickRow(dialog, "t0");
            ClickButton(dialog, 2691);
            ClickButton(dialog, 2);
        });
        QCOMPARE(result, COpenChromatogramDlg::IDCANCEL);
        QVERIFY(dialog.selectedPaths.empty());
        QCOMPARE(ReadBytes(registry.userFile), before);
    }

    // A file named Probe.STG comes back under that name, which exists; the list shows its title
    // without the extension. A double click ends the dialog with the clicked row.
    void doubleClickReturnsTheFileUnderItsRealName() {
        TempRegistry registry;
        TempFolder folder;
        runfiles::WriteRun(folder.Path("Probe.STG"), runfiles::At(kNoon));
        runfiles::WriteRun(folder.Path("other.stg"), runfiles::At(kNoon + 60));
        RememberDataFolder(registry, folder.Path(""));

        COpenChromatogramDlg dialog;
        const int result = RunDialog(dialog, [&] {
            QCOMPARE(Column(dialog, 2), QStringList({"other", "Probe"}));
            // A double click is a click and then the second press.
            ClickRow(dialog, "Probe");
            QTest::mouseDClick(FileList(dialog)->viewport(), Qt::LeftButton, {},
                               RowCentre(dialog, "Probe"));
            QTRY_VERIFY(!dialog.isVisible());
        });
        QCOMPARE(result, COpenChromatogramDlg::IDOK);
        QCOMPARE(dialog.selectedPaths, std::vector<std::string>{folder.Path("Probe.STG")});
        QVERIFY(std::filesystem::is_regular_file(dialog.selectedPaths.front()));
    }

    // A double click of the right or the middle button is no choice: the dialog stays open.
    void onlyTheLeftDoubleClickOpens_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }
    void onlyTheLeftDoubleClickOpens() {
        QFETCH(Qt::MouseButton, button);
        TempRegistry registry;
        TempFolder folder;
        WriteOneRun(registry, folder);

        COpenChromatogramDlg dialog;
        const int result = RunDialog(dialog, [&] {
            ClickRow(dialog, "t0");
            QTest::mouseDClick(FileList(dialog)->viewport(), button, {}, RowCentre(dialog, "t0"));
            QCoreApplication::processEvents();  // where a double click's OK would arrive
            QVERIFY(dialog.isVisible());
        });
        QCOMPARE(result, COpenChromatogramDlg::IDCANCEL);
        QVERIFY(dialog.selectedPaths.empty());
    }

    // Direction controls in a file or folder name or a passport text show as marks in the list,
    // the preview, the folder text and the filter boxes, so no row passes for another file; the
    // chosen path keeps the name's own bytes.
    void directionControlsShowAsMarks() {
        TempRegistry registry;
        TempFolder folder;
        runfiles::Run run = runfiles::At(kNoon);
        run.sample = "\u202Eпроба";
        run.method = "\u2067Газ-1";
        stgwriter::StgDocument document = runfiles::RunDocument(run);
        document.passport.encoding = stgwriter::TextEncoding::Utf16;
        const std::string data = folder.Path("\u2066data");
        std::filesystem::create_directory(data);
        const std::string path = data + "/rtl-\u202Egts.exe.stg";
        QVERIFY(stgwriter::WriteCompoundFile(path, document));
        RememberDataFolder(registry, data);

        COpenChromatogramDlg dialog;
        RunDialog(dialog, [&] {
            QCOMPARE(ControlAs<QLabel>(&dialog, 2177)->text().toStdString(),
                     folder.Path("<U+2066>data"));
            QCOMPARE(Column(dialog, 2), QStringList({"rtl-<U+202E>gts.exe"}));
            QCOMPARE(Column(dialog, 1), QStringList({"<U+202E>проба"}));
            ClickRow(dialog, "rtl-<U+202E>gts.exe");
            const QString shown = ControlAs<QPlainTextEdit>(&dialog, 2075)->toPlainText();
            QVERIFY2(shown.contains(QStringLiteral("<U+202E>проба")), qPrintable(shown));
            QVERIFY2(!shown.contains(QChar(0x202E)), qPrintable(shown));
            // The method box shows the mark too, and its item still finds the file.
            auto* methods = ControlAs<QComboBox>(&dialog, 2113);
            QTest::keyClick(methods, Qt::Key_Down);
            QCOMPARE(methods->currentText(), QStringLiteral("<U+2067>Газ-1"));
            QCOMPARE(Column(dialog, 2), QStringList({"rtl-<U+202E>gts.exe"}));
            ClickRow(dialog, "rtl-<U+202E>gts.exe");
            ClickButton(dialog, 1);
        });
        QCOMPARE(dialog.selectedPaths, std::vector<std::string>{path});
    }

    static void controlCharacters_data() { AddControlCharacterRows(); }

    // Every passport text that the dialog shows marks its control characters: the sample column,
    // the three filter boxes and each of the eight texts of the preview, whose own lines and tabs
    // stay as they are.
    void everyPassportTextShowsItsMarks_data() { controlCharacters_data(); }
    void everyPassportTextShowsItsMarks() {
        QFETCH(QString, raw);
        QFETCH(QString, mark);
        TempRegistry registry;
        TempFolder folder;
        const QString text = QStringLiteral("Т-") + raw + u'1';
        QVERIFY(stgwriter::WriteCompoundFile(
            folder.Path("t0.stg"), stgwriter::SmallDocumentWithTexts(text.toStdString(), {})));
        RememberDataFolder(registry, folder.Path(""));

        COpenChromatogramDlg dialog;
        RunDialog(dialog, [&] {
            const QString marked = QStringLiteral("Т-") + mark + u'1';
            QCOMPARE(Column(dialog, 1), QStringList({marked}));
            for (int box : {2113, 2114, 2115}) {
                auto* filter = ControlAs<QComboBox>(&dialog, box);
                QVERIFY2(filter->findText(marked) >= 0, qPrintable(filter->objectName()));
            }
            ClickRow(dialog, "t0");
            const QString shown = ControlAs<QPlainTextEdit>(&dialog, 2075)->toPlainText();
            QCOMPARE(shown.count(marked), 8);
            QVERIFY2(!shown.contains(text), qPrintable(shown));
            QCOMPARE(shown.count(u'\n'), 11);
            QCOMPARE(shown.count(u'\t'), 2);
            ClickButton(dialog, 2);
        });
    }

    // Control characters in the tree's folder names, the root's path included, show as marks, in
    // the tree and in the folder text; the folder chosen there is listed and its file opened
    // under its own bytes.
    void treeShowsControlCharactersAsMarks_data() { controlCharacters_data(); }
    void treeShowsControlCharactersAsMarks() {
        QFETCH(QString, raw);
        QFETCH(QString, mark);
        TempRegistry registry;
        TempFolder folder;
        const std::string root = folder.Path("\u2066chrom");
        const std::string spoof = root + "/rtl-" + raw.toStdString() + "atad";
        std::filesystem::create_directories(spoof);
        runfiles::WriteRun(spoof + "/t0.stg", runfiles::At(kNoon));
        SetDataFolder(registry, root);

        COpenChromatogramDlg dialog;
        RunDialog(dialog, [&] {
            CFolderTreeCtrl* tree = Tree(dialog);
            QTreeWidgetItem* top = tree->topLevelItem(0);
            QCOMPARE(top->text(0).toStdString(), folder.Path("<U+2066>chrom"));
            QCOMPARE(ChildTexts(top), QStringList({"rtl-" + mark + "atad"}));
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              tree->visualItemRect(top->child(0)).center());
            QCOMPARE(ControlAs<QLabel>(&dialog, 2177)->text(),
                     QString::fromStdString(folder.Path("<U+2066>chrom/rtl-")) + mark + "atad");
            QCOMPARE(Column(dialog, 2), QStringList({"t0"}));
            ClickRow(dialog, "t0");
            ClickButton(dialog, 1);
        });
        QCOMPARE(dialog.selectedPaths, std::vector<std::string>{spoof + "/t0.stg"});
    }

    // A folder, file names and passport texts with right-to-left letters or digits read in the
    // order of their characters in the tree, the folder line, the list, the filter boxes and the
    // preview, so that a name and the one its letters once reordered it into read apart; the
    // file is handed back by its bytes.
    void rightToLeftNamesReadInTheirOrder_data() { AddRightToLeftRows(); }
    void rightToLeftNamesReadInTheirOrder() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        TempRegistry registry;
        TempFolder folder;
        const std::string root = FolderPath(folder, "");
        const std::string data = root + "/" + first.toStdString();
        const std::string chosen = data + "/" + first.toStdString() + ".stg";
        std::filesystem::create_directory(data);
        for (const QString& name : {first, second}) {
            QVERIFY(stgwriter::WriteCompoundFile(
                data + "/" + name.toStdString() + ".stg",
                stgwriter::SmallDocumentWithTexts(name.toStdString(), {})));
        }
        SetDataFolder(registry, root);

        COpenChromatogramDlg dialog;
        RunDialog(
            dialog,
            [&] {
                CFolderTreeCtrl* tree = Tree(dialog);
                QTreeWidgetItem* top = tree->topLevelItem(0);
                QCOMPARE(Unheld(ChildTexts(top).join(u'|')), first);
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                                  tree->visualItemRect(top->child(0)).center());
                const QString folderLine = ControlAs<QLabel>(&dialog, 2177)->text();
                QCOMPARE(Unheld(folderLine), QString::fromStdString(data));
                const QStringList names = Column(dialog, 2);
                QCOMPARE(QSet<QString>({Unheld(names.value(0)), Unheld(names.value(1))}),
                         QSet<QString>({first, second}));
                QStringList shown =
                    QStringList{ChildTexts(top).join(u'|'), folderLine} + names + Column(dialog, 1);
                for (int box : {2113, 2114, 2115}) {
                    auto* filter = ControlAs<QComboBox>(&dialog, box);
                    QVERIFY(filter->findText(names.value(0)) >= 0);
                    for (int i = 0; i < filter->count(); ++i)
                        shown.append(filter->itemText(i));
                }
                const QString title = names.value(Unheld(names.value(0)) == first ? 0 : 1);
                ClickRow(dialog, title);
                shown.append(ControlAs<QPlainTextEdit>(&dialog, 2075)->toPlainText());
                QVERIFY(shown.last().contains(title));
                for (const QString& text : shown)
                    QVERIFY2(ReadsInStoredOrder(text), qPrintable(text));
                ClickButton(dialog, 1);
            },
            true);
        QCOMPARE(dialog.selectedPaths, std::vector<std::string>{chosen});
    }

    // Names copied from the data system's Windows machines are Windows-1251: the folder and its
    // files read as themselves in the tree, the folder line and "Файл", a name that no code page
    // makes readable reads apart from them, and the chosen files are handed back by their bytes.
    void windows1251NamesReadAsThemselves() {
        TempRegistry registry;
        TempFolder folder;
        const std::string root = FolderPath(folder, "");
        const std::string data = root + "/\xc4\xe0\xed\xed\xfb\xe5";   // "Данные"
        const std::string probe = data + "/\xcf\xf0\xee\xe1\xe0.stg";  // "Проба.stg"
        const std::string reset = data + "/\xd1\xe1\xf0\xee\xf1.stg";  // "Сброс.stg"
        // "Проба" in KOI8-R after the byte that Windows-1251 leaves unassigned.
        const std::string unreadable = data + "/\x98\xf0\xd2\xcf\xc2\xc1.stg";
        std::filesystem::create_directory(data);
        runfiles::WriteRun(probe, runfiles::At(kNoon + 20));
        runfiles::WriteRun(reset, runfiles::At(kNoon + 10));
        runfiles::WriteRun(unreadable, runfiles::At(kNoon));
        SetDataFolder(registry, root);

        COpenChromatogramDlg dialog;
        RunDialog(dialog, [&] {
            CFolderTreeCtrl* tree = Tree(dialog);
            QTreeWidgetItem* top = tree->topLevelItem(0);
            QCOMPARE(ChildTexts(top), QStringList({"Данные"}));
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              tree->visualItemRect(top->child(0)).center());
            QCOMPARE(ControlAs<QLabel>(&dialog, 2177)->text(),
                     QString::fromStdString(root) + QStringLiteral("/Данные"));
            QCOMPARE(Column(dialog, 2), QStringList({"Проба", "Сброс", "<U+0098>рТПВБ"}));
            ClickRow(dialog, "Проба");
            QTest::mouseClick(FileList(dialog)->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              RowCentre(dialog, "Сброс"));
            ClickButton(dialog, 1);
        });
        QCOMPARE(dialog.selectedPaths, (std::vector<std::string>{probe, reset}));

        // The folder is remembered by its bytes: the next opening lists it again.
        COpenChromatogramDlg again;
        RunDialog(again, [&] {
            QCOMPARE(ControlAs<QLabel>(&again, 2177)->text(),
                     QString::fromStdString(root) + QStringLiteral("/Данные"));
            QCOMPARE(Column(again, 2), QStringList({"Проба", "Сброс", "<U+0098>рТПВБ"}));
            ClickButton(again, 2);
        });
    }

    // The filter boxes offer each value once, whatever its letter case; a method narrows the
    // list and the rows keep showing their own files' passports; a file whose passport cannot be
    // read shows the read error and is listed only while every filter is off; the type box
    // rescans and puts the filters back on their any items.
    void filtersNarrowTheListAndTheTypeRescans() {
        TempRegistry registry;
        TempFolder folder;
        runfiles::WriteRun(folder.Path("old.stg"), runfiles::At(kNoon, "газ-1"));
        runfiles::WriteRun(folder.Path("new.stg"), runfiles::At(kNoon + 60, "Газ-1"));
        runfiles::WriteRun(folder.Path("two.stg"), runfiles::At(kNoon + 30, "Газ-2", 1));
        runfiles::WriteRunWithoutPassport(folder.Path("broken.stg"));
        RememberDataFolder(registry, folder.Path(""));

        COpenChromatogramDlg dialog;
        RunDialog(dialog, [&] {
            auto* methods = ControlAs<QComboBox>(&dialog, 2113);
            QStringList items;
            for (int i = 0; i < methods->count(); ++i)
                items.append(methods->itemText(i));
            QCOMPARE(items, QStringList({"* (любой)", "Газ-1", "Газ-2"}));
            QCOMPARE(ControlAs<QComboBox>(&dialog, 2115)->count(), 1);
            QCOMPARE(Column(dialog, 1).count("????"), 1);
            ClickRow(dialog, "broken");
            QCOMPARE(ControlAs<QPlainTextEdit>(&dialog, 2075)->toPlainText(),
                     QStringLiteral("Ошибка чтения !!!"));

            QTest::keyClick(methods, Qt::Key_Down);
            QCOMPARE(methods->currentText(), QStringLiteral("Газ-1"));
            QCOMPARE(Column(dialog, 2), QStringList({"new", "old"}));
            QVERIFY(ControlAs<QPlainTextEdit>(&dialog, 2075)->toPlainText().isEmpty());

            auto* type = ControlAs<QComboBox>(&dialog, 2116);
            QTest::keyClick(type, Qt::Key_Down);
            QCOMPARE(type->currentText(), QStringLiteral("Градуировочные"));
            QCOMPARE(Column(dialog, 2), QStringList({"two"}));
            QCOMPARE(methods->currentText(), QStringLiteral("* (любой)"));
            QTest::keyClick(type, Qt::Key_Down);
            // The broken file carries its last-write time, today.
            QCOMPARE(Column(dialog, 2), QStringList({"broken", "new", "old"}));

            // Under a filter a row's place in the list is not its file's place in the folder:
            // the preview and the result follow the row to its own file.
            QTest::keyClick(methods, Qt::Key_Down);
            QCOMPARE(Column(dialog, 2), QStringList({"new", "old"}));
            ClickRow(dialog, "old");
            const QString shown = ControlAs<QPlainTextEdit>(&dialog, 2075)->toPlainText();
            QVERIFY2(shown.contains(QStringLiteral("Метод: газ-1")), qPrintable(shown));
            ClickButton(dialog, 1);
        });
        QCOMPARE(dialog.selectedPaths, std::vector<std::string>{folder.Path("old.stg")});
    }

    // Files of a huge apparent size that take a few KiB on disk, their headers claiming allocation
    // tables as large as that size allows, once ended the program at the dialog's opening and
    // whenever their row took the focus. They are listed as unreadable and preview as such.
    void filesOfHugeApparentSizeAreUnreadable() {
        TempRegistry registry;
        TempFolder folder;
        runfiles::WriteRun(folder.Path("valid.stg"), runfiles::At(kNoon));
        QVERIFY(stgwriter::WriteHugeTableFile(folder.Path("64GiB.stg"), std::uint64_t{64} << 30));
        QVERIFY(stgwriter::WriteHugeTableFile(folder.Path("4TiB.stg"), std::uint64_t{4} << 40));
        RememberDataFolder(registry, folder.Path(""));

        COpenChromatogramDlg dialog;
        RunDialog(dialog, [&] {
            QCOMPARE(Column(dialog, 1).count("????"), 2);
            for (const char* title : {"64GiB", "4TiB"}) {
                ClickRow(dialog, title);
                QCOMPARE(ControlAs<QPlainTextEdit>(&dialog, 2075)->toPlainText(),
                         QStringLiteral("Ошибка чтения !!!"));
            }
            ClickRow(dialog, "valid");
            ClickButton(dialog, 1);
        });
        QCOMPARE(dialog.selectedPaths, std::vector<std::string>{folder.Path("valid.stg")});
    }

    // A passport whose method, site or point reads like the any item is still a value: choosing
    // it lists that file alone, and the any item beside it lists every file again.
    void anyTextAsPassportValueStillFilters() {
        TempRegistry registry;
        TempFolder folder;
        runfiles::WriteRun(folder.Path("method.stg"), runfiles::At(kNoon, "* (любой)"));
        runfiles::WriteRun(folder.Path("site.stg"), runfiles::At(kNoon + 10, "", 0, "* (любой)"));
        runfiles::Run point = runfiles::At(kNoon + 20);
        point.samplingPoint = "* (любая)";
        runfiles::WriteRun(folder.Path("point.stg"), point);
        runfiles::WriteRun(folder.Path("plain.stg"), runfiles::At(kNoon + 30));
        RememberDataFolder(registry, folder.Path(""));

        COpenChromatogramDlg dialog;
        RunDialog(dialog, [&] {
            const QStringList all = {"plain", "point", "site", "method"};
            const struct {
                unsigned box;
                QString title;
            } filters[] = {{2113, "method"}, {2114, "site"}, {2115, "point"}};
            for (const auto& filter : filters) {
                auto* box = ControlAs<QComboBox>(&dialog, filter.box);
                QCOMPARE(box->count(), 2);
                QCOMPARE(box->itemText(1), box->itemText(0));
                QCOMPARE(Column(dialog, 2), all);
                QTest::keyClick(box, Qt::Key_Down);
                QCOMPARE(box->currentIndex(), 1);
                QCOMPARE(Column(dialog, 2), QStringList({filter.title}));
                QTest::keyClick(box, Qt::Key_Up);
                QCOMPARE(Column(dialog, 2), all);
            }
            ClickButton(dialog, 2);
        });
    }

    // The list is wider than its view at the dialog's first size: a click on a name in "Файл"
    // and an arrow key bring the row into view and leave the list in place sideways, "Дата" in
    // sight.
    void fileListKeepsItsPlaceSideways() {
        TempRegistry registry;
        TempFolder folder;
        runfiles::WriteRun(folder.Path("newer.stg"), runfiles::At(kNoon + 60));
        runfiles::WriteRun(folder.Path("older.stg"), runfiles::At(kNoon));
        RememberDataFolder(registry, folder.Path(""));

        COpenChromatogramDlg dialog;
        RunDialog(dialog, [&] {
            QTreeView* list = FileList(dialog);
            const QScrollBar* sideways = list->horizontalScrollBar();
            QVERIFY(sideways->maximum() > 0);
            QCOMPARE(sideways->value(), 0);
            const QRect name = list->visualRect(list->model()->index(0, 2));
            QVERIFY(name.right() >= list->viewport()->width());
            QTest::mouseClick(
                list->viewport(), Qt::LeftButton, {},
                QPoint((name.left() + list->viewport()->width()) / 2, name.center().y()));
            // The view follows a click up once no double click can come.
            QTest::qWait(QApplication::doubleClickInterval() + 200);
            QCOMPARE(SelectedTitles(dialog), QStringList({"newer"}));
            QCOMPARE(sideways->value(), 0);

            QTest::keyClick(list, Qt::Key_Down);
            QCOMPARE(SelectedTitles(dialog), QStringList({"older"}));
            QCOMPARE(sideways->value(), 0);
            const QRect date = list->visualRect(list->model()->index(1, 0));
            QVERIFY(list->viewport()->rect().contains(date));
            ClickButton(dialog, 2);
        });
    }

    // Enlarging the dialog stretches the lists, carries the right-hand controls along and the
    // preview and joint-selection box down, and leaves the rest in place; it never gets smaller
    // than its first size.
    void resizingFollowsTheAnchors() {
        TempRegistry registry;
        TempFolder folder;
        RememberDataFolder(registry, folder.Path(""));

        COpenChromatogramDlg dialog;
        RunDialog(dialog, [&] {
            const QSize first = dialog.size();
            const unsigned ids[] = {2074, 2075, 2199, 2200, 2114, 2115, 1,    2,
                                    2618, 2690, 2177, 2198, 2113, 2201, 2116, 2691};
            std::map<unsigned, QRect> before;
            for (unsigned id : ids)
                before[id] = ControlById(&dialog, id)->geometry();

            const int dx = 120;
            const int dy = 70;
            dialog.resize(first + QSize(dx, dy));
            QTRY_COMPARE(dialog.size(), first + QSize(dx, dy));
            // Per control: shift and growth, horizontally and vertically.
            const struct {
                unsigned id;
                int shiftX, growX, shiftY, growY;
            } expected[] = {
                {2074, 0, dx, 0, dy}, {2075, 0, dx, dy, 0}, {2199, dx, 0, 0, 0},
                {2200, dx, 0, 0, 0},  {2114, dx, 0, 0, 0},  {2115, dx, 0, 0, 0},
                {1, dx, 0, 0, 0},     {2, dx, 0, 0, 0},     {2618, dx, 0, dy, 0},
                {2690, 0, 0, 0, dy},  {2177, 0, dx, 0, 0},  {2198, 0, 0, 0, 0},
                {2113, 0, 0, 0, 0},   {2201, 0, 0, 0, 0},   {2116, 0, 0, 0, 0},
                {2691, 0, 0, 0, 0},
            };
            for (const auto& e : expected) {
                const QRect was = before[e.id];
                const QRect want(was.x() + e.shiftX, was.y() + e.shiftY, was.width() + e.growX,
                                 was.height() + e.growY);
                QVERIFY2(ControlById(&dialog, e.id)->geometry() == want,
                         qPrintable(QString::number(e.id)));
            }

            dialog.resize(first - QSize(50, 50));
            QTRY_COMPARE(dialog.size(), first);
            for (unsigned id : ids)
                QVERIFY2(ControlById(&dialog, id)->geometry() == before[id],
                         qPrintable(QString::number(id)));
        });
    }

    // The tree shows the data folder read and expanded: on a first run with nothing stored the
    // drive "/", else the stored data folder. Nothing is selected and the folder text is empty.
    void dataFolderIsShownWithItsFolders_data() {
        QTest::addColumn<bool>("storedDataFolder");
        QTest::newRow("first run") << false;
        QTest::newRow("stored data folder") << true;
    }
    void dataFolderIsShownWithItsFolders() {
        QFETCH(bool, storedDataFolder);
        TempRegistry registry;
        TempFolder folder;
        QString rootText = QStringLiteral("/");
        QStringList expected;
        if (storedDataFolder) {
            std::filesystem::create_directory(folder.Path("One"));
            std::filesystem::create_directory(folder.Path("Two"));
            SetDataFolder(registry, FolderPath(folder, ""));
            rootText = QString::fromStdString(FolderPath(folder, ""));
            expected = {"One", "Two"};
        } else {
            for (const std::string& name : ReadSubFolderNames("/"))
                expected.append(QString::fromStdString(platform::FileNameText(name)));
            QVERIFY(!expected.isEmpty());
        }

        COpenChromatogramDlg dialog;
        RunDialog(dialog, [&] {
            CFolderTreeCtrl* tree = Tree(dialog);
            QCOMPARE(tree->topLevelItemCount(), 1);
            QTreeWidgetItem* root = tree->topLevelItem(0);
            QCOMPARE(root->text(0), rootText);
            QVERIFY(root->isExpanded());
            QCOMPARE(ChildTexts(root), expected);
            QVERIFY(tree->selectedItems().isEmpty());
            QCOMPARE(ControlAs<QLabel>(&dialog, 2177)->text(), QString());
        });
    }

    // Ctrl with a click on the chosen folder keeps it: the list and OK stay with it.
    void ctrlClickKeepsTheChosenFolder() {
        TempRegistry registry;
        TempFolder folder;
        std::filesystem::create_directory(folder.Path("Sub"));
        const std::string sub = FolderPath(folder, "Sub");
        runfiles::WriteRun(sub + "/t0.stg", runfiles::At(kNoon));
        SetDataFolder(registry, FolderPath(folder, ""));

        COpenChromatogramDlg dialog;
        RunDialog(dialog, [&] {
            CFolderTreeCtrl* tree = Tree(dialog);
            QTreeWidgetItem* item = tree->topLevelItem(0)->child(0);
            const QPoint centre = tree->visualItemRect(item).center();
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ControlModifier, centre);
            QVERIFY(item->isSelected());
            QCOMPARE(ControlAs<QLabel>(&dialog, 2177)->text().toStdString(), sub);
            QCOMPARE(Column(dialog, 2), QStringList({"t0"}));
            ClickButton(dialog, 1);
        });
        const std::string file = ReadBytes(registry.userFile);
        QVERIFY(file.find("\"LastOpenPath2\"=\"" + sub + "\"") != std::string::npos);
    }

    // Opening the dialog and switching the folder mode each read the folder's files once.
    void eachOpeningReadsTheFolderOnce() {
        TempRegistry registry;
        TempFolder folder;
        runfiles::WriteRun(folder.Path("t0.stg"), runfiles::At(kNoon));
        const std::string path = FolderPath(folder, "");
        RememberFolders(registry, path, path);
        OpenCounter opens(path);
        QVERIFY(opens.IsWatching());
        CPassport passport;
        QVERIFY(passport.ReadPassportFile(folder.Path("t0.stg"), "Passport"));
        const int oneRead = opens.Take("t0.stg");
        QVERIFY(oneRead > 0);

        COpenChromatogramDlg dialog;
        int atOpening = 0;
        RunDialog(dialog, [&] {
            atOpening = opens.Take("t0.stg");
            QCOMPARE(Column(dialog, 2), QStringList({"t0"}));
            for (int click = 0; click < 2; ++click) {
                ClickButton(dialog, 2691);
                QCOMPARE(opens.Take("t0.stg"), oneRead);
                QCOMPARE(Column(dialog, 2), QStringList({"t0"}));
                QCOMPARE(Tree(dialog)->GetItemPath(Tree(dialog)->currentItem()).toStdString(),
                         path);
            }
        });
        QCOMPARE(atOpening, oneRead);
    }

    // The remembered folder is in view when the dialog opens at its first size and after a switch
    // of the folder mode: its picture and the start of its name, scrolled to sideways where the
    // folders are too deep or too long for the tree, and clear of the scroll bar below.
    void rememberedFolderIsInView_data() {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("remembered");
        const QString name = QStringLiteral("abcdefghijklmnopqrstuvwxy");
        QStringList deep;
        for (int level = 0; level < 14; ++level)
            deep.append((deep.isEmpty() ? QString() : deep.last() + '/') + name);
        QTest::newRow("14 levels of long names") << deep << deep.last();
        QStringList many;
        for (int i = 0; i < 40; ++i)
            many.append(QStringLiteral("f%1").arg(i, 2, 10, QLatin1Char('0')));
        many[38] += name + name;
        QTest::newRow("last of many under a long one") << many << QStringLiteral("f39");
    }
    void rememberedFolderIsInView() {
        QFETCH(QStringList, folders);
        QFETCH(QString, remembered);
        TempRegistry registry;
        TempFolder folder;
        for (const QString& relative : folders)
            std::filesystem::create_directories(folder.Path(relative.toStdString()));
        const std::string path = FolderPath(folder, remembered.toStdString());
        // The tree selects a remembered folder under the drive "/" only.
        SetDataFolder(registry, "/");
        WriteBytes(registry.userFile,
                   "Windows Registry Editor Version 5.00\n\n"
                   "[HKEY_CURRENT_USER\\Software\\Zandrix\\Velmora]\n"
                   "\"LastOpenPath1\"=\"" +
                       path + "\"\n\"LastOpenPath2\"=\"" + path + "\"\n");

        COpenChromatogramDlg dialog;
        RunDialog(dialog, [&] {
            CFolderTreeCtrl* tree = Tree(dialog);
            for (int mode = 0; mode < 2; ++mode) {
                QCOMPARE(tree->GetItemPath(tree->currentItem()).toStdString(), path);
                QCoreApplication::processEvents();  // the view as it settles on screen
                VerifySelectionInView(*tree);
                if (QTest::currentTestFailed())
                    return;
                ClickButton(dialog, 2691);
            }
        });
    }

    // The whole-file-system mode opens the tree on the remembered folder and lists it; OK keeps
    // both remembered folders.
    void wholeFileSystemModeSelectsTheRememberedFolder() {
        TempRegistry registry;
        TempFolder folder;
        runfiles::WriteRun(folder.Path("t0.stg"), runfiles::At(kNoon));
        const std::string path = std::filesystem::path(folder.Path("t0.stg")).parent_path();
        WriteBytes(registry.userFile,
                   "Windows Registry Editor Version 5.00\n\n"
                   "[HKEY_CURRENT_USER\\Software\\Zandrix\\Velmora]\n"
                   "\"OpenDirType\"=dword:00000001\n"
                   "\"LastOpenPath1\"=\"" +
                       path +
                       "\"\n"
                       "\"LastOpenPath2\"=\"/nowhere\"\n");

        COpenChromatogramDlg dialog;
        RunDialog(dialog, [&] {
            QVERIFY(ControlAs<QCheckBox>(&dialog, 2691)->isChecked());
            auto* tree = ControlAs<CFolderTreeCtrl>(&dialog, 2690);
            QCOMPARE(tree->GetItemPath(tree->currentItem()).toStdString(), path);
            QCOMPARE(ControlAs<QLabel>(&dialog, 2177)->text().toStdString(), path);
            QCOMPARE(Column(dialog, 2), QStringList({"t0"}));
            ClickButton(dialog, 1);
        });
        const std::string file = ReadBytes(registry.userFile);
        QVERIFY(file.find("\"LastOpenPath1\"=\"" + path + "\"") != std::string::npos);
        QVERIFY(file.find("\"LastOpenPath2\"=\"/nowhere\"") != std::string::npos);
        QVERIFY(file.find("\"OpenDirType\"=dword:00000001") != std::string::npos);
    }

    // However "Вся файловая система" is switched on, the tree turns to the whole file system on
    // its remembered folder, the folder text and the list follow, and OK stores the mode shown
    // with both remembered folders as they were.
    void wholeFileSystemBoxFollowsItsState_data() { AddSwitchRows(); }
    void wholeFileSystemBoxFollowsItsState() {
        QFETCH(QString, switchedBy);
        TempRegistry registry;
        TempFolder folder;
        const std::string data = FolderPath(folder, "data");
        const std::string sub = FolderPath(folder, "data/Sub");
        const std::string whole = FolderPath(folder, "whole");
        std::filesystem::create_directories(sub);
        std::filesystem::create_directory(whole);
        runfiles::WriteRun(sub + "/d.stg", runfiles::At(kNoon));
        runfiles::WriteRun(whole + "/w.stg", runfiles::At(kNoon));
        SetDataFolder(registry, data);
        RememberFolders(registry, whole, sub);

        COpenChromatogramDlg dialog;
        RunDialog(dialog, [&] {
            CFolderTreeCtrl* tree = Tree(dialog);
            auto* folderText = ControlAs<QLabel>(&dialog, 2177);
            QCOMPARE(tree->topLevelItem(0)->text(0).toStdString(), data);
            QCOMPARE(folderText->text().toStdString(), sub);

            SwitchCheckBox(dialog, 2691, switchedBy);
            QCOMPARE(tree->topLevelItemCount(), 1);
            QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("/"));
            QCOMPARE(tree->GetItemPath(tree->currentItem()).toStdString(), whole);
            QCOMPARE(folderText->text().toStdString(), whole);
            QCOMPARE(Column(dialog, 2), QStringList({"w"}));
            ClickButton(dialog, 1);
        });
        const std::string file = ReadBytes(registry.userFile);
        QVERIFY2(file.find("\"OpenDirType\"=dword:00000001") != std::string::npos, file.c_str());
        QVERIFY(file.find("\"LastOpenPath1\"=\"" + whole + "\"") != std::string::npos);
        QVERIFY(file.find("\"LastOpenPath2\"=\"" + sub + "\"") != std::string::npos);
    }

    // Every opening shows the folder pictures of the first: after 200 openings the tree draws
    // its folders, closed and open, with the very pixmaps it drew them with at the first, none
    // rendered anew for the pixmap cache to keep.
    void folderPicturesAreMadeOnce() {
        TempRegistry registry;
        TempFolder folder;
        std::filesystem::create_directories(folder.Path("sub"));
        RememberDataFolder(registry, folder.Path(""));
        const auto drawnWith = [] {
            QList<qint64> pixmaps;
            COpenChromatogramDlg dialog;
            RunDialog(dialog, [&] {
                const QIcon icon = Tree(dialog)->topLevelItem(0)->icon(0);
                for (const int side : {16, 22, 32}) {
                    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Selected})
                        pixmaps << icon.pixmap(QSize(side, side), mode).cacheKey();
                }
                ClickButton(dialog, 2);
            });
            return pixmaps;
        };
        const QList<qint64> first = drawnWith();
        QVERIFY(!first.contains(0));
        for (int opening = 2; opening < 200; ++opening)
            drawnWith();
        QCOMPARE(drawnWith(), first);
    }

    // The style sheet beside the program restyles every window the main window opens: the
    // captions of the filters stay whole on their line under it.
    void filterCaptionsStayWholeUnderAStyleSheet() {
        TempRegistry registry;
        QWidget mainWindow;
        mainWindow.setStyleSheet(QStringLiteral("QWidget { background: #eef3fb; }"));
        COpenChromatogramDlg dialog(&mainWindow);
        RunDialog(dialog, [&] {
            for (unsigned id : {2198u, 2199u, 2201u, 2200u}) {
                const auto* caption = ControlAs<QLabel>(&dialog, id);
                QVERIFY2(caption->fontMetrics().horizontalAdvance(caption->text()) <=
                             caption->contentsRect().width(),
                         qPrintable(caption->text()));
            }
            ClickButton(dialog, 2);
        });
    }
};

QTEST_MAIN(OpenChromatogramDlgTest)
#include "openchromatogramdlg_test.moc"
