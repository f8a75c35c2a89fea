// The creation time of a file: the birth time where the file system keeps
// one, else the modification time; a missing file has none.

#include "FileCreationTime.h"
#include "TestMain.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

class tst_FileCreationTime : public QObject
{
    Q_OBJECT

private slots:
    void aLaterChangeDoesNotMoveIt();
    void missingFileHasNone();
};

// A file written long ago by its name's account but created now: where the
// file system keeps birth times the creation stays now whatever the
// modification time says; elsewhere the modification time stands in.
void tst_FileCreationTime::aLaterChangeDoesNotMoveIt()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("1_0_20200101000000_20200101001000.dav"));
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("data");
    const QDateTime past(QDate(2020, 1, 1), QTime(0, 0));
    QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
    file.close();

    const QDateTime created = fileCreationTime(path);
    QVERIFY(created.isValid());
    if (QFileInfo(path).birthTime().isValid()) {
        QVERIFY2(created >= before, qPrintable(created.toString(Qt::ISODate)));
        QCOMPARE(created.toSecsSinceEpoch(), QFileInfo(path).birthTime().toSecsSinceEpoch());
    } else {
        QCOMPARE(created, past);
    }
}

void tst_FileCreationTime::missingFileHasNone()
{
    QTemporaryDir dir;
    QVERIFY(!fileCreationTime(dir.filePath(QStringLiteral("gone.dav"))).isValid());
    QVERIFY(!fileCreationTime(QString()).isValid());
}

TAVREX_TEST_GUILESS_MAIN(tst_FileCreationTime)
#include "tst_filecreationtime.moc"
