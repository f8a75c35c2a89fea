/*
 * Checks which folder revealInFolder() opens for a path and when it opens none. Before each row
 * init() builds a small folder tree and routes file URLs to m_catcher, so the tests read the
 * requested URLs instead of starting a file manager. The allowed folder is "download"; "elsewhere"
 * lies beside it as the place that must stay closed.
 */
#include "RevealInFolder.h"

#include "TempWorkDir.h"
#include "UrlCatcher.h"
#include "TestMain.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <QtTest>

class tst_RevealInFolder : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<TempWorkDir>();
        QDir work(m_dir->path());
        QVERIFY(work.mkpath(QStringLiteral("download/sub")));
        QVERIFY(work.mkpath(QStringLiteral("elsewhere")));
        // The link's target comes first: download/link leads to elsewhere, so a path through it
        // reads as inside but ends outside.
        QVERIFY(QFile::link(work.absoluteFilePath(QStringLiteral("elsewhere")),
                            work.absoluteFilePath(QStringLiteral("download/link"))));
        QFile file(work.absoluteFilePath(QStringLiteral("download/12_0_a_b.dav")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_catcher, "open");
    }

    // The URL handler is registered for the whole program and the catcher is shared by all rows.
    // Without the clearing, a later row would count the URLs of earlier ones.
    void cleanup()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        m_catcher.opened.clear();
        m_dir.reset();
    }

    // Only the owned folders are ever opened: whatever the path says, the
    // folder that really holds it decides.
    void reveal_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("opens");   // folder below the work folder, empty: refused

        QTest::newRow("existing file") << "download/12_0_a_b.dav" << "download";
        // The file itself may be missing, but its folder must exist, as the "missing folder" row
        // shows.
        QTest::newRow("file not written yet") << "download/12_0_a_b" << "download";
        QTest::newRow("file in a subfolder") << "download/sub/x.dav" << "download/sub";
        QTest::newRow("dot-dot out of the folder") << "download/../elsewhere/x.dav" << "";
        QTest::newRow("folder outside") << "elsewhere/x.dav" << "";
        QTest::newRow("linked folder inside") << "download/link/x.dav" << "";
        QTest::newRow("missing folder") << "download/none/x.dav" << "";
        QTest::newRow("empty path") << "" << "";
    }

    void reveal()
    {
        QFETCH(QString, path);
        QFETCH(QString, opens);
        const QDir work(m_dir->path());
        // An empty name would turn into the work folder's own path, so it is passed on empty.
        const QString full = path.isEmpty() ? QString() : work.absoluteFilePath(path);

        const bool shown = revealInFolder(full, {work.absoluteFilePath(QStringLiteral("download"))});

        QCOMPARE(shown, !opens.isEmpty());
        if (opens.isEmpty()) {
            QVERIFY(m_catcher.opened.isEmpty());
            return;
        }
        QCOMPARE(m_catcher.opened.size(), 1);
        // The temporary folder may itself lie behind a link, so the expected path is resolved
        // before comparing.
        const QString expected = QFileInfo(work.absoluteFilePath(opens)).canonicalFilePath();
        QCOMPARE(m_catcher.opened.first(), QUrl::fromLocalFile(expected));
    }

    // An empty list of folders means that none is allowed, not that there is no limit.
    void noFolderAllowedRefusesAll()
    {
        const QDir work(m_dir->path());
        QVERIFY(!revealInFolder(work.absoluteFilePath(QStringLiteral("download/12_0_a_b.dav")), {}));
        QVERIFY(m_catcher.opened.isEmpty());
    }

private:
    std::unique_ptr<TempWorkDir> m_dir;
    UrlCatcher m_catcher;
};

TAVREX_TEST_MAIN(tst_RevealInFolder)
#include "tst_revealinfolder.moc"
