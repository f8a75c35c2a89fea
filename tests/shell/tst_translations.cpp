// The Chinese interface: every text that the shell and the widget kit pass
// through tr() has a finished translation, and the compiled file beside the
// program gives it. The texts are found by lupdate itself, run over the
// sources, so a new tr() without a translation fails here.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

struct Message
{
    QString context;
    QString source;
    QString translation;
    bool finished = false;
};

QList<Message> readTs(const QString &path, QString *error)
{
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            message = Message{context, QString(), QString(), false};
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            message.finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            message.translation = xml.readElementText();
            messages << message;
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

QString keyOf(const Message &m)
{
    return m.context + QLatin1Char('|') + m.source;
}

} // namespace

class tst_Translations : public QObject
{
    Q_OBJECT
private slots:
    void everyTextHasAChineseTranslation();
    void theCompiledFileGivesThem();
};

void tst_Translations::everyTextHasAChineseTranslation()
{
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString extracted = scratch.filePath(QStringLiteral("found_zh_CN.ts"));
    const QDir sources(QStringLiteral(TAVREX_SOURCE_DIR));
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(TAVREX_LUPDATE),
                  {sources.filePath(QStringLiteral("shell")), sources.filePath(QStringLiteral("widgets")),
                   sources.filePath(QStringLiteral("platform")), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("-ts"), extracted});
    QVERIFY2(lupdate.waitForFinished(120000), qPrintable(lupdate.errorString()));
    QVERIFY2(lupdate.exitCode() == 0, lupdate.readAll().constData());

    QString error;
    const QList<Message> found = readTs(extracted, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(found.size() > 100);
    const QList<Message> shipped = readTs(QStringLiteral(TAVREX_ZH_TS), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QMap<QString, Message> byKey;
    for (const Message &m : shipped)
        byKey.insert(keyOf(m), m);

    QStringList untranslated;
    for (const Message &m : found) {
        const Message shippedOne = byKey.value(keyOf(m));
        if (!shippedOne.finished || shippedOne.translation.trimmed().isEmpty())
            untranslated << keyOf(m);
    }
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QStringLiteral("\n"))));
}

void tst_Translations::theCompiledFileGivesThem()
{
    QString error;
    const QList<Message> shipped = readTs(QStringLiteral(TAVREX_ZH_TS), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral("tavrex_zh_CN"),
                            QCoreApplication::applicationDirPath() + QStringLiteral("/language")));
    for (const Message &m : shipped) {
        if (!m.finished)
            continue;
        QCOMPARE(translator.translate(qPrintable(m.context), m.source.toUtf8().constData()), m.translation);
    }
}

QTEST_GUILESS_MAIN(tst_Translations)
#include "tst_translations.moc"
