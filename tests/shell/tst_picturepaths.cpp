// Every picture the client names exists in the client program as built: each
// ":/..." path written whole in a source, in a style sheet given in code, in a
// style-sheet file or in a form of the client's libraries, and every file of
// every resource file (.qrc) of the tree. What the program holds is read from
// the program operators run (bin/tavrex), not from a test program: a test
// links the libraries it needs directly and so keeps pictures the client's
// link may drop. The PTZ panel's pictures, handed on by a page the live view
// links privately, were dropped that way: a blank square in the client while
// every test passed. The list comes from a Qt plugin the client loads by the
// environment alone (tests/shell/resourcelist). The sources are read from the
// folders of every library the client links (handed over by the build), so a
// picture named in a new library is checked as soon as it is linked. A path
// named as ":/common/search" that no resource file held drew an empty square
// on the guest records and bare text on the visitor records.
#include "TestMain.h"

#include "TempWorkDir.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

struct Named
{
    QString path;
    int line = 0;
};

// The resource paths written whole in text: string literals that are a path
// by themselves (not a prefix joined to more at run time, nor a pattern
// filled in with arg()), url() of style sheets and the elements of forms
// (<normaloff>:/...</normaloff>, <pixmap>:/...</pixmap>).
QList<Named> namedPictures(const QString &text)
{
    static const QRegularExpression literal(QStringLiteral(R"re("(:/[^"\s]*)"(\s*\)?\s*)(\+|\.arg)?)re"));
    static const QRegularExpression url(QStringLiteral(R"re(url\(\s*"?(:/[^)"\s]+)"?\s*\))re"));
    static const QRegularExpression element(QStringLiteral(R"re(>\s*(:/[^<\s]+)\s*</)re"));
    QList<Named> found;
    const auto lineOf = [&text](int offset) { return int(text.leftRef(offset).count(QLatin1Char('\n'))) + 1; };
    for (auto it = literal.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString path = match.captured(1);
        if (!match.captured(3).isEmpty() || path.contains(QLatin1Char('%')) || path.endsWith(QLatin1Char('/'))
            || text.midRef(qMax(0, match.capturedStart() - 4), 4) == QLatin1String("url("))
            continue;
        found << Named{path, lineOf(match.capturedStart(1))};
    }
    for (auto it = url.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (!match.captured(1).contains(QLatin1Char('%')))
            found << Named{match.captured(1), lineOf(match.capturedStart(1))};
    }
    for (auto it = element.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        found << Named{match.captured(1), lineOf(match.capturedStart(1))};
    }
    return found;
}

// The resource paths a resource file gives: ":" + prefix + (alias or file),
// apart from files for one language only.
QStringList resourcePaths(QIODevice *qrc, QString *error)
{
    QStringList paths;
    QXmlStreamReader xml(qrc);
    QString prefix;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("qresource")) {
            if (!xml.attributes().value(QLatin1String("lang")).isEmpty())
                xml.skipCurrentElement();
            else
                prefix = xml.attributes().value(QLatin1String("prefix")).toString();
        } else if (xml.name() == QLatin1String("file")) {
            const QString alias = xml.attributes().value(QLatin1String("alias")).toString();
            const QString file = xml.readElementText();
            QString path = QLatin1Char('/') + prefix + QLatin1Char('/') + (alias.isEmpty() ? file : alias);
            paths << QLatin1Char(':') + QDir::cleanPath(path);
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return paths;
}

// The resource files of the source tree, apart from build folders inside it.
QStringList resourceFilesOfTree(const QString &root)
{
    QStringList files;
    QStringList folders{root};
    while (!folders.isEmpty()) {
        const QDir folder(folders.takeFirst());
        if (folder.exists(QStringLiteral("CMakeCache.txt")))
            continue;
        for (const QFileInfo &entry : folder.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot)) {
            if (entry.isDir() && !entry.isSymLink())
                folders << entry.filePath();
            else if (entry.isFile() && entry.suffix() == QLatin1String("qrc"))
                files << entry.filePath();
        }
    }
    files.sort();
    return files;
}

} // namespace

class tst_PicturePaths : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pathsAreFoundInText_data();
    void pathsAreFoundInText();
    void resourcePathsAreRead();
    void everyResourceFileIsInTheClient();
    void everyNamedPictureExists();

private:
    QSet<QString> m_client;
};

// The client lists what it holds and ends before its first window.
void tst_PicturePaths::initTestCase()
{
    TempWorkDir work;
    QVERIFY(work.isValid());
    const QString list = work.filePath(QStringLiteral("resources.txt"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(TAVREX_TEST_PLUGINS));
    env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("tavrexresourcelist"));
    env.insert(QStringLiteral("TAVREX_RESOURCE_LIST"), list);
    QProcess client;
    client.setProcessEnvironment(env);
    client.setWorkingDirectory(work.path());
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(QStringLiteral(TAVREX_CLIENT), QStringList());
    QVERIFY2(client.waitForFinished(180000), qPrintable(client.errorString()));
    const QByteArray output = client.readAll();
    QVERIFY2(client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0, output.constData());
    QFile file(list);
    QVERIFY2(file.open(QIODevice::ReadOnly),
             qPrintable(QStringLiteral("the client did not load the resource lister: ") + QString::fromLocal8Bit(output)));
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            m_client.insert(QString::fromUtf8(line));
    }
    // The client's own style sheet is always there: the list is the program's.
    QVERIFY2(m_client.contains(QStringLiteral(":/qss/tavrex")), qPrintable(QString::number(m_client.size())));
}

void tst_PicturePaths::pathsAreFoundInText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("paths");
    QTest::newRow("literal") << QStringLiteral(R"(m_search->setPicName(QStringLiteral(":/common/search"));)")
                             << QStringList{QStringLiteral(":/common/search")};
    QTest::newRow("sheet in code")
        << QStringLiteral(R"("QComboBox::down-arrow{image:url(:/common/down-arrow_hover);}")")
        << QStringList{QStringLiteral(":/common/down-arrow_hover")};
    QTest::newRow("sheet file, quoted url")
        << QStringLiteral("QRadioButton::indicator:checked {\n    image: url(\":/common/radio_checked\");\n}")
        << QStringList{QStringLiteral(":/common/radio_checked")};
    QTest::newRow("prefix joined at run time")
        << QStringLiteral(R"(QPixmap(QStringLiteral(":/skin/") + name); QString(":/event/event-") + level;)")
        << QStringList{};
    QTest::newRow("pattern filled in")
        << QStringLiteral(R"(QStringLiteral(":/ptz/%1_hover").arg(name); QStringLiteral(":/wall/screen").arg(1))")
        << QStringList{};
    QTest::newRow("form")
        << QStringLiteral("<iconset resource=\"../assets/ptzpanel.qrc\">\n <normaloff>:/ptz/ptz_up</normaloff>"
                          "</iconset>\n<property name=\"pixmap\"><pixmap>:/ptz/mouse</pixmap></property>")
        << QStringList{QStringLiteral(":/ptz/ptz_up"), QStringLiteral(":/ptz/mouse")};
}

void tst_PicturePaths::pathsAreFoundInText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, paths);
    QStringList found;
    for (const Named &named : namedPictures(text))
        found << named.path;
    QCOMPARE(found, paths);
}

void tst_PicturePaths::resourcePathsAreRead()
{
    QByteArray qrc(R"(<RCC>
  <qresource prefix="/ptz">
    <file alias="ptz_bg">ptz/ptz_bg.png</file>
    <file>ptz/mouse.png</file>
  </qresource>
  <qresource>
    <file>common/search.png</file>
  </qresource>
  <qresource prefix="/ptz" lang="fr">
    <file alias="ptz_bg">ptz/ptz_bg_fr.png</file>
  </qresource>
</RCC>)");
    QBuffer buffer(&qrc);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QString error;
    QCOMPARE(resourcePaths(&buffer, &error),
             (QStringList{QStringLiteral(":/ptz/ptz_bg"), QStringLiteral(":/ptz/ptz/mouse.png"),
                          QStringLiteral(":/common/search.png")}));
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// Each resource file of the tree reaches the client whole, however the
// library that owns it is linked.
void tst_PicturePaths::everyResourceFileIsInTheClient()
{
    const QDir root(QStringLiteral(TAVREX_SOURCE_DIR));
    const QStringList qrcs = resourceFilesOfTree(root.path());
    // The widget kit's, the pages' and the client's own.
    QVERIFY2(qrcs.size() >= 17, qPrintable(qrcs.join(QLatin1Char(' '))));
    QStringList missing;
    for (const QString &qrc : qrcs) {
        QFile file(qrc);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(qrc));
        QString error;
        const QStringList paths = resourcePaths(&file, &error);
        QVERIFY2(error.isEmpty(), qPrintable(qrc + QStringLiteral(": ") + error));
        QVERIFY2(!paths.isEmpty(), qPrintable(qrc));
        QStringList absent;
        for (const QString &path : paths) {
            if (!m_client.contains(path))
                absent << path;
        }
        if (!absent.isEmpty()) {
            missing << QStringLiteral("%1: %2 of %3 files missing, first %4")
                           .arg(root.relativeFilePath(qrc), QString::number(absent.size()),
                                QString::number(paths.size()), absent.first());
            qInfo().noquote() << "missing:" << missing.last();
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("resource files not in the client:\n") + missing.join(QLatin1Char('\n'))));
}

void tst_PicturePaths::everyNamedPictureExists()
{
    const QDir root(QStringLiteral(TAVREX_SOURCE_DIR));
    const QStringList dirs = QStringLiteral(TAVREX_CLIENT_DIRS).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QVERIFY(!dirs.isEmpty());
    // A path kept in a variable and joined to a suffix later (":/event/atm"
    // + "-red-small") names the pictures it begins.
    const auto exists = [this](const QString &path) {
        if (m_client.contains(path))
            return true;
        for (const QString &picture : qAsConst(m_client)) {
            if (picture.startsWith(path))
                return true;
        }
        return false;
    };
    QStringList missing;
    int checked = 0;
    for (const QString &dir : dirs) {
        QDirIterator files(root.filePath(dir), {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.qss"),
                                                QStringLiteral("*.ui")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            for (const Named &named : namedPictures(QString::fromUtf8(file.readAll()))) {
                ++checked;
                if (exists(named.path))
                    continue;
                missing << QStringLiteral("%1:%2: %3")
                               .arg(root.relativeFilePath(file.fileName()), QString::number(named.line), named.path);
                // QtTest cuts long messages: every finding on a line of its own.
                qInfo().noquote() << "missing:" << missing.last();
            }
        }
    }
    // The scan found the client's pictures at all.
    QVERIFY2(checked > 100, qPrintable(QString::number(checked)));
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 pictures named but not in the client:\n%2")
                                               .arg(QString::number(missing.size()), missing.join(QLatin1Char('\n')))));
}

TAVREX_TEST_GUILESS_MAIN(tst_PicturePaths)
#include "tst_picturepaths.moc"
