/*
 * Describes the component-names dialog, id 344: one bordered list view above OK and Cancel
 * buttons, made on the first call and returned by reference after that.
 */
#include "res/templates/componentnamesdialog.h"

namespace {

using K = ControlKind;

DialogTemplate Make() {
    DialogTemplate t;
    t.id = 344;
    t.caption = "Имена компонентов";
    t.width = 336;
    t.height = 375;
    t.controls = {
        {1056, K::ListView, "", 7, 7, 322, 335, StyleBorder},
        {1, K::DefPushButton, "OK", 115, 354, 50, 14},
        {2, K::PushButton, "&Отмена", 171, 354, 50, 14},
    };
    return t;
}

}  // namespace

const DialogTemplate& ComponentNamesDialogTemplate() {
    static const DialogTemplate dialogTemplate = Make();
    return dialogTemplate;
}
