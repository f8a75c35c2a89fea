#pragma once

#include <QString>

#include <functional>

// The private folder of one configuration import or export in the temporary
// folder, "<program>-import-<pid>-XXXXXX" or "<program>-export-<pid>-XXXXXX",
// mode 0700: it holds the archive's unpacked stores or the snapshots of the
// live ones, device passwords among them, and goes with everything in it
// when this object goes. It is locked for as long as it lives, so that
// another instance of the client can tell it from a folder a killed import
// or export left; removeLeftovers() removes those at the next start.
class ImportFolder
{
public:
    enum class Use { Import, Export };
    explicit ImportFolder(Use use = Use::Import);
    ~ImportFolder();
    ImportFolder(const ImportFolder &) = delete;
    ImportFolder &operator=(const ImportFolder &) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    QString path() const { return m_path; }
    QString errorString() const { return m_error; }
    // The folder as it was made, through its open descriptor: a path that
    // reaches this folder whatever takes its name in the temporary folder
    // (where others may rename entries). Valid in this process, and in a
    // program that inherits descriptor() under the same number.
    QString heldPath() const;
    int descriptor() const { return m_lock; }

    // Removes the folders of this program's imports and exports that ended
    // without removing them (the client was killed): only folders named as
    // above, owned by this user, whose maker no longer runs and whose lock
    // nobody holds; an export's part file beside its archive goes with its
    // folder (ConfigArchive::removeLeftoverPart). Each is emptied through
    // the descriptor its checks were made on, never by its path, so that
    // whatever takes its name after the checks (a link to another folder)
    // is not entered; no link in it is followed, and no file system mounted
    // inside it is entered. The number removed.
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
