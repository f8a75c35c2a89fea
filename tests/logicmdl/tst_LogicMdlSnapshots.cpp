// Snapshots of a live or a playback window (208, 517): the command names a
// folder and the module writes a picture there named after the device, the
// 0-based channel (as recordings and downloads are named) and the time; a path with a suffix is the file itself. A
// second snapshot within the same moment gets a name of its own, and the
// reply carries where the picture went.

#include "LogicMdlCode.h"
#include "LogicMdlHarness.h"
#include "LogicMdlTestControl.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

using namespace LogicMdlTest;

class tst_LogicMdlSnapshots : public QObject
{
    Q_OBJECT

private slots:
    void pictureNamedInTheFolder_data();
    void pictureNamedInTheFolder();
    void refusedWhenThePictureCannotBeWritten();
};

void tst_LogicMdlSnapshots::pictureNamedInTheFolder_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("path");       // below the temporary folder
    QTest::addColumn<QString>("pattern");    // of the files the folder then holds
    QTest::addColumn<int>("files");
    QTest::newRow("live, a folder that does not exist yet") << int(LM_REALPLAY_SNAPSHOT) << "capture"
                                                           << "7_2_*.jpg" << 2;
    QTest::newRow("live, a folder with its separator") << int(LM_REALPLAY_SNAPSHOT) << "capture/" << "7_2_*.jpg" << 2;
    QTest::newRow("playback") << int(LM_PLAYBACK_SNAPSHOT) << "capture" << "7_2_*.jpg" << 2;
    QTest::newRow("a named file") << int(LM_REALPLAY_SNAPSHOT) << "capture/door.jpg" << "door.jpg" << 1;
}

void tst_LogicMdlSnapshots::pictureNamedInTheFolder()
{
    QFETCH(int, code);
    QFETCH(QString, path);
    QFETCH(QString, pattern);
    QFETCH(int, files);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("7"), QStringLiteral("127.0.0.64"), 8000, QStringLiteral("admin"),
                     QStringLiteral("admin123")),
             0);
    Kavo_Proto_t c = LogicMdlHarness::command(code, QStringLiteral("7"));
    c.nArg1 = 2;
    c.nArg4 = 4242;
    std::strncpy(c.szText2, QFile::encodeName(dir.filePath(path)).constData(), sizeof c.szText2 - 1);
    // Two in a row, as fast as the operator can click.
    h.send(c);
    h.send(c);
    QVERIFY(h.waitFor(code, 2));
    const QString folder = dir.filePath(QStringLiteral("capture"));
    const QStringList written = QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
    QCOMPARE(written.size(), files);
    for (const LogicMdlHarness::Received &r : h.received(code)) {
        QCOMPARE(r.record.nArg1, 0);
        const QString file = LogicMdlHarness::text(r.record.szText2);
        QVERIFY2(written.contains(QFileInfo(file).fileName()), qPrintable(file));
        QVERIFY(!QImage(file).isNull());
    }
}

void tst_LogicMdlSnapshots::refusedWhenThePictureCannotBeWritten()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile blocker(dir.filePath(QStringLiteral("taken")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("7"), QStringLiteral("127.0.0.64"), 8000, QStringLiteral("admin"),
                     QStringLiteral("admin123")),
             0);
    Kavo_Proto_t c = LogicMdlHarness::command(LM_REALPLAY_SNAPSHOT, QStringLiteral("7"));
    std::strncpy(c.szText2, QFile::encodeName(dir.filePath(QStringLiteral("taken/capture"))).constData(),
                 sizeof c.szText2 - 1);
    h.send(c);
    QVERIFY(h.waitFor(LM_REALPLAY_SNAPSHOT));
    QVERIFY(h.last(LM_REALPLAY_SNAPSHOT).record.nArg1 < 0);
}

TAVREX_TEST_MAIN(tst_LogicMdlSnapshots)
#include "tst_LogicMdlSnapshots.moc"
