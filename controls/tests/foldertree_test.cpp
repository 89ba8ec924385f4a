#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <QSignalSpy>
#include <QtTest>

#include "controls/foldertree.h"
#include "platform/tests/open_counter.h"

namespace {

// A temporary folder with sub-folders named by raw bytes, removed by its bytes (names that are
// not UTF-8 would not survive a trip through QString).
class Folders {
public:
    Folders() {
        QByteArray pattern = QFile::encodeName(QDir::tempPath()) + "/foldertree-XXXXXX";
        if (mkdtemp(pattern.data()))
            root_ = pattern;
    }
    ~Folders() {
        std::error_code ignored;
        std::filesystem::remove_all(root_.toStdString(), ignored);
    }
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;

    QByteArray Path(const QByteArray& relative = {}) const {
        return relative.isEmpty() ? root_ : root_ + '/' + relative;
    }
    void Make(const QByteArray& relative) const {
        QVERIFY2(::mkdir(Path(relative).constData(), 0755) == 0, Path(relative).constData());
    }
    void Link(const QByteArray& target, const QByteArray& relative) const {
        QVERIFY(::symlink(target.constData(), Path(relative).constData()) == 0);
    }
    void MakeFile(const QByteArray& relative) const {
        QFile file(QFile::decodeName(Path(relative)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

private:
    QByteArray root_;
};

QStringList ChildTexts(const QTreeWidgetItem* item) {
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts.append(item->child(i)->text(0));
    return texts;
}

// A folder not yet read carries one placeholder: a child with no text.
bool HasOnlyPlaceholder(const QTreeWidgetItem* item) {
    return item->childCount() == 1 && item->child(0)->text(0).isEmpty() &&
           item->child(0)->childCount() == 0;
}

// The names of a folder in the order the file system lists them.
QList<QByteArray> DirectoryOrder(const QByteArray& folder) {
    QList<QByteArray> names;
    DIR* dir = opendir(folder.constData());
    while (const dirent* entry = readdir(dir))
        names.append(entry->d_name);
    closedir(dir);
    return names;
}

}  // namespace

class FolderTreeTest : public QObject {
    Q_OBJECT
private slots:
    // The whole file system is the one drive "/", not yet read.
    void drivesModeShowsTheRootUnread() {
        CFolderTreeCtrl tree;
        QVERIFY(tree.SetRootFolder({}));
        QCOMPARE(tree.topLevelItemCount(), 1);
        QTreeWidgetItem* drive = tree.topLevelItem(0);
        QCOMPARE(drive->text(0), QStringLiteral("/"));
        QCOMPARE(tree.GetItemPath(drive), QByteArray("/"));
        QVERIFY(HasOnlyPlaceholder(drive));
        QCOMPARE(tree.GetItemPath(nullptr), QByteArray());
    }

    // A folder root is read and expanded at once; its sub-folders are not read until expanded;
    // files are left out.
    void folderRootIsReadOneLevelDeep_data() {
        QTest::addColumn<QByteArray>("suffix");
        QTest::newRow("plain") << QByteArray();
        QTest::newRow("trailing slash") << QByteArray("/");
    }
    void folderRootIsReadOneLevelDeep() {
        QFETCH(QByteArray, suffix);
        Folders folders;
        folders.Make("Data");
        folders.Make("Data/Deep");
        folders.Make("Empty");
        folders.MakeFile("file.stg");
        CFolderTreeCtrl tree;
        QVERIFY(tree.SetRootFolder(folders.Path() + suffix));
        QCOMPARE(tree.topLevelItemCount(), 1);
        QTreeWidgetItem* root = tree.topLevelItem(0);
        QCOMPARE(root->text(0), QFile::decodeName(folders.Path()));
        QCOMPARE(tree.GetItemPath(root), folders.Path());
        QVERIFY(root->isExpanded());
        QCOMPARE(ChildTexts(root), QStringList({"Data", "Empty"}));
        QVERIFY(HasOnlyPlaceholder(root->child(0)));
        QCOMPARE(tree.GetItemPath(root->child(0)), folders.Path("Data"));

        // A folder without sub-folders loses its expand button once opened.
        tree.expandItem(root->child(1));
        QCOMPARE(root->child(1)->childCount(), 0);
    }

    // The root is read and expanded by SetRootFolder itself, so an owner that keeps the tree
    // quiet while it is rooted still gets the folders shown.
    void rootIsReadWhileTheOwnerBlocksSignals() {
        Folders folders;
        folders.Make("One");
        folders.Make("Two");
        CFolderTreeCtrl tree;
        {
            const QSignalBlocker quiet(&tree);
            QVERIFY(tree.SetRootFolder(folders.Path()));
        }
        QTreeWidgetItem* root = tree.topLevelItem(0);
        QVERIFY(root->isExpanded());
        QCOMPARE(ChildTexts(root), QStringList({"One", "Two"}));
        QVERIFY(HasOnlyPlaceholder(root->child(0)));
    }

    void missingRootLeavesTheTreeEmpty() {
        Folders folders;
        CFolderTreeCtrl tree;
        QVERIFY(tree.SetRootFolder(folders.Path("missing")));
        QCOMPARE(tree.topLevelItemCount(), 0);
    }

    // Every expansion reads the folder afresh; every collapse forgets it. Driven by keys.
    void reexpansionShowsTheFolderAsItIsNow() {
        Folders folders;
        folders.Make("Data");
        folders.Make("Data/Old");
        CFolderTreeCtrl tree;
        tree.SetRootFolder(folders.Path());
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        QTreeWidgetItem* data = tree.topLevelItem(0)->child(0);
        tree.setCurrentItem(data);
        QTest::keyClick(&tree, Qt::Key_Right);
        QVERIFY(data->isExpanded());
        QCOMPARE(ChildTexts(data), QStringList({"Old"}));

        folders.Make("Data/New");
        QTest::keyClick(&tree, Qt::Key_Left);
        QVERIFY(!data->isExpanded());
        QVERIFY(HasOnlyPlaceholder(data));
        QTest::keyClick(&tree, Qt::Key_Right);
        QCOMPARE(ChildTexts(data), QStringList({"New", "Old"}));

        // SelectFolder on an open folder reads it afresh too.
        folders.Make("Data/Later");
        tree.SetRootFolder({});
        QVERIFY(tree.SelectFolder(folders.Path("Data")));
        QTreeWidgetItem* selected = tree.currentItem();
        QCOMPARE(ChildTexts(selected), QStringList({"Later", "New", "Old"}));
        QVERIFY(::rmdir(folders.Path("Data/Old").constData()) == 0);
        QVERIFY(tree.SelectFolder(folders.Path("Data")));
        QCOMPARE(ChildTexts(tree.currentItem()), QStringList({"Later", "New"}));
    }

    // Latin letters are folded, every other character orders by its Windows-1251 byte (capital
    // Cyrillic before small), and equal names keep the directory's order.
    void foldersAreOrderedByTheFoldedName() {
        Folders folders;
        // "\xc0\xc0" is "АА" in Windows-1251 and no UTF-8: it sorts as it reads.
        for (const char* name : {"b", "A", "a", "Beta", "alpha", "абв", "Где", "\xc0\xc0"})
            folders.Make(name);
        CFolderTreeCtrl tree;
        tree.SetRootFolder(folders.Path());
        const QStringList shown = ChildTexts(tree.topLevelItem(0));

        const QList<QByteArray> listed = DirectoryOrder(folders.Path());
        const bool upperFirst = listed.indexOf("A") < listed.indexOf("a");
        const QStringList equalPair = upperFirst ? QStringList{"A", "a"} : QStringList{"a", "A"};
        QCOMPARE(shown, equalPair + QStringList({"alpha", "b", "Beta", "АА", "Где", "абв"}));
    }

    // SelectFolder finds each component whatever its letter case, selects the folder as it is on
    // disk and tells the owner; a missing component or an empty path selects nothing.
    void selectFolderIgnoresCaseAndStopsAtAMissingFolder() {
        Folders folders;
        folders.Make("Data");
        folders.Make("Data/Sub");
        CFolderTreeCtrl tree;
        tree.SetRootFolder({});
        QSignalSpy changes(&tree, &CFolderTreeCtrl::FolderSelectionChanged);

        QVERIFY(!tree.SelectFolder({}));
        QVERIFY(!tree.SelectFolder(folders.Path("data/Missing")));
        QVERIFY(!tree.SelectFolder("relative/path"));
        QVERIFY(tree.selectedItems().isEmpty());
        QCOMPARE(changes.count(), 0);

        QVERIFY(tree.SelectFolder(folders.Path("dATA/SUB/")));
        QCOMPARE(tree.GetItemPath(tree.currentItem()), folders.Path("Data/Sub"));
        QVERIFY(tree.currentItem()->isSelected());
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.last().at(0).toByteArray(), folders.Path("Data/Sub"));

        // Collapsing a folder that holds the selection selects the folder.
        QTreeWidgetItem* data = tree.currentItem()->parent();
        tree.collapseItem(data);
        QCOMPARE(tree.currentItem(), data);
        QCOMPARE(changes.last().at(0).toByteArray(), folders.Path("Data"));

        // A folder root shows a path with slashes, which no component matches.
        tree.SetRootFolder(folders.Path());
        QVERIFY(!tree.SelectFolder(folders.Path("Data")));
        QVERIFY(tree.selectedItems().isEmpty());
    }

    // Selecting a folder by its path opens each folder on the way once, also when the path is
    // open already.
    void selectFolderOpensEachLevelOnce() {
        Folders folders;
        QList<QByteArray> levels{folders.Path()};
        QByteArray relative;
        for (const char* name : {"L1", "L2", "L3", "L4", "L5"}) {
            relative += relative.isEmpty() ? QByteArray(name) : '/' + QByteArray(name);
            folders.Make(relative);
            levels.append(folders.Path(relative));
        }
        OpenCounter opens(levels.first().toStdString());
        for (const QByteArray& level : levels)
            QVERIFY(opens.Watch(level.toStdString()));
        CFolderTreeCtrl tree;
        tree.SetRootFolder({});
        for (int round = 0; round < 2; ++round) {
            opens.Take();
            QVERIFY(tree.SelectFolder(levels.last()));
            std::map<std::string, int> counts = opens.Take();
            for (const QByteArray& level : levels)
                QVERIFY2(counts[level.toStdString()] == 1, level.constData());
        }
    }

    // A click on a folder tells the owner its path.
    void clickingAFolderReportsItsPath() {
        Folders folders;
        folders.Make("Data");
        CFolderTreeCtrl tree;
        tree.SetRootFolder(folders.Path());
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        QSignalSpy changes(&tree, &CFolderTreeCtrl::FolderSelectionChanged);
        QTreeWidgetItem* data = tree.topLevelItem(0)->child(0);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(data).center());
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.last().at(0).toByteArray(), folders.Path("Data"));
    }

    // The selection is the folder shown: neither a click on a placeholder row nor Ctrl with a
    // click or the space bar takes it away.
    void selectionCannotBeTakenAway_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("ctrl+click") << "ctrl+click";
        QTest::newRow("ctrl+space") << "ctrl+space";
        QTest::newRow("click on a placeholder") << "placeholder";
        QTest::newRow("click below the last folder") << "below";
    }
    void selectionCannotBeTakenAway() {
        QFETCH(QString, action);
        Folders folders;
        folders.Make("Data");
        folders.Make("Data/Sub");
        folders.Make("Other");
        CFolderTreeCtrl tree;
        tree.SetRootFolder(folders.Path());
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        QTreeWidgetItem* data = tree.topLevelItem(0)->child(0);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(data).center());
        QSignalSpy changes(&tree, &CFolderTreeCtrl::FolderSelectionChanged);
        if (action == "ctrl+click") {
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::ControlModifier,
                              tree.visualItemRect(data).center());
        } else if (action == "ctrl+space") {
            QTest::keyClick(&tree, Qt::Key_Space, Qt::ControlModifier);
        } else if (action == "below") {
            const QRect last = tree.visualItemRect(tree.topLevelItem(0)->child(1));
            const QPoint below(last.left(), last.bottom() + last.height());
            QVERIFY(!tree.itemAt(below) && tree.viewport()->rect().contains(below));
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, below);
        } else {
            // A placeholder in sight: the folder opened while the tree heard nothing of it.
            QTreeWidgetItem* other = tree.topLevelItem(0)->child(1);
            {
                const QSignalBlocker quiet(&tree);
                tree.expandItem(other);
            }
            QVERIFY(HasOnlyPlaceholder(other));
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                              tree.visualItemRect(other->child(0)).center());
        }
        QCOMPARE(tree.selectedItems(), QList<QTreeWidgetItem*>({data}));
        QCOMPARE(tree.currentItem(), data);
        QCOMPARE(changes.count(), 0);
    }

    // Links to folders are folders; a loop is read one level per expansion, and dangling or
    // self-referring links are no folders.
    void linksAndLoopsDoNotHang() {
        Folders folders;
        folders.Make("loop");
        folders.Link(".", "loop/self");
        folders.Link("missing", "loop/dangling");
        folders.Link("itself", "loop/itself");
        CFolderTreeCtrl tree;
        tree.SetRootFolder({});
        const QByteArray deep = folders.Path("loop/self/self/self/self");
        QVERIFY(tree.SelectFolder(deep));
        QCOMPARE(tree.GetItemPath(tree.currentItem()), deep);
        QCOMPARE(ChildTexts(tree.currentItem()), QStringList({"self"}));
        QVERIFY(HasOnlyPlaceholder(tree.currentItem()->child(0)));
    }

    // The key that opens a folder with all its descendants opens only the folder itself: two
    // links back to their own folder would otherwise be followed forty levels deep on every branch.
    void asteriskOpensOneFolderOnly() {
        Folders folders;
        folders.Make("loops");
        folders.Link(".", "loops/a");
        folders.Link(".", "loops/b");
        CFolderTreeCtrl tree;
        tree.SetRootFolder(folders.Path());
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        QTreeWidgetItem* loops = tree.topLevelItem(0)->child(0);
        tree.setCurrentItem(loops);
        int expansions = 0;
        // Past a sane count the links are taken away, so that a fault ends instead of hanging.
        connect(&tree, &QTreeWidget::itemExpanded, this, [&] {
            if (++expansions == 50) {
                ::unlink(folders.Path("loops/a").constData());
                ::unlink(folders.Path("loops/b").constData());
            }
        });
        QTest::keyClick(&tree, Qt::Key_Asterisk, Qt::KeypadModifier);
        QCOMPARE(expansions, 1);
        QVERIFY(loops->isExpanded());
        QCOMPARE(ChildTexts(loops), QStringList({"a", "b"}));
        QVERIFY(HasOnlyPlaceholder(loops->child(0)));
        QVERIFY(HasOnlyPlaceholder(loops->child(1)));
    }

    // A root folder given in other letter case is shown, read and handed back as it is on disk.
    void folderRootInOtherCaseIsTheFolderOnDisk() {
        Folders folders;
        folders.Make("Chrom");
        folders.Make("Chrom/Sub");
        CFolderTreeCtrl tree;
        QVERIFY(tree.SetRootFolder(folders.Path("cHROM/")));
        QCOMPARE(tree.topLevelItemCount(), 1);
        QTreeWidgetItem* root = tree.topLevelItem(0);
        QCOMPARE(tree.GetItemPath(root), folders.Path("Chrom"));
        QCOMPARE(root->text(0), QFile::decodeName(folders.Path("Chrom")));
        QCOMPARE(ChildTexts(root), QStringList({"Sub"}));
    }

    // Where folders differ only in letter case, the one named exactly is the one selected.
    void exactNameWinsOverOtherCase() {
        Folders folders;
        for (const char* name : {"Data", "data", "DATA"})
            folders.Make(name);
        CFolderTreeCtrl tree;
        tree.SetRootFolder({});
        for (const char* name : {"Data", "data", "DATA"}) {
            QVERIFY(tree.SelectFolder(folders.Path(name)));
            QCOMPARE(tree.GetItemPath(tree.currentItem()), folders.Path(name));
        }
        QVERIFY(tree.SelectFolder(folders.Path("dAtA")));
        QVERIFY(tree.GetItemPath(tree.currentItem())
                    .compare(folders.Path("data"), Qt::CaseInsensitive) == 0);
    }

    // A name that is not UTF-8 shows as Windows-1251 text and keeps its bytes in the path.
    void nonUtf8NamesKeepTheirBytes() {
        Folders folders;
        const QByteArray cp1251Name("\xcf\xf0\xee\xe1\xe0");  // "Проба" in Windows-1251
        folders.Make(cp1251Name);
        folders.Make(cp1251Name + "/inner\xff");
        CFolderTreeCtrl tree;
        tree.SetRootFolder({});
        QVERIFY(tree.SelectFolder(folders.Path(cp1251Name + "/inner\xff")));
        QTreeWidgetItem* inner = tree.currentItem();
        QCOMPARE(inner->text(0), QStringLiteral("innerя"));
        QCOMPARE(inner->parent()->text(0), QStringLiteral("Проба"));
        const QByteArray path = tree.GetItemPath(inner);
        QCOMPARE(path, folders.Path(cp1251Name + "/inner\xff"));
        struct stat info {};
        QVERIFY(::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode));

        // The same name rooted: each component of the root path is decoded on its own.
        tree.SetRootFolder(path);
        QCOMPARE(tree.topLevelItem(0)->text(0),
                 QFile::decodeName(folders.Path()) + QStringLiteral("/Проба/innerя"));
        QCOMPARE(tree.GetItemPath(tree.topLevelItem(0)), path);
    }

    // A folder that cannot be read shows no sub-folders. The superuser reads every folder, so
    // under it the tree is read with the rights of an ordinary user.
    void unreadableFolderShowsNothing() {
        Folders folders;
        folders.Make("Closed");
        folders.Make("Closed/Inner");
        QVERIFY(::chmod(folders.Path().constData(), 0755) == 0);
        QVERIFY(::chmod(folders.Path("Closed").constData(), 0) == 0);
        const bool superuser = ::geteuid() == 0;
        if (superuser)
            QVERIFY(::seteuid(65534) == 0);
        CFolderTreeCtrl tree;
        tree.SetRootFolder(folders.Path());
        tree.expandItem(tree.topLevelItem(0)->child(0));
        const int shown = tree.topLevelItem(0)->child(0)->childCount();
        if (superuser)
            QVERIFY(::seteuid(0) == 0);
        ::chmod(folders.Path("Closed").constData(), 0755);
        QCOMPARE(shown, 0);
    }
};

QTEST_MAIN(FolderTreeTest)
#include "foldertree_test.moc"
