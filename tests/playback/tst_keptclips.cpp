// The kept-clip window: the rows of table_keep with their buttons, playing a
// clip in the pop-up, showing its folder, and removing one clip or all of
// them with their files (only files inside the program's own folders).

#include "DownloadFixture.h"
#include "KeepOperatorWidget.h"
#include "MessageBoxRecorder.h"
#include "PlayFileVideoWidget.h"
#include "PushButton.h"
#include "StoreText.h"
#include "UrlCatcher.h"
#include "VideoDisplayWidget.h"
#include "VideoKeepToWidget.h"
#include "TestMain.h"

#include <QDesktopServices>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

// Each test stores its rows with keep(), builds m_window, presses real buttons and then looks at
// the store, the disk, the message boxes and the opened URLs. Rows have to be stored before the
// window is built, since no test asks it to load them again. The store, the download folder and
// the URL list are emptied before each test or data row, and the window is dropped after it. The
// folder in m_elsewhere and the URL handler last for the whole run, so files left there are still
// present in later tests.
class tst_KeptClips : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void emptyStoreEmptyList();
    void rowsShowNameAndTime();
    void playRefusesPicturesAndMissingFiles_data();
    void playRefusesPicturesAndMissingFiles();
    void openShowsTheFolder();
    void removeDeletesRowAndOwnFileOnly();
    void removalLeavesAFileOutsideAsItWas_data();
    void removalLeavesAFileOutsideAsItWas();
    void cleanAllRemovesEveryClip();

private:
    QString keep(const QString &folder, const QString &name, bool file = true);
    QList<KeepDBInfo> stored() const;
    void click(int row, PushButton *(RowOperatorWidget::*button)() const);

    DownloadFixture d;
    UrlCatcher m_urls;
    QTemporaryDir m_elsewhere;
    std::unique_ptr<VideoKeepToWidget> m_window;
};

void tst_KeptClips::initTestCase()
{
    d.start();
    // From here on openUrl() calls for file URLs go to m_urls.open instead of the desktop. The
    // registration is global and points at m_urls, so cleanupTestCase() takes it back while the
    // object still exists.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "open");
}

void tst_KeptClips::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    d.stop();
}

void tst_KeptClips::init()
{
    SqlLogDatabase::instance()->clearAll();
    QDir(d.downloadFolder).removeRecursively();
    QVERIFY(QDir().mkpath(d.downloadFolder));
    m_urls.opened.clear();
}

void tst_KeptClips::cleanup()
{
    m_window.reset();
}

// Stores one clip row and returns the path it names. With file false only the row is written,
// which gives a clip whose file is gone or one whose file the test has put there itself.
QString tst_KeptClips::keep(const QString &folder, const QString &name, bool file)
{
    const QString path = QDir(folder).filePath(name);
    // A file that cannot be opened for writing is left as it is and the row is stored all the
    // same.
    if (file) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray(4096, 'k') + "          type:2");
    }
    KeepDBInfo row;
    setStoreText(row.name, name);
    setStoreText(row.time, QStringLiteral("2024-03-01 09:00:00"));
    setStoreText(row.path, path);
    SqlLogDatabase::instance()->insertKeep(row);
    return path;
}

QList<KeepDBInfo> tst_KeptClips::stored() const
{
    KeepDBInfo *rows = nullptr;
    int count = 0;
    SqlLogDatabase::instance()->selectKeeps(KeepDBInfo(), rows, count);
    QList<KeepDBInfo> out;
    for (int i = 0; i < count; ++i)
        out << rows[i];
    // The array belongs to the database code, so the rows are copied into out before it is
    // released.
    SqlLogDatabase::releaseRecords(rows, count);
    return out;
}

// Buttons reach the window queued: the click is handled once events run.
void tst_KeptClips::click(int row, PushButton *(RowOperatorWidget::*button)() const)
{
    // A failed check here marks the test as failed but returns only from this helper; the calling
    // test carries on.
    KeepOperatorWidget *buttons = m_window->rowButtons(row);
    QVERIFY(buttons);
    QTest::mouseClick((buttons->*button)(), Qt::LeftButton);
    QCoreApplication::processEvents();
    // The second pass handles events that were posted while the first one ran.
    QCoreApplication::processEvents();
}

void tst_KeptClips::emptyStoreEmptyList()
{
    m_window = std::make_unique<VideoKeepToWidget>();
    QCOMPARE(m_window->table()->rowCount(), 0);
    QCOMPARE(m_window->countLabel()->text(), QStringLiteral("total 0"));
    QCOMPARE(m_window->size(), QSize(640, 480));
    QVERIFY(m_window->isHidden());
}

void tst_KeptClips::rowsShowNameAndTime()
{
    keep(d.downloadFolder, QStringLiteral("21_2_first.dav"));
    keep(d.downloadFolder, QStringLiteral("21_2_second.dav"));
    m_window = std::make_unique<VideoKeepToWidget>();
    QCOMPARE(m_window->table()->rowCount(), 2);
    QCOMPARE(m_window->countLabel()->text(), QStringLiteral("total 2"));
    QCOMPARE(DownloadFixture::cellText(m_window->table(), 1, 1), QStringLiteral("21_2_second.dav"));
    QCOMPARE(DownloadFixture::cellText(m_window->table(), 1, 2), QStringLiteral("2024-03-01 09:00:00"));
    // The buttons of a row carry that row's record, so they must agree with the cells beside them.
    QCOMPARE(storeText(m_window->rowButtons(1)->record().name), QStringLiteral("21_2_second.dav"));
    m_window->show();
    QTest::mouseClick(m_window->closeButton(), Qt::LeftButton);
    QVERIFY(m_window->isHidden());
}

// "jpg" and "bmp" are refused; "png" passes the check and goes to the player.
void tst_KeptClips::playRefusesPicturesAndMissingFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("file");
    QTest::addColumn<QString>("message");
    // An empty message means the clip is expected to reach the player.
    QTest::newRow("video") << "21_2_clip.dav" << true << "";
    QTest::newRow("jpg") << "21_2_shot.jpg" << true << "File is not a video!";
    QTest::newRow("bmp") << "21_2_shot.bmp" << true << "File is not a video!";
    QTest::newRow("png") << "21_2_shot.png" << true << "";
    // The name passes the picture check, so only the absent file can cause this refusal.
    QTest::newRow("missing") << "21_2_gone.dav" << false << "File is not exists!";
}

void tst_KeptClips::playRefusesPicturesAndMissingFiles()
{
    QFETCH(QString, name);
    QFETCH(bool, file);
    QFETCH(QString, message);
    const QString path = keep(d.downloadFolder, name, file);
    m_window = std::make_unique<VideoKeepToWidget>();
    // The recorder has to exist before the click, so that a refusal is recorded when the box comes
    // up.
    MessageBoxRecorder boxes;
    click(0, &RowOperatorWidget::playButton);
    QCOMPARE(boxes.texts, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(m_window->player()->isVisible(), message.isEmpty());
    if (message.isEmpty()) {
        QCOMPARE(m_window->player()->currentPage(), int(VideoDisplayWidget::FilePage));
        QCOMPARE(m_window->player()->filePage()->filePath(), path);
        m_window->player()->onSlotExitDialog();
    }
    // Pressing a button also makes its row the current one, even when the clip is refused.
    QCOMPARE(m_window->table()->currentRow(), 0);
}

void tst_KeptClips::openShowsTheFolder()
{
    keep(d.downloadFolder, QStringLiteral("21_2_clip.dav"));
    keep(d.downloadFolder, QStringLiteral("21_2_gone.dav"), false);
    m_window = std::make_unique<VideoKeepToWidget>();
    click(0, &RowOperatorWidget::openButton);
    QCOMPARE(m_urls.opened.size(), 1);
    // The URL names the folder, not the clip, and is compared with the canonical path, in which
    // symbolic links are resolved.
    QCOMPARE(m_urls.opened.first().toLocalFile(), QFileInfo(d.downloadFolder).canonicalFilePath());
    MessageBoxRecorder boxes;
    click(1, &RowOperatorWidget::openButton);
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("File is not exists!")});
    // Still the one URL from the first click: a missing file opens nothing.
    QCOMPARE(m_urls.opened.size(), 1);
}

// A clip in the download folder goes with its row; one saved elsewhere
// loses its row but stays on the disk; a row whose file is gone just goes.
void tst_KeptClips::removeDeletesRowAndOwnFileOnly()
{
    const QString own = keep(d.downloadFolder, QStringLiteral("21_2_own.dav"));
    const QString outside = keep(m_elsewhere.path(), QStringLiteral("21_2_outside.dav"));
    keep(d.downloadFolder, QStringLiteral("21_2_gone.dav"), false);
    // The program's own clip is made read-only, so its removal must also work on a file without
    // write permission.
    QFile::setPermissions(own, QFileDevice::ReadOwner);
    m_window = std::make_unique<VideoKeepToWidget>();

    click(0, &RowOperatorWidget::clearButton);
    QVERIFY(!QFile::exists(own));
    QCOMPARE(stored().size(), 2);
    QCOMPARE(m_window->table()->rowCount(), 2);
    QCOMPARE(m_window->countLabel()->text(), QStringLiteral("total 2"));

    // The rows move up after a removal, so row 0 is now the outside clip, and on the next click
    // the one without a file.
    click(0, &RowOperatorWidget::clearButton);
    QVERIFY(QFile::exists(outside));
    click(0, &RowOperatorWidget::clearButton);
    QVERIFY(stored().isEmpty());
    QCOMPARE(m_window->table()->rowCount(), 0);
}

void tst_KeptClips::removalLeavesAFileOutsideAsItWas_data()
{
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("a clip saved elsewhere") << false;
    QTest::newRow("a link in the download folder to a file elsewhere") << true;
}

// Removing the clip's row does not touch a file outside the program's
// folders at all: not its content, not its mode.
void tst_KeptClips::removalLeavesAFileOutsideAsItWas()
{
    QFETCH(bool, throughLink);
    const QString outside = keep(m_elsewhere.path(), QStringLiteral("21_2_readonly.dav"), true);
    QVERIFY(QFile::setPermissions(outside, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // The mode is read back from the disk, so the later comparison uses what the file system
    // really stored.
    const QFileDevice::Permissions mode = QFile::permissions(outside);
    if (throughLink) {
        SqlLogDatabase::instance()->clearAll();
        const QString link = QDir(d.downloadFolder).filePath(QStringLiteral("21_2_link.dav"));
        QVERIFY(QFile::link(outside, link));
        // The row names the link, and file is false because writing through the link would change
        // the outside file.
        keep(d.downloadFolder, QStringLiteral("21_2_link.dav"), false);
    }
    m_window = std::make_unique<VideoKeepToWidget>();
    QCOMPARE(m_window->table()->rowCount(), 1);
    click(0, &RowOperatorWidget::clearButton);
    QVERIFY(stored().isEmpty());
    QVERIFY(QFile::exists(outside));
    QCOMPARE(QFile::permissions(outside), mode);
    // Confirms that the file was read-only to begin with; otherwise an equal mode would not show
    // that the removal left write permission alone.
    QVERIFY(!(mode & QFileDevice::WriteOwner));
}

void tst_KeptClips::cleanAllRemovesEveryClip()
{
    const QString a = keep(d.downloadFolder, QStringLiteral("21_2_a.dav"));
    // A picture is refused by play but has to go with the rest here.
    const QString b = keep(d.downloadFolder, QStringLiteral("21_2_b.jpg"));
    m_window = std::make_unique<VideoKeepToWidget>();
    MessageBoxRecorder boxes;
    // No events are run after this click, unlike in click(), so the clips must be gone by the time
    // it returns.
    QTest::mouseClick(m_window->cleanAllButton(), Qt::LeftButton);
    QVERIFY(boxes.texts.isEmpty());
    QVERIFY(!QFile::exists(a));
    QVERIFY(!QFile::exists(b));
    QVERIFY(stored().isEmpty());
    QCOMPARE(m_window->countLabel()->text(), QStringLiteral("total 0"));
}

// The class is declared in a .cpp file, so its moc output has to be included below for the
// Q_OBJECT parts to be defined.
TAVREX_TEST_MAIN(tst_KeptClips)
#include "tst_keptclips.moc"
