#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include "controls/messagebox.h"
#include "controls/muldiv.h"
#include "controls/templatelayer.h"
#include "controls/tests/headerdrag.h"

namespace {

DialogTemplate SmallTemplate() {
    DialogTemplate t;
    t.caption = "Окно";
    t.width = 200;
    t.height = 100;
    t.controls = {
        {10, ControlKind::Static, "&Имя", 5, 6, 40, 8},
        {15, ControlKind::Static, "<b>Метан</b>", 5, 90, 40, 8},
        {11, ControlKind::DropList, "", 50, 5, 60, 70, StyleNone, {"0", "15"}},
        {12, ControlKind::PushButton, "OK", 7, 80, 50, 14, StyleDisabled},
        {13, ControlKind::GroupBox, "Рамка", 3, 20, 120, 50},
        {14, ControlKind::Edit, "", 10, 30, 40, 12, StyleHidden},
    };
    return t;
}

}  // namespace

class TemplateLayerTest : public QObject {
    Q_OBJECT
private slots:
    void mulDivRoundsHalvesAwayFromZero_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("numerator");
        QTest::addColumn<int>("denominator");
        QTest::addColumn<int>("expected");
        QTest::newRow("12.5 up") << 100 << 50 << 400 << 13;
        QTest::newRow("-12.5 down") << -100 << 50 << 400 << -13;
        QTest::newRow("12.4 down") << 124 << 1 << 10 << 12;
        QTest::newRow("negative divisor") << 25 << 1 << -2 << -13;
        QTest::newRow("zero divisor") << 5 << 7 << 0 << -1;
        QTest::newRow("64-bit product") << 2000000000 << 3 << 4 << 1500000000;
    }
    void mulDivRoundsHalvesAwayFromZero() {
        QFETCH(int, number);
        QFETCH(int, numerator);
        QFETCH(int, denominator);
        QFETCH(int, expected);
        QCOMPARE(MulDiv(number, numerator, denominator), expected);
    }

    // Dialog units become pixels from the font's base units; every control sits at its
    // rectangle and carries its id.
    void placesControlsInPixelsForAKnownFont() {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        const DialogBaseUnits units = BaseUnitsOf(font);
        const QFontMetrics metrics(font);
        const int letters = metrics.horizontalAdvance(
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        QCOMPARE(units.cx, qRound(letters / 52.0));
        QCOMPARE(units.cy, metrics.height());

        QWidget dialog;
        BuildFromTemplate(&dialog, SmallTemplate(), {}, &font);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Окно"));
        QCOMPARE(dialog.size(), QSize(MulDiv(200, units.cx, 4), MulDiv(100, units.cy, 8)));

        auto* label = ControlAs<QLabel>(&dialog, 10);
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Имя"));
        QCOMPARE(label->geometry(), QRect(MulDiv(5, units.cx, 4), MulDiv(6, units.cy, 8),
                                          MulDiv(40, units.cx, 4), MulDiv(8, units.cy, 8)));
        QCOMPARE(label->accessibleDescription(), QStringLiteral("10"));

        auto* combo = ControlAs<QComboBox>(&dialog, 11);
        QVERIFY(combo);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->x(), MulDiv(50, units.cx, 4));
        QCOMPARE(combo->width(), MulDiv(60, units.cx, 4));
        QCOMPARE(combo->height(), combo->sizeHint().height());

        // A static's text is never markup.
        QCOMPARE(ControlAs<QLabel>(&dialog, 15)->textFormat(), Qt::PlainText);
        QVERIFY(!ControlAs<QPushButton>(&dialog, 12)->isEnabled());
        dialog.show();
        QVERIFY(ControlById(&dialog, 14)->isHidden());
        // The frame is drawn behind everything, so it never covers the controls inside it.
        QCOMPARE(TemplateClient(&dialog)->children().indexOf(ControlById(&dialog, 13)), 0);
    }

    // A list's columns stay in their order: dragging a caption onto another moves nothing.
    void listColumnsCannotBeReordered() {
        DialogTemplate t;
        t.width = 200;
        t.height = 100;
        t.controls = {{20, ControlKind::ListView, "", 5, 5, 190, 90, StyleBorder}};
        QWidget dialog;
        BuildFromTemplate(&dialog, t);
        auto* list = ControlAs<QTreeView>(&dialog, 20);
        QVERIFY(list);
        QStandardItemModel model(2, 3);  // the second caption is dragged past the third
        model.setHorizontalHeaderLabels({"Файл", "Проба", "Тип"});
        list->setModel(&model);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        DragCaption(list->header(), 1, 2);
        QVERIFY(InModelOrder(list->header()));
    }

    // Under a style sheet a control no longer inherits its dialog's font; every control still
    // shows the font its rectangle was measured with, so no caption is cut.
    void controlsKeepTheTemplateFontUnderAStyleSheet() {
        QWidget styled;
        styled.setStyleSheet(QStringLiteral("QWidget { background: #eef3fb; color: #10284a; }"));
        QFont font = TemplateFont(SmallTemplate());
        font.setPointSize(20);  // far from the application's font
        QWidget dialog(&styled, Qt::Dialog);
        BuildFromTemplate(&dialog, SmallTemplate(), {}, &font);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (const ControlTemplate& control : SmallTemplate().controls)
            QCOMPARE(ControlById(&dialog, control.id)->font(), font);
    }

    // A picture control shows the picture its template names by path, wherever the template's
    // owner keeps it: the layer adds no folder or file type of its own.
    void iconStaticShowsThePictureItsTemplateNames() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("red.png"));
        QImage red(32, 32, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(path));
        DialogTemplate t;
        t.width = 100;
        t.height = 50;
        t.controls = {{30, ControlKind::IconStatic, path.toStdString(), 5, 5, 20, 20}};
        QWidget dialog;
        BuildFromTemplate(&dialog, t);
        const QPixmap shown = ControlAs<QLabel>(&dialog, 30)->pixmap();
        QVERIFY(!shown.isNull());
        QCOMPARE(shown.toImage().pixelColor(16, 16), QColor(Qt::red));
    }

    // A message names files and components as they are, never as markup.
    void messageBoxShowsPlainText() {
        Qt::TextFormat format = Qt::AutoText;
        QString shown;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            format = box->textFormat();
            shown = box->text();
            box->accept();
        });
        ShowMessage(nullptr, QStringLiteral("<b>/tmp/a.stg</b>"), MessageIcon::Information);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shown, QStringLiteral("<b>/tmp/a.stg</b>"));
    }

    // Every box bears the program's one name, also when its executable is called otherwise
    // (qalt57-samples): the box on the screen and the request a test handler gets.
    void messageBoxBearsTheProgramsName() {
        const QString name = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("qalt57-samples"));
        QString title;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            title = box->windowTitle();
            box->accept();
        });
        ShowMessage(nullptr, QStringLiteral("Файл"), MessageIcon::Warning);
        QString handed;
        SetMessageHandler([&](const MessageRequest& request) { handed = request.caption; });
        ShowMessage(nullptr, QStringLiteral("Файл"), MessageIcon::Warning);
        SetMessageHandler({});
        QCoreApplication::setApplicationName(name);
        QCOMPARE(title, QStringLiteral("qalt57"));
        QCOMPARE(handed, QStringLiteral("qalt57"));
    }
};

QTEST_MAIN(TemplateLayerTest)
#include "templatelayer_test.moc"
