// A plan view saved by the plan-view editor plays on a live page: under an X
// server (Xvfb in the test runs) every window it binds shows the stand-in
// module's moving picture.

#include "../liveview/LiveGridFixture.h"
#include "VideoPicture.h"

#include "CDevManager.h"
#include "EventPlanManage.h"
#include "LiveScreenManager.h"
#include "MessageCenter.h"
#include "PlanViewDatabase.h"
#include "PlanViewSetLeft.h"
#include "PlanViewSetRight.h"
#include "PlanViewSetWidget.h"
#include "RealMonitorWidget.h"
#include "RealTimeMonitor.h"
#include "SqlLogDatabase.h"
#include "SqlSplitDatabase.h"
#include "TvWallManage.h"
#include "ZMessageBox.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <memory>

namespace {

// Reads the pixels from the screen by native window id. QWidget::grab would only run the widget's
// own painting and miss a picture drawn into the window from elsewhere. Without a screen the
// result is a null image.
QImage grab(SingleScreen *w)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->grabWindow(WId(quint32(w->getWinId()))).toImage() : QImage();
}

using VideoPicture::isBlank;

// Builds the tree node that the test hands to treeDBClickSlot in place of a real double click on a
// channel.
TreeNodeData channelNode(int devId, int way)
{
    TreeNodeData node;
    node.nType = 1;
    node.nDevId = devId;
    node.nWayNum = way;
    return node;
}

} // namespace

class tst_PlanViewLive : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void savedViewPlaysOnLivePageTwo();

private:
    CoreOpsFixture f;
};

void tst_PlanViewLive::initTestCase()
{
    f.start(liveInstallation());
    QVERIFY(f.login(hallRecorder()));
    QVERIFY(f.login(gateCamera()));
    QVERIFY(CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff));
    // The tables have to exist before the editor saves into them; this store object is needed only
    // for that and is closed again.
    PlanViewDatabase store;
    store.openDatabase();
    store.createTables();
    store.close();
}

void tst_PlanViewLive::cleanupTestCase()
{
    // The fixture started first and stops last, after the singletons that worked on top of it have
    // been released.
    LiveScreenManager::release();
    SqlSplitDatabase::release();
    SqlLogDatabase::release();
    TvWallManage::release();
    CDevManager::release();
    MessageCenter::release();
    f.stop();
}

void tst_PlanViewLive::savedViewPlaysOnLivePageTwo()
{
    CCommon *common = CCommon::instance();
    // The host owns both widgets as their parent, so the raw pointers below are not deleted here.
    std::unique_ptr<QWidget> host(newShownHost(QSize(1600, 700), true));
    auto *editor = new PlanViewSetWidget(host.get());
    auto *page = new RealMonitorWidget(host.get());
    host->layout()->addWidget(editor);
    host->layout()->addWidget(page);
    page->setMonitorId(2);
    page->setPageIndex(2);
    page->setScreenNum(4);
    common->SetLivePageWidget(2, page);
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));

    // Opened as the plan configuration window opens a new view.
    common->SetPlanViewEditing(true);
    editor->startEditing();
    editor->setIdle(false);
    editor->setPlanView(QStringLiteral("Live"), 1);
    common->SetEditPlanView(1, false);
    RealTimeMonitor *preview = editor->left()->grid();
    // Window 3 is left out on purpose; it serves later as the window that must stay blank.
    const QList<QPair<int, TreeNodeData>> binds{{1, channelNode(HallRecorder, 3)},
                                                {2, channelNode(GateCamera, 2)},
                                                {4, channelNode(HallRecorder, 12)}};
    for (const auto &b : binds) {
        // The double-clicked channel goes to the selected window, so the selection has to come
        // first.
        preview->setSelectedWnd(b.first);
        editor->right()->treeDBClickSlot(b.second);
    }
    QSignalSpy added(common, &CCommon::addNewViewSuccessSignal);
    // A message during the save is answered with Ok and logged. The log line alone fails nothing;
    // the signal count and the idle state decide.
    ZMessageBox::setResponder([](const QString &text, int, const QString &) {
        qWarning() << "unexpected message" << text;
        return int(ZMessageBox::Ok);
    });
    editor->right()->saveButton()->click();
    ZMessageBox::setResponder({});
    QCOMPARE(added.count(), 1);
    QVERIFY(editor->isIdle());

    // As the main window plays a dropped plan view on a page.
    page->setScreenNum(common->GetPlanViewWndNum(1));
    common->PlayPlanView(1, 1);
    RealTimeMonitor *live = page->getRealTimeMonitor();
    QVERIFY(f.pumpUntil(
        [&] {
            for (const auto &b : binds) {
                if (live->getSingleScreen(b.first)->getPlayState() != SingleScreen::Playing)
                    return false;
            }
            return true;
        },
        8000));
    // Playing does not prove that anything is drawn yet, so each window is polled until it has a
    // picture. The images are stored in the order of binds, which the index loop below relies on.
    QList<QImage> first;
    for (const auto &b : binds) {
        SingleScreen *w = live->getSingleScreen(b.first);
        QTRY_VERIFY2(!isBlank(grab(w)), qPrintable(QStringLiteral("window %1 shows no picture").arg(b.first)));
        first << grab(w);
    }
    // Checked after the three bound windows show video, so a blank window 3 cannot merely be
    // early.
    QVERIFY2(isBlank(grab(live->getSingleScreen(3))), "the unbound window shows a picture");
    for (int i = 0; i < binds.size(); ++i) {
        SingleScreen *w = live->getSingleScreen(binds.at(i).first);
        QImage second;
        // The assignment inside the condition takes a new image on every retry, and the last one
        // remains for the blank check. That check is needed because a picture that disappears also
        // differs from the first.
        QTRY_VERIFY2_WITH_TIMEOUT((second = grab(w)) != first.at(i),
                                  qPrintable(QStringLiteral("window %1 does not move").arg(binds.at(i).first)), 10000);
        QVERIFY2(!isBlank(second), "the picture went away");
    }
    common->StopPlanView(1);
    live->closeAllVideo();
    // The page dies with the host at the end of this function, so the registered pointer is
    // cleared first.
    common->SetLivePageWidget(2, nullptr);
}

int main(int argc, char **argv)
{
    // The screen is the X server's when there is one; offscreen otherwise.
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Qt picks its platform plugin while the application object is built, so the environment
    // variable has to be set before this line.
    QApplication app(argc, argv);
    tst_PlanViewLive test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_planviewlive.moc"
