#include "controls/foldertree.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <string>

#include "controls/folderlisting.h"
#include "controls/sharedicons.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace {

// Item data: the folder's full path, and its own name as the tree matches it.
constexpr int kPathRole = Qt::UserRole;
constexpr int kNameRole = Qt::UserRole + 1;

const QByteArray kDrive = QByteArrayLiteral("/");

// A name or a root path is shown decoded and with its invisible characters marked, as every
// window shows file names, so that no folder passes for another; the items keep the bytes for
// every path and look-up.
QString DisplayPath(const QByteArray& path) {
    return QString::fromStdString(platform::ShownPath(path.toStdString()));
}

QByteArray WithoutTrailingSlashes(QByteArray path) {
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

QByteArray UpperLatin(QByteArray text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

QIcon FolderIcon(const QStyle* style) {
    const QIcon closed = QFileIconProvider().icon(QFileIconProvider::Folder);
    const QIcon open = QIcon::fromTheme(QStringLiteral("folder-open"),
                                        style->standardIcon(QStyle::SP_DirOpenIcon));
    // The view draws a selected item in the icon's Selected mode: the open folder.
    QIcon icon;
    for (const int side : {16, 22, 24, 32, 48}) {
        icon.addPixmap(closed.pixmap(side, side), QIcon::Normal);
        icon.addPixmap(open.pixmap(side, side), QIcon::Selected);
    }
    return icon;
}

// The placeholder only gives an unread folder its expand button: it is no folder, so it can be
// neither selected nor made current.
void AddPlaceholder(QTreeWidgetItem* item) {
    auto* placeholder = new QTreeWidgetItem;
    placeholder->setFlags(Qt::NoItemFlags);
    item->addChild(placeholder);
}

bool HoldsPlaceholder(const QTreeWidgetItem* item) {
    return item->childCount() == 1 && !item->child(0)->data(0, kPathRole).isValid();
}

// Redrawing off and the wait cursor on while the tree is rebuilt.
class BusyTree {
public:
    explicit BusyTree(QWidget* tree) : tree_(tree), wasEnabled_(tree->updatesEnabled()) {
        tree_->setUpdatesEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyTree() {
        QApplication::restoreOverrideCursor();
        tree_->setUpdatesEnabled(wasEnabled_);
    }
    BusyTree(const BusyTree&) = delete;
    BusyTree& operator=(const BusyTree&) = delete;

private:
    QWidget* tree_;
    bool wasEnabled_;
};

}  // namespace

CFolderTreeCtrl::CFolderTreeCtrl(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    // Long names scroll sideways instead of being cut, so that names alike at the start stay
    // apart.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // Every tree shows the same pictures, rendered once for all of them.
    folderIcon_ = SharedIcon(QStringLiteral("folder tree"), [this] { return FolderIcon(style()); });
    connect(this, &QTreeWidget::itemExpanded, this, &CFolderTreeCtrl::OnItemExpanded);
    connect(this, &QTreeWidget::itemCollapsed, this, &CFolderTreeCtrl::OnItemCollapsed);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &CFolderTreeCtrl::OnSelectionChanged);
}

bool CFolderTreeCtrl::SetRootFolder(const QByteArray& path) {
    rebuilding_ = true;
    clear();
    rebuilding_ = false;
    if (path.isEmpty()) {
        InsertDrives();
        return true;
    }
    // The root is the folder as it is named on disk, so that its path and its contents are
    // those of that folder whatever the letter case it was given in. A root that is no folder
    // gets no item, as no folder can be shown for it.
    const QByteArray root = QByteArray::fromStdString(
        ResolveFolderIgnoringCase(WithoutTrailingSlashes(path).toStdString()));
    if (root.isEmpty())
        return true;
    QTreeWidgetItem* item = MakeFolderItem(true, root, root);
    addTopLevelItem(item);
    FillFolder(item, OpenedFolder(root.toStdString()));
    expandItem(item);
    return true;
}

void CFolderTreeCtrl::InsertDrives() {
    QTreeWidgetItem* drive = MakeFolderItem(true, kDrive, kDrive);
    addTopLevelItem(drive);
    AddPlaceholder(drive);
}

QTreeWidgetItem* CFolderTreeCtrl::MakeFolderItem(bool atRoot, const QByteArray& path,
                                                 const QByteArray& name) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, DisplayPath(atRoot ? path : name));
    item->setIcon(0, folderIcon_);
    item->setData(0, kPathRole, path);
    item->setData(0, kNameRole, name);
    return item;
}

void CFolderTreeCtrl::FillFolder(QTreeWidgetItem* parent, const OpenedFolder& opened) {
    const std::string folder = GetItemPath(parent).toStdString();
    const std::vector<std::string> names = opened.SubFolderNames();
    BusyTree busy(this);
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(names.size()));
    for (const std::string& name : names) {
        QTreeWidgetItem* item =
            MakeFolderItem(false, QByteArray::fromStdString(platform::JoinFolderPath(folder, name)),
                           QByteArray::fromStdString(name));
        AddPlaceholder(item);
        items.append(item);
    }
    parent->addChildren(items);
}

void CFolderTreeCtrl::RemoveChildren(QTreeWidgetItem* item) {
    qDeleteAll(item->takeChildren());
}

void CFolderTreeCtrl::OnItemExpanded(QTreeWidgetItem* item) {
    // A folder the tree opens itself is read before it is opened; only one that still holds its
    // placeholder is read here.
    if (HoldsPlaceholder(item))
        ReadFolder(item, OpenedFolder(GetItemPath(item).toStdString()));
}

void CFolderTreeCtrl::ReadFolder(QTreeWidgetItem* item, const OpenedFolder& opened) {
    RemoveChildren(item);
    FillFolder(item, opened);
}

void CFolderTreeCtrl::OnItemCollapsed(QTreeWidgetItem* item) {
    // A selection inside the folder moves up to the folder before its contents are forgotten.
    for (const QTreeWidgetItem* selected = currentItem(); selected; selected = selected->parent()) {
        if (selected->parent() == item) {
            setCurrentItem(item);
            break;
        }
    }
    RemoveChildren(item);
    AddPlaceholder(item);
}

void CFolderTreeCtrl::OnSelectionChanged() {
    if (rebuilding_)
        return;
    const QList<QTreeWidgetItem*> selected = selectedItems();
    emit FolderSelectionChanged(selected.isEmpty() ? QByteArray() : GetItemPath(selected.first()));
}

QByteArray CFolderTreeCtrl::GetItemPath(const QTreeWidgetItem* item) const {
    return item ? item->data(0, kPathRole).toByteArray() : QByteArray();
}

QTreeWidgetItem* CFolderTreeCtrl::FindChildItem(const QTreeWidgetItem* parent,
                                                const QByteArray& name) const {
    if (name.isEmpty())
        return nullptr;
    const std::string wanted = name.toStdString();
    const int count = parent ? parent->childCount() : topLevelItemCount();
    QTreeWidgetItem* otherCase = nullptr;
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* child = parent ? parent->child(i) : topLevelItem(i);
        const QByteArray childName = child->data(0, kNameRole).toByteArray();
        if (childName == name)
            return child;
        if (!otherCase && !childName.isEmpty() &&
            platform::EqualsNoCaseLocale(childName.toStdString(), wanted))
            otherCase = child;
    }
    return otherCase;
}

bool CFolderTreeCtrl::IsFolderAvailable(const QByteArray& path) const {
    const QByteArray p = UpperLatin(WithoutTrailingSlashes(path));
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QByteArray root = UpperLatin(GetItemPath(topLevelItem(i)));
        // Only the first root the path starts with counts.
        if (p.startsWith(root))
            return FolderExistsIgnoringCase(WithoutTrailingSlashes(path).toStdString());
    }
    return false;
}

QItemSelectionModel::SelectionFlags CFolderTreeCtrl::selectionCommand(const QModelIndex& index,
                                                                      const QEvent* event) const {
    // The selection is the folder the owner shows: the user may choose another folder, never
    // none (as Ctrl with a click or the space bar on the selected folder would).
    const QItemSelectionModel::SelectionFlags command = QTreeWidget::selectionCommand(index, event);
    if (!index.isValid() ||
        (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)))
        return QItemSelectionModel::NoUpdate;
    return command;
}

void CFolderTreeCtrl::keyPressEvent(QKeyEvent* event) {
    // The view would open every folder below the current one, reading the whole branch from
    // disk (without end through links that lead back up); only expanded folders are read, so
    // the key opens the current folder alone.
    if (event->key() == Qt::Key_Asterisk) {
        if (QTreeWidgetItem* item = currentItem())
            expandItem(item);
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

bool CFolderTreeCtrl::SelectFolder(const QByteArray& path) {
    if (!IsFolderAvailable(path))
        return false;
    // The drive "/" is the first component, then every name between slashes.
    QList<QByteArray> components;
    QByteArray rest = path;
    if (rest.startsWith('/')) {
        components.append(kDrive);
        rest.remove(0, 1);
    }
    if (!rest.isEmpty()) {
        if (rest.endsWith('/'))
            rest.chop(1);
        components.append(rest.split('/'));
    }
    const bool wasEnabled = updatesEnabled();
    setUpdatesEnabled(false);
    // Each folder on the way is read once, while it is closed, and reached from the one above
    // it; the folders are opened afterwards from the deepest up, so that the view lays the path
    // out once. Walking the whole path or laying it out again for every level would cost far
    // more than the depth.
    QList<QTreeWidgetItem*> onTheWay;
    OpenedFolder folder;
    QTreeWidgetItem* item = nullptr;
    for (const QByteArray& component : components) {
        item = FindChildItem(item, component);
        if (!item)
            break;
        if (item->isExpanded())
            collapseItem(item);
        folder = onTheWay.isEmpty()
                     ? OpenedFolder(GetItemPath(item).toStdString())
                     : folder.Sub(item->data(0, kNameRole).toByteArray().toStdString());
        ReadFolder(item, folder);
        onTheWay.append(item);
    }
    for (auto open = onTheWay.crbegin(); open != onTheWay.crend(); ++open)
        expandItem(*open);
    if (item)
        setCurrentItem(item);
    setUpdatesEnabled(wasEnabled);
    if (!item)
        return false;
    // Until the tree is shown its size is not the one the user will see.
    scrollOnShow_ = !isVisible();
    if (!scrollOnShow_)
        ScrollSelectionIntoView();
    return true;
}

void CFolderTreeCtrl::showEvent(QShowEvent* event) {
    QTreeWidget::showEvent(event);
    if (scrollOnShow_) {
        scrollOnShow_ = false;
        ScrollSelectionIntoView();
    }
}

void CFolderTreeCtrl::SettleLayout() {
    // Each pass may show or hide a scroll bar, which changes the view's size once more; two
    // bars settle within three passes.
    for (int pass = 0; pass < 3; ++pass) {
        const QSize before = viewport()->size();
        executeDelayedItemsLayout();
        if (QTreeWidgetItem* item = currentItem())
            scrollToItem(item);
        // The column is as wide as the rows now in view.
        resizeColumnToContents(0);
        updateGeometries();
        QEvent layoutRequest(QEvent::LayoutRequest);
        QApplication::sendEvent(this, &layoutRequest);
        if (viewport()->size() == before)
            break;
    }
}

void CFolderTreeCtrl::ScrollSelectionIntoView() {
    const QTreeWidgetItem* item = currentItem();
    if (!item)
        return;
    SettleLayout();
    // Vertical scrolling leaves the row's start where it was, often right of the view in a deep
    // tree: the row is brought to the left edge, with its expand button, unless its picture and
    // the start of its name are in view already.
    const QRect row = visualItemRect(item);
    const int iconSide = iconSize().isValid()
                             ? iconSize().width()
                             : style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    const int shown = iconSide + 8 * fontMetrics().averageCharWidth();
    if (row.left() < 0 || row.left() + shown > viewport()->width()) {
        QScrollBar* bar = horizontalScrollBar();
        bar->setValue(bar->value() + row.left() - indentation());
    }
}
