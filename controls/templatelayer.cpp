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
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>

#include "controls/muldiv.h"
#include "controls/rowscrolling.h"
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
            label->setPixmap(QIcon(text).pixmap(QSize(32, 32)));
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

// The dialog's first size: the template's client size where the room allows, else the room. A
// client area cut in one direction gets a scroll bar, which takes room in the other direction;
// that room is added where the screen has it, so that one scroll bar does not bring a second.
QSize FirstSize(const QSize& client, const QSize& room, int scrollBar) {
    QSize first = client;
    for (int pass = 0; pass < 2; ++pass) {
        if (first.height() > room.height())
            first.setWidth(client.width() + scrollBar);
        if (first.width() > room.width())
            first.setHeight(client.height() + scrollBar);
    }
    return first.boundedTo(room);
}

// What the window manager puts around a client area: the frame of the window itself once shown,
// else that of its parent or of another shown window, else a title bar and borders as the style
// draws them.
QSize FrameExtent(const QWidget* window) {
    QList<const QWidget*> shown{window};
    if (window->parentWidget())
        shown.append(window->parentWidget()->window());
    for (const QWidget* other : QApplication::topLevelWidgets())
        shown.append(other);
    for (const QWidget* w : shown) {
        const QSize frame = w->frameGeometry().size() - w->size();
        if (w->isVisible() && !frame.isNull())
            return frame;
    }
    const QStyle* style = window->style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    return {2 * border,
            style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) + 2 * border};
}

const QScreen* ScreenOf(const QWidget* window) {
    const QWidget* parent = window->parentWidget();
    return parent ? parent->window()->screen() : window->screen();
}

// A shown window that does not fit its screen's available area, frame included, gets smaller
// (its smallest and largest sizes too, where they would not let it); one placed by the program
// (a dialog over its parent) moves into that area. Where the window manager places a window, it
// keeps it within the area itself.
void KeepOnScreen(QWidget* window) {
    const QScreen* screen = ScreenOf(window);
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QSize frame = window->frameGeometry().size() - window->size();
    const QSize most = (room.size() - frame).expandedTo(QSize(1, 1));
    if (window->width() > most.width() || window->height() > most.height()) {
        const bool fixed = window->minimumSize() == window->maximumSize();
        window->setMinimumSize(window->minimumSize().boundedTo(most));
        if (fixed)
            window->setMaximumSize(window->minimumSize());
        window->resize(window->size().boundedTo(most));
    }
    if (!window->testAttribute(Qt::WA_Moved))
        return;
    const QRect framed = window->frameGeometry();
    const int x = std::clamp(framed.x(), room.left(),
                             std::max(room.left(), room.right() + 1 - framed.width()));
    const int y = std::clamp(framed.y(), room.top(),
                             std::max(room.top(), room.bottom() + 1 - framed.height()));
    if (x != framed.x() || y != framed.y())
        window->move(x, y);
}

// Keeps a template's window on its screen each time it is shown, when its frame is known.
class ScreenKeeper : public QObject {
public:
    explicit ScreenKeeper(QWidget* window) : QObject(window) { window->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Show && !event->spontaneous())
            KeepOnScreen(static_cast<QWidget*>(watched));
        return false;
    }
};

}  // namespace

QSize AvailableClientSize(const QWidget* window) {
    const QScreen* screen = ScreenOf(window);
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    return (screen->availableGeometry().size() - FrameExtent(window)).expandedTo(QSize(1, 1));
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
    // Where the screen has room for the template, the controls sit on the dialog itself; where
    // it has not, on a client area of the template's size that scrolls inside the dialog.
    const QSize room = AvailableClientSize(dialog);
    QWidget* client = dialog;
    if (clientSize.width() > room.width() || clientSize.height() > room.height()) {
        client = new QWidget;
        client->setMinimumSize(clientSize);
        client->resize(clientSize);
        auto* area = new TemplateClientArea(dialog, client);
        dialog->resize(FirstSize(clientSize, room,
                                 area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                            area->verticalScrollBar())));
    } else {
        dialog->resize(clientSize);
    }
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
    new ScreenKeeper(dialog);
    return units;
}

QWidget* TemplateClient(const QWidget* dialog) {
    const auto* area = dialog->findChild<QScrollArea*>(kClientAreaName, Qt::FindDirectChildrenOnly);
    return area && area->widget() ? area->widget() : const_cast<QWidget*>(dialog);
}

QWidget* ControlById(const QWidget* dialog, unsigned id) {
    return TemplateClient(dialog)->findChild<QWidget*>(ControlName(id), Qt::FindDirectChildrenOnly);
}
