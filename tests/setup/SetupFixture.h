#pragma once

#include "CCommon.h"
#include "PasswordHash.h"
#include "RoleDBInfo.h"
#include "SqlLogDatabase.h"
#include "StoreText.h"
#include "UserDBInfo.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QApplication>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

namespace SetupFixture {

// The flows that hash a password take seconds under the sanitizers on a
// loaded machine.
constexpr int kWaitMs = 60000;

// Runs action on the next modal window of type T once it is up, so that a
// slot that calls exec() can be driven as an operator would.
template <class T>
void whenModal(std::function<void(T *)> action)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        if (auto *modal = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        }
    });
    timer->start();
}

inline void typeInto(QWidget *parent, const char *name, const QString &text)
{
    auto *edit = parent->findChild<QLineEdit *>(QLatin1String(name));
    QVERIFY2(edit, name);
    edit->clear();
    for (const QChar ch : text) {
        if (ch.unicode() < 128) {
            QTest::keyClick(edit, ch.toLatin1());
        } else {
            // QTest knows no key for it; a keyboard layout would send its text.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(edit, &press);
            QCoreApplication::sendEvent(edit, &release);
        }
    }
}

inline void clickButton(QWidget *parent, const char *name)
{
    auto *button = parent->findChild<QAbstractButton *>(QLatin1String(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// A click on an item's check box, where the style draws it.
inline void clickCheck(QTreeWidget *tree, QTreeWidgetItem *item)
{
    tree->scrollToItem(item);
    QStyleOptionViewItem option;
    option.initFrom(tree->viewport());
    option.rect = tree->visualItemRect(item);
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = item->text(0);
    const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    // The tree answers the click through a queued call.
    QCoreApplication::processEvents();
}

inline int addRole(const QString &name, int right)
{
    RoleDBInfo role;
    setStoreText(role.name, name);
    role.right = right;
    SqlLogDatabase::instance()->insertRole(role);
    return role.id;
}

// Stored as the store would, with a cheaper hash: the tests add many users.
inline int addUser(const QString &name, const QString &password, int role, int right)
{
    SqlLogDatabase::instance();
    QSqlQuery insert(QSqlDatabase::database(QStringLiteral("sqlite_logs")));
    insert.prepare(QStringLiteral("insert into table_user (name, password, role, right) values (?, ?, ?, ?)"));
    insert.addBindValue(name);
    insert.addBindValue(PasswordHash::hash(password, 1000));
    insert.addBindValue(role);
    insert.addBindValue(right);
    if (!insert.exec())
        return 0;
    return insert.lastInsertId().toInt();
}

// The stored row of a user name; id 0 when there is none.
inline UserDBInfo storedUser(const QString &name)
{
    UserDBInfo filter;
    setStoreText(filter.name, name);
    UserDBInfo result;
    UserDBInfo *users = nullptr;
    int count = 0;
    SqlLogDatabase::instance()->selectUsers(filter, users, count);
    if (count > 0)
        result = users[0];
    SqlLogDatabase::instance()->releaseUsers(users, count);
    return result;
}

inline RoleDBInfo storedRole(const QString &name)
{
    RoleDBInfo filter;
    setStoreText(filter.name, name);
    RoleDBInfo result;
    RoleDBInfo *roles = nullptr;
    int count = 0;
    SqlLogDatabase::instance()->selectRoles(filter, roles, count);
    if (count > 0)
        result = roles[0];
    SqlLogDatabase::instance()->releaseRoles(roles, count);
    return result;
}

// The first start's administrator (role 1, 0x3fff), logged in.
inline void seedAdministrator()
{
    addRole(QStringLiteral("Administrator"), 0x3fff);
    const int id = addUser(QStringLiteral("admin"), QStringLiteral("Adm1n-pass"), 1, 0x3fff);
    CCommon::instance()->SetLoginUser(QStringLiteral("admin"), id, 0x3fff);
}

} // namespace SetupFixture
