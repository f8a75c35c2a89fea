#include "ConfigArchive.h"


#include <QBuffer>
#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/stat.h>
#include <zip.h>

#include <cstdio>
#include <memory>

namespace {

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
constexpr int kHeaderSize = 8;
qint64 s_sizeLimit = qint64(4) << 30;
// Kept free beside what an import unpacks: the stores it builds next.
constexpr qint64 kReserve = 16 * kMiB;

qint64 freeSpaceOf(const QString &dir)
{
    return QStorageInfo(dir).bytesAvailable();
}
ConfigArchive::FreeSpace s_freeSpace = freeSpaceOf;

struct ZipCloser
{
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
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!zip && error) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        *error = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
    }
    return ZipHandle(zip);
}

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
    if (zip_stat_index(zip, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > zip_uint64_t(INT64_MAX))
        return -1;
    return qint64(st.size);
}

bool isPlainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QLatin1String("..")) && !name.contains(QLatin1Char(':'));
}

bool isLink(zip_t *zip, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0)
        return true;
    return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

// Pages copied in one step of a snapshot: a step is the longest a stop waits.
constexpr int kPagesPerStep = 256;

// done gets the share of the store copied, 0 to 1, after every step; when it
// answers false the copy stops and fails.
bool backupStore(const QString &source, const QString &target, QString *error,
                 const std::function<bool(double)> &done)
{
    sqlite3 *raw = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(source).constData(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        SqliteHandle closer(raw);
        return fail(error, QStringLiteral("%1: %2").arg(source, QString::fromUtf8(sqlite3_errmsg(raw))));
    }
    SqliteHandle from(raw);
    raw = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(target).constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr)
        != SQLITE_OK) {
        SqliteHandle closer(raw);
        return fail(error, QStringLiteral("%1: cannot be created").arg(target));
    }
    SqliteHandle to(raw);
    // The copy is taken in steps within one reading of the source, so that it
    // is one consistent snapshot, as a single step would take it, while the
    // program's other connections wait to write, as they would for that step.
    sqlite3_busy_timeout(from.get(), 20);
    int rc = SQLITE_BUSY;
    while (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        rc = sqlite3_exec(from.get(), "begin; select count(*) from sqlite_master;", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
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
        rc = sqlite3_backup_step(backup, kPagesPerStep);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(20);
        const int pages = sqlite3_backup_pagecount(backup);
        const double share = pages > 0 ? double(pages - sqlite3_backup_remaining(backup)) / pages : 1.0;
        stopped = done && !done(share);
    } while (!stopped && (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED));
    sqlite3_backup_finish(backup);
    sqlite3_exec(from.get(), "rollback", nullptr, nullptr, nullptr);
    if (stopped)
        return fail(error, QStringLiteral("stopped"));
    if (rc != SQLITE_DONE)
        return fail(error, QStringLiteral("%1: %2").arg(source, QString::fromUtf8(sqlite3_errstr(rc))));
    return true;
}

// What libzip asks while it packs: how far it got, and whether to stop.
struct PackWatch
{
    const ConfigArchive::Progress *progress;
    int from;
    int last;
    bool stopped = false;
};

void packProgress(zip_t *, double share, void *state)
{
    auto *watch = static_cast<PackWatch *>(state);
    watch->last = qBound(watch->from, watch->from + int(share * (100 - watch->from)), 99);
    if (!watch->stopped)
        watch->stopped = !(*watch->progress)(watch->last);
}

int packCancelled(zip_t *, void *state)
{
    auto *watch = static_cast<PackWatch *>(state);
    if (!watch->stopped)
        watch->stopped = !(*watch->progress)(watch->last);
    return watch->stopped ? 1 : 0;
}

} // namespace

const ConfigArchive::Type &ConfigArchive::type(int index)
{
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
    if (!readEntry(zip.get(), zip_uint64_t(index), kHeaderSize, buffer, nullptr) || bytes.size() != kHeaderSize)
        return Header::Invalid;
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_2);
    qint32 magic = 0;
    qint32 bits = 0;
    in >> magic >> bits;
    if (quint32(magic) == kOldMagic)
        return Header::OldVersion;
    if (quint32(magic) != kMagic || (bits & ~allTypes()) != 0)
        return Header::Invalid;
    if (flags)
        *flags = bits;
    return Header::Ok;
}

bool ConfigArchive::write(const QString &archive, int flags, const QString &storeDir, QString *error,
                         const Progress &progress)
{
    // The snapshots take this share of the progress, by their stores' sizes;
    // the packing takes the rest.
    constexpr int kCopyShare = 30;
    QTemporaryDir staging;
    if (!staging.isValid())
        return fail(error, staging.errorString());
    QStringList files;
    qint64 total = 0;
    for (const Type &t : kTypes) {
        if ((flags & t.bit) && t.file) {
            files << QLatin1String(t.file);
            total += qMax<qint64>(1, QFileInfo(QDir(storeDir).filePath(QLatin1String(t.file))).size());
        }
    }
    qint64 copied = 0;
    for (const QString &name : qAsConst(files)) {
        const QString source = QDir(storeDir).filePath(name);
        const qint64 size = qMax<qint64>(1, QFileInfo(source).size());
        const auto done = [&](double share) {
            return !progress || progress(int((copied + share * size) * kCopyShare / total));
        };
        if (!backupStore(source, staging.filePath(name), error, done))
            return false;
        copied += size;
    }
    QByteArray header;
    {
        QDataStream out(&header, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_2);
        out << qint32(kMagic) << qint32(flags & allTypes());
    }

    // The archive is written beside its final name and takes it only when whole.
    const QString partial = archive + QStringLiteral(".part");
    QFile::remove(partial);
    int code = 0;
    zip_t *zip = zip_open(QFile::encodeName(partial).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!zip)
        return fail(error, QStringLiteral("%1 cannot be created").arg(archive));
    bool ok = true;
    zip_source_t *headerSource = zip_source_buffer(zip, header.constData(), zip_uint64_t(header.size()), 0);
    if (!headerSource || zip_file_add(zip, kHeaderName, headerSource, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(headerSource);
        ok = false;
    }
    for (const QString &name : qAsConst(files)) {
        if (!ok)
            break;
        const QByteArray path = QFile::encodeName(staging.filePath(name));
        zip_source_t *source = zip_source_file(zip, path.constData(), 0, -1);
        if (!source || zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            ok = false;
        }
    }
    if (!ok) {
        const QString text = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        QFile::remove(partial);
        return fail(error, text);
    }
    // libzip packs into a file of its own beside the partial name, and
    // removes it when it stops.
    PackWatch watch{&progress, kCopyShare, kCopyShare};
    if (progress) {
        zip_register_progress_callback_with_state(zip, 0.01, packProgress, nullptr, &watch);
        zip_register_cancel_callback_with_state(zip, packCancelled, nullptr, &watch);
    }
    // It holds the devices' passwords: readable by its owner only from the
    // moment it is created (the library gives its file the umask's mode).
    const mode_t oldMask = ::umask(077);
    const int closed = zip_close(zip);
    ::umask(oldMask);
    if (closed != 0 || watch.stopped) {
        const QString text = watch.stopped ? QStringLiteral("stopped") : QString::fromUtf8(zip_strerror(zip));
        if (closed != 0)
            zip_discard(zip);
        QFile::remove(partial);
        return fail(error, text);
    }
    if (!QFile::setPermissions(partial, QFile::ReadOwner | QFile::WriteOwner)) {
        QFile::remove(partial);
        return fail(error, QStringLiteral("%1 cannot be made private").arg(archive));
    }
    // A stop asked for until here leaves no archive.
    if (progress && !progress(100)) {
        QFile::remove(partial);
        return fail(error, QStringLiteral("stopped"));
    }
    // One step: the previous archive stays whole until the new one replaces it.
    if (::rename(QFile::encodeName(partial).constData(), QFile::encodeName(archive).constData()) != 0) {
        QFile::remove(partial);
        return fail(error, QStringLiteral("%1 cannot be written").arg(archive));
    }
    return true;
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
    if ((wanted & ~flags) != 0)
        return fail(error, QStringLiteral("the archive does not hold every chosen type"));

    QHash<QString, qint64> expected;
    for (const Type &t : kTypes) {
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
        if (seen.contains(name))
            return fail(error, QStringLiteral("repeated entry: %1").arg(name));
        seen.insert(name);
        if (isLink(zip.get(), zip_uint64_t(i)))
            return fail(error, QStringLiteral("entry is a link: %1").arg(name));
        if (!expected.contains(name))
            continue;
        const qint64 size = declaredSize(zip.get(), zip_uint64_t(i));
        if (size < 0 || size > expected.value(name))
            return fail(error, QStringLiteral("entry too large: %1").arg(name));
        total += size;
        chosen.append({zip_uint64_t(i), name});
    }
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        if (!seen.contains(it.key()))
            return fail(error, QStringLiteral("missing entry: %1").arg(it.key()));
    }
    if (total + kReserve > s_freeSpace(dir))
        return fail(error, QStringLiteral("not enough free space for %1 bytes").arg(total));

    qint64 written = 0;
    const auto advance = [&](qint64 bytes) {
        written += bytes;
        return !progress || progress(total > 0 ? int(written * 100 / total) : 100);
    };
    for (const auto &entry : qAsConst(chosen)) {
        QFile out(QDir(dir).filePath(entry.second));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return fail(error, out.errorString());
        out.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        if (!readEntry(zip.get(), entry.first, expected.value(entry.second), out, error, advance))
            return false;
    }
    if (progress && !progress(100))
        return fail(error, QStringLiteral("stopped"));
    return true;
}
