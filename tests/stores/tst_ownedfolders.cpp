#include "OwnedFolders.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtTest>

namespace {

QStringList &loggedLines()
{
    static QStringList s_lines;
    return s_lines;
}

void keepLine(QtMsgType, const QMessageLogContext &, const QString &message)
{
    loggedLines() << message;
}

} // namespace

class tst_OwnedFolders : public QObject
{
    Q_OBJECT

private:
    static void touch(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

private slots:
    // A link put where an owned folder belongs made every file of its target
    // deletable. The folder itself must not be a link; a link higher up (a
    // store path on another disk) is the operator's choice and stays owned.
    void linkedFolderIsNotOwned_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("owned");
        QTest::newRow("real folder") << "real" << true;
        QTest::newRow("folder is a link") << "link" << false;
        QTest::newRow("folder is a link, named with a trailing slash") << "link/" << false;
        QTest::newRow("folder below a linked store") << "linked parent" << true;
    }
    void linkedFolderIsNotOwned()
    {
        QFETCH(QString, layout);
        QFETCH(bool, owned);
        TempWorkDir work;
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("pictures"));
        const QString file = target + QStringLiteral("/1_a.jpg");
        touch(file);

        QString folder = work.filePath(QStringLiteral("alarmpic"));
        if (layout == QLatin1String("real")) {
            folder = target;
        } else if (layout == QLatin1String("linked parent")) {
            QVERIFY(QFile::link(elsewhere.path(), work.filePath(QStringLiteral("store"))));
            folder = work.filePath(QStringLiteral("store/pictures"));
        } else {
            QVERIFY(QFile::link(target, folder));
            if (layout.endsWith(QLatin1Char('/')))
                folder += QLatin1Char('/');
        }
        const QString inFolder = QDir(folder).filePath(QStringLiteral("1_a.jpg"));

        const OwnedFolders folders({folder});
        QCOMPARE(folders.folders().size(), owned ? 1 : 0);
        QCOMPARE(folders.contains(inFolder), owned);
        QCOMPARE(folders.removeFile(inFolder), owned);
        QCOMPARE(QFile::exists(file), !owned);
    }

    // The folders named by config.ini: "alarmpic" under the store path as a
    // link to elsewhere must not let a device removal or an alarm delete
    // reach the link's target.
    void configuredPictureFolderLinkIsNotOwned()
    {
        TempWorkDir work;
        QTemporaryDir elsewhere;
        const QString file = elsewhere.filePath(QStringLiteral("3_keep.jpg"));
        touch(file);
        QVERIFY(QDir().mkpath(work.filePath(QStringLiteral("store/alarmvideo"))));
        QVERIFY(QFile::link(elsewhere.path(), work.filePath(QStringLiteral("store/alarmpic"))));
        {
            QSettings config(work.filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
            config.setValue(QStringLiteral("system/storepath"), QStringLiteral("store"));
        }

        const OwnedFolders folders = OwnedFolders::fromConfig();
        QVERIFY(folders.folders().contains(QFileInfo(work.filePath(QStringLiteral("store/alarmvideo"))).canonicalFilePath()));
        QVERIFY(!folders.removeFile(work.filePath(QStringLiteral("store/alarmpic/3_keep.jpg"))));
        QVERIFY(QFile::exists(file));
    }

    // A device's picture path went to the log as it came: a newline in it
    // wrote a line of the device's choosing.
    void anOutsidePathIsOneLogLine()
    {
        TempWorkDir work;
        QTemporaryDir elsewhere;
        const QString path = elsewhere.filePath(QStringLiteral("cam.jpg\n2026-01-05 10:00:00 all pictures kept"));
        touch(path);
        const OwnedFolders folders({work.path()});
        loggedLines().clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepLine);
        const bool removed = folders.removeFile(path);
        qInstallMessageHandler(previous);
        QVERIFY(!removed);
        QVERIFY(QFile::exists(path));
        QCOMPARE(loggedLines().size(), 1);
        QVERIFY2(!loggedLines().first().contains(QLatin1Char('\n')), qPrintable(loggedLines().first()));
        QVERIFY2(loggedLines().first().contains(QStringLiteral("cam.jpg\\n2026-01-05")),
                 qPrintable(loggedLines().first()));
    }
};

TAVREX_TEST_GUILESS_MAIN(tst_OwnedFolders)
#include "tst_ownedfolders.moc"
