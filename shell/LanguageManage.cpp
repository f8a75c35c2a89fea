/*
 * Reads the interface languages from a text file and installs the translators of the chosen one.
 * The constructor fills m_languages, and the position of an entry there is the language number
 * that loadLanguage gets from GlobalDataCenter and fillLanguageBox stores as item data. For each
 * translation file that loads, loadLanguage also looks for Qt's own translation of the same
 * locale. The translators are children of the object and stop working when it is deleted.
 */
#include "LanguageManage.h"

#include "GlobalDataCenter.h"
#include "LogText.h"
#include "ServiceLifetime.h"
#include "ShellLog.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTextStream>
#include <QTranslator>

namespace {

LanguageManage *s_instance = nullptr;

const char *const kLanguageFile = "language.ini";

// The file of the working folder; without one, the file shipped beside the program.
QString languageFilePath()
{
    const QString local = QLatin1String(kLanguageFile);
    if (QFileInfo::exists(local))
        return local;
    const QString shipped = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kLanguageFile);
    // With neither file present the local name is returned, and opening it then fails and is
    // reported.
    return QFileInfo::exists(shipped) ? shipped : local;
}

// Translation files are named by plain base names inside the language folder.
bool isPlainBaseName(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QLatin1String(".."));
}

} // namespace

LanguageManage *LanguageManage::instance()
{
    if (!s_instance) {
        // Once the services are closed no new object is made, so callers have to expect null; an
        // existing object is still returned.
        if (ServiceLifetime::isClosed())
            return nullptr;
        s_instance = new LanguageManage;
    }
    return s_instance;
}

void LanguageManage::release()
{
    delete s_instance;
}

LanguageManage::LanguageManage(QObject *parent)
    : QObject(parent)
{
    readLanguageFile();
}

LanguageManage::~LanguageManage()
{
    // The constructor is public, so an object made apart from instance() must not clear the shared
    // pointer. For the shared object the reset keeps instance() from returning a deleted one.
    if (s_instance == this)
        s_instance = nullptr;
}

QString LanguageManage::languageFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/language");
}

void LanguageManage::readLanguageFile()
{
    QFile file(languageFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ZMessageBox::showMessage(tr("Language failed to load!") + QLatin1Char('\n') + file.errorString(), ZMessageBox::Ok);
        return;
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        // Only lines starting with "#" are dropped. A blank line stays and takes a number, and a
        // line added or removed shifts the numbers of the entries after it.
        if (!line.startsWith(QLatin1Char('#')))
            m_languages.append(line);
    }
}

void LanguageManage::loadLanguage()
{
    int index = 0;
    GlobalDataCenter::instance()->getSysLang(index);
    if (index < 0 || index >= m_languages.size()) {
        ZMessageBox::showMessage(tr("Language failed to load!"), ZMessageBox::Ok);
        return;
    }
    // "English-app_en" gives "English" and "app_en"; part 0 is the shown name, so the loop starts
    // at 1. A file name cannot contain a hyphen: "app_pt-BR" would become "app_pt" and "BR".
    const QStringList parts = m_languages.at(index).split(QLatin1Char('-'));
    const QString folder = languageFolder();
    for (int i = 1; i < parts.size(); ++i) {
        const QString &name = parts.at(i);
        if (name.isEmpty())
            continue;
        if (!isPlainBaseName(name)) {
            qCWarning(lcShell).noquote() << "translation file name ignored:" << logQuoted(name);
            continue;
        }
        auto *translator = new QTranslator(this);
        if (!translator->load(name, folder)) {
            qCInfo(lcShell).noquote() << "no translation file" << logQuoted(name) << "in" << logQuoted(folder);
        } else {
            // Qt's own dialogs (the file chooser, its buttons) in the same
            // language: the file's locale is the part after its first "_".
            loadQtTranslation(name.section(QLatin1Char('_'), 1));
        }
        QCoreApplication::installTranslator(translator);
    }
}

// The file "app_zh_CN" arrives here as "zh_CN" and asks for "qtbase_zh_CN"; a name without "_"
// gives an empty locale and no Qt translation. Qt searches the translator installed last first, so
// the program's own file, installed after this one, takes precedence.
void LanguageManage::loadQtTranslation(const QString &localeName)
{
    if (localeName.isEmpty())
        return;
    const QString folder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    auto *translator = new QTranslator(this);
    if (!translator->load(QStringLiteral("qtbase_") + localeName, folder)) {
        qCInfo(lcShell).noquote() << "no Qt translation for" << logQuoted(localeName) << "in" << logQuoted(folder);
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
}

void LanguageManage::fillLanguageBox(QComboBox *box)
{
    if (!box)
        return;
    // Items already in the box stay, so filling it twice doubles the entries.
    for (int i = 0; i < m_languages.size(); ++i)
        box->addItem(m_languages.at(i).section(QLatin1Char('-'), 0, 0), i);
}
