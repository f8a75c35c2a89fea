// Return in a text field does a dialog's main action or nothing: it never
// closes a dialog or throws away what was typed. The small dialogs made the
// close button of their title their default button, and Return in any of
// their fields closed them (a group name typed in Group Set was gone, and no
// group made). Every dialog and window with text fields is walked: each field
// is typed into with real keys, then Return pressed in it. A password box
// shows a dot for each character typed.
#include "CCommon.h"
#include "GlobalDataCenter.h"
#include "ClientWindows.h"
#include "FileChooser.h"
#include "HeldKey.h"
#include "KeyboardChooser.h"
#include "MessageBoxRecorder.h"
#include "ServiceLifetime.h"
#include "TempWorkDir.h"
#include "Theme.h"
#include "ZMessageBox.h"
#include "lockscreen.h"
#include "TestMain.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Dialogs where Return in a field may run the main action, and the signal
// that tells it ran. A QDialog accepted by Return ran its main action too.
const char *mainActionOf(const QString &dialog)
{
    if (dialog == QLatin1String("organisation name"))
        return "signalName";
    return nullptr;
}

// The dialogs whose main button Return in a field presses, by its text. A
// frameless dialog names it itself: without it Return did nothing in First
// Run, Add map, Add device (gate terminal) and the others of this list.
const char *mainButtonOf(const QString &dialog)
{
    static const QHash<QString, const char *> buttons = {
        {QStringLiteral("group set"), "OK"},
        {QStringLiteral("device editor"), "save"},
        {QStringLiteral("gate device editor"), "Save"},
        {QStringLiteral("first-run administrator"), "Confirm"},
        {QStringLiteral("e-map editor"), "Save"},
        {QStringLiteral("alarm subscription"), "Save"},
        {QStringLiteral("TV-wall choice"), "Save"},
        {QStringLiteral("sub-station choice"), "Save"},
        {QStringLiteral("sub-station wizard"), "Next"},
        {QStringLiteral("face library supplement"), "OK"},
        {QStringLiteral("add face library"), "OK"},
        {QStringLiteral("add face person"), "OK"},
        {QStringLiteral("gate person"), "OK"},
        {QStringLiteral("gate permissions"), "Save"},
    };
    return buttons.value(dialog, nullptr);
}

QAbstractButton *buttonNamed(QWidget *window, const char *text)
{
    const QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (button->isVisible() && button->text() == QLatin1String(text))
            return button;
    }
    return nullptr;
}

// The login's main action tells its refusal in a box (and empties an unknown
// name, as it does when its button is pressed).
bool toldByBox(const QString &dialog)
{
    return dialog == QLatin1String("login");
}

// The fields an operator can type into, in a fixed order: line edits (those
// of editable combo boxes among them), spin, date and time boxes, and lists
// to choose from.
QList<QWidget *> typedFields(QWidget *window)
{
    QList<QWidget *> fields;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!widget->isVisible() || !widget->isEnabled() || widget->window() != window)
            continue;
        if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            if (!edit->isReadOnly() && !qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
                fields << edit;
        } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget)) {
            if (!spin->isReadOnly())
                fields << spin;
        } else if (auto *box = qobject_cast<QComboBox *>(widget)) {
            if (!box->isEditable())
                fields << box;
        }
    }
    return fields;
}

QString textOf(QWidget *field)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        return edit->text();
    if (auto *box = qobject_cast<QComboBox *>(field))
        return box->currentText();
    return static_cast<QAbstractSpinBox *>(field)->text();
}

QString pathOf(QWidget *field, QWidget *window)
{
    QStringList names;
    for (QWidget *w = field; w && w != window; w = w->parentWidget())
        names.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    return names.join(QLatin1String(" > "));
}

// Types into the field as an operator does: characters at the end of a line
// edit, a step up in a spin, date or time box, the next entry of a list.
void typeInto(QWidget *field)
{
    field->setFocus(Qt::OtherFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        edit->end(false);
        QTest::keyClicks(edit, QStringLiteral("12"));
    } else if (qobject_cast<QComboBox *>(field)) {
        QTest::keyClick(field, Qt::Key_Down);
    } else {
        QTest::keyClick(field, Qt::Key_Up);
    }
}

// The room a line edit gives its text, as it lays its text out.
struct LineEditAccess : QLineEdit
{
    static int textRoom(QLineEdit *edit)
    {
        QStyleOptionFrame panel;
        const auto init = &LineEditAccess::initStyleOption;
        (edit->*init)(&panel);
        QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &panel, edit);
        room = room.marginsRemoved(edit->textMargins());
        // QLineEdit keeps two pixels clear at each end.
        return room.width() - 4;
    }
};

QMetaMethod signalNamed(const QObject *object, const char *name)
{
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal && method.name() == name)
            return method;
    }
    return QMetaMethod();
}

} // namespace

class tst_ReturnKeeps : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void returnInAFieldKeepsTheDialog_data();
    void returnInAFieldKeepsTheDialog();
    void returnInTheLastFieldPressesTheMainButton_data();
    void returnInTheLastFieldPressesTheMainButton();
    void returnInAFieldKeepsThePage_data();
    void returnInAFieldKeepsThePage();
    void passwordBoxesShowEveryCharacter_data();
    void passwordBoxesShowEveryCharacter();
    void heldReturnStaysInTheWindowOverADialog_data();
    void heldReturnStaysInTheWindowOverADialog();

private:
    std::unique_ptr<TempWorkDir> m_dir;
};

void tst_ReturnKeeps::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    QFile sheet(QStringLiteral(TAVREX_STYLE_SHEET));
    QVERIFY2(sheet.open(QIODevice::ReadOnly), qPrintable(sheet.errorString()));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    Theme::installDefaultFile();
    CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff);
    // A press and its release at one time: a click, however loaded the machine.
    lockscreen::setClock([] { return qint64(0); });
}

void tst_ReturnKeeps::cleanup()
{
    qApp->setStyleSheet(QString());
    lockscreen::setClock({});
    ServiceLifetime::reopen();
    Theme::release();
    m_dir.reset();
}

// The keypad's Enter is Return to the operator: it follows the same rule.
void tst_ReturnKeeps::returnInAFieldKeepsTheDialog_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("keypad");
    const QList<ClientWindows::Dialog> all = ClientWindows::dialogs();
    for (int i = 0; i < all.size(); ++i) {
        QTest::newRow(all.at(i).name) << i << false;
        QTest::addRow("%s, keypad Enter", all.at(i).name) << i << true;
    }
}

void tst_ReturnKeeps::returnInAFieldKeepsTheDialog()
{
    QFETCH(int, row);
    QFETCH(bool, keypad);
    const ClientWindows::Dialog dialog = ClientWindows::dialogs().at(row);
    const char *mainActionSignal = mainActionOf(QString::fromLatin1(dialog.name));
    MessageBoxRecorder boxes;
    QStringList faults;
    for (int at = 0;; ++at) {
        const std::unique_ptr<QWidget> owned = ClientWindows::shown(dialog);
        QVERIFY2(owned, dialog.name);
        QPointer<QWidget> shown = owned.get();
        const QList<QWidget *> fields = typedFields(shown);
        if (at >= fields.size())
            break;
        QWidget *field = fields.at(at);
        const QString path = pathOf(field, shown);
        typeInto(field);
        const QString typed = textOf(field);
        std::unique_ptr<QSignalSpy> mainAction;
        if (mainActionSignal)
            mainAction = std::make_unique<QSignalSpy>(shown.data(), signalNamed(shown, mainActionSignal));
        else if (const char *text = mainButtonOf(QString::fromLatin1(dialog.name)))
            if (QAbstractButton *button = buttonNamed(shown, text))
                mainAction = std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked);
        auto *asDialog = qobject_cast<QDialog *>(shown.data());
        const int told = boxes.texts.size();
        if (keypad)
            QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
        else
            QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const bool ran = (mainAction && !mainAction->isEmpty()) || (asDialog && asDialog->result() == QDialog::Accepted)
                         || (toldByBox(QString::fromLatin1(dialog.name)) && boxes.texts.size() > told);
        if (!shown || !shown->isVisible()) {
            if (!ran)
                faults << QStringLiteral("%1: %2 closed the dialog")
                              .arg(path, QLatin1String(keypad ? "keypad Enter" : "Return"));
        } else if (!ran && textOf(field) != typed) {
            faults << QStringLiteral("%1: \"%2\" became \"%3\"").arg(path, typed, textOf(field));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void tst_ReturnKeeps::returnInTheLastFieldPressesTheMainButton_data()
{
    QTest::addColumn<int>("row");
    const QList<ClientWindows::Dialog> all = ClientWindows::dialogs();
    for (int i = 0; i < all.size(); ++i) {
        if (mainButtonOf(QString::fromLatin1(all.at(i).name)))
            QTest::newRow(all.at(i).name) << i;
    }
}

// Typed into the last field, Return presses the dialog's main button once;
// where the button refuses (a box tells why) what was typed stays.
void tst_ReturnKeeps::returnInTheLastFieldPressesTheMainButton()
{
    QFETCH(int, row);
    const ClientWindows::Dialog dialog = ClientWindows::dialogs().at(row);
    MessageBoxRecorder boxes;
    const std::unique_ptr<QWidget> owned = ClientWindows::shown(dialog);
    QVERIFY2(owned, dialog.name);
    QPointer<QWidget> shown = owned.get();
    QAbstractButton *button = buttonNamed(shown, mainButtonOf(QString::fromLatin1(dialog.name)));
    QVERIFY2(button, "no main button");
    QSignalSpy pressed(button, &QAbstractButton::clicked);
    const QList<QWidget *> fields = typedFields(shown);
    QVERIFY2(!fields.isEmpty(), "no field");
    QWidget *field = fields.last();
    typeInto(field);
    const QString typed = textOf(field);
    // A main button that is off (the wizard's Next before its test login)
    // is not pressed; once on, it is.
    const bool off = !button->isEnabled();
    if (off) {
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(pressed.count(), 0);
        QCOMPARE(textOf(field), typed);
        button->setEnabled(true);
    }
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY2(pressed.count() == 1, qPrintable(QStringLiteral("Return in %1 pressed \"%2\" %3 times")
                                                   .arg(pathOf(field, shown), button->text())
                                                   .arg(pressed.count())));
    if (shown && shown->isVisible() && !boxes.texts.isEmpty())
        QCOMPARE(textOf(field), typed);
}

void tst_ReturnKeeps::heldReturnStaysInTheWindowOverADialog_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("chooser");
    const QList<ClientWindows::Dialog> all = ClientWindows::dialogs();
    for (int i = 0; i < all.size(); ++i) {
        const QString name = QString::fromLatin1(all.at(i).name);
        if (!mainButtonOf(name) && !mainActionOf(name))
            continue;
        QTest::addRow("%s, file chooser over it", all.at(i).name) << i << true;
        QTest::addRow("%s, message box over it", all.at(i).name) << i << false;
    }
}

// Return pressed in the file chooser or the message box over a dialog, and
// held a moment: the window over it closed on the press, and the key's
// repeats reached the dialog, whose main action ran (a person saved, a
// device added) before the operator had finished it. The chooser is the real
// one, its file typed in its field.
void tst_ReturnKeeps::heldReturnStaysInTheWindowOverADialog()
{
    QFETCH(int, row);
    QFETCH(bool, chooser);
    const ClientWindows::Dialog dialog = ClientWindows::dialogs().at(row);
    const QString name = QString::fromLatin1(dialog.name);
    MessageBoxRecorder boxes;
    const std::unique_ptr<QWidget> owned = ClientWindows::shown(dialog);
    QVERIFY2(owned, dialog.name);
    QPointer<QWidget> shown = owned.get();
    shown->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), shown.data());
    const QList<QWidget *> fields = typedFields(shown);
    QVERIFY2(!fields.isEmpty(), "no field");
    QWidget *field = fields.last();
    typeInto(field);
    const QString typed = textOf(field);
    std::unique_ptr<QSignalSpy> mainAction;
    if (const char *signal = mainActionOf(name)) {
        mainAction = std::make_unique<QSignalSpy>(shown.data(), signalNamed(shown, signal));
    } else {
        QAbstractButton *button = buttonNamed(shown, mainButtonOf(name));
        QVERIFY2(button, "no main button");
        // A main button that waits for a step (the wizard's test login) is
        // on here, so that a key reaching it would press it.
        button->setEnabled(true);
        mainAction = std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked);
    }

    HeldKey held;
    std::unique_ptr<KeyboardChooser> answer;
    if (chooser) {
        const QString file = m_dir->filePath(QStringLiteral("chosen.txt"));
        QFile(file).open(QIODevice::WriteOnly);
        answer = std::make_unique<KeyboardChooser>(file, held);
        const QString chosen =
            FileChooser::openFileName(shown, QStringLiteral("Select a file"), m_dir->path(), QStringLiteral("Text (*.txt)"));
        QVERIFY2(answer->fault().isEmpty(), qPrintable(answer->fault()));
        QCOMPARE(chosen, file);
    } else {
        std::unique_ptr<ZMessageBox> box(
            ZMessageBox::create(QStringLiteral("Saved."), ZMessageBox::Ok, QString(), 0, shown));
        box->show();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(box.get()));
        QVERIFY(held.press());
        QVERIFY2(!box->isVisible(), "Return did not close the box");
    }
    // The window beneath gets the keyboard back, as the window manager gives it.
    if (shown && shown->isVisible()) {
        shown->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), shown.data());
    }
    held.repeat(5);
    held.release();
    QCoreApplication::processEvents();
    QVERIFY2(shown && shown->isVisible(), "the held key closed the dialog");
    QVERIFY2(!answer || answer->again() == 0, "the held key opened a chooser again");
    QVERIFY2(mainAction->isEmpty(), qPrintable(QStringLiteral("the held key ran the main action %1 times; told: %2")
                                                   .arg(mainAction->count())
                                                   .arg(boxes.texts.join(QLatin1Char('|')))));
    QCOMPARE(textOf(field), typed);
}

void tst_ReturnKeeps::returnInAFieldKeepsThePage_data()
{
    QTest::addColumn<int>("page");
    for (int i = 0; i < ClientWindows::pages().size(); ++i)
        QTest::addRow("page %d", i + 1) << i;
}

// The main window's pages: Return in a field never takes the page away or
// empties the field.
void tst_ReturnKeeps::returnInAFieldKeepsThePage()
{
    QFETCH(int, page);
    MessageBoxRecorder boxes;
    std::unique_ptr<MainWindow> window(new MainWindow);
    window->showMainWidget();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    (window.get()->*ClientWindows::pages().at(page))();
    QCoreApplication::processEvents();
    QWidget *shown = window->pageStack()->currentWidget();
    QVERIFY(shown);
    QStringList faults;
    const QList<QWidget *> fields = typedFields(window.get());
    for (QWidget *field : fields) {
        if (!field->isVisible())
            continue;
        const QString path = pathOf(field, window.get());
        typeInto(field);
        const QString typed = textOf(field);
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
        // A page bar's field goes to the page typed, or the nearest there is,
        // and shows the page it went to.
        const bool goesToPage = field->parentWidget() && field->parentWidget()->inherits("PageBar");
        if (!window->isVisible() || window->pageStack()->currentWidget() != shown)
            faults << QStringLiteral("%1: Return left the page").arg(path);
        else if (!goesToPage && textOf(field) != typed)
            faults << QStringLiteral("%1: \"%2\" became \"%3\"").arg(path, typed, textOf(field));
    }
    qInfo("%s: %d fields", shown->metaObject()->className(), int(fields.size()));
    window->hide();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void tst_ReturnKeeps::passwordBoxesShowEveryCharacter_data()
{
    ClientWindows::addRows();
}

// A password box shows a dot for every character of a password as long as
// the built-in devices' "admin123": the resource page's Default Account
// showed 6 dots for its 8 characters, the rest scrolled out of the box.
void tst_ReturnKeeps::passwordBoxesShowEveryCharacter()
{
    QFETCH(int, row);
    MessageBoxRecorder boxes;
    // The account devices are added with, as the page shows it when opened.
    GlobalDataCenter::instance()->setDefaultAccount(QStringLiteral("admin"), QStringLiteral("admin123"));
    QStringList faults;
    ClientWindows::open(row, [&faults](QWidget *root) {
        for (QLineEdit *edit : root->findChildren<QLineEdit *>()) {
            if (edit->echoMode() != QLineEdit::Password || !edit->isVisible())
                continue;
            auto check = [&](const char *how) {
                edit->setCursorPosition(0);
                QCoreApplication::processEvents();
                const int room = LineEditAccess::textRoom(edit);
                const int need = edit->fontMetrics().horizontalAdvance(edit->displayText());
                if (need > room)
                    faults << QStringLiteral("%1, %2: %3 px of dots in %4 px")
                                  .arg(pathOf(edit, root->window()), QLatin1String(how)).arg(need).arg(room);
            };
            if (!edit->text().isEmpty())
                check("as opened");
            edit->clear();
            QTest::keyClicks(edit, QStringLiteral("admin123"));
            check("typed");
        }
    });
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

TAVREX_TEST_MAIN(tst_ReturnKeeps)
#include "tst_returnkeeps.moc"
