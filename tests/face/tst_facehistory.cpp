// The face-match history ("Profile") on screen against the stand-in's box:
// the search, its three views, the snapshots fetched for the detail view and
// the recording played around a match.

#include "FaceFixture.h"
#include "VideoPicture.h"

#include "../widgets/FileChooserAnswer.h"
#include "../widgets/MessageBoxRecorder.h"

#include "AlarmVideoPage.h"
#include "CFaceHistoryDetailShow.h"
#include "CFaceHistoryListShow.h"
#include "CFaceHistoryPicShow.h"
#include "CFaceManager.h"
#include "CPicLabel.h"
#include "ClickedLabel.h"
#include "CompareInfoTable.h"
#include "ContentTitleWidget.h"
#include "EventPlayWidget.h"
#include "FaceHistoryByCondition.h"
#include "FaceHistoryByPicture.h"
#include "FaceHistorySearch.h"
#include "FacePictureFile.h"
#include "GlobalDataCenter.h"
#include "PageBar.h"
#include "KORNET_FACE_SEARCH_COND.h"
#include "OutsidePictureLoader.h"
#include "LayoutPushButton.h"
#include "MyPushButton.h"
#include "SearchModelLeftWidget.h"
#include "SearchResultRightWidget.h"
#include "VerifySystemWidget.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThreadPool>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>

#include <functional>

namespace {

const QString kBox = QStringLiteral("40");
const QDate kDay(2024, 3, 5);

void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

// A match of person p on kDay, hour:minute, with its snapshot's name and index.
QByteArray match(const KORNET_FACE_PERSON &p, int n, int similarity)
{
    // The record is zeroed first because the texts below are copied without their terminating NUL;
    // the zeros behind them end each one. Fields that are not set stay 0.
    KORNET_FACE_RESULT r;
    std::memset(&r, 0, sizeof r);
    const QByteArray name = "snap_" + QByteArray::number(n) + ".jpg";
    const QByteArray index = "IDX-H" + QByteArray::number(n);
    std::memcpy(r.szPicName, name.constData(), size_t(name.size()));
    std::memcpy(r.szPicIndex, index.constData(), size_t(index.size()));
    // Even numbers give channel 0 and odd ones channel 1. The list shows channels counted from 1,
    // so match 0 appears with "1".
    r.nChannel = n % 2;
    std::memcpy(r.szPersonId, p.szPersonId, sizeof r.szPersonId);
    std::memcpy(r.szPersonName, p.szName, sizeof r.szPersonName);
    std::memcpy(r.szFaceLib, "Staff", 5);
    r.nSimilarity = similarity;
    r.nTemperature = 36;
    r.stFace = p.stFaces[0];
    // One match a minute from 08:00 on: number 0 is at 08:00, 39 at 08:39, and 61 would be at
    // 09:01. A higher number is therefore a later match, which the order checks build on.
    const int32_t t[6] = {kDay.year(), kDay.month(), kDay.day(), 8 + n / 60, n % 60, 0};
    // Year to second are copied as six 32-bit integers in a row, so the record's time has to keep
    // that layout.
    std::memcpy(r.stDetectTime, t, sizeof t);
    return QByteArray(reinterpret_cast<const char *>(&r), sizeof r);
}


// Takes the picture from the screen, because video painted straight into a native window would not
// show up in QWidget::grab(). The cast through quint32 keeps a handle above the int range from
// being sign-extended into a wrong window id. Without a screen the image is null.
QImage grabNative(int handle)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->grabWindow(WId(quint32(handle))).toImage() : QImage();
}

} // namespace

class tst_FaceHistory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void searchPagesTheStoredMatchesBy16();
    void thresholdFiltersInPlace_data();
    void thresholdFiltersInPlace();
    void pageFieldsAndButtons();
    void pictureViewGroupsPersonsLargestFirst();
    void detailViewShowsItsDownloadedSnapshot();
    void associatedVideoPlays();
    void conditionFormFillsTheCondition_data();
    void conditionFormFillsTheCondition();
    void refusedSearches_data();
    void refusedSearches();
    void pictureSearchCarriesThePicture();
    void pictureSearchTakesWhatPicturesTake_data();
    void pictureSearchTakesWhatPicturesTake();
    void countIsClampedToTheBuffer();
    void listRowsAlternateTheirColours();
    void tooLongSamplePathSearchesNothing_data();
    void tooLongSamplePathSearchesNothing();
    void deviceBoxFollowsTheDevices();
    void sampleWaitsForThePictureRead();
    void searchFieldsKeepApartInASmallWindow();

private:
    SearchResultRightWidget *pane() const { return m_window->search()->resultPane(); }
    // The default threshold of 60 keeps the 40 matches and drops the five at 40 %.
    void search(const QString &threshold = QStringLiteral("60"));

    FaceFixture f;
    VerifySystemWidget *m_window = nullptr;
    // In the box's own order. Persons 0, 1 and 2 get 20, 12 and 8 matches, and the tests use these
    // indexes to tell whose tile or row they see.
    QList<KORNET_FACE_PERSON> m_persons;
};

void tst_FaceHistory::initTestCase()
{
    f.start();
    m_persons = FaceFixture::persons();
    QVERIFY(m_persons.size() >= 3);
    // Runs on through both loops, so the 45 matches get distinct snapshot names, indexes and
    // minutes.
    int n = 0;
    // 20, 12 and 8 matches at 60 % or more, and 5 below.
    const int counts[] = {20, 12, 8};
    for (int p = 0; p < 3; ++p) {
        // Similarities stay between 60 and 99: i = 5 gives 95, and i = 6 gives 60 + 42 % 40 = 62.
        // None falls under the default threshold and none reaches 100.
        for (int i = 0; i < counts[p]; ++i)
            QVERIFY(LogicMdlTest::addFaceHistory(kBox, match(m_persons[p], n++, 60 + (i * 7) % 40)));
    }
    // Numbers 40 to 44, all of person 1. They make the difference between a total of 40 and one of
    // 45.
    for (int i = 0; i < 5; ++i)
        QVERIFY(LogicMdlTest::addFaceHistory(kBox, match(m_persons[1], n++, 40)));
    m_window = new VerifySystemWidget;
    m_window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    m_window->setDragout(true);
    m_window->resize(1220, 768);
    m_window->show();
    // Clicks and screen grabs need the window to be really there, so nothing goes on before it is
    // exposed.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // The range spans the whole day, while the matches lie between 08:00 and 08:44. The day is
    // fixed, so the result does not depend on when the test runs.
    pane()->startField()->setDateTime(QDateTime(kDay, QTime(0, 0, 0)));
    pane()->endField()->setDateTime(QDateTime(kDay, QTime(23, 59, 59)));
}

void tst_FaceHistory::cleanupTestCase()
{
    // The window goes first, as its views work with the managers that stop() releases.
    delete m_window;
    f.stop();
}

void tst_FaceHistory::init()
{
    // Takes back what a test scripted, such as the false count of countIsClampedToTheBuffer(), and
    // lets directCalls() count from zero in each test.
    LogicMdlTest::resetScripts();
    LogicMdlTest::clearDirectCallLog();
}

// Searches as a user would, by the field and the button. The callers read the views right after
// it, so the search must be done when the click returns.
void tst_FaceHistory::search(const QString &threshold)
{
    pane()->thresholdField()->setText(threshold);
    click(pane()->searchButton());
}

void tst_FaceHistory::searchPagesTheStoredMatchesBy16()
{
    QCOMPARE(pane()->deviceBox()->currentData().toInt(), FaceFixture::kBox);
    search();
    CFaceHistoryListShow *list = pane()->listView();
    QCOMPARE(pane()->views()->currentWidget(), list);
    // 40 matches at 16 a page make two full pages and one of 8.
    QCOMPARE(list->pageBar()->infoText(), QStringLiteral("page 1 of 3, total 40"));
    QCOMPARE(list->table()->rowCount(), 16);
    QCOMPARE(list->table()->item(0, 0)->text(), QStringLiteral("1"));
    QCOMPARE(list->table()->item(0, 1)->text(), QStringLiteral("2024-03-05 08:00:00"));
    QCOMPARE(list->table()->item(0, 3)->text(), QStringLiteral("1"));
    QCOMPARE(list->table()->item(0, 6)->text(), QStringLiteral("36.0"));
    // The first cell carries the person's id as hidden data, so a row can be traced to its person
    // without relying on the name shown.
    QCOMPARE(list->table()->item(0, 0)->data(Qt::UserRole).toString(), FaceText::id(m_persons[0].szPersonId));
    click(list->pageBar()->nextButton());
    QCOMPARE(list->pageBar()->pageField()->text(), QStringLiteral("2"));
    // The row number counts through all pages: 16 rows on page 1, so page 2 begins with 17.
    QCOMPARE(list->table()->item(0, 0)->text(), QStringLiteral("17"));
    click(list->pageBar()->lastButton());
    QCOMPARE(list->pageBar()->infoText(), QStringLiteral("page 3 of 3, total 40"));
    QCOMPARE(list->table()->rowCount(), 8);
}

// 40 and 45 matches both need three pages, so it is the total in the text that tells the rows
// apart.
void tst_FaceHistory::thresholdFiltersInPlace_data()
{
    QTest::addColumn<QString>("threshold");
    QTest::addColumn<QString>("info");
    QTest::newRow("empty keeps all") << QString() << QStringLiteral("page 1 of 3, total 45");
    QTest::newRow("0 keeps all") << QStringLiteral("0") << QStringLiteral("page 1 of 3, total 45");
    QTest::newRow("60 drops the five below") << QStringLiteral("60") << QStringLiteral("page 1 of 3, total 40");
    // The highest stored similarity is 99, so 100 leaves nothing and the bar must say so instead
    // of showing a page.
    QTest::newRow("above every similarity") << QStringLiteral("100") << QStringLiteral("No Records");
}

void tst_FaceHistory::thresholdFiltersInPlace()
{
    QFETCH(QString, threshold);
    QFETCH(QString, info);
    search(threshold);
    QCOMPARE(pane()->listView()->pageBar()->infoText(), info);
    QCOMPARE(pane()->pictureView()->pageBar()->infoText().isEmpty(), false);
    // What stays keeps its order.
    CompareInfoTable *table = pane()->listView()->table();
    // The times are written with fixed width from year to second, so comparing them as text
    // compares them as times.
    for (int r = 1; r < table->rowCount(); ++r)
        QVERIFY(table->item(r - 1, 1)->text() <= table->item(r, 1)->text());
    // Column 5 holds the similarity. An empty threshold has no number to compare with and is let
    // through.
    for (int r = 0; r < table->rowCount(); ++r)
        QVERIFY(threshold.isEmpty() || table->item(r, 5)->text().toInt() >= threshold.toInt());
}

// Return in the fields; the per-page count takes effect, clamped.
void tst_FaceHistory::pageFieldsAndButtons()
{
    search();
    MessageBoxRecorder messages;
    PageBar *bar = pane()->listView()->pageBar();
    CompareInfoTable *table = pane()->listView()->table();
    // An empty field is refused with a message. The number typed next goes into the same field.
    bar->pageField()->clear();
    QTest::keyClick(bar->pageField(), Qt::Key_Return);
    QCOMPARE(messages.texts, QStringList{QStringLiteral("Invalid page number!")});
    QTest::keyClicks(bar->pageField(), QStringLiteral("999"));
    QTest::keyClick(bar->pageField(), Qt::Key_Return);
    // There are only three pages, so 999 ends on the last one.
    QCOMPARE(bar->currentPage(), 3);
    bar->perPageField()->clear();
    QTest::keyClicks(bar->perPageField(), QStringLiteral("5"));
    QTest::keyClick(bar->perPageField(), Qt::Key_Return);
    // Five a page makes 40 / 5 = 8 pages. The page number 3 is kept, although it now stands for
    // other rows.
    QCOMPARE(bar->infoText(), QStringLiteral("page 3 of 8, total 40"));
    QCOMPARE(table->rowCount(), 5);
    // Page 3 now starts after two pages of five, so its first row is number 11.
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("11"));
    // Turning the page with an empty count field must neither fail nor change the count: the 5
    // comes back and page 3 goes on to 4.
    bar->perPageField()->clear();
    click(bar->nextButton());
    QCOMPARE(bar->perPageField()->text(), QStringLiteral("5"));
    QCOMPARE(bar->currentPage(), 4);
    // The window is shared, and later searches expect 40 matches on three pages; with 5 a page
    // they would be on eight.
    bar->perPageField()->setText(QStringLiteral("16"));
}

void tst_FaceHistory::pictureViewGroupsPersonsLargestFirst()
{
    search();
    click(pane()->pictureViewButton());
    CFaceHistoryPicShow *pictures = pane()->pictureView();
    QCOMPARE(pane()->views()->currentWidget(), pictures);
    QCOMPARE(pictures->tiles().size(), 3);
    // The counts from initTestCase(), already in falling order, so tile i must be person i. The
    // five matches at 40 % are filtered out and do not raise the second to 17.
    const int times[] = {20, 12, 8};
    for (int i = 0; i < 3; ++i) {
        CPicLabel *tile = pictures->tiles().at(i);
        QCOMPARE(tile->userText(), FaceText::id(m_persons[i].szPersonId));
        QVERIFY(tile->findChild<QLabel *>()->text().endsWith(QStringLiteral("(%1 times)").arg(times[i])));
        QVERIFY2(!tile->picturePath().isEmpty(), "no registered face on the tile");
    }
}

// The detail view's tiles wait for their snapshots, which come one at a
// time; each lands on the tile of its picture index.
void tst_FaceHistory::detailViewShowsItsDownloadedSnapshot()
{
    search();
    click(pane()->pictureViewButton());
    // Tile 1 is the person with 12 matches at 60 % or more, which gives the number of detail tiles
    // and of queued requests below.
    click(pane()->pictureView()->tiles().at(1));
    CFaceHistoryDetailShow *detail = pane()->detailView();
    QCOMPARE(pane()->views()->currentWidget(), detail);
    QCOMPARE(detail->tiles().size(), 12);
    // No snapshot has been fetched so far, so no tile may have a picture already.
    for (CPicLabel *tile : detail->tiles())
        QVERIFY(tile->picturePath().isEmpty());
    CFaceManager *pictures = CFaceManager::instance();
    QCOMPARE(pictures->queuedRequests(), 12);

    QSignalSpy answers(CCommon::instance(), &CCommon::signalAlarmPicDownload);
    for (int n = 1; n <= 3; ++n) {
        // The timer's slot is called by hand, so the test sets the pace: one call sends one
        // request, and the manager then waits for its answer.
        pictures->slotOnDownloadTimer();
        QVERIFY(pictures->isWaiting());
        pictures->slotOnDownloadTimer();   // still waiting: nothing more goes
        // Still n after the second call, which shows that a request under way holds the next one
        // back.
        QCOMPARE(LogicMdlTest::commandLog(LM_ALARM_PIC_DOWNLOAD).size(), n);
        QVERIFY(f.core.pumpUntil([&]() { return answers.count() == n; }));
        QVERIFY(!pictures->isWaiting());
    }
    for (int n = 0; n < 3; ++n) {
        CPicLabel *tile = detail->tiles().at(n);
        // Requests are sent in the order of the tiles, so answer n carries the index that tile n
        // keeps as its user text. A mix-up would put a snapshot beside the wrong match.
        QCOMPARE(answers.at(n).at(1).toString(), tile->userText());
        const QString shown = tile->picturePath();
        QVERIFY2(!shown.isEmpty(), "a downloaded snapshot did not reach its tile");
        // Snapshots are stored under the box's serial number and then by channel, below the store
        // folder.
        QVERIFY(shown.startsWith(f.root() + QStringLiteral("/alarmpic/Download/SIM-FACE-0001/Chn")));
        QVERIFY(!VideoPicture::isBlank(tile->grab().toImage()));
    }
    // Another device's answer or an index not shown changes nothing.
    CPicLabel *waiting = detail->tiles().at(5);
    // First the right index under another device's id, then the right device with an unknown
    // index. The tile checks both, so neither may give it a picture.
    detail->slotAlarmPicDownload(41, waiting->userText(), answers.at(0).at(2).toString());
    detail->slotAlarmPicDownload(FaceFixture::kBox, QStringLiteral("IDX-none"), answers.at(0).at(2).toString());
    QVERIFY(waiting->picturePath().isEmpty());
    // A snapshot already on disk is shown at once and not fetched again.
    click(detail->returnButton());
    QCOMPARE(pane()->views()->currentWidget(), pane()->pictureView());
    click(pane()->pictureView()->tiles().at(1));
    QVERIFY(!detail->tiles().at(0)->picturePath().isEmpty());
    // 12 requests less the three answered. Opening the view again asks neither for those on disk
    // nor a second time for the nine still queued.
    QCOMPARE(pictures->queuedRequests(), 9);
    click(detail->returnButton());
}

// "Associated Video" plays the channel's recording around the match in its
// own window: the moving picture is on screen and moves.
void tst_FaceHistory::associatedVideoPlays()
{
    search();
    click(pane()->listViewButton());
    CompareInfoTable *table = pane()->listView()->table();
    // Row 2 is match number 2: an even number, so channel 0, and one of the first 20, so person 0.
    // The checks at the end rest on both.
    QPushButton *video = table->cellWidget(2, 7)->findChild<QPushButton *>(QStringLiteral("video"));
    QVERIFY(video);
    LogicMdlTest::clearCommandLog();
    QImage first, second;
    QString person;
    // Set up before the click, because the click opens a modal window and does not return until
    // that is closed. The action runs inside that window's own event loop.
    whenModal([]() { return qobject_cast<AlarmVideoPage *>(QApplication::activeModalWidget()); },
              [&]() {
                  auto *page = qobject_cast<AlarmVideoPage *>(QApplication::activeModalWidget());
                  person = page->personText();
                  const int handle = page->player()->videoHandle();
                  // Frames counted as painted come first, so a recording that never starts is told
                  // from one that plays without reaching the screen.
                  const bool painted = f.core.pumpUntil([handle]() { return LogicMdlTest::paintedFrames(handle) > 3; },
                                                        10000);
                  if (painted) {
                      f.core.pumpUntil([&]() { return !VideoPicture::isBlank(grabNative(handle)); }, 5000);
                      first = grabNative(handle);
                      // The condition stores each new grab in second, so when it holds, second is
                      // the first picture that differs from first.
                      f.core.pumpUntil([&]() { return (second = grabNative(handle)) != first; }, 10000);
                  }
                  // Closed whether or not a picture came, or the click would never return. For the
                  // same reason the checks stand behind the click: a failing one in here would
                  // leave only this function and keep the window open.
                  page->close();
              });
    click(video);
    QVERIFY2(!VideoPicture::isBlank(first), "the recording does not reach the screen");
    QVERIFY2(first != second, "the recording does not move");
    // The heading begins with the person's name and has no "ID:" part.
    QVERIFY(person.startsWith(FaceText::gbk(m_persons[0].szName)));
    QVERIFY(!person.contains(QStringLiteral("ID:")));
    const auto starts = LogicMdlTest::commandLog(LM_PLAYBACK_START);
    QCOMPARE(starts.size(), 1);
    QCOMPARE(starts.first().record.nArg1, 0);   // channel 1 of the match, 0-based
    // The stop may go out only after the window has closed, so it is waited for instead of being
    // expected at once.
    QVERIFY(f.core.pumpUntil([]() { return !LogicMdlTest::commandLog(LM_PLAYBACK_STOP).isEmpty(); }));
}

// The condition form writes only its own fields; the age fields are
// corrected in place.
void tst_FaceHistory::conditionFormFillsTheCondition_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("ageFrom");
    QTest::addColumn<int>("ageTo");
    QTest::addColumn<QString>("fromShown");
    QTest::addColumn<QString>("toShown");
    QTest::newRow("only the upper bound") << QString() << QStringLiteral("30") << 0 << 30 << QStringLiteral("0")
                                          << QStringLiteral("30");
    // 25 lies below 40, so the upper bound is replaced with 60, in the condition and in the field
    // alike. The lower bound stays.
    QTest::newRow("upper below lower") << QStringLiteral("40") << QStringLiteral("25") << 40 << 60
                                       << QStringLiteral("40") << QStringLiteral("60");
    // With both fields empty the condition gets 0 and 0, and the fields stay empty instead of
    // showing zeros.
    QTest::newRow("neither") << QString() << QString() << 0 << 0 << QString() << QString();
}

void tst_FaceHistory::conditionFormFillsTheCondition()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, ageFrom);
    QFETCH(int, ageTo);
    QFETCH(QString, fromShown);
    QFETCH(QString, toShown);
    // A form of its own, so the one in the shared window keeps its fields.
    FaceHistoryByCondition form;
    form.findChild<QLineEdit *>(QStringLiteral("ageFrom"))->setText(from);
    form.findChild<QLineEdit *>(QStringLiteral("ageTo"))->setText(to);
    // Forty characters are more than the name buffer holds, so this also tests where the text is
    // cut: between characters, never inside one.
    form.findChild<QLineEdit *>(QStringLiteral("name"))->setText(QString(40, QChar(0x5f20)));
    form.findChild<QComboBox *>(QStringLiteral("sex"))->setCurrentIndex(2);
    form.findChild<QComboBox *>(QStringLiteral("skin"))->setCurrentIndex(3);
    KORNET_FACE_SEARCH_COND condition;
    // The form writes only its own fields. Without the zeros, the checks that it left the id type
    // and the picture path alone would read leftovers.
    std::memset(&condition, 0, sizeof condition);
    form.fillCondition(&condition);
    QCOMPARE(condition.nAgeFrom, ageFrom);
    QCOMPARE(condition.nAgeTo, ageTo);
    QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("ageFrom"))->text(), fromShown);
    QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("ageTo"))->text(), toShown);
    // The box's position is the value itself: entry 2 gives 2, and entry 3 of the skin box gives
    // 3.
    QCOMPARE(condition.nSex, 2);
    QCOMPARE(condition.nSkinColor, 3);
    // 15 GBK characters of two bytes fit 31 bytes and the NUL.
    QCOMPARE(qstrnlen(condition.szName, sizeof condition.szName), 30u);
    QCOMPARE(QByteArray(condition.szIdType, sizeof condition.szIdType), QByteArray(32, '\0'));
    QVERIFY(!condition.pPicPath);
}

void tst_FaceHistory::refusedSearches_data()
{
    QTest::addColumn<int>("endShift");   // seconds after the start
    QTest::addColumn<bool>("pictureMode");
    QTest::addColumn<QStringList>("messages");
    // The end has to lie after the start; an equal time is refused as well and says why.
    QTest::newRow("end equal to start") << 0 << false
                                        << QStringList{QStringLiteral("End time must greater than begin time!")};
    // The time range is valid here, so only the missing picture holds the search back, and it does
    // so without a message.
    QTest::newRow("picture search without a picture") << 3600 << true << QStringList();
}

void tst_FaceHistory::refusedSearches()
{
    QFETCH(int, endShift);
    QFETCH(bool, pictureMode);
    QFETCH(QStringList, messages);
    SearchModelLeftWidget *modes = m_window->search()->modePane();
    if (pictureMode)
        modes->ExpandPic();
    QCOMPARE(modes->mode(), pictureMode ? 1 : 0);
    const QDateTime start = pane()->startField()->dateTime();
    // Kept so that the day's full range can be put back at the end; later tests search with it.
    const QDateTime end = pane()->endField()->dateTime();
    pane()->endField()->setDateTime(start.addSecs(endShift));
    MessageBoxRecorder recorder;
    search();
    QCOMPARE(recorder.texts, messages);
    // init() cleared the log, so 0 means that this search never got as far as the device.
    QCOMPARE(FaceFixture::directCalls(QStringLiteral("SearchFaceRecords")), 0);
    // A refused search must not leave the result of an earlier one on screen.
    QCOMPARE(pane()->listView()->pageBar()->infoText(), QStringLiteral("No Records"));
    pane()->endField()->setDateTime(end);
    modes->ExpandCond();
}

void tst_FaceHistory::pictureSearchCarriesThePicture()
{
    SearchModelLeftWidget *modes = m_window->search()->modePane();
    modes->ExpandPic();
    const QString sample = f.jpeg(QStringLiteral("sample face.jpg"), 31);
    {
        // The answer has to exist while the click opens the chooser, hence the block around the
        // two.
        FileChooserAnswer answer(sample);
        click(modes->pictureForm()->pictureLabel());
    }
    // The chosen picture is read in the background. A search before that is done would go without
    // a sample, as sampleWaitsForThePictureRead() shows.
    QTRY_VERIFY_WITH_TIMEOUT(!modes->pictureForm()->pictureLabel()->isLoading(), 30000);
    search();
    QCOMPARE(FaceFixture::directCalls(QStringLiteral("SearchFaceRecords")), 1);
    QCOMPARE(pane()->listView()->pageBar()->infoText(), QStringLiteral("page 1 of 3, total 40"));
    // Reset drops the picture, while the box remains selected and the start time is still that of
    // kDay.
    click(pane()->resetButton());
    QVERIFY(modes->pictureForm()->pictureLabel()->picturePath().isEmpty());
    QCOMPARE(pane()->deviceBox()->currentData().toInt(), FaceFixture::kBox);
    QCOMPARE(pane()->startField()->dateTime(), QDateTime(kDay, QTime(0, 0, 0)));
    modes->ExpandCond();
}

// The search by picture takes what every place that takes a picture takes
// (JPEG, PNG or BMP, of any file size the one check allows), and the box
// gets a JPEG within the size it takes for faces, written for it by the
// client: a whole JPEG within it as it is, any other as a JPEG of it.
// Before, the chooser offered JPEG files only, refused any above 1 MiB, and
// the module was handed the chosen file, whatever it held.
void tst_FaceHistory::pictureSearchTakesWhatPicturesTake_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("noise");
    QTest::newRow("a JPEG") << QStringLiteral("jpg") << QSize(120, 160) << false;
    QTest::newRow("a PNG") << QStringLiteral("png") << QSize(320, 240) << false;
    QTest::newRow("a BMP") << QStringLiteral("bmp") << QSize(320, 240) << false;
    // The noise is what makes this row: a plain area of the same size would shrink far below the
    // limit as a JPEG.
    QTest::newRow("a JPEG above 1 MiB") << QStringLiteral("jpg") << QSize(1200, 1000) << true;
}

void tst_FaceHistory::pictureSearchTakesWhatPicturesTake()
{
    QFETCH(QString, format);
    QFETCH(QSize, size);
    QFETCH(bool, noise);
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(QStringLiteral("#c08060")));
    if (noise) {
        // A simple number sequence with a fixed start, so the noise and the file's size are the
        // same on every run.
        quint32 x = 12345;
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int i = 0; i < image.width(); ++i) {
                x = x * 1664525u + 1013904223u;
                // The upper 24 bits of x become the colour, and the alpha byte is set to opaque.
                line[i] = 0xff000000u | (x >> 8);
            }
        }
    }
    const QString file = f.path(QStringLiteral("sample.") + format);
    // The format follows from the file's ending, as none is named. Quality 100 keeps the noise and
    // with it the size.
    QVERIFY(image.save(file, nullptr, 100));
    QFile chosen(file);
    QVERIFY(chosen.open(QIODevice::ReadOnly));
    const QByteArray chosenBytes = chosen.readAll();
    // Makes sure the rows are what they claim to be: only the noisy one is above the limit.
    QCOMPARE(chosenBytes.size() > FacePictureFile::kMaxBytes, noise);

    SearchModelLeftWidget *modes = m_window->search()->modePane();
    modes->ExpandPic();
    // Puts the window back into condition mode on every way out, a failed check included, since
    // the next test uses the same window.
    const auto back = qScopeGuard([modes] {
        modes->pictureForm()->reset();
        modes->ExpandCond();
    });
    MessageBoxRecorder messages;
    {
        FileChooserAnswer answer(file);
        click(modes->pictureForm()->pictureLabel());
        QCOMPARE(answer.requests.size(), 1);
        // The chooser must offer the row's own ending, for instance "*.png".
        QVERIFY2(answer.requests.first().filter.contains(QStringLiteral("*.") + format),
                 qPrintable(answer.requests.first().filter));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!modes->pictureForm()->pictureLabel()->isLoading(), 30000);
    QCOMPARE(messages.texts, QStringList());
    // The label keeps naming the file the user chose, not the copy written for the box.
    QCOMPARE(modes->pictureForm()->pictureLabel()->picturePath(), file);
    QVERIFY(pane()->searchButton()->isEnabled());
    search();
    QCOMPARE(FaceFixture::directCalls(QStringLiteral("SearchFaceRecords")), 1);
    QCOMPARE(messages.texts, QStringList());

    // The condition is filled once more directly from the form, because the log of direct calls
    // shows only that a search went out, not what it carried.
    KORNET_FACE_SEARCH_COND condition;
    std::memset(&condition, 0, sizeof condition);
    modes->pictureForm()->fillCondition(&condition);
    QVERIFY(condition.pPicPath);
    // The path is handed over in the local 8-bit encoding together with its length, so it is read
    // by that length and not up to a NUL.
    QFile sent(QString::fromLocal8Bit(condition.pPicPath, condition.nPicPathLen));
    QVERIFY2(sent.open(QIODevice::ReadOnly), qPrintable(sent.fileName()));
    const QByteArray sentBytes = sent.readAll();
    QVERIFY2(sentBytes.size() <= FacePictureFile::kMaxBytes, qPrintable(QString::number(sentBytes.size())));
    QBuffer buffer;
    buffer.setData(sentBytes);
    // Looks at the bytes in memory, where there is no file ending to go by: a PNG that was only
    // renamed would be found out.
    QImageReader reader(&buffer);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QVERIFY(!reader.read().isNull());
    // A small JPEG is passed on byte for byte. The others are encoded anew, so their bytes cannot
    // be compared.
    if (format == QLatin1String("jpg") && !noise)
        QCOMPARE(sentBytes, chosenBytes);
}

// The module reports how many it wrote; the views walk no more than the
// buffer holds (the sanitizers catch a walk past it).
void tst_FaceHistory::countIsClampedToTheBuffer()
{
    LogicMdlTest::scriptFaceCount(QStringLiteral("SearchFaceRecords"), QString(), 20000);
    // With an empty threshold nothing is filtered out, so the total shows the clamped count
    // itself.
    search(QString());
    QCOMPARE(pane()->listView()->pageBar()->total(), SearchResultRightWidget::kCapacity);
}

// The list's style sheet gives every other row its colour.
void tst_FaceHistory::listRowsAlternateTheirColours()
{
    search();
    click(pane()->listViewButton());
    CompareInfoTable *table = pane()->listView()->table();
    // A selected row is painted in the selection's colour and would hide its own.
    table->clearSelection();
    QTest::qWait(20);
    // The viewport is grabbed, not the whole table, because visualRect() counts from the
    // viewport's corner.
    const QImage shot = table->viewport()->grab().toImage();
    const QRect second = table->visualRect(table->model()->index(1, 2));
    // Row index 1 is the second row, the first to get the other colour. The point lies two pixels
    // inside the cell, off its edge.
    QCOMPARE(QColor(shot.pixel(second.left() + 2, second.top() + 2)), QColor(QStringLiteral("#eeeff1")));
}

// The box's picture is written under the store folder; a folder whose path
// does not fit the search's buffer, or has a character the module's encoding
// cannot carry, is not handed over under a cut or changed path. The sample's
// own path does not matter any more: the module never reads it.
void tst_FaceHistory::tooLongSamplePathSearchesNothing_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("message");
    const QString message = QStringLiteral("The picture cannot be handed to the device: check the Event Store Disk in "
                                           "the settings!");
    QString deep = QStringLiteral("deep");
    // Each round adds 18 characters, so "deep" grows from 4 to 256. Every single folder name is
    // short; only the path as a whole is too long.
    while (deep.size() < 250)
        deep += QStringLiteral("/folder_of_samples");
    QTest::newRow("too long") << deep << message;
    QTest::newRow("an emoji") << QStringLiteral("samples-\U0001F600") << message;
}

void tst_FaceHistory::tooLongSamplePathSearchesNothing()
{
    QFETCH(QString, folder);
    QFETCH(QString, message);
    const QString store = f.path(folder);
    // The folder really exists, so the refusal is about its path and not about a missing store.
    QVERIFY(QDir().mkpath(store));
    QSettings(GlobalDataCenter::configPath(), QSettings::IniFormat).setValue(QStringLiteral("system/storepath"), store);
    // The manager is let go so that the next use makes a new one, which reads the changed store
    // path. The check on root() below confirms that it did.
    CFaceManager::release();
    // Removes the setting and the manager again on every way out; otherwise the tests after this
    // one would work in the odd folder.
    const auto restore = qScopeGuard([] {
        QSettings(GlobalDataCenter::configPath(), QSettings::IniFormat).remove(QStringLiteral("system/storepath"));
        CFaceManager::release();
    });
    QCOMPARE(f.root(), store);
    const QString sample = f.jpeg(QStringLiteral("face.jpg"), 7);
    SearchModelLeftWidget *modes = m_window->search()->modePane();
    modes->ExpandPic();
    // Set directly, without the chooser. The sample lies in the ordinary working folder, so only
    // the store's path can be the cause.
    modes->pictureForm()->pictureLabel()->setPicture(sample);
    QTRY_VERIFY_WITH_TIMEOUT(!modes->pictureForm()->pictureLabel()->isLoading(), 30000);
    MessageBoxRecorder messages;
    search();
    QCOMPARE(messages.texts, QStringList{message});
    // The message alone is not enough: the device must not have been asked at all.
    QCOMPARE(FaceFixture::directCalls(QStringLiteral("SearchFaceRecords")), 0);
    modes->pictureForm()->reset();
    modes->ExpandCond();
}

void tst_FaceHistory::deviceBoxFollowsTheDevices()
{
    search();
    QVERIFY(pane()->listView()->table()->rowCount() > 0);
    // The signals are sent by hand and the device stays in the manager throughout. Kind 1 must
    // leave the one entry as it is and not add a second.
    emit CDevManager::instance()->signalDeviceChange(FaceFixture::kBox, 1);
    QCOMPARE(pane()->deviceBox()->count(), 1);
    emit CDevManager::instance()->signalDeviceChange(FaceFixture::kBox, 2);
    // Kind 2 takes the box out of the list, and its results go with it.
    QCOMPARE(pane()->deviceBox()->count(), 0);
    QCOMPARE(pane()->listView()->table()->rowCount(), 0);
    // Kind 0 brings the box back as the selected entry, which the tests after this one need for
    // their searches.
    emit CDevManager::instance()->signalDeviceChange(FaceFixture::kBox, 0);
    QCOMPARE(pane()->deviceBox()->count(), 1);
    QCOMPARE(pane()->deviceBox()->currentData().toInt(), FaceFixture::kBox);
}

// A search run while the chosen picture is still read hands the box no
// sample: neither the picture before it nor a file for the one on its way.
// Once read, the sample is the new picture as the box takes it.
void tst_FaceHistory::sampleWaitsForThePictureRead()
{
    MessageBoxRecorder messages;
    // A form of its own, apart from the window's, so its picture does not disturb the shared one.
    FaceHistoryByPicture form;
    ClickedLabel *label = form.pictureLabel();
    label->choose(f.jpeg(QStringLiteral("before.jpg"), 3));
    QTRY_VERIFY_WITH_TIMEOUT(!label->isLoading(), 30000);
    // Kept to prove later that the new sample is not the old picture again.
    const QByteArray before = label->jpeg();
    QVERIFY(!before.isEmpty());
    const QDir samples(QDir(f.root()).filePath(QStringLiteral("intelcompare")));
    const auto sampleFiles = [&samples] { return samples.entryList(QDir::Files); };
    // Samples of the window's own form may be there from the cases before.
    const QStringList earlier = sampleFiles();

    // Every picture worker busy: the next picture stays in reading.
    QThreadPool *workers = OutsidePictureLoader::workers();
    QSemaphore hold;
    QSemaphore holding;
    // Takes every thread of the pool. Each job reports through holding that it has begun and then
    // waits on hold, so a picture chosen meanwhile can only queue up.
    for (int i = 0; i < workers->maxThreadCount(); ++i) {
        workers->start([&hold, &holding] {
            holding.release();
            hold.acquire();
        });
    }
    // The jobs refer to the two semaphores on this stack. Declared after them, the guard runs
    // before they are destroyed, so a failed check cannot leave a job waiting on one that is gone.
    auto release = qScopeGuard([&] {
        hold.release(workers->maxThreadCount());
        workers->waitForDone();
    });
    // Wait until all the jobs have begun. With a thread still free, the picture might be read
    // before the check that it is loading.
    QVERIFY(holding.tryAcquire(workers->maxThreadCount(), 10000));
    label->choose(f.jpeg(QStringLiteral("chosen.jpg"), 9));
    QVERIFY(label->isLoading());
    KORNET_FACE_SEARCH_COND condition;
    std::memset(&condition, 0, sizeof condition);
    form.fillCondition(&condition);
    // Neither a path nor a length may be set, since the earlier picture must not be sent in place
    // of the new one.
    QVERIFY(!condition.pPicPath);
    QCOMPARE(condition.nPicPathLen, 0);
    QCOMPARE(sampleFiles(), earlier);

    // From here the test frees the threads itself. The guard is dismissed so that it does not
    // release them a second time.
    release.dismiss();
    hold.release(workers->maxThreadCount());
    QTRY_VERIFY_WITH_TIMEOUT(!label->isLoading(), 30000);
    // The picture may be ready before the last of the jobs has ended, and the semaphores must
    // outlive them all.
    workers->waitForDone();
    QVERIFY(!label->jpeg().isEmpty());
    QVERIFY(label->jpeg() != before);
    form.fillCondition(&condition);
    QVERIFY(condition.pPicPath);
    QFile sent(QString::fromLocal8Bit(condition.pPicPath, condition.nPicPathLen));
    QVERIFY2(sent.open(QIODevice::ReadOnly), qPrintable(sent.fileName()));
    QCOMPARE(sent.readAll(), label->jpeg());
    // Exactly one new file: the early call wrote none and the later one wrote its sample once.
    QCOMPARE(sampleFiles().size(), earlier.size() + 1);
    QCOMPARE(messages.texts, QStringList());
}

// Written out because the platform has to be chosen before the application object exists; Qt reads
// QT_QPA_PLATFORM while that is being built. With a display the tests use real X11 windows, which
// the grabs from the screen need. Without one the setting is left as it was.
int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    tst_FaceHistory test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

// In the smallest main window the search fields beside the condition panel
// still show whole: no field or caption lies over another.
void tst_FaceHistory::searchFieldsKeepApartInASmallWindow()
{
    const QSize before = m_window->size();
    // The window is shared, so its size comes back even when a check fails.
    auto restore = qScopeGuard([&] { m_window->resize(before); });
    m_window->resize(1024, 768);
    // The window system may apply the size a little later, so the width is waited for.
    QTRY_COMPARE(m_window->width(), 1024);
    // Lets the layouts settle before positions are read.
    QCoreApplication::processEvents();
    QList<QWidget *> fields;
    // Direct children only. Their geometry is all in the pane's coordinates and can be compared,
    // whereas a nested widget would count from its own parent. The result views are left out, as
    // they are not search fields.
    for (QWidget *child : pane()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && child != pane()->views())
            fields << child;
    }
    // With hardly any fields found, the loops below would pass without having compared anything.
    QVERIFY(fields.size() >= 10);
    for (int i = 0; i < fields.size(); ++i) {
        // Starting at i + 1 compares each pair once and no field with itself.
        for (int j = i + 1; j < fields.size(); ++j) {
            const QWidget *a = fields.at(i);
            const QWidget *b = fields.at(j);
            // Used only for the message: a label is named by its text, any other widget by its
            // class.
            const auto name = [](const QWidget *w) {
                const auto *label = qobject_cast<const QLabel *>(w);
                return label ? label->text() : QString::fromLatin1(w->metaObject()->className());
            };
            // Fields that merely touch do not intersect; at least one shared pixel is needed to
            // fail.
            QVERIFY2(!a->geometry().intersects(b->geometry()),
                     qPrintable(QStringLiteral("%1 lies over %2").arg(name(a), name(b))));
        }
    }
}

#include "tst_facehistory.moc"
