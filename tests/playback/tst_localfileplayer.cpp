// The local file player: the video pop-up's file page plays a recording the
// stand-in downloaded, through its control bar: the file's type and channel
// read from its trailer and name, its total time and position from the
// module, speeds, pause and frame steps, sound, the end of the file (516), a
// saved copy, and the pop-up's close button. The stand-in's play clock is
// frozen and moved on by hand.

#include "DownloadFinishedWidget.h"
#include "DownloadFixture.h"
#include "DownloadProgressDialog.h"
#include "FileChooserAnswer.h"
#include "LocalFileIdentity.h"
#include "LogicMdlCode.h"
#include "MessageBoxRecorder.h"
#include "PlayCtrlBar.h"
#include "PlayFileVideoWidget.h"
#include "PushButton.h"
#include "VideoDisplayWidget.h"
#include "VideoProbe.h"
#include "WorkThread.h"
#include "TestMain.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace LogicMdlTest;

namespace {

constexpr int kLocalFile = 2;
const QDateTime kPlayerEight(QDate(2024, 1, 1), QTime(8, 0, 0));
constexpr int kSeconds = 120;

void writeMediaFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class tst_LocalFilePlayer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void fileTypeFromTheTrailer_data();
    void fileTypeFromTheTrailer();
    void channelFromTheName_data();
    void channelFromTheName();
    void previousTypeStaysWithoutColon();
    void copyTargetKeepsTheChosenName_data();
    void copyTargetKeepsTheChosenName();

    void downloadedFilePlaysToItsEnd();
    void controlsActOnTheOpenFile();
    void playAgainDoesNotReopen();
    void stopWithNothingOpen();
    void soundOfTheNamedChannel();
    void missingFileIsReported();
    void savedCopyKeepsTheChannelPrefix();
    void popupPagesAndCloseButton();
    void downloadedPagePlaysAndHidesThePlayer();

private:
    PlayFileVideoWidget *file() const { return m_popup->filePage(); }
    int handle() const { return file()->videoHandle(); }
    void openPopup(const QString &path);

    DownloadFixture d;
    QString m_recording;
    std::unique_ptr<VideoDisplayWidget> m_popup;
};

void tst_LocalFilePlayer::initTestCase()
{
    d.start();
    CCommon::instance()->StartNoticePump();
    resetDownloadPace();
    setDownloadsHeld(true);
    m_recording = d.downloadFile(1, kPlayerEight, kSeconds);
    QVERIFY(QFileInfo::exists(m_recording));
    resetDownloadPace();
}

void tst_LocalFilePlayer::cleanupTestCase()
{
    d.stop();
}

void tst_LocalFilePlayer::init()
{
    resetScripts();
    setPlayClockFrozen(true);
    clearDirectCallLog();
    m_popup = std::make_unique<VideoDisplayWidget>();
}

void tst_LocalFilePlayer::cleanup()
{
    if (m_popup)
        file()->onClickedStop();
    m_popup.reset();
    resetPlayClock();
}

void tst_LocalFilePlayer::openPopup(const QString &path)
{
    m_popup->setDisplayType(2);
    m_popup->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_popup.get()));
    m_popup->playLocalFile(path);
}

// The type is the number after the first ":" of the last 16 bytes, up to
// the first NUL; without ":" the previous type stays.
void tst_LocalFilePlayer::fileTypeFromTheTrailer_data()
{
    QTest::addColumn<QByteArray>("trailer");
    QTest::addColumn<int>("type");

    QTest::newRow("module's trailer") << QByteArray("RECTYPE:1\0\0\0\0\0\0\0", 16) << 1;
    QTest::newRow("second colon") << QByteArray("A:12:7") << 0;
    QTest::newRow("digits only") << QByteArray("A:12") << 12;
    QTest::newRow("not a number") << QByteArray("TYPE:x") << 0;
    QTest::newRow("colon after the NUL") << QByteArray("TYPE\0:5", 7) << 9;
    QTest::newRow("no colon") << QByteArray("RECTYPE1") << 9;
    QTest::newRow("empty") << QByteArray() << 9;
}

void tst_LocalFilePlayer::fileTypeFromTheTrailer()
{
    QFETCH(QByteArray, trailer);
    QFETCH(int, type);
    QCOMPARE(LocalFileIdentity::fileType(trailer, 9), type);
}

void tst_LocalFilePlayer::channelFromTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("devId");
    QTest::addColumn<int>("channel");

    QTest::newRow("downloaded file") << "12_0_20240101080000_20240101090000" << 12 << 1;
    QTest::newRow("saved copy") << "21_5_my clip" << 21 << 6;
    QTest::newRow("one separator") << "7_3" << 7 << 4;
    QTest::newRow("no separator, a number") << "15" << 15 << 16;
    QTest::newRow("no separator, not a number") << "clip" << 0 << 1;
    QTest::newRow("words") << "door_cam_1" << 0 << 1;
}

void tst_LocalFilePlayer::channelFromTheName()
{
    QFETCH(QString, name);
    QFETCH(int, devId);
    QFETCH(int, channel);
    int dev = -1, ch = -1;
    LocalFileIdentity::channelOf(name, &dev, &ch);
    QCOMPARE(dev, devId);
    QCOMPARE(ch, channel);
}

// The copy's name is built once from the folder and name the operator chose:
// filled in one arg() after another, a "%3" in the folder took the channel
// and the name landed elsewhere.
void tst_LocalFilePlayer::copyTargetKeepsTheChosenName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("target");
    QTest::newRow("plain") << "/tmp/clips/door.mp4" << "/tmp/clips/12_5_door.mp4";
    QTest::newRow("no suffix") << "/tmp/clips/door" << "/tmp/clips/12_5_door.dav";
    QTest::newRow("%3 in the folder") << "/tmp/%3 clips/door.mp4" << "/tmp/%3 clips/12_5_door.mp4";
    QTest::newRow("%1 and %5 in the name") << "/tmp/clips/%1 door %5.mp4" << "/tmp/clips/12_5_%1 door %5.mp4";
    QTest::newRow("%4 in the suffix") << "/tmp/clips/door.%4" << "/tmp/clips/12_5_door.%4";
}

void tst_LocalFilePlayer::copyTargetKeepsTheChosenName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, target);
    QCOMPARE(LocalFileIdentity::copyTarget(chosen, QStringLiteral("12"), 5, QStringLiteral("dav")), target);
}

// A page's first file without ":" in its trailer opens with type 0; a later
// one keeps the type of the file before it. A file shorter than a trailer
// has none.
void tst_LocalFilePlayer::previousTypeStaysWithoutColon()
{
    const QString plain = QDir(d.downloadFolder).filePath(QStringLiteral("30_1_plain.dav"));
    writeMediaFile(plain, QByteArray(64, 'x'));
    const QString shortFile = QDir(d.downloadFolder).filePath(QStringLiteral("short.dav"));
    writeMediaFile(shortFile, QByteArray("T:4"));
    PlayFileVideoWidget page;
    page.setFilePath(plain);
    QCOMPARE(page.fileType(), 0);
    QCOMPARE(page.deviceId(), 30);
    QCOMPARE(page.channel(), 2);
    page.setFilePath(m_recording);
    QCOMPARE(page.fileType(), 1);
    page.setFilePath(plain);
    QCOMPARE(page.fileType(), 1);
    page.setFilePath(shortFile);
    QCOMPARE(page.fileType(), 1);
}

// The downloaded file opens with its type, reports its total time, moves on
// with the play clock, shows the moving test picture, and at its end the
// module's 516 stops it and the bar shows play again.
void tst_LocalFilePlayer::downloadedFilePlaysToItsEnd()
{
    openPopup(m_recording);
    QCOMPARE(directCalls(QStringLiteral("LocalPlayOpenFile"), handle(), 1), 1);
    CCommon *common = CCommon::instance();
    QCOMPARE(common->LocalPlayGetTotalTime(handle()), kSeconds);
    QCOMPARE(common->LocalPlayGetPlayedTime(handle()), 0);
    QVERIFY(file()->controlBar()->showsPause());
    QTRY_VERIFY(notBlank(file()->videoArea()));
    QVERIFY(videoMoves(file()->videoArea()));

    QVERIFY(advancePlayClock(30));
    QCOMPARE(common->LocalPlayGetPlayedTime(handle()), 30);
    QCOMPARE(common->LocalPlayGetPos(handle()), 0.25);

    clearDeliveryLog();
    QVERIFY(advancePlayClock(kSeconds));
    QVERIFY(DownloadFixture::pumpDelivered(LM_PLAYBACK_END, 1));
    QCOMPARE(directCalls(QStringLiteral("LocalPlayStop"), handle()), 1);
    QCOMPARE(windowState(kLocalFile, handle()).open, 0);
    QVERIFY(!file()->controlBar()->showsPause());
}

// Faster and slower show the module's speed on the label; pause holds a
// picture of the video; a frame step holds one too and reads normal speed; play
// resumes at normal speed.
void tst_LocalFilePlayer::controlsActOnTheOpenFile()
{
    openPopup(m_recording);
    PlayCtrlBar *bar = file()->controlBar();
    QTest::mouseClick(bar->fasterButton(), Qt::LeftButton);
    QTest::mouseClick(bar->fasterButton(), Qt::LeftButton);
    QCOMPARE(windowState(kLocalFile, handle()).speed, 75);
    QCOMPARE(bar->speedLabel()->text(), QStringLiteral("3x"));
    QTest::mouseClick(bar->slowerButton(), Qt::LeftButton);
    QTest::mouseClick(bar->slowerButton(), Qt::LeftButton);
    QTest::mouseClick(bar->slowerButton(), Qt::LeftButton);
    QCOMPARE(bar->speedLabel()->text(), QStringLiteral("1/2x"));

    QTest::mouseClick(bar->pauseButton(), Qt::LeftButton);
    QCOMPARE(windowState(kLocalFile, handle()).paused, 1);
    QVERIFY(!file()->heldPicture().isNull());
    QVERIFY(advancePlayClock(10));
    QCOMPARE(CCommon::instance()->LocalPlayGetPlayedTime(handle()), 0);

    QTest::mouseClick(bar->stepButton(), Qt::LeftButton);
    QCOMPARE(directCalls(QStringLiteral("LocalPlayStepFrame"), handle(), 0), 1);
    QCOMPARE(bar->speedLabel()->text(), QStringLiteral("1x"));

    QTest::mouseClick(bar->playButton(), Qt::LeftButton);
    const State s = windowState(kLocalFile, handle());
    QCOMPARE(s.paused, 0);
    QCOMPARE(s.offSpeed, 0);
    QCOMPARE(bar->speedLabel()->text(), QStringLiteral("1x"));
    // The held picture turned grey.
    const QImage held = file()->heldPicture().toImage();
    QCOMPARE(held.pixelColor(held.width() / 2, held.height() / 2), QColor(QStringLiteral("#606060")));
    // Stepping back is reached only by calling the page.
    file()->onClickedBack();
    QCOMPARE(directCalls(QStringLiteral("LocalPlayStepFrame"), handle(), 1), 1);
}

// A file still open on the window goes on: play, or a new file while it is
// open, resumes it at normal speed without opening anything.
void tst_LocalFilePlayer::playAgainDoesNotReopen()
{
    openPopup(m_recording);
    QTest::mouseClick(file()->controlBar()->pauseButton(), Qt::LeftButton);
    CCommon::instance()->LocalPlayFast(handle());
    const QString other = QDir(d.downloadFolder).filePath(QStringLiteral("21_3_other.dav"));
    QVERIFY(QFile::copy(m_recording, other));
    m_popup->playLocalFile(other);
    QCOMPARE(directCalls(QStringLiteral("LocalPlayOpenFile")), 1);
    const State s = windowState(kLocalFile, handle());
    QCOMPARE(s.open, 1);
    QCOMPARE(s.paused, 0);
    QCOMPARE(s.offSpeed, 0);
}

// Stop with nothing open makes no stop call, yet the label reads "1x" and the
// pop-up learns that nothing plays; the volume then only resets the bar.
void tst_LocalFilePlayer::stopWithNothingOpen()
{
    file()->setFilePath(m_recording);
    QSignalSpy closed(file(), &PlayFileVideoWidget::signalClosePlayingOk);
    file()->controlBar()->onSlotSpeedValue(75);
    file()->onClickedStop();
    QCOMPARE(directCalls(QStringLiteral("LocalPlayStop")), 0);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(file()->controlBar()->speedLabel()->text(), QStringLiteral("1x"));

    file()->controlBar()->volumeSlider()->setValue(40);
    QCOMPARE(directCalls(QStringLiteral("OpenSound")), 0);
    QCOMPARE(file()->controlBar()->volumeSlider()->value(), 0);
    QVERIFY(!file()->controlBar()->showsPause());
}

// The volume opens the sound of the device and channel the file's name
// gives, once; stop closes it.
void tst_LocalFilePlayer::soundOfTheNamedChannel()
{
    openPopup(m_recording);
    PlayCtrlBar *bar = file()->controlBar();
    bar->volumeSlider()->setValue(40);
    bar->volumeSlider()->setValue(60);
    QCOMPARE(directCalls(QStringLiteral("OpenSound")), 1);
    const QList<DirectCallEntry> calls = directCallLog();
    for (const DirectCallEntry &e : calls) {
        if (e.operation == QLatin1String("OpenSound")) {
            QCOMPARE(e.devId, QStringLiteral("21"));
            QCOMPARE(e.args.first(), qint64(0));   // the module's 0-based channel
        }
    }
    QCOMPARE(directCalls(QStringLiteral("SetVolume")), 2);
    file()->onClickedStop();
    QCOMPARE(directCalls(QStringLiteral("CloseSound")), 1);
}

void tst_LocalFilePlayer::missingFileIsReported()
{
    MessageBoxRecorder boxes;
    m_popup->setDisplayType(2);
    m_popup->playLocalFile(QDir(d.downloadFolder).filePath(QStringLiteral("gone.dav")));
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("File is not exists!")});
    QCOMPARE(directCalls(QStringLiteral("LocalPlayOpenFile")), 0);
    QVERIFY(!file()->controlBar()->showsPause());
    file()->onClickedSaveAs();
    QCOMPARE(boxes.texts.size(), 2);
}

// A saved copy lands where the operator chose, its name prefixed with the
// device and the 0-based channel; a cancelled choice copies nothing.
void tst_LocalFilePlayer::savedCopyKeepsTheChannelPrefix()
{
    file()->setFilePath(m_recording);
    const QString folder = QDir::current().absoluteFilePath(QStringLiteral("copies"));
    QVERIFY(QDir().mkpath(folder));
    {
        FileChooserAnswer none{QString()};
        file()->onClickedSaveAs();
        QCOMPARE(none.requests.size(), 1);
        QCOMPARE(none.requests.first().caption, QStringLiteral("Save video"));
        QCOMPARE(none.requests.first().filter, QStringLiteral("Save Video Files (*.dav)"));
        QVERIFY(QDir(folder).isEmpty());
    }
    FileChooserAnswer chosen(QDir(folder).filePath(QStringLiteral("gate.dav")));
    QSignalSpy finished(file()->copyDialog()->worker(), &WorkThread::finishedCopy);
    file()->onClickedSaveAs();
    QVERIFY(finished.wait(5000));
    const QString copy = QDir(folder).filePath(QStringLiteral("21_0_gate.dav"));
    QCOMPARE(QFileInfo(copy).size(), QFileInfo(m_recording).size());
}

// The pop-up shows the page its user picks; its close button stops what the
// file page plays, hides it, and it no longer counts as playing.
void tst_LocalFilePlayer::popupPagesAndCloseButton()
{
    m_popup->setDisplayType(1);
    QCOMPARE(m_popup->currentPage(), 1);
    m_popup->setDisplayType(7);
    QCOMPARE(m_popup->currentPage(), 0);
    QVERIFY(m_popup->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(m_popup->windowModality(), Qt::ApplicationModal);

    openPopup(m_recording);
    QCOMPARE(m_popup->currentPage(), 2);
    QVERIFY(m_popup->isPlaying());
    QTest::mouseClick(m_popup->closeButton(), Qt::LeftButton);
    QVERIFY(!m_popup->isVisible());
    QVERIFY(!m_popup->isPlaying());
    QCOMPARE(directCalls(QStringLiteral("LocalPlayStop"), handle()), 1);
    QCOMPARE(windowState(kLocalFile, handle()).open, 0);
}

// Play on a downloaded row shows the player playing the file; pressed again
// it plays the file once more and hides the player. A row whose file is gone
// is reported and opens nothing.
void tst_LocalFilePlayer::downloadedPagePlaysAndHidesThePlayer()
{
    SqlLogDatabase::instance()->clearAll();
    DownloadDBInfo row;
    qstrncpy(row.name, QFileInfo(m_recording).completeBaseName().toLatin1().constData(), sizeof row.name);
    row.devid = DownloadFixture::kRecorder;
    row.chanid = 1;
    row.start = int(kPlayerEight.toSecsSinceEpoch());
    row.stop = row.start + kSeconds;
    row.pos = 100;
    SqlLogDatabase::instance()->insertDownload(row);
    DownloadDBInfo gone = row;
    qstrncpy(gone.name, "21_1_gone", sizeof gone.name);
    gone.chanid = 2;
    SqlLogDatabase::instance()->insertDownload(gone);

    DownloadFinishedWidget page;
    page.resize(640, 440);
    page.reload();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    VideoDisplayWidget *player = page.player();
    auto playButton = [&page](int r) {
        return page.table()->cellWidget(r, 4)->findChildren<PushButton *>().first();
    };
    QTest::mouseClick(playButton(0), Qt::LeftButton);
    QTRY_VERIFY(player->isVisible());
    QCOMPARE(player->currentPage(), 2);
    const int hWnd = player->filePage()->videoHandle();
    QCOMPARE(windowState(kLocalFile, hWnd).open, 1);
    QTest::mouseClick(playButton(0), Qt::LeftButton);
    QTRY_VERIFY(!player->isVisible());

    MessageBoxRecorder boxes;
    QTest::mouseClick(playButton(1), Qt::LeftButton);
    QTRY_COMPARE(boxes.texts, QStringList{QStringLiteral("File is not exists!")});
    QVERIFY(!player->isVisible());
    player->filePage()->onClickedStop();
}

TAVREX_TEST_MAIN(tst_LocalFilePlayer)
#include "tst_localfileplayer.moc"
