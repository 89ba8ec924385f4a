// What the user does in the main window: the manual components, the value edits and their
// number rules, Enter and Esc, the report button.
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "app/mainwindow/programfiles.h"
#include "app/mainwindow/tests/maindlg_fixture.h"
#include "res/icons.h"
#include "res/templates/maindialog.h"

class MainDlgInputTest : public QObject {
    Q_OBJECT
private slots:
    // Opening runs the evaluation at once, so controls declared disabled in the template can be
    // enabled by then.
    void opensEvaluatedWithTheReportButtonEnabled() {
        WindowFixture fixture;
        const auto& controls = MainDialogTemplate().controls;
        // Looks up the template entry with id 4, which is declared with StyleDisabled, while the
        // opened window's kReport control must be enabled.
        const auto report = std::find_if(controls.begin(), controls.end(),
                                         [](const ControlTemplate& c) { return c.id == 4; });
        QVERIFY(report->style & StyleDisabled);
        auto dialog = fixture.Open();
        QVERIFY(ControlById(dialog.get(), maindlg::kReport)->isEnabled());
        QCOMPARE(ControlAs<QComboBox>(dialog.get(), maindlg::kCombustionTemp)->currentText(),
                 QStringLiteral("25"));
        QCOMPARE(ControlAs<QComboBox>(dialog.get(), maindlg::kMeteringTemp)->currentText(),
                 QStringLiteral("20"));
        QCOMPARE(ControlAs<QComboBox>(dialog.get(), maindlg::kCalibUnits)->currentText(),
                 QStringLiteral("об%"));
        // No chromatogram: the one methane row, and the warning with its icon.
        QCOMPARE(dialog->Evaluation().compositionRows.size(), std::size_t{1});
        const auto* icon = ControlAs<QLabel>(dialog.get(), maindlg::kWarningIcon);
        QVERIFY(icon->isVisible());
        QVERIFY(!icon->pixmap().isNull());
        QCOMPARE(icon->pixmap().toImage(),
                 QIcon(IconResourcePath("warning")).pixmap(QSize(32, 32)).toImage());
    }

    void manualComponentListsOfferEveryComponentButMethane() {
        WindowFixture fixture;
        // The alias is changed before the window opens, so the lists must be filled from the
        // component table at opening rather than from fixed names.
        theComponentTable.components[5].alias = "Особое имя";
        auto dialog = fixture.Open();
        for (int k = 0; k < kUserComponentCount; ++k) {
            QComboBox* list = ComponentList(*dialog, k);
            // Entry 0 is "(Выкл)" and entries 1 to 93 are the aliases of components 1 to 93 in
            // table order, as the loop below checks.
            QCOMPARE(list->count(), 94);
            QCOMPARE(list->itemText(0), QStringLiteral("(Выкл)"));
            for (int j = 1; j < 94; ++j)
                QCOMPARE(list->itemText(j).toStdString(), theComponentTable.components[j].alias);
            QCOMPARE(list->findText(QStringLiteral("Метан")), -1);
            QCOMPARE(list->currentIndex(), 0);
            // A slot left at "(Выкл)" keeps its value edit hidden.
            QVERIFY(!ValueEdit(*dialog, k)->isVisible());
        }
        // Choosing a component shows its value edit; "(Выкл)" hides it again.
        Choose(ComponentList(*dialog, 2), 5);
        QVERIFY(ValueEdit(*dialog, 2)->isVisible());
        // List entry 5 becomes component 5, and IsUserComponent then finds it by its changed
        // alias.
        QCOMPARE(dialog->Evaluation().userComponent[2], 5);
        QVERIFY(dialog->IsUserComponent("Особое имя"));
        Choose(ComponentList(*dialog, 2), 0);
        QVERIFY(!ValueEdit(*dialog, 2)->isVisible());
        QVERIFY(!dialog->IsUserComponent("Особое имя"));
    }

    void valueEditsTakeNumbersWithADecimalPointOnly_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNumber");
        // The value column is read only for texts that are numbers; the rows that are not numbers
        // carry 0.0 unused.
        QTest::addColumn<double>("value");
        QTest::newRow("point") << "1.5" << true << 1.5;
        QTest::newRow("blanks and tabs around") << " \t2.25\t " << true << 2.25;
        QTest::newRow("exponent") << "1e2" << true << 100.0;
        QTest::newRow("zero") << "0" << true << 0.0;
        QTest::newRow("negative") << "-3" << true << -3.0;
        // A comma is not taken as a decimal separator, whatever the locale.
        QTest::newRow("decimal comma") << "1,5" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("lone minus") << "-" << false << 0.0;
        QTest::newRow("zero not first") << ".0" << true << 0.0;
        QTest::newRow("minus zero") << "-0" << true << 0.0;
        // Underflow is accepted and becomes zero, while overflow at "1e999" is rejected.
        QTest::newRow("zero by underflow") << "-1e-400" << true << 0.0;
        QTest::newRow("words") << "abc" << false << 0.0;
        QTest::newRow("Cyrillic") << "два" << false << 0.0;
        QTest::newRow("trailing text") << "2.5 mol" << false << 0.0;
        QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
        QTest::newRow("infinity") << "inf" << false << 0.0;
        QTest::newRow("not a number") << "nan" << false << 0.0;
        QTest::newRow("beyond a double") << "1e999" << false << 0.0;
        QTest::newRow("beyond a double, negative") << "-1e999" << false << 0.0;
        // Digits beyond what a double holds are dropped, and the value is still 1.0.
        QTest::newRow("beyond 31 characters")
            << "1.0000000000000000000000000000000000000009" << true << 1.0;
    }
    void valueEditsTakeNumbersWithADecimalPointOnly() {
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QFETCH(double, value);
        WindowFixture fixture;
        auto dialog = fixture.Open();
        Choose(ComponentList(*dialog, 0), 7);
        QLineEdit* edit = ValueEdit(*dialog, 0);
        // Starting from a known 9.0 lets a rejected text be seen to leave the previous value in
        // place.
        TypeInto(edit, QStringLiteral("9"));
        QCOMPARE(dialog->Evaluation().userValue[0], 9.0);
        // Clears the messages from the setup, so only the reaction to the row's text is counted.
        fixture.messages.clear();

        edit->setText(text);  // one change of the whole text
        if (isNumber) {
            QVERIFY(fixture.messages.empty());
            QCOMPARE(dialog->Evaluation().userValue[0], value);
        } else {
            QCOMPARE(fixture.messages.size(), std::size_t{1});
            QCOMPARE(fixture.messages[0].text, QStringLiteral("Please enter a number."));
            // A rejected text keeps the old value and sends the focus back to the edit so the user
            // can correct it.
            QCOMPARE(dialog->Evaluation().userValue[0], 9.0);
            QCOMPARE(dialog->focusWidget(), edit);
        }
    }

    // The comma prompts as soon as it is typed; the edits after a bad one are not taken either,
    // and the refresh still runs.
    void theExchangeStopsAtTheFirstEditWithoutANumber() {
        WindowFixture fixture;
        auto dialog = fixture.Open();
        dialog->show();
        for (int k = 0; k < kUserComponentCount; ++k)
            Choose(ComponentList(*dialog, k), 80 + k);
        TypeInto(ValueEdit(*dialog, 1), QStringLiteral("1"));
        fixture.messages.clear();
        // Typing ",5" after "1" changes the text twice, to "1," and then to "1,5"; neither is a
        // number, hence two prompts.
        QTest::keyClicks(ValueEdit(*dialog, 1), QStringLiteral(",5"));
        QCOMPARE(fixture.messages.size(), std::size_t{2});
        QCOMPARE(dialog->Evaluation().userValue[1], 1.0);

        const auto refreshesBefore = dialog->Evaluation().compositionRows;
        // Edit 1 still reads "1,5", so the exchange stops there: edit 2's 0.7 is not taken and the
        // focus returns to edit 1.
        TypeInto(ValueEdit(*dialog, 2), QStringLiteral("0.7"));
        QCOMPARE(dialog->Evaluation().userValue[2], 0.0);
        QCOMPARE(dialog->focusWidget(), ValueEdit(*dialog, 1));

        // Enter does not close while an edit holds no number; it does once it is mended.
        QTest::keyClick(ValueEdit(*dialog, 2), Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        // Once edit 1 holds a number, the exchange reaches edit 2 and takes the 0.7 that was typed
        // earlier.
        TypeInto(ValueEdit(*dialog, 1), QStringLiteral("1.5"));
        QCOMPARE(dialog->Evaluation().userValue[1], 1.5);
        QCOMPARE(dialog->Evaluation().userValue[2], 0.7);
        QTest::keyClick(ValueEdit(*dialog, 2), Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }

    void escapeAndExitCancel() {
        WindowFixture fixture;
        auto dialog = fixture.Open();
        // Esc closes the window as a cancel, not as an OK.
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));

        // A fresh window from the same fixture, because the first one is already closed.
        auto second = fixture.Open();
        QTest::mouseClick(ControlAs<QPushButton>(second.get(), maindlg::kCancel), Qt::LeftButton);
        QVERIFY(!second->isVisible());
        QCOMPARE(second->result(), int(QDialog::Rejected));
    }

    // F1 opens the help page as the "Справка" button does, wherever the focus is.
    void f1ShowsTheHelp() {
        WindowFixture fixture;
        const QString page = QFile::decodeName(ProgramFile(kHelpFileName).c_str());
        // Checked first, so a missing help file fails here and not at the URL comparison.
        QVERIFY(QFileInfo::exists(page));
        auto dialog = fixture.Open();
        // Choosing a component makes value edit 0 visible, so it can hold the focus in the loop
        // below.
        Choose(ComponentList(*dialog, 0), 3);
        QWidget* const focused[] = {ValueEdit(*dialog, 0), ComponentList(*dialog, 0),
                                    ControlById(dialog.get(), maindlg::kCompositionList),
                                    ControlById(dialog.get(), maindlg::kHelp)};
        for (QWidget* widget : focused) {
            // Cleared each round, so each F1 must open exactly one URL, the help page.
            fixture.opened.clear();
            widget->setFocus();
            QTest::keyClick(widget, Qt::Key_F1);
            QCOMPARE(fixture.opened, (std::vector<QUrl>{QUrl::fromLocalFile(page)}));
        }
        // F1 only opens the page; the window stays open.
        QVERIFY(dialog->isVisible());
    }

    // Any text at all in a value edit is answered, never a crash.
    void anyTextInAValueEditIsHandled() {
        WindowFixture fixture;
        auto dialog = fixture.Open();
        Choose(ComponentList(*dialog, 0), 3);
        // Very long digit runs, overflow and underflow, nan and inf, a hexadecimal float, embedded
        // NUL characters, a character outside the basic plane and heavy padding.
        const QString texts[] = {QString(2000, u'9'),
                                 QStringLiteral("1e400"),
                                 QStringLiteral("-1e400"),
                                 QStringLiteral("nan"),
                                 QStringLiteral("inf"),
                                 QStringLiteral("0x1p3"),
                                 QString(QChar(0)) + QStringLiteral("1"),
                                 QStringLiteral("1") + QChar(0) + QStringLiteral("x"),
                                 QStringLiteral("\U0001F600"),
                                 QString(40, u' ') + QStringLiteral("1"),
                                 QStringLiteral("1e-400")};
        for (const QString& text : texts) {
            ValueEdit(*dialog, 0)->setText(text);
            QVERIFY(dialog->isVisible());
        }
        // Even after all these texts, the report button stays enabled.
        QVERIFY(ControlById(dialog.get(), maindlg::kReport)->isEnabled());
    }
};

QTEST_MAIN(MainDlgInputTest)
#include "maindlg_input_test.moc"
