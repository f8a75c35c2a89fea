// The lock screen: it opens only for the logged-in user's password as the
// user store checks it, and a click (not a drag) unfolds its form.
#include "CCommon.h"
#include "GlobalDataCenter.h"
#include "MessageBoxRecorder.h"
#include "PasswordHash.h"
#include "SqlLogDatabase.h"
#include "StoreText.h"
#include "TempWorkDir.h"
#include "Theme.h"
#include "lockscreen.h"
#include "DialogPlacement.h"
#include "TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// Drives the lock screen through its fields, button, keys and mouse events, against a user store
// filled anew for each row. Unlocking is recognised by the window deleting itself, which a
// QPointer shows by turning null; a refusal is recognised by this one message and a window still
// open. Time comes from a counter the tests advance by hand, so the line between click and drag is
// exact and needs no waiting. The last test uses a real exposed window to check placement,
// keyboard focus and the room around the texts.
const QString kInvalid = QStringLiteral("user name and/or password are invalid. Please try again.");

// Takes a global position and derives the local one from where the widget is now, which matters
// while a drag moves the window. As in real Qt events, a move names no button but reports it as
// held, and a release names the button but reports none held.
void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &global, Qt::MouseButton button)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, widget->mapFromGlobal(global), global, type == QEvent::MouseMove ? Qt::NoButton : button,
                      held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

// One object serves all the rows, so its members persist between them: init() replaces the folder,
// recorder and user id, while the clock value simply runs on.
class tst_LockScreen : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void unlock_data();
    void unlock();
    void returnInThePasswordFieldUnlocks();
    void clickUnfoldsDragOnlyMoves();
    void leavingFoldsAndKeepsTheText();
    void opensCentredTakingTheKeysWithRoomForItsTexts_data();
    void opensCentredTakingTheKeysWithRoomForItsTexts();

private:
    std::unique_ptr<TempWorkDir> m_dir;
    std::unique_ptr<MessageBoxRecorder> m_messages;
    // Milliseconds returned by the clock set in init(). It is never set back, which does no harm
    // because the tests depend only on the time between press and release.
    qint64 m_nowMs = 1000;
    // Id the store gave to "admin" in this row, needed to log that user in and to read the stored
    // record back.
    int m_userId = 0;
};

void tst_LockScreen::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    QVERIFY(m_dir->isValid());
    m_messages = std::make_unique<MessageBoxRecorder>();
    // The lambda captures this test object, so cleanup() replaces it with an empty function.
    lockscreen::setClock([this] { return m_nowMs; });
    // Stored users take a cheaper hash; the count travels in the value.
    PasswordHash::setDefaultIterations(1000);

    UserDBInfo user;
    setStoreText(user.name, QStringLiteral("admin"));
    setStoreText(user.password, QStringLiteral("secret1"));
    user.role = 1;
    QVERIFY(SqlLogDatabase::instance()->insertUser(user));
    // insertUser() fills in the id of the record it was given, so it can only be read after the
    // insertion.
    m_userId = user.id;
    // A second valid account, needed to tell "a correct account" from "the account that is logged
    // in".
    UserDBInfo other;
    setStoreText(other.name, QStringLiteral("guard"));
    setStoreText(other.password, QStringLiteral("guard1"));
    other.role = 2;
    QVERIFY(SqlLogDatabase::instance()->insertUser(other));
    QVERIFY(CCommon::instance()->SetLoginUser(QStringLiteral("admin"), m_userId, 0x3fff));
}

void tst_LockScreen::cleanup()
{
    PasswordHash::setDefaultIterations(0);
    lockscreen::setClock({});
    m_messages.reset();
    SqlLogDatabase::release();
    CCommon::release();
    GlobalDataCenter::release();
    Theme::release();
    // Windows closed through deleteLater() are destroyed here at once, rather than during a later
    // row when the services of this one are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_dir.reset();
}

// Only the logged-in user's own name and password open it; another user's
// valid account does not.
void tst_LockScreen::unlock_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("unlocks");
    QTest::newRow("right") << "admin" << "secret1" << true;
    QTest::newRow("wrong password") << "admin" << "secret2" << false;
    QTest::newRow("name in other case") << "Admin" << "secret1" << false;
    QTest::newRow("password in other case") << "admin" << "SECRET1" << false;
    QTest::newRow("another user's account") << "guard" << "guard1" << false;
    QTest::newRow("empty fields") << "" << "" << false;
    // "<stored>" is a marker, not the text typed. The stored value exists only once init() has
    // inserted the user, so unlock() swaps it in.
    QTest::newRow("stored form typed as password") << "admin" << "<stored>" << false;
}

void tst_LockScreen::unlock()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(bool, unlocks);
    // Reads the password column back by user id and types it as it stands. It must be refused:
    // knowing the stored form is not knowing the password. The array belongs to the database class
    // and goes back with the same count once the text has been copied out.
    if (password == QLatin1String("<stored>")) {
        UserDBInfo filter;
        filter.id = m_userId;
        UserDBInfo *users = nullptr;
        int count = 0;
        SqlLogDatabase::instance()->selectUsers(filter, users, count);
        QCOMPARE(count, 1);
        password = storeText(users[0].password);
        SqlLogDatabase::instance()->releaseUsers(users, count);
    }
    // The lock screen destroys itself when it opens, so a plain pointer would dangle. QPointer
    // becomes null instead, and that is what the test waits for.
    QPointer<lockscreen> lock = new lockscreen;
    lock->show();
    QVERIFY(QTest::qWaitForWindowExposed(lock));
    // Application modality is what keeps the client's other windows from taking input while the
    // lock is up.
    QCOMPARE(lock->windowModality(), Qt::ApplicationModal);
    lock->findChild<QLineEdit *>(QStringLiteral("userNameEdit"))->setText(name);
    lock->findChild<QLineEdit *>(QStringLiteral("passwordEdit"))->setText(password);
    lock->findChild<QPushButton *>(QStringLiteral("unlockButton"))->click();
    // A refusal gives exactly one message and a success none. The same text serves a wrong name
    // and a wrong password, so it does not tell which was wrong.
    QCOMPARE(m_messages->texts, unlocks ? QStringList() : QStringList{kInvalid});
    if (unlocks) {
        QTRY_VERIFY(!lock);
        return;
    }
    QVERIFY(lock->isVisible());
    // A refused attempt leaves both fields as typed, so the user can correct them.
    QCOMPARE(lock->findChild<QLineEdit *>(QStringLiteral("userNameEdit"))->text(), name);
    QCOMPARE(lock->findChild<QLineEdit *>(QStringLiteral("passwordEdit"))->text(), password);
    // No limit on attempts: the right one still opens it.
    lock->findChild<QLineEdit *>(QStringLiteral("userNameEdit"))->setText(QStringLiteral("admin"));
    lock->findChild<QLineEdit *>(QStringLiteral("passwordEdit"))->setText(QStringLiteral("secret1"));
    lock->close();
    QTRY_VERIFY(!lock);
    delete lock.data();
}

void tst_LockScreen::returnInThePasswordFieldUnlocks()
{
    QPointer<lockscreen> lock = new lockscreen;
    lock->show();
    auto *name = lock->findChild<QLineEdit *>(QStringLiteral("userNameEdit"));
    auto *password = lock->findChild<QLineEdit *>(QStringLiteral("passwordEdit"));
    name->setText(QStringLiteral("admin"));
    password->setText(QStringLiteral("wrong"));
    QTest::keyClick(password, Qt::Key_Return);
    QCOMPARE(m_messages->texts, QStringList{kInvalid});
    QVERIFY(lock && lock->isVisible());
    password->setText(QStringLiteral("secret1"));
    // Return is the main key and Enter the one on the number pad; the first is tried with a wrong
    // password and this one with the right one, so both are shown to reach the check.
    QTest::keyClick(password, Qt::Key_Enter);
    // Still the single message of the first attempt: the successful one adds none.
    QCOMPARE(m_messages->texts.size(), 1);
    QTRY_VERIFY(!lock);
}

void tst_LockScreen::clickUnfoldsDragOnlyMoves()
{
    lockscreen lock;
    lock.move(100, 100);
    const QSize folded = lock.size();
    // The folded size is fixed, and later steps depend on it: the positions clicked must lie
    // inside these 96 by 96 pixels.
    QCOMPARE(folded, QSize(96, 96));
    QVERIFY(!lock.isUnfolded());

    // Held 200 ms and moved: the window follows the mouse and stays folded.
    sendMouse(&lock, QEvent::MouseButtonPress, QPoint(120, 120), Qt::LeftButton);
    m_nowMs += 100;
    sendMouse(&lock, QEvent::MouseMove, QPoint(150, 130), Qt::LeftButton);
    // The window was at 100,100 and gripped at 120,120, an offset of 20,20. With the mouse at
    // 150,130 it must stand at 130,110, keeping the same point under the cursor.
    QCOMPARE(lock.pos(), QPoint(130, 110));
    m_nowMs += 100;
    // Exactly 200 ms after the press, the first value that no longer counts as a click. Together
    // with the 199 ms below it pins the limit from both sides.
    sendMouse(&lock, QEvent::MouseButtonRelease, QPoint(150, 130), Qt::LeftButton);
    QVERIFY(!lock.isUnfolded());
    QCOMPARE(lock.size(), folded);
    // Moving after the release no longer drags.
    sendMouse(&lock, QEvent::MouseMove, QPoint(200, 200), Qt::LeftButton);
    QCOMPARE(lock.pos(), QPoint(130, 110));

    // A right-button click does not start the click timer.
    sendMouse(&lock, QEvent::MouseButtonPress, QPoint(140, 120), Qt::RightButton);
    sendMouse(&lock, QEvent::MouseButtonRelease, QPoint(140, 120), Qt::RightButton);
    QVERIFY(!lock.isUnfolded());

    // Released within 199 ms: a click.
    sendMouse(&lock, QEvent::MouseButtonPress, QPoint(140, 120), Qt::LeftButton);
    m_nowMs += 199;
    sendMouse(&lock, QEvent::MouseButtonRelease, QPoint(140, 120), Qt::LeftButton);
    QVERIFY(lock.isUnfolded());
    QVERIFY(lock.width() >= 310 && lock.height() >= 150);
    // The window is never shown in this test, so isVisible() would be false whatever its state.
    // isVisibleTo() asks whether the field would appear if the lock screen did.
    QVERIFY(lock.findChild<QLineEdit *>(QStringLiteral("passwordEdit"))->isVisibleTo(&lock));
}

void tst_LockScreen::leavingFoldsAndKeepsTheText()
{
    lockscreen lock;
    // No time passes on the test clock between the two events, which makes them a click.
    sendMouse(&lock, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    sendMouse(&lock, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton);
    QVERIFY(lock.isUnfolded());
    auto *password = lock.findChild<QLineEdit *>(QStringLiteral("passwordEdit"));
    password->setText(QStringLiteral("typed"));

    // Sent directly, because a window that is not shown gets no Leave event from the mouse.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&lock, &leave);
    QVERIFY(!lock.isUnfolded());
    QVERIFY(!password->isVisibleTo(&lock));
    QCOMPARE(lock.size(), QSize(96, 96));

    sendMouse(&lock, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    sendMouse(&lock, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton);
    QVERIFY(lock.isUnfolded());
    // Folding hides the fields without clearing them, so moving the mouse away by accident does
    // not cost the user what was typed.
    QCOMPARE(password->text(), QStringLiteral("typed"));
}

// Once opened, the form stands centred over the window it locks, the keys
// typed reach a field without a click (the name while it is empty, else the
// password), and its texts keep clear of its right edge, in both languages.
void tst_LockScreen::opensCentredTakingTheKeysWithRoomForItsTexts_data()
{
    QTest::addColumn<QString>("translation");
    // An empty name means no translator is loaded and the source texts are shown, which are
    // English.
    QTest::newRow("English") << QString();
    QTest::newRow("Chinese") << QStringLiteral("tavrex_zh_CN");
}

void tst_LockScreen::opensCentredTakingTheKeysWithRoomForItsTexts()
{
    QFETCH(QString, translation);
    QTranslator translator;
    if (!translation.isEmpty()) {
        QVERIFY(translator.load(translation, QCoreApplication::applicationDirPath() + QStringLiteral("/language")));
        QCoreApplication::installTranslator(&translator);
    }
    // Declared after the translator, so it runs first and the application never holds a pointer to
    // a destroyed one. Removing a translator that was not installed, as in the English row, has no
    // effect.
    auto removeTranslator = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    DialogPlacement::install(qApp);
    QWidget window;
    window.setGeometry(100, 80, 1024, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    DialogPlacement::setMainWindow(&window);
    // Guards run in reverse order: the lock screen is deleted first, then the main window pointer
    // is cleared, and only then is the local window destroyed.
    auto noMain = qScopeGuard([] { DialogPlacement::setMainWindow(nullptr); });

    QPointer<lockscreen> lock = new lockscreen;
    auto gone = qScopeGuard([&lock] { delete lock.data(); });
    lock->show();
    QVERIFY(QTest::qWaitForWindowExposed(lock));
    // The test clock does not advance here either, so the press and release count as a click. The
    // point lies within the folded window.
    QTest::mouseClick(lock, Qt::LeftButton, {}, QPoint(40, 40));
    QVERIFY(lock->isUnfolded());
    // Lets pending layout, move and focus events run, so that position and focus are final before
    // they are checked.
    QCoreApplication::processEvents();
    const QPoint centre = window.frameGeometry().center();
    const QPoint formCentre = lock->frameGeometry().center();
    // Compares frame centres, so a title bar counts. Two pixels in total are allowed, because the
    // centre of an even width or height is rounded to a whole pixel.
    QVERIFY2((formCentre - centre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("form centred at %1,%2, window at %3,%4")
                            .arg(formCentre.x()).arg(formCentre.y()).arg(centre.x()).arg(centre.y())));

    // Typed into the window, as the keyboard does: the name, then the password.
    auto *name = lock->findChild<QLineEdit *>(QStringLiteral("userNameEdit"));
    auto *password = lock->findChild<QLineEdit *>(QStringLiteral("passwordEdit"));
    // Keys sent to a window that is not active may find no focused field, so activation is awaited
    // first.
    QVERIFY(QTest::qWaitForWindowActive(lock));
    // The keys go to the native window and not to the field, so Qt hands them to whichever widget
    // has the focus. Sending them to the field itself would pass even with the focus elsewhere.
    for (char key : QByteArray("admin"))
        QTest::keyClick(lock->windowHandle(), key);
    QCOMPARE(name->text(), QStringLiteral("admin"));
    QTest::keyClick(lock->windowHandle(), Qt::Key_Tab);
    for (char key : QByteArray("secret"))
        QTest::keyClick(lock->windowHandle(), key);
    QCOMPARE(password->text(), QStringLiteral("secret"));
    // Folded and opened again, the keys go to the password.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(lock, &leave);
    QVERIFY(!lock->isUnfolded());
    QTest::mouseClick(lock, Qt::LeftButton, {}, QPoint(40, 40));
    QVERIFY(lock->isUnfolded());
    QCoreApplication::processEvents();
    // The name is filled by now, so the focus must be on the password. The "1" has to join the
    // kept "secret" as "secret1"; a selected text would have been replaced by "1" alone.
    QTest::keyClick(lock->windowHandle(), '1');
    QCOMPARE(password->text(), QStringLiteral("secret1"));
    QCOMPARE(name->text(), QStringLiteral("admin"));

    // Every text and field keeps white room on its right inside the form's
    // white face (5 pixels of shadow around it).
    const QImage shot = lock->grab().toImage();
    // Pixels count from 0, so with 5 columns of shadow the last white one is width - 6: column 304
    // of an image 310 wide.
    const int faceRight = shot.width() - 6;
    int inkRight = 0;
    for (int y = 40; y < shot.height() - 10; ++y) {
        for (int x = 40; x <= faceRight; ++x) {
            // Grey below 200 counts as ink, which leaves out the white face and faint edge
            // smoothing. The scan keeps the rightmost such column, starting 40 pixels in from the
            // top and left.
            if (qGray(shot.pixel(x, y)) < 200)
                inkRight = qMax(inkRight, x);
        }
    }
    // At least 15 columns must stay free: with the face ending at 304, ink may reach column 289 at
    // most.
    QVERIFY2(faceRight - inkRight >= 15,
             qPrintable(QStringLiteral("ink reaches %1 of %2").arg(inkRight).arg(faceRight)));
    // The pixel scan cannot notice a text cut off at its label's edge, since the missing part
    // leaves no ink. So each line is also measured against its label, one at a time because
    // horizontalAdvance() does not break lines.
    for (QLabel *label : lock->findChildren<QLabel *>()) {
        const QStringList lines = label->text().split(QLatin1Char('\n'));
        for (const QString &line : lines)
            QVERIFY2(label->fontMetrics().horizontalAdvance(line) <= label->contentsRect().width(), qPrintable(line));
    }
}

TAVREX_TEST_MAIN(tst_LockScreen)
#include "tst_lockscreen.moc"
