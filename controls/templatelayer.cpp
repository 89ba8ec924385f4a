#include "controls/templatelayer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTreeView>
#include <QTreeWidget>

#include "controls/muldiv.h"
#include "controls/rowscrolling.h"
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
            auto* label = new QLabel(StaticText(control), parent);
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

}  // namespace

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
    const QRect client =
        DialogUnitsToPixels(units, 0, 0, dialogTemplate.width, dialogTemplate.height);
    dialog->resize(client.size());

    QList<QWidget*> frames;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        QWidget* widget = factory ? factory(control, dialog) : nullptr;
        if (!widget)
            widget = CreateDefaultControl(control, dialog);
        widget->setParent(dialog);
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
    return units;
}

QWidget* ControlById(const QWidget* dialog, unsigned id) {
    return dialog->findChild<QWidget*>(ControlName(id), Qt::FindDirectChildrenOnly);
}
