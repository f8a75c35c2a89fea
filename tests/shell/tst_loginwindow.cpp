// The login window: the remembered login of loginconfig.txt and its token,
// automatic login across a restart, revocation, manual logins and their
// messages, and a second Return while a login is under way.
#include "CCommon.h"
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
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Returns the id found in the record after insertUser() succeeds, or 0 when the insert fails.
// Several tests ignore the result, so a failed insert shows up there only in their later checks.
// The default right 0x3fff is the 16383 that the rehash test writes with plain SQL.
int addUser(const QString &name, const QString &password, int role = 1, int right = 0x3fff)
{
    UserDBInfo user;
    setStoreText(user.name, name);
    setStoreText(user.password, password);
    user.role = role;
    user.right = right;
    return SqlLogDatabase::instance()->insertUser(user) ? user.id : 0;
}

// Reads back the password column in its stored form, which is what LoginTokenStore::verify() is
// given along with the user id. The text is taken out as a QString before the rows are released.
// An id without a row gives an empty string.
QString storedPassword(int userId)
{
    UserDBInfo filter;
    filter.id = userId;
    UserDBInfo *users = nullptr;
    int count = 0;
    SqlLogDatabase::instance()->selectUsers(filter, users, count);
    const QString stored = count > 0 ? storeText(users[0].password) : QString();
    SqlLogDatabase::instance()->releaseUsers(users, count);
    return stored;
}

// Gives one "user|log" string for each login record, for example "admin|user admin succeed to
// login system!". Tests use the list's size to tell how many logins were recorded.
QStringList loginLines()
{
    LogDBInfo filter;
    filter.type = SqlLogDatabase::LogLogin;
    LogDBInfo *rows = nullptr;
    int count = 0;
    SqlLogDatabase::instance()->selectLogs(filter, rows, count);
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << storeText(rows[i].user) + QLatin1Char('|') + storeText(rows[i].log);
    SqlLogDatabase::releaseRecords(rows, count);
    return lines;
}

// Truncating matters when the new content is shorter than the old, as no tail of the earlier line
// may survive. QVERIFY here returns from this helper only: the test is marked failed, but its
// caller runs on.
void writeConfig(const QByteArray &content)
{
    QFile file(LoginConfig::configPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// An unreadable file gives the marker "<missing>", so a comparison can tell it from a file that
// exists and is empty.
QByteArray readConfig()
{
    QFile file(LoginConfig::configPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A path that does not exist counts as false, so a check with this also proves that the file was
// written. Owner bits are not looked at; a single group or other bit is enough to fail.
bool ownerOnly(const QString &path)
{
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    return QFileInfo::exists(path) && !(QFileInfo(path).permissions() & others);
}

// A login window as start-up builds it, with handles on its fields.
struct Dialog
{
    // The fields are looked up by object name, so renaming a widget leaves a null pointer here.
    // The window is neither shown nor asked for its remembered login; tests do that themselves.
    Dialog()
        : window(new LoginWindow)
    {
        name = window->findChild<QLineEdit *>(QStringLiteral("userNameEdit"));
        password = window->findChild<QLineEdit *>(QStringLiteral("passwordEdit"));
        keep = window->findChild<QCheckBox *>(QStringLiteral("keepPasswordBox"));
        autoLogin = window->findChild<QCheckBox *>(QStringLiteral("autoLoginBox"));
        login = window->findChild<QPushButton *>(QStringLiteral("loginButton"));
    }
    // A window that has already deleted itself has cleared the QPointer, and deleting the
    // resulting null pointer does nothing.
    ~Dialog() { delete window.data(); }

    // Goes null when the window is destroyed. The plain pointers below belong to the window and
    // are not cleared, so they may be used only while this one is set.
    QPointer<LoginWindow> window;
    QLineEdit *name;
    QLineEdit *password;
    QCheckBox *keep;
    QCheckBox *autoLogin;
    QPushButton *login;
};

} // namespace

// Qt Test runs init() and cleanup() around each data row as well as each plain test, so every row
// starts with its own working folder and no state from the row before.
class tst_LoginWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Qt Test pairs a slot with its table by the _data suffix, so the two names have to change
    // together.
    void rememberedLogin_data();
    void rememberedLogin();
    void autoLoginSurvivesARestart();
    void revocation_data();
    void revocation();
    void tokenStoreRefusesForeignTokens();
    void manualLogin_data();
    void manualLogin();
    void successfulLoginWritesConfigAndLog_data();
    void successfulLoginWritesConfigAndLog();
    void secondReturnDuringALoginIsIgnored_data();
    void secondReturnDuringALoginIsIgnored();
    void autoLoginImpliesKeepPassword();
    void escapeNeverClosesTheDialog();
    void returnLogsInModifiedReturnDoesNot_data();
    void returnLogsInModifiedReturnDoesNot();
    void windowButtonsShowTheirPictureOnce_data();
    void windowButtonsShowTheirPictureOnce();
    void typingOverARememberedLogin_data();
    void typingOverARememberedLogin();
    void olderStoredFormsAreRehashedAtLogin_data();
    void olderStoredFormsAreRehashedAtLogin();

private:
    // Logs in through the dialog as the operator would, leaving a token when
    // keep is set; returns the token file's content.
    QByteArray loginOnce(const QString &name, const QString &password, bool keep, bool autoLogin);
    void restart();

    // Held by pointer so that cleanup() can choose when the folder goes, which must be after the
    // database has been let go.
    std::unique_ptr<TempWorkDir> m_dir;
    std::unique_ptr<MessageBoxRecorder> m_messages;
};

void tst_LoginWindow::init()
{
    // The folder has to be in place before anything opens a file, because the tests reach the
    // database by the relative name db_log.db.
    m_dir = std::make_unique<TempWorkDir>();
    QVERIFY(m_dir->isValid());
    m_messages = std::make_unique<MessageBoxRecorder>();
    // Stored users take a cheaper hash; the count travels in the value.
    PasswordHash::setDefaultIterations(1000);
}

void tst_LoginWindow::cleanup()
{
    PasswordHash::setDefaultIterations(0);
    // The singletons are released after each row so that the next one cannot see this row's user,
    // tokens or open database.
    m_messages.reset();
    LoginTokenStore::release();
    SqlLogDatabase::release();
    CCommon::release();
    GlobalDataCenter::release();
    Theme::release();
    // Windows that closed themselves go with their deferred deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Comes last: a database still open in the folder could keep it from being removed on systems
    // that lock open files.
    m_dir.reset();
}

// The program ends and starts again in the same working folder.
void tst_LoginWindow::restart()
{
    // Pending window deletions run first, so no window of the old run lives into the new one.
    // Releasing CCommon forgets the logged-in user, which is why tests may expect an empty user
    // name afterwards. Files stay, and so do the messages recorded so far.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LoginTokenStore::release();
    SqlLogDatabase::release();
    CCommon::release();
}

QByteArray tst_LoginWindow::loginOnce(const QString &name, const QString &password, bool keep, bool autoLogin)
{
    // Works on a fresh window and never calls autoLogin(), so what an earlier login left behind
    // does not fill the fields.
    Dialog d;
    d.autoLogin->setChecked(autoLogin);
    d.keep->setChecked(keep);
    // The boxes act on each other and unticking Keep Password can empty the password field, so
    // their events are worked off before the name and password are entered.
    QCoreApplication::processEvents();
    d.name->setText(name);
    d.password->setText(password);
    // An empty result means either that the login failed or that it left no token file. Callers
    // that demand a non-empty result therefore check both at once.
    if (d.window->loginRightNow() != 1)
        return QByteArray();
    QFile token(LoginConfig::tokenPath());
    return token.open(QIODevice::ReadOnly) ? token.readAll() : QByteArray();
}

// What the window makes of each remembered login. Only a token issued at a
// login can stand in for the password; the flags and the name alone never log
// anyone in.
void tst_LoginWindow::rememberedLogin_data()
{
    QTest::addColumn<QByteArray>("config");   // "<missing>": no file
    QTest::addColumn<QString>("tokenOf");     // whose token the token file holds; "forged", or none
    QTest::addColumn<bool>("keep");
    QTest::addColumn<bool>("autoLogin");
    QTest::addColumn<QString>("nameField");
    QTest::addColumn<bool>("remembered");
    QTest::addColumn<int>("result");

    // The first two characters are flags and the rest is the name: "11admin" ticks both boxes,
    // "10admin" only Keep Password, and "09admin" and "00admin" neither. Result 1 is a login, 0
    // leaves the dialog to the operator.
    QTest::newRow("11 with token logs in") << QByteArray("11admin") << "admin" << true << true << "admin" << true << 1;
    QTest::newRow("10 with token fills in") << QByteArray("10admin") << "admin" << true << false << "admin" << true << 0;
    QTest::newRow("09 offers the name") << QByteArray("09admin") << "admin" << false << false << "admin" << false << 0;
    QTest::newRow("00 after logout") << QByteArray("00admin") << "admin" << false << false << "admin" << false << 0;
    QTest::newRow("missing file") << QByteArray("<missing>") << "" << false << false << "" << false << 0;
    QTest::newRow("empty file") << QByteArray("") << "" << false << false << "" << false << 0;
    // The boxes still follow the flags and the name is still offered, but without a usable token
    // nothing counts as remembered and the password field stays empty.
    QTest::newRow("hand-written 11, no token") << QByteArray("11admin") << "" << true << true << "admin" << false << 0;
    QTest::newRow("11 with a forged token") << QByteArray("11admin") << "forged" << true << true << "admin" << false << 0;
    // The token is genuine, but it was issued to guard while the file names admin, so it must not
    // open admin's account.
    QTest::newRow("11 with another user's token")
        << QByteArray("11admin") << "guard" << true << true << "admin" << false << 0;
    // A name that is not in the user table is not offered at all, although the Keep Password flag
    // is still honoured.
    QTest::newRow("10 unknown name") << QByteArray("10nobody") << "admin" << true << false << "" << false << 0;
}

void tst_LoginWindow::rememberedLogin()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, tokenOf);
    QFETCH(bool, keep);
    QFETCH(bool, autoLogin);
    QFETCH(QString, nameField);
    QFETCH(bool, remembered);
    QFETCH(int, result);

    addUser(QStringLiteral("admin"), QStringLiteral("secret1"));
    addUser(QStringLiteral("guard"), QStringLiteral("secret2"), 2, 0x1);
    if (tokenOf == QLatin1String("forged"))
        QVERIFY(LoginConfig::writeToken("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"));
    else if (!tokenOf.isEmpty())
        QVERIFY(!loginOnce(tokenOf, tokenOf == QLatin1String("admin") ? "secret1" : "secret2", true, true).isEmpty());
    // Has to follow loginOnce(), since that login writes its own "11" line and would overwrite the
    // row's content.
    if (config == "<missing>")
        QFile::remove(LoginConfig::configPath());
    else
        writeConfig(config);
    restart();
    // Rows whose token comes from a real login already have one line here, the others none, so the
    // checks below look at the growth and not at the total.
    const int linesBefore = loginLines().size();

    Dialog d;
    d.window->hide();
    QCOMPARE(d.window->autoLogin(), result);
    QCoreApplication::processEvents();
    // Holds for the "missing file" row too: the file removed above exists again once the window
    // has looked for a remembered login.
    QCOMPARE(QFileInfo::exists(LoginConfig::configPath()), true);
    QCOMPARE(d.window->isVisible(), false);
    if (result == 1) {
        QCOMPARE(CCommon::instance()->GetUserName(), QStringLiteral("admin"));
        QCOMPARE(CCommon::instance()->GetUserRight(), 0x3fff);
        QCOMPARE(loginLines().size(), linesBefore + 1);
        QVERIFY(m_messages->texts.isEmpty());
        return;
    }
    // The plain field pointers used from here on are valid only while the window exists.
    QVERIFY(d.window);
    QCOMPARE(d.keep->isChecked(), keep);
    QCOMPARE(d.autoLogin->isChecked(), autoLogin);
    QCOMPARE(d.name->text(), nameField);
    QCOMPARE(d.window->hasRememberedLogin(), remembered);
    // The password field never holds a password read from anywhere.
    QCOMPARE(d.password->text().isEmpty(), !remembered);
    QCOMPARE(d.login->text(), QStringLiteral("Login"));
    QCOMPARE(CCommon::instance()->GetUserName(), QString());
    QCOMPARE(loginLines().size(), linesBefore);
    QVERIFY(m_messages->texts.isEmpty());
}

void tst_LoginWindow::autoLoginSurvivesARestart()
{
    const int id = addUser(QStringLiteral("admin"), QStringLiteral("secret1"));
    const QByteArray first = loginOnce(QStringLiteral("admin"), QStringLiteral("secret1"), true, true);
    QVERIFY(!first.isEmpty());
    QCOMPARE(readConfig(), QByteArray("11admin"));
    QVERIFY(ownerOnly(LoginConfig::configPath()));
    QVERIFY(ownerOnly(LoginConfig::tokenPath()));
    QVERIFY(!readConfig().contains("secret1"));

    QByteArray previous = first;
    // Two rounds are needed: the first start uses the token of the typed login, the second uses
    // one that was itself issued by an automatic login.
    for (int run = 0; run < 2; ++run) {
        restart();
        QVERIFY(LoginWindow::runStartupLogin());
        QCOMPARE(CCommon::instance()->GetUserName(), QStringLiteral("admin"));
        QCOMPARE(CCommon::instance()->GetUserId(), id);
        // Each login hands out a new token and the old one stops working.
        const QByteArray token = LoginConfig::readToken();
        QVERIFY(!token.isEmpty());
        QVERIFY(token != previous);
        QVERIFY(!LoginTokenStore::instance()->verify(id, storedPassword(id), previous));
        previous = token;
    }
    // One login by hand and two at start-up, each recorded once.
    QCOMPARE(loginLines().size(), 3);
}

// Logout, a new password and unticking Keep Password each end the remembered
// login: the next start shows the dialog and the old token is worthless.
void tst_LoginWindow::revocation_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("configAfter");
    // Logout turns "11admin" into "10admin": automatic login goes off, while the keep flag and the
    // name stay.
    QTest::newRow("logout") << "logout" << QByteArray("10admin");
    // The file is left alone here. The token stops working because it is checked against the
    // stored password, which has changed.
    QTest::newRow("password change") << "password" << QByteArray("11admin");
    QTest::newRow("Keep Password unticked") << "untick" << QByteArray("11admin");
}

void tst_LoginWindow::revocation()
{
    QFETCH(QString, action);
    QFETCH(QByteArray, configAfter);
    const int id = addUser(QStringLiteral("admin"), QStringLiteral("secret1"));
    const QByteArray token = loginOnce(QStringLiteral("admin"), QStringLiteral("secret1"), true, true);
    QVERIFY(!token.isEmpty());
    restart();

    if (action == QLatin1String("logout")) {
        QVERIFY(LoginConfig::logout());
    } else if (action == QLatin1String("password")) {
        UserDBInfo filter;
        filter.id = id;
        UserDBInfo *users = nullptr;
        int count = 0;
        SqlLogDatabase::instance()->selectUsers(filter, users, count);
        QCOMPARE(count, 1);
        // Only the password of the row just read is changed, so the update keeps the user's id,
        // and the token's failure comes from the new stored form.
        setStoreText(users[0].password, QStringLiteral("changed"));
        QVERIFY(SqlLogDatabase::instance()->updateUser(users[0]));
        SqlLogDatabase::instance()->releaseUsers(users, count);
    } else {
        // The operator stops the automatic login at the dialog: the window
        // is shown with the remembered login and Keep Password is unticked.
        writeConfig("10admin");
        Dialog d;
        QCOMPARE(d.window->autoLogin(), 0);
        QVERIFY(d.window->hasRememberedLogin());
        d.keep->setChecked(false);
        QCoreApplication::processEvents();
        QVERIFY(!d.window->hasRememberedLogin());
        QCOMPARE(d.password->text(), QString());
        // The token file goes as soon as the box is unticked, without waiting for a login.
        QVERIFY(!QFileInfo::exists(LoginConfig::tokenPath()));
        // Asks for automatic login again, so that the start below is refused for want of a valid
        // token and not because the flag is off.
        writeConfig("11admin");
    }
    QCOMPARE(readConfig(), configAfter);
    QVERIFY(!LoginTokenStore::instance()->verify(id, storedPassword(id), token));
    // Even with the old token put back, the next start logs nobody in.
    QVERIFY(LoginConfig::writeToken(token));
    restart();
    Dialog d;
    QCOMPARE(d.window->autoLogin(), 0);
    // This is the telling check for the logout row: its "10" flag would give 0 from autoLogin()
    // even with a good token, but a good token would also be remembered.
    QVERIFY(!d.window->hasRememberedLogin());
    QCOMPARE(d.name->text(), QStringLiteral("admin"));
    QCOMPARE(d.password->text(), QString());
    QCOMPARE(CCommon::instance()->GetUserName(), QString());
}

void tst_LoginWindow::tokenStoreRefusesForeignTokens()
{
    // No users are added: the store takes the id and the stored password text as the caller gives
    // them.
    LoginTokenStore *store = LoginTokenStore::instance();
    const QByteArray a = store->issue(1, QStringLiteral("$pb2$stored-a"));
    const QByteArray b = store->issue(2, QStringLiteral("$pb2$stored-b"));
    // A base64 character carries 6 bits, so 22 of them hold 132, while 21 would hold only 126.
    QVERIFY(a.size() >= 22); // at least 128 bits in base64
    QVERIFY(a != b);
    QVERIFY(store->verify(1, QStringLiteral("$pb2$stored-a"), a));
    // Id, stored password and token must all match: refused are another user's pair, the right id
    // with a different stored password, the token less its last character, and an empty token.
    QVERIFY(!store->verify(2, QStringLiteral("$pb2$stored-b"), a));
    QVERIFY(!store->verify(1, QStringLiteral("$pb2$stored-b"), a));
    QVERIFY(!store->verify(1, QStringLiteral("$pb2$stored-a"), a.left(a.size() - 1)));
    QVERIFY(!store->verify(1, QStringLiteral("$pb2$stored-a"), QByteArray()));
    // Id 0 gets no token; it is also what addUser() returns when no user was stored.
    QVERIFY(store->issue(0, QStringLiteral("x")).isEmpty());
    // The store keeps only a hash of each token.
    QFile db(QStringLiteral("db_log.db"));
    QVERIFY(db.open(QIODevice::ReadOnly));
    // Searches the raw bytes of the database file, so the token would be found in whatever table
    // or column it lay.
    QVERIFY(!db.readAll().contains(a));
    // Revoking needs the token alone, and ends just that one: b fails afterwards while a still
    // verifies.
    QVERIFY(store->revokeToken(b));
    QVERIFY(!store->verify(2, QStringLiteral("$pb2$stored-b"), b));
    QVERIFY(store->verify(1, QStringLiteral("$pb2$stored-a"), a));
}

// Names compare case-sensitively, and of two users with one name only the
// first counts.
void tst_LoginWindow::manualLogin_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("nameAfter");
    QTest::addColumn<QString>("passwordAfter");

    // The two "After" columns are not read for a successful login, so they are left empty in such
    // rows.
    QTest::newRow("right") << "admin" << "secret1" << 1 << "" << "" << "";
    // What stays in the fields depends on the failure: a wrong password clears only the password,
    // an unknown name clears both, and an empty name leaves the typed password where it is.
    QTest::newRow("wrong password") << "admin" << "secret2" << 0 << "PassWord is invalid!" << "admin" << "";
    QTest::newRow("unknown name") << "nobody" << "secret1" << 0 << "UserName is invalid!" << "" << "";
    QTest::newRow("name in other case") << "Admin" << "secret1" << 0 << "UserName is invalid!" << "" << "";
    QTest::newRow("empty name") << "" << "secret1" << 0 << "User name can not be empty!" << "" << "secret1";
    // An empty password has no message of its own; it is reported like a wrong one.
    QTest::newRow("empty password") << "admin" << "" << 0 << "PassWord is invalid!" << "admin" << "";
    QTest::newRow("first of two rows") << "twin" << "first" << 1 << "" << "" << "";
    QTest::newRow("second of two rows") << "twin" << "second" << 0 << "PassWord is invalid!" << "twin" << "";
}

void tst_LoginWindow::manualLogin()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(int, result);
    QFETCH(QString, message);
    QFETCH(QString, nameAfter);
    QFETCH(QString, passwordAfter);
    addUser(QStringLiteral("admin"), QStringLiteral("secret1"));
    addUser(QStringLiteral("twin"), QStringLiteral("first"), 1);
    // Inserted after the other "twin", so this is the row whose password must not be accepted.
    addUser(QStringLiteral("twin"), QStringLiteral("second"), 2);

    Dialog d;
    d.name->setText(name);
    d.password->setText(password);
    QCOMPARE(d.window->loginRightNow(), result);
    // Compares the whole list, so a second message box fails the test just as a wrong text does.
    QCOMPARE(m_messages->texts, message.isEmpty() ? QStringList() : QStringList{message});
    if (result == 1) {
        QCOMPARE(d.window->isLoggedIn(), true);
        QCOMPARE(CCommon::instance()->GetUserName(), name);
        QCOMPARE(d.password->text(), QString());
        return;
    }
    QCOMPARE(d.name->text(), nameAfter);
    QCOMPARE(d.password->text(), passwordAfter);
    QCOMPARE(d.login->text(), QStringLiteral("Login"));
    QVERIFY(d.login->isEnabled());
    QCOMPARE(CCommon::instance()->GetUserName(), QString());
    // Failed attempts leave no line in the login log.
    QVERIFY(loginLines().isEmpty());
}

void tst_LoginWindow::successfulLoginWritesConfigAndLog_data()
{
    QTest::addColumn<bool>("keep");
    QTest::addColumn<bool>("autoLogin");
    QTest::addColumn<QByteArray>("config");
    // A login without keep writes "09", not the "00" of the row named "after logout" in the
    // remembered login table.
    QTest::newRow("neither") << false << false << QByteArray("09admin");
    QTest::newRow("keep") << true << false << QByteArray("10admin");
    QTest::newRow("keep and auto") << true << true << QByteArray("11admin");
}

void tst_LoginWindow::successfulLoginWritesConfigAndLog()
{
    QFETCH(bool, keep);
    QFETCH(bool, autoLogin);
    QFETCH(QByteArray, config);
    // The right 0x21 differs from the default of addUser(), so finding it in CCommon below shows
    // that it came from this user's row.
    const int id = addUser(QStringLiteral("admin"), QStringLiteral("secret1"), 1, 0x21);
    // A token left from an earlier keep is revoked by a login without keep.
    const QByteArray earlier = loginOnce(QStringLiteral("admin"), QStringLiteral("secret1"), true, false);
    QVERIFY(!earlier.isEmpty());

    const QByteArray token = loginOnce(QStringLiteral("admin"), QStringLiteral("secret1"), keep, autoLogin);
    QCOMPARE(readConfig(), config);
    QCOMPARE(QFileInfo::exists(LoginConfig::tokenPath()), keep);
    // Without keep the token is empty, and verify() must refuse it; with keep it must accept the
    // new one. The earlier token is dead either way, replaced or revoked.
    QCOMPARE(LoginTokenStore::instance()->verify(id, storedPassword(id), token), keep);
    QVERIFY(!LoginTokenStore::instance()->verify(id, storedPassword(id), earlier));
    QCOMPARE(CCommon::instance()->GetUserId(), id);
    QCOMPARE(CCommon::instance()->GetUserRight(), 0x21);
    // Both logins write the same text, so the check does not depend on the order in which the rows
    // are read.
    QCOMPARE(loginLines().last(), QStringLiteral("admin|user admin succeed to login system!"));
}

// The login waits 200 ms in a local event loop; a Return or a click that
// arrives meanwhile must not run a second check, log in twice or show a
// second message.
void tst_LoginWindow::secondReturnDuringALoginIsIgnored_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("right password") << "secret1" << 1 << QStringList();
    QTest::newRow("wrong password") << "wrong" << 0 << QStringList{"PassWord is invalid!"};
}

void tst_LoginWindow::secondReturnDuringALoginIsIgnored()
{
    QFETCH(QString, password);
    QFETCH(int, result);
    QFETCH(QStringList, messages);
    addUser(QStringLiteral("admin"), QStringLiteral("secret1"));
    Dialog d;
    d.name->setText(QStringLiteral("admin"));
    d.password->setText(password);
    // Stays -1 if the timer body never runs or stops early at a failed check, so the comparison
    // with 0 below also proves that the second attempt was really made.
    int nested = -1;
    // A timer of 0 ms fires once an event loop runs, which is the one inside loginRightNow(); the
    // body therefore runs in the middle of the first login.
    QTimer::singleShot(0, d.window, [&] {
        QVERIFY(!d.login->isEnabled());
        QCOMPARE(d.login->text(), QStringLiteral("LOGGING"));
        QTest::keyClick(d.window, Qt::Key_Return);
        QTest::keyClick(d.name, Qt::Key_Enter);
        // A nested call gives 0 even when the password is right: the outer call alone reports the
        // login.
        nested = d.window->loginRightNow();
    });
    // Posted before the login starts, so it waits in the queue and is delivered while the login's
    // own loop runs. The event queue owns and deletes the event.
    QCoreApplication::postEvent(d.window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    QCOMPARE(d.window->loginRightNow(), result);
    QCOMPARE(nested, 0);
    QCoreApplication::processEvents();
    QCOMPARE(m_messages->texts, messages);
    // The result doubles as the expected number of log lines: 1 for the right password, 0 for the
    // wrong one.
    QCOMPARE(loginLines().size(), result);
}

void tst_LoginWindow::autoLoginImpliesKeepPassword()
{
    Dialog d;
    d.autoLogin->setChecked(true);
    // The boxes may react through the event loop and not within setChecked(), so the checks retry
    // for a while.
    QTRY_VERIFY(d.keep->isChecked());
    d.keep->setChecked(false);
    QTRY_VERIFY(!d.autoLogin->isChecked());
    d.autoLogin->setChecked(true);
    QTRY_VERIFY(d.keep->isChecked());
    d.autoLogin->setChecked(false);
    // Nothing is supposed to change here, and a retrying check would pass at once. The events are
    // run first, so that a late reaction would have happened before the box is looked at.
    QCoreApplication::processEvents();
    QVERIFY(d.keep->isChecked());
}

// Return or Enter in either field logs in, as the login button does; held
// with Shift or Ctrl it does nothing (no default button takes it either), and
// what was typed stays.
void tst_LoginWindow::returnLogsInModifiedReturnDoesNot_data()
{
    QTest::addColumn<bool>("inPassword");
    // Key and modifiers travel through the table as plain ints and are cast back to their Qt types
    // for the key click.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("logsIn");
    QTest::newRow("Return in the password") << true << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    QTest::newRow("Return in the name") << false << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    // Keypad keys carry KeypadModifier by themselves, so it must not count as a held modifier;
    // together with Ctrl, as in the last row, the key is still refused.
    QTest::newRow("keypad Enter") << true << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Shift+Return") << true << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Return") << true << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
    QTest::newRow("Shift+Return in the name") << false << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+keypad Enter") << true << int(Qt::Key_Enter) << int(Qt::ControlModifier | Qt::KeypadModifier)
                                       << false;
}

void tst_LoginWindow::returnLogsInModifiedReturnDoesNot()
{
    QFETCH(bool, inPassword);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, logsIn);
    addUser(QStringLiteral("admin"), QStringLiteral("secret1"));
    Dialog d;
    d.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.window));
    d.name->setText(QStringLiteral("admin"));
    d.password->setText(QStringLiteral("secret1"));
    QLineEdit *field = inPassword ? d.password : d.name;
    field->setFocus();
    QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCoreApplication::processEvents();
    QCOMPARE(loginLines().size(), logsIn ? 1 : 0);
    QCOMPARE(CCommon::instance()->GetUserName() == QLatin1String("admin"), logsIn);
    if (!logsIn) {
        QVERIFY(d.window->isVisible());
        QCOMPARE(d.name->text(), QStringLiteral("admin"));
        QCOMPARE(d.password->text(), QStringLiteral("secret1"));
        QVERIFY(m_messages->texts.isEmpty());
    }
}

void tst_LoginWindow::escapeNeverClosesTheDialog()
{
    Dialog d;
    d.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.window));
    // QDialog by itself rejects on Escape. The key is sent to the dialog and also to a field, from
    // where an unused key travels up to its parent.
    QTest::keyClick(d.window, Qt::Key_Escape);
    QTest::keyClick(d.name, Qt::Key_Escape);
    QCoreApplication::processEvents();
    QVERIFY(d.window->isVisible());
    QVERIFY(m_messages->texts.isEmpty());

    QTest::mouseClick(d.window->findChild<QPushButton *>(QStringLiteral("closeButton")), Qt::LeftButton);
    // Closing may hide the window or delete it as well; both count as closed, and the result can
    // be read only from a window that still exists.
    QTRY_VERIFY(!d.window || !d.window->isVisible());
    if (d.window)
        QCOMPARE(d.window->result(), int(QDialog::Rejected));
}

// The close and minimise pictures are smaller than their buttons and were
// tiled over them; each is drawn once, centred.
void tst_LoginWindow::windowButtonsShowTheirPictureOnce_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("picture");
    QTest::newRow("close") << "closeButton" << ":/sysButton/close";
    QTest::newRow("minimise") << "minButton" << ":/sysButton/min";
}

void tst_LoginWindow::windowButtonsShowTheirPictureOnce()
{
    QFETCH(QString, button);
    QFETCH(QString, picture);
    Dialog d;
    auto *target = d.window->findChild<QPushButton *>(button);
    QVERIFY(target);
    const QSize pictureSize = QPixmap(picture).size();
    // The test means something only while the picture is narrower than its button, since otherwise
    // a tiled picture would look the same as a single one.
    QVERIFY(pictureSize.width() < target->width());

    // The button sits on the dialog's title band, painted in the theme colour.
    const QImage image = d.window->grab(target->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb band = Theme::instance()->themeColor().rgb();
    // Grows into the bounding box of all pixels that differ from the band: pixels at (3,4) and
    // (10,9) alone would give a box 8 wide and 6 high. A second copy of the picture would stretch
    // it beyond the picture's size.
    QRect drawn;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != band)
                drawn |= QRect(x, y, 1, 1);
    QVERIFY(!drawn.isNull());
    QVERIFY2(drawn.width() <= pictureSize.width() && drawn.height() <= pictureSize.height(),
             qPrintable(QStringLiteral("drawn over %1 x %2").arg(drawn.width()).arg(drawn.height())));
    QVERIFY(QRect(QPoint(), target->size()).contains(drawn));
}

// However the password field was entered over a remembered login, what the
// operator types is the password: tabbing in selected the filler, the first
// key replaced it and was dropped with it, and "PassWord is invalid!" followed.
void tst_LoginWindow::typingOverARememberedLogin_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("tab into the field") << "tab";
    QTest::newRow("click into the field") << "click";
    QTest::newRow("cursor at the end") << "end";
    QTest::newRow("cursor at the start") << "home";
}

void tst_LoginWindow::typingOverARememberedLogin()
{
    QFETCH(QString, entry);
    addUser(QStringLiteral("admin"), QStringLiteral("secret1"));
    // Keep without automatic login leaves "10admin", so the next window fills in the remembered
    // login and waits.
    QVERIFY(!loginOnce(QStringLiteral("admin"), QStringLiteral("secret1"), true, false).isEmpty());
    restart();

    Dialog d;
    QCOMPARE(d.window->autoLogin(), 0);
    QVERIFY(d.window->hasRememberedLogin());
    d.window->show();
    QApplication::setActiveWindow(d.window);
    // Keyboard focus is given only in an active window, so the hasFocus() checks below depend on
    // this wait.
    QVERIFY(QTest::qWaitForWindowActive(d.window));

    if (entry == QLatin1String("tab")) {
        d.name->setFocus();
        QTest::keyClick(d.name, Qt::Key_Tab);
        QVERIFY(d.password->hasFocus());
        QVERIFY(d.password->hasSelectedText());
    } else if (entry == QLatin1String("click")) {
        QTest::mouseClick(d.password, Qt::LeftButton, Qt::NoModifier, QPoint(20, d.password->height() / 2));
        QVERIFY(d.password->hasFocus());
    } else {
        d.password->setFocus();
        QTest::keyClick(d.password, entry == QLatin1String("end") ? Qt::Key_End : Qt::Key_Home);
    }
    QTest::keyClicks(d.password, QStringLiteral("secret1"));
    // An exact match shows that no filler character is left before or after the typed text and
    // that the first key was not lost.
    QCOMPARE(d.password->text(), QStringLiteral("secret1"));
    QVERIFY(!d.window->hasRememberedLogin());

    QCOMPARE(d.window->loginRightNow(), 1);
    QVERIFY(m_messages->texts.isEmpty());
    QCOMPARE(CCommon::instance()->GetUserName(), QStringLiteral("admin"));
}

// A login with the typed password replaces an older stored form with the
// current one; the password keeps working, and the remembered login issued at
// that login is bound to the new form.
void tst_LoginWindow::olderStoredFormsAreRehashedAtLogin_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("rehashed");
    QTest::newRow("plain") << "secret1" << true;
    QTest::newRow("single salted SHA-256") << PasswordHash::legacyHash(QStringLiteral("secret1")) << true;
    // The count 1000 is passed outright because the data function runs before init() sets it as
    // the default.
    QTest::newRow("current form") << PasswordHash::hash(QStringLiteral("secret1"), 1000) << false;
}

void tst_LoginWindow::olderStoredFormsAreRehashedAtLogin()
{
    QFETCH(QString, stored);
    QFETCH(bool, rehashed);
    // Opening the log database first makes sure that table_user exists in the file before the
    // plain SQL below inserts into it.
    SqlLogDatabase::instance();
    {
        // A second connection writes the row past insertUser(), so the stored text reaches the
        // table exactly as the data row gives it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(QStringLiteral("db_log.db"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.prepare(QStringLiteral("insert into table_user (name, password, role, right) "
                                             "values ('admin', ?, 1, 16383)")));
        query.addBindValue(stored);
        QVERIFY(query.exec());
    }
    // Qt wants no QSqlDatabase or QSqlQuery of a connection alive when it is removed; the block
    // above ends their lives first.
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    // The database is new for each row and this is its first user.
    const int id = 1;

    const QByteArray token = loginOnce(QStringLiteral("admin"), QStringLiteral("secret1"), true, false);
    QVERIFY(!token.isEmpty());
    const QString after = storedPassword(id);
    QCOMPARE(after != stored, rehashed);
    QVERIFY(PasswordHash::isCurrentForm(after));
    QVERIFY(SqlLogDatabase::verifyPassword(after, QStringLiteral("secret1")));
    // The token must verify against the form now stored. Issued against the old form before the
    // rehash, it would be worthless at the next start.
    QVERIFY(LoginTokenStore::instance()->verify(id, after, token));

    // The next login by password still works and changes nothing more.
    restart();
    Dialog d;
    d.name->setText(QStringLiteral("admin"));
    d.password->setText(QStringLiteral("secret1"));
    QCOMPARE(d.window->loginRightNow(), 1);
    QCOMPARE(storedPassword(id), after);
}

// The Q_OBJECT class is defined in this source file, so moc's output is included after it; Qt Test
// finds the slots through the meta-object defined there.
TAVREX_TEST_MAIN(tst_LoginWindow)
#include "tst_loginwindow.moc"
