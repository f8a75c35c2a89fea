// The "Face Match" page and its window on screen: face alarms of the
// stand-in's face-match box reach the page through the alarm hub and fill
// its two bounded panels; a detected face registers a new person.

#include "FaceFixture.h"
#include "PicturesLoading.h"
#include "ServerPointer.h"
#include "VideoPicture.h"

#include "../widgets/MessageBoxRecorder.h"

#include "AddPersonPage.h"
#include "CPicLabel.h"
#include "CSearchTree.h"
#include "DeviceTree.h"
#include "TreeProbe.h"
#include "FaceHorizonShow.h"
#include "FaceMatchResult.h"
#include "FaceVerticalShow.h"
#include "OutsidePicture.h"
#include "OutsidePictureLoader.h"
#include "RealTimeScreen.h"
#include "RealtimeFaceImpliment.h"
#include "RealtimeFacematch.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QThreadPool>
#include <QSignalSpy>
#include <QTimer>

#include <functional>

namespace {

const QString kBox = QStringLiteral("40");

// The hub hands on what the module's callback collected, as its tick does.
void dispatchAlarms()
{
    QMetaObject::invokeMethod(MessageCenter::instance(), "onSlotDispatchAlarmMessage", Qt::DirectConnection);
}

// Raises the alarms on the module's report thread and hands them to the page.
bool raise(const QList<int> &types)
{
    LogicMdlTest::clearDeliveryLog();
    int person = 0;
    for (int type : types) {
        if (!LogicMdlTest::raiseFaceAlarm(kBox, person % 2, type, type == 153 ? person % 3 : -1))
            return false;
        ++person;
    }
    if (!LogicMdlTest::waitForDeliveries(types.size(), 10000, LM_ALARM_EVENT))
        return false;
    dispatchAlarms();
    return true;
}


FaceAlarmEntry resultEntry(const KORNET_FACE_PERSON &person, int subKind, int times, const QByteArray &idNumber,
                           const QByteArray &name = QByteArrayLiteral("Tom Keller"))
{
    auto r = std::make_shared<KORNET_FACE_RESULT>();
    std::memset(r.get(), 0, sizeof *r);
    std::memcpy(r->szPersonName, name.constData(), size_t(qMin(name.size(), int(sizeof r->szPersonName) - 1)));
    r->nSex = 1;
    r->nSimilarity = 87;
    r->nStrangerTimes = times;
    r->nTemperature = 36;
    std::memcpy(r->szIdNumber, idNumber.constData(), size_t(idNumber.size()));
    std::memcpy(r->szIdType, "Passport", 8);
    const int32_t t[6] = {2024, 3, 5, 9, 5, 7};
    std::memcpy(r->stDetectTime, t, sizeof t);
    r->stFace = person.stFaces[0];
    FaceAlarmEntry e;
    e.devId = kBox;
    e.alarmTime = QStringLiteral("2024-03-05 09:05:07");
    e.subKind = subKind;
    e.result = r;
    return e;
}

} // namespace

class tst_RealtimeFace : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void alarmsFillThePanelsWithPictures();
    void panelsStayAtTheirHundred();
    void onlyFaceAlarmsWithTheirBlockShow_data();
    void onlyFaceAlarmsWithTheirBlockShow();
    void pausedPanelDropsWhatArrives();
    void popUpSwitchOffKeepsAlarmsAway();
    void strangerAndMatchCardTexts();
    void matchCardsShowEveryLine();
    void addNewPersonRegistersTheCapturedFace();
    void channelDoubleClickPlaysAndCloseStopsAll();
    void boxRowKeepsWhatTheClickMadeOfIt_data();
    void boxRowKeepsWhatTheClickMadeOfIt();
    void grownThumbnailReadsItsPictureAgain();

private:
    FaceFixture f;
    RealtimeFacematch *m_window = nullptr;
    RealtimeFaceImpliment *m_page = nullptr;
};

void tst_RealtimeFace::initTestCase()
{
    f.start();
    m_window = new RealtimeFacematch;
    m_window->resize(1220, 670);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_page = m_window->page();
}

void tst_RealtimeFace::cleanupTestCase()
{
    m_window->closeAllVideo();
    delete m_window;
    f.stop();
}

void tst_RealtimeFace::init()
{
    MessageCenter::instance()->setPopupStatus(true);
    m_page->matchList()->pauseBox()->setChecked(false);
    m_page->faceStrip()->pauseBox()->setChecked(false);
}

// Twenty alarms: detected faces become thumbnails, matches and strangers
// cards, each showing the captured picture (and for a match the registered
// face beside it). They come at the boxes' pace: every picture is decoded on
// a worker, none on the thread that paints.
void tst_RealtimeFace::alarmsFillThePanelsWithPictures()
{
    QList<int> types;
    for (int i = 0; i < 20; ++i)
        types << (i % 5 == 4 ? 155 : i % 2 ? 153 : 151);
    QVERIFY(raise(types));
    QTRY_COMPARE(m_page->faceStrip()->faces().size(), 8);
    QTRY_COMPARE(m_page->matchList()->cards().size(), 12);

    for (FaceMatchResult *card : m_page->matchList()->cards()) {
        QVERIFY(QFileInfo(card->capturedPicture()).isFile());
        QVERIFY(card->capturedPicture().startsWith(QDir::currentPath()));
        // The pictures load after the card is shown, the placeholder
        // meanwhile; none is refused.
        for (const CPicLabel *picture : card->findChildren<CPicLabel *>())
            QTRY_VERIFY_WITH_TIMEOUT(!picturesLoading(picture), 20000);
        QVERIFY(!card->findChildren<CPicLabel *>().last()->picturePath().isEmpty());
        QTRY_VERIFY2(!VideoPicture::isBlank(card->grab().toImage().copy(62, 0, 60, 60)),
                     "a card shows no captured picture");
        if (card->scoreText().startsWith(QStringLiteral("Similarity")))
            QVERIFY2(!card->libraryPicture().isEmpty(), "a match card shows no registered face");
    }
    for (CPicLabel *face : m_page->faceStrip()->faces()) {
        QVERIFY(QFileInfo(face->picturePath()).isFile());
        QCOMPARE(face->expandText(), kBox);
        QTRY_VERIFY_WITH_TIMEOUT(!picturesLoading(face), 20000);
        QVERIFY(!face->picturePath().isEmpty());
        QTRY_VERIFY2(!VideoPicture::isBlank(face->grab().toImage()), "a thumbnail shows no picture");
    }
    const QImage window = m_window->grab().toImage();
    QVERIFY(!VideoPicture::isBlank(window));
}

// 150 more for each panel: each keeps its newest hundred, reusing its
// widgets, and shows the newest at its end.
void tst_RealtimeFace::panelsStayAtTheirHundred()
{
    QList<int> types;
    for (int i = 0; i < 300; ++i)
        types << (i % 2 ? 153 : 151);
    QVERIFY(raise(types));
    QTRY_COMPARE(m_page->matchList()->cards().size(), FaceVerticalShow::kMaxCards);
    QTRY_COMPARE(m_page->faceStrip()->faces().size(), FaceHorizonShow::kMaxFaces);
    QTRY_COMPARE(m_page->matchList()->pendingCount() + m_page->faceStrip()->pendingCount(), 0);
    QCOMPARE(m_page->matchList()->findChildren<FaceMatchResult *>().size(), FaceVerticalShow::kMaxCards);
    QCOMPARE(m_page->faceStrip()->scrollArea()->widget()->findChildren<CPicLabel *>().size(),
             FaceHorizonShow::kMaxFaces);
    QScrollBar *bar = m_page->matchList()->scrollArea()->verticalScrollBar();
    QTRY_COMPARE(bar->value(), bar->maximum());
    // The newest alarm is the last card (its picture kept under a name of
    // the client's own that starts with the module's).
    const QList<QByteArray> history = LogicMdlTest::faceHistory(kBox);
    const auto *newest = reinterpret_cast<const KORNET_FACE_RESULT *>(history.last().constData());
    const QString captured = QFileInfo(m_page->matchList()->cards().last()->capturedPicture()).fileName();
    QVERIFY2(captured.startsWith(QFileInfo(QString::fromLatin1(newest->szPicName)).completeBaseName() + '.'),
             qPrintable(captured));
}

// A thumbnail made while the strip was low (the first capture after the
// page opened) grows with the strip: its picture is read again for the new
// size, not the small one stretched and blurred.
void tst_RealtimeFace::grownThumbnailReadsItsPictureAgain()
{
    QImage capture(600, 800, QImage::Format_RGB32);
    capture.fill(Qt::darkCyan);
    const QString path = QDir::current().filePath(QStringLiteral("grown-capture.jpg"));
    QVERIFY(capture.save(path));
    // The page's earlier hundreds of pictures are decoded first.
    QVERIFY(OutsidePictureLoader::workers()->waitForDone(120000));
    FaceHorizonShow strip;
    strip.resize(400, 60);
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    FaceAlarmEntry alarm;
    alarm.devId = kBox;
    alarm.alarmTime = QStringLiteral("2024-03-05 09:05:07");
    alarm.picturePath = path;
    strip.addDetectedFace(alarm);
    strip.flushPending();
    QCOMPARE(strip.faces().size(), 1);
    CPicLabel *face = strip.faces().first();
    QTRY_VERIFY_WITH_TIMEOUT(!picturesLoading(face), 60000);
    QVERIFY(face->pictureSize().height() < 100);

    strip.resize(400, 320);
    QTRY_VERIFY(face->height() > 200);
    QTRY_VERIFY2_WITH_TIMEOUT(!picturesLoading(face) && face->pictureSize().height() >= face->height(),
                              qPrintable(QStringLiteral("a %1 high thumbnail shows a picture read %2 high")
                                             .arg(face->height())
                                             .arg(face->pictureSize().height())),
                              60000);
}

// Alarm-state notices (801) carry face sub-kinds too, without picture or
// result block, and an 804 may come without its block: neither shows.
void tst_RealtimeFace::onlyFaceAlarmsWithTheirBlockShow_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("subKind");
    QTest::addColumn<bool>("withBlock");
    QTest::newRow("801 state, sub-kind 151") << 801 << 151 << false;
    QTest::newRow("801 state, sub-kind 153") << 801 << 153 << false;
    QTest::newRow("801 state, sub-kind 155") << 801 << 155 << false;
    QTest::newRow("804 match without result block") << 804 << 153 << false;
    QTest::newRow("804 of another kind, 152") << 804 << 152 << true;
}

void tst_RealtimeFace::onlyFaceAlarmsWithTheirBlockShow()
{
    QFETCH(int, code);
    QFETCH(int, subKind);
    QFETCH(bool, withBlock);
    m_page->matchList()->flushPending();
    m_page->faceStrip()->flushPending();
    const auto cardsBefore = m_page->matchList()->cards();
    const auto facesBefore = m_page->faceStrip()->faces();
    const QStringList captions = [&]() {
        QStringList out;
        for (FaceMatchResult *c : cardsBefore)
            out << c->capturedPicture();
        return out;
    }();

    Kavo_Proto_t rec = cleared(code);
    rec.nArg1 = subKind;
    rec.nArg2 = 1;
    putBytes(rec.szText1, kBox.toLatin1());
    putBytes(rec.szText2, "2024-03-05 10:00:00");
    QByteArray block;
    if (withBlock)
        block = QByteArray(int(sizeof(KORNET_FACE_RESULT)), '\0');
    LogicMdlTest::clearDeliveryLog();
    QVERIFY(LogicMdlTest::injectReport(rec, QByteArray(), block));
    QVERIFY(LogicMdlTest::waitForDeliveries(1, 5000, code));
    dispatchAlarms();
    m_page->matchList()->flushPending();
    m_page->faceStrip()->flushPending();
    QCOMPARE(m_page->faceStrip()->faces(), facesBefore);
    QStringList after;
    for (FaceMatchResult *c : m_page->matchList()->cards())
        after << c->capturedPicture();
    QCOMPARE(after, captions);
}

// What arrives while "Pause Receive" is ticked is never shown, also not
// after it is cleared.
void tst_RealtimeFace::pausedPanelDropsWhatArrives()
{
    m_page->matchList()->flushPending();
    QTest::mouseClick(m_page->matchList()->pauseBox(), Qt::LeftButton);
    QVERIFY(m_page->matchList()->pauseBox()->isChecked());
    const QString lastBefore = m_page->matchList()->cards().last()->capturedPicture();
    QVERIFY(raise({153, 153}));
    QTest::mouseClick(m_page->matchList()->pauseBox(), Qt::LeftButton);
    m_page->matchList()->flushPending();
    QCOMPARE(m_page->matchList()->cards().last()->capturedPicture(), lastBefore);
}

void tst_RealtimeFace::popUpSwitchOffKeepsAlarmsAway()
{
    m_page->faceStrip()->flushPending();
    const QString lastBefore = m_page->faceStrip()->faces().last()->picturePath();
    MessageCenter::instance()->setPopupStatus(false);
    QVERIFY(raise({151}));
    m_page->faceStrip()->flushPending();
    QCOMPARE(m_page->faceStrip()->faces().last()->picturePath(), lastBefore);
}

// The card's texts from the result block, for a match and two strangers.
void tst_RealtimeFace::strangerAndMatchCardTexts()
{
    KORNET_FACE_PERSON anna;
    QVERIFY(FaceFixture::findPerson(QStringLiteral("Tom Keller"), &anna));
    auto entry = [&](int subKind, int times, const QByteArray &idNumber) {
        return resultEntry(anna, subKind, times, idNumber);
    };
    FaceMatchResult card;
    card.setResult(entry(153, 0, "X12"), true);
    QCOMPARE(card.scoreText(), QStringLiteral("Similarity 87%"));
    QCOMPARE(card.nameText(), QStringLiteral("Tom Keller"));
    QCOMPARE(card.sexText(), QStringLiteral("Male"));
    QCOMPARE(card.idText(), QStringLiteral("Passport X12"));
    QCOMPARE(card.deviceText(), QStringLiteral("Device name Face-match box"));
    QCOMPARE(card.timeText(), QStringLiteral("Detect Time 2024-03-05 09:05:07"));
    QCOMPARE(card.temperatureText(), QStringLiteral("Temperature 36.0"));
    QVERIFY(!card.libraryPicture().isEmpty());
    card.setResult(entry(155, 0, QByteArray()), false);
    QCOMPARE(card.scoreText(), QStringLiteral("Stranger"));
    QCOMPARE(card.idText(), QString());
    card.setResult(entry(155, 3, QByteArray()), false);
    QCOMPARE(card.scoreText(), QStringLiteral("Stranger matched times 3"));
}

// A card on the page grows to its lines: every text shows whole (on one
// line, or wrapped at its spaces), and the ID line is inside the card.
void tst_RealtimeFace::matchCardsShowEveryLine()
{
    KORNET_FACE_PERSON tom;
    QVERIFY(FaceFixture::findPerson(QStringLiteral("Tom Keller"), &tom));
    FaceVerticalShow *list = m_page->matchList();
    list->pauseBox()->setChecked(false);
    list->addMatchResult(resultEntry(tom, 153, 0, "X1234567890", "Maximilian Rautenberg-Hoff"));
    list->addMatchResult(resultEntry(tom, 155, 12, QByteArray()));
    list->flushPending();
    const QList<FaceMatchResult *> cards = list->cards();
    QVERIFY(cards.size() >= 2);
    for (FaceMatchResult *card : cards.mid(cards.size() - 2)) {
        QVERIFY(card->width() < 400); // narrow enough that the row must wrap
        for (QLabel *label : card->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (label->text().isEmpty() || !label->isVisibleTo(card))
                continue;
            const QString what = label->text();
            QVERIFY2(card->rect().contains(label->geometry()), qPrintable(what + " lies outside its card"));
            const int needed = label->fontMetrics().horizontalAdvance(what);
            const bool oneLine = label->width() >= needed;
            QVERIFY2(oneLine || label->height() >= label->heightForWidth(label->width()),
                     qPrintable(what + " is cut"));
        }
    }
    QVERIFY(cards.at(cards.size() - 2)->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly).size() == 7);
    const FaceMatchResult *match = cards.at(cards.size() - 2);
    QCOMPARE(match->idText(), QStringLiteral("Passport X1234567890"));
    QVERIFY(match->height() > FaceMatchResult::kCardHeight);
}

// Right click on a detected face, "Add New Person": the person dialog opens
// with the captured picture, and OK registers it on the box.
void tst_RealtimeFace::addNewPersonRegistersTheCapturedFace()
{
    QVERIFY(raise({151}));
    m_page->faceStrip()->flushPending();
    CPicLabel *face = m_page->faceStrip()->faces().last();
    const QString captured = face->picturePath();
    QVERIFY(QFileInfo(captured).isFile());
    QSignalSpy changed(CCommon::instance(), &CCommon::signalFaceLibChanged);
    MessageBoxRecorder messages;

    bool dialogSeen = false;
    whenModal([this]() { return m_page->faceStrip()->openMenu() != nullptr; },
              [this, &dialogSeen]() {
                  QMenu *menu = m_page->faceStrip()->openMenu();
                  QCOMPARE(menu->actions().size(), 2);
                  QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Add New Person"));
                  QVERIFY(!m_page->faceStrip()->isAutoScrolling());
                  whenModal([]() { return qobject_cast<AddPersonPage *>(QApplication::activeModalWidget()); },
                            [&dialogSeen]() {
                                auto *dialog = qobject_cast<AddPersonPage *>(QApplication::activeModalWidget());
                                dialogSeen = true;
                                // The captured face is read on a picture worker first.
                                QVERIFY(QTest::qWaitFor([dialog] { return !dialog->isReadingPicture(); }, 20000));
                                auto *library = dialog->findChild<QComboBox *>(QStringLiteral("library"));
                                library->setCurrentIndex(library->findText(QStringLiteral("Watch list")));
                                QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("name")),
                                                 QStringLiteral("Seen At Gate"));
                                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("ok")),
                                                  Qt::LeftButton);
                            });
                  menu->setActiveAction(menu->actions().at(0));
                  QTest::keyClick(menu, Qt::Key_Return);
              });
    QTest::mouseClick(face, Qt::RightButton);
    QVERIFY(dialogSeen);
    QVERIFY(m_page->faceStrip()->isAutoScrolling());
    QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join(QLatin1Char('|'))));
    QCOMPARE(changed.count(), 1);
    KORNET_FACE_PERSON added;
    QVERIFY(FaceFixture::findPerson(QStringLiteral("Seen At Gate"), &added));
    QCOMPARE(added.nFaceCount, 1);
    QCOMPARE(LogicMdlTest::facePicture(kBox, QByteArray(added.stFaces[0].szFaceId)), FaceFixture::bytes(captured));
}

// A channel of the box plays on a double click in the tree; closing the
// window stops all of the grid.
void tst_RealtimeFace::channelDoubleClickPlaysAndCloseStopsAll()
{
    TreeNodeData box;
    box.nType = 4;
    box.nDevId = FaceFixture::kBox;
    LogicMdlTest::clearCommandLog();
    m_page->slotDoubleClickedTree(box);
    QCOMPARE(LogicMdlTest::commandLog(LM_REALPLAY_START).size(), 0);
    TreeNodeData channel = box;
    channel.nType = 1;
    channel.nWayNum = 1;
    m_page->slotDoubleClickedTree(channel);
    QVERIFY(f.core.pumpUntil([this]() { return m_page->grid()->isAnyPlaying(); }));
    m_window->closeAllVideo();
    QVERIFY(!m_page->grid()->isAnyPlaying());
}

// The face-match box's row in the page's tree, opened or closed by the X
// server's pointer on its mark, stays so when the box's channels change and
// the tree builds the row again: an edit of the box, then the login that
// brings the box's own count back.
void tst_RealtimeFace::boxRowKeepsWhatTheClickMadeOfIt_data()
{
    QTest::addColumn<bool>("open");
    QTest::newRow("opened") << true;
    QTest::newRow("closed") << false;
}

void tst_RealtimeFace::boxRowKeepsWhatTheClickMadeOfIt()
{
    QFETCH(bool, open);
    auto *tree = m_page->tree()->findChild<DeviceTree *>();
    QVERIFY(tree);
    QVERIFY(tree->isBuilt());
    auto boxRow = [tree]() -> TreeProbe::Row {
        for (int i = 0; i < TreeProbe::topCount(tree); ++i) {
            if (DeviceTree::nodeData(TreeProbe::topRow(tree, i)).nDevId == FaceFixture::kBox)
                return TreeProbe::topRow(tree, i);
        }
        return TreeProbe::Row();
    };
    TreeProbe::Row row = boxRow();
    QVERIFY(row);
    QCOMPARE(row->childCount(), 2);
    // The row is first as the operator would find it before the click.
    tree->setExpanded(row, !open);
    // Each case clicks its own side of the mark: two cases' clicks at one
    // place, close in time, would be one double click.
    const QRect rect = tree->visualRect(row);
    const int x = rect.left() - tree->indentation() * (open ? 3 : 1) / 4;
    QVERIFY(ServerPointer::click(tree->viewport()->mapToGlobal(QPoint(x, rect.center().y()))));
    QTRY_COMPARE(row->isExpanded(), open);

    // From here the device manager follows the box's answers, as it does
    // once the client has started; the box is online for it.
    emit CCommon::instance()->signalAppInitFinished();
    QVERIFY(f.core.login(FaceFixture::box()));
    QTRY_VERIFY(CDevManager::instance()->IsDeviceOnline(FaceFixture::kBox));
    QCOMPARE(boxRow()->childCount(), 2);
    QCOMPARE(boxRow()->isExpanded(), open);

    DeviceDBInfo box = FaceFixture::box();
    box.videoInNum = 1;
    CDevManager::instance()->ModifyDevice(box);
    row = boxRow();
    QVERIFY(row);
    QCOMPARE(row->childCount(), 1);
    const bool keptByTheEdit = row->isExpanded() == open;
    // Its next login brings the box's two channels back.
    QVERIFY(f.core.login(FaceFixture::box()));
    QTRY_COMPARE(boxRow()->childCount(), 2);
    const bool keptByTheLogin = boxRow()->isExpanded() == open;
    QVERIFY2(keptByTheEdit, "the box's edit undid the click on its row");
    QVERIFY2(keptByTheLogin, "the box's login undid the click on its row");
}

int main(int argc, char **argv)
{
    // The screen is the X server's when there is one; offscreen otherwise.
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    tst_RealtimeFace test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_realtimeface.moc"
