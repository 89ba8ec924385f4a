/*
 * Edits a CCalcSettings in a dialog built from a template. kExchange gives each control's id, its
 * kind and the settings field it holds. The constructor builds the controls, then OnInitDialog
 * fills them from edited_, a copy of the settings. OnOK reads them back, and only when every edit
 * holds an integer does it copy edited_ into store_ and save it. Changing the heat unit combo
 * relabels the Wobbe unit label with that combo's text.
 */
#include "app/settings/settingsdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "app/settings/dialogint.h"
#include "controls/messagebox.h"
#include "controls/templatelayer.h"
#include "res/templates/settingsdialog.h"

namespace {

// 1021 is also the combo whose index kExchange stores in HvolKkalFlag.
constexpr unsigned kHeatUnitId = 1021;
constexpr unsigned kWobbeUnitId = 1055;

// Int fields go through an edit's text, Index fields through a combo's current index, and Check
// fields through a box's three states.
enum class Exchange { Int, Index, Check };

// field points to an int member, so a single loop reaches every setting as edited_.*field.
struct ExchangedField {
    unsigned id;
    Exchange kind;
    int CCalcSettings::*field;
};

// The controls in the order their values are exchanged.
constexpr std::array<ExchangedField, 26> kExchange = {{
    {1013, Exchange::Int, &CCalcSettings::v1},
    {1014, Exchange::Int, &CCalcSettings::v2},
    {1015, Exchange::Int, &CCalcSettings::v3},
    {1016, Exchange::Int, &CCalcSettings::v4},
    {1017, Exchange::Int, &CCalcSettings::v5},
    {1018, Exchange::Int, &CCalcSettings::v6},
    {1019, Exchange::Int, &CCalcSettings::v7},
    {1020, Exchange::Int, &CCalcSettings::v8},
    {1021, Exchange::Index, &CCalcSettings::HvolKkalFlag},
    {1009, Exchange::Index, &CCalcSettings::Ideal},
    {1030, Exchange::Check, &CCalcSettings::c4},
    {1031, Exchange::Check, &CCalcSettings::c5},
    {1033, Exchange::Check, &CCalcSettings::c7},
    {1034, Exchange::Check, &CCalcSettings::c8},
    {1027, Exchange::Check, &CCalcSettings::c1_1},
    {1035, Exchange::Check, &CCalcSettings::c1_2},
    {1028, Exchange::Check, &CCalcSettings::c2_1},
    {1036, Exchange::Check, &CCalcSettings::c2_2},
    {1029, Exchange::Check, &CCalcSettings::c3_1},
    {1037, Exchange::Check, &CCalcSettings::c3_2},
    {1032, Exchange::Check, &CCalcSettings::c6_1},
    {1038, Exchange::Check, &CCalcSettings::c6_2},
    {1054, Exchange::Check, &CCalcSettings::AutoZnak},
    {1023, Exchange::Int, &CCalcSettings::comp_zn},
    {1024, Exchange::Int, &CCalcSettings::calib_zn},
    {1056, Exchange::Check, &CCalcSettings::SummC6C7C8},
}};

// A check box shows 0 clear, 1 checked and 2 indeterminate; any other value opens it clear and
// becomes 0. An indeterminate box turns two-state at the user's first click.
void ShowCheck(QCheckBox* box, int& value) {
    if (value < 0 || value > 2)
        value = 0;
    if (value == 2) {
        box->setCheckState(Qt::PartiallyChecked);
        // Setting PartiallyChecked makes the box tristate, so this handler switches that off again
        // on the first click.
        QObject::connect(box, &QCheckBox::clicked, box, [box] { box->setTristate(false); });
    } else {
        box->setCheckState(value == 1 ? Qt::Checked : Qt::Unchecked);
    }
}

int ReadCheck(const QCheckBox* box) {
    switch (box->checkState()) {
        case Qt::Unchecked:
            return 0;
        case Qt::Checked:
            return 1;
        case Qt::PartiallyChecked:
            return 2;
    }
    // Reached only for a state outside the three enumerators; it reads as clear.
    return 0;
}

// An index outside the list selects nothing.
void ShowIndex(QComboBox* combo, int value) {
    // Unlike ShowCheck, this leaves the value itself untouched. For example, 5 in a three item
    // combo shows no selection, and OK then stores -1.
    combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
}

}  // namespace

// edited_ starts as a copy, and changes reach store_ only in OnInitDialog or OnOK.
CSettingsDlg::CSettingsDlg(CCalcSettings& settings, QWidget* parent)
    : QDialog(parent), store_(settings), edited_(settings) {
    BuildFromTemplate(this, SettingsDialogTemplate());
    setFixedSize(size());
    // Button 1 runs OnOK; button 2 rejects without reading the controls, so edited_ is dropped.
    connect(ControlAs<QPushButton>(this, 1), &QPushButton::clicked, this, &CSettingsDlg::OnOK);
    connect(ControlAs<QPushButton>(this, 2), &QPushButton::clicked, this, &QDialog::reject);
    connect(ControlAs<QComboBox>(this, kHeatUnitId), &QComboBox::currentIndexChanged, this,
            &CSettingsDlg::OnHeatUnitChanged);
    // This also calls UpdateWobbeUnit directly, since setting the index the combo already has
    // emits no change signal.
    OnInitDialog();
}

int CSettingsDlg::DoModal() {
    return exec();
}

int CSettingsDlg::Run(QWidget* parent, CCalcSettings& settings, int* storeWriteError) {
    CSettingsDlg dialog(settings, parent);
    const int result = dialog.DoModal();
    if (storeWriteError != nullptr)
        *storeWriteError = dialog.storeWriteError_;
    return result;
}

bool CSettingsDlg::OnInitDialog() {
    DoDataExchange(false);
    // A show flag that its box cannot show has just become 0; the store takes that at once, so
    // that Cancel leaves it holding what the dialog showed. Nothing else was changed.
    store_ = edited_;
    UpdateWobbeUnit();
    return true;
}

void CSettingsDlg::UpdateWobbeUnit() {
    ControlAs<QLabel>(this, kWobbeUnitId)
        ->setText(ControlAs<QComboBox>(this, kHeatUnitId)->currentText());
}

void CSettingsDlg::OnHeatUnitChanged() {
    UpdateWobbeUnit();
}

// When reading, fields are taken in kExchange order, and the loop stops at the first edit without
// an integer. Earlier fields are already changed in edited_ but not in store_.
bool CSettingsDlg::DoDataExchange(bool saveAndValidate) {
    for (const ExchangedField& exchanged : kExchange) {
        int& value = edited_.*exchanged.field;
        switch (exchanged.kind) {
            case Exchange::Int: {
                auto* edit = ControlAs<QLineEdit>(this, exchanged.id);
                if (!saveAndValidate) {
                    edit->setText(QString::number(value));
                    break;
                }
                // For example, " 12 " reads as 12, while "1.5" or an empty edit gives nothing.
                const std::optional<int> read = ReadDialogInt(edit->text());
                if (!read) {
                    ShowMessage(this, QStringLiteral("Please enter an integer."),
                                MessageIcon::Warning);
                    edit->setFocus();
                    edit->selectAll();
                    return false;
                }
                value = *read;
                break;
            }
            case Exchange::Index: {
                auto* combo = ControlAs<QComboBox>(this, exchanged.id);
                // A combo with nothing selected stores -1.
                if (saveAndValidate)
                    value = combo->currentIndex();
                else
                    ShowIndex(combo, value);
                break;
            }
            case Exchange::Check: {
                auto* box = ControlAs<QCheckBox>(this, exchanged.id);
                if (saveAndValidate)
                    value = ReadCheck(box);
                else
                    ShowCheck(box, value);
                break;
            }
        }
    }
    return true;
}

void CSettingsDlg::OnOK() {
    if (!DoDataExchange(true))
        return;
    store_ = edited_;
    // The settings take effect whether or not the file could be written.
    store_.SaveToRegistry(&storeWriteError_);
    // The dialog closes as accepted even when saving reported an error; the caller learns of it
    // only through Run's storeWriteError.
    accept();
}
