// The rights tree: masks shown and read back, and the checks an operator
// makes with the pointer, bounded by the role in user mode.
#include "MessageBoxRecorder.h"
#include "PermissionTree.h"
#include "SetupFixture.h"
#include "TestMain.h"

#include <QtTest>

using SetupFixture::clickCheck;
using SetupFixture::kWaitMs;

namespace {

// The tests compare these texts exactly with what the message boxes showed, so the wording must
// stay identical to the tree's own, odd grammar included.
const QString kNoRole = QStringLiteral("please select a role!");
const QString kOverRole = QStringLiteral("user's rights can't greater than the role's!");

} // namespace

// Qt Test runs each private slot as a test and pairs a slot with the one of the same name ending
// in _data, running it once per row. Because the Q_OBJECT class is declared in a .cpp file, the
// .moc include at the end is required.
class tst_PermissionTree : public QObject
{
    Q_OBJECT
private slots:
    void showAndReadMask_data();
    void showAndReadMask();
    void clickInUserMode_data();
    void clickInUserMode();
    void roleModeChecksFreely();
    void refusedRootKeepsCheckedNodes();
};

// Each row gives the mask set, the mask expected back and the root's check state. The nodes cover
// 0x2d2f, so 0x3fff loses 0x12d0 on the way, and 0x12d0 alone reads back as 0 with the root
// unchecked.
void tst_PermissionTree::showAndReadMask_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("readBack");
    QTest::addColumn<int>("rootState");
    QTest::newRow("nothing") << 0 << 0 << int(Qt::Unchecked);
    QTest::newRow("all nine nodes") << 0x2d2f << 0x2d2f << int(Qt::Checked);
    // The five bits without a node are not kept.
    QTest::newRow("first administrator") << 0x3fff << 0x2d2f << int(Qt::Checked);
    QTest::newRow("Preview and AlarmManage") << 0x5 << 0x5 << int(Qt::PartiallyChecked);
    QTest::newRow("only bits without a node") << 0x12d0 << 0 << int(Qt::Unchecked);
}

void tst_PermissionTree::showAndReadMask()
{
    QFETCH(int, shown);
    QFETCH(int, readBack);
    QFETCH(int, rootState);
    PermissionTree tree(nullptr, PermissionTree::RoleMode);
    // A new tree must start at 0, or the value read after setMenuRight could include bits that
    // were never set.
    QCOMPARE(tree.getMenuRight(), 0);
    tree.setMenuRight(shown);
    QCOMPARE(tree.getMenuRight(), readBack);
    QCOMPARE(int(tree.menuRoot()->checkState(0)), rootState);
    QCOMPARE(tree.menuRoot()->childCount(), 9);
}

// A click is accepted when the role's mask holds all the bits it would add: 0x21 & 0x20 keeps
// Emap, while 0x21 & 0x2 is 0 and Playback is refused. A bound of 0 counts as no role and has its
// own message.
void tst_PermissionTree::clickInUserMode_data()
{
    QTest::addColumn<int>("bound");
    QTest::addColumn<int>("clicked"); // a rights bit, or 0 for the root
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("message");
    QTest::newRow("Preview within Preview+Emap") << 0x21 << 0x1 << 0x1 << QString();
    QTest::newRow("Emap within Preview+Emap") << 0x21 << 0x20 << 0x20 << QString();
    QTest::newRow("Playback outside Preview+Emap") << 0x21 << 0x2 << 0 << kOverRole;
    QTest::newRow("no role chosen") << 0 << 0x1 << 0 << kNoRole;
    QTest::newRow("root, role below the tree") << 0x21 << 0 << 0 << kOverRole;
    QTest::newRow("root, role with every node") << 0x2d2f << 0 << 0x2d2f << QString();
    // The result is the tree's nine nodes, not the role's whole mask.
    QTest::newRow("root, first administrator") << 0x3fff << 0 << 0x2d2f << QString();
    // Numerically above the tree's 0x2d2f, yet without Preview, Playback ...
    QTest::newRow("root, large role missing low rights") << 0x3000 << 0 << 0 << kOverRole;
    QTest::newRow("UserManage within a role holding it") << 0x800 << 0x800 << 0x800 << QString();
}

void tst_PermissionTree::clickInUserMode()
{
    QFETCH(int, bound);
    QFETCH(int, clicked);
    QFETCH(int, expected);
    QFETCH(QString, message);
    PermissionTree tree(nullptr, PermissionTree::UserMode);
    tree.resize(200, 400);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    tree.setRoleRight(bound);
    // The recorder has to exist before the click, so that a refusal's message is caught.
    MessageBoxRecorder box;
    // No right has the value 0, so 0 can stand for the root.
    QTreeWidgetItem *item = clicked ? tree.nodeForRight(clicked) : tree.menuRoot();
    QVERIFY(item);
    clickCheck(&tree, item);
    QTRY_COMPARE_WITH_TIMEOUT(box.texts, message.isEmpty() ? QStringList() : QStringList(message), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(tree.getMenuRight(), expected, kWaitMs);
    // The root has no bit in the mask, so a root left checked after a refusal would show only
    // here.
    if (!message.isEmpty())
        QCOMPARE(item->checkState(0), Qt::Unchecked);
}

// A role's tree has no bound: the root checks every node and unchecks them.
void tst_PermissionTree::roleModeChecksFreely()
{
    PermissionTree tree(nullptr, PermissionTree::RoleMode);
    tree.resize(200, 400);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    MessageBoxRecorder box;
    clickCheck(&tree, tree.nodeForRight(0x2));
    QTRY_COMPARE_WITH_TIMEOUT(tree.getMenuRight(), 0x2, kWaitMs);
    QCOMPARE(tree.menuRoot()->checkState(0), Qt::PartiallyChecked);
    // From the partial state a click on the root fills the tree; only the next click, from the
    // checked state, clears it.
    clickCheck(&tree, tree.menuRoot());
    QTRY_COMPARE_WITH_TIMEOUT(tree.getMenuRight(), 0x2d2f, kWaitMs);
    clickCheck(&tree, tree.menuRoot());
    QTRY_COMPARE_WITH_TIMEOUT(tree.getMenuRight(), 0, kWaitMs);
    QCOMPARE(box.texts, QStringList());
}

// A refused root leaves the nodes the user already holds; the next accepted
// node click shows the root's state again.
void tst_PermissionTree::refusedRootKeepsCheckedNodes()
{
    PermissionTree tree(nullptr, PermissionTree::UserMode);
    tree.resize(200, 400);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    tree.setRoleRight(0x21);
    // The user starts with Preview, which lies within the bound 0x21.
    tree.setMenuRight(0x1);
    MessageBoxRecorder box;
    clickCheck(&tree, tree.menuRoot());
    QTRY_COMPARE_WITH_TIMEOUT(box.texts, QStringList(kOverRole), kWaitMs);
    // The root reads unchecked here although Preview is still held.
    QCOMPARE(tree.menuRoot()->checkState(0), Qt::Unchecked);
    QCOMPARE(tree.getMenuRight(), 0x1);
    // Adding Emap gives 0x1 | 0x20 = 0x21, exactly the bound, so it is accepted and the root turns
    // partial.
    clickCheck(&tree, tree.nodeForRight(0x20));
    QTRY_COMPARE_WITH_TIMEOUT(tree.getMenuRight(), 0x21, kWaitMs);
    QCOMPARE(tree.menuRoot()->checkState(0), Qt::PartiallyChecked);
}

TAVREX_TEST_MAIN(tst_PermissionTree)
#include "tst_permissiontree.moc"
