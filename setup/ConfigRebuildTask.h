#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// One rebuild of an archive's stores, as the import asks the rebuild program
// for it: unpack the chosen stores into one folder (ConfigArchive::extract)
// and build each anew into another, under its own file name, from the
// client's statements and the archive's rows (ConfigStoreRebuild). The
// program runs it apart from the client, so that nothing SQLite does with an
// archive can hold the client or its memory.
//
// The program tells how far it got and why it refused on its standard
// output, one line each; the client reads those lines as untrusted.
class ConfigRebuildTask
{
public:
    struct Store
    {
        int bit = 0;
        QString file;       // the store's file name
        QStringList schema; // the client's statements
        QStringList tables; // the tables whose rows come over; empty: all
    };

    QString archive;
    int types = 0;
    QList<Store> stores;
    QString unpackDir;
    QString builtDir;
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

    // Applies the bounds, unpacks and builds; progress gets 0 to 100 as it
    // goes. Run before SQLite allocates anything.
    bool run(QString *error, const std::function<void(int percent)> &progress) const;

    static QByteArray progressLine(int percent);
    static QByteArray refusalLine(const QString &why);
    // Reads one line of the program's output (without its line end) into
    // percent (0 to 100) or refusal; false for anything else.
    static bool readLine(const QByteArray &line, int *percent, QString *refusal);
};
