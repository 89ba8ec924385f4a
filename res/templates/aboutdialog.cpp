/*
 * Describes the About box as a DialogTemplate with id 100: a caption, its size, a fixed list of
 * static texts and one default OK button. Make fills the template once, and AboutDialogTemplate
 * returns that single copy to every caller.
 */
#include "res/templates/aboutdialog.h"

namespace {

using K = ControlKind;

DialogTemplate Make() {
    DialogTemplate t;
    t.id = 100;
    t.caption = "О программе";
    t.width = 264;
    t.height = 161;
    // Texts that are only shown share kStaticId. The version, build, checksum and the two
    // notify-styled texts each carry an id of their own.
    t.controls = {
        {kStaticId, K::Static, "Морвета - приложение к программе Велмора", 7, 7, 250, 8,
         StyleCenter},
        {kStaticId, K::Static, "ТП-РГС-730/05, ГОСТ 31369-2008", 40, 27, 189, 8, StyleCenter},
        {kStaticId, K::Static,
         "Вычисление теплоты сгорания, плотности, относительной плотности и числа Воббе на "
         "основе компонентного состава.",
         7, 45, 248, 16, StyleCenter},
        {2690, K::Static, "Версия x.x.x", 61, 72, 62, 8, StyleCenter | StyleNoPrefix},
        {2435, K::Static, "build 001", 129, 72, 82, 8, StyleCenter | StyleNoPrefix},
        {2691, K::Static, "Контрольная сумма:", 62, 84, 139, 8, StyleCenter | StyleNoPrefix},
        {kStaticId, K::Static, "Zandrix", 31, 104, 90, 8, StyleCenter | StyleNoPrefix},
        {2424, K::Static, "zandrix.example", 147, 103, 67, 10,
         StyleCenter | StyleNoPrefix | StyleNotify},
        {kStaticId, K::Static, "© 2011 Zandrix", 31, 115, 78, 8},
        {2425, K::Static, "Поддержка", 152, 113, 57, 9, StyleCenter | StyleNoPrefix | StyleNotify},
        {1, K::DefPushButton, "OK", 113, 138, 44, 14},
    };
    return t;
}

}  // namespace

const DialogTemplate& AboutDialogTemplate() {
    static const DialogTemplate dialogTemplate = Make();
    return dialogTemplate;
}
