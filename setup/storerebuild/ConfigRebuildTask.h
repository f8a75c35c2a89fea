#pragma once

#include "ConfigArchive.h"
#include "ImportedKeys.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// One rebuild of an archive's stores, as the import asks the rebuild program
// for it: unpack the chosen stores into one folder (ConfigArchive::extract),
// build each anew into another, under its own file name, from the client's
// statements and the archive's rows (ConfigStoreRebuild), and check the
// built rows as the client will read them (ImportedKeys, ImportedAccounts).
// Or only read the archive's header, when the operator chooses a file. The
// program runs it apart from the client, so that nothing libzip or SQLite
// does with an archive can hold the client or its memory.
//
// The program tells how far it got, the header it read and why it refused
// on its standard output, one line each; the client reads those lines as
// untrusted.
class ConfigRebuildTask
{
public:
    struct Store
    {
        int bit = 0;
        QString file;       // the store's file name
        QStringList schema; // the client's statements
        QStringList tables; // the tables whose rows come over; empty: all
        QList<ImportedKeys::Key> keys; // the keys whose ranges are checked
        int manageRight = 0; // a user store: the right that manages users
    };

    QString archive;
    // Only the header is read and told; nothing is unpacked.
    bool headerOnly = false;
    int types = 0;
    QList<Store> stores;
    // The folders unpacked and built into: paths through the descriptor of
    // the import's private folder ("/proc/self/fd/<folder>/..."), which the
    // program inherits, so that nothing that takes the folder's name in the
    // temporary folder is ever written or read. The folder's identity is
    // checked before the first byte is written.
    QString unpackDir;
    QString builtDir;
    int folder = -1;
    quint64 folderDevice = 0;
    quint64 folderInode = 0;
    // The bounds of the client's unpacking: the largest store whatever its
    // type, and the free bytes of the folder it unpacks into.
    qint64 sizeLimit = 0;
    qint64 room = 0;
    // The program's memory bound: SQLite's allocations fail at three
    // quarters of it, before the bound ends the program.
    qint64 memory = 0;

    QByteArray encode() const;
    // False when bytes are not a whole task.
    static bool decode(const QByteArray &bytes, ConfigRebuildTask *task);

    // Applies the bounds, then reads the header or unpacks, builds and
    // checks; progress gets 0 to 100 as it goes, header what was read. Run
    // before SQLite allocates anything.
    bool run(QString *error, const std::function<void(int percent)> &progress,
             const std::function<void(ConfigArchive::Header header, int flags)> &header = {}) const;

    // One line of the program's output.
    struct Line
    {
        enum Kind { Progress, Refusal, Header } kind = Progress;
        int percent = 0;
        QString refusal;
        ConfigArchive::Header header = ConfigArchive::Header::Invalid;
        int flags = 0;
    };
    static QByteArray progressLine(int percent);
    static QByteArray refusalLine(const QString &why);
    static QByteArray headerLine(ConfigArchive::Header header, int flags);
    // Reads one line of the program's output (without its line end); false
    // for anything but a whole line of one of the kinds above.
    static bool readLine(const QByteArray &line, Line *read);
};
