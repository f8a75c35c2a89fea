// The downloaded page: every row of table_download with its channel and
// outcome, Open showing the file's folder, and deleting rows with their
// files, one by one or after asking, all of them; only plain names inside
// the download folder are ever deleted.

#include "DownloadFinishedWidget.h"
#include "DownloadFixture.h"
#include "FinishedOperatorWidget.h"
#include "MessageBoxRecorder.h"
#include "PushButton.h"
#include "UrlCatcher.h"
#include "VideoDisplayWidget.h"
#include "ZMessageBox.h"
#include "TestMain.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QtTest>

#include <memory>

// Drives the page the way an operator would, while rows and files are put in place behind its
// back. A test calls addRow(), then reload() so that the page picks the rows up, and then clicks
// buttons and checks table, database and disk together. The fixture and the URL catcher last for
// the whole run, whereas init() gives each test an empty database, an empty folder and a new page.
class tst_DownloadedPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void rowsShowChannelAndOutcome_data();
    void rowsShowChannelAndOutcome();
    void cleanAllAsksFirst();
    void rowDeleteTakesItsFileOnly();
    void openShowsTheFolder();
    void withoutTheRightNothingIsDeleted();

private:
    // A row of table_download and, when file is set, its ".dav" file.
    QString addRow(int channel, int pos, const QByteArray &name, bool file = true);
    FinishedOperatorWidget *buttons(int row) const;

    DownloadFixture d;
    std::unique_ptr<DownloadFinishedWidget> m_page;
    UrlCatcher m_urls;
};

void tst_DownloadedPage::initTestCase()
{
    d.start();
    // Qt now passes file URLs to the "open" slot of m_urls, so the tests can read what would have
    // been shown and no file manager starts.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "open");
}

void tst_DownloadedPage::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    d.stop();
}

void tst_DownloadedPage::init()
{
    // Signing in again for every test keeps the reduced rights of
    // withoutTheRightNothingIsDeleted() from reaching another one.
    QVERIFY(DownloadFixture::signIn());
    SqlLogDatabase::instance()->clearAll();
    QDir(d.downloadFolder).removeRecursively();
    QVERIFY(QDir().mkpath(d.downloadFolder));
    // The catcher outlives each test, and openShowsTheFolder() counts its entries from zero.
    m_urls.opened.clear();
    m_page = std::make_unique<DownloadFinishedWidget>();
    m_page->resize(640, 440);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void tst_DownloadedPage::cleanup()
{
    // Without this the old page would still exist while the next init() builds its successor,
    // because make_unique runs before the assignment frees the old one.
    m_page.reset();
}

// Returns the path even when no file is written. The name goes into the row without ".dav"; only
// the path gets the suffix.
QString tst_DownloadedPage::addRow(int channel, int pos, const QByteArray &name, bool file)
{
    DownloadDBInfo row;
    // qstrncpy cuts a name that is too long and still terminates it. Keep names shorter than the
    // field, or the row and the file on disk no longer match.
    qstrncpy(row.name, name.constData(), sizeof row.name);
    qstrncpy(row.time, "2024-01-01 09:00:00", sizeof row.time);
    row.devid = DownloadFixture::kRecorder;
    row.chanid = channel;
    row.start = 1704096000 + channel;
    row.stop = row.start + 600;
    row.pos = pos;
    SqlLogDatabase::instance()->insertDownload(row);
    const QString path = QDir(d.downloadFolder).filePath(QString::fromLatin1(name) + QStringLiteral(".dav"));
    if (file) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write("recording");
    }
    return path;
}

// Null when the row does not exist or column 4 holds no such widget. Callers use the result
// unchecked, so they reload the page first.
FinishedOperatorWidget *tst_DownloadedPage::buttons(int row) const
{
    return qobject_cast<FinishedOperatorWidget *>(m_page->table()->cellWidget(row, 4));
}

// 100 reads "Downloaded", anything else "Break off"; a channel the device
// tables do not know reads "channel not exists!".
void tst_DownloadedPage::rowsShowChannelAndOutcome_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("channelText");
    QTest::addColumn<QString>("outcome");

    QTest::newRow("finished") << 3 << 100 << "Archive-3" << "Downloaded";
    QTest::newRow("broken off") << 4 << 37 << "Archive-4" << "Break off";
    // Pins an exact comparison: 120 is past 100 and still does not count as finished.
    QTest::newRow("above 100") << 5 << 120 << "Archive-5" << "Break off";
    QTest::newRow("unknown channel") << 99 << 100 << "channel not exists!" << "Downloaded";
}

void tst_DownloadedPage::rowsShowChannelAndOutcome()
{
    QFETCH(int, channel);
    QFETCH(int, pos);
    QFETCH(QString, channelText);
    QFETCH(QString, outcome);

    addRow(channel, pos, "21_x");
    // Inserting a row does not touch the page; the label keeps its initial text until reload().
    QCOMPARE(m_page->countLabel()->text(), QStringLiteral("complete downloaded"));
    m_page->reload();
    QCOMPARE(m_page->table()->rowCount(), 1);
    QCOMPARE(DownloadFixture::cellText(m_page->table(), 0, 1), channelText);
    QCOMPARE(DownloadFixture::cellText(m_page->table(), 0, 2), QStringLiteral("2024-01-01 09:00:00"));
    QCOMPARE(DownloadFixture::cellText(m_page->table(), 0, 3), outcome);
    QCOMPARE(m_page->countLabel()->text(), QStringLiteral("downloaded 1"));
}

// "clean all" asks; No keeps everything, Yes deletes every row and the files
// that exist. A row whose name leads out of the folder loses its row only.
void tst_DownloadedPage::cleanAllAsksFirst()
{
    const QString a = addRow(1, 100, "21_0_a");
    const QString b = addRow(2, 40, "21_1_b");
    addRow(3, 100, "21_2_gone", false);
    // "../keep" plus ".dav" leads to this file only while the download folder lies directly below
    // the current directory. Elsewhere the check that it survives would prove nothing.
    const QString outside = QDir::current().absoluteFilePath(QStringLiteral("keep.dav"));
    QFile keep(outside);
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.close();
    addRow(4, 100, "../keep", false);
    m_page->reload();
    QCOMPARE(m_page->table()->rowCount(), 4);

    {
        // The block ends this recorder before the one answering Yes takes over.
        MessageBoxRecorder no(ZMessageBox::No);
        QTest::mouseClick(m_page->cleanAllButton(), Qt::LeftButton);
        QCOMPARE(no.texts.size(), 1);
        QCOMPARE(no.buttons.first(), int(ZMessageBox::Yes | ZMessageBox::No));
    }
    QCOMPARE(DownloadFixture::downloadRows().size(), 4);
    QVERIFY(QFileInfo::exists(a));

    MessageBoxRecorder yes(ZMessageBox::Yes);
    QTest::mouseClick(m_page->cleanAllButton(), Qt::LeftButton);
    QVERIFY(DownloadFixture::downloadRows().isEmpty());
    QVERIFY(!QFileInfo::exists(a));
    QVERIFY(!QFileInfo::exists(b));
    QVERIFY(QFileInfo::exists(outside));
    QCOMPARE(m_page->table()->rowCount(), 0);
    QCOMPARE(m_page->countLabel()->text(), QStringLiteral("downloaded 0"));
}

void tst_DownloadedPage::rowDeleteTakesItsFileOnly()
{
    const QString a = addRow(1, 100, "21_0_a");
    const QString b = addRow(2, 100, "21_1_b");
    m_page->reload();
    QTest::mouseClick(buttons(1)->clearButton(), Qt::LeftButton);
    // QTRY_COMPARE keeps processing events until the count fits or time runs out, so the row may
    // also go after the click has returned.
    QTRY_COMPARE(m_page->table()->rowCount(), 1);
    QVERIFY(QFileInfo::exists(a));
    QVERIFY(!QFileInfo::exists(b));
    const QList<DownloadDBInfo> rows = DownloadFixture::downloadRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(QString::fromLatin1(rows.first().name), QStringLiteral("21_0_a"));
    QCOMPARE(m_page->countLabel()->text(), QStringLiteral("downloaded 1"));
}

// Open shows the download folder in the file manager; a missing file is
// reported instead.
void tst_DownloadedPage::openShowsTheFolder()
{
    addRow(1, 100, "21_0_a");
    addRow(2, 100, "21_1_gone", false);
    m_page->reload();
    QTest::mouseClick(buttons(0)->openButton(), Qt::LeftButton);
    QTRY_COMPARE(m_urls.opened.size(), 1);
    QCOMPARE(m_urls.opened.first(), QUrl::fromLocalFile(QFileInfo(d.downloadFolder).canonicalFilePath()));

    MessageBoxRecorder boxes;
    QTest::mouseClick(buttons(1)->openButton(), Qt::LeftButton);
    QTRY_COMPARE(boxes.texts, QStringList{QStringLiteral("File is not exists!")});
    // Still one URL, the one from the first click: the missing file opened nothing.
    QCOMPARE(m_urls.opened.size(), 1);
}

void tst_DownloadedPage::withoutTheRightNothingIsDeleted()
{
    const QString a = addRow(1, 100, "21_0_a");
    m_page->reload();
    // The right is taken away after the page is filled, so the refusal has to come at the click.
    QVERIFY(DownloadFixture::signIn(0x1));
    // Answering Yes makes the test strict: if a confirmation were shown instead of the refusal,
    // the deletion would go ahead and the checks below would fail.
    MessageBoxRecorder boxes(ZMessageBox::Yes);
    QTest::mouseClick(m_page->cleanAllButton(), Qt::LeftButton);
    QTest::mouseClick(buttons(0)->clearButton(), Qt::LeftButton);
    QTRY_COMPARE(boxes.texts.size(), 2);
    QCOMPARE(boxes.texts.first(), QStringLiteral("you have not the download right!"));
    QVERIFY(QFileInfo::exists(a));
    QCOMPARE(DownloadFixture::downloadRows().size(), 1);
}

TAVREX_TEST_MAIN(tst_DownloadedPage)
#include "tst_downloadedpage.moc"
