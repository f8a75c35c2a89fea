// The Chinese interface: every text that a library of the client passes
// through tr() has a finished translation, and the client's Chinese language
// entry gives it. The texts are found by lupdate itself, run over the source
// folders of every library the client links (handed over by the build), so a
// new tr() or a new library without translations fails here.
#include "ContentTitleWidget.h"
#include "GlobalDataCenter.h"
#include "LanguageManage.h"
#include "LoginWindow.h"
#include "MessageBoxRecorder.h"
#include "TempWorkDir.h"
#include "Theme.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QScopeGuard>
#include <QtTest>

namespace {

struct Message
{
    QString context;
    QString source;
    QString comment;
    QString translation;
    bool finished = false;
    bool numerus = false;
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
            message = Message{context, QString(), QString(), QString(), false,
                              xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes")};
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("comment")) {
            message.comment = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            message.finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            if (message.numerus) {
                // Chinese has one plural form: the message's first form is its text.
                QStringList forms;
                while (xml.readNextStartElement())
                    forms << xml.readElementText();
                message.translation = forms.value(0);
            } else {
                message.translation = xml.readElementText();
            }
            messages << message;
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

QString keyOf(const Message &m)
{
    return m.context + QLatin1Char('|') + m.source + QLatin1Char('|') + m.comment;
}

// The placeholders a translation must keep: %1..%99 and %n.
QStringList placeholdersOf(const QString &text)
{
    static const QRegularExpression placeholder(QStringLiteral("%(\\d{1,2}|n|L\\d{1,2}|Ln)"));
    QStringList found;
    auto it = placeholder.globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(0);
    found.sort();
    return found;
}

// Accelerator marks: a "&" before a letter or digit; "&&" is a literal "&".
int acceleratorsOf(const QString &text)
{
    int count = 0;
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        if (text.at(i + 1).isLetterOrNumber())
            ++count;
    }
    return count;
}

// The client's English language entry chosen in a working folder of its
// own and loaded as the client loads it; gone again with the object.
class EnglishClient
{
public:
    ~EnglishClient()
    {
        LanguageManage::release();
        GlobalDataCenter::release();
    }

    // Empty when loaded, else what went wrong.
    QString load()
    {
        if (!m_work.isValid())
            return QStringLiteral("no working folder");
        LanguageManage *languages = LanguageManage::instance();
        const int english = languages->entries().indexOf(QRegularExpression(QStringLiteral("^English(-.*)?$")));
        if (english < 0)
            return QStringLiteral("no English entry among ") + languages->entries().join(QLatin1Char(';'));
        QSettings(GlobalDataCenter::configPath(), QSettings::IniFormat)
            .setValue(QStringLiteral("system/syslang"), english);
        languages->loadLanguage();
        return m_messages.texts.join(QLatin1Char('\n'));
    }

private:
    TempWorkDir m_work;
    MessageBoxRecorder m_messages;
};

} // namespace

class tst_Translations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyLibraryFolderIsScanned();
    void everyTextHasAChineseTranslation();
    void everyShippedEntryIsUsed();
    void translationsKeepPlaceholdersAndAccelerators();
    void backAndForwardKeepOneWording();
    void theClientsChineseEntryGivesThem();
    void theCompiledFileGivesThem();
    void textsOfFilesAndDefaultsFollowTheLanguage();
    void theClientsEnglishEntrySpellsThemRight_data();
    void theClientsEnglishEntrySpellsThemRight();
    void theClientsEnglishShowsNoKnownMisspelling();

private:
    QStringList m_folders;
    QList<Message> m_found;
    QList<Message> m_shipped;
};

void tst_Translations::initTestCase()
{
    const QDir sources(QStringLiteral(TAVREX_SOURCE_DIR));
    m_folders = QStringLiteral(TAVREX_TRANSLATED_DIRS).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString extracted = scratch.filePath(QStringLiteral("found_zh_CN.ts"));
    QStringList arguments;
    for (const QString &folder : qAsConst(m_folders))
        arguments << sources.filePath(folder);
    arguments << QStringLiteral("-locations") << QStringLiteral("none") << QStringLiteral("-ts") << extracted;
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(TAVREX_LUPDATE), arguments);
    QVERIFY2(lupdate.waitForFinished(120000), qPrintable(lupdate.errorString()));
    QVERIFY2(lupdate.exitCode() == 0, lupdate.readAll().constData());

    QString error;
    m_found = readTs(extracted, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    m_shipped = readTs(QStringLiteral(TAVREX_ZH_TS), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// The build hands over the folders of the libraries the client links; the
// pages and the layers under them must all be among them, and each must
// exist and hold texts.
void tst_Translations::everyLibraryFolderIsScanned()
{
    for (const char *folder : {"platform", "core", "stores", "widgets", "devices", "liveview", "playback",
                               "EventCenterModule", "planconfig", "tvwall", "tvwallconfig", "face", "gateguard",
                               "visitors", "emap", "substations", "setup", "shell"})
        QVERIFY2(m_folders.contains(QLatin1String(folder)), folder);
    QVERIFY2(!m_folders.contains(QStringLiteral("logicmdl")), "the logic-module stand-in is not the client");
    QVERIFY2(!m_folders.contains(QStringLiteral("tests")), "tests are not the client");
    const QDir sources(QStringLiteral(TAVREX_SOURCE_DIR));
    for (const QString &folder : qAsConst(m_folders))
        QVERIFY2(sources.exists(folder), qPrintable(folder));
    QVERIFY(m_found.size() > 1000);
}

void tst_Translations::everyTextHasAChineseTranslation()
{
    QMap<QString, Message> byKey;
    for (const Message &m : qAsConst(m_shipped))
        byKey.insert(keyOf(m), m);

    QStringList untranslated;
    for (const Message &m : qAsConst(m_found)) {
        const Message shippedOne = byKey.value(keyOf(m));
        if (!shippedOne.finished || shippedOne.translation.trimmed().isEmpty())
            untranslated << keyOf(m);
    }
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QStringLiteral("\n"))));
}

// An entry no source asks for any more is dead weight that translators keep
// paying for; it goes with the text it translated.
void tst_Translations::everyShippedEntryIsUsed()
{
    QSet<QString> found;
    for (const Message &m : qAsConst(m_found))
        found.insert(keyOf(m));
    QStringList unused;
    for (const Message &m : qAsConst(m_shipped)) {
        if (!found.contains(keyOf(m)))
            unused << keyOf(m);
    }
    QVERIFY2(unused.isEmpty(), qPrintable(unused.join(QStringLiteral("\n"))));
}

// A dropped or mistyped %1 shows the operator a text without its value (and
// makes arg() warn); a lost "&" loses the keyboard shortcut. A text whose "&"
// is shown as it stands (the event-plan wizard's step names) has no shortcut,
// and a "(&R)" added to its translation would be shown as it stands too.
void tst_Translations::translationsKeepPlaceholdersAndAccelerators()
{
    const QStringList shownAsTheyStand{QStringLiteral("Schedule&Ratings")};
    QStringList broken;
    for (const Message &m : qAsConst(m_shipped)) {
        if (!m.finished)
            continue;
        QStringList expected = placeholdersOf(m.source);
        if (m.numerus)
            expected.removeDuplicates();
        QStringList got = placeholdersOf(m.translation);
        if (m.numerus)
            got.removeDuplicates();
        const int accelerators = shownAsTheyStand.contains(m.source) ? 0 : acceleratorsOf(m.source);
        if (got != expected || acceleratorsOf(m.translation) != accelerators)
            broken << keyOf(m) + QStringLiteral(" -> ") + m.translation;
    }
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QStringLiteral("\n"))));
}

// A control's backward and forward buttons are a pager's (上一页/下一页) or
// a wizard's (上一步/下一步), never one of each: the visitor pager read
// "上一页" beside "下一步".
void tst_Translations::backAndForwardKeepOneWording()
{
    QMap<QString, QSet<QChar>> steps;
    for (const Message &m : qAsConst(m_shipped)) {
        for (const QString &word : {QStringLiteral("上一"), QStringLiteral("下一")}) {
            if (m.translation.startsWith(word) && m.translation.size() == 3)
                steps[m.context] << m.translation.at(2);
        }
    }
    QStringList mixed;
    for (auto it = steps.cbegin(); it != steps.cend(); ++it) {
        if (it.value().size() > 1)
            mixed << it.key();
    }
    QVERIFY2(mixed.isEmpty(), qPrintable(QStringLiteral("back and forward worded apart in: ") + mixed.join(QStringLiteral(", "))));
}

// What the client installs for its Chinese entry of language.ini gives the
// shipped translation of every text found in the sources.
void tst_Translations::theClientsChineseEntryGivesThem()
{
    TempWorkDir work;
    QVERIFY(work.isValid());
    MessageBoxRecorder messages;
    LanguageManage *languages = LanguageManage::instance();
    const int chinese = languages->entries().indexOf(QRegularExpression(QStringLiteral("^简体中文(-.*)?$")));
    QVERIFY2(chinese >= 0, qPrintable(languages->entries().join(QLatin1Char(';'))));
    QSettings(GlobalDataCenter::configPath(), QSettings::IniFormat)
        .setValue(QStringLiteral("system/syslang"), chinese);
    languages->loadLanguage();
    QVERIFY(messages.texts.isEmpty());

    QMap<QString, Message> byKey;
    for (const Message &m : qAsConst(m_shipped))
        byKey.insert(keyOf(m), m);
    QStringList wrong;
    for (const Message &m : qAsConst(m_found)) {
        const QByteArray context = m.context.toUtf8();
        const QByteArray source = m.source.toUtf8();
        const QByteArray comment = m.comment.toUtf8();
        QString expected = byKey.value(keyOf(m)).translation;
        QString got;
        if (m.numerus) {
            got = QCoreApplication::translate(context.constData(), source.constData(),
                                              m.comment.isEmpty() ? nullptr : comment.constData(), 3);
            expected.replace(QLatin1String("%n"), QLatin1String("3"));
        } else {
            got = QCoreApplication::translate(context.constData(), source.constData(),
                                              m.comment.isEmpty() ? nullptr : comment.constData());
        }
        if (got != expected)
            wrong << keyOf(m) + QStringLiteral(" -> ") + got;
    }
    LanguageManage::release();
    GlobalDataCenter::release();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("\n"))));
}

void tst_Translations::theCompiledFileGivesThem()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral("tavrex_zh_CN"),
                            QCoreApplication::applicationDirPath() + QStringLiteral("/language")));
    for (const Message &m : qAsConst(m_shipped)) {
        if (!m.finished || m.numerus)
            continue;
        const QByteArray comment = m.comment.toUtf8();
        QCOMPARE(translator.translate(qPrintable(m.context), m.source.toUtf8().constData(),
                                      m.comment.isEmpty() ? nullptr : comment.constData()),
                 m.translation);
    }
}

// The English shown is spelled right where a source text is not: the
// source stays as it is (it is the key of every translation) and the English
// translation, which the client's English entry of language.ini loads, mends it.
void tst_Translations::theClientsEnglishEntrySpellsThemRight_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("shown");
    QTest::newRow("event centre tab") << QStringLiteral("RightEventTypeWidget") << QStringLiteral("Oporate event")
                                      << QStringLiteral("Operate event");
    QTest::newRow("guest photo") << QStringLiteral("GuestEditWindow") << QStringLiteral("Recognition Successfull!")
                                 << QStringLiteral("Recognition Successful!");
    QTest::newRow("home tile") << QStringLiteral("ContentWidget") << QStringLiteral("Vistors Registration")
                               << QStringLiteral("Visitors Registration");
    QTest::newRow("rights list") << QStringLiteral("PermissionTree") << QStringLiteral("AlarmManage")
                                 << QStringLiteral("Alarm Manage");
    QTest::newRow("e-map mode") << QStringLiteral("EMapMainWidget") << QStringLiteral("View model")
                                << QStringLiteral("View Mode");
    QTest::newRow("name refused") << QStringLiteral("UserAddWidget")
                                  << QStringLiteral("Can't contains special characters!")
                                  << QStringLiteral("Special characters can't be used in a name!");
    // A text spelled right stays as its source.
    QTest::newRow("control") << QStringLiteral("RightEventTypeWidget") << QStringLiteral("Run event")
                             << QStringLiteral("Run event");
}

void tst_Translations::theClientsEnglishEntrySpellsThemRight()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, shown);
    // The source is one the code still asks for.
    bool asked = false;
    for (const Message &m : qAsConst(m_found))
        asked = asked || (m.context == context && m.source == source);
    QVERIFY2(asked, qPrintable(context + QLatin1Char('|') + source));

    EnglishClient client;
    const QString refused = client.load();
    QVERIFY2(refused.isEmpty(), qPrintable(refused));
    QCOMPARE(QCoreApplication::translate(qPrintable(context), qPrintable(source)), shown);
}

// Every text the client shows in English, read through its English entry:
// none holds a misspelling met among its source texts ("Chose Picture" in
// the file dialogs, "Vistor" on the visitor page's tab, "Unknow device!"
// on the TV wall), a wording met among them ("Can't contains", "Succeed to
// add new role!", "View model", "tvwall name:", "decoding bind"), or an
// identifier shown as a word ("MenuRight", "AlarmManage" in the rights
// lists), wherever it comes again.
void tst_Translations::theClientsEnglishShowsNoKnownMisspelling()
{
    EnglishClient client;
    const QString refused = client.load();
    QVERIFY2(refused.isEmpty(), qPrintable(refused));

    static const QRegularExpression misspelled(
        QStringLiteral("\\b(chose|pleas|plaese|unknow|femal|recing|binded|vistors?|unsupport)\\b|infor\\b|successfull\\b|"
                       "oporate|reallly|selceted|modied|accout|geting|diffrent|disenable|deteced|elaspe|"
                       "can't contains|\\bsucceed to\\b|\\bexport successfully|\\b(view|edit) model\\b|tvwall|"
                       "decoding bind"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression identifier(
        QStringLiteral("\\b(MenuRight|AlarmManage|LogSearch|LogFind|DeviceConfig|PlanConfig|UserManage|VideoDownload|"
                       "UserRight|RoleName|AddRole|AddUser|PlayBack|AlarmSubscribe|AlarmType)\\b"));
    // The pattern finds what it is meant to find.
    QVERIFY(misspelled.match(QStringLiteral("Chose Picture")).hasMatch());
    QVERIFY(misspelled.match(QStringLiteral("PersonInfor Manage")).hasMatch());
    QVERIFY(!misspelled.match(QStringLiteral("Choose a picture: unsupported information")).hasMatch());
    QVERIFY(misspelled.match(QStringLiteral("TvWall Task")).hasMatch());
    QVERIFY(!misspelled.match(QStringLiteral("TV wall name: model")).hasMatch());
    QVERIFY(identifier.match(QStringLiteral("MenuRight")).hasMatch());
    QVERIFY(!identifier.match(QStringLiteral("Playback, Alarm Manage")).hasMatch());

    QStringList shown;
    for (const Message &m : qAsConst(m_found)) {
        const QByteArray comment = m.comment.toUtf8();
        const QString text = QCoreApplication::translate(qPrintable(m.context), m.source.toUtf8().constData(),
                                                         m.comment.isEmpty() ? nullptr : comment.constData(),
                                                         m.numerus ? 2 : -1);
        if (misspelled.match(text).hasMatch() || identifier.match(text).hasMatch())
            shown << keyOf(m) + QStringLiteral(" shows \"") + text + QLatin1Char('"');
    }
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char('\n'))));
}

TAVREX_TEST_MAIN(tst_Translations)
#include "tst_translations.moc"

// Texts that reach the operator without a tr() at the place they are shown:
// the login window's sub-title read from the skin file, the message of an
// unreadable language list, the default title of a folding section.
void tst_Translations::textsOfFilesAndDefaultsFollowTheLanguage()
{
    TempWorkDir work;
    QVERIFY(work.isValid());
    QTranslator chinese;
    QVERIFY(chinese.load(QStringLiteral("tavrex_zh_CN"), QCoreApplication::applicationDirPath() + QStringLiteral("/language")));
    QCoreApplication::installTranslator(&chinese);
    auto restore = qScopeGuard([&chinese] {
        QCoreApplication::removeTranslator(&chinese);
        LanguageManage::release();
        Theme::release();
        GlobalDataCenter::release();
    });

    // The login window's sub-title, drawn from the built-in skin file: its
    // strip differs from the one drawn with no translation installed.
    QVERIFY(Theme::installDefaultFile());
    Theme::release();
    const QPoint at = Theme::instance()->subTitlePos();
    const QRect strip(at.x(), at.y() - 20, 500, 26);
    auto subTitleStrip = [&strip] {
        auto *window = new LoginWindow;
        const QImage shot = window->grab(strip).toImage();
        delete window;
        return shot;
    };
    const QImage chineseStrip = subTitleStrip();
    QCoreApplication::removeTranslator(&chinese);
    const QImage englishStrip = subTitleStrip();
    QCoreApplication::installTranslator(&chinese);
    QVERIFY(!chineseStrip.isNull());
    QVERIFY(chineseStrip != englishStrip);

    ContentTitleWidget section;
    QCOMPARE(section.titleLabel()->text(), QString::fromUtf8("组织"));

    MessageBoxRecorder messages;
    QVERIFY(QDir::current().mkdir(QStringLiteral("language.ini")));
    LanguageManage::release();
    LanguageManage::instance();
    QCOMPARE(messages.texts.size(), 1);
    QVERIFY2(messages.texts[0].startsWith(QString::fromUtf8("语言加载失败！\n")), qPrintable(messages.texts[0]));
}
