/*
 * Packs chosen SQLite stores into one zip archive and unpacks them again. Writing copies each
 * store as a snapshot into a staging folder, packs the snapshots behind a small header into a part
 * file beside the target, then renames that file to the archive's name. Extraction reads the
 * header, checks the entries, and only then writes the chosen stores to a folder. Both directions
 * share one table of flag bits, file names and size caps, and both stop when the progress callback
 * answers false. The size limit and the free space probe are shared by the whole process.
 */
#include "ConfigArchive.h"

#include "HeldFolderVfs.h"

#include <QBuffer>
#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>
#include <QStorageInfo>

#include <sqlite3.h>
#include <sys/stat.h>
#include <zip.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

// The 64-bit type carries into the products below, so 1024 * kMiB is 1073741824 with no int
// overflow.
constexpr qint64 kMiB = qint64(1) << 20;

// What a store of each kind reaches here, with room to spare: the devices
// with their channels and groups, the subscriptions, plans, walls and views
// of an installation; the alarms and media rows the alarm store keeps; the
// users, roles and the operation log of the log store.
const ConfigArchive::Type kTypes[ConfigArchive::kTypeCount] = {
    {ConfigArchive::DevicesBit, QT_TRANSLATE_NOOP("ExportConfigWidget", "devices"), "db_device.db", 256 * kMiB},
    {ConfigArchive::GroupsBit, QT_TRANSLATE_NOOP("ExportConfigWidget", "groups"), nullptr, 0},
    {ConfigArchive::AlarmSubBit, QT_TRANSLATE_NOOP("ExportConfigWidget", "alarmsub"), "db_subscribe.db", 64 * kMiB},
    {ConfigArchive::EventPlanBit, QT_TRANSLATE_NOOP("ExportConfigWidget", "eventplan"), "db_eventplan.db", 64 * kMiB},
    {ConfigArchive::TvWallBit, QT_TRANSLATE_NOOP("ExportConfigWidget", "tvwall"), "db_tvwall.db", 64 * kMiB},
    {ConfigArchive::ViewPlanBit, QT_TRANSLATE_NOOP("ExportConfigWidget", "viewplan"), "db_viewplan.db", 64 * kMiB},
    {ConfigArchive::AlarmEventBit, QT_TRANSLATE_NOOP("ExportConfigWidget", "alarmevent"), "db_alarm.db", 1024 * kMiB},
    {ConfigArchive::UserBit, QT_TRANSLATE_NOOP("ExportConfigWidget", "User"), "db_log.db", 256 * kMiB},
};

const char *const kHeaderName = "config";
// Two qint32 values, the magic and then the type bits; readHeader() accepts no other length.
constexpr int kHeaderSize = 8;
// Caps each single store through reach(), not their sum. At 4 GiB it lies above every reach in the
// table, so it takes effect only when setSizeLimit() lowers it.
qint64 s_sizeLimit = qint64(4) << 30;
// Kept free beside what an import unpacks: the stores it builds next.
constexpr qint64 kReserve = 16 * kMiB;

qint64 freeSpaceOf(const QString &dir)
{
    // For a folder on no known volume Qt gives -1, which makes extract() refuse for lack of space.
    return QStorageInfo(dir).bytesAvailable();
}
ConfigArchive::FreeSpace s_freeSpace = freeSpaceOf;

struct ZipCloser
{
    // Discarding frees the handle without writing anything back, which suits archives opened for
    // reading.
    void operator()(zip_t *zip) const { zip_discard(zip); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

struct SqliteCloser
{
    void operator()(sqlite3 *db) const { sqlite3_close(db); }
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

ZipHandle openArchive(const QString &path, QString *error)
{
    int code = 0;
    // ZIP_CHECKCONS adds libzip's consistency checks, so an archive whose directory and entry
    // headers disagree fails here. With no zip_t to ask on failure, the text has to be made from
    // the bare code.
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!zip && error) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        *error = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
    }
    return ZipHandle(zip);
}

// Answers false so that a caller can set the reason and return in one statement; error may be
// null.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// Reads one entry, refusing it past limit bytes or past the size it
// declares, whatever it holds. done counts the bytes written.
bool readEntry(zip_t *zip, zip_uint64_t index, qint64 limit, QIODevice &out, QString *error,
               const std::function<bool(qint64)> &done = {})
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, index, 0, &st) != 0)
        return fail(error, QStringLiteral("unreadable entry"));
    // Compared unsigned, so a huge declared size can't turn negative and slip under the limit.
    // This needs a limit that is not negative, and it makes the conversion below exact.
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > zip_uint64_t(limit))
        return fail(error, QStringLiteral("entry too large"));
    const qint64 declared = qint64(st.size);
    zip_file_t *file = zip_fopen_index(zip, index, 0);
    if (!file)
        return fail(error, QString::fromUtf8(zip_strerror(zip)));
    char buffer[65536];
    qint64 total = 0;
    zip_int64_t n = 0;
    bool ok = true;
    while ((n = zip_fread(file, buffer, sizeof buffer)) > 0) {
        total += n;
        // Tested before the write, so out never gets more than the declared size. An entry
        // declaring 100000 bytes that delivers two full buffers fails at 131072, with 65536
        // written.
        if (total > declared) {
            ok = fail(error, QStringLiteral("entry longer than it declares"));
            break;
        }
        if (out.write(buffer, n) != n) {
            ok = fail(error, out.errorString());
            break;
        }
        if (done && !done(n)) {
            ok = fail(error, QStringLiteral("stopped"));
            break;
        }
    }
    // zip_fread() ends the loop with 0 at the end of the entry and with a negative value on an
    // error. The ok tests keep the first reason from being overwritten.
    if (ok && n < 0)
        ok = fail(error, QString::fromUtf8(zip_file_strerror(file)));
    if (ok && total != declared)
        ok = fail(error, QStringLiteral("entry shorter than it declares"));
    zip_fclose(file);
    return ok;
}

qint64 declaredSize(zip_t *zip, zip_uint64_t index)
{
    zip_stat_t st;
    zip_stat_init(&st);
    // A size that is unknown or doesn't fit gives -1, which extract() refuses like one that is too
    // large.
    if (zip_stat_index(zip, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > zip_uint64_t(INT64_MAX))
        return -1;
    return qint64(st.size);
}

bool isPlainName(const QString &name)
{
    // Passes "db_log.db" and refuses "a/b", "C:x" and the empty name. Two dots are refused
    // anywhere, so "a..b" fails as well.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QLatin1String("..")) && !name.contains(QLatin1Char(':'));
}

bool isLink(zip_t *zip, zip_uint64_t index)
{
    // The Unix file mode sits in the upper 16 bits of the attributes. An entry whose attributes
    // can't be read counts as a link, so it is refused.
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0)
        return true;
    return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

// Pages copied in one step of a snapshot: a step is the longest a stop waits.
constexpr int kPagesPerStep = 256;

// done gets the share of the store copied, 0 to 1, after every step; when it
// answers false the copy stops and fails. The copy is a new file, readable
// by its owner only from its creation; full tells a disk without room.
bool backupStore(const QString &source, const QString &target, QString *error,
                 const std::function<bool(double)> &done, bool *full)
{
    sqlite3 *raw = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(source).constData(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails. It has to be closed, but only
        // after its message has been read for the return value.
        SqliteHandle closer(raw);
        return fail(error, QStringLiteral("%1: %2").arg(source, QString::fromUtf8(sqlite3_errmsg(raw))));
    }
    SqliteHandle from(raw);
    raw = nullptr;
    const QByteArray targetName = QFile::encodeName(target);
    // O_EXCL makes an existing target an error, so the staging folder must not hold an earlier
    // copy. SQLite then opens the empty file without its create flag.
    const int made = ::open(targetName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (made < 0) {
        *full = errno == ENOSPC || errno == EDQUOT;
        return fail(error, QStringLiteral("%1: cannot be created").arg(target));
    }
    ::close(made);
    // SQLite gives the files it makes beside it (its journal) the store's mode.
    if (sqlite3_open_v2(targetName.constData(), &raw, SQLITE_OPEN_READWRITE, HeldFolderVfs::name()) != SQLITE_OK) {
        SqliteHandle closer(raw);
        return fail(error, QStringLiteral("%1: cannot be opened").arg(target));
    }
    SqliteHandle to(raw);
    // The copy is taken in steps within one reading of the source, so that it
    // is one consistent snapshot, as a single step would take it, while the
    // program's other connections wait to write, as they would for that step.
    sqlite3_busy_timeout(from.get(), 20);
    // Starts as busy only to enter the loop, which leaves on success or on any error other than
    // busy or locked.
    int rc = SQLITE_BUSY;
    while (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        // A plain begin takes no lock yet; reading sqlite_master is what starts the read
        // transaction that the whole copy relies on.
        rc = sqlite3_exec(from.get(), "begin; select count(*) from sqlite_master;", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            // Ends the transaction the failed try may have opened; otherwise the next begin would
            // fail inside it.
            sqlite3_exec(from.get(), "rollback", nullptr, nullptr, nullptr);
            if (done && !done(0))
                return fail(error, QStringLiteral("stopped"));
        }
    }
    if (rc != SQLITE_OK)
        return fail(error, QStringLiteral("%1: %2").arg(source, QString::fromUtf8(sqlite3_errstr(rc))));
    sqlite3_backup *backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
    if (!backup) {
        sqlite3_exec(from.get(), "rollback", nullptr, nullptr, nullptr);
        return fail(error, QString::fromUtf8(sqlite3_errmsg(to.get())));
    }
    bool stopped = false;
    do {
        // With 1024 pages the first step leaves 768, so done gets 0.25. A store of no pages counts
        // as fully copied, which avoids dividing by zero.
        rc = sqlite3_backup_step(backup, kPagesPerStep);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(20);
        const int pages = sqlite3_backup_pagecount(backup);
        const double share = pages > 0 ? double(pages - sqlite3_backup_remaining(backup)) / pages : 1.0;
        stopped = done && !done(share);
    } while (!stopped && (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED));
    // The backup is finished before the read transaction ends and before either handle closes,
    // since it uses both connections.
    sqlite3_backup_finish(backup);
    sqlite3_exec(from.get(), "rollback", nullptr, nullptr, nullptr);
    // Tested ahead of rc, so a stop asked for at the very last step still fails the copy.
    if (stopped)
        return fail(error, QStringLiteral("stopped"));
    if (rc != SQLITE_DONE) {
        *full = rc == SQLITE_FULL;
        return fail(error, QStringLiteral("%1: %2").arg(target, QString::fromUtf8(sqlite3_errstr(rc))));
    }
    return true;
}

// The file in the staging folder that names the part file of its export.
const char kPartRecord[] = "part";
const char kPartMark[] = ".part-";
constexpr int kPartSuffix = 6;

bool isPartName(const QByteArray &leaf)
{
    // For "a.zip.part-Ab12Cd" the mark is at 5 and the length is 5 + 6 + 6 = 17; the -1 drops the
    // terminating zero of kPartMark. A mark at 0 is refused, as it would leave no archive name
    // before it.
    const int mark = leaf.lastIndexOf(kPartMark);
    if (mark <= 0 || leaf.size() != mark + int(sizeof kPartMark) - 1 + kPartSuffix)
        return false;
    for (const char c : leaf.right(kPartSuffix)) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

bool syncFolder(const QByteArray &path)
{
    // Syncing a file doesn't by itself secure its name; the folder has to be synced for a new or
    // renamed entry to outlast a power cut.
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The file the archive is packed into beside its final name, readable by its
// owner only from its creation. Its name is kept in the staging folder, on
// the disk, before the file exists, so that the next start finds it whatever
// ends this process; it is removed with its record unless it took the
// archive's name.
class PartFile
{
public:
    PartFile(const QString &archive, const QString &staging)
        : m_archive(QFile::encodeName(archive))
        , m_staging(QFile::encodeName(staging))
        , m_record(QFile::encodeName(QDir(staging).filePath(QLatin1String(kPartRecord))))
    {
    }
    ~PartFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        // The part goes before its record. Should the process end between the two, the record
        // still names the part for removeLeftoverPart().
        if (!m_path.isEmpty() && !m_taken)
            ::unlink(m_path.constData());
        ::unlink(m_record.constData());
    }
    PartFile(const PartFile &) = delete;
    PartFile &operator=(const PartFile &) = delete;

    // False with errno set when neither the record nor the file can be made.
    bool create()
    {
        static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        for (int attempt = 0; attempt < 16; ++attempt) {
            QByteArray path = m_archive + kPartMark;
            // The -1 leaves out the terminating zero, so the index runs from 0 to 61. Only letters
            // and digits come out, which is what isPartName() demands.
            for (int i = 0; i < kPartSuffix; ++i)
                path += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
            if (!record(path))
                return false;
            // O_EXCL refuses a name already in use. m_path is set only after success, so the
            // destructor can't unlink a file that this object didn't make.
            m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (m_fd >= 0) {
                m_path = path;
                return true;
            }
            // Only a name clash is worth another try, and that try overwrites the record with its
            // new name. After 16 clashes errno is still EEXIST.
            if (errno != EEXIST)
                return false;
        }
        return false;
    }
    int descriptor() const { return m_fd; }
    // Gives the part the archive's name in one step.
    bool takeName()
    {
        if (::rename(m_path.constData(), m_archive.constData()) != 0)
            return false;
        // From here the destructor leaves the file alone and removes just the record.
        m_taken = true;
        return true;
    }

private:
    bool record(const QByteArray &path)
    {
        const int fd = ::open(m_record.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        // The bare path is written, with no line end or zero; removeLeftoverPart() takes the whole
        // content as the name. A short write counts as a failure.
        bool ok = ::write(fd, path.constData(), size_t(path.size())) == path.size() && ::fsync(fd) == 0;
        ::close(fd);
        return ok && syncFolder(m_staging);
    }

    const QByteArray m_archive;
    const QByteArray m_staging;
    const QByteArray m_record;
    QByteArray m_path;
    int m_fd = -1;
    bool m_taken = false;
};

// The archive as libzip writes it: into the part file, at the offsets it
// asks for. It starts empty.
struct PackTarget
{
    int fd = -1;
    // The system's reason of the last write that failed.
    int failed = 0;
    // Set up and released by write(); packTarget() stores its failures here and libzip fetches
    // them with ZIP_SOURCE_ERROR.
    zip_error_t error;
};

zip_int64_t packTarget(void *state, void *data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto *target = static_cast<PackTarget *>(state);
    const auto systemError = [target](int code) {
        // Kept apart from libzip's error, so that write() can still tell a full disk from other
        // causes once zip_close() has failed.
        target->failed = errno;
        zip_error_set(&target->error, code, errno);
        return zip_int64_t(-1);
    };
    switch (command) {
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                                              ZIP_SOURCE_SUPPORTS, ZIP_SOURCE_BEGIN_WRITE, ZIP_SOURCE_COMMIT_WRITE,
                                              ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_WRITE, ZIP_SOURCE_SEEK_WRITE,
                                              ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_REMOVE, -1);
    case ZIP_SOURCE_STAT: {
        auto *st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &target->error);
        if (!st)
            return -1;
        zip_stat_init(st);
        // Size 0 presents the target as an empty archive, whatever the descriptor's file holds.
        st->size = 0;
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    // Nothing to do for these: the descriptor and the file belong to PartFile, whose destructor
    // closes the one and removes the other after a rollback.
    case ZIP_SOURCE_OPEN:
    case ZIP_SOURCE_READ:
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_TELL:
    case ZIP_SOURCE_FREE:
    case ZIP_SOURCE_REMOVE:
    case ZIP_SOURCE_ROLLBACK_WRITE:
        return 0;
    case ZIP_SOURCE_SEEK:
        // With offset and length both 0, the only position accepted for reading is the start.
        return zip_source_seek_compute_offset(0, 0, data, length, &target->error) < 0 ? -1 : 0;
    case ZIP_SOURCE_BEGIN_WRITE:
        // A new write begins on an emptied file at offset 0, so no bytes of an earlier attempt
        // stay behind.
        if (::ftruncate(target->fd, 0) != 0 || ::lseek(target->fd, 0, SEEK_SET) != 0)
            return systemError(ZIP_ER_WRITE);
        return 0;
    case ZIP_SOURCE_WRITE: {
        const char *bytes = static_cast<const char *>(data);
        for (zip_uint64_t done = 0; done < length;) {
            // A write may take only a part: of 100 bytes, 60 may go first and the next round
            // starts at byte 60. An interrupted call is repeated.
            const ssize_t n = ::write(target->fd, bytes + done, size_t(length - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return systemError(ZIP_ER_WRITE);
            done += zip_uint64_t(n);
        }
        return zip_int64_t(length);
    }
    case ZIP_SOURCE_SEEK_WRITE: {
        auto *args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, length, &target->error);
        if (!args)
            return -1;
        // libzip goes back to fill in an entry's header once its sizes are known, so writes don't
        // simply follow one another.
        if (::lseek(target->fd, off_t(args->offset), args->whence) < 0)
            return systemError(ZIP_ER_SEEK);
        return 0;
    }
    case ZIP_SOURCE_TELL_WRITE: {
        const off_t at = ::lseek(target->fd, 0, SEEK_CUR);
        return at < 0 ? systemError(ZIP_ER_TELL) : zip_int64_t(at);
    }
    case ZIP_SOURCE_COMMIT_WRITE:
        // The data reaches the disk before zip_close() returns, thus before takeName() can put it
        // in the previous archive's place.
        return ::fsync(target->fd) == 0 ? 0 : systemError(ZIP_ER_WRITE);
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&target->error, data, length);
    default:
        zip_error_set(&target->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

bool noRoom(int code)
{
    // A used-up quota counts as a full disk.
    return code == ENOSPC || code == EDQUOT;
}

// What libzip asks while it packs: how far it got, and whether to stop.
struct PackWatch
{
    // Borrowed, like the watch itself: both must live until zip_close() has returned.
    const ConfigArchive::Progress *progress;
    int from;
    int last;
    bool stopped = false;
};

void packProgress(zip_t *, double share, void *state)
{
    auto *watch = static_cast<PackWatch *>(state);
    // From 30, a share of 0.5 gives 30 + 35 = 65. The cap at 99 keeps 100 for the moment when
    // packing has succeeded.
    watch->last = qBound(watch->from, watch->from + int(share * (100 - watch->from)), 99);
    if (!watch->stopped)
        watch->stopped = !(*watch->progress)(watch->last);
}

int packCancelled(zip_t *, void *state)
{
    auto *watch = static_cast<PackWatch *>(state);
    // Repeats the last percentage just to ask whether to go on. Once stopped, the callback isn't
    // asked again, and the nonzero answer makes zip_close() fail.
    if (!watch->stopped)
        watch->stopped = !(*watch->progress)(watch->last);
    return watch->stopped ? 1 : 0;
}

} // namespace

const ConfigArchive::Type &ConfigArchive::type(int index)
{
    // The index is not checked; it must lie between 0 and kTypeCount - 1.
    return kTypes[index];
}

qint64 ConfigArchive::sizeLimit()
{
    return s_sizeLimit;
}

void ConfigArchive::setSizeLimit(qint64 bytes)
{
    s_sizeLimit = bytes;
}

qint64 ConfigArchive::reach(int typeBit)
{
    for (const Type &t : kTypes) {
        // With a limit of 512 MiB the alarm store's 1024 MiB shrinks to 512, while a 64 MiB store
        // keeps its own. A type without a file, or an unknown bit, gives 0.
        if (t.bit == typeBit)
            return qMin(t.reach, s_sizeLimit);
    }
    return 0;
}

qint64 ConfigArchive::freeSpace(const QString &dir)
{
    return s_freeSpace(dir);
}

void ConfigArchive::setFreeSpace(FreeSpace probe)
{
    // An empty probe brings back the real measurement, so s_freeSpace can always be called.
    s_freeSpace = probe ? std::move(probe) : FreeSpace(freeSpaceOf);
}

ConfigArchive::Header ConfigArchive::readHeader(const QString &archive, int *flags)
{
    ZipHandle zip = openArchive(archive, nullptr);
    if (!zip)
        return Header::NotAnArchive;
    const zip_int64_t index = zip_name_locate(zip.get(), kHeaderName, ZIP_FL_ENC_RAW);
    if (index < 0)
        return Header::Missing;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The limit refuses a longer entry and the size test a shorter one, so both reads below find
    // their bytes.
    if (!readEntry(zip.get(), zip_uint64_t(index), kHeaderSize, buffer, nullptr) || bytes.size() != kHeaderSize)
        return Header::Invalid;
    QDataStream in(bytes);
    // Pins the stream format; it has to match the version set in write().
    in.setVersion(QDataStream::Qt_5_2);
    qint32 magic = 0;
    qint32 bits = 0;
    in >> magic >> bits;
    // Told apart before the bits are looked at, so an old archive is reported as such whatever its
    // second value is.
    if (quint32(magic) == kOldMagic)
        return Header::OldVersion;
    // A bit outside the known types makes the header invalid. The caller's flags are set only when
    // the answer is Ok.
    if (quint32(magic) != kMagic || (bits & ~allTypes()) != 0)
        return Header::Invalid;
    if (flags)
        *flags = bits;
    return Header::Ok;
}

bool ConfigArchive::write(const QString &archive, int flags, const QString &storeDir, const QString &staging,
                         QString *error, const Progress &progress, Failure *failure)
{
    if (failure)
        *failure = Failure::Other;
    bool stopped = false;
    // Once the callback has answered false, stopped stays set and the callback isn't called again.
    const auto go = [&](int percent) {
        stopped = stopped || (progress && !progress(percent));
        return !stopped;
    };
    // A stop takes precedence: the step it interrupts fails with its own reason, but the caller is
    // told Stopped.
    const auto failWith = [&](Failure why, const QString &text) {
        if (failure)
            *failure = stopped ? Failure::Stopped : why;
        return fail(error, stopped ? QStringLiteral("stopped") : text);
    };
    // Caught before any store is copied; otherwise it would show only at the final rename.
    if (QFileInfo(archive).isDir())
        return failWith(Failure::NotAFile, QStringLiteral("%1 is a folder").arg(archive));
    // The snapshots take this share of the progress, by their stores' sizes;
    // the packing takes the rest.
    constexpr int kCopyShare = 30;
    QStringList files;
    qint64 total = 0;
    for (const Type &t : kTypes) {
        if ((flags & t.bit) && t.file) {
            files << QLatin1String(t.file);
            // An empty or absent store counts as one byte, so total can't be 0 where the progress
            // divides by it.
            total += qMax<qint64>(1, QFileInfo(QDir(storeDir).filePath(QLatin1String(t.file))).size());
        }
    }
    qint64 copied = 0;
    for (const QString &name : qAsConst(files)) {
        const QString source = QDir(storeDir).filePath(name);
        const qint64 size = qMax<qint64>(1, QFileInfo(source).size());
        // For stores of 100 and 300 bytes, half of the second gives (100 + 150) * 30 / 400,
        // reported as 18.
        const auto done = [&](double share) { return go(int((copied + share * size) * kCopyShare / total)); };
        bool full = false;
        QString why;
        if (!backupStore(source, QDir(staging).filePath(name), &why, done, &full))
            return failWith(full ? Failure::SnapshotDiskFull : Failure::Other, why);
        copied += size;
    }
    QByteArray header;
    {
        QDataStream out(&header, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_2);
        out << qint32(kMagic) << qint32(flags & allTypes());
    }

    // The archive is written beside its final name and takes it only when whole.
    PartFile part(archive, staging);
    if (!part.create()) {
        // Saved at once, since the calls that build the message may change errno.
        const int code = errno;
        return failWith(noRoom(code) ? Failure::ArchiveDiskFull : Failure::Other,
                        QStringLiteral("%1 cannot be created: %2")
                            .arg(archive, QString::fromLocal8Bit(std::strerror(code))));
    }
    PackTarget target;
    target.fd = part.descriptor();
    zip_error_init(&target.error);
    zip_error_t opened;
    zip_error_init(&opened);
    zip_source_t *sink = zip_source_function_create(packTarget, &target, &opened);
    // On success the archive takes over the sink; on failure it is still ours and is freed below.
    zip_t *zip = sink ? zip_open_from_source(sink, ZIP_CREATE | ZIP_TRUNCATE, &opened) : nullptr;
    if (!zip) {
        const QString text = QString::fromUtf8(zip_error_strerror(&opened));
        if (sink)
            zip_source_free(sink);
        zip_error_fini(&opened);
        zip_error_fini(&target.error);
        return failWith(Failure::Other, QStringLiteral("%1 cannot be created: %2").arg(archive, text));
    }
    zip_error_fini(&opened);
    // What libzip holds of the target's state goes before the target does.
    auto finish = qScopeGuard([&target] { zip_error_fini(&target.error); });
    bool ok = true;
    // The last argument 0 leaves the bytes with us: libzip keeps only the pointer, so header must
    // stay unchanged until zip_close().
    zip_source_t *headerSource = zip_source_buffer(zip, header.constData(), zip_uint64_t(header.size()), 0);
    if (!headerSource || zip_file_add(zip, kHeaderName, headerSource, ZIP_FL_ENC_UTF_8) < 0) {
        // zip_file_add() takes over the source only when it succeeds. Freeing a null source does
        // nothing.
        zip_source_free(headerSource);
        ok = false;
    }
    for (const QString &name : qAsConst(files)) {
        if (!ok)
            break;
        const QByteArray path = QFile::encodeName(QDir(staging).filePath(name));
        // Only names the file, with -1 for its whole length. The snapshot is read during
        // zip_close(), so it has to stay in the staging folder until then.
        zip_source_t *source = zip_source_file(zip, path.constData(), 0, -1);
        if (!source || zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            ok = false;
        }
    }
    if (!ok) {
        const QString text = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        return failWith(Failure::Other, text);
    }
    const Progress told = go;
    PackWatch watch{&told, kCopyShare, kCopyShare};
    zip_register_progress_callback_with_state(zip, 0.01, packProgress, nullptr, &watch);
    zip_register_cancel_callback_with_state(zip, packCancelled, nullptr, &watch);
    // All packing happens here, with both callbacks running. After a failure the handle is still
    // open and has to be discarded, which doesn't touch the part file's removal by PartFile.
    if (zip_close(zip) != 0) {
        const QString text = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        return failWith(noRoom(target.failed) ? Failure::ArchiveDiskFull : Failure::Other, text);
    }
    // A stop asked for until here leaves no archive.
    if (!go(100))
        return failWith(Failure::Stopped, QString());
    // One step: the previous archive stays whole until the new one replaces it.
    if (!part.takeName()) {
        const int code = errno;
        const Failure why = code == EISDIR     ? Failure::NotAFile
                            : noRoom(code) ? Failure::ArchiveDiskFull
                                           : Failure::Other;
        return failWith(why, QStringLiteral("%1 cannot be written: %2")
                                 .arg(archive, QString::fromLocal8Bit(std::strerror(code))));
    }
    // The result is ignored: the archive already has its name, and this only helps the rename
    // outlast a power cut.
    syncFolder(QFile::encodeName(QFileInfo(archive).absolutePath()));
    return true;
}

void ConfigArchive::removeLeftoverPart(int folder)
{
    // folder is an open descriptor of the staging folder. Without a record there is nothing to
    // remove.
    const int fd = ::openat(folder, kPartRecord, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    // The extra byte shows an overlong record: reading PATH_MAX + 1 bytes means the content can't
    // be a valid path.
    QByteArray path(PATH_MAX + 1, Qt::Uninitialized);
    const ssize_t n = ::read(fd, path.data(), size_t(path.size()));
    ::close(fd);
    if (n <= 0 || n > PATH_MAX)
        return;
    path.truncate(int(n));
    const int slash = path.lastIndexOf('/');
    if (slash < 0 || path.contains('\0'))
        return;
    const QByteArray leaf = path.mid(slash + 1);
    // For "/a.zip.part-Ab12Cd" the slash is at 0 and the folder is the root, not an empty path.
    const QByteArray dir = slash == 0 ? QByteArray("/") : path.left(slash);
    if (!isPartName(leaf))
        return;
    const int parent = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return;
    // The record alone isn't enough for a deletion: the name must have the part's form and belong
    // to a regular file owned by this user. The open folder descriptor ties the check and the
    // unlink to the same folder.
    struct stat st;
    if (::fstatat(parent, leaf.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)
        && st.st_uid == ::geteuid())
        ::unlinkat(parent, leaf.constData(), 0);
    ::close(parent);
}

bool ConfigArchive::extract(const QString &archive, int wanted, const QString &dir, QString *error,
                            const Progress &progress)
{
    int flags = 0;
    switch (readHeader(archive, &flags)) {
    case Header::Ok: break;
    case Header::OldVersion: return fail(error, QStringLiteral("old version"));
    default: return fail(error, QStringLiteral("no valid header"));
    }
    // Leaves only the wanted bits the header lacks; for wanted 5 and flags 4 that is 1, and the
    // extraction is refused.
    if ((wanted & ~flags) != 0)
        return fail(error, QStringLiteral("the archive does not hold every chosen type"));

    QHash<QString, qint64> expected;
    for (const Type &t : kTypes) {
        // Groups have no file of their own, so choosing them adds no entry to look for.
        if ((wanted & t.bit) && t.file)
            expected.insert(QLatin1String(t.file), reach(t.bit));
    }
    ZipHandle zip = openArchive(archive, error);
    if (!zip)
        return false;
    // Every name and size is checked before the first byte is written.
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    QSet<QString> seen;
    QList<QPair<zip_uint64_t, QString>> chosen;
    qint64 total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *raw = zip_get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        if (!isPlainName(name))
            return fail(error, QStringLiteral("entry name is a path: %1").arg(name));
        // Repeats are refused because the later entry would overwrite the file of the earlier one.
        if (seen.contains(name))
            return fail(error, QStringLiteral("repeated entry: %1").arg(name));
        seen.insert(name);
        if (isLink(zip.get(), zip_uint64_t(i)))
            return fail(error, QStringLiteral("entry is a link: %1").arg(name));
        // Entries that weren't chosen are skipped only now, so a path, a repeat or a link among
        // them still refuses the whole archive.
        if (!expected.contains(name))
            continue;
        const qint64 size = declaredSize(zip.get(), zip_uint64_t(i));
        if (size < 0 || size > expected.value(name))
            return fail(error, QStringLiteral("entry too large: %1").arg(name));
        total += size;
        chosen.append({zip_uint64_t(i), name});
    }
    // The header's bits only promise the stores; this makes sure each expected file is really
    // there.
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        if (!seen.contains(it.key()))
            return fail(error, QStringLiteral("missing entry: %1").arg(it.key()));
    }
    // Stores of 100 MiB in all need 116 MiB free, as the reserve is added.
    if (total + kReserve > s_freeSpace(dir))
        return fail(error, QStringLiteral("not enough free space for %1 bytes").arg(total));

    qint64 written = 0;
    const auto advance = [&](qint64 bytes) {
        written += bytes;
        // After 50 of 200 bytes this reports 25. A total of 0 reports 100 instead of dividing by
        // it.
        return !progress || progress(total > 0 ? int(written * 100 / total) : 100);
    };
    for (const auto &entry : qAsConst(chosen)) {
        // A later failure or stop leaves the files written so far in dir; clearing them is up to
        // the caller.
        QFile out(QDir(dir).filePath(entry.second));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return fail(error, out.errorString());
        // Narrowed to the owner before any content is written.
        out.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        if (!readEntry(zip.get(), entry.first, expected.value(entry.second), out, error, advance))
            return false;
    }
    // The last point at which a stop counts, and the only call when no file was chosen.
    if (progress && !progress(100))
        return fail(error, QStringLiteral("stopped"));
    return true;
}
