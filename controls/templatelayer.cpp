#include "controls/templatelayer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>
#include <QTreeWidget>
#include <QWindow>
#include <algorithm>

#include "controls/muldiv.h"
#include "controls/rowscrolling.h"
#include "controls/sharedicons.h"
#include "controls/staticlabel.h"
#include "controls/wrapatblanks.h"

namespace {

// A static's "&x" marks a mnemonic and "&&" stands for one "&"; a label without a buddy would
// show them as they stand.
QString StaticText(const ControlTemplate& control) {
    const QString text = QString::fromStdString(control.text);
    if (control.style & StyleNoPrefix)
        return text;
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

Qt::Alignment TextAlignment(unsigned style) {
    if (style & StyleCenter)
        return Qt::AlignHCenter;
    if (style & StyleRight)
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

QWidget* CreateDefaultControl(const ControlTemplate& control, QWidget* parent) {
    const QString text = QString::fromStdString(control.text);
    switch (control.kind) {
        case ControlKind::Static: {
            auto* label = new CStaticLabel(StaticText(control), parent);
            // A static shows its text as it is: file paths, peak and component names reach
            // labels, and none of them is markup.
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(!(control.style & StyleSingleLine));
            label->setAlignment(TextAlignment(control.style) | Qt::AlignTop);
            if (control.style & StyleBorder)
                label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            return label;
        }
        case ControlKind::IconStatic: {
            auto* label = new QLabel(parent);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setPixmap(SharedIcon(text).pixmap(QSize(32, 32)));
            return label;
        }
        case ControlKind::GroupBox:
            return new QGroupBox(text, parent);
        case ControlKind::Separator: {
            auto* line = new QFrame(parent);
            line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
            return line;
        }
        case ControlKind::PushButton:
        case ControlKind::DefPushButton: {
            auto* button = new QPushButton(text, parent);
            button->setDefault(control.kind == ControlKind::DefPushButton);
            return button;
        }
        case ControlKind::CheckBox:
            return new QCheckBox(text, parent);
        case ControlKind::Edit: {
            if (control.style & StyleMultiLine) {
                auto* box = new QPlainTextEdit(text, parent);
                box->setReadOnly(control.style & StyleReadOnly);
                box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                return box;
            }
            auto* edit = new QLineEdit(text, parent);
            edit->setAlignment(TextAlignment(control.style) | Qt::AlignVCenter);
            edit->setReadOnly(control.style & StyleReadOnly);
            if (control.style & StyleNumber) {
                edit->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("[0-9]*")), edit));
            }
            return edit;
        }
        case ControlKind::DropList: {
            auto* combo = new QComboBox(parent);
            for (const std::string& item : control.items)
                combo->addItem(QString::fromStdString(item));
            return combo;
        }
        case ControlKind::ListView: {
            auto* view = new CReportListView(parent);
            SetUpListView(view);
            return view;
        }
        case ControlKind::TreeView: {
            auto* tree = new QTreeWidget(parent);
            tree->setHeaderHidden(true);
            return tree;
        }
    }
    return new QWidget(parent);
}

// A multi-line check box breaks its text at blanks so that each line fits beside the box.
void WrapCheckBoxText(QCheckBox* box, int width) {
    const QStyle* style = box->style();
    const int room = width - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) -
                     style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
    box->setText(WrappedAtBlanks(box->text(), QFontMetrics(box->font()), room));
}

// The object name of the scroll area that holds a template's client area; control names are
// numbers, so it names nothing else.
const QString kClientAreaName = QStringLiteral("templateClientArea");

// Holds a dialog's client area and follows the dialog's size. Where the dialog is smaller than
// the template, the client area keeps the template's size and scrolls; where it is larger, the
// client area takes the dialog's size, and the dialog lays its controls out for it.
class TemplateClientArea : public QScrollArea {
public:
    TemplateClientArea(QWidget* dialog, QWidget* client) : QScrollArea(dialog) {
        setObjectName(kClientAreaName);
        setFrameShape(QFrame::NoFrame);
        // The controls take the keyboard focus as on a dialog of their own; moving it with Tab
        // scrolls the control into view.
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(true);
        setWidget(client);
        // The dialog's own background shows through, as behind controls placed on the dialog.
        client->setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
        setGeometry(dialog->rect());
        dialog->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return QScrollArea::eventFilter(watched, event);
    }

protected:
    // Keys the controls leave go on to the dialog, as they did without the area: no arrow key
    // is taken for scrolling.
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
};

// The size a window takes in a room: `wish` where the room allows, else the room. A client area
// cut in one direction gets a scroll bar, which takes room in the other direction; that room is
// added where the screen has it, so that one scroll bar does not bring a second.
QSize FittedSize(const QSize& wish, const QSize& client, const QSize& room, int scrollBar) {
    QSize fitted = wish;
    for (int pass = 0; pass < 2; ++pass) {
        if (fitted.height() > room.height())
            fitted.setWidth(std::max(fitted.width(), client.width() + scrollBar));
        if (fitted.width() > room.width())
            fitted.setHeight(std::max(fitted.height(), client.height() + scrollBar));
    }
    return fitted.boundedTo(room);
}

FrameReader& CurrentFrameReader() {
    static FrameReader reader;
    return reader;
}

// The frame around a shown window as the window system reports it; null while the window
// manager has not framed it yet.
QMargins ShownFrame(const QWidget* window) {
    if (!window->isVisible())
        return {};
    if (const FrameReader& reader = CurrentFrameReader())
        return reader(window);
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// A maximised or full-screen window loses borders a window of its own size keeps.
bool AtOwnSize(const QWidget* window) {
    return !(window->windowState() &
             (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

// What the window manager puts around a client area at the window's own size: the frame of the
// window itself once known there, else that of its parent or of another shown window at its own
// size, else a title bar and borders as the style draws them.
QMargins FrameMargins(const QWidget* window) {
    if (const QMargins own = ShownFrame(window); !own.isNull() && AtOwnSize(window))
        return own;
    QList<const QWidget*> others;
    if (window->parentWidget())
        others.append(window->parentWidget()->window());
    for (const QWidget* other : QApplication::topLevelWidgets())
        others.append(other);
    for (const QWidget* other : others) {
        const QMargins frame = ShownFrame(other);
        if (other != window && AtOwnSize(other) && !frame.isNull())
            return frame;
    }
    const QStyle* style = window->style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    return {border, style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) + border, border,
            border};
}

QSize Extent(const QMargins& frame) {
    return {frame.left() + frame.right(), frame.top() + frame.bottom()};
}

// A shown window is on its own screen; one still to be shown opens over its parent.
const QScreen* ScreenOf(const QWidget* window) {
    const QWidget* parent = window->parentWidget();
    return parent && !window->isVisible() ? parent->window()->screen() : window->screen();
}

// Keeps a template's window within its screen's available area, frame included: each time it
// is shown, when its screen changes or that screen's available area does, and when the window
// manager's frame turns out other than the one it was fitted with. Where the template does not
// fit, the window takes the room there is (its smallest and largest sizes too, where they would
// not let it) and its client area scrolls; where the room grows again, it takes the template's
// size back. A window placed by the program (a dialog over its parent) moves into the area;
// where the window manager places a window, it keeps it within the area itself.
class ScreenKeeper : public QObject {
public:
    ScreenKeeper(QWidget* window, const QSize& client, int scrollBar)
        : QObject(window), client_(client), scrollBar_(scrollBar), first_(window->size()) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent())
            return false;
        switch (event->type()) {
            case QEvent::Show:
                if (!event->spontaneous()) {
                    FollowScreen();
                    Fit();
                }
                break;
            // The window manager frames a window after it is mapped and moves it in the frame.
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::WindowActivate:
            case QEvent::WindowStateChange:
                if (Window()->isVisible() && OwnSizeFrame() != frame_)
                    Fit();
                break;
            default:
                break;
        }
        return false;
    }

private:
    QWidget* Window() const { return static_cast<QWidget*>(parent()); }

    // The frame the window has at its own size: as last seen there, else as reckoned. A
    // maximised window keeps its smallest size for the frame it gets back.
    QMargins OwnSizeFrame() {
        QWidget* window = Window();
        if (const QMargins own = ShownFrame(window); !own.isNull() && AtOwnSize(window))
            ownSizeFrame_ = own;
        return ownSizeFrame_.isNull() ? FrameMargins(window) : ownSizeFrame_;
    }

    void FollowScreen() {
        QWindow* handle = Window()->windowHandle();
        if (!handle || handle == window_)
            return;
        window_ = handle;
        // The window system tells of a new screen while it still moves the window there; the
        // window is fitted once it has done so.
        connect(
            handle, &QWindow::screenChanged, this,
            [this] {
                FollowAvailableArea();
                Fit();
            },
            Qt::QueuedConnection);
        FollowAvailableArea();
    }

    void FollowAvailableArea() {
        disconnect(availableArea_);
        if (QScreen* screen = window_ ? window_->screen() : nullptr)
            availableArea_ = connect(
                screen, &QScreen::availableGeometryChanged, this, [this] { Fit(); },
                Qt::QueuedConnection);
    }

    // A size or bound equal to the first size the layer gave follows it: it stands for the
    // template's own size, or the first size on the present screen.
    static int Following(int now, int first, int firstNow) { return now == first ? firstNow : now; }

    void Fit() {
        QWidget* window = Window();
        const QScreen* screen = ScreenOf(window);
        if (!window->isVisible() || !screen)
            return;
        const QRect room = screen->availableGeometry();
        frame_ = OwnSizeFrame();
        const QSize most = (room.size() - Extent(frame_)).expandedTo(QSize(1, 1));
        const QSize first = FittedSize(client_, client_, most, scrollBar_);
        const QSize size = window->size();
        const QSize least = window->minimumSize();
        const QSize largest = window->maximumSize();
        const QSize wish(Following(size.width(), first_.width(), client_.width()),
                         Following(size.height(), first_.height(), client_.height()));
        const QSize fitted = FittedSize(wish, client_, most, scrollBar_);
        const QSize newLeast(Following(least.width(), first_.width(), first.width()),
                             Following(least.height(), first_.height(), first.height()));
        const QSize newLargest(Following(largest.width(), first_.width(), first.width()),
                               Following(largest.height(), first_.height(), first.height()));
        first_ = first;
        // Bounds in the order that never lets the smallest size pass the largest.
        window->setMinimumSize(newLeast.boundedTo(largest).boundedTo(most));
        window->setMaximumSize(newLargest);
        window->setMinimumSize(newLeast.boundedTo(most));
        if (!AtOwnSize(window)) {
            // The window manager sized a maximised window for a smaller area while its smallest
            // size did not let it; it is asked again now that it does.
            const QSize shownMost = room.size() - Extent(ShownFrame(window));
            const bool lowered =
                newLeast.width() < least.width() || newLeast.height() < least.height();
            if (lowered && window->isMaximized() &&
                (window->width() > shownMost.width() || window->height() > shownMost.height())) {
                window->showNormal();
                window->showMaximized();
            }
            return;
        }
        const bool placed = window->testAttribute(Qt::WA_Moved);
        if (!placed && !window->parentWidget()) {
            window->resize(fitted);
            return;
        }
        // Size and place in one step, so that the window system never shows the one without the
        // other; a dialog is still placed over its parent when it is shown again.
        const QRect framed = QRect(window->geometry().topLeft(), fitted).marginsAdded(frame_);
        const int x = std::clamp(framed.x(), room.left(),
                                 std::max(room.left(), room.right() + 1 - framed.width()));
        const int y = std::clamp(framed.y(), room.top(),
                                 std::max(room.top(), room.bottom() + 1 - framed.height()));
        window->setGeometry(
            framed.translated(x - framed.x(), y - framed.y()).marginsRemoved(frame_));
        window->setAttribute(Qt::WA_Moved, placed);
    }

    QSize client_;
    int scrollBar_;
    QSize first_;
    QMargins frame_;
    QMargins ownSizeFrame_;
    QPointer<QWindow> window_;
    QMetaObject::Connection availableArea_;
};

}  // namespace

void SetFrameReader(FrameReader reader) {
    CurrentFrameReader() = std::move(reader);
}

QSize AvailableClientSize(const QWidget* window) {
    const QScreen* screen = ScreenOf(window);
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    return (screen->availableGeometry().size() - Extent(FrameMargins(window)))
        .expandedTo(QSize(1, 1));
}

void SetUpListView(QTreeView* view) {
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->header()->setStretchLastSection(false);
    // No list of the program lets the user put its columns in another order.
    view->header()->setSectionsMovable(false);
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average of the 52 letters, rounded to the nearest pixel.
    return {(letters / 26 + 1) / 2, metrics.height()};
}

QRect DialogUnitsToPixels(const DialogBaseUnits& units, int x, int y, int width, int height) {
    return {MulDiv(x, units.cx, 4), MulDiv(y, units.cy, 8), MulDiv(width, units.cx, 4),
            MulDiv(height, units.cy, 8)};
}

QFont TemplateFont(const DialogTemplate& dialogTemplate) {
    QFont font = QApplication::font();
    font.setPointSize(dialogTemplate.pointSize);
    return font;
}

QString ControlName(unsigned id) {
    return QString::number(id);
}

Qt::WindowFlags TemplateWindowFlags(const DialogTemplate& dialogTemplate) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (dialogTemplate.style & DialogMinimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    if (dialogTemplate.style & DialogMaximizeBox)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

DialogBaseUnits BuildFromTemplate(QWidget* dialog, const DialogTemplate& dialogTemplate,
                                  const ControlFactory& factory, const QFont* font) {
    dialog->setWindowFlags(TemplateWindowFlags(dialogTemplate));
    const QFont dialogFont = font ? *font : TemplateFont(dialogTemplate);
    dialog->setFont(dialogFont);
    dialog->setWindowTitle(QString::fromStdString(dialogTemplate.caption));
    const DialogBaseUnits units = BaseUnitsOf(dialogFont);
    const QSize clientSize =
        DialogUnitsToPixels(units, 0, 0, dialogTemplate.width, dialogTemplate.height).size();
    // The controls sit on a client area of the template's size, which scrolls where the dialog
    // is smaller and grows with it where it is larger.
    auto* client = new QWidget;
    client->setMinimumSize(clientSize);
    client->resize(clientSize);
    auto* area = new TemplateClientArea(dialog, client);
    const int scrollBar =
        area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area->verticalScrollBar());
    dialog->resize(FittedSize(clientSize, clientSize, AvailableClientSize(dialog), scrollBar));
    QList<QWidget*> frames;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        QWidget* widget = factory ? factory(control, client) : nullptr;
        if (!widget)
            widget = CreateDefaultControl(control, client);
        widget->setParent(client);
        // The control is placed for the template font, so it shows that font too: under a style
        // sheet a child no longer inherits its dialog's font and would fall back to the
        // application's, which may not fit the rectangle.
        widget->setFont(dialogFont);
        widget->setObjectName(ControlName(control.id));
        widget->setAccessibleDescription(ControlName(control.id));
        QRect rect =
            DialogUnitsToPixels(units, control.x, control.y, control.width, control.height);
        // A drop-down list's template height is that of its open list; the closed box is as
        // tall as its font needs.
        if (control.kind == ControlKind::DropList)
            rect.setHeight(widget->sizeHint().height());
        widget->setGeometry(rect);
        if (control.kind == ControlKind::CheckBox && (control.style & StyleMultiLine)) {
            if (auto* box = qobject_cast<QCheckBox*>(widget))
                WrapCheckBoxText(box, rect.width());
        }
        if (auto* button = qobject_cast<QPushButton*>(widget);
            button && (control.style & StyleMultiLine)) {
            const QFontMetrics metrics(dialogFont);
            button->setText(WrappedAtBlanks(button->text(), metrics,
                                            rect.width() - 2 * metrics.averageCharWidth()));
        }
        widget->setEnabled(!(control.style & StyleDisabled));
        if (control.style & StyleHidden)
            widget->hide();
        if (control.kind == ControlKind::GroupBox)
            frames.append(widget);
    }
    // A frame stays behind the controls it surrounds, whatever its place in the table.
    for (QWidget* frame : frames)
        frame->lower();
    new ScreenKeeper(dialog, clientSize, scrollBar);
    return units;
}

QWidget* TemplateClient(const QWidget* dialog) {
    const auto* area = dialog->findChild<QScrollArea*>(kClientAreaName, Qt::FindDirectChildrenOnly);
    return area && area->widget() ? area->widget() : const_cast<QWidget*>(dialog);
}

QWidget* ControlById(const QWidget* dialog, unsigned id) {
    return TemplateClient(dialog)->findChild<QWidget*>(ControlName(id), Qt::FindDirectChildrenOnly);
}
