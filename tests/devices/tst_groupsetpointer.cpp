// The group editor driven as the operator's pointer does it: channels
// dragged from its tree onto its table with a real drag (the drag's own
// event loop gets the moves and the release), and double-clicked in.

#include "DevicesFixture.h"
#include "GroupEditor.h"
#include "GroupManage.h"
#include "PointerDrag.h"
#include "TreeProbe.h"

#include <QApplication>
#include <QtTest>

using namespace TreeProbe;

namespace {

using F = DevicesFixture;

QStringList channelKeys(const ChannelTableManageWidget *table)
{
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r)
        out << table->item(r, 0)->text() + QLatin1Char('|') + table->item(r, 1)->text();
    return out;
}

bool pointerDragInto(QTreeView *source, const QString &text, ChannelTableManageWidget *table)
{
    const Row item = findItem(source, text);
    if (!item)
        return false;
    source->scrollTo(item);
    return PointerDrag::drag(source->viewport(), centreOf(source, item), table->viewport(),
                             table->viewport()->rect().center());
}

void doubleClick(QTreeView *tree, const QString &text)
{
    const Row item = findItem(tree, text);
    QVERIFY2(item, qPrintable(text));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(tree, item));
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(tree, item));
}

} // namespace

class tst_GroupSetPointer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void dragsAndDoubleClicksAddChannels();

private:
    DevicesFixture m_fixture;
};

void tst_GroupSetPointer::init()
{
    m_fixture.start();
    F::add(F::device(1, "Cam A", 1, 4, 2));
    F::add(F::device(2, "Hall", 1, 2, 0));
}

void tst_GroupSetPointer::cleanup()
{
    m_fixture.stop();
}

// A channel, then a whole device dragged in, a channel double-clicked in; a
// channel already listed is not added again either way.
void tst_GroupSetPointer::dragsAndDoubleClicksAddChannels()
{
    GroupManage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *view = page.findChild<GroupView *>();
    whileEditing(view, [&]() { QTest::mouseClick(view->findChild<QPushButton *>("addGroup"), Qt::LeftButton); },
                 [&](Editor e) {
                     QVERIFY(QTest::qWaitForWindowExposed(e.dialog));
                     QVERIFY(pointerDragInto(e.source, "Hall-2", e.table));
                     QCOMPARE(channelKeys(e.table), QStringList{"Hall/channel2|Hall-2"});
                     QVERIFY(pointerDragInto(e.source, "Cam A", e.table));
                     QCOMPARE(e.table->rowCount(), 7);
                     doubleClick(e.source, "Hall-1");
                     QCOMPARE(channelKeys(e.table).last(), QString("Hall/channel1|Hall-1"));
                     doubleClick(e.source, "Hall-2");
                     QVERIFY(pointerDragInto(e.source, "Cam A-2", e.table));
                     QCOMPARE(e.table->rowCount(), 8);
                     QTest::mouseClick(e.ok, Qt::LeftButton);
                 });
    GroupDBInfo saved;
    QVERIFY(CDevManager::instance()->GetGroup(1, &saved));
    QCOMPARE(saved.channelMap.value(1).size(), 6);
    QCOMPARE(saved.channelMap.value(2).size(), 2);
}

// A drag runs its own event loop only on a real display; the offscreen
// platform ends it at once. The tests run under Xvfb.
int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_GroupSetPointer test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_groupsetpointer.moc"
