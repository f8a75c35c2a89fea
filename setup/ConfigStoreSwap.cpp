/*
 * Replaces a set of store files in one folder as a unit, also across a crash. stage() copies the
 * new files next to their targets; commit() keeps the old ones under a second name, writes a
 * journal and renames the staged files into place, putting everything back when a rename fails.
 * recover() reads the journal an interrupted commit() left and finishes or undoes it, so it
 * belongs before the stores are opened.
 */
#include "ConfigStoreSwap.h"

#include "LogText.h"
#include "SecureFile.h"
#include "SetupLog.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

const char kJournal[] = "db_import.journal";
const char kSwapping[] = "swap";
const char kUndoing[] = "undo";

// What undo() needs to know of a target: whether to bring back a kept file or to remove a file the
// import created.
struct Entry
{
    QString target;
    bool existed = false;
};

// sweep() finds these files by the pattern db_*.db.undo, and the staged ones likewise, so suffix
// and pattern must change together.
QString undoName(const QString &target)
{
    return target + QStringLiteral(".undo");
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// rename() replaces an existing target in one step, where QFile::rename() would refuse it.
bool renameFile(const QString &from, const QString &to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A rename is durable only once the folder holding the name is synced, hence the directory case.
bool syncPath(const QString &path, bool directory)
{
    const int fd = ::open(QFile::encodeName(path).constData(), directory ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Copies source to a new private target a block at a time, flushing it to
// the disk as it goes so that no single flush takes long; stops between
// blocks when stopped answers true.
bool copyDurably(const QString &source, const QString &target, const ConfigStoreSwap::Stopped &stopped)
{
    constexpr qint64 kBlock = qint64(1) << 20;
    // A file of 100 MiB is flushed after 32, 64 and 96 MiB, and the closing fsync() has only the
    // last 4 left.
    constexpr qint64 kFlushEvery = 32 * kBlock;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // O_EXCL fails on any file already there, so stage() removes a leftover first. The mode
    // applies from creation on, so the copy is never readable by others in between.
    const int fd = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0600);
    if (fd < 0)
        return false;
    QByteArray block(int(kBlock), Qt::Uninitialized);
    qint64 unflushed = 0;
    bool ok = true;
    while (ok) {
        if (stopped && stopped()) {
            ok = false;
            break;
        }
        // Zero is the end of the file and a success; a negative count is a read error.
        const qint64 n = in.read(block.data(), kBlock);
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        // write() may take fewer bytes than it was given, so the rest is offered again from where
        // it stopped.
        for (qint64 done = 0; ok && done < n;) {
            const ssize_t written = ::write(fd, block.constData() + done, size_t(n - done));
            ok = written > 0;
            done += written;
        }
        unflushed += n;
        if (ok && unflushed >= kFlushEvery) {
            ok = ::fdatasync(fd) == 0;
            unflushed = 0;
        }
    }
    // A failed or stopped copy leaves its partial target behind; stage() removes it through
    // discard().
    ok = ::fsync(fd) == 0 && ok;
    ::close(fd);
    return ok;
}

// The journal names the state and every target, with whether it existed.
bool writeJournal(const QString &dir, const char *state, const QList<Entry> &entries)
{
    QSaveFile file(ConfigStoreSwap::journalPath(dir));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The first line is the state; each further line is a file name, a tab and 1 or 0, such as
    // db_a.db with 1 for a target that existed.
    QByteArray text = QByteArray(state) + '\n';
    for (const Entry &entry : entries)
        text += QFile::encodeName(QFileInfo(entry.target).fileName()) + (entry.existed ? "\t1\n" : "\t0\n");
    file.write(text);
    // QSaveFile flushes and renames; the rename is made durable below.
    return file.commit() && syncPath(dir, true);
}

bool readJournal(const QString &dir, QByteArray *state, QList<Entry> *entries)
{
    QFile file(ConfigStoreSwap::journalPath(dir));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The text ends with a line end, so the last piece is empty and falls to the field count check
    // below.
    const QList<QByteArray> lines = file.readAll().split('\n');
    *state = lines.value(0);
    for (int i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines.at(i).split('\t');
        const QString name = QFile::decodeName(fields.value(0));
        // Only bare store names: the journal never reaches outside the folder.
        if (fields.size() != 2 || name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
            continue;
        entries->append({QDir(dir).filePath(name), fields.at(1) == "1"});
    }
    return true;
}

// Every target back as it was: the kept file returns under its name, a
// target that did not exist goes.
void undo(const QList<Entry> &entries)
{
    for (const Entry &entry : entries) {
        if (entry.existed) {
            // May run twice or on a target not yet replaced. A missing kept file means it has
            // already gone back. When both names are still links to one file, rename() succeeds
            // without doing anything, and sweep() removes the second name.
            if (QFile::exists(undoName(entry.target)) && !renameFile(undoName(entry.target), entry.target))
                qCWarning(lcSetup).noquote() << "import: cannot restore" << logQuoted(entry.target);
        } else {
            QFile::remove(entry.target);
        }
    }
}

// Removes the copies an import leaves: staged files, kept files, the journal.
void sweep(const QString &dir)
{
    const QDir folder(dir);
    for (const QString &name : folder.entryList({QStringLiteral("db_*.db.import"), QStringLiteral("db_*.db.undo")},
                                                QDir::Files | QDir::Hidden | QDir::System)) {
        if (!QFile::remove(folder.filePath(name)))
            qCWarning(lcSetup).noquote() << "import: cannot remove" << logQuoted(folder.filePath(name));
    }
    // Should the process die before the journal goes, after a completed swap, recover() finds no
    // staged file left to rename and just sweeps again.
    QFile::remove(ConfigStoreSwap::journalPath(dir));
}

} // namespace

QString ConfigStoreSwap::stagedName(const QString &target)
{
    return target + QStringLiteral(".import");
}

QString ConfigStoreSwap::journalPath(const QString &storeDir)
{
    return QDir(storeDir).filePath(QLatin1String(kJournal));
}

// Sources and targets pair up by index. One failure discards the staged files of all targets, so
// the caller has either a full set or none.
bool ConfigStoreSwap::stage(const QStringList &sources, const QStringList &targets, QString *error,
                            const Stopped &stopped)
{
    for (int i = 0; i < sources.size(); ++i) {
        const QString next = stagedName(targets.at(i));
        QFile::remove(next);
        if (!copyDurably(sources.at(i), next, stopped) || !ensureOwnerOnlyFile(next)) {
            // copyDurably() answers false for a stop and for an error alike; asking again tells
            // them apart and keeps a cancel out of the warnings.
            if (stopped && stopped()) {
                discard(targets);
                return fail(error, QStringLiteral("stopped"));
            }
            qCWarning(lcSetup).noquote() << "import: copy to" << logQuoted(next) << "failed";
            discard(targets);
            return fail(error, QStringLiteral("%1 cannot be written").arg(next));
        }
    }
    return true;
}

bool ConfigStoreSwap::swapIn(const QStringList &sources, const QStringList &targets, QString *error)
{
    return stage(sources, targets, error) && commit(targets, error);
}

// All targets must lie in the folder of the first: the journal, the sync and the sweep work on
// that one folder. Every staged file is checked before anything is changed.
bool ConfigStoreSwap::commit(const QStringList &targets, QString *error)
{
    if (targets.isEmpty())
        return true;
    const QString dir = QFileInfo(targets.first()).absolutePath();
    QList<Entry> entries;
    for (const QString &target : targets) {
        if (!QFile::exists(stagedName(target))) {
            discard(targets);
            return fail(error, QStringLiteral("%1 is not staged").arg(target));
        }
        // Noted before the renames, since afterwards every target exists.
        entries.append({target, QFile::exists(target)});
    }
    // Keep every target under a second name, so that the swap can be undone.
    for (const Entry &entry : qAsConst(entries)) {
        if (!entry.existed)
            continue;
        const QString kept = undoName(entry.target);
        QFile::remove(kept);
        // A hard link keeps the old content reachable without copying it, even after the rename
        // gives its name to the new file. Where linking fails a copy serves, synced because an
        // undo will depend on it.
        const bool linked = ::link(QFile::encodeName(entry.target).constData(), QFile::encodeName(kept).constData()) == 0;
        if (!linked && !(QFile::copy(entry.target, kept) && syncPath(kept, false))) {
            sweep(dir);
            return fail(error, QStringLiteral("%1 cannot be kept").arg(entry.target));
        }
    }
    // Comes after every old file is kept and before the first rename. A crash earlier finds the
    // live files unchanged; a crash later finds all that recover() needs.
    if (!writeJournal(dir, kSwapping, entries)) {
        sweep(dir);
        return fail(error, QStringLiteral("the import journal cannot be written"));
    }
    for (const Entry &entry : qAsConst(entries)) {
        if (renameFile(stagedName(entry.target), entry.target)) {
            qCDebug(lcSetup).noquote() << "import: replaced" << logQuoted(entry.target);
            continue;
        }
        qCWarning(lcSetup).noquote() << "import: rename to" << logQuoted(entry.target) << "failed; undoing the import";
        // Should this process die while undoing, the next start undoes too.
        writeJournal(dir, kUndoing, entries);
        undo(entries);
        syncPath(dir, true);
        sweep(dir);
        return fail(error, QStringLiteral("%1 cannot be replaced").arg(entry.target));
    }
    // The new names must be on the disk before sweep() removes the old files, the only way back.
    syncPath(dir, true);
    sweep(dir);
    return true;
}

void ConfigStoreSwap::discard(const QStringList &targets)
{
    for (const QString &target : targets)
        QFile::remove(stagedName(target));
}

void ConfigStoreSwap::recover(const QString &storeDir)
{
    QByteArray state;
    QList<Entry> entries;
    if (readJournal(storeDir, &state, &entries)) {
        // Any state other than swap, an empty one too, leads to undoing.
        bool undone = state != kSwapping;
        for (int i = 0; !undone && i < entries.size(); ++i) {
            const QString staged = stagedName(entries.at(i).target);
            // commit() wrote the journal only with every file staged, so one missing here has
            // already been renamed into place.
            if (QFile::exists(staged) && !renameFile(staged, entries.at(i).target)) {
                qCWarning(lcSetup).noquote() << "import: cannot finish replacing" << logQuoted(entries.at(i).target);
                writeJournal(storeDir, kUndoing, entries);
                undone = true;
            }
        }
        if (undone)
            undo(entries);
        qCWarning(lcSetup).noquote() << (undone ? "import: an interrupted import was undone"
                                        : "import: an interrupted import was finished");
        syncPath(storeDir, true);
    }
    // Runs without a journal too, clearing what an import left that ended before its commit; it
    // must therefore not run while another import is staging in this folder.
    sweep(storeDir);
}
