// The interface languages: reading language.ini, filling the language box and
// installing the translators of the chosen entry from the shipped .qm files.
#include "GlobalDataCenter.h"
#include "LanguageManage.h"
#include "MessageBoxRecorder.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QFile>
#include <QSettings>
#include <QtTest>

#include <memory>

namespace {

// Runs LanguageManage against language.ini files placed in a fresh working folder and checks its
// entries, the combo box it fills, the strings translated afterwards and the message boxes it
// raised. The file has to be in place before a test first calls instance(), and the chosen index
// has to be in the settings before loadLanguage() runs. Results are read from outside, by asking
// QCoreApplication for one client text and one Qt text. Releasing the singleton after a test lets
// the next one start from its own file with no translator left over.
void writeLanguageFile(const QByteArray &content)
{
    QFile file(QStringLiteral("language.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

void chooseLanguage(int index)
{
    // The QSettings object is a temporary: its destructor at the end of the statement writes the
    // value to the ini file, so the index is on disk before loadLanguage() looks for it.
    QSettings(GlobalDataCenter::configPath(), QSettings::IniFormat).setValue(QStringLiteral("system/syslang"), index);
}

QString loginText()
{
    // translate() gives back the source text when no installed translator knows it, so "Login" is
    // the answer both for English and for no translation at all. Only the Chinese result proves
    // that a file was loaded.
    return QCoreApplication::translate("LoginWindow", "Login");
}

// A text of Qt's own file chooser.
QString lookInText()
{
    return QCoreApplication::translate("QFileDialog", "Look in:");
}

} // namespace

// Qt Test runs init() and cleanup() around each data row, not once per test function, so a row
// never sees the folder, messages or translators of the row before it.
class tst_LanguageManage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void entriesAndBox_data();
    void entriesAndBox();
    void shippedFileWhenTheWorkingFolderHasNone();
    void unreadableFileGivesTwoMessages();
    void loadLanguage_data();
    void loadLanguage();
    void qtDialogsSpeakTheChosenLanguage_data();
    void qtDialogsSpeakTheChosenLanguage();

private:
    // Holds the working folder of the running row. It has to outlive the singletons, so cleanup()
    // resets it last.
    std::unique_ptr<TempWorkDir> m_dir;
    std::unique_ptr<MessageBoxRecorder> m_messages;
};

// The folder comes first because the tests name language.ini by a relative path. The recorder has
// to exist before the first instance() call, since reading the file can already raise a message.
void tst_LanguageManage::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    QVERIFY(m_dir->isValid());
    m_messages = std::make_unique<MessageBoxRecorder>();
}

void tst_LanguageManage::cleanup()
{
    // Release comes before the two comparisons, which prove that it took the translators off the
    // application. Left installed, a Chinese translator would make the next English row fail.
    LanguageManage::release();
    QCOMPARE(loginText(), QStringLiteral("Login"));
    QCOMPARE(lookInText(), QStringLiteral("Look in:"));
    GlobalDataCenter::release();
    m_messages.reset();
    m_dir.reset();
}

// Comments are skipped, every other line is an entry (an empty one too), and
// the box gets the part before the first "-" with the entry number as data,
// after the items it already had.
void tst_LanguageManage::entriesAndBox_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("comment first") << QByteArray("# languages\nEnglish-tavrex_en\n")
                                   << QStringList{"English-tavrex_en"} << QStringList{"English"};
    // Without a dash the whole line is the caption, and the last line counts even though no line
    // break ends it.
    QTest::newRow("no dash, no line break at end") << QByteArray("English\nDeutsch-de")
                                                   << QStringList{"English", "Deutsch-de"}
                                                   << QStringList{"English", "Deutsch"};
    // The comment line takes no number but the empty line does: A is 0, the empty entry 1 and B 2.
    // The stored index depends on this numbering.
    QTest::newRow("empty line is an entry") << QByteArray("A-a\n\n#x\nB-b\n") << QStringList{"A-a", "", "B-b"}
                                            << QStringList{"A", "", "B"};
    // The carriage return must not stay in the entry, where it would become the last character of
    // the translation's file name.
    QTest::newRow("CRLF and UTF-8") << QByteArray("English-tavrex_en\r\n\xe7\xae\x80\xe4\xbd\x93\xe4\xb8\xad\xe6\x96\x87-tavrex_zh_CN\r\n")
                                    << QStringList{"English-tavrex_en", QString::fromUtf8("简体中文-tavrex_zh_CN")}
                                    << QStringList{"English", QString::fromUtf8("简体中文")};
    // A file that exists but is empty gives no entries and no message; the shipped list does not
    // step in for it.
    QTest::newRow("empty file") << QByteArray() << QStringList() << QStringList();
}

void tst_LanguageManage::entriesAndBox()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, items);
    writeLanguageFile(file);
    LanguageManage *languages = LanguageManage::instance();
    QCOMPARE(languages->entries(), entries);

    QComboBox box;
    // An item already in the box, with data unlike any entry number, shows that filling appends.
    // Entry i therefore sits in row i + 1 but carries i as its data.
    box.addItem(QStringLiteral("kept"), 42);
    languages->fillLanguageBox(&box);
    // A null box has to be accepted without effect; the count below would also show a second
    // filling of the real box.
    languages->fillLanguageBox(nullptr);
    QCOMPARE(box.count(), items.size() + 1);
    QCOMPARE(box.itemText(0), QStringLiteral("kept"));
    QCOMPARE(box.itemData(0).toInt(), 42);
    for (int i = 0; i < items.size(); ++i) {
        QCOMPARE(box.itemText(i + 1), items.at(i));
        QCOMPARE(box.itemData(i + 1).toInt(), i);
    }
    QVERIFY(m_messages->texts.isEmpty());
}

void tst_LanguageManage::shippedFileWhenTheWorkingFolderHasNone()
{
    // No language.ini was written here, so the entries must come from the file shipped with the
    // client, in this order. Index 1 below relies on Chinese being second.
    QCOMPARE(LanguageManage::instance()->entries(),
             (QStringList{"English-tavrex_en", QString::fromUtf8("简体中文-tavrex_zh_CN")}));
    chooseLanguage(1);
    LanguageManage::instance()->loadLanguage();
    QCOMPARE(loginText(), QString::fromUtf8("登录"));
    QVERIFY(m_messages->texts.isEmpty());
}

void tst_LanguageManage::unreadableFileGivesTwoMessages()
{
    // A folder of that name exists but cannot be opened as a file, which forces the read error
    // without touching access rights.
    QVERIFY(QDir::current().mkdir(QStringLiteral("language.ini")));
    LanguageManage *languages = LanguageManage::instance();
    QVERIFY(languages->entries().isEmpty());
    QCOMPARE(m_messages->texts.size(), 1);
    QVERIFY(m_messages->texts[0].startsWith(QLatin1String("Language failed to load!\n")));
    // The text must be longer than its first line, so a reason follows the line break. The second
    // message, from loadLanguage() with no entry to choose, is the bare sentence.
    QVERIFY(m_messages->texts[0].size() > int(qstrlen("Language failed to load!\n")));
    languages->loadLanguage();
    QCOMPARE(m_messages->texts.size(), 2);
    QCOMPARE(m_messages->texts[1], QStringLiteral("Language failed to load!"));
}

// Which translations an entry installs. Empty parts are skipped; a part that
// names a path instead of a plain file name is not loaded.
void tst_LanguageManage::loadLanguage_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("login");
    QTest::addColumn<bool>("message");

    const QByteArray two("English-tavrex_en\nChinese-tavrex_zh_CN\n");
    const QString zh = QString::fromUtf8("登录");
    QTest::newRow("English") << two << 0 << "Login" << false;
    QTest::newRow("Chinese") << two << 1 << zh << false;
    // Two entries make 0 and 1 the valid indexes, so -1 and 2 test the values just outside both
    // ends. These are the only rows that expect a message.
    QTest::newRow("index -1") << two << -1 << "Login" << true;
    QTest::newRow("index past the end") << two << 2 << "Login" << true;
    QTest::newRow("entry without files") << QByteArray("Plain\n") << 0 << "Login" << false;
    QTest::newRow("trailing dash") << QByteArray("Chinese-tavrex_zh_CN-\n") << 0 << zh << false;
    QTest::newRow("double dash") << QByteArray("Chinese--tavrex_zh_CN\n") << 0 << zh << false;
    // Both files are installed in the order written. Qt asks the translator installed last first,
    // so the Chinese text wins over the English one.
    QTest::newRow("several files") << QByteArray("Both-tavrex_en-tavrex_zh_CN\n") << 0 << zh << false;
    QTest::newRow("missing file") << QByteArray("Missing-no_such_file\n") << 0 << "Login" << false;
    // Seen from a folder called language, this path leads back to the real Chinese file. "Login"
    // therefore shows that the part was refused, not merely that nothing was found.
    QTest::newRow("relative path") << QByteArray("Bad-../language/tavrex_zh_CN\n") << 0 << "Login" << false;
    QTest::newRow("dot-dot name") << QByteArray("Bad-..tavrex_zh_CN\n") << 0 << "Login" << false;
    QTest::newRow("absolute path") << QByteArray("Bad-") + LanguageManage::languageFolder().toUtf8()
                                          + "/tavrex_zh_CN\n"
                                   << 0 << "Login" << false;
}

void tst_LanguageManage::loadLanguage()
{
    QFETCH(QByteArray, file);
    QFETCH(int, index);
    QFETCH(QString, login);
    QFETCH(bool, message);
    writeLanguageFile(file);
    chooseLanguage(index);
    LanguageManage::instance()->loadLanguage();
    QCOMPARE(loginText(), login);
    // Compares the whole list, so a repeated message fails as well as a missing one. A translation
    // that cannot be loaded stays silent.
    QCOMPARE(m_messages->texts, message ? QStringList{"Language failed to load!"} : QStringList());
}

// Qt's own dialogs (the file chooser of the skin, guest and gate photos) read
// "Look in:" and "Open" in the Chinese client unless Qt's own translation is
// installed with the client's.
void tst_LanguageManage::qtDialogsSpeakTheChosenLanguage_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("lookIn");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("English") << 0 << "Look in:" << "Open" << "File name:";
    QTest::newRow("Chinese") << 1 << QString::fromUtf8("查找范围：") << QString::fromUtf8("打开")
                             << QString::fromUtf8("文件名称：");
}

void tst_LanguageManage::qtDialogsSpeakTheChosenLanguage()
{
    QFETCH(int, index);
    QFETCH(QString, lookIn);
    QFETCH(QString, open);
    QFETCH(QString, fileName);
    chooseLanguage(index);
    LanguageManage::instance()->loadLanguage();
    QCOMPARE(lookInText(), lookIn);

    // The chooser as the client shows it: Qt's own, not the desktop's.
    QFileDialog chooser(nullptr, QStringLiteral("Chose Picture"));
    // A native dialog has no Qt labels or buttons to search, so the texts below could not be
    // collected from it.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    const QString shown = [&chooser] {
        QStringList texts;
        for (QLabel *label : chooser.findChildren<QLabel *>())
            texts << label->text();
        for (QAbstractButton *button : chooser.findChildren<QAbstractButton *>())
            texts << button->text();
        // Shortcut marks go in two steps: "打开(&O)" loses its ampersand to become "打开(O)", then the
        // expression drops the bracketed letter and leaves "打开". In the other order the expression
        // would not match, as it allows just one word character between the brackets.
        return texts.join(QLatin1Char('|')).remove(QLatin1Char('&')).remove(QRegularExpression(QStringLiteral("\\(\\w\\)")));
    }();
    for (const QString &text : {lookIn, open, fileName})
        QVERIFY2(shown.contains(text), qPrintable(QStringLiteral("\"%1\" not among %2").arg(text, shown)));
    QVERIFY(m_messages->texts.isEmpty());
}

TAVREX_TEST_MAIN(tst_LanguageManage)
#include "tst_languagemanage.moc"
