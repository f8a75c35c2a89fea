/*
 * Packs a rebuild request into bytes for another process, carries it out there, and turns its
 * outcome into text lines and back. encode and decode walk the same fields in the same order over
 * a QDataStream, so a change to one needs the same change in the other. run sets the memory bound
 * first, then either reads only the header or checks the folder, unpacks, and builds and checks
 * store after store until the first refusal. The line writers and readLine share the prefixes
 * below, and readLine holds numbers to the ranges the writers keep.
 */
#include "ConfigRebuildTask.h"

#include "ConfigStoreRebuild.h"
#include "HeldFolderVfs.h"
#include "ImportedAccounts.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QIODevice>

#include <sqlite3.h>
#include <sys/stat.h>

namespace {

constexpr quint32 kTaskMagic = 0x54525432;
// Unpacking takes most of the time; building and checking the stores the rest.
constexpr int kUnpackShare = 60;
const char kProgress[] = "progress ";
const char kRefused[] = "refused ";
const char kHeader[] = "header ";
constexpr int kRefusalChars = 300;

// One short line of printable characters.
QString printable(const QString &why)
{
    QString text = why.left(kRefusalChars);
    for (QChar &c : text) {
        if (!c.isPrint())
            c = QLatin1Char(' ');
    }
    return text;
}

// Far more than the eight types an archive can hold, and than the keys of
// a store.
constexpr qint32 kMostStores = 64;
constexpr qint32 kMostKeys = 64;

// A number of at most three digits from 0 to most, or -1.
int smallNumber(const QByteArray &digits, int most)
{
    bool ok = false;
    const int value = digits.toInt(&ok);
    // toInt alone would also take a sign or a long run of zeros. "007" passes as 7, while "+5",
    // "-0" and "0100" all give -1.
    return ok && !digits.isEmpty() && digits.size() <= 3 && digits.at(0) != '+' && digits.at(0) != '-' && value >= 0
                   && value <= most
               ? value
               : -1;
}

} // namespace

QByteArray ConfigRebuildTask::encode() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The stream format is pinned on both sides, so the bytes do not depend on the default of the
    // Qt in use.
    out.setVersion(QDataStream::Qt_5_15);
    out << kTaskMagic << archive << headerOnly << qint32(types) << unpackDir << builtDir << qint32(folder)
        << folderDevice << folderInode << sizeLimit << room << memory << qint32(stores.size());
    for (const Store &store : stores) {
        out << qint32(store.bit) << store.file << store.schema << store.tables << qint32(store.manageRight)
            << qint32(store.keys.size());
        for (const ImportedKeys::Key &key : store.keys)
            out << key.table << key.column << key.last << key.rowid;
    }
    return bytes;
}

bool ConfigRebuildTask::decode(const QByteArray &bytes, ConfigRebuildTask *task)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_15);
    quint32 magic = 0;
    qint32 types = 0;
    ConfigRebuildTask read;
    in >> magic;
    if (magic != kTaskMagic)
        return false;
    qint32 count = 0;
    qint32 folder = -1;
    in >> read.archive >> read.headerOnly >> types >> read.unpackDir >> read.builtDir >> folder >> read.folderDevice
        >> read.folderInode >> read.sizeLimit >> read.room >> read.memory >> count;
    read.folder = folder;
    // The count comes from the bytes, so it is bounded before it drives the loop; 64 passes, 65
    // and -1 do not.
    if (count < 0 || count > kMostStores)
        return false;
    // Reading past the end sets the stream's status, which ends the loop early; the check after it
    // then refuses the task.
    for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        Store store;
        qint32 bit = 0;
        qint32 right = 0;
        qint32 keys = 0;
        in >> bit >> store.file >> store.schema >> store.tables >> right >> keys;
        if (keys < 0 || keys > kMostKeys)
            return false;
        for (qint32 k = 0; k < keys && in.status() == QDataStream::Ok; ++k) {
            ImportedKeys::Key key;
            in >> key.table >> key.column >> key.last >> key.rowid;
            store.keys << key;
        }
        store.bit = bit;
        store.manageRight = right;
        read.stores << store;
    }
    // Leftover bytes are refused as well as missing ones. The caller's task is assigned only after
    // this, so a refused decode leaves it as it was.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return false;
    read.types = types;
    *task = read;
    return true;
}

bool ConfigRebuildTask::run(QString *error, const std::function<void(int percent)> &progress,
                            const std::function<void(ConfigArchive::Header header, int flags)> &header) const
{
    // Dividing first keeps the product from overflowing: a bound of 1000 gives SQLite 750. Zero or
    // less sets no limit.
    if (memory > 0)
        sqlite3_hard_heap_limit64(memory / 4 * 3);
    if (headerOnly) {
        int flags = 0;
        const ConfigArchive::Header read = ConfigArchive::readHeader(archive, &flags);
        // An archive with a bad header still counts as a finished run: the verdict goes through
        // the callback, with flags 0 unless it is Ok. This path needs no folder, so it returns
        // before the folder check.
        if (header)
            header(read, read == ConfigArchive::Header::Ok ? flags : 0);
        return true;
    }
    // The folder the paths go through is the one the client made.
    struct stat st;
    // Device and inode together identify a folder, so a descriptor number that now stands for
    // another one is refused. error must point to a string from here on.
    if (folder < 0 || ::fstat(folder, &st) != 0 || !S_ISDIR(st.st_mode) || quint64(st.st_dev) != folderDevice
        || quint64(st.st_ino) != folderInode) {
        *error = QStringLiteral("the private folder of the import is not at hand");
        return false;
    }
    // SQLite would open the stores by the folder's name.
    HeldFolderVfs::makeDefault();
    ConfigArchive::setSizeLimit(sizeLimit);
    // The probe can outlive this call, so it captures a copy of the number and not the task.
    const qint64 free = room;
    ConfigArchive::setFreeSpace([free](const QString &) { return free; });
    // Starting at -1 lets a first 0 through; after that a percent equal to the last one told is
    // dropped.
    int shown = -1;
    const auto tell = [&](int percent) {
        if (percent != shown && progress)
            progress(shown = percent);
    };
    if (!ConfigArchive::extract(archive, types, unpackDir, error, [&](int percent) {
            tell(percent * kUnpackShare / 100);
            return true;
        }))
        return false;
    for (int i = 0; i < stores.size(); ++i) {
        const Store &store = stores.at(i);
        const QString built = QDir(builtDir).filePath(store.file);
        // With two stores the percents told are 70 and 80 for the first, 90 and 100 for the
        // second: each store's part of the last 40 is halved between building and checking.
        if (!ConfigStoreRebuild::rebuild(QDir(unpackDir).filePath(store.file), store.schema, store.tables, built,
                                         error))
            return false;
        // Built; its rows are checked next.
        tell(kUnpackShare + (2 * i + 1) * (100 - kUnpackShare) / (2 * stores.size()));
        QString problem = ImportedKeys::problem(built, store.keys);
        if (problem.isEmpty() && store.manageRight != 0)
            problem = ImportedAccounts::problem(built, store.manageRight);
        if (!problem.isEmpty()) {
            // A store whose rows are refused must not stay behind as if it were usable. Stores
            // built earlier in the loop are left in builtDir.
            QFile::remove(built);
            *error = problem;
            return false;
        }
        tell(kUnpackShare + (i + 1) * (100 - kUnpackShare) / stores.size());
    }
    tell(100);
    return true;
}

QByteArray ConfigRebuildTask::progressLine(int percent)
{
    return kProgress + QByteArray::number(qBound(0, percent, 100)) + '\n';
}

QByteArray ConfigRebuildTask::refusalLine(const QString &why)
{
    // Line breaks within why become spaces, so the refusal stays one line for the reader.
    return kRefused + printable(why).toUtf8() + '\n';
}

QByteArray ConfigRebuildTask::headerLine(ConfigArchive::Header header, int flags)
{
    return kHeader + QByteArray::number(int(header)) + ' ' + QByteArray::number(flags & ConfigArchive::allTypes())
           + '\n';
}

bool ConfigRebuildTask::readLine(const QByteArray &line, Line *read)
{
    if (line.startsWith(kProgress)) {
        // sizeof counts the closing null, so one is taken off: "progress " is 9 characters and the
        // digits start at index 9.
        const int percent = smallNumber(line.mid(int(sizeof kProgress) - 1), 100);
        if (percent < 0)
            return false;
        read->kind = Line::Progress;
        read->percent = percent;
        return true;
    }
    if (line.startsWith(kRefused)) {
        read->kind = Line::Refusal;
        // The text is cut and cleaned again here, since the reader cannot count on the sender
        // having done it.
        read->refusal = printable(QString::fromUtf8(line.mid(int(sizeof kRefused) - 1)));
        return true;
    }
    if (line.startsWith(kHeader)) {
        const QList<QByteArray> parts = line.mid(int(sizeof kHeader) - 1).split(' ');
        // Invalid is the last value of Header and so serves as the upper bound; a value added
        // after it would be refused here. value() gives an empty array for a missing part, which
        // smallNumber turns into -1.
        const int header = smallNumber(parts.value(0), int(ConfigArchive::Header::Invalid));
        const int flags = smallNumber(parts.value(1), ConfigArchive::allTypes());
        if (parts.size() != 2 || header < 0 || flags < 0)
            return false;
        read->kind = Line::Header;
        read->header = ConfigArchive::Header(header);
        read->flags = flags;
        return true;
    }
    return false;
}
