/*
 * Tests the calculation settings dialog and the integer reader its digit edits use. Each test
 * starts on a fresh temporary registry and collects message texts instead of showing boxes. The
 * tests build a dialog on a local CCalcSettings, find its controls by an object name that is their
 * decimal id, and drive them with simulated keys, clicks and pastes. They then compare what the
 * controls show, what the settings hold and the bytes of the registry file.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "app/settings/dialogint.h"
#include "app/settings/settingsdlg.h"
#include "controls/messagebox.h"
#include "platform/profilestore.h"
#include "platform/registry.h"
#include "platform/tests/temp_registry.h"

namespace {

// The section the tests write through CProfileStore and SettingsKey; the tests expect
// LoadFromRegistry to read the same values back.
constexpr const char* kSection = "rgs730-settings";

// Every field name with the control that shows it.
struct FieldControl {
    const char* name;
    unsigned id;
};
// One entry for each of the 26 settings. The order matters: the defaults test compares the shown
// texts in exactly this order.
const FieldControl kFields[] = {
    {"comp_zn", 1023},      {"calib_zn", 1024}, {"v1", 1013},   {"v2", 1014},   {"v3", 1015},
    {"v4", 1016},           {"v5", 1017},       {"v6", 1018},   {"v7", 1019},   {"v8", 1020},
    {"HvolKkalFlag", 1021}, {"Ideal", 1009},    {"c1_1", 1027}, {"c1_2", 1035}, {"c2_1", 1028},
    {"c2_2", 1036},         {"c3_1", 1029},     {"c3_2", 1037}, {"c4", 1030},   {"c5", 1031},
    {"c6_1", 1032},         {"c6_2", 1038},     {"c7", 1033},   {"c8", 1034},   {"AutoZnak", 1054},
    {"SummC6C7C8", 1056},
};

// Looks a control up by its id as a decimal object name. A missing control stops the whole run
// with qFatal, so a renamed control fails loudly instead of giving a null pointer.
template <class T>
T* Control(const QWidget& dialog, unsigned id) {
    T* control = dialog.findChild<T*>(QString::number(id));
    if (!control)
        qFatal("no control %u", id);
    return control;
}

// What the dialog shows in one control, as the user reads it.
QString Shown(const QWidget& dialog, unsigned id) {
    QWidget* control = Control<QWidget>(dialog, id);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentIndex() < 0 ? QStringLiteral("<none>") : combo->currentText();
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        const char* states[] = {"clear", "indeterminate", "checked"};
        return QLatin1String(states[box->checkState()]);
    }
    return qobject_cast<QLabel*>(control)->text();
}

// Selecting all and pressing Delete before typing sends every character through the edit's own
// filtering, as a user's keys would go. An empty `typed` leaves the edit empty.
void ReplaceText(QLineEdit* edit, const QString& typed) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, typed);
}

// Ids 1 and 2 act as OK and Cancel: the tests expect Accepted after clicking 1 and Rejected after
// clicking 2.
void Click(const QWidget& dialog, unsigned id) {
    QTest::mouseClick(Control<QWidget>(dialog, id), Qt::LeftButton);
}

// Gives an empty optional when the key cannot be created, and the tests QVERIFY that first.
std::optional<platform::RegistryKey> SettingsKey() {
    return platform::RegistryKey::Create(platform::HKEY_CURRENT_USER,
                                         platform::CProfileStore(kSection).KeyPath());
}

}  // namespace

class SettingsDlgTest : public QObject {
    Q_OBJECT
private slots:
    // A new TempRegistry for each test, so no test sees values another one saved. The handler
    // records only the text, so a prompt is counted and never blocks the test in a modal box.
    void init() {
        registry = std::make_unique<TempRegistry>();
        messages.clear();
        SetMessageHandler([this](const MessageRequest& request) { messages << request.text; });
    }
    void cleanup() {
        SetMessageHandler({});
        registry.reset();
    }

    // Worked cases: " \t7 " reads 7, and "99999999999" is clamped to INT_MAX. Thirty-one blanks
    // followed by "5" is unreadable, because only 31 characters are read and the 5 is never
    // reached.
    void readDialogInt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("value");
        QTest::newRow("digits") << "12" << true << 12;
        QTest::newRow("blanks around") << " \t7 " << true << 7;
        QTest::newRow("stored negative") << "-3" << true << -3;
        QTest::newRow("leading zeros") << "007" << true << 7;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("blanks only") << "   " << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        QTest::newRow("trailing letter") << "12a" << false << 0;
        QTest::newRow("inner blank") << "1 2" << false << 0;
        QTest::newRow("beyond int") << "99999999999" << true << INT_MAX;
        QTest::newRow("below int") << "-99999999999" << true << INT_MIN;
        QTest::newRow("only 31 characters read") << QString(31, u' ') + "5" << false << 0;
    }
    void readDialogInt() {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(int, value);
        // An empty optional stands for text the dialog must refuse.
        const std::optional<int> read = ReadDialogInt(text);
        QCOMPARE(read.has_value(), readable);
        if (readable)
            QCOMPARE(*read, value);
    }

    // The Wobbe unit follows the volumetric unit at once, before OK, and from the start.
    void wobbeUnitFollowsTheHeatUnit() {
        CCalcSettings settings;
        CSettingsDlg dialog(settings);
        dialog.show();
        // Key_Down moves the unit combo from index 0 to index 1. The Wobbe label changes at once,
        // while the store keeps 0, because the dialog edits a copy.
        QCOMPARE(Shown(dialog, 1055), QStringLiteral("МДж/м3"));
        auto* unit = Control<QComboBox>(dialog, 1021);
        unit->setFocus();
        QTest::keyClick(unit, Qt::Key_Down);
        QCOMPARE(Shown(dialog, 1021), QStringLiteral("ккал/м3"));
        QCOMPARE(Shown(dialog, 1055), QStringLiteral("ккал/м3"));
        QCOMPARE(settings.HvolKkalFlag, 0);

        settings.HvolKkalFlag = 1;
        // The reopened dialog is never shown, so the unit label is already set when the dialog is
        // constructed.
        CSettingsDlg reopened(settings);
        QCOMPARE(Shown(reopened, 1055), QStringLiteral("ккал/м3"));
    }

    // A digits edit drops every typed character that is not a digit, without a word, and refuses
    // whole a paste that holds one.
    void digitEditsTakeDigitsOnly() {
        CCalcSettings settings;
        CSettingsDlg dialog(settings);
        dialog.show();
        auto* edit = Control<QLineEdit>(dialog, 1013);
        // Typed one character at a time, "1a-2 .3" keeps only "123". Pasting "2,5" is refused
        // whole, and pasting "45" then appends at the cursor to give "12345".
        ReplaceText(edit, QStringLiteral("1a-2 .3"));
        QCOMPARE(edit->text(), QStringLiteral("123"));
        const struct {
            const char* pasted;
            const char* shown;
        } pastes[] = {{"2,5", "123"}, {"45", "12345"}};
        for (const auto& paste : pastes) {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(paste.pasted));
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(edit->text(), QString::fromUtf8(paste.shown));
        }
        QVERIFY(messages.isEmpty());
    }

    // Stored values outside what a control can show: no unit selected and an empty Wobbe unit,
    // a show flag beyond 2 as a clear box; OK then stores -1 and 0. A flag of 2 keeps its
    // indeterminate state.
    void outOfRangeStoredValuesOpenAsNoSelectionAndClearBoxes() {
        // The values go in through the profile and are then loaded, as they would be at start-up.
        // ReadInt's default of 99 tells a missing value apart from a stored one.
        auto key = SettingsKey();
        QVERIFY(key);
        platform::CProfileStore profile(kSection);
        profile.WriteInt("HvolKkalFlag", 5);
        profile.WriteInt("Ideal", -2);
        profile.WriteInt("c4", 7);
        profile.WriteInt("c5", -1);
        profile.WriteInt("c7", 2);
        CCalcSettings settings;
        settings.LoadFromRegistry();

        CSettingsDlg dialog(settings);
        dialog.show();
        QCOMPARE(Shown(dialog, 1021), QStringLiteral("<none>"));
        QCOMPARE(Shown(dialog, 1055), QString());
        QCOMPARE(Shown(dialog, 1009), QStringLiteral("<none>"));
        QCOMPARE(Shown(dialog, 1030), QStringLiteral("clear"));
        QCOMPARE(Shown(dialog, 1031), QStringLiteral("clear"));
        QCOMPARE(Shown(dialog, 1033), QStringLiteral("indeterminate"));
        // At OK both combos with no selection store -1, the clear boxes for 7 and -1 store 0, and
        // the indeterminate flag 2 stays 2.
        Click(dialog, 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(settings.HvolKkalFlag, -1);
        QCOMPARE(settings.Ideal, -1);
        QCOMPARE(settings.c4, 0);
        QCOMPARE(settings.c5, 0);
        QCOMPARE(settings.c7, 2);
        QCOMPARE(profile.ReadInt("HvolKkalFlag", 99), -1);
        QCOMPARE(profile.ReadInt("c4", 99), 0);
    }

    // A show flag the box cannot show becomes 0 as the dialog opens, so that after Cancel the
    // store holds what the dialog showed; an index outside its list keeps its value until OK.
    // Nothing reaches the registry.
    void outOfRangeFlagBecomesZeroAsTheDialogOpens() {
        // No LoadFromRegistry here, so any registry file found at the end was written by the
        // dialog.
        CCalcSettings settings;
        settings.c4 = 7;
        settings.c6_2 = -1;
        settings.c7 = 2;
        settings.HvolKkalFlag = 5;
        CSettingsDlg dialog(settings);
        dialog.show();
        QCOMPARE(Shown(dialog, 1030), QStringLiteral("clear"));
        Click(dialog, 2);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // c4 of 7 and c6_2 of -1 were made 0 when the dialog opened, so they stay 0 after Cancel.
        // HvolKkalFlag is a combo index, not a show flag, so it keeps 5.
        QCOMPARE(settings.c4, 0);
        QCOMPARE(settings.c6_2, 0);
        QCOMPARE(settings.c7, 2);
        QCOMPARE(settings.HvolKkalFlag, 5);
        QVERIFY(!QFile::exists(QString::fromStdString(registry->userFile)));
    }

    // An empty digit edit refuses OK: the prompt once, the dialog open, the focus on the edit,
    // and neither the store nor the registry touched, although fields exchanged before the
    // empty edit were changed. Cancel then leaves the store as it was when the dialog opened.
    void cancelAfterARefusedOkLeavesTheStoreAsItWas() {
        CCalcSettings settings;
        settings.v1 = 6;
        const CCalcSettings opened = settings;
        const std::string registryBefore = ReadBytes(registry->userFile);

        CSettingsDlg dialog(settings);
        dialog.show();
        // The window must be active before the focus comparison further down can mean anything.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        ReplaceText(Control<QLineEdit>(dialog, 1013), QStringLiteral("9"));
        // These two boxes and the v1 edit are changed before the empty edit 1024 is read, so the
        // refused OK really does exchange some fields first. The store must still equal `opened`
        // afterwards.
        Click(dialog, 1030);
        Click(dialog, 1054);
        ReplaceText(Control<QLineEdit>(dialog, 1024), QString());
        Click(dialog, 1);

        QCOMPARE(messages, QStringList({QStringLiteral("Please enter an integer.")}));
        QVERIFY(dialog.isVisible());
        QCOMPARE(QApplication::focusWidget(), Control<QWidget>(dialog, 1024));
        QVERIFY(settings == opened);
        QCOMPARE(ReadBytes(registry->userFile), registryBefore);

        Click(dialog, 2);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
        QVERIFY(settings == opened);
        QCOMPARE(ReadBytes(registry->userFile), registryBefore);
    }

    // After the refused OK the user fills the edit in; OK then stores every change and saves.
    void okAfterARefusedOkStoresEveryChange() {
        CCalcSettings settings;
        CSettingsDlg dialog(settings);
        dialog.show();
        ReplaceText(Control<QLineEdit>(dialog, 1013), QStringLiteral("9"));
        Click(dialog, 1056);
        ReplaceText(Control<QLineEdit>(dialog, 1023), QString());
        // Return in the edit sets off OK: the first press is refused with one prompt. After "3" is
        // typed, the second press is accepted with no further message.
        QTest::keyClick(Control<QLineEdit>(dialog, 1023), Qt::Key_Return);
        QCOMPARE(messages.size(), 1);
        QVERIFY(dialog.isVisible());

        QTest::keyClicks(Control<QLineEdit>(dialog, 1023), QStringLiteral("3"));
        QTest::keyClick(Control<QLineEdit>(dialog, 1023), Qt::Key_Return);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(settings.v1, 9);
        QCOMPARE(settings.comp_zn, 3);
        QCOMPARE(settings.SummC6C7C8, 1);
        // A fresh load that equals the store shows that OK saved every field, including the box
        // clicked before the refused OK.
        CCalcSettings saved;
        saved.LoadFromRegistry();
        QVERIFY(saved == settings);
    }

    void cancelWithoutARefusedOkChangesNothing() {
        CCalcSettings settings;
        const CCalcSettings opened = settings;
        CSettingsDlg dialog(settings);
        dialog.show();
        ReplaceText(Control<QLineEdit>(dialog, 1017), QStringLiteral("12"));
        Click(dialog, 1031);
        // Escape rejects the dialog like Cancel. The registry file must not exist afterwards, so
        // nothing was saved.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(settings == opened);
        QVERIFY(!QFile::exists(QString::fromStdString(registry->userFile)));
    }

    // A stored value of any type other than a four-byte REG_DWORD opens with the default.
    void registryValuesOfAnyTypeGiveTheDefaults_data() {
        // Each row stores one type and one data block under every field name. Any of them must
        // load as the default-constructed settings.
        QTest::addColumn<quint32>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("text") << 1u << QByteArray("3\0", 2);
        QTest::newRow("binary") << 3u << QByteArray("\x07\x00\x00\x00", 4);
        QTest::newRow("short dword") << 4u << QByteArray("\x07", 1);
        QTest::newRow("empty dword") << 4u << QByteArray();
        QTest::newRow("qword") << 11u << QByteArray(8, '\x07');
        QTest::newRow("multi text") << 7u << QByteArray("7\0\0", 3);
        QTest::newRow("unknown type") << 0x1234u << QByteArray("\xff\xff\xff\xff", 4);
    }
    void registryValuesOfAnyTypeGiveTheDefaults() {
        QFETCH(quint32, type);
        QFETCH(QByteArray, data);
        auto key = SettingsKey();
        QVERIFY(key);
        for (const FieldControl& field : kFields)
            QCOMPARE(key->SetValue(field.name, type, data.toStdString()), platform::kRegSuccess);
        CCalcSettings settings;
        settings.LoadFromRegistry();
        QVERIFY(settings == CCalcSettings{});

        // The dialog is not shown, so these texts come from construction alone. Expected: comp_zn,
        // calib_zn and v1 show 5, v2 to v8 show 4, both combos show their first items, the twelve
        // c boxes are checked, and AutoZnak and SummC6C7C8 are clear.
        CSettingsDlg dialog(settings);
        QStringList shown;
        for (const FieldControl& field : kFields)
            shown << Shown(dialog, field.id);
        QCOMPARE(shown,
                 QStringList({"5",       "5",       "5",       "4",       "4",       "4",
                              "4",       "4",       "4",       "4",       "МДж/м3",  "Реальный газ",
                              "checked", "checked", "checked", "checked", "checked", "checked",
                              "checked", "checked", "checked", "checked", "checked", "checked",
                              "clear",   "clear"}));
        QCOMPARE(Shown(dialog, 1055), QStringLiteral("МДж/м3"));
    }

private:
    // Replaced in init and released in cleanup, after the message handler has been removed.
    std::unique_ptr<TempRegistry> registry;
    QStringList messages;
};

QTEST_MAIN(SettingsDlgTest)
#include "settingsdlg_test.moc"
