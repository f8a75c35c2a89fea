// The local record tab: the form's checks and the condition it hands on, the
// files of one channel listed from the recording, download and snapshot
// folders by their creation time, and saving a copy that becomes a kept clip.

#include "DeviceTree.h"
#include "DownloadFixture.h"
#include "DownloadProgressDialog.h"
#include "FileChooser.h"
#include "FileCreationTime.h"
#include "LogicMdlCode.h"
#include "LocalInfoWidget.h"
#include "LocalTableWidget.h"
#include "LocalVideoWidget.h"
#include "MessageBoxRecorder.h"
#include "PushButton.h"
#include "RecordSearchCond.h"
#include "StoreText.h"
#include "TreeNodeData.h"
#include "VideoKeepToWidget.h"
#include "WorkThread.h"
#include "TestMain.h"

#include <QDateTimeEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
// Names and texts made by hand in the tests repeat this channel as the literal 2 in "21_2_" and as
// 3 in "Archive-3", so a new value here means changing those too.
constexpr int kChannel = 3;   // 1-based; files carry "21_2_"
} // namespace

// Each test works on a fresh form and a fresh list over emptied folders, while the download
// fixture runs on through all of them. Most tests hand a condition or a list of paths straight to
// the list; form and list are joined only where the path between them is under test.
class tst_LocalRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // QtTest runs a slot ending in "_data" first and then calls the slot without that ending once
    // for each row it added, with init() and cleanup() around each row.
    void formChecksItsFields_data();
    void formChecksItsFields();
    void resetPanelReturnsToVideo();
    void videoSearchListsRecordingsThenDownloads();
    void pictureSearchListsSnapshotsOnly();
    void timeCellReadsTheNamesStamp_data();
    void timeCellReadsTheNamesStamp();
    void sameFolderTwiceListsTwice();
    void selectedByCreationTimeBoundsIncluded();
    void nothingFoundTellsTheOperator();
    void filesTheModuleWritesAreFoundUnderTheirChannel();
    void doubleClickShowsTheFile();
    void saveCopiesWithTheChannelPrefix_data();
    void saveCopiesWithTheChannelPrefix();
    void saveRefusals_data();
    void saveRefusals();
    void hiddenTabBuildsItsTreeWhenShown();

private:
    // Leaves the tree on the channel it finds, which is the selection the form's search then
    // reads.
    bool selectChannel(int devId, int channel);
    QString makeFile(const QString &folder, const QString &name, int bytes = 2048);
    QVariant condition(int kind, const QDateTime &from, const QDateTime &to) const;
    QStringList listedPaths() const;

    DownloadFixture d;
    std::unique_ptr<LocalVideoWidget> m_form;
    std::unique_ptr<LocalInfoWidget> m_list;
    // Both folders are absolute because the tests compare whole paths with those the list holds.
    // init() writes the video folder to the settings; the snapshot folder is not written there.
    QString m_video;
    QString m_capture;
};

void tst_LocalRecords::initTestCase()
{
    d.start();
    m_video = QDir::current().absoluteFilePath(QStringLiteral("video"));
    m_capture = QDir::current().absoluteFilePath(QStringLiteral("capture"));
}

void tst_LocalRecords::cleanupTestCase()
{
    FileChooser::setResponder(nullptr);
    d.stop();
}

void tst_LocalRecords::init()
{
    // Files are picked by creation time within an hour of now, so anything left by an earlier test
    // would be listed in the next one. The folders are therefore removed with their contents and
    // made again.
    for (const QString &folder : {m_video, m_capture, d.downloadFolder}) {
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
    }
    // Saving a copy adds a kept clip to the database; without this the count of one kept clip
    // would fail from the second data row on.
    SqlLogDatabase::instance()->clearAll();
    // Written again before each test, because sameFolderTwiceListsTwice() points this setting at
    // the download folder.
    QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
    config.setValue(QStringLiteral("FilePath/videofile"), m_video);
    config.sync();
    m_form = std::make_unique<LocalVideoWidget>();
    m_form->resize(230, 700);
    m_form->show();
    m_list = std::make_unique<LocalInfoWidget>();
    m_list->resize(800, 176);
    m_list->show();
    // Lets a finished copy refresh the form's kept-clip window. The opposite link, from the form's
    // save button to the list, is left out here and made by the one test that needs it.
    connect(m_list.get(), &LocalInfoWidget::signalRefreshKeepFileList, m_form.get(),
            &LocalVideoWidget::onSlotRefreshKeepList);
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void tst_LocalRecords::cleanup()
{
    // The responders capture locals of the test by reference, so none may stay set once the test
    // has returned. cleanup() also runs after a failed check, which leaves the test function
    // early.
    FileChooser::setResponder(nullptr);
    m_list.reset();
    m_form.reset();
}

// Walks the top rows and their direct children, no deeper, making each one current in turn because
// the node's data can be read only for the current row. The channel is compared 1-based. When
// nothing matches it returns false and the last row visited stays current, so callers must check
// the result.
bool tst_LocalRecords::selectChannel(int devId, int channel)
{
    DeviceTree *tree = m_form->orgTree();
    const QAbstractItemModel *rows = tree->model();
    for (int i = 0; i < rows->rowCount(); ++i) {
        const QModelIndex top = rows->index(i, 0);
        // Step -1 stands for the top row itself, so a match there is found before its children are
        // tried.
        for (int c = -1; c < rows->rowCount(top); ++c) {
            tree->setCurrentIndex(c < 0 ? top : rows->index(c, 0, top));
            const TreeNodeData node = tree->currentNodeData();
            if (node.nType == 1 && node.nDevId == devId && node.nWayNum == channel)
                return true;
        }
    }
    return false;
}

// Writes the given number of filler bytes plus a 16-byte trailer, so the default file is 2048 + 16
// = 2064 bytes long. The folder must exist already. The path is returned even if the file could
// not be opened, so a failure shows up later as a file not listed.
QString tst_LocalRecords::makeFile(const QString &folder, const QString &name, int bytes)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QByteArray(bytes, 'v'));
        file.write("          type:2");   // the 16-byte trailer
    }
    return path;
}

// Builds the same condition a valid form hands on, without going through the form: kind 1 searches
// video, 2 pictures. Times are cut to whole seconds, and fields not set here keep their defaults.
QVariant tst_LocalRecords::condition(int kind, const QDateTime &from, const QDateTime &to) const
{
    RecordSearchCond cond;
    cond.nDevId = DownloadFixture::kRecorder;
    cond.nChannel = kChannel;
    cond.tmStart = int32_t(from.toSecsSinceEpoch());
    cond.tmEnd = int32_t(to.toSecsSinceEpoch());
    cond.nReserved1 = 1;
    cond.nSearchKind = kind;
    return QVariant::fromValue(cond);
}

// Reads the full path stored behind the time cell, not the text shown, from the top row down;
// tests can so check order and duplicates as well as content.
QStringList tst_LocalRecords::listedPaths() const
{
    QStringList paths;
    for (int row = 0; row < m_list->table()->rowCount(); ++row)
        paths << m_list->table()->item(row, LocalTableWidget::TimeColumn)->data(Qt::UserRole).toString();
    return paths;
}

// The four refusals of the form, each with the edit to correct; a valid form
// hands on the channel, the span and the kind.
void tst_LocalRecords::formChecksItsFields_data()
{
    // An empty message marks a form that must pass; any other text is the one box expected, with
    // no search sent. Without a channel the tree is left as the form opened it.
    QTest::addColumn<bool>("channel");
    QTest::addColumn<QDateTime>("begin");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("message");

    const QDateTime nine(QDate(2024, 3, 1), QTime(9, 0));
    QTest::newRow("no channel") << false << nine << nine.addSecs(3600) << false << "Select channel,please!";
    QTest::newRow("begin equals end") << true << nine << nine << false
                                      << "End time must be greater than start time!";
    // The end is 08:59:59, one second before the beginning; together with the equal times above it
    // pins the rule that the end must be strictly later.
    QTest::newRow("end before begin") << true << nine << nine.addSecs(-1) << false
                                      << "End time must be greater than start time!";
    QTest::newRow("video") << true << nine << nine.addSecs(3600) << false << "";
    QTest::newRow("picture") << true << nine << nine.addSecs(60) << true << "";
}

void tst_LocalRecords::formChecksItsFields()
{
    QFETCH(bool, channel);
    QFETCH(QDateTime, begin);
    QFETCH(QDateTime, end);
    QFETCH(bool, picture);
    QFETCH(QString, message);
    if (channel)
        QVERIFY(selectChannel(DownloadFixture::kRecorder, kChannel));
    m_form->beginEdit()->setDateTime(begin);
    m_form->endEdit()->setDateTime(end);
    // The spy has to exist before the click. Video is the form's starting choice, so rows without
    // a picture click expect no signal and mode 0.
    QSignalSpy photo(m_form.get(), &LocalVideoWidget::signalShowPhotoModel);
    if (picture)
        QTest::mouseClick(m_form->pictureOption(), Qt::LeftButton);
    QCOMPARE(photo.count(), picture ? 1 : 0);
    QCOMPARE(m_form->isPhotoMode(), picture ? LocalVideoWidget::kPhotoMode : 0);

    MessageBoxRecorder boxes;
    // Despite its name this is a signal of the form; it carries the search condition.
    QSignalSpy search(m_form.get(), &LocalVideoWidget::onSignalSearchRecord);
    QTest::mouseClick(m_form->searchButton(), Qt::LeftButton);
    // A refused form sends nothing, so the test must end here: reading the first emission below
    // would fail on an empty spy.
    if (!message.isEmpty()) {
        QCOMPARE(boxes.texts, QStringList{message});
        QCOMPARE(search.count(), 0);
        return;
    }
    QVERIFY(boxes.texts.isEmpty());
    QCOMPARE(search.count(), 1);
    // First emission, first argument; the signal passes the condition wrapped in a QVariant, so
    // the struct is taken out of that in a second step.
    const RecordSearchCond cond = search.first().first().value<QVariant>().value<RecordSearchCond>();
    QCOMPARE(cond.nDevId, DownloadFixture::kRecorder);
    QCOMPARE(cond.nChannel, kChannel);
    QCOMPARE(qint64(cond.tmStart), begin.toSecsSinceEpoch());
    QCOMPARE(qint64(cond.tmEnd), end.toSecsSinceEpoch());
    QCOMPARE(cond.nSearchKind, picture ? 2 : 1);
    QCOMPARE(cond.nReserved1, 1);
    QCOMPARE(cond.nSearchMode, 0);
    QVERIFY(cond.channelList.isEmpty());
}

void tst_LocalRecords::resetPanelReturnsToVideo()
{
    // Option and begin time are first moved away from their defaults, otherwise a reset that did
    // nothing would pass.
    QTest::mouseClick(m_form->pictureOption(), Qt::LeftButton);
    m_form->beginEdit()->setDateTime(QDateTime(QDate(2020, 1, 1), QTime(5, 0)));
    QSignalSpy video(m_form.get(), &LocalVideoWidget::signalShowVideoModel);
    m_form->resetPanel();
    QCOMPARE(video.count(), 1);
    QVERIFY(m_form->videoOption()->isChecked());
    // The form's day follows the fixture's clock, not the computer's. The searches below use the
    // computer's time instead, because the file system stamps the files they look for.
    const QDate today = QDateTime::fromSecsSinceEpoch(DownloadFixture::now()).date();
    QCOMPARE(m_form->beginEdit()->dateTime(), QDateTime(today, QTime(0, 0)));
    QCOMPARE(m_form->endEdit()->dateTime(), QDateTime(today, QTime(23, 59, 59)));
    QVERIFY(!m_form->downButton()->isEnabled());
}

// Recordings first, then downloads, each folder by name without regard to
// case; other channels, other suffixes and links are left out; a capital
// ".DAV" is listed but reads as a picture.
void tst_LocalRecords::videoSearchListsRecordingsThenDownloads()
{
    // Made before the 09:00 file but expected after it, so the order must come from the names and
    // not from the time of creation.
    const QString b = makeFile(m_video, QStringLiteral("21_2_20240301100000_20240301101000.dav"), 5000);
    const QString a = makeFile(m_video, QStringLiteral("21_2_20240301090000_20240301091000.DAV"));
    makeFile(m_video, QStringLiteral("21_3_20240301090000_20240301091000.dav"));
    makeFile(m_video, QStringLiteral("21_2_20240301090000_20240301091000.jpg"));
    // This name contains "21_2_" but does not begin with it, so it catches a match that is not
    // tied to the start of the name.
    makeFile(m_video, QStringLiteral("121_2_20240301090000_20240301091000.dav"));
    QVERIFY(QFile::link(b, QDir(m_video).filePath(QStringLiteral("21_2_link.dav"))));
    const QString c = makeFile(d.downloadFolder, QStringLiteral("21_2_20240302080000_20240302081000.dav"));

    const QDateTime now = QDateTime::currentDateTime();
    MessageBoxRecorder boxes;
    m_list->searchLocalRecords(condition(1, now.addSecs(-3600), now.addSecs(3600)));
    QVERIFY(boxes.texts.isEmpty());
    QCOMPARE(listedPaths(), (QStringList{a, b, c}));

    QTableWidget *t = m_list->table();
    // Row 1 is the 10:00 recording; the index column counts from 1 and so shows 2.
    QCOMPARE(t->item(1, LocalTableWidget::IndexColumn)->text(), QStringLiteral("2"));
    QCOMPARE(t->item(1, LocalTableWidget::TimeColumn)->text(), QStringLiteral("2024-03-01 10:00:00"));
    QCOMPARE(t->item(1, LocalTableWidget::TypeColumn)->text(), QStringLiteral("Video"));
    // Row 0 is the file with the capital suffix.
    QCOMPARE(t->item(0, LocalTableWidget::TypeColumn)->text(), QStringLiteral("Picture"));
    QCOMPARE(t->item(1, LocalTableWidget::ChannelColumn)->text(), QStringLiteral("Archive-3"));
    QCOMPARE(t->item(1, LocalTableWidget::NameColumn)->text(), QStringLiteral("21_2_20240301100000_20240301101000"));
    // The size is in whole units of 1024 bytes, rounded down: 5000 bytes plus the 16 of the
    // trailer make 5016, shown as 4.
    QCOMPARE(t->item(1, LocalTableWidget::SizeColumn)->text(), QString::number(5016 / 1024));
    QCOMPARE(t->item(1, LocalTableWidget::TimeColumn)->textAlignment(), int(Qt::AlignCenter));
}

// A snapshot and a local recording of one channel, named by the module, are
// found by that channel's searches and by no other's: every file the client
// and the module write and search numbers the channel alike.
void tst_LocalRecords::filesTheModuleWritesAreFoundUnderTheirChannel()
{
    CCommon *c = CCommon::instance();
    // The module is given the 1-based channel for both calls, and the names it makes from it must
    // match the prefix the search builds from the same number.
    QCOMPARE(c->CapturePicture(kChannel, 0, 0, DownloadFixture::kRecorder, m_capture), 0);
    QCOMPARE(c->StartLocalRecord(kChannel, 0, DownloadFixture::kRecorder, m_video, 0, 0), 0);
    // The recording must be confirmed as started before the clock is moved on and the stop is
    // sent.
    QVERIFY(LogicMdlTest::waitForDeliveries(1, 5000, LM_LOCALREC_START));
    LogicMdlTest::advanceClock(5);
    c->StopLocalRecord(kChannel, 0, DownloadFixture::kRecorder, 1);
    QVERIFY(LogicMdlTest::waitForDeliveries(1, 5000, LM_LOCALREC_STOP));
    // Stop and snapshot must both have been delivered before the folders are read, or a file may
    // not be there yet.
    QVERIFY(LogicMdlTest::waitForDeliveries(1, 5000, LM_REALPLAY_SNAPSHOT));
    const QStringList pictures = QDir(m_capture).entryList({QStringLiteral("*.jpg")}, QDir::Files);
    const QStringList clips = QDir(m_video).entryList({QStringLiteral("*.dav")}, QDir::Files);
    QCOMPARE(pictures.size(), 1);
    QCOMPARE(clips.size(), 1);

    const QDateTime now = QDateTime::currentDateTime();
    // Runs one search for the given kind and 1-based channel and returns bare file names, since
    // the folder listings above hold names without a path.
    auto search = [&](int kind, int channel) {
        RecordSearchCond cond = condition(kind, now.addSecs(-3600), now.addSecs(3600)).value<RecordSearchCond>();
        cond.nChannel = channel;
        m_list->searchLocalRecords(QVariant::fromValue(cond));
        QStringList names;
        for (const QString &path : listedPaths())
            names << QFileInfo(path).fileName();
        return names;
    };
    MessageBoxRecorder boxes;
    QCOMPARE(search(2, kChannel), pictures);
    // A filled time cell shows that the name the module chose carries a stamp the list can read.
    QVERIFY2(!m_list->table()->item(0, LocalTableWidget::TimeColumn)->text().isEmpty(), qPrintable(pictures.first()));
    QCOMPARE(search(1, kChannel), clips);
    QVERIFY2(!m_list->table()->item(0, LocalTableWidget::TimeColumn)->text().isEmpty(), qPrintable(clips.first()));
    QVERIFY(boxes.texts.isEmpty());
    // Channels 2 and 4 sit on either side of the recorded one, so numbering that is off by one in
    // either direction would find the files here.
    for (int other : {kChannel - 1, kChannel + 1}) {
        QVERIFY(search(2, other).isEmpty());
        QVERIFY(search(1, other).isEmpty());
    }
    // Two channels times two kinds give four empty searches, each with its own box.
    QCOMPARE(boxes.texts.size(), 4);
    QCOMPARE(boxes.texts.first(), QStringLiteral("No find any local file!!!"));
}

void tst_LocalRecords::pictureSearchListsSnapshotsOnly()
{
    const QString png = makeFile(m_capture, QStringLiteral("21_2_20240301090000.png"));
    const QString bmp = makeFile(m_capture, QStringLiteral("21_2_20240301080000.bmp"));
    // A video suffix in the snapshot folder and, next, a picture in the recording folder: neither
    // may appear in a picture search.
    makeFile(m_capture, QStringLiteral("21_2_20240301070000.dav"));
    makeFile(m_video, QStringLiteral("21_2_20240301090000.jpg"));
    const QDateTime now = QDateTime::currentDateTime();
    m_list->searchLocalRecords(condition(2, now.addSecs(-3600), now.addSecs(3600)));
    QCOMPARE(listedPaths(), (QStringList{bmp, png}));
    // A name with one time only reads it to its end.
    QCOMPARE(m_list->table()->item(1, LocalTableWidget::TimeColumn)->text(), QStringLiteral("2024-03-01 09:00:00"));
}

// The time cell reads the first 14 digits of the name's third part: snapshot
// names carry milliseconds after the seconds and were listed without a time.
void tst_LocalRecords::timeCellReadsTheNamesStamp_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    // The stamp has 17 digits; the first 14 give 09:05:12 and the remaining 419 are dropped.
    QTest::newRow("snapshot with milliseconds") << 2 << "21_2_20240301090512419.jpg" << "2024-03-01 09:05:12";
    QTest::newRow("snapshot") << 2 << "21_2_20240301090512.jpg" << "2024-03-01 09:05:12";
    QTest::newRow("recording") << 1 << "21_2_20240301090512_20240301091000.dav" << "2024-03-01 09:05:12";
    QTest::newRow("recording with milliseconds") << 1 << "21_2_20240301090512007_20240301091000007.dav"
                                                 << "2024-03-01 09:05:12";
    // Thirteen digits, one short of a full stamp. The file is still listed; just its time cell
    // stays empty.
    QTest::newRow("stamp too short") << 2 << "21_2_2024030109051.jpg" << "";
    QTest::newRow("no stamp") << 2 << "21_2_hall.jpg" << "";
}

void tst_LocalRecords::timeCellReadsTheNamesStamp()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    // The file goes where a search of its kind looks: recordings for kind 1, snapshots for kind 2.
    const QString path = makeFile(kind == 1 ? m_video : m_capture, name);
    const QDateTime now = QDateTime::currentDateTime();
    m_list->searchLocalRecords(condition(kind, now.addSecs(-3600), now.addSecs(3600)));
    QCOMPARE(listedPaths(), QStringList{path});
    QCOMPARE(m_list->table()->item(0, LocalTableWidget::TimeColumn)->text(), shown);
}

void tst_LocalRecords::sameFolderTwiceListsTwice()
{
    // The list was built in init() while another folder was set, so the result expected here needs
    // the search to read the setting anew.
    QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
    config.setValue(QStringLiteral("FilePath/videofile"), d.downloadFolder);
    config.sync();
    const QString file = makeFile(d.downloadFolder, QStringLiteral("21_2_20240301090000_20240301091000.dav"));
    const QDateTime now = QDateTime::currentDateTime();
    m_list->searchLocalRecords(condition(1, now.addSecs(-3600), now.addSecs(3600)));
    // The folder is read once as the recording folder and once as the download folder, and the two
    // results are joined without removing duplicates.
    QCOMPARE(listedPaths(), (QStringList{file, file}));
}

// The file's creation, not the time its name gives, decides; a creation in
// the first or the last second of the range is in it.
void tst_LocalRecords::selectedByCreationTimeBoundsIncluded()
{
    const QString file = makeFile(m_video, QStringLiteral("21_2_20200101000000_20200101001000.dav"));
    const QDateTime created = fileCreationTime(file);
    QVERIFY(created.isValid());
    // Cuts off the fraction of a second. A file created at 12:00:05.700 gives 12:00:05 here, the
    // precision a search condition has.
    const QDateTime second = QDateTime::fromSecsSinceEpoch(created.toSecsSinceEpoch());
    const QString prefix = QStringLiteral("21_2_");
    QCOMPARE(LocalInfoWidget::listFiles(m_video, prefix, 1, second, second.addSecs(10)), QStringList{file});
    // The range ends at 12:00:05 in that example although the file was created 0.7 seconds later;
    // the whole last second must count as inside. Starting at 12:00:06, as in the next check,
    // leaves the file out.
    QCOMPARE(LocalInfoWidget::listFiles(m_video, prefix, 1, second.addSecs(-10), second), QStringList{file});
    QVERIFY(LocalInfoWidget::listFiles(m_video, prefix, 1, second.addSecs(1), second.addSecs(10)).isEmpty());
    // The ten minutes the name itself claims, in 2020, must find nothing.
    const QDateTime named(QDate(2020, 1, 1), QTime(0, 0));
    QVERIFY(LocalInfoWidget::listFiles(m_video, prefix, 1, named, named.addSecs(600)).isEmpty());
    // A folder that does not exist gives an empty list.
    QVERIFY(LocalInfoWidget::listFiles(QDir::current().filePath(QStringLiteral("none")), prefix, 1,
                                       second.addSecs(-10), second.addSecs(10)).isEmpty());
}

void tst_LocalRecords::nothingFoundTellsTheOperator()
{
    // Puts a row in the table first, so that the final row count of 0 proves an empty search
    // clears what was shown before.
    m_list->setFileList({makeFile(m_video, QStringLiteral("21_2_x.dav"))});
    MessageBoxRecorder boxes;
    const QDateTime past(QDate(2020, 1, 1), QTime(0, 0));
    m_list->searchLocalRecords(condition(1, past, past.addSecs(3600)));
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("No find any local file!!!")});
    QCOMPARE(m_list->table()->rowCount(), 0);
    // Any other kind lists nothing.
    boxes.texts.clear();
    // The span from 2020 to a minute from now covers the file's creation, so it is the kind alone
    // that keeps it out.
    m_list->searchLocalRecords(condition(3, past, QDateTime::currentDateTime().addSecs(60)));
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("No find any local file!!!")});
}

void tst_LocalRecords::doubleClickShowsTheFile()
{
    const QString file = makeFile(m_video, QStringLiteral("21_2_20240301090000_20240301091000.dav"));
    m_list->setFileList({file});
    QSignalSpy shown(m_list.get(), &LocalInfoWidget::signalShowSelectFileInfo);
    QTableWidget *t = m_list->table();
    const QRect cell = t->visualItemRect(t->item(0, LocalTableWidget::NameColumn));
    // The view accepts a double click only on a cell that was pressed before, hence the single
    // click first. Both go to the viewport because the cell's rectangle is in its coordinates.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.first().first().toString(), file);
    QCOMPARE(m_list->selectedFilePath(), file);
}

// The copy goes to the chosen folder under the chosen name, with the device
// and channel in front; it becomes a kept clip, which the kept-clip window
// lists at once.
void tst_LocalRecords::saveCopiesWithTheChannelPrefix_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("target");

    QTest::newRow("video") << "21_2_20240301090000_20240301091000.dav" << "out/clip.dav" << "Save video"
                           << "Save Video Files (*.dav)" << "out/21_2_clip.dav";
    // A name chosen without a suffix takes the source's: "out/clip" becomes "out/21_2_clip.dav".
    QTest::newRow("video without suffix") << "21_2_20240301090000_20240301091000.dav" << "out/clip"
                                          << "Save video" << "Save Video Files (*.dav)" << "out/21_2_clip.dav";
    QTest::newRow("picture") << "21_2_20240301090000.jpg" << "out/shot.jpg" << "Save picture"
                             << "Save Capture Files (*.jpg)" << "out/21_2_shot.jpg";
}

void tst_LocalRecords::saveCopiesWithTheChannelPrefix()
{
    QFETCH(QString, source);
    QFETCH(QString, chosen);
    QFETCH(QString, caption);
    QFETCH(QString, filter);
    QFETCH(QString, target);
    QVERIFY(QDir().mkpath(QStringLiteral("out")));
    // The picture row is put in the video folder as well; setFileList() takes paths directly, so
    // no search decides by folder here.
    const QString from = makeFile(m_video, source);
    m_list->setFileList({from});
    m_list->table()->setCurrentCell(0, LocalTableWidget::NameColumn);
    QList<FileChooser::Request> asked;
    // Answers in place of the file dialog and keeps each request, so caption, filter and number of
    // questions can be checked afterwards.
    FileChooser::setResponder([&](const FileChooser::Request &r) {
        asked << r;
        return QDir::current().absoluteFilePath(chosen);
    });
    QSignalSpy kept(m_list.get(), &LocalInfoWidget::signalRefreshKeepFileList);
    QTest::mouseClick(m_form->saveButton(), Qt::LeftButton);   // not connected: the page wires it
    QCOMPARE(asked.size(), 0);
    connect(m_form.get(), &LocalVideoWidget::onSignalSaveRecord, m_list.get(), &LocalInfoWidget::onSlotSaveRecord);
    QTest::mouseClick(m_form->saveButton(), Qt::LeftButton);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().caption, caption);
    QCOMPARE(asked.first().filter, filter);
    QVERIFY(asked.first().folder.startsWith(QStringLiteral("./")));
    // The copy is made on a worker thread, so the test keeps the event loop running until the list
    // reports it.
    QTRY_COMPARE(kept.count(), 1);
    QVERIFY(!m_list->copyDialog()->worker()->isRunning());
    const QString copy = QDir::current().absoluteFilePath(target);
    QVERIFY2(QFile::exists(copy), qPrintable(copy));
    QCOMPARE(QFileInfo(copy).size(), QFileInfo(from).size());

    // Reached through the connection made in init(): the list's refresh signal makes the form's
    // window load and show the new clip.
    QCOMPARE(m_form->keepWindow()->keptCount(), 1);
    QVERIFY(m_form->keepWindow()->isVisible());
    KeepDBInfo *rows = nullptr;
    int count = 0;
    // The call sets rows and count, and the records must be given back through releaseRecords().
    // The count is checked before the first row is read.
    SqlLogDatabase::instance()->selectKeeps(KeepDBInfo(), rows, count);
    QCOMPARE(count, 1);
    QCOMPARE(storeText(rows[0].path), copy);
    QCOMPARE(storeText(rows[0].name), QFileInfo(copy).fileName());
    SqlLogDatabase::releaseRecords(rows, count);
    m_form->keepWindow()->hide();
}

void tst_LocalRecords::saveRefusals_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("select");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("asked");

    // The last column is how often the file chooser may be asked; refusals that come before it
    // expect 0.
    QTest::newRow("no row") << "21_2_a.dav" << false << false << false << "Select a record,please!" << 0;
    QTest::newRow("file gone") << "21_2_a.dav" << true << true << false << "File is not exists!" << 0;
    // The capital suffix ends the save with neither a box nor a question.
    QTest::newRow("capital suffix") << "21_2_a.DAV" << true << false << false << "" << 0;
    QTest::newRow("cancelled") << "21_2_a.dav" << true << false << true << "" << 1;
}

void tst_LocalRecords::saveRefusals()
{
    QFETCH(QString, file);
    QFETCH(bool, select);
    QFETCH(bool, remove);
    QFETCH(bool, cancel);
    QFETCH(QString, message);
    QFETCH(int, asked);
    const QString path = makeFile(m_video, file);
    m_list->setFileList({path});
    if (select)
        m_list->table()->setCurrentCell(0, LocalTableWidget::NameColumn);
    // Removed after the list took the path, so the row is still there and selected while its file
    // is not.
    if (remove)
        QFile::remove(path);
    int questions = 0;
    FileChooser::setResponder([&](const FileChooser::Request &) {
        ++questions;
        // An empty path is the chooser's answer for a cancelled choice.
        return cancel ? QString() : QDir::current().absoluteFilePath(QStringLiteral("x.dav"));
    });
    MessageBoxRecorder boxes;
    m_list->onSlotDownloadRecord();
    QCOMPARE(boxes.texts, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(questions, asked);
    // In none of these cases may a copy begin, so its progress dialog stays hidden.
    QVERIFY(!m_list->copyDialog()->isVisible());
}

// The local tab is not the playback page's first: its organisation tree
// builds no rows while hidden, and all of them when shown.
void tst_LocalRecords::hiddenTabBuildsItsTreeWhenShown()
{
    // A form of its own is needed, since m_form was shown in init() and has its tree built
    // already.
    LocalVideoWidget hidden;
    hidden.resize(230, 700);
    QVERIFY(!hidden.orgTree()->isBuilt());
    QCOMPARE(hidden.orgTree()->model()->rowCount(), 0);
    hidden.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hidden));
    QVERIFY(hidden.orgTree()->isBuilt());
    QCOMPARE(hidden.orgTree()->model()->rowCount(), m_form->orgTree()->model()->rowCount());
    // Keeps the comparison above from passing with two empty trees.
    QVERIFY(hidden.orgTree()->model()->rowCount() > 0);
}

TAVREX_TEST_MAIN(tst_LocalRecords)
#include "tst_localrecords.moc"
