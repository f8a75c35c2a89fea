// The save-as copy of a recording: the copy itself with its progress, an
// existing target overwritten, Cancel, and the failures: a missing source, a
// file copied onto itself, a full disk and a folder that cannot be written.
// A failed or cancelled copy leaves no partial file behind.

#include "DownloadProgressDialog.h"
#include "FaultySaveFile.h"
#include "MessageBoxRecorder.h"
#include "TempWorkDir.h"
#include "WorkThread.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <climits>

namespace {

// Makes test data whose neighbouring 4 KiB runs differ: byte 0 is 0, while byte 4096 is (28672 +
// 1) & 0xff = 1. The size is cast to int, so it has to stay below 2 GiB.
QByteArray pattern(qint64 size)
{
    QByteArray bytes(int(size), Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7 + i / 4096) & 0xff);
    return bytes;
}

// Creates the file or empties an existing one. A short write counts as failure, and the file is
// closed when f goes out of scope.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty, just like an empty one. Where the difference
// matters, the tests also check the folder's list of names.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A file the size of a long recording that costs no disk space.
bool sparseFile(const QString &path, qint64 size)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.resize(size);
}

// Hidden files are listed too, so a temporary file with a leading dot that a copy left behind
// would be noticed.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// QtTest runs init() and cleanup() around each data row as well, so no row sees the files of
// another.
class tst_SaveAsCopy : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void copiesWithProgress_data();
    void copiesWithProgress();
    void failuresLeaveNoPartialFile_data();
    void failuresLeaveNoPartialFile();
    void copyOntoItselfIsRefused();
    void cancelRemovesThePartialCopy_data();
    void cancelRemovesThePartialCopy();
    void barOfAFileAbove2GiB();

private:
    // Starts a copy and waits up to 20 seconds until it has ended, however it ends. False means
    // the wait ran out, not that the copy failed; tests look for messages and files to learn the
    // result.
    bool runCopy(DownloadProgressDialog &dialog, const QString &source, const QString &target);

    std::unique_ptr<TempWorkDir> m_dir;
    QString m_out;
};

void tst_SaveAsCopy::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    m_out = m_dir->filePath(QStringLiteral("out"));
    // The targets go to a subfolder of their own, so that listing it shows what the copy made and
    // not the source files beside it.
    QVERIFY(QDir().mkpath(m_out));
}

void tst_SaveAsCopy::cleanup()
{
    m_dir.reset();
}

bool tst_SaveAsCopy::runCopy(DownloadProgressDialog &dialog, const QString &source, const QString &target)
{
    // The end reaches the dialog queued on this thread, which hides it; a
    // spy's wait would miss an end that came before the wait began.
    dialog.startCopy(source, target);
    // Showing the dialog after the start is in time: the end is handled only once this thread
    // processes events, which begins in the wait below. Both conditions are needed there, since
    // the dialog may be hidden while the thread is still finishing.
    dialog.show();
    return QTest::qWaitFor([&dialog] { return !dialog.isVisible() && !dialog.worker()->isRunning(); }, 20000);
}

void tst_SaveAsCopy::copiesWithProgress_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("targetExists");

    // No block is read from an empty file, so no progress signal is expected, yet the empty target
    // must exist.
    QTest::newRow("empty file") << qint64(0) << false;
    QTest::newRow("one byte") << qint64(1) << false;
    QTest::newRow("exactly one block") << WorkThread::kBlockSize << false;
    // Two full blocks and one half, so three progress signals are expected.
    QTest::newRow("two and a half blocks") << WorkThread::kBlockSize * 5 / 2 << false;
    // The old target holds three blocks and the new content 1000 bytes, so a tail left from the
    // old file would show in the comparison.
    QTest::newRow("over a larger file") << qint64(1000) << true;
}

void tst_SaveAsCopy::copiesWithProgress()
{
    QFETCH(qint64, size);
    QFETCH(bool, targetExists);

    const QByteArray bytes = pattern(size);
    const QString source = m_dir->filePath(QStringLiteral("1_0_20240301120000_20240301120015.dav"));
    const QString target = QDir(m_out).filePath(QStringLiteral("copy.dav"));
    QVERIFY(writeFile(source, bytes));
    if (targetExists)
        QVERIFY(writeFile(target, pattern(WorkThread::kBlockSize * 3)));
    MessageBoxRecorder boxes;
    QWidget owner;
    DownloadProgressDialog dialog(&owner);
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(dialog.windowModality(), Qt::WindowModal);
    QCOMPARE(dialog.size(), QSize(400, 100));
    QSignalSpy progress(dialog.worker(), &WorkThread::progress);

    QVERIFY(runCopy(dialog, source, target));
    QCOMPARE(dialog.progressDialog()->labelText(), QStringLiteral("Saveas: copy.dav"));
    QCOMPARE(readFile(target), bytes);
    QCOMPARE(readFile(source), bytes);
    // The number of blocks rounded up: 0 bytes give 0, one byte gives 1, one full block gives 1
    // and two and a half give 3.
    QCOMPARE(progress.size(), int((size + WorkThread::kBlockSize - 1) / WorkThread::kBlockSize));
    QCOMPARE(dialog.copiedBytes(), size);
    // For sizes this small the bar counts single bytes; for huge files it is scaled, as
    // barOfAFileAbove2GiB checks.
    QCOMPARE(dialog.progressDialog()->maximum(), int(size));
    QCOMPARE(dialog.progressDialog()->value(), int(size));
    QVERIFY(boxes.texts.isEmpty());
    QCOMPARE(filesIn(m_out), QStringList{QStringLiteral("copy.dav")});
}

// Every failure is told as "Cannot write file <name>:" or "Cannot read file
// <name>:" over the system's reason; nothing half-written stays in the target
// folder, and a file that was there keeps what it held.
void tst_SaveAsCopy::failuresLeaveNoPartialFile_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<QString>("message");

    QTest::newRow("disk full after 1.5 blocks")
        << "full" << false << "Cannot write file copy.dav:\nNo space left on device.";
    QTest::newRow("disk full over an existing copy")
        << "full" << true << "Cannot write file copy.dav:\nNo space left on device.";
    QTest::newRow("read-only folder")
        << "read-only" << false << "Cannot write file copy.dav:\nRead-only file system.";
    // The message ends after the line break, because the test compares only the beginning and the
    // system's reason is left open here.
    QTest::newRow("folder that does not exist") << "no folder" << false << "Cannot write file copy.dav:\n";
    QTest::newRow("source gone") << "no source" << false
                                 << "Cannot read file 1_0_20240301120000_20240301120015.dav:\nNo such file or directory.";
}

void tst_SaveAsCopy::failuresLeaveNoPartialFile()
{
    QFETCH(QString, fault);
    QFETCH(bool, targetExists);
    QFETCH(QString, message);

    const QString source = m_dir->filePath(QStringLiteral("1_0_20240301120000_20240301120015.dav"));
    // The source is three blocks long, so a target that fails after one and a half is reached in
    // the middle of the copy.
    if (fault != QLatin1String("no source"))
        QVERIFY(writeFile(source, pattern(WorkThread::kBlockSize * 3)));
    // The subfolder "gone" is never created, so opening the target there has to fail.
    const QString folder = fault == QLatin1String("no folder") ? QDir(m_out).filePath(QStringLiteral("gone")) : m_out;
    const QString target = QDir(folder).filePath(QStringLiteral("copy.dav"));
    const QByteArray old = "an earlier copy";
    if (targetExists)
        QVERIFY(writeFile(target, old));

    MessageBoxRecorder boxes;
    DownloadProgressDialog dialog;
    // Only these two faults need a substitute target file; the others arise from the real file
    // system.
    if (fault == QLatin1String("full") || fault == QLatin1String("read-only")) {
        const bool readOnly = fault == QLatin1String("read-only");
        // The flag is captured by value, because the factory is kept by the worker and must not
        // refer to a local of this block.
        dialog.worker()->setTargetFactory([readOnly](const QString &path) {
            return std::make_unique<FaultySaveFile>(path, WorkThread::kBlockSize * 3 / 2, readOnly);
        });
    }
    QVERIFY(runCopy(dialog, source, target));
    // Waits for the message, since it may be recorded only after the dialog has been hidden.
    QTRY_COMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.first().startsWith(message), qPrintable(boxes.texts.first()));
    QCOMPARE(boxes.buttons.first(), int(ZMessageBox::Ok));
    if (targetExists) {
        QCOMPARE(filesIn(m_out), QStringList{QStringLiteral("copy.dav")});
        QCOMPARE(readFile(target), old);
    } else {
        QVERIFY2(filesIn(m_out).isEmpty(), qPrintable(filesIn(m_out).join(QLatin1Char(' '))));
    }
}

// Copying a file onto itself would truncate it: refused, by any path that
// leads to it, and the file stays whole.
void tst_SaveAsCopy::copyOntoItselfIsRefused()
{
    // The extra 17 bytes leave the last block short, so a file cut back to whole blocks would not
    // compare equal.
    const QByteArray bytes = pattern(WorkThread::kBlockSize * 2 + 17);
    const QString source = QDir(m_out).filePath(QStringLiteral("clip.dav"));
    QVERIFY(writeFile(source, bytes));
    const QString link = m_dir->filePath(QStringLiteral("link-to-out"));
    QVERIFY(QFile::link(m_out, link));

    // One file under three names: its plain path, a path with dots and a path through a symbolic
    // link. Comparing the path texts would recognise only the first.
    for (const QString &target : {source, QDir(m_out).filePath(QStringLiteral("./../out/clip.dav")),
                                  QDir(link).filePath(QStringLiteral("clip.dav"))}) {
        MessageBoxRecorder boxes;
        DownloadProgressDialog dialog;
        QVERIFY(runCopy(dialog, source, target));
        QTRY_COMPARE(boxes.texts.size(), 1);
        QCOMPARE(boxes.texts.first(),
                 QStringLiteral("Cannot write file clip.dav:\nIt is the file being copied."));
        QCOMPARE(readFile(source), bytes);
        QCOMPARE(filesIn(m_out), QStringList{QStringLiteral("clip.dav")});
    }
}

void tst_SaveAsCopy::cancelRemovesThePartialCopy_data()
{
    QTest::addColumn<bool>("targetExists");

    QTest::newRow("new copy") << false;
    QTest::newRow("over an earlier copy") << true;
}

void tst_SaveAsCopy::cancelRemovesThePartialCopy()
{
    QFETCH(bool, targetExists);

    const QString source = m_dir->filePath(QStringLiteral("long.dav"));
    // 200 blocks give the copy enough to do for the click to arrive before the end.
    QVERIFY(sparseFile(source, WorkThread::kBlockSize * 200));
    const QString target = QDir(m_out).filePath(QStringLiteral("copy.dav"));
    if (targetExists)
        QVERIFY(writeFile(target, "kept"));
    MessageBoxRecorder boxes;
    DownloadProgressDialog dialog;
    // The cancel button is a child that QProgressDialog creates itself, so it has to be looked up.
    QPushButton *cancel = dialog.progressDialog()->findChild<QPushButton *>();
    QVERIFY(cancel);
    // The button is the context object, so the lambda runs in the button's thread and not in the
    // worker that emits progress; widgets may be used only in the GUI thread.
    const QMetaObject::Connection clicker =
        connect(dialog.worker(), &WorkThread::progress, cancel, [cancel] {
            // More progress signals may already be queued when the first click cancels; by then
            // the button may be hidden, and a second click must not be sent.
            if (cancel->isVisible())
                QTest::mouseClick(cancel, Qt::LeftButton);
        });
    QVERIFY(runCopy(dialog, source, target));
    // Without this the small copy at the end, which uses the same dialog and worker, could be
    // cancelled by its own progress signal.
    disconnect(clicker);
    QVERIFY(dialog.copiedBytes() < WorkThread::kBlockSize * 200);
    QVERIFY(boxes.texts.isEmpty());
    if (targetExists)
        QCOMPARE(readFile(target), QByteArray("kept"));
    else
        QVERIFY2(filesIn(m_out).isEmpty(), qPrintable(filesIn(m_out).join(QLatin1Char(' '))));

    // The dialog serves the next copy as before, started right away.
    const QString small = m_dir->filePath(QStringLiteral("small.dav"));
    QVERIFY(writeFile(small, pattern(100)));
    QVERIFY(runCopy(dialog, small, QDir(m_out).filePath(QStringLiteral("small.dav"))));
    QCOMPARE(readFile(QDir(m_out).filePath(QStringLiteral("small.dav"))), pattern(100));
}

// Files of 2 GiB and more: the bar's range stays a valid int and the bytes
// are counted in 64 bits.
void tst_SaveAsCopy::barOfAFileAbove2GiB()
{
    // 5368709120 bytes, more than twice INT_MAX. A third of it, 1789569706, fits an int, while
    // half of it would not.
    const qint64 size = qint64(5) * 1024 * 1024 * 1024;
    const QString source = m_dir->filePath(QStringLiteral("huge.dav"));
    if (!sparseFile(source, size))
        QSKIP("the temporary folder cannot hold a sparse 5 GiB file");
    MessageBoxRecorder boxes;
    DownloadProgressDialog dialog;
    QSignalSpy progress(dialog.worker(), &WorkThread::progress);
    // runCopy is not used, because the test has to stop the copy early instead of waiting for 5
    // GiB to be written.
    dialog.startCopy(source, QDir(m_out).filePath(QStringLiteral("huge.dav")));
    QVERIFY(dialog.progressDialog()->maximum() > 0);
    QVERIFY(dialog.progressDialog()->maximum() <= INT_MAX);
    QCOMPARE(dialog.progressDialog()->maximum(), int(size / 3));
    QVERIFY(progress.wait(5000));
    dialog.worker()->cancelTask();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.worker()->isRunning(), 5000);
    // Every progress signal stands for one full block, as the copy stops far from the file's end.
    // The dialog counts queued signals, so it may lag behind the worker and has to be waited for.
    QTRY_COMPARE(dialog.copiedBytes(), qint64(progress.size()) * WorkThread::kBlockSize);
    // The value is scaled by the same 3 as the maximum; otherwise the bar would show a wrong
    // share.
    QCOMPARE(dialog.progressDialog()->value(), int(dialog.copiedBytes() / 3));
    QVERIFY(filesIn(m_out).isEmpty());
}

TAVREX_TEST_MAIN(tst_SaveAsCopy)
#include "tst_saveascopy.moc"
