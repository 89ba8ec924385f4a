/*
 * Describes the main window, id 367, as a DialogTemplate that can be minimized and maximized.
 * Three bordered list views are stacked on the left. On the right sit the analysis and calibration
 * button rows, the temperature and unit drop lists, five rows for other components and the command
 * buttons. A warning icon and a message text fill the bottom. MainDialogTemplate builds the
 * template on its first call and shares that one copy.
 */
#include "res/templates/maindialog.h"

#include "res/icons.h"

namespace {

using K = ControlKind;

DialogTemplate Make() {
    DialogTemplate t;
    t.id = 367;
    t.caption = "Морвета - приложение к программе Велмора (ТП-РГС-730/05, ГОСТ 31369-2008)";
    t.width = 551;
    t.height = 441;
    t.style = DialogMinimizeBox | DialogMaximizeBox;
    // The five analysis buttons and the five calibration buttons are placed from x 421 to x 526,
    // so the last one spans 526 to 550 inside the 551-wide window. Drop lists carry their fixed
    // items as the last field. Each of the five other-component rows pairs an empty drop list with
    // an edit; the rows lie 13 units apart, from y 165 to y 217. The report button starts
    // disabled.
    t.controls = {
        {2074, K::ListView, "", 5, 6, 411, 92, StyleBorder},
        {2198, K::Static, "Анализы", 421, 11, 58, 8},
        {2085, K::PushButton, "&1", 421, 23, 24, 14},
        {2087, K::PushButton, "&2", 447, 23, 24, 14},
        {2092, K::PushButton, "&3", 473, 23, 24, 14},
        {2093, K::PushButton, "&4", 499, 23, 24, 14},
        {2094, K::PushButton, "&5", 526, 23, 24, 14},
        {2199, K::Static, "Калибровки", 421, 43, 55, 11},
        {2089, K::PushButton, "1", 421, 54, 24, 14},
        {2090, K::PushButton, "2", 447, 54, 24, 14},
        {2091, K::PushButton, "3", 473, 54, 24, 14},
        {2095, K::PushButton, "4", 499, 54, 24, 14},
        {2096, K::PushButton, "5", 526, 54, 24, 14},
        {2086, K::PushButton, "&Удалить", 421, 77, 54, 17},
        {2088, K::PushButton, "Удалить &все", 477, 77, 66, 17},
        {2075, K::ListView, "", 6, 106, 389, 131, StyleBorder},
        {1043, K::Static, "Температура сгорания", 403, 108, 85, 8},
        {1010, K::DropList, "", 503, 106, 39, 48, StyleNone, {"0", "15", "20", "25"}},
        {1044, K::Static, "Температура измерения", 403, 125, 89, 8},
        {1011, K::DropList, "", 503, 122, 39, 59, StyleNone, {"0", "15", "20"}},
        {1045, K::Static, "Размерность калибровки", 403, 140, 92, 11},
        {1023, K::DropList, "", 503, 138, 39, 59, StyleNone, {"об%", "мол%"}},
        {1049, K::GroupBox, "Прочие компоненты, мол%", 402, 154, 141, 83},
        {1021, K::DropList, "", 408, 165, 95, 100},
        {1012, K::Edit, "", 507, 165, 26, 12},
        {1022, K::DropList, "", 408, 178, 95, 100},
        {1013, K::Edit, "", 507, 178, 26, 12},
        {1024, K::DropList, "", 408, 191, 95, 100},
        {1014, K::Edit, "", 507, 191, 26, 12},
        {1025, K::DropList, "", 408, 204, 95, 100},
        {1015, K::Edit, "", 507, 204, 26, 12},
        {1026, K::DropList, "", 408, 217, 95, 100},
        {1016, K::Edit, "", 507, 217, 26, 12},
        {1048, K::PushButton, "Проверка калибровки", 483, 242, 61, 26, StyleMultiLine},
        {2076, K::ListView, "", 6, 242, 465, 150, StyleBorder},
        {2176, K::PushButton, "Компоненты", 483, 275, 61, 13},
        {2177, K::PushButton, "Настройка", 483, 291, 61, 13},
        {1050, K::PushButton, "О программе", 483, 314, 61, 13},
        {57670, K::PushButton, "Справка", 483, 330, 61, 13},
        {4, K::PushButton, "&Отчёт", 483, 348, 61, 19, StyleDisabled},
        {2, K::PushButton, "Выход", 483, 373, 61, 19},
        {1053, K::IconStatic, IconResourcePath("warning").toStdString(), 9, 404, 20, 20},
        {1003, K::Static, "Преупреждения - Ошибки", 39, 396, 504, 40},
    };
    return t;
}

}  // namespace

const DialogTemplate& MainDialogTemplate() {
    static const DialogTemplate dialogTemplate = Make();
    return dialogTemplate;
}
