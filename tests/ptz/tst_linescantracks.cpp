// Line scan and tracks: the camera's own functions driven from their boxes,
// with the track store and the stand-in camera's track numbers kept equal.

#include "PtzFixture.h"

#include "IrRegularButton.h"
#include "LocusOperatorWidget.h"
#include "LogicMdlCode.h"
#include "PtzBasicWidget.h"
#include "PtzLineScanWidget.h"
#include "PtzOperateWidget.h"
#include "TrackLocusWidget.h"
#include "TestMain.h"

#include <QPushButton>
#include <QTableWidget>

namespace {

// Reads the pan of device 12 on channel index 0, the channel that way 1 stands for; tests on other
// ways cannot use it.
double pan()
{
    return LogicMdlTest::ptzPosition(QStringLiteral("12"), 0).pan;
}

// Turns the camera with a pad button until done() holds; back once the
// camera has stopped.
void turn(PtzFixture &f, PtzOperateWidget &panel, const char *button, const std::function<bool()> &done)
{
    auto *b = panel.pad()->findChild<IrRegularButton *>(QLatin1String(button));
    // Replies seen earlier are dropped here, so that the wait at the end counts only the replies
    // this turn causes.
    f.core.seen.clear();
    PtzFixture::press(b);
    QTRY_VERIFY(done());
    PtzFixture::release(b);
    // Two replies are one for the press and one for the release. Returning before the second would
    // let a caller read a pan that is still changing.
    QVERIFY(f.waitReplies(LM_PTZ_CONTROL, 2));
}

// "id name channel" of the stored tracks of the PTZ camera, in store order.
QStringList storedTracks()
{
    LocusDBInfo filter;
    filter.device = QString::number(PtzCamera);
    // With -1 the channel does not narrow the search: the test with two pages gets the tracks of
    // channels 1 and 2 from one call.
    filter.channel = -1;
    LocusDBInfo *loci = nullptr;
    int count = 0;
    PtzLocusDatabase store;
    store.openDatabase();
    store.selectLoci(filter, loci, count);
    store.closeDatabase();
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QStringLiteral("%1 %2 %3").arg(loci[i].id).arg(loci[i].name).arg(loci[i].channel);
    // The array filled by selectLoci is handed back here, so the strings have to be built before
    // this point.
    PtzLocusDatabase::releaseLoci(loci, count);
    return out;
}

// Pairs the text in the cell with the id held by the row's widget, so a rename that lost or
// swapped the track number would show up.
QStringList rowNames(const TrackLocusWidget *box)
{
    QStringList out;
    for (int row = 0; row < box->table()->rowCount(); ++row)
        out << QStringLiteral("%1 #%2").arg(box->table()->item(row, 0)->text()).arg(box->rowWidget(row)->locus().id);
    return out;
}

// The index counts the track commands since the log was last cleared, starting at 0.
QString sentName(int index)
{
    return QString::fromUtf8(PtzFixture::sent(LM_PTZ_LOCUS).at(index).szText2);
}

} // namespace

// Each test makes its panels as locals, so they are destroyed before cleanup() stops the fixture.
// Several tests expect the first track to get id 1, which needs start() to provide a store without
// tracks from the test before.
class tst_LineScanTracks : public QObject
{
    Q_OBJECT
private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void lineScanCommands();
    void lineScanSweepsThePicture();
    void trackRecordRunRenameDelete();
    void anotherPanelStoringMeanwhileKeepsTheNumbers();
    void followingAnotherChannelStopsWhatRuns();
    void abandonedRecordingLeavesNoTrack();
    void refusedTrackActions();

private:
    PtzFixture f;
};

// Bounds and the scan need a followed, playing channel; the start button turns
// into the stop button even when nothing can be sent.
void tst_LineScanTracks::lineScanCommands()
{
    // Way 1 plays before the panel follows anything, so the three refusals below come from the
    // missing selection and not from missing video.
    QVERIFY(f.play(1));
    PtzOperateWidget panel;
    PtzLineScanWidget *box = panel.lineScanBox();
    {
        MessageBoxRecorder answers;
        for (QPushButton *b : {box->leftBoundButton(), box->rightBoundButton(), box->startButton()})
            QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(answers.texts, (QStringList{QStringLiteral("not ptz selected!"), QStringLiteral("not ptz selected!"),
                                              QStringLiteral("not ptz selected!")}));
        // A refused start leaves the button pair as it was, unlike the start on a followed channel
        // without video at the end of this test.
        QVERIFY(!box->startButton()->isHidden());
        QVERIFY(box->stopButton()->isHidden());
    }

    panel.presetPointMsgSlot(PtzFixture::channelKey(1));
    QTest::mouseClick(box->leftBoundButton(), Qt::LeftButton);
    QTest::mouseClick(box->rightBoundButton(), Qt::LeftButton);
    QTest::mouseClick(box->startButton(), Qt::LeftButton);
    QVERIFY(box->startButton()->isHidden());
    QVERIFY(!box->stopButton()->isHidden());
    QTest::mouseClick(box->stopButton(), Qt::LeftButton);
    QVERIFY(!box->startButton()->isHidden());
    // The fields are command, channel index, stop flag and track number. Way 1 is index 0; start
    // and stop share command 53 and differ only in the flag, 0 to start and 1 to stop.
    QCOMPARE(PtzFixture::sentArgs(LM_PTZ_LINE_SCAN),
             (QStringList{QStringLiteral("51/0/0/0"), QStringLiteral("52/0/0/0"), QStringLiteral("53/0/0/0"),
                          QStringLiteral("53/0/1/0")}));
    QCOMPARE(QByteArray(PtzFixture::sent(LM_PTZ_LINE_SCAN).first().szText1), QByteArray("12"));

    // Way 3 is followed but not playing. The log is emptied first, so the final check covers only
    // these two clicks: the buttons swap, yet no command goes out.
    LogicMdlTest::clearCommandLog();
    panel.presetPointMsgSlot(PtzFixture::channelKey(3));
    QTest::mouseClick(box->startButton(), Qt::LeftButton);
    QVERIFY(box->startButton()->isHidden());
    QTest::mouseClick(box->stopButton(), Qt::LeftButton);
    QVERIFY(PtzFixture::sent(LM_PTZ_LINE_SCAN).isEmpty());
}

// Bounds marked at two places: the camera sweeps between them until stopped.
void tst_LineScanTracks::lineScanSweepsThePicture()
{
    const int handle = f.play(1);
    QVERIFY(handle);
    PtzOperateWidget panel;
    panel.presetPointMsgSlot(PtzFixture::channelKey(1));
    PtzLineScanWidget *box = panel.lineScanBox();
    // The left bound is marked before any turn, at pan 0, which is the 0.0 expected in the picture
    // text.
    QTest::mouseClick(box->leftBoundButton(), Qt::LeftButton);
    turn(f, panel, "ptz_right", [] { return pan() > 30; });
    // turn() has waited for the camera to stop, so this is the same pan that the next click marks
    // as right bound. A pan of 34 would give the text "Line scan 0.0 to 34.0".
    const double right = pan();
    QTest::mouseClick(box->rightBoundButton(), Qt::LeftButton);
    QTest::mouseClick(box->startButton(), Qt::LeftButton);

    QTRY_VERIFY(LogicMdlTest::pictureLines(handle).contains(
        QStringLiteral("Line scan 0.0 to %1").arg(right, 0, 'f', 1)));
    // The order of these two waits matters. The scan begins at the right bound, where the second
    // condition already holds; only after a move away does it prove a return. With a bound of 32
    // the pan must drop below 22 and then rise above 27.
    QTRY_VERIFY(pan() < right - 10);
    QTRY_VERIFY(pan() > right - 5);
    QTest::mouseClick(box->stopButton(), Qt::LeftButton);
    QTRY_VERIFY(LogicMdlTest::pictureLines(handle).size() == 1);
    const double stopped = pan();
    const int frames = LogicMdlTest::paintedFrames(handle);
    // Waiting for four more painted frames gives a camera that was still sweeping time to move, so
    // the equal pan afterwards means something.
    QTRY_VERIFY(LogicMdlTest::paintedFrames(handle) >= frames + 4);
    QCOMPARE(pan(), stopped);
}

// A track is stored when its recording starts and the camera gets its store
// number; running replays it, a new name stays with its number, and a delete
// removes it from both.
void tst_LineScanTracks::trackRecordRunRenameDelete()
{
    const int handle = f.play(1);
    QVERIFY(handle);
    PtzOperateWidget panel;
    panel.presetPointMsgSlot(PtzFixture::channelKey(1));
    TrackLocusWidget *box = panel.trackBox();

    // The row, the store entry and the command are checked right after the click, while the
    // picture and the camera's track list are polled because the camera acts on its own time.
    QTest::mouseClick(box->recordStartButton(), Qt::LeftButton);
    QVERIFY(box->isRecording());
    QVERIFY(box->recordStartButton()->isHidden());
    QCOMPARE(rowNames(box), QStringList{QStringLiteral("locus 1 #1")});
    QCOMPARE(storedTracks(), QStringList{QStringLiteral("1 locus 1 1")});
    QCOMPARE(PtzFixture::sentArgs(LM_PTZ_LOCUS), QStringList{QStringLiteral("61/0/0/1")});
    QCOMPARE(sentName(0), QStringLiteral("locus 1"));
    QTRY_VERIFY(LogicMdlTest::pictureLines(handle).contains(QStringLiteral("Recording track 1")));
    // The turn is made while recording, so the track holds a movement that the replay further down
    // can be recognised by.
    turn(f, panel, "ptz_right", [] { return pan() > 20; });
    QTest::mouseClick(box->recordStopButton(), Qt::LeftButton);
    QVERIFY(!box->isRecording());
    QCOMPARE(PtzFixture::sentArgs(LM_PTZ_LOCUS).last(), QStringLiteral("61/0/1/1"));
    QTRY_COMPARE(LogicMdlTest::ptzTracks(QStringLiteral("12"), 0), QList<int>{1});

    // Setting the item's text acts as a rename typed in the table: the store changes at once, and
    // the row keeps id 1.
    box->table()->item(0, 0)->setText(QStringLiteral("Gate sweep"));
    QCOMPARE(storedTracks(), QStringList{QStringLiteral("1 Gate sweep 1")});
    QCOMPARE(box->rowWidget(0)->locus().id, 1);

    LogicMdlTest::clearCommandLog();
    LocusOperatorWidget *row = box->rowWidget(0);
    QTest::mouseClick(row->runButton(), Qt::LeftButton);
    QVERIFY(row->runButton()->isHidden());
    QCOMPARE(PtzFixture::sentArgs(LM_PTZ_LOCUS), QStringList{QStringLiteral("62/0/0/1")});
    QCOMPARE(sentName(0), QStringLiteral("Gate sweep"));
    QTRY_VERIFY(LogicMdlTest::pictureLines(handle).contains(QStringLiteral("Track 1 running")));
    // The replay starts where the recording started and turns right again.
    QTRY_VERIFY(pan() < 5);
    QTRY_VERIFY(pan() > 15);
    QTest::mouseClick(row->stopButton(), Qt::LeftButton);
    QCOMPARE(PtzFixture::sentArgs(LM_PTZ_LOCUS).last(), QStringLiteral("62/0/1/1"));
    QTRY_VERIFY(!LogicMdlTest::pictureLines(handle).contains(QStringLiteral("Track 1 running")));

    QTest::mouseClick(row->deleteButton(), Qt::LeftButton);
    QCOMPARE(PtzFixture::sentArgs(LM_PTZ_LOCUS).last(), QStringLiteral("63/0/0/1"));
    QCOMPARE(box->table()->rowCount(), 0);
    QVERIFY(storedTracks().isEmpty());
    QTRY_VERIFY(LogicMdlTest::ptzTracks(QStringLiteral("12"), 0).isEmpty());

    // Numbers are not given twice.
    QTest::mouseClick(box->recordStartButton(), Qt::LeftButton);
    QTest::mouseClick(box->recordStopButton(), Qt::LeftButton);
    // The default name begins again at "locus 1" because the table is empty, while the id goes on
    // to 2. Names can therefore repeat; the id is what ties a row to the camera's track.
    QCOMPARE(storedTracks(), QStringList{QStringLiteral("2 locus 1 1")});
    QTRY_COMPARE(LogicMdlTest::ptzTracks(QStringLiteral("12"), 0), QList<int>{2});
}

// Another page stores a track while this one records: each camera channel
// keeps the number its row has in the store.
void tst_LineScanTracks::anotherPanelStoringMeanwhileKeepsTheNumbers()
{
    PtzOperateWidget page1, page2;
    page1.presetPointMsgSlot(PtzFixture::channelKey(1));
    page2.presetPointMsgSlot(PtzFixture::channelKey(2));
    QTest::mouseClick(page1.trackBox()->recordStartButton(), Qt::LeftButton);
    // Page 2 stores its track while page 1 is still recording, so the newest id in the store is 2
    // when page 1 stops.
    QTest::mouseClick(page2.trackBox()->recordStartButton(), Qt::LeftButton);
    page2.trackBox()->table()->item(0, 0)->setText(QStringLiteral("Dock"));
    QTest::mouseClick(page2.trackBox()->recordStopButton(), Qt::LeftButton);
    // The renamed row is the one being recorded. Its new name reaches the store and goes out with
    // the stop command.
    page1.trackBox()->table()->item(0, 0)->setText(QStringLiteral("Gate"));
    QTest::mouseClick(page1.trackBox()->recordStopButton(), Qt::LeftButton);

    QCOMPARE(storedTracks(), (QStringList{QStringLiteral("1 Gate 1"), QStringLiteral("2 Dock 2")}));
    // Page 1 stops last and must still send its own number 1, not the newest number 2. The second
    // field keeps the ways apart: 0 for way 1, 1 for way 2.
    QCOMPARE(PtzFixture::sentArgs(LM_PTZ_LOCUS),
             (QStringList{QStringLiteral("61/0/0/1"), QStringLiteral("61/1/0/2"), QStringLiteral("61/1/1/2"),
                          QStringLiteral("61/0/1/1")}));
    QCOMPARE(sentName(3), QStringLiteral("Gate"));
    QTRY_COMPARE(LogicMdlTest::ptzTracks(QStringLiteral("12"), 0), QList<int>{1});
    QTRY_COMPARE(LogicMdlTest::ptzTracks(QStringLiteral("12"), 1), QList<int>{2});
    QCOMPARE(rowNames(page1.trackBox()), QStringList{QStringLiteral("Gate #1")});
}

// Following another window ends a recording under the old channel and stops
// every listed track of it, running or not.
void tst_LineScanTracks::followingAnotherChannelStopsWhatRuns()
{
    PtzOperateWidget panel;
    panel.presetPointMsgSlot(PtzFixture::channelKey(1));
    TrackLocusWidget *box = panel.trackBox();
    QTest::mouseClick(box->recordStartButton(), Qt::LeftButton);
    QTest::mouseClick(box->recordStopButton(), Qt::LeftButton);
    QTest::mouseClick(box->rowWidget(0)->runButton(), Qt::LeftButton);
    // Track 1 is running and track 2 is recording from here on, so the channel change has both
    // kinds of activity to end.
    QTest::mouseClick(box->recordStartButton(), Qt::LeftButton);
    LogicMdlTest::clearCommandLog();

    panel.presetPointMsgSlot(PtzFixture::channelKey(2));
    // The recording is ended first, then each row gets a stop, even track 2, which was never run.
    // All three carry channel index 0, so they have to be sent with the old channel and not with
    // the newly followed way 2.
    QCOMPARE(PtzFixture::sentArgs(LM_PTZ_LOCUS),
             (QStringList{QStringLiteral("61/0/1/2"), QStringLiteral("62/0/1/1"), QStringLiteral("62/0/1/2")}));
    QVERIFY(!box->isRecording());
    QCOMPARE(box->table()->rowCount(), 0);
    // A recording ended by a channel change is kept as a track, whereas one cut off by the panel's
    // destruction is deleted.
    QCOMPARE(storedTracks(), (QStringList{QStringLiteral("1 locus 1 1"), QStringLiteral("2 locus 2 1")}));

    panel.presetPointMsgSlot(PtzFixture::channelKey(1));
    QCOMPARE(rowNames(box), (QStringList{QStringLiteral("locus 1 #1"), QStringLiteral("locus 2 #2")}));
    QVERIFY(!box->rowWidget(0)->runButton()->isHidden());
}

// A recording still under way when its panel goes is dropped from the camera
// and from the store.
void tst_LineScanTracks::abandonedRecordingLeavesNoTrack()
{
    {
        // The inner block ends the panel's life while it records; its destruction is the step
        // under test.
        PtzOperateWidget panel;
        panel.presetPointMsgSlot(PtzFixture::channelKey(1));
        QTest::mouseClick(panel.trackBox()->recordStartButton(), Qt::LeftButton);
        QCOMPARE(storedTracks().size(), 1);
    }
    QVERIFY(storedTracks().isEmpty());
    // The camera is told to stop recording before it is told to delete, both for number 1, the id
    // that the start had stored.
    QCOMPARE(PtzFixture::sentArgs(LM_PTZ_LOCUS),
             (QStringList{QStringLiteral("61/0/0/1"), QStringLiteral("61/0/1/1"), QStringLiteral("63/0/0/1")}));
    // An empty track list would also be seen before the camera had handled the start, so all three
    // commands are waited for first.
    QVERIFY(LogicMdlTest::waitForCommands(3, 1000, LM_PTZ_LOCUS));
    QTRY_VERIFY(LogicMdlTest::ptzTracks(QStringLiteral("12"), 0).isEmpty());
}

// Recording needs a channel; tracks need no playing stream; while recording,
// deletes and renames are ignored.
void tst_LineScanTracks::refusedTrackActions()
{
    PtzOperateWidget panel;
    TrackLocusWidget *box = panel.trackBox();
    {
        MessageBoxRecorder answers;
        QTest::mouseClick(box->recordStartButton(), Qt::LeftButton);
        QCOMPARE(answers.texts, QStringList{QStringLiteral("no ptz selected!")});
        QVERIFY(!box->isRecording());
    }
    panel.presetPointMsgSlot(PtzFixture::channelKey(3));
    QTest::mouseClick(box->recordStartButton(), Qt::LeftButton);
    QTest::mouseClick(box->recordStopButton(), Qt::LeftButton);
    // Row 0 now holds the finished track 1, while track 2 is being recorded in a second row. The
    // delete and the rename below aim at row 0.
    QTest::mouseClick(box->recordStartButton(), Qt::LeftButton);
    QTest::mouseClick(box->rowWidget(0)->deleteButton(), Qt::LeftButton);
    box->table()->item(0, 0)->setText(QStringLiteral("Renamed"));
    QCOMPARE(box->table()->rowCount(), 2);
    // Row 0 keeps its stored name because it is not the track being recorded; a name typed on the
    // recorded row itself is stored, as the test with two pages shows.
    QCOMPARE(storedTracks(), (QStringList{QStringLiteral("1 locus 1 3"), QStringLiteral("2 locus 2 3")}));
    QTest::mouseClick(box->recordStopButton(), Qt::LeftButton);
    // Way 3 is channel index 2. Only the two recordings' starts and stops appear; a delete that
    // got through would have added a command 63.
    QCOMPARE(PtzFixture::sentArgs(LM_PTZ_LOCUS),
             (QStringList{QStringLiteral("61/2/0/1"), QStringLiteral("61/2/1/1"), QStringLiteral("61/2/0/2"),
                          QStringLiteral("61/2/1/2")}));
}

TAVREX_TEST_MAIN(tst_LineScanTracks)
#include "tst_linescantracks.moc"
