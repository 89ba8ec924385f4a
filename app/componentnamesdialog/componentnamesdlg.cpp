#include "app/componentnamesdialog/componentnamesdlg.h"

#include <QPushButton>

#include "calc/calcsettings.h"
#include "calc/componenttable.h"
#include "calc/numberformat.h"
#include "controls/editlist.h"
#include "controls/muldiv.h"
#include "controls/templatelayer.h"
#include "platform/cnumbers.h"
#include "platform/text.h"
#include "res/templates/componentnamesdialog.h"

namespace {

constexpr unsigned kNamesListId = 1056;
constexpr unsigned kOkId = 1;
constexpr unsigned kCancelId = 2;

const char* const kNamesColumns = "Компонент, 120; Формула, 70; Имя, 150; Неопр. град %, 100";
constexpr int kAliasColumn = 2;
constexpr int kUncertaintyColumn = 3;

// The column widths are pixels of a dialog font whose characters are 6 pixels wide on average;
// a larger desktop font widens them in proportion, so the texts keep their room.
constexpr int kDesignCharWidth = 6;

// Each row carries its component index in its first cell, so the tie survives any sort.
constexpr int kComponentRole = Qt::UserRole + 1;
// The alias cell shows the alias with its control characters marked and keeps the alias itself,
// byte for byte, as OK takes it.
constexpr int kAliasRole = Qt::UserRole + 2;

// Components 0 to 93; a table short of them is shown as far as it goes.
int NamedCount() {
    return std::min<int>(kComponentCount, static_cast<int>(theComponentTable.components.size()));
}

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void SetAlias(QTableWidgetItem* cell, const std::string& alias) {
    cell->setData(kAliasRole, QByteArray::fromStdString(alias));
    cell->setText(FromUtf8(platform::MarkControlCharacters(alias)));
}

}  // namespace

CComponentNamesDlg::CComponentNamesDlg(QWidget* parent) : CResizeDialog(parent) {
    BuildFromTemplate(this, ComponentNamesDialogTemplate(),
                      [](const ControlTemplate& control, QWidget* owner) -> QWidget* {
                          if (control.id == kNamesListId)
                              return new CEditListCtrl(owner);
                          return nullptr;
                      });
    connect(ControlAs<QPushButton>(this, kOkId), &QPushButton::clicked, this,
            &CComponentNamesDlg::OnOK);
    connect(ControlAs<QPushButton>(this, kCancelId), &QPushButton::clicked, this, &QDialog::reject);
    OnInitDialog();
    connect(namesList, &CEditListCtrl::EditedCellChanged, this,
            &CComponentNamesDlg::OnEditedCellChanged);
}

bool CComponentNamesDlg::Run(QWidget* parent) {
    CComponentNamesDlg dialog(parent);
    return dialog.exec() == QDialog::Accepted;
}

void CComponentNamesDlg::DoDataExchange() {
    namesList = ControlAs<CEditListCtrl>(this, kNamesListId);
}

bool CComponentNamesDlg::OnInitDialog() {
    DoDataExchange();
    TakeLayout();
    namesList->ParseColumnSpec(QString::fromUtf8(kNamesColumns));
    const int charWidth = BaseUnitsOf(namesList->font()).cx;
    for (int column = 0; column < namesList->GetColumnCount(); ++column) {
        namesList->setColumnWidth(
            column, MulDiv(namesList->columnWidth(column), charWidth, kDesignCharWidth));
    }
    namesList->AllowCellEdit(true);
    AnchorControl(kNamesListId, ResizeAnchor{0, 0, 1, 1});
    AnchorControl(kOkId, ResizeAnchor{0.5, 1, 0.5, 1});
    AnchorControl(kCancelId, ResizeAnchor{0.5, 1, 0.5, 1});
    FillNamesList();
    return true;
}

void CComponentNamesDlg::FillNamesList() {
    for (int d = 0; d < NamedCount(); ++d) {
        const ComponentRecord& component = theComponentTable.components[d];
        const int row = namesList->InsertItem(d, FromUtf8(component.standardName));
        if (row < 0)
            continue;
        namesList->SetItemText(row, 1, FromUtf8(component.formula));
        if (QTableWidgetItem* aliasCell = namesList->item(row, kAliasColumn))
            SetAlias(aliasCell, component.alias);
        namesList->SetItemText(row, kUncertaintyColumn,
                               FromUtf8(FormatFixed(calibGasUncertainty[d], calcSettings.comp_zn)));
        namesList->item(row, 0)->setData(kComponentRole, d);
    }
}

// A typed alias is what the user typed; the marks it was shown with were only there to be seen.
void CComponentNamesDlg::OnEditedCellChanged(int row, int column) {
    if (column != kAliasColumn)
        return;
    QTableWidgetItem* cell = namesList->item(row, column);
    if (cell != nullptr)
        SetAlias(cell, platform::RemoveControlMarks(cell->text().toStdString()));
}

void CComponentNamesDlg::OnOK() {
    DoDataExchange();
    // A text still being typed into a cell counts: OK takes what the user sees.
    namesList->FinishCellEdit(true);
    for (int row = 0; row < namesList->rowCount(); ++row) {
        const QTableWidgetItem* first = namesList->item(row, 0);
        bool known = false;
        const int d = first != nullptr ? first->data(kComponentRole).toInt(&known) : -1;
        const QTableWidgetItem* aliasCell = namesList->item(row, kAliasColumn);
        if (!known || d < 0 || d >= NamedCount() || aliasCell == nullptr)
            continue;
        theComponentTable.components[d].alias =
            aliasCell->data(kAliasRole).toByteArray().toStdString();
        calibGasUncertainty[d] =
            platform::AtofC(namesList->GetItemText(row, kUncertaintyColumn).toStdString());
    }
    // The names reach the per-user store when the main window closes, with its other values.
    accept();
}
