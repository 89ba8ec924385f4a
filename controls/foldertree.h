#pragma once

#include <QByteArray>
#include <QTreeWidget>

class OpenedFolder;

// A tree of folders: either the whole file system under its one drive "/", or one folder as the
// single root. Folders only, with the desktop's folder icon and, when selected, its open-folder
// icon. A folder's sub-folders are read only when it is expanded: until then it carries one empty
// placeholder child so that it shows an expand button. Every expansion reads the folder afresh
// and every collapse forgets its contents.
//
// Paths are the file system's bytes, without a trailing slash (except the drive "/"): names that
// are not valid UTF-8 are shown decoded as Windows-1251 but keep their bytes, so a path taken
// from the tree always names the folder on disk. Control characters in a name show as visible
// marks, so that no folder passes for another.
class CFolderTreeCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CFolderTreeCtrl(QWidget* parent = nullptr);

    // With an empty path: the drive "/" with an expand button. Otherwise the folder `path` as the
    // single root, read and expanded (no item when it is not an existing folder).
    bool SetRootFolder(const QByteArray& path);
    // Opens the tree along `path`, reading each folder on the way afresh, and selects the
    // folder. The first component is looked for among the root items, so only the drive "/"
    // leads anywhere. False, with nothing selected, when the folder is not available or a
    // component is missing from the tree; the folders found before it stay open. The selected
    // folder is scrolled into view both ways, once the tree is shown at its size.
    bool SelectFolder(const QByteArray& path);
    // The full path of an item; empty for no item or the placeholder.
    QByteArray GetItemPath(const QTreeWidgetItem* item) const;
    // The first child of `parent` (the root level for nullptr) whose name equals `name` ignoring
    // case, a child named exactly `name` being taken first (on this file system names that differ
    // only in case are different folders); nullptr when none does.
    QTreeWidgetItem* FindChildItem(const QTreeWidgetItem* parent, const QByteArray& name) const;
    // Whether `path` lies under a root item and names an existing folder.
    bool IsFolderAvailable(const QByteArray& path) const;

signals:
    // The selected folder changed (by the user, by SelectFolder, or by a collapse that hid the
    // selection); `path` is empty when nothing is selected.
    void FolderSelectionChanged(const QByteArray& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    void OnItemExpanded(QTreeWidgetItem* item);
    void OnItemCollapsed(QTreeWidgetItem* item);
    void OnSelectionChanged();
    void InsertDrives();
    // The folder's sub-folders read afresh in place of what it held.
    void ReadFolder(QTreeWidgetItem* item, const OpenedFolder& opened);
    void FillFolder(QTreeWidgetItem* parent, const OpenedFolder& opened);
    QTreeWidgetItem* MakeFolderItem(bool atRoot, const QByteArray& path, const QByteArray& name);
    void RemoveChildren(QTreeWidgetItem* item);
    // Brings the selected folder's picture and the start of its name into the view, clear of
    // the scroll bars, with the tree laid out for its present size.
    void ScrollSelectionIntoView();
    // Lays the rows, the column's width and the scroll bars out now rather than on the next
    // turn of the event loop, so that the view's size is the one the user will see.
    void SettleLayout();

    QIcon folderIcon_;
    bool rebuilding_ = false;
    // A folder was selected while the tree was hidden: it is scrolled into view when shown.
    bool scrollOnShow_ = false;
};
