/*
 * Describes the calibration-check dialog, id 142: a warning icon, a status line, a bordered list
 * view and an OK button, made on the first call and shared after that.
 */
#include "res/templates/calibcheckdialog.h"

#include "res/icons.h"

namespace {

using K = ControlKind;

DialogTemplate Make() {
    DialogTemplate t;
    t.id = 142;
    t.caption = "Проверка калибровки";
    t.width = 492;
    t.height = 351;
    // The icon entry carries its resource path as its text.
    t.controls = {
        {1053, K::IconStatic, IconResourcePath("warning").toStdString(), 7, 7, 21, 20},
        {1047, K::Static, "Калибровка верна", 35, 9, 450, 18},
        {1046, K::ListView, "", 7, 32, 478, 290, StyleBorder},
        {1, K::DefPushButton, "OK", 221, 330, 50, 14},
    };
    return t;
}

}  // namespace

const DialogTemplate& CalibCheckDialogTemplate() {
    static const DialogTemplate dialogTemplate = Make();
    return dialogTemplate;
}
