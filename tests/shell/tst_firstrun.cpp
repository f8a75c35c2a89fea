// The first-run dialog: its checks, the administrator it creates, the name it
// leaves for the login window, names that do not fit the store, and the close
// button ending the program.
#include "CCommon.h"
#include "FirstRun.h"
#include "GlobalDataCenter.h"
#include "LoginConfig.h"
#include "LoginTokenStore.h"
#include "LoginWindow.h"
#include "MessageBoxRecorder.h"
#include "PasswordHash.h"
#include "SqlLogDatabase.h"
#include "StoreText.h"
#include "TempWorkDir.h"
#include "Theme.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Holds copies of the user fields the tests compare. They stay valid after the array from
// selectUsers() is released.
struct StoredUser
{
    QString name;
    int role = 0;
    int right = 0;
};

// Reads the users with a default filter and copies each row before releaseUsers() takes the array
// back. An empty store gives an empty list, so the tests can check both the count and the content.
QList<StoredUser> storedUsers()
{
    UserDBInfo filter;
    UserDBInfo *users = nullptr;
    int count = 0;
    SqlLogDatabase::instance()->selectUsers(filter, users, count);
    QList<StoredUser> out;
    for (int i = 0; i < count; ++i)
        out.append({storeText(users[i].name), users[i].role, users[i].right});
    SqlLogDatabase::instance()->releaseUsers(users, count);
    return out;
}

// Returns the whole login file. The marker "<missing>" stands for a file that cannot be opened, so
// a file never written is told apart from one written empty.
QByteArray readConfig()
{
    QFile file(LoginConfig::configPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Drives the dialog without its modal loop: a test fills the edits and calls onConfirmClicked()
// itself, so control comes back after each attempt and the same dialog can be tried again.
struct Form
{
    Form()
        : dialog(new FirstRun)
    {
        name = dialog->findChild<QLineEdit *>(QStringLiteral("nameEdit"));
        password = dialog->findChild<QLineEdit *>(QStringLiteral("passwordEdit"));
        confirm = dialog->findChild<QLineEdit *>(QStringLiteral("confirmEdit"));
    }
    // The QPointer is null if the dialog has already been destroyed, and deleting null does
    // nothing, so both a refused and an accepted form can end here.
    ~Form() { delete dialog.data(); }

    void fill(const QString &n, const QString &p, const QString &c)
    {
        name->setText(n);
        password->setText(p);
        confirm->setText(c);
    }

    // Turns null when the dialog is destroyed, which lets refusals() ask whether it is still there
    // before asking whether it is visible.
    QPointer<FirstRun> dialog;
    // The three edits are found by object name inside the dialog and belong to it. They must not
    // be used once the dialog is gone.
    QLineEdit *name;
    QLineEdit *password;
    QLineEdit *confirm;
};

} // namespace

// The stores and settings are process-wide singletons, so each test depends on init() giving it a
// new folder and on cleanup() releasing the singletons. Without that, a user stored by one test
// would keep the first-run dialog from coming in the next.
class tst_FirstRun : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void refusals_data();
    void refusals();
    void createsTheAdministratorAndOffersTheName();
    void longestCjkNameThatFitsLogsIn();
    void existingAdministratorRoleGivesRoleZero();
    void notRunWhenAUserExists();
    void closeButtonEndsTheProgram();
    void unreadableUserStoreEndsUntouched_data();
    void unreadableUserStoreEndsUntouched();

private:
    std::unique_ptr<TempWorkDir> m_dir;
    std::unique_ptr<MessageBoxRecorder> m_messages;
};

// Qt Test runs this before every test function and again before every data row, so each row of
// refusals() also starts with an empty store.
void tst_FirstRun::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    QVERIFY(m_dir->isValid());
    // Collects the text and buttons of each message box, which the tests compare. A new recorder
    // per test means the lists start empty.
    m_messages = std::make_unique<MessageBoxRecorder>();
    // Stored users take a cheaper hash; the count travels in the value.
    PasswordHash::setDefaultIterations(1000);
}

// Runs after a failed test too. The singletons are released while the folder still exists, and the
// folder goes last, so nothing is left holding a file in it.
void tst_FirstRun::cleanup()
{
    PasswordHash::setDefaultIterations(0);
    m_messages.reset();
    LoginTokenStore::release();
    SqlLogDatabase::release();
    CCommon::release();
    GlobalDataCenter::release();
    Theme::release();
    // Objects given to deleteLater() outside an event loop would otherwise stay alive. A null
    // receiver delivers the pending deletions of all objects in this thread.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_dir.reset();
}

// Each refusal leaves the dialog open, the store empty and the file unwritten.
// A name or password the store's fields cannot hold is refused rather than
// stored cut, which would leave an account nobody can name or log in to.
void tst_FirstRun::refusals_data()
{
    // Each row holds the three inputs, the one message expected and the object name of the edit
    // that must have the focus afterwards.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    // Each of these characters takes 3 bytes in UTF-8, so 11 of them make 33 bytes. The limit
    // counts bytes, not characters: the first ten, 30 bytes, are accepted in
    // longestCjkNameThatFitsLogsIn().
    const QString cjk11 = QString::fromUtf8("监控中心值班管理员甲乙"); // 33 bytes
    QTest::newRow("empty name") << "" << "pw" << "pw" << "Name is empty!" << "nameEdit";
    // Two empty passwords are equal, so comparing them alone would let this row through. It needs
    // the check for emptiness.
    QTest::newRow("both passwords empty") << "admin" << "" << "" << "Passwords is empty!" << "passwordEdit";
    // The passwords differ here as well, yet the message is the one for an empty password: that
    // check comes before the comparison.
    QTest::newRow("password empty, confirmation set") << "admin" << "" << "pw" << "Passwords is empty!"
                                                      << "passwordEdit";
    QTest::newRow("confirmation empty") << "admin" << "pw" << "" << "Passwords don't match!" << "passwordEdit";
    // Only the case of one letter differs, so the comparison has to be case-sensitive.
    QTest::newRow("confirmation differs") << "admin" << "pw" << "pW" << "Passwords don't match!" << "passwordEdit";
    QTest::newRow("CJK name of 33 bytes") << cjk11 << "pw" << "pw" << "Name is too long!" << "nameEdit";
    QTest::newRow("ASCII name of 32 bytes") << QString(32, QLatin1Char('a')) << "pw" << "pw" << "Name is too long!"
                                            << "nameEdit";
    // The confirmation repeats the password, so the length is the only reason left to refuse it.
    QTest::newRow("password of 64 bytes") << "admin" << QString(64, QLatin1Char('p')) << QString(64, QLatin1Char('p'))
                                          << "Password is too long!" << "passwordEdit";
}

void tst_FirstRun::refusals()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    Form form;
    form.dialog->show();
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // check below needs the dialog to be active first.
    QVERIFY(QTest::qWaitForWindowActive(form.dialog));
    form.fill(name, password, confirm);
    form.dialog->onConfirmClicked();
    // Comparing the whole list also proves that a refusal shows one message and stops, rather than
    // going on to the next check.
    QCOMPARE(m_messages->texts, QStringList{message});
    QCOMPARE(m_messages->buttons, QList<int>{ZMessageBox::Ok});
    QVERIFY(form.dialog && form.dialog->isVisible());
    // Without a focused widget the name becomes an empty string, so the comparison fails with a
    // readable result instead of a null pointer being used.
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
    QVERIFY(storedUsers().isEmpty());
    QCOMPARE(readConfig(), QByteArray("<missing>"));
}

void tst_FirstRun::createsTheAdministratorAndOffersTheName()
{
    // runWhenNoUser() does not return while its modal dialog is open, so the input is queued
    // beforehand. The zero timer fires inside the dialog's own event loop, once the dialog is the
    // active modal widget.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<FirstRun *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->findChild<QLineEdit *>(QStringLiteral("nameEdit"))->setText(QStringLiteral("chief"));
        dialog->findChild<QLineEdit *>(QStringLiteral("passwordEdit"))->setText(QStringLiteral("s3cret"));
        dialog->findChild<QLineEdit *>(QStringLiteral("confirmEdit"))->setText(QStringLiteral("s3cret"));
        dialog->findChild<QPushButton *>(QStringLiteral("confirmButton"))->click();
    });
    QVERIFY(FirstRun::runWhenNoUser());
    QVERIFY(m_messages->texts.isEmpty());

    RoleDBInfo filter;
    RoleDBInfo *roles = nullptr;
    int count = 0;
    SqlLogDatabase::instance()->selectRoles(filter, roles, count);
    // Checked before roles[0] is read, since an empty result has no first element.
    QCOMPARE(count, 1);
    QCOMPARE(storeText(roles[0].name), QStringLiteral("Administrator"));
    // 0x3fff has the lowest 14 bits set. The user below must carry the same value.
    QCOMPARE(roles[0].right, 0x3fff);
    QCOMPARE(storeText(roles[0].mark), QStringLiteral("system administrator"));
    // Copied out because the array is released on the next line, while the id is still needed to
    // check which role the user refers to.
    const int roleId = roles[0].id;
    SqlLogDatabase::instance()->releaseRoles(roles, count);

    const QList<StoredUser> users = storedUsers();
    QCOMPARE(users.size(), 1);
    QCOMPARE(users[0].name, QStringLiteral("chief"));
    QCOMPARE(users[0].role, roleId);
    QCOMPARE(users[0].right, 0x3fff);
    // The file holds two digits and then the name, with no separator and no line end.
    QCOMPARE(readConfig(), QByteArray("10chief"));

    // The login window offers the name with Keep Password ticked; the
    // password is typed once, since nothing was remembered for it yet.
    QPointer<LoginWindow> login = new LoginWindow;
    QCOMPARE(login->autoLogin(), 0);
    QCOMPARE(login->findChild<QLineEdit *>(QStringLiteral("userNameEdit"))->text(), QStringLiteral("chief"));
    QVERIFY(login->findChild<QCheckBox *>(QStringLiteral("keepPasswordBox"))->isChecked());
    QCOMPARE(login->findChild<QLineEdit *>(QStringLiteral("passwordEdit"))->text(), QString());
    login->findChild<QLineEdit *>(QStringLiteral("passwordEdit"))->setText(QStringLiteral("s3cret"));
    // A result of 1 is a login that succeeded, so the password typed in the first-run dialog
    // matches what was stored for the user.
    QCOMPARE(login->loginRightNow(), 1);
    QCOMPARE(CCommon::instance()->GetUserRight(), 0x3fff);
}

// Ten CJK characters are 30 bytes: stored whole, and the login window and the
// login find the user by exactly that name.
void tst_FirstRun::longestCjkNameThatFitsLogsIn()
{
    const QString name = QString::fromUtf8("监控中心值班管理员甲");
    // Guards the test's own input: 10 characters of 3 bytes each. If the literal changed, the
    // boundary would no longer be tested.
    QCOMPARE(name.toUtf8().size(), 30);
    {
        Form form;
        // One more character makes 33 bytes, which is refused. The dialog stays open for the
        // second attempt.
        form.fill(name + QString::fromUtf8("乙"), QStringLiteral("pw"), QStringLiteral("pw"));
        form.dialog->onConfirmClicked();
        QCOMPARE(m_messages->texts, QStringList{"Name is too long!"});
        // Only the name is replaced. The passwords are still those from fill(), so this also shows
        // that a refusal leaves them in place.
        form.name->setText(name);
        form.dialog->onConfirmClicked();
        // Still the one message from the first attempt: the shorter name was accepted without
        // another.
        QCOMPARE(m_messages->texts.size(), 1);
    }
    QCOMPARE(storedUsers().size(), 1);
    QCOMPARE(storedUsers()[0].name, name);
    // The name is written as UTF-8, so the file has 2 + 30 = 32 bytes and the name is not cut.
    QCOMPARE(readConfig(), QByteArray("10") + name.toUtf8());

    QPointer<LoginWindow> login = new LoginWindow;
    QCOMPARE(login->autoLogin(), 0);
    QCOMPARE(login->findChild<QLineEdit *>(QStringLiteral("userNameEdit"))->text(), name);
    login->findChild<QLineEdit *>(QStringLiteral("passwordEdit"))->setText(QStringLiteral("pw"));
    QCOMPARE(login->loginRightNow(), 1);
    QCOMPARE(CCommon::instance()->GetUserName(), name);
}

// With a role named "Administrator" already stored, the new user gets role 0 instead of that
// role's id, but still the full rights.
void tst_FirstRun::existingAdministratorRoleGivesRoleZero()
{
    RoleDBInfo role;
    setStoreText(role.name, QStringLiteral("Administrator"));
    // Differs from 0x3fff on purpose: the rights checked below can then not have been taken from
    // this role.
    role.right = 0x1;
    QVERIFY(SqlLogDatabase::instance()->insertRole(role));
    Form form;
    form.fill(QStringLiteral("chief"), QStringLiteral("pw"), QStringLiteral("pw"));
    form.dialog->onConfirmClicked();
    const QList<StoredUser> users = storedUsers();
    QCOMPARE(users.size(), 1);
    QCOMPARE(users[0].role, 0);
    QCOMPARE(users[0].right, 0x3fff);
}

// Kept last: it asks the application to quit, and the test then takes that
// request back by running and leaving the application's own loop.
void tst_FirstRun::closeButtonEndsTheProgram()
{
    // Queued before the call for the same reason as in createsTheAdministratorAndOffersTheName():
    // the dialog's loop has to run it.
    QTimer::singleShot(0, [] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        // The close button is the title bar's only other button.
        const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
        for (QPushButton *button : buttons) {
            if (button->objectName() != QLatin1String("confirmButton"))
                button->click();
        }
    });
    // False tells the caller not to go on to the login. Closing the dialog stores no user and
    // writes no file.
    QVERIFY(!FirstRun::runWhenNoUser());
    QVERIFY(storedUsers().isEmpty());
    QCOMPARE(readConfig(), QByteArray("<missing>"));

    // With the quit pending, no further event loop runs.
    QEventLoop loop;
    // The value 7 would come back only if the loop really ran. With a quit pending, exec() returns
    // -1 at once and this timer stays queued until the application's loop below.
    QTimer::singleShot(0, &loop, [&loop] { loop.exit(7); });
    QCOMPARE(loop.exec(), -1);
    // QCoreApplication::exec() clears the pending quit as it starts, and this timer then ends it
    // again. Without the pair, later modal dialogs and event loops in this process would return
    // immediately.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

void tst_FirstRun::notRunWhenAUserExists()
{
    UserDBInfo user;
    setStoreText(user.name, QStringLiteral("someone"));
    setStoreText(user.password, QStringLiteral("pw"));
    QVERIFY(SqlLogDatabase::instance()->insertUser(user));
    // Fires either in the loop of a dialog that should not have come, or in processEvents() below
    // when no loop was started.
    QTimer::singleShot(0, [] { QVERIFY(!QApplication::activeModalWidget()); });
    QVERIFY(FirstRun::runWhenNoUser());
    // With no dialog there has been no event loop yet, so this call is what lets the queued check
    // run.
    QCoreApplication::processEvents();
    QCOMPARE(storedUsers().size(), 1);
}

// A "db_log.db" that is there but cannot be read looked like an empty store:
// the first-run dialog came, its administrator was never stored, and the
// login then said "UserName is invalid!". The store is named instead, the
// program ends, and the file stays as it was.
void tst_FirstRun::unreadableUserStoreEndsUntouched_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("not a database") << "garbage";
    QTest::newRow("a folder of that name") << "folder";
    // Here the file is a valid database that opens normally, and only reading the users fails. A
    // check that merely opens the file would miss it.
    QTest::newRow("a user table that cannot be read") << "broken table";
}

void tst_FirstRun::unreadableUserStoreEndsUntouched()
{
    QFETCH(QString, kind);
    const QString path = m_dir->filePath(QStringLiteral("db_log.db"));
    if (kind == QLatin1String("garbage")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 64 lines of 47 bytes give 3008 bytes, well over SQLite's 100-byte header, so the file is
        // rejected for its content and not for being short or empty.
        for (int i = 0; i < 64; ++i)
            file.write("these are the operator's notes, not a database\n");
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("db_log.db")));
    } else {
        {
            // A connection name of its own keeps this one apart from the connection of the store
            // under test.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("create table gone (id integer)")));
            // The view takes the name of the user table. Once the table under it is dropped, the
            // name still exists but every select from it fails.
            QVERIFY(query.exec(QStringLiteral("create view table_user as select * from gone")));
            QVERIFY(query.exec(QStringLiteral("drop table gone")));
        }
        // The inner block has ended, so the database and query objects are gone. Qt requires that
        // before a connection is removed.
        QSqlDatabase::removeDatabase(QStringLiteral("maker"));
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const QFileInfo before(path);
    QByteArray bytes;
    // A folder has no content to read, so for that row only the kind, permissions and time are
    // compared.
    if (before.isFile()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
    }

    // Should the dialog come, it is put away, so that the test fails rather
    // than waits.
    bool dialogShown = false;
    QTimer::singleShot(0, [&dialogShown] {
        // When no modal dialog is open the timer does nothing and the flag stays false.
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            dialogShown = true;
            dialog->done(QDialog::Rejected);
        }
    });
    // The same answer as for the close button: the caller must not go on to the login.
    QVERIFY(!FirstRun::runWhenNoUser());
    QVERIFY(!dialogShown);
    QCOMPARE(m_messages->texts.size(), 1);
    // The message shows the path with the platform's separators, so the expected path is converted
    // before the search.
    QVERIFY2(m_messages->texts.first().contains(QDir::toNativeSeparators(path)), qPrintable(m_messages->texts.first()));

    // A new object is needed because a QFileInfo caches what it has read about a file.
    const QFileInfo after(path);
    QCOMPARE(after.isFile(), before.isFile());
    QCOMPARE(after.permissions(), before.permissions());
    QCOMPARE(after.lastModified(), before.lastModified());
    if (after.isFile()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
    }
    QCOMPARE(readConfig(), QByteArray("<missing>"));
}

// These tests create widgets in their own process, so they need a main that sets up a
// QApplication.
TAVREX_TEST_MAIN(tst_FirstRun)
#include "tst_firstrun.moc"
