// Users and roles through the user management window: the lists, the two
// editors and their checks, the rights a changed role hands to its users,
// and the deletes, all read back from the user store.
#include "MessageBoxRecorder.h"
#include "OperateButton.h"
#include "OperatorGroupButton.h"
#include "PermissionTree.h"
#include "RoleAddWidget.h"
#include "RoleManagerWidget.h"
#include "SetupFixture.h"
#include "TabWidget.h"
#include "TempWorkDir.h"
#include "UserAddWidget.h"
#include "UserManagerTabWidget.h"
#include "UserManagerWidget.h"
#include "TestMain.h"

#include <QComboBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolTip>
#include <QtTest>

#include <memory>

using namespace SetupFixture;

namespace {

// Looks the name up in column 0, which holds the user's name in one list and the role's in the
// other. The match is exact; -1 means no such row, and rows without an item are passed over.
int rowOf(QTableWidget *table, const QString &name)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0) && table->item(row, 0)->text() == name)
            return row;
    }
    return -1;
}

// Delete (0) or Modify (1) of a row, clicked where the operator clicks it.
void clickRowButton(QTableWidget *table, int row, int column, int which)
{
    // For a row of -1 there is no cell widget, so a name missing from the list fails here. QVERIFY
    // leaves this helper only; the calling test runs on and usually fails at its next wait.
    auto *group = qobject_cast<OperatorGroupButton *>(table->cellWidget(row, column));
    QVERIFY(group);
    // Both buttons of the group are found by their order, so "which" relies on Delete being placed
    // before Modify.
    const QList<OperateButton *> buttons = group->findChildren<OperateButton *>();
    QVERIFY(buttons.size() > which);
    auto *button = buttons.at(which)->findChild<QPushButton *>();
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Picks a role in the editor's box with the keyboard.
void chooseRole(QWidget *editor, const QString &name)
{
    auto *box = editor->findChild<QComboBox *>(QStringLiteral("roleBox"));
    QVERIFY(box);
    box->setFocus();
    const int target = box->findText(name);
    // findText() gives -1 for a role that isn't in the box. The check has to come before the
    // loops, because Up can't take the index below 0 and the second loop would never end.
    QVERIFY2(target >= 0, qPrintable(name));
    while (box->currentIndex() < target)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > target)
        QTest::keyClick(box, Qt::Key_Up);
}

// Counts the channel rights that match the condition. A failed query gives -1, so it can't pass
// for "no rows left" where a test expects 0. The condition goes into the statement as it stands.
int chanRightRows(const QString &where)
{
    QSqlQuery query(QSqlDatabase::database(QStringLiteral("sqlite_logs")));
    if (!query.exec(QStringLiteral("select count(*) from table_chanright where ") + where) || !query.next())
        return -1;
    return query.value(0).toInt();
}

// Opens the role's editor from its row, toggles one right and saves.
void toggleRoleRight(UserManagerTabWidget *window, const QString &role, int bit)
{
    RoleManagerWidget *roles = window->roleList();
    window->tabWidget()->setCurrentIndex(1);
    // The steps are handed over before the click that opens the modal editor. They run later, so
    // the bit is captured by value. clickCheck() toggles: a right the role has is taken away, one
    // it lacks is given.
    whenModal<RoleAddWidget>([bit](RoleAddWidget *editor) {
        clickCheck(editor->permissionTree(), editor->permissionTree()->nodeForRight(bit));
        clickButton(editor, "saveButton");
    });
    // The spy has to exist before the click, or the signal sent by the save would be missed.
    // Returning after the signal lets callers read the store at once.
    QSignalSpy changed(roles, &RoleManagerWidget::signalIsChange);
    clickRowButton(roles->table(), rowOf(roles->table(), role), 2, 1);
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, kWaitMs);
}

} // namespace

// The tests drive the lists and their modal editors as an operator would, then compare three
// places that must agree: the rows in the store, the lists on screen and the rights of the
// logged-in session in CCommon.
class tst_UserManage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void roleThenUserThenNarrowedRole();
    void roleChangeReachesSession_data();
    void roleChangeReachesSession();
    void userEditorRefuses_data();
    void userEditorRefuses();
    void passwordKeptWhenLeftEmpty();
    void passwordLimitedByBytesNotCut();
    void nameWithForbiddenCharacterEmptied_data();
    void nameWithForbiddenCharacterEmptied();
    void saveWithoutRightWritesNothing();
    void deleteUser_data();
    void deleteUser();
    void deleteRoleRules();
    void unknownRoleShown();
    void renameToTakenNameRefused_data();
    void renameToTakenNameRefused();
    void lastManagerKeepsTheRight_data();
    void lastManagerKeepsTheRight();
    void openListsFollowTheRight();
    void editorsKeepTheBitsTheyDoNotShow_data();
    void editorsKeepTheirCloseCross_data();
    void editorsKeepTheirCloseCross();
    void editorTitleNamesWhatItDoes_data();
    void editorTitleNamesWhatItDoes();
    void editorsKeepTheBitsTheyDoNotShow();

private:
    UserManagerTabWidget *openWindow();

    std::unique_ptr<TempWorkDir> m_dir;
    std::unique_ptr<UserManagerTabWidget> m_window;
};

void tst_UserManage::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    // Stored users take a cheaper hash; the count travels in the value.
    PasswordHash::setDefaultIterations(1000);
    // The administrator is stored after the hash count is lowered, so this password gets the cheap
    // hash too.
    seedAdministrator();
}

void tst_UserManage::cleanup()
{
    PasswordHash::setDefaultIterations(0);
    // The window goes before the store is released and the login is changed, because its lists
    // react to a change of rights.
    m_window.reset();
    SqlLogDatabase::release();
    // CCommon outlives the single test, so the login is set to a user without rights and the next
    // test can't inherit any.
    CCommon::instance()->SetLoginUser(QStringLiteral("nobody"), 0, 0);
    m_dir.reset();
}

// m_window keeps the window; the pointer is nullptr if the window wasn't exposed in time. Accounts
// added before this call are in the lists from the start.
UserManagerTabWidget *tst_UserManage::openWindow()
{
    m_window = std::make_unique<UserManagerTabWidget>();
    m_window->resize(1024, 768);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        return nullptr;
    return m_window.get();
}

// The delivery case: role "Guard" with Preview and Emap, user "g1" in it,
// then the role narrowed to Preview reaches g1's stored rights.
void tst_UserManage::roleThenUserThenNarrowedRole()
{
    UserManagerTabWidget *window = openWindow();
    QVERIFY(window);
    MessageBoxRecorder box;
    RoleManagerWidget *roles = window->roleList();
    window->tabWidget()->setCurrentIndex(1);

    // The role gets 0x1 and 0x20, together 0x21. Ticks start from an empty tree because this
    // editor was opened by Add.
    whenModal<RoleAddWidget>([](RoleAddWidget *editor) {
        typeInto(editor, "nameEdit", QStringLiteral("Guard"));
        clickCheck(editor->permissionTree(), editor->permissionTree()->nodeForRight(0x1));
        clickCheck(editor->permissionTree(), editor->permissionTree()->nodeForRight(0x20));
        clickButton(editor, "saveButton");
    });
    QTest::mouseClick(roles->addButton(), Qt::LeftButton);
    // The new row in the list is the sign that the save is through; the store is read after that.
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(roles->table(), QStringLiteral("Guard")) >= 0, kWaitMs);
    const RoleDBInfo guard = storedRole(QStringLiteral("Guard"));
    QCOMPARE(guard.right, 0x21);

    window->tabWidget()->setCurrentIndex(0);
    UserManagerWidget *users = window->userList();
    whenModal<UserAddWidget>([](UserAddWidget *editor) {
        typeInto(editor, "nameEdit", QStringLiteral("g1"));
        typeInto(editor, "passwordEdit", QStringLiteral("g1-secret"));
        chooseRole(editor, QStringLiteral("Guard"));
        clickButton(editor, "saveButton");
    });
    QTest::mouseClick(users->addButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(users->table(), QStringLiteral("g1")) >= 0, kWaitMs);
    const int g1Row = rowOf(users->table(), QStringLiteral("g1"));
    QCOMPARE(users->table()->item(g1Row, 1)->text(), QStringLiteral("Guard"));
    UserDBInfo g1 = storedUser(QStringLiteral("g1"));
    QCOMPARE(g1.role, guard.id);
    // No right was ticked in the user editor: choosing the role alone gave the user the role's
    // 0x21.
    QCOMPARE(g1.right, 0x21);
    QVERIFY(SqlLogDatabase::verifyPassword(storeText(g1.password), QStringLiteral("g1-secret")));
    // Together with the check above, this shows that the store holds something that verifies the
    // password but is not its plain text.
    QVERIFY(storeText(g1.password) != QStringLiteral("g1-secret"));

    // Toggling 0x20 takes it away: 0x21 becomes 0x1, first in the role and then in the user who
    // holds it.
    toggleRoleRight(window, QStringLiteral("Guard"), 0x20);
    QCOMPARE(storedRole(QStringLiteral("Guard")).right, 0x1);
    QCOMPARE(storedUser(QStringLiteral("g1")).right, 0x1);
    QVERIFY(box.texts.contains(QStringLiteral("Role modied successfully!")));
    // The admin's own rights do not follow a role they are not in.
    QCOMPARE(CCommon::instance()->GetUserRight(), 0x3fff);
}

void tst_UserManage::roleChangeReachesSession_data()
{
    // "clicked" is the bit toggled in the editor and "stored" the mask expected afterwards. Taking
    // 0x20 from 0x821 gives 0x801; the click on 0x800 in the first role changes nothing, so 0x3fff
    // stays.
    QTest::addColumn<QString>("role");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("stored");
    // The logged-in user's role narrowed: pages opened afterwards test the new mask.
    QTest::newRow("logged-in user's role narrowed") << QStringLiteral("Chiefs") << 0x20 << 0x801;
    // Taking UserManage from the first role would lock everyone out of this window.
    QTest::newRow("first role keeps UserManage") << QStringLiteral("Administrator") << 0x800 << 0x3fff;
}

void tst_UserManage::roleChangeReachesSession()
{
    QFETCH(QString, role);
    QFETCH(int, clicked);
    QFETCH(int, stored);
    QString user = QStringLiteral("admin");
    // The "Chiefs" row needs a role and a user of its own, and that user logged in. The mask 0x821
    // includes 0x800, the right to manage users, without which the lists would be empty. The other
    // row uses the seeded administrator.
    if (role == QLatin1String("Chiefs")) {
        user = QStringLiteral("boss");
        const int chiefs = addRole(role, 0x821);
        CCommon::instance()->SetLoginUser(user, addUser(user, QStringLiteral("b0ss-pass"), chiefs, 0x821), 0x821);
    }
    UserManagerTabWidget *window = openWindow();
    QVERIFY(window);
    MessageBoxRecorder box;
    toggleRoleRight(window, role, clicked);
    QCOMPARE(storedRole(role).right, stored);
    // The role, the user's stored row and the running session each hold a copy of the mask, and
    // one save has to bring all three to the same value.
    QCOMPARE(storedUser(user).right, stored);
    QCOMPARE(CCommon::instance()->GetUserRight(), stored);
}

void tst_UserManage::userEditorRefuses_data()
{
    // Each row breaks one rule and leaves the other field valid, so the message names the rule
    // under test.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty name") << QString() << QStringLiteral("pw") << QStringLiteral("Username can't be empty!");
    QTest::newRow("name taken") << QStringLiteral("admin") << QStringLiteral("pw")
                                << QStringLiteral("user exists already!");
    QTest::newRow("new user without password") << QStringLiteral("g2") << QString()
                                               << QStringLiteral("Password can't be empty!");
}

// A refused save keeps the editor open and writes nothing.
void tst_UserManage::userEditorRefuses()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, message);
    UserManagerTabWidget *window = openWindow();
    QVERIFY(window);
    MessageBoxRecorder box;
    bool stillOpen = false;
    whenModal<UserAddWidget>([&](UserAddWidget *editor) {
        typeInto(editor, "nameEdit", name);
        typeInto(editor, "passwordEdit", password);
        clickButton(editor, "saveButton");
        // Visibility is read between save and cancel, the one moment that shows whether the
        // refusal left the editor open. The cancel is then needed to end the modal editor.
        stillOpen = editor->isVisible();
        clickButton(editor, "cancelButton");
    });
    QTest::mouseClick(window->userList()->addButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(box.texts, QStringList(message), kWaitMs);
    QVERIFY(stillOpen);
    QTRY_VERIFY_WITH_TIMEOUT(!window->userList()->editor()->isVisible(), kWaitMs);
    UserDBInfo *users = nullptr;
    int count = 0;
    // The store hands out an array through "users" and "count", and releaseUsers() takes it back.
    // One user is expected, the seeded administrator.
    SqlLogDatabase::instance()->selectUsers(UserDBInfo(), users, count);
    SqlLogDatabase::instance()->releaseUsers(users, count);
    QCOMPARE(count, 1);
}

// A change that leaves the password field empty keeps the stored password.
void tst_UserManage::passwordKeptWhenLeftEmpty()
{
    const int guard = addRole(QStringLiteral("Guard"), 0x21);
    // The user's own mask 0x1 is narrower than the role's 0x21, so the two are stored apart.
    addUser(QStringLiteral("g1"), QStringLiteral("first-pass"), guard, 0x1);
    const QString before = storeText(storedUser(QStringLiteral("g1")).password);
    UserManagerTabWidget *window = openWindow();
    QVERIFY(window);
    MessageBoxRecorder box;
    UserManagerWidget *users = window->userList();
    // A text no field would hold. If the editor's steps never ran, the comparison with an empty
    // string below fails instead of passing by accident.
    QString shownPassword = QStringLiteral("unset");
    whenModal<UserAddWidget>([&](UserAddWidget *editor) {
        shownPassword = editor->findChild<QLineEdit *>(QStringLiteral("passwordEdit"))->text();
        typeInto(editor, "markEdit", QStringLiteral("night shift"));
        clickButton(editor, "saveButton");
    });
    // Column 4 of the user list holds the row's buttons, and 1 is Modify.
    clickRowButton(users->table(), rowOf(users->table(), QStringLiteral("g1")), 4, 1);
    QTRY_COMPARE_WITH_TIMEOUT(box.texts, QStringList(QStringLiteral("user modified successfully!")), kWaitMs);
    QCOMPARE(shownPassword, QString());
    const UserDBInfo after = storedUser(QStringLiteral("g1"));
    QCOMPARE(storeText(after.mark), QStringLiteral("night shift"));
    // The stored text must be the very same as before. Hashing an empty password, or saving the
    // empty field, would change it.
    QCOMPARE(storeText(after.password), before);
    QVERIFY(SqlLogDatabase::verifyPassword(storeText(after.password), QStringLiteral("first-pass")));
}

// Passwords are limited as typed, by the bytes of the stored field, and are
// hashed whole; characters the name field refuses are fine in a password.
void tst_UserManage::passwordLimitedByBytesNotCut()
{
    UserManagerTabWidget *window = openWindow();
    QVERIFY(window);
    MessageBoxRecorder box;
    QString typed;
    whenModal<UserAddWidget>([&](UserAddWidget *editor) {
        typeInto(editor, "nameEdit", QStringLiteral("g3"));
        // 40 two-byte characters: only 31 of them fit 63 bytes.
        typeInto(editor, "passwordEdit", QStringLiteral("!@") + QString(40, QChar(0xe9)));
        typed = editor->findChild<QLineEdit *>(QStringLiteral("passwordEdit"))->text();
        clickButton(editor, "saveButton");
    });
    QTest::mouseClick(window->userList()->addButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(box.texts, QStringList(QStringLiteral("user added successfully!")), kWaitMs);
    // "!@" takes 2 bytes and each of the other characters 2 more: 30 of them make 62 bytes, and
    // one more would make 64, over the 63 that fit. The limit falls between characters and never
    // splits one.
    QCOMPARE(typed, QStringLiteral("!@") + QString(30, QChar(0xe9)));
    QCOMPARE(typed.toUtf8().size(), 62);
    const UserDBInfo g3 = storedUser(QStringLiteral("g3"));
    QVERIFY(SqlLogDatabase::verifyPassword(storeText(g3.password), typed));
    // One character less must fail. If the hash covered just the first part of the password, the
    // shorter text would verify as well.
    QVERIFY(!SqlLogDatabase::verifyPassword(storeText(g3.password), typed.left(typed.size() - 1)));
}

void tst_UserManage::nameWithForbiddenCharacterEmptied_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("saved");
    QTest::newRow("user") << 0 << "user added successfully!";
    QTest::newRow("role") << 1 << "Succeed to add new role!";
}

// "%" typed in a name empties the field, but a modal message that popped up
// in mid-typing took the keys typed on: a password typed next was lost and
// Save said "Password can't be empty!". The refusal is told in a tip under
// the field, naming what a name may hold, and the focus stays in the field.
void tst_UserManage::nameWithForbiddenCharacterEmptied()
{
    QFETCH(int, tab);
    QFETCH(QString, saved);
    UserManagerTabWidget *window = openWindow();
    QVERIFY(window);
    window->tabWidget()->setCurrentIndex(tab);
    // A tip left over from an earlier row would otherwise be taken for the one this test expects.
    QToolTip::hideText();
    MessageBoxRecorder box;
    // Sends each key to whatever has the focus at that moment, as a keyboard does, and not to a
    // named field. Handling events between keys lets a popup or a change of focus take effect
    // before the next key, which is how lost keys would show.
    const auto typeOn = [](const QString &keys) {
        for (const QChar ch : keys) {
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            QTest::keyClick(focused, ch.toLatin1());
            QCoreApplication::processEvents();
        }
    };
    // These start with values that the expected outcome excludes, so steps that never ran can't
    // look like a pass.
    QString afterRefusal = QStringLiteral("unset");
    QString tip;
    bool nameKeptFocus = false;
    bool ran = false;
    // The steps take a plain QWidget so that one lambda serves both editors; the tab decides where
    // they differ.
    const auto steps = [&](QWidget *editor) {
        ran = true;
        auto *name = editor->findChild<QLineEdit *>(QStringLiteral("nameEdit"));
        QVERIFY(name);
        QTest::mouseClick(name, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), name, kWaitMs);
        // The third key empties the field, so "ab" is gone and the "cd" typed below becomes the
        // whole name.
        typeOn(QStringLiteral("ab%"));
        afterRefusal = name->text();
        nameKeptFocus = QApplication::focusWidget() == name;
        tip = QToolTip::isVisible() ? QToolTip::text() : QString();
        typeOn(QStringLiteral("cd"));
        if (tab == 0) {
            // Tab has to lead from the name to the password field; the password is typed without
            // touching the mouse.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            typeOn(QStringLiteral("pw1"));
        } else {
            auto *tree = qobject_cast<RoleAddWidget *>(editor)->permissionTree();
            clickCheck(tree, tree->nodeForRight(0x1));
        }
        // Return saves from wherever the focus is, so no button is clicked in this test.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    if (tab == 0) {
        whenModal<UserAddWidget>(steps);
        QTest::mouseClick(window->userList()->addButton(), Qt::LeftButton);
    } else {
        whenModal<RoleAddWidget>(steps);
        QTest::mouseClick(window->roleList()->addButton(), Qt::LeftButton);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!box.texts.isEmpty(), kWaitMs);
    QVERIFY(ran);
    // Exactly one message is allowed, the success. A box for the refused character would appear in
    // the list ahead of it.
    QVERIFY2(box.texts == QStringList{saved}, qPrintable(box.texts.join(QStringLiteral(" | "))));
    QCOMPARE(afterRefusal, QString());
    QVERIFY(nameKeptFocus);
    QVERIFY2(tip.startsWith(QStringLiteral("Can't contains special characters!\n")), qPrintable(tip));
    for (const char *named : {"letters", "digits", "spaces", "%", "@", "("})
        QVERIFY2(tip.contains(QLatin1String(named)), qPrintable(tip));
    if (tab == 0) {
        // The lookup by "cd" also shows that nothing typed before the refusal came back: "abcd"
        // would not be found.
        const UserDBInfo stored = storedUser(QStringLiteral("cd"));
        QVERIFY(stored.id > 0);
        QVERIFY(SqlLogDatabase::verifyPassword(storeText(stored.password), QStringLiteral("pw1")));
    } else {
        QCOMPARE(storedRole(QStringLiteral("cd")).right, 0x1);
    }
    // Leaves no tip on screen for the next row.
    QToolTip::hideText();
}

// The window may have been opened before the rights were taken away.
void tst_UserManage::saveWithoutRightWritesNothing()
{
    UserManagerTabWidget *window = openWindow();
    QVERIFY(window);
    // The window is already open with full rights. 0x1 lacks the 0x800 that managing users takes.
    CCommon::instance()->UpdateUserRight(QStringLiteral("admin"), 0x1);
    MessageBoxRecorder box;
    whenModal<UserAddWidget>([&](UserAddWidget *editor) {
        typeInto(editor, "nameEdit", QStringLiteral("g4"));
        typeInto(editor, "passwordEdit", QStringLiteral("pw"));
        clickButton(editor, "saveButton");
        clickButton(editor, "cancelButton");
    });
    // The add button follows the right; the save checks it again.
    QVERIFY(!window->userList()->addButton()->isEnabled());
    // The disabled button can't be clicked, so the slot is called directly to reach the check made
    // on saving. The queued call runs from the event loop of the wait below and not inside this
    // line.
    QMetaObject::invokeMethod(window->userList(), &UserManagerWidget::onClickedAddUser, Qt::QueuedConnection);
    QTRY_COMPARE_WITH_TIMEOUT(box.texts, QStringList(QStringLiteral("Has no enough right!")), kWaitMs);
    // storedUser() gives id 0 for a name that isn't in the store.
    QCOMPARE(storedUser(QStringLiteral("g4")).id, 0);
}

void tst_UserManage::deleteUser_data()
{
    // "messages" is the full sequence expected. The system manager's row has a single text: the
    // refusal comes without the question being asked.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("gone");
    QTest::newRow("answered No") << QStringLiteral("g1") << int(ZMessageBox::No)
                                 << QStringList{QStringLiteral("To delete this user, really?")} << false;
    QTest::newRow("answered Yes") << QStringLiteral("g1") << int(ZMessageBox::Yes)
                                  << QStringList{QStringLiteral("To delete this user, really?"),
                                                 QStringLiteral("Succeed to delete this user!")}
                                  << true;
    QTest::newRow("system manager") << QStringLiteral("admin") << int(ZMessageBox::Yes)
                                    << QStringList{QStringLiteral("System manager can't delete!")} << false;
    // The right is taken away (the user's role narrowed meanwhile) while the
    // question is up: the delete checks it again.
    QTest::newRow("manage right gone when answered") << QStringLiteral("g1") << int(ZMessageBox::Yes)
                                                     << QStringList{QStringLiteral("To delete this user, really?"),
                                                                    QStringLiteral("Has no enough right!")}
                                                     << false;
}

void tst_UserManage::deleteUser()
{
    QFETCH(QString, name);
    QFETCH(int, answer);
    QFETCH(QStringList, messages);
    QFETCH(bool, gone);
    const int guard = addRole(QStringLiteral("Guard"), 0x21);
    const int g1 = addUser(QStringLiteral("g1"), QStringLiteral("pw"), guard, 0x1);
    // The seeded administrator has id 1, used for the row that tries to delete "admin".
    const int id = name == QLatin1String("g1") ? g1 : 1;
    {
        QSqlQuery insert(QSqlDatabase::database(QStringLiteral("sqlite_logs")));
        // One row belongs to the user and one to the role. Deleting the user has to remove the
        // first and leave the second.
        QVERIFY(insert.exec(QStringLiteral("insert into table_chanright (roleid, userid, chanid) values "
                                           "(0, %1, 7), (%2, 0, 8)")
                                .arg(id)
                                .arg(guard)));
    }
    UserManagerTabWidget *window = openWindow();
    QVERIFY(window);
    MessageBoxRecorder box(answer);
    // The row is told by its tag, since its name and answer are the same as those of the "answered
    // Yes" row.
    const bool rightGone = QByteArray(QTest::currentDataTag()).startsWith("manage right gone");
    ZMessageBox::Responder recorder;
    // setResponder() returns the responder of the MessageBoxRecorder above, and the new one passes
    // every message on to it. It is captured by reference because "recorder" gets its value only
    // after the lambda has been built.
    recorder = ZMessageBox::setResponder([&recorder, rightGone](const QString &text, int buttons, const QString &title) {
        // A message with more than the Ok button is the question. The right is dropped before the
        // Yes is returned, so the delete goes on with rights that have changed under it.
        if (rightGone && buttons != ZMessageBox::Ok)
            CCommon::instance()->UpdateUserRight(QStringLiteral("admin"), 0x1);
        return recorder(text, buttons, title);
    });
    // The guard is declared after "box", so it runs first at the end of the function and puts the
    // recorder's own responder back before the recorder is destroyed.
    auto restore = qScopeGuard([&recorder] { ZMessageBox::setResponder(recorder); });
    UserManagerWidget *users = window->userList();
    clickRowButton(users->table(), rowOf(users->table(), name), 4, 0);
    QTRY_COMPARE_WITH_TIMEOUT(box.texts, messages, kWaitMs);
    QCOMPARE(storedUser(name).id == 0, gone);
    // Without the right the list shows nobody.
    QCOMPARE(rowOf(users->table(), name) < 0, gone || rightGone);
    // The user's channel rights go with the user, and stay when the delete was declined or
    // refused.
    QCOMPARE(chanRightRows(QStringLiteral("userid = %1").arg(id)), gone ? 0 : 1);
    QCOMPARE(chanRightRows(QStringLiteral("roleid = %1").arg(guard)), 1);
}

void tst_UserManage::deleteRoleRules()
{
    // The role starts with one user and one channel right, so the test can go through the refusal
    // and then the delete with what hangs on it.
    const int guard = addRole(QStringLiteral("Guard"), 0x21);
    const int g1 = addUser(QStringLiteral("g1"), QStringLiteral("pw"), guard, 0x1);
    {
        QSqlQuery insert(QSqlDatabase::database(QStringLiteral("sqlite_logs")));
        QVERIFY(insert.exec(QStringLiteral("insert into table_chanright (roleid, userid, chanid) values (%1, 0, 8)")
                                .arg(guard)));
    }
    UserManagerTabWidget *window = openWindow();
    QVERIFY(window);
    RoleManagerWidget *roles = window->roleList();
    window->tabWidget()->setCurrentIndex(1);
    {
        // Each attempt has a recorder in its own block, so its list of texts starts empty and
        // holds the messages of that attempt alone.
        MessageBoxRecorder box(ZMessageBox::Yes);
        clickRowButton(roles->table(), rowOf(roles->table(), QStringLiteral("Administrator")), 2, 0);
        QTRY_COMPARE_WITH_TIMEOUT(box.texts, QStringList(QStringLiteral("Default role can't be deleted!")), kWaitMs);
    }
    {
        MessageBoxRecorder box(ZMessageBox::Yes);
        clickRowButton(roles->table(), rowOf(roles->table(), QStringLiteral("Guard")), 2, 0);
        // The refusal is the only text: a role with users is turned down before the question is
        // asked.
        QTRY_COMPARE_WITH_TIMEOUT(box.texts, QStringList(QStringLiteral("Can't delete a role which holds a user accout!")), kWaitMs);
        QVERIFY(storedRole(QStringLiteral("Guard")).id == guard);
    }
    UserDBInfo user;
    user.id = g1;
    // The user is removed directly in the store, past the window. The next attempt therefore
    // passes only if the role's users are looked up at the time of the delete.
    QVERIFY(SqlLogDatabase::instance()->deleteUsers(user));
    {
        MessageBoxRecorder box(ZMessageBox::Yes);
        QSignalSpy changed(roles, &RoleManagerWidget::signalIsChange);
        clickRowButton(roles->table(), rowOf(roles->table(), QStringLiteral("Guard")), 2, 0);
        QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, kWaitMs);
        QCOMPARE(box.texts, (QStringList{QStringLiteral("Delete this role,reallly?"),
                                         QStringLiteral("Succeed to delete this role!")}));
    }
    QCOMPARE(storedRole(QStringLiteral("Guard")).id, 0);
    // No channel right may be left under the id of a role that is gone.
    QCOMPARE(chanRightRows(QStringLiteral("roleid = %1").arg(guard)), 0);
    // The user list follows the role list.
    QCOMPARE(rowOf(roles->table(), QStringLiteral("Guard")), -1);
}

void tst_UserManage::unknownRoleShown()
{
    // Role 0 is no role at all, and 99 is an id that no role in the store has. Both users must
    // stay visible in the list.
    addUser(QStringLiteral("loose"), QStringLiteral("pw"), 0, 0);
    addUser(QStringLiteral("orphan"), QStringLiteral("pw"), 99, 0);
    UserManagerTabWidget *window = openWindow();
    QVERIFY(window);
    QTableWidget *table = window->userList()->table();
    // The two added users and the seeded administrator.
    QCOMPARE(table->rowCount(), 3);
    for (const QString &name : {QStringLiteral("loose"), QStringLiteral("orphan")}) {
        QCOMPARE(table->item(rowOf(table, name), 1)->text(), QStringLiteral("Unknown"));
        QCOMPARE(table->item(rowOf(table, name), 2)->text(), QStringLiteral("online"));
    }
    QCOMPARE(table->item(rowOf(table, QStringLiteral("admin")), 1)->text(), QStringLiteral("Administrator"));
}

void tst_UserManage::renameToTakenNameRefused_data()
{
    // The check has to cover all users, so one row takes the name from the administrator's role
    // and the other from the role that g1 is in.
    QTest::addColumn<QString>("taken");
    QTest::newRow("name of a user in another role") << QStringLiteral("admin");
    QTest::newRow("name of a user in the same role") << QStringLiteral("g2");
}

// A changed user may not take a name another user has, whatever the role.
void tst_UserManage::renameToTakenNameRefused()
{
    QFETCH(QString, taken);
    const int guard = addRole(QStringLiteral("Guard"), 0x21);
    const int g1 = addUser(QStringLiteral("g1"), QStringLiteral("pw"), guard, 0x1);
    // Keeps the id of the name's rightful owner; "admin" is seeded and has id 1, "g2" is added
    // here.
    const int other = taken == QLatin1String("admin") ? 1 : addUser(taken, QStringLiteral("pw"), guard, 0x1);
    UserManagerTabWidget *window = openWindow();
    QVERIFY(window);
    MessageBoxRecorder box;
    UserManagerWidget *users = window->userList();
    bool stillOpen = false;
    whenModal<UserAddWidget>([&](UserAddWidget *editor) {
        typeInto(editor, "nameEdit", taken);
        clickButton(editor, "saveButton");
        stillOpen = editor->isVisible();
        clickButton(editor, "cancelButton");
    });
    clickRowButton(users->table(), rowOf(users->table(), QStringLiteral("g1")), 4, 1);
    QTRY_COMPARE_WITH_TIMEOUT(box.texts, QStringList(QStringLiteral("user exists already!")), kWaitMs);
    QVERIFY(stillOpen);
    // Each name must still lead to its own id. A rename that went through would leave "g1" without
    // a row.
    QCOMPARE(storedUser(QStringLiteral("g1")).id, g1);
    QCOMPARE(storedUser(taken).id, other);
}

void tst_UserManage::lastManagerKeepsTheRight_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("otherManager");
    QTest::addColumn<bool>("refused");
    // The rows pair up: with no other manager the change is refused, and the same untick or delete
    // passes once a second user holds the right.
    QTest::newRow("own UserManage unticked") << QStringLiteral("untick") << false << true;
    QTest::newRow("moved to a role without it") << QStringLiteral("role") << false << true;
    QTest::newRow("own role narrowed") << QStringLiteral("narrow") << false << true;
    QTest::newRow("last manager deleted") << QStringLiteral("delete") << false << true;
    QTest::newRow("unticked while another manager stays") << QStringLiteral("untick") << true << false;
    QTest::newRow("deleted while another manager stays") << QStringLiteral("delete") << true << false;
}

// At least one user holds UserManage at every moment: otherwise user
// management, the settings and the import answer nobody, across restarts.
void tst_UserManage::lastManagerKeepsTheRight()
{
    QFETCH(QString, change);
    QFETCH(bool, otherManager);
    QFETCH(bool, refused);
    const QString lastWord = QStringLiteral("At least one user must keep the right to manage users!");
    // Guard's 0x21 lacks 0x800, so moving the manager into this role takes the right away.
    addRole(QStringLiteral("Guard"), 0x21);
    // "boss" of role Chiefs is the one manager; the first administrator lost
    // the right before this change.
    const int chiefs = addRole(QStringLiteral("Chiefs"), 0x821);
    const int boss = addUser(QStringLiteral("boss"), QStringLiteral("pw"), chiefs, 0x821);
    // The mask is set in the store directly, leaving "boss" as the one user with 0x800. The role
    // of the administrator is untouched, so counting roles with the right instead of users would
    // miss the case.
    QSqlQuery(QSqlDatabase::database(QStringLiteral("sqlite_logs")))
        .exec(QStringLiteral("update table_user set right = 1 where name = 'admin'"));
    // The deputy's 0x800 is enough for the right to survive, whatever happens to "boss".
    if (otherManager)
        addUser(QStringLiteral("deputy"), QStringLiteral("pw"), chiefs, 0x800);
    CCommon::instance()->SetLoginUser(QStringLiteral("boss"), boss, 0x821);
    UserManagerTabWidget *window = openWindow();
    QVERIFY(window);
    MessageBoxRecorder box(ZMessageBox::Yes);
    UserManagerWidget *users = window->userList();
    // The success message of the chosen change; the roles and the delete put their own text here.
    QString done = QStringLiteral("user modified successfully!");
    if (change == QLatin1String("narrow")) {
        RoleManagerWidget *roles = window->roleList();
        window->tabWidget()->setCurrentIndex(1);
        whenModal<RoleAddWidget>([](RoleAddWidget *editor) {
            clickCheck(editor->permissionTree(), editor->permissionTree()->nodeForRight(0x800));
            clickButton(editor, "saveButton");
            if (editor->isVisible())
                clickButton(editor, "cancelButton");
        });
        QSignalSpy changed(roles, &RoleManagerWidget::signalIsChange);
        clickRowButton(roles->table(), rowOf(roles->table(), QStringLiteral("Chiefs")), 2, 1);
        // The one "narrow" row is a refused one, and the list is still expected to send its change
        // signal once.
        QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, kWaitMs);
        done = QStringLiteral("Role modied successfully!");
    } else if (change == QLatin1String("delete")) {
        clickRowButton(users->table(), rowOf(users->table(), QStringLiteral("boss")), 4, 0);
        done = QStringLiteral("Succeed to delete this user!");
        // The question comes first and the outcome second, so the test waits for two messages
        // before looking at either.
        QTRY_VERIFY_WITH_TIMEOUT(box.texts.size() >= 2, kWaitMs);
    } else {
        whenModal<UserAddWidget>([&change](UserAddWidget *editor) {
            if (change == QLatin1String("role"))
                chooseRole(editor, QStringLiteral("Guard"));
            else
                clickCheck(editor->permissionTree(), editor->permissionTree()->nodeForRight(0x800));
            clickButton(editor, "saveButton");
            // A refused save leaves the modal editor open, and it has to be closed for the test to
            // go on; after an accepted save it is closed already.
            if (editor->isVisible())
                clickButton(editor, "cancelButton");
        });
        clickRowButton(users->table(), rowOf(users->table(), QStringLiteral("boss")), 4, 1);
        // Waits for both the message and the closed editor, because the message may come while the
        // editor is still up.
        QTRY_VERIFY_WITH_TIMEOUT(!box.texts.isEmpty() && !users->editor()->isVisible(), kWaitMs);
    }
    // Exactly one of the two texts must appear, so a change that is refused and yet reported as
    // done fails.
    QCOMPARE(box.texts.contains(lastWord), refused);
    QCOMPARE(box.texts.contains(done), !refused);
    const UserDBInfo stored = storedUser(QStringLiteral("boss"));
    if (refused) {
        QCOMPARE(stored.id, boss);
        // After a refusal the user, the role and the session all keep 0x821; a change undone
        // halfway would show in one of them.
        QCOMPARE(stored.right, 0x821);
        QCOMPARE(storedRole(QStringLiteral("Chiefs")).right, 0x821);
        QCOMPARE(CCommon::instance()->GetUserRight(), 0x821);
    } else if (change == QLatin1String("delete")) {
        QCOMPARE(stored.id, 0);
    } else {
        // The rows that get here untick 0x800: 0x821 without it is 0x21.
        QCOMPARE(stored.right, 0x21);
    }
}

// The right is taken away while the window stays open: the lists show no
// account and offer no add; given back, they fill again.
void tst_UserManage::openListsFollowTheRight()
{
    addRole(QStringLiteral("Guard"), 0x21);
    UserManagerTabWidget *window = openWindow();
    QVERIFY(window);
    UserManagerWidget *users = window->userList();
    RoleManagerWidget *roles = window->roleList();
    // One seeded user, and two roles: the first one and the Guard added above.
    QCOMPARE(users->table()->rowCount(), 1);
    QCOMPARE(roles->table()->rowCount(), 2);
    CCommon::instance()->UpdateUserRight(QStringLiteral("admin"), 0x1);
    // The counts are compared without waiting, so the lists have to be emptied and filled again
    // within the call that changes the right.
    QCOMPARE(users->table()->rowCount(), 0);
    QCOMPARE(roles->table()->rowCount(), 0);
    QVERIFY(!users->addButton()->isEnabled());
    QVERIFY(!roles->addButton()->isEnabled());
    CCommon::instance()->UpdateUserRight(QStringLiteral("admin"), 0x3fff);
    QCOMPARE(users->table()->rowCount(), 1);
    QCOMPARE(roles->table()->rowCount(), 2);
    QVERIFY(users->addButton()->isEnabled());
}

// The editors' rule for their text buttons stretched the close cross of
// their title to 72 x 24; Save and Cancel keep their 72 x 24 and frame.
void tst_UserManage::editorsKeepTheirCloseCross_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("User Edit") << 0;
    QTest::newRow("Role Edit") << 1;
}

void tst_UserManage::editorsKeepTheirCloseCross()
{
    QFETCH(int, tab);
    UserManagerTabWidget *window = openWindow();
    QVERIFY(window);
    window->tabWidget()->setCurrentIndex(tab);
    // A default QSize is (-1, -1) and not valid, so isValid() below tells when the editor has been
    // measured.
    QSize cross;
    QSize save;
    // The sizes are taken while the editor is open and laid out; the cancel then ends the modal
    // editor.
    auto measure = [&](QWidget *editor) {
        cross = editor->findChild<QPushButton *>(QStringLiteral("closeButton"))->size();
        save = editor->findChild<QPushButton *>(QStringLiteral("saveButton"))->size();
        clickButton(editor, "cancelButton");
    };
    QPushButton *add = nullptr;
    if (tab == 0) {
        whenModal<UserAddWidget>(measure);
        add = window->userList()->addButton();
    } else {
        whenModal<RoleAddWidget>(measure);
        add = window->roleList()->addButton();
    }
    QTest::mouseClick(add, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(cross.isValid(), kWaitMs);
    QCOMPARE(cross, QSize(20, 20));
    // Save may grow beyond 72 x 24 but not fall below it, while the cross must be exactly 20 x 20.
    // The text shows the measured size on failure.
    QVERIFY2(save.width() >= 72 && save.height() >= 24, qPrintable(QStringLiteral("%1x%2").arg(save.width()).arg(save.height())));
}

// Add opens a window titled for adding, Modify one titled for editing, and
// the title follows each opening: the one editor serves both.
void tst_UserManage::editorTitleNamesWhatItDoes_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("titles");
    // The third opening matters: it shows that Add sets its title back after Modify has changed
    // it.
    QTest::newRow("user") << 0 << "admin" << QStringList{"Add User", "User Edit", "Add User"};
    QTest::newRow("role") << 1 << "Administrator" << QStringList{"Add Role", "Role Edit", "Add Role"};
}

void tst_UserManage::editorTitleNamesWhatItDoes()
{
    QFETCH(int, tab);
    QFETCH(QString, stored);
    QFETCH(QStringList, titles);
    UserManagerTabWidget *window = openWindow();
    QVERIFY(window);
    window->tabWidget()->setCurrentIndex(tab);
    QTableWidget *table = tab == 0 ? window->userList()->table() : window->roleList()->table();
    QPushButton *add = tab == 0 ? window->userList()->addButton() : window->roleList()->addButton();
    // The row buttons are in column 4 of the user list and column 2 of the role list.
    const int modifyColumn = tab == 0 ? 4 : 2;
    QStringList seen;
    // The title band the operator reads.
    auto record = [&seen](QWidget *editor) {
        auto *title = editor->findChild<QLabel *>(QStringLiteral("titleLabel"));
        // An editor without a title band adds a placeholder, so the comparison fails with a
        // readable text and not on a null pointer.
        seen << (title ? title->text() : QStringLiteral("<no title band>"));
        clickButton(editor, "cancelButton");
    };
    // Opens the editor once and returns true when its title has been recorded. The steps are
    // registered anew for every opening, and the count taken before the click tells a new entry
    // from the earlier ones.
    auto open = [&](bool adding) {
        if (tab == 0)
            whenModal<UserAddWidget>(record);
        else
            whenModal<RoleAddWidget>(record);
        const int before = seen.size();
        if (adding)
            QTest::mouseClick(add, Qt::LeftButton);
        else
            clickRowButton(table, rowOf(table, stored), modifyColumn, 1);
        return QTest::qWaitFor([&] { return seen.size() > before; }, kWaitMs);
    };
    // Checked here because a failure inside clickRowButton() would end that helper and not this
    // test.
    QVERIFY(rowOf(table, stored) >= 0);
    QVERIFY(open(true));
    QVERIFY(open(false));
    QVERIFY(open(true));
    QCOMPARE(seen, titles);
}

TAVREX_TEST_MAIN(tst_UserManage)
#include "tst_usermanage.moc"

void tst_UserManage::editorsKeepTheBitsTheyDoNotShow_data()
{
    QTest::addColumn<bool>("role");
    QTest::newRow("own user row") << false;
    QTest::newRow("own role") << true;
}

// Unticking one right changes that bit alone: the bits the rights tree has no
// node for stay as they were stored.
void tst_UserManage::editorsKeepTheBitsTheyDoNotShow()
{
    QFETCH(bool, role);
    UserManagerTabWidget *window = openWindow();
    QVERIFY(window);
    MessageBoxRecorder box;
    if (role) {
        // The first role starts at 0x3fff, and taking 0x1 away must give 0x3ffe. Rights rebuilt
        // from the ticked nodes alone would lose further bits.
        toggleRoleRight(window, QStringLiteral("Administrator"), 0x1);
        QCOMPARE(box.texts, QStringList(QStringLiteral("Role modied successfully!")));
        QCOMPARE(storedRole(QStringLiteral("Administrator")).right, 0x3ffe);
    } else {
        whenModal<UserAddWidget>([](UserAddWidget *editor) {
            // The test needs a tree that doesn't show every bit of 0x3fff. If it showed them all,
            // there would be no hidden bits to keep and the checks below would prove nothing.
            QVERIFY(editor->permissionTree()->shownRights() != 0x3fff);
            clickCheck(editor->permissionTree(), editor->permissionTree()->nodeForRight(0x1));
            clickButton(editor, "saveButton");
        });
        UserManagerWidget *users = window->userList();
        clickRowButton(users->table(), rowOf(users->table(), QStringLiteral("admin")), 4, 1);
        QTRY_COMPARE_WITH_TIMEOUT(box.texts, QStringList(QStringLiteral("user modified successfully!")), kWaitMs);
    }
    // Both ways end at the same mask: edited directly, or passed on from the role to its user. The
    // session of the logged-in administrator has to follow too.
    QCOMPARE(storedUser(QStringLiteral("admin")).right, 0x3ffe);
    QCOMPARE(CCommon::instance()->GetUserRight(), 0x3ffe);
}
