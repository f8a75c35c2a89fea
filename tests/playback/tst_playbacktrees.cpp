// The organisation trees of the playback page's two tabs answer the very
// first click of the pointer on a device's open/close mark, on a page shown
// for the first time: the device opens at once. The clicks are the X
// server's own (XTEST), so they reach whatever window lies under the pointer.

#include "PlaybackPageFixture.h"

#include "LocalVideoWidget.h"
#include "ServerPointer.h"
#include "TabPushButton.h"
#include "TabWidget.h"
#include "TreeProbe.h"

#include <QApplication>
#include <QtTest>

class tst_PlaybackTrees : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void firstClickOnAnArrowOpensTheDevice_data();
    void firstClickOnAnArrowOpensTheDevice();

private:
    PlaybackPageFixture p;
};

namespace {

TreeProbe::Row topItem(QTreeView *tree, const QString &text)
{
    for (int i = 0; i < TreeProbe::topCount(tree); ++i) {
        if (TreeProbe::topRow(tree, i)->text(0) == text)
            return TreeProbe::topRow(tree, i);
    }
    return TreeProbe::Row();
}

// The middle of the open/close mark in front of a top-level item, in the
// coordinates of the tree's window.
QPoint arrowOf(QTreeView *tree, const TreeProbe::Row &item)
{
    const QRect row = tree->visualRect(item);
    const QPoint inViewport(row.left() - tree->indentation() / 2, row.center().y());
    return tree->viewport()->mapTo(tree->window(), inViewport);
}

// Through the X server: the press reaches the window under the pointer, a
// native child window of the page included.
bool click(QWidget *window, const QPoint &at)
{
    return ServerPointer::click(window->mapToGlobal(at));
}

} // namespace

void tst_PlaybackTrees::initTestCase()
{
    p.start();
}

void tst_PlaybackTrees::cleanupTestCase()
{
    p.stop();
}

void tst_PlaybackTrees::cleanup()
{
    p.page.reset();
}

void tst_PlaybackTrees::firstClickOnAnArrowOpensTheDevice_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("Device record") << 0;
    QTest::newRow("Local record") << 1;
}

void tst_PlaybackTrees::firstClickOnAnArrowOpensTheDevice()
{
    QFETCH(int, tab);
    p.openPage();
    if (tab == 1) {
        TabPushButton *local = nullptr;
        for (TabPushButton *button : p.body()->tabs()->findChildren<TabPushButton *>()) {
            if (button->index() == 1)
                local = button;
        }
        QVERIFY(local);
        QVERIFY(click(p.page.get(), local->mapTo(p.page.get(), local->rect().center())));
        QTRY_COMPARE(p.body()->tabs()->currentIndex(), 1);
    }
    DeviceTree *tree = tab == 0 ? p.panel()->orgTree() : p.body()->localPanel()->orgTree();
    QTRY_VERIFY(tree->isVisible());
    TreeProbe::Row hall = topItem(tree, QStringLiteral("Hall"));
    QVERIFY(hall);
    QVERIFY(hall->childCount() > 0);
    QVERIFY(!hall->isExpanded());

    QVERIFY(click(p.page.get(), arrowOf(tree, hall)));
    QTRY_VERIFY(hall->isExpanded());

    // The recorder's login answer comes after the click and brings its
    // channels again: the group is rebuilt, and stays open.
    DeviceDBInfo recorder;
    QVERIFY(CDevManager::instance()->GetDevice(PlaybackPageFixture::kRecorder, &recorder));
    CDevManager::instance()->UpdateGroupChannels(recorder, false, QString());
    hall = topItem(tree, QStringLiteral("Hall"));
    QVERIFY(hall);
    QVERIFY(hall->childCount() > 0);
    QVERIFY2(hall->isExpanded(), "the device's login closed the group the click opened");
}

// The clicks go through the X server's window when there is a display (the
// tests run under Xvfb).
int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // As the client: a native window does not make its siblings native.
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    tst_PlaybackTrees test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_playbacktrees.moc"
