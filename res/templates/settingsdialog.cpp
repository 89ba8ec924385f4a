/*
 * Describes the calculation-settings dialog, id 131. It holds the calculation kind, the
 * significant-digit options and one group per result, separated by lines. Each group has its show
 * check boxes, a digit edit and a unit. The constants fix the columns so that every group lines
 * up. SettingsDialogTemplate builds the template on its first call and returns that copy.
 */
#include "res/templates/settingsdialog.h"

namespace {

using K = ControlKind;

// Columns of the result rows: show box with its label, digit edit, unit.
constexpr int kLabelX = 7;
// Labels start at x 7 and end at 185, which leaves 5 units before the edit column.
constexpr int kLabelWidth = 178;
constexpr int kEditX = 190;
// Edits end at 218, 6 units before the unit column.
constexpr int kEditWidth = 28;
constexpr int kUnitX = 224;
constexpr int kUnitWidth = 66;
// Full-width lines run from 7 to 291, which leaves 7 units free on each side of the 298-wide
// dialog; the unit column ends at 290, just inside them.
constexpr int kFullWidth = 284;

DialogTemplate Make() {
    DialogTemplate t;
    t.id = 131;
    t.caption = "Настройки расчётных параметров";
    t.width = 298;
    // A height of 343 leaves 7 units below the buttons, which start at y 322 and are 14 high.
    t.height = 343;
    // Where a result has a higher and a lower value, both check boxes share one digit edit set
    // between them: the boxes sit at y 97 and 109 and the edit at 102. Each group ends with a
    // separator 2 units high, and the next group starts 6 below the separator's top. Only the
    // volume heat offers its unit as a drop list. The Wobbe unit text has its own id, 1055, while
    // the other unit texts share kStaticId.
    t.controls = {
        {kStaticId, K::Static, "Вид расчёта", kLabelX, 9, 150, 8},
        {1009, K::DropList, "", kEditX, 7, 100, 40, StyleNone, {"Реальный газ", "Идеальный газ"}},
        {1054, K::CheckBox, "Выбирать количество значащих цифр автоматически", kLabelX, 26,
         kFullWidth, 10},
        {kStaticId, K::Static, "Количество значащих цифр компонентов", kLabelX, 44, 180, 8},
        {1023, K::Edit, "", kEditX, 42, kEditWidth, 12, StyleNumber},
        {kStaticId, K::Static, "Количество значащих цифр в калибровке", kLabelX, 60, 180, 8},
        {1024, K::Edit, "", kEditX, 58, kEditWidth, 12, StyleNumber},
        {kStaticId, K::Separator, "", kLabelX, 77, kFullWidth, 2},
        {kStaticId, K::Static, "Расчётные величины", kLabelX, 83, 150, 8},
        {kStaticId, K::Static, "Значащих цифр в результате", 175, 83, 116, 8},

        {1027, K::CheckBox, "Высшая молярная теплота сгорания", kLabelX, 97, kLabelWidth, 10},
        {1035, K::CheckBox, "Низшая молярная теплота сгорания", kLabelX, 109, kLabelWidth, 10},
        {1013, K::Edit, "", kEditX, 102, kEditWidth, 12, StyleNumber},
        {kStaticId, K::Static, "кДж/моль", kUnitX, 104, kUnitWidth, 8},
        {kStaticId, K::Separator, "", kLabelX, 123, kFullWidth, 2},

        {1028, K::CheckBox, "Высшая массовая теплота сгорания", kLabelX, 129, kLabelWidth, 10},
        {1036, K::CheckBox, "Низшая массовая теплота сгорания", kLabelX, 141, kLabelWidth, 10},
        {1014, K::Edit, "", kEditX, 134, kEditWidth, 12, StyleNumber},
        {kStaticId, K::Static, "МДж/кг", kUnitX, 136, kUnitWidth, 8},
        {kStaticId, K::Separator, "", kLabelX, 155, kFullWidth, 2},

        {1029, K::CheckBox, "Высшая объёмная теплота сгорания", kLabelX, 161, kLabelWidth, 10},
        {1037, K::CheckBox, "Низшая объёмная теплота сгорания", kLabelX, 173, kLabelWidth, 10},
        {1015, K::Edit, "", kEditX, 166, kEditWidth, 12, StyleNumber},
        {1021, K::DropList, "", kUnitX, 166, kUnitWidth, 40, StyleNone, {"МДж/м3", "ккал/м3"}},
        {kStaticId, K::Separator, "", kLabelX, 187, kFullWidth, 2},

        {1030, K::CheckBox, "Плотность, кг/м3", kLabelX, 193, kLabelWidth, 10},
        {1016, K::Edit, "", kEditX, 192, kEditWidth, 12, StyleNumber},
        {kStaticId, K::Static, "кг/м3", kUnitX, 194, kUnitWidth, 8},
        {kStaticId, K::Separator, "", kLabelX, 207, kFullWidth, 2},

        {1031, K::CheckBox, "Относительная плотность", kLabelX, 213, kLabelWidth, 10},
        {1017, K::Edit, "", kEditX, 212, kEditWidth, 12, StyleNumber},
        {kStaticId, K::Separator, "", kLabelX, 227, kFullWidth, 2},

        {1032, K::CheckBox, "Число Воббе высшее", kLabelX, 233, kLabelWidth, 10},
        {1038, K::CheckBox, "Число Воббе низшее", kLabelX, 245, kLabelWidth, 10},
        {1018, K::Edit, "", kEditX, 238, kEditWidth, 12, StyleNumber},
        {1055, K::Static, "МДж/м3", kUnitX, 240, kUnitWidth, 8},
        {kStaticId, K::Separator, "", kLabelX, 259, kFullWidth, 2},

        {1033, K::CheckBox, "Коэффициент сжимаемости", kLabelX, 265, kLabelWidth, 10},
        {1019, K::Edit, "", kEditX, 264, kEditWidth, 12, StyleNumber},
        {kStaticId, K::Separator, "", kLabelX, 279, kFullWidth, 2},

        {1034, K::CheckBox, "Средняя молярная масса, кг/моль", kLabelX, 285, kLabelWidth, 10},
        {1020, K::Edit, "", kEditX, 284, kEditWidth, 12, StyleNumber},
        {kStaticId, K::Static, "кг/кмоль", kUnitX, 286, kUnitWidth, 8},
        {kStaticId, K::Separator, "", kLabelX, 299, kFullWidth, 2},

        {1056, K::CheckBox, "Рассчитывать суммарные концентрации для групп С6, С7 и С8", kLabelX,
         305, kFullWidth, 10},
        {2, K::PushButton, "Отмена", 183, 322, 50, 14},
        {1, K::DefPushButton, "OK", 240, 322, 50, 14},
    };
    return t;
}

}  // namespace

const DialogTemplate& SettingsDialogTemplate() {
    static const DialogTemplate dialogTemplate = Make();
    return dialogTemplate;
}
