#pragma once

#include <QObject>
#include <QStringList>

class QComboBox;

// The interface languages of "language.ini" and the translators of the one
// chosen by "system/syslang". An entry is "shown name-file-file...", the files
// being base names of .qm files in the folder "language" beside the program.
class LanguageManage : public QObject
{
    Q_OBJECT
public:
    static LanguageManage *instance();
    // Deletes the object and with it its translators.
    static void release();

    explicit LanguageManage(QObject *parent = nullptr);
    ~LanguageManage() override;

    // Installs the translators of the chosen entry; called once at start-up,
    // before any window is built.
    void loadLanguage();
    // Appends one item per entry: its shown name, the entry number as data.
    void fillLanguageBox(QComboBox *box);

    QStringList entries() const { return m_languages; }
    // The folder the translation files are loaded from.
    static QString languageFolder();

private:
    void readLanguageFile();
    // Installs Qt's own translation for a locale name such as "zh_CN".
    void loadQtTranslation(const QString &localeName);

    QStringList m_languages;
};
