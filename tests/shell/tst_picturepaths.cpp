// Every picture the client names exists in its compiled resources: each
// ":/..." path written whole in a source, in a style sheet given in code or
// in a style-sheet file of the client's libraries. The sources are read from
// the folders of every library the client links (handed over by the build),
// so a picture named in a new library is checked as soon as it is linked. A
// path named as ":/common/search" that no resource file held drew an empty
// square on the guest records and bare text on the visitor records.
#include "TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

struct Named
{
    QString path;
    int line = 0;
};

// The resource paths written whole in text: string literals that are a path
// by themselves (not a prefix joined to more at run time, nor a pattern
// filled in with arg()) and url() of style sheets.
QList<Named> namedPictures(const QString &text)
{
    static const QRegularExpression literal(QStringLiteral(R"re("(:/[^"\s]*)"(\s*\)?\s*)(\+|\.arg)?)re"));
    static const QRegularExpression url(QStringLiteral(R"re(url\(\s*"?(:/[^)"\s]+)"?\s*\))re"));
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
    return found;
}

} // namespace

class tst_PicturePaths : public QObject
{
    Q_OBJECT
private slots:
    void pathsAreFoundInText_data();
    void pathsAreFoundInText();
    void everyNamedPictureExists();
};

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

void tst_PicturePaths::everyNamedPictureExists()
{
    const QDir root(QStringLiteral(TAVREX_SOURCE_DIR));
    const QStringList dirs = QStringLiteral(TAVREX_CLIENT_DIRS).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QVERIFY(!dirs.isEmpty());
    // A path kept in a variable and joined to a suffix later (":/event/atm"
    // + "-red-small") names the pictures it begins.
    QStringList compiled;
    for (QDirIterator it(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        compiled << it.next();
    const auto exists = [&compiled](const QString &path) {
        if (QFile::exists(path))
            return true;
        for (const QString &picture : compiled) {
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
                missing << QStringLiteral("%1:%2: %3").arg(root.relativeFilePath(file.fileName())).arg(named.line)
                               .arg(named.path);
                // QtTest cuts long messages: every finding on a line of its own.
                qInfo().noquote() << "missing:" << missing.last();
            }
        }
    }
    // The scan found the client's pictures at all.
    QVERIFY2(checked > 100, qPrintable(QString::number(checked)));
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 pictures named but not compiled in:\n%2")
                                               .arg(missing.size())
                                               .arg(missing.join(QLatin1Char('\n')))));
}

TAVREX_TEST_MAIN(tst_PicturePaths)
#include "tst_picturepaths.moc"
