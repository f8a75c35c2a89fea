#pragma once

#include <QString>

#include <functional>

// The private folder of one configuration import in the temporary folder,
// "<program>-import-<pid>-XXXXXX", mode 0700: it holds the archive's unpacked
// stores, device passwords among them, and goes with everything in it when
// this object goes. It is locked for as long as it lives, so that another
// instance of the client can tell it from a folder a killed import left;
// removeLeftovers() removes those at the next start.
class ImportFolder
{
public:
    ImportFolder();
    ~ImportFolder();
    ImportFolder(const ImportFolder &) = delete;
    ImportFolder &operator=(const ImportFolder &) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    QString path() const { return m_path; }
    QString errorString() const { return m_error; }

    // Removes the folders of this program's imports that an import ended
    // without removing (the client was killed): only folders named as above,
    // owned by this user, whose maker no longer runs and whose lock nobody
    // holds. Each is emptied through the descriptor its checks were made on,
    // never by its path, so that whatever takes its name after the checks
    // (a link to another folder) is not entered. The number removed.
    static int removeLeftovers();

    // Tests: called with a leftover's path once its checks passed and before
    // anything in it is removed (empty: none).
    using Checked = std::function<void(const QString &path)>;
    static void setCheckedHook(Checked hook);

private:
    QString m_path;
    QString m_error;
    int m_lock = -1;
};
