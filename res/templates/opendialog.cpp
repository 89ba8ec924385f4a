/*
 * Describes the open-chromatogram dialog, id 172, which can be minimized. Filter drop lists run
 * along the top and a tree view sits on the left. In the middle is a list view with a read-only
 * text pane under it, and the open and cancel buttons are on the right.
 */
#include "res/templates/opendialog.h"

namespace {

using K = ControlKind;

// The three filter boxes sort their items; the type box keeps its order. The dialog's code fills
// them accordingly.
DialogTemplate Make() {
    DialogTemplate t;
    t.id = 172;
    t.caption = "Открытие хроматограммы";
    t.width = 542;
    t.height = 329;
    t.style = DialogMinimizeBox;
    // Only the type box comes with items; the other three drop lists start empty. The list order
    // differs from the screen order: the tree view and the type box come near the end, although
    // they sit at the left and at the top.
    t.controls = {
        {2074, K::ListView, "", 187, 43, 282, 192, StyleBorder},
        {2075, K::Edit, "", 187, 241, 282, 82, StyleMultiLine | StyleReadOnly | StyleBorder},
        {1, K::DefPushButton, "Открыть", 477, 43, 59, 14},
        {2, K::PushButton, "&Отмена", 477, 60, 59, 14},
        {2198, K::Static, "Метод:", 7, 11, 25, 8},
        {2113, K::DropList, "", 39, 9, 106, 100},
        {2199, K::Static, "Пункт отбора:", 273, 11, 49, 8},
        {2114, K::DropList, "", 327, 9, 70, 100},
        {2200, K::Static, "Точка отбора:", 406, 12, 49, 8},
        {2115, K::DropList, "", 461, 9, 69, 100},
        {2177, K::Static, "", 115, 31, 420, 8, StyleSingleLine},
        {2618, K::CheckBox, "Совместный выбор", 478, 299, 58, 19, StyleMultiLine},
        {2690, K::TreeView, "", 7, 43, 174, 280, StyleBorder},
        {2201, K::Static, "Тип:", 161, 12, 17, 8},
        {2116, K::DropList, "", 183, 9, 75, 100, StyleNone, {"Любые", "Градуировочные", "Анализы"}},
        {2691, K::CheckBox, "Вся файловая система", 8, 30, 101, 8},
    };
    return t;
}

}  // namespace

const DialogTemplate& OpenDialogTemplate() {
    static const DialogTemplate dialogTemplate = Make();
    return dialogTemplate;
}
