// The configuration archive through the setup window's dialog: the type
// boxes, the export of live stores, and the import, which must refuse a
// hostile or damaged archive without touching a store and otherwise
// replace the chosen stores and restart the program.
#include "CCommon.h"
#include "ConfigArchive.h"
#include "ConfigArchiveProbe.h"
#include "ConfigExport.h"
#include "ConfigImport.h"
#include "ConfigImportJob.h"
#include "ConfigRebuildProgram.h"
#include "ConfigStoreHooks.h"
#include "ConfigStoreSwap.h"
#include "DeviceDatabase.h"
#include "ExportConfigWidget.h"
#include "FileChooser.h"
#include "ImportFolder.h"
#include "MessageBoxRecorder.h"
#include "PasswordHash.h"
#include "PasswordConfirmDialog.h"
#include "SetupFixture.h"
#include "SqlEventDatabase.h"
#include "StoreText.h"
#include "SystemSetupTabWidget.h"
#include "TabWidget.h"
#include "TempWorkDir.h"
#include "TestMain.h"
#include "ThreadCpuTime.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <zip.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <memory>
#include <sched.h>
#include <thread>

using namespace SetupFixture;

// A seam over the renames of this process: it notes the mode a part file has
// when it is renamed, and refuses a rename or link onto one path.
namespace RenameSeam {
QByteArray refusedTarget;
int partMode = -1;
// In a forked child: the process is killed (as kill -9 would) when this many
// renames onto a store file are done; -1 never.
int killAfterStoreRenames = -1;

bool refuse(const char *target)
{
    if (refusedTarget.isEmpty() || refusedTarget != target)
        return false;
    errno = EIO;
    return true;
}
} // namespace RenameSeam

extern "C" int rename(const char *from, const char *to)
{
    if (RenameSeam::refuse(to))
        return -1;
    struct stat st;
    if (QByteArray(from).contains(".part") && ::stat(from, &st) == 0)
        RenameSeam::partMode = int(st.st_mode & 0777);
    const bool storeFile = QByteArray(to).endsWith(".db");
    if (storeFile && RenameSeam::killAfterStoreRenames == 0)
        ::raise(SIGKILL);
    static const auto next = reinterpret_cast<int (*)(const char *, const char *)>(dlsym(RTLD_NEXT, "rename"));
    const int result = next(from, to);
    if (storeFile && RenameSeam::killAfterStoreRenames > 0 && --RenameSeam::killAfterStoreRenames == 0)
        ::raise(SIGKILL);
    return result;
}

extern "C" int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags)
{
    if (RenameSeam::refuse(to))
        return -1;
    static const auto next = reinterpret_cast<int (*)(int, const char *, int, const char *, unsigned int)>(
        dlsym(RTLD_NEXT, "renameat2"));
    return next(fromDir, from, toDir, to, flags);
}

extern "C" int link(const char *from, const char *to)
{
    if (RenameSeam::refuse(to))
        return -1;
    static const auto next = reinterpret_cast<int (*)(const char *, const char *)>(dlsym(RTLD_NEXT, "link"));
    return next(from, to);
}

// A seam over the writes of this process: while a text is set, a write into a
// file whose path holds it fails as on a full disk.
namespace FullSeam {
std::atomic<const char *> path{nullptr};

bool full(int fd)
{
    const char *text = path.load();
    if (!text)
        return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return false;
    target[n] = '\0';
    if (!std::strstr(target, text))
        return false;
    errno = ENOSPC;
    return true;
}
} // namespace FullSeam

extern "C" ssize_t write(int fd, const void *buffer, size_t size)
{
    if (FullSeam::full(fd))
        return -1;
    static const auto next = reinterpret_cast<ssize_t (*)(int, const void *, size_t)>(dlsym(RTLD_NEXT, "write"));
    return next(fd, buffer, size);
}

extern "C" ssize_t pwrite64(int fd, const void *buffer, size_t size, off64_t offset)
{
    if (FullSeam::full(fd))
        return -1;
    static const auto next =
        reinterpret_cast<ssize_t (*)(int, const void *, size_t, off64_t)>(dlsym(RTLD_NEXT, "pwrite64"));
    return next(fd, buffer, size, offset);
}

// A seam over the effective user: while set, this process counts as another
// user, so that every file it made is someone else's.
namespace OwnerSeam {
bool otherUser = false;
} // namespace OwnerSeam

extern "C" uid_t geteuid()
{
    const auto uid = uid_t(::syscall(SYS_geteuid));
    return OwnerSeam::otherUser ? uid + 1 : uid;
}

namespace {

const char *const kPassword = "Adm1n-pass";

// What choosing a file may hold the window's thread for: the work of the
// window's thread is held to that on its own clock, which a busy machine
// does not stretch, and the wall time to ten times that.
constexpr qint64 kWindowMs = 100;
constexpr qint64 kWindowWallMs = 10 * kWindowMs;
// An import, or the reading of a chosen file, must end within a second of
// Cancel, its time bound or its owner's end. The tests allow several
// seconds, which a busy two-core machine meets, while the faults they guard
// held the client for tens of seconds.
constexpr qint64 kStopMs = 4000;

struct Entry
{
    QByteArray name;
    QByteArray data;
    bool link = false;
};

QByteArray header(quint32 magic, int flags)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_2);
    out << qint32(magic) << qint32(flags);
    return bytes;
}

bool writeZip(const QString &path, const QList<Entry> &entries)
{
    int code = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip)
        return false;
    for (const Entry &entry : entries) {
        zip_source_t *source = zip_source_buffer(zip, entry.data.constData(), zip_uint64_t(entry.data.size()), 0);
        const zip_int64_t index = zip_file_add(zip, entry.name.constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0)
            return zip_discard(zip), false;
        if (entry.link)
            zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
    }
    return zip_close(zip) == 0;
}

QStringList zipNames(const QString &path)
{
    QStringList names;
    int code = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!zip)
        return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i)
        names << QString::fromUtf8(zip_get_name(zip, zip_uint64_t(i), 0));
    zip_discard(zip);
    return names;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A SQLite file made on the side, with the given statements run in it.
QByteArray sqliteFile(const QStringList &statements)
{
    const QString path = QDir::current().filePath(QStringLiteral("side.db"));
    QFile::remove(path);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("side"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            for (const QString &statement : statements)
                query.exec(statement);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("side"));
    const QByteArray bytes = fileBytes(path);
    QFile::remove(path);
    return bytes;
}

// Every store file of the working folder with a digest of its bytes.
QMap<QString, QByteArray> storeDigests()
{
    QMap<QString, QByteArray> digests;
    for (const QString &name : QDir::current().entryList({QStringLiteral("db_*.db")}, QDir::Files))
        digests[name] = QCryptographicHash::hash(fileBytes(name), QCryptographicHash::Sha256);
    return digests;
}

// The same store with the given statements run in it.
QByteArray changedStore(const QByteArray &store, const QStringList &statements)
{
    const QString path = QDir::current().filePath(QStringLiteral("changed.db"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(store) != store.size())
            return QByteArray();
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("changed"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            for (const QString &statement : statements) {
                if (!query.exec(statement))
                    qWarning() << statement << "failed";
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("changed"));
    const QByteArray bytes = fileBytes(path);
    QFile::remove(path);
    return bytes;
}

// A zip whose entry name declares size bytes, in its local header and in the
// central directory, whatever it holds.
QByteArray withDeclaredSize(QByteArray zip, const QByteArray &name, quint32 size)
{
    const auto put = [&zip](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            zip[at + i] = char((value >> (8 * i)) & 0xff);
    };
    const auto get = [&zip](int at, int bytes) {
        quint32 value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = (value << 8) | quint8(zip.at(at + i));
        return value;
    };
    for (int at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4)) {
        const int length = int(get(at + 28, 2));
        if (zip.mid(at + 46, length) != name)
            continue;
        put(at + 24, size);
        put(int(get(at + 42, 4)) + 22, size);
    }
    return zip;
}

// The user store with many users, and with a check and an index whose
// expressions cost much for every row, written into the schema after the
// rows (an index on a cheap expression of the same value is rewritten).
QByteArray costlyStore(const QByteArray &store)
{
    const QString costly = QStringLiteral("length(replace(hex(zeroblob(300000 + id * 0)), '0', 'ab'))");
    return changedStore(
        store,
        {QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 500) "
                        "insert into table_user (name, password, role, right) select 'u' || i, 'x', 1, 1 from n"),
         QStringLiteral("create index costly on table_user ((id * 0))"), QStringLiteral("pragma writable_schema = 1"),
         QStringLiteral("update sqlite_master set sql = 'create index costly on table_user ((%1 * 0))' "
                        "where name = 'costly'")
             .arg(QString(costly).replace(QLatin1String("'"), QLatin1String("''"))),
         QStringLiteral("update sqlite_master set sql = 'create table table_user (id integer primary key "
                        "autoincrement, name varchar(32) not null, password varchar(64), remix integer default 0, "
                        "role integer not null default 0, right integer not null default 0, org integer not null "
                        "default 0, mark varchar(64), check (%1 > 0))' where name = 'table_user'")
             .arg(QString(costly).replace(QLatin1String("'"), QLatin1String("''"))),
         QStringLiteral("pragma writable_schema = 0")});
}

// The user store with one more table, whose statement is a list of millions
// of numbers: SQLite parses it in one step that nothing interrupts, for
// seconds and hundreds of MB, when the file is first read. It is written
// into the schema directly, so that making it costs no such parse, and the
// store packs into a few KB.
QByteArray hugeSchemaStore(const QByteArray &store)
{
    constexpr int kNumbers = 8 << 20;
    QString numbers;
    numbers.reserve(2 * kNumbers);
    for (int i = 0; i < kNumbers; ++i)
        numbers += QLatin1String("1,");
    numbers.chop(1);
    return changedStore(store, {QStringLiteral("create table hold (a)"), QStringLiteral("pragma writable_schema = 1"),
                                QStringLiteral("update sqlite_master set sql = 'create table hold (a check (a in (%1)))' "
                                               "where name = 'hold'")
                                    .arg(numbers),
                                QStringLiteral("pragma writable_schema = 0")});
}

// A zip of many entries whose end-of-directory record is repeated until
// the records fill the last 64 KB of the file, each naming the directory
// and counting the ones after it as its comment: libzip tries every one,
// reading the whole directory again for each (tens of seconds for 90 KB),
// and then takes the archive as sound.
QByteArray stackedEndRecords(const QString &path, int entries, int records)
{
    QList<Entry> files{{"config", header(ConfigArchive::kMagic, 0x80)}};
    for (int i = 0; i < entries; ++i)
        files.append({QByteArray("f") + QByteArray::number(i), "x"});
    if (!writeZip(path, files))
        return QByteArray();
    QByteArray zip = fileBytes(path);
    constexpr int kEndRecord = 22;
    if (zip.size() < kEndRecord || !zip.endsWith(QByteArray(2, '\0')) || zip.mid(zip.size() - kEndRecord, 4) != "PK\x05\x06")
        return QByteArray();
    const QByteArray record = zip.right(kEndRecord).left(kEndRecord - 2);
    zip.chop(kEndRecord);
    for (int i = records - 1; i >= 0; --i) {
        const int comment = i * kEndRecord;
        zip += record;
        zip += char(comment & 0xff);
        zip += char((comment >> 8) & 0xff);
    }
    return zip;
}

// The user store with users more, added in one statement.
QByteArray manyUsersStore(const QByteArray &store, int users)
{
    return changedStore(store, {QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n "
                                               "where i < %1) insert into table_user (name, password, role, right) "
                                               "select 'user' || i, 'x', 1, 1 from n")
                                    .arg(users)});
}

// The alarm store with this many alarms more, each with its media row, and
// fillerMb MB of rows that do not pack smaller beside them.
bool growAlarmStore(int alarms, int fillerMb)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("grow"));
        db.setDatabaseName(QDir::current().filePath(QStringLiteral("db_alarm.db")));
        QSqlQuery q(db);
        const QString rows = QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < ");
        ok = db.open() && q.exec(QStringLiteral("begin"))
             && q.exec(rows + QString::number(alarms)
                       + QStringLiteral(") insert into table_alarm (alarmtime, alarmtype, alarmsubtype, alarmlevel, "
                                        "dev, chan, dealview) select printf('2024-03-%02d %02d:%02d:%02d', "
                                        "1 + i / 86400 % 28, i / 3600 % 24, i / 60 % 60, i % 60), 2, 2, 1, "
                                        "1 + i % 64, 1 + i % 16, 'seen at the gate' from n"))
             && q.exec(QStringLiteral("insert into table_alarm_media (alarmid, devid, alarmtime, picture) "
                                      "select id, dev, alarmtime, '/pictures/' || dev || '/' || id || '.jpg' "
                                      "from table_alarm"))
             && q.exec(QStringLiteral("create table if not exists filler (b blob)"))
             && (fillerMb == 0 || q.exec(rows + QString::number(fillerMb * 256)
                       + QStringLiteral(") insert into filler select randomblob(4096) from n")))
             && q.exec(QStringLiteral("commit"));
        if (!ok)
            qWarning() << "the alarm store cannot grow:" << q.lastError().text();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("grow"));
    return ok;
}

// The CPU time this process and the children it reaped have used, in ms.
qint64 cpuMsWithChildren()
{
    qint64 ms = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        struct rusage usage;
        if (::getrusage(who, &usage) == 0)
            ms += (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000
                  + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
    }
    return ms;
}

// The resident memory of a process in MB; -1 when it is gone.
qint64 residentMb(qint64 pid)
{
    QFile status(pid > 0 ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
    }
    return -1;
}

// The rebuild programs this process started and has not reaped.
QList<qint64> rebuildPrograms()
{
    QList<qint64> found;
    const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
    // The kernel keeps 15 bytes of a program's name.
    const QByteArray program = ConfigRebuildProgram::programName().toLatin1().left(15);
    DIR *proc = ::opendir("/proc");
    if (!proc)
        return found;
    while (const dirent *entry = ::readdir(proc)) {
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9')
            continue;
        const int fd = ::open((QByteArray("/proc/") + entry->d_name + "/stat").constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        char buffer[512];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        ::close(fd);
        // "pid (name) state ppid ...": the name may hold anything.
        const QByteArray line(buffer, int(qMax<ssize_t>(0, n)));
        const int open = line.indexOf('(');
        const int close = line.lastIndexOf(')');
        if (open <= 0 || close < open)
            continue;
        const QList<QByteArray> after = line.mid(close + 2).split(' ');
        if (line.mid(open + 1, close - open - 1) == program && after.value(1) == self)
            found << QByteArray(entry->d_name).toLongLong();
    }
    ::closedir(proc);
    return found;
}

// A user or a role named "edge" with the given id, beside those of the store.
QString edgeRow(bool user, qint64 id)
{
    return user ? QStringLiteral("insert into table_user (id, name, password, role, right) values (%1, 'edge', 'x', 1, 1)")
                      .arg(id)
                : QStringLiteral("insert into table_role (id, name, right) values (%1, 'edge', 1)").arg(id);
}

QStringList importLeftovers()
{
    return QDir::current().entryList({QStringLiteral("*.import"), QStringLiteral("*.undo"),
                                      QStringLiteral("db_import.journal*")},
                                     QDir::Files);
}

// The first row a statement reads from a store file; empty when it cannot.
QVariantList firstRow(const QString &store, const QString &statement)
{
    QVariantList row;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("read"));
        db.setDatabaseName(store);
        QSqlQuery q(db);
        if (db.open() && q.exec(statement) && q.next()) {
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i);
        }
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("read"));
    return row;
}

// A folder elsewhere with files that must stay, each holding "kept".
bool makeKeptFolder(const QString &kept, const QStringList &files)
{
    for (const QString &file : files) {
        QFile made(QDir(kept).filePath(file));
        if (!QDir().mkpath(QFileInfo(made).path()) || !made.open(QIODevice::WriteOnly) || made.write("kept") != 4)
            return false;
    }
    return true;
}

// The umask of this process as the kernel tells it, without changing it.
int processUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("Umask:"))
            return line.mid(6).trimmed().toInt(nullptr, 8);
    }
    return -1;
}

// The private folders of exports in the temporary folder.
QStringList exportFolders()
{
    QStringList found;
    const QDir temp(QDir::tempPath());
    for (const QString &name : temp.entryList({QCoreApplication::applicationName() + QStringLiteral("-export-*")},
                                              QDir::AllEntries | QDir::System | QDir::Hidden))
        found << temp.filePath(name);
    return found;
}

// Every file below a folder, with its mode.
QMap<QString, int> filesBelow(const QString &folder)
{
    QMap<QString, int> found;
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st;
        if (::lstat(QFile::encodeName(path).constData(), &st) == 0)
            found[path] = int(st.st_mode & 0777);
    }
    return found;
}

// What an export leaves beside its archive and in the temporary folder.
QStringList exportLeftovers(const QString &archive)
{
    QStringList found = exportFolders();
    const QFileInfo info(archive);
    for (const QString &name : info.dir().entryList({info.fileName() + QStringLiteral(".part*")},
                                                    QDir::AllEntries | QDir::System | QDir::Hidden))
        found << info.dir().filePath(name);
    return found;
}

QCheckBox *box(ExportConfigWidget *dialog, int index)
{
    return dialog->typeBox(index);
}

// A click on the box itself, where the style draws it.
void clickBox(QCheckBox *box)
{
    const int indicator = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(indicator / 2 + 1, box->height() / 2));
}

QList<bool> boxStates(ExportConfigWidget *dialog)
{
    QList<bool> states;
    for (int i = 0; i < ConfigArchive::kTypeCount; ++i)
        states << dialog->typeBox(i)->isChecked();
    return states;
}

void answerPassword(const QString &password)
{
    whenModal<PasswordConfirmDialog>([password](PasswordConfirmDialog *dialog) {
        typeInto(dialog, "passwordEdit", password);
        clickButton(dialog, "okButton");
    });
}

// An import about to start from the dialog: every question answered Yes and
// the operator's password given, with what it ends in recorded.
struct ImportRun
{
    explicit ImportRun(ExportConfigWidget *dialog)
        : ended(dialog, &ExportConfigWidget::importEnded)
    {
        answerPassword(QLatin1String(kPassword));
    }
    QSignalSpy restart{CCommon::instance(), &CCommon::signalAppReboot};
    QSignalSpy ended;
    MessageBoxRecorder answers{ZMessageBox::Yes};
};

} // namespace

class tst_ConfigArchive : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void typeBoxesFollowEachOther_data();
    void typeBoxesFollowEachOther();
    void typeBoxesNamedAsThePages_data();
    void typeBoxesNamedAsThePages();
    void exportPacksChosenStores_data();
    void exportPacksChosenStores();
    void exportPathRules_data();
    void exportPathRules();
    void exportDeleteImportRestart();
    void hostileArchivesChangeNothing_data();
    void hostileArchivesChangeNothing();
    void idsAtTheEndAreImported_data();
    void idsAtTheEndAreImported();
    void keyboardStaysOnSelectOnceTheArchiveIsRead();
    void keyboardStaysOnTheButtonOnceTheRunFails_data();
    void keyboardStaysOnTheButtonOnceTheRunFails();
    void keysOutsideTheirRangeAreRefused_data();
    void keysOutsideTheirRangeAreRefused();
    void unreadableArchivesRefusedWhenChosen_data();
    void unreadableArchivesRefusedWhenChosen();
    void choosingAnArchiveHoldsNoWindow_data();
    void choosingAnArchiveHoldsNoWindow();
    void importRefusedBeforeAnyChange_data();
    void importRefusedBeforeAnyChange();
    void failedSwapKeepsEveryStore();
    void interruptedSwapEndsWholeAtNextStart_data();
    void interruptedSwapEndsWholeAtNextStart();
    void refusedRenameUndoesTheImportWithoutRestart();
    void importedStoreCarriesNothingOfTheArchiveButRows();
    void entryBoundsStopTheUnpacking_data();
    void entryBoundsStopTheUnpacking();
    void importedDevicesLoseGroupsUnlessChosen_data();
    void importedDevicesLoseGroupsUnlessChosen();
    void exportIsPrivateFromTheStartAndReplacesInOneStep();
    void exportHoldsNoWindowAndCancelLeavesNoFile_data();
    void exportHoldsNoWindowAndCancelLeavesNoFile();
    void killedExportLeavesNothingAtNextStart_data();
    void killedExportLeavesNothingAtNextStart();
    void exportToAFullDiskSaysWhy_data();
    void exportToAFullDiskSaysWhy();
    void importBoundLiesFarAboveOwnArchives_data();
    void importBoundLiesFarAboveOwnArchives();
    void costlyArchiveEndsInTimeOrOnCancel_data();
    void costlyArchiveEndsInTimeOrOnCancel();
    void hugeSchemaEndsWithinASecond_data();
    void hugeSchemaEndsWithinASecond();
    void manyUsersEndWithinASecond_data();
    void manyUsersEndWithinASecond();
    void rebuildProgramIsNotBelieved_data();
    void rebuildProgramIsNotBelieved();
    void leftoverImportFoldersGoAtNextStart();
    void leftoverGoesOnlyWhenEveryConditionHolds_data();
    void leftoverGoesOnlyWhenEveryConditionHolds();
    void leftoverIsRemovedThroughWhatWasChecked();
    void leftoverLeavesWhatItLinksTo_data();
    void leftoverLeavesWhatItLinksTo();
    void leftoverLeavesWhatIsMountedInIt();
    void importWorksOnlyInTheFolderItMade_data();
    void importWorksOnlyInTheFolderItMade();
    void archiveWhileAlarmsAreWritten();

private:
    ExportConfigWidget *openDialog(const QString &button);
    void chooseArchive(ExportConfigWidget *dialog, const QString &path);
    ExportConfigWidget *importDialog(const QString &archive);
    QString userArchive(const QByteArray &store);
    bool runImport(ExportConfigWidget *dialog);

    std::unique_ptr<TempWorkDir> m_dir;
    std::unique_ptr<SystemSetupTabWidget> m_page;
    FileChooser::Responder m_chooser;
    QByteArray m_logStore;
};

void tst_ConfigArchive::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    seedAdministrator();
    DeviceDatabase::instance();
    SqlEventDatabase::instance();
    // The stores of the pages this library does not link, with their tables.
    const struct {
        const char *file;
        QStringList statements;
    } stores[] = {
        {"db_subscribe.db",
         {QStringLiteral("create table AlarmSubscribe (id integer)"),
          QStringLiteral("create table AlarmParameter (id integer)")}},
        {"db_eventplan.db", {QStringLiteral("create table EventPlan (id integer)")}},
        {"db_tvwall.db",
         {QStringLiteral("create table tvwall (id integer)"), QStringLiteral("create table virtualScreen (id integer)")}},
        {"db_viewplan.db", {QStringLiteral("create table PlanViewTable (id integer)")}},
    };
    for (const auto &store : stores) {
        QFile file(QLatin1String(store.file));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(sqliteFile(store.statements));
    }
    m_chooser = FileChooser::setResponder([](const FileChooser::Request &) { return QString(); });
}

void tst_ConfigArchive::cleanup()
{
    m_page.reset();
    FileChooser::setResponder(m_chooser);
    ConfigArchive::setSizeLimit(qint64(4) << 30);
    ConfigArchive::setFreeSpace({});
    ConfigImportJob::setBudget(0, 0);
    ConfigArchiveProbe::setBoundMs(0);
    RenameSeam::refusedTarget.clear();
    CCommon::instance()->SetAppRebooting(false);
    SqlLogDatabase::release();
    SqlEventDatabase::release();
    DeviceDatabase::release();
    m_dir.reset();
}

ExportConfigWidget *tst_ConfigArchive::openDialog(const QString &button)
{
    m_page = std::make_unique<SystemSetupTabWidget>();
    m_page->resize(1024, 768);
    m_page->show();
    if (!QTest::qWaitForWindowExposed(m_page.get()))
        return nullptr;
    for (QPushButton *push : m_page->tabWidget()->findChildren<QPushButton *>()) {
        if (push->text() == button)
            QTest::mouseClick(push, Qt::LeftButton);
    }
    ExportConfigWidget *dialog = m_page->archiveDialog();
    return dialog->isVisible() ? dialog : nullptr;
}

// Chooses the file and waits until its header was read, apart from the
// window's thread.
void tst_ConfigArchive::chooseArchive(ExportConfigWidget *dialog, const QString &path)
{
    FileChooser::setResponder([path](const FileChooser::Request &) { return path; });
    clickButton(dialog, "selectButton");
    const QPointer<ConfigArchiveProbe> probe = dialog->findChild<ConfigArchiveProbe *>();
    QTRY_VERIFY_WITH_TIMEOUT(probe.isNull(), kWaitMs);
}

// The dialog in import mode with the archive chosen.
ExportConfigWidget *tst_ConfigArchive::importDialog(const QString &archive)
{
    ExportConfigWidget *dialog = openDialog(QStringLiteral("import"));
    if (dialog)
        chooseArchive(dialog, archive);
    return dialog;
}

// An archive of the user store alone holding the given file.
QString tst_ConfigArchive::userArchive(const QByteArray &store)
{
    const QString path = QDir::current().filePath(QStringLiteral("users.cfg"));
    writeZip(path, {{"config", header(ConfigArchive::kMagic, 0x80)}, {"db_log.db", store}});
    return path;
}

// Clicks "import" and waits for the import to end, when it gets past its
// questions; the archive is read on a thread of its own meanwhile.
bool tst_ConfigArchive::runImport(ExportConfigWidget *dialog)
{
    QSignalSpy ended(dialog, &ExportConfigWidget::importEnded);
    clickButton(dialog, "importButton");
    return ended.count() > 0 || ended.wait(kWaitMs);
}

void tst_ConfigArchive::typeBoxesFollowEachOther_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QList<bool>>("checked");
    const bool o = true;
    const bool x = false;
    //                                      devices groups alarmsub eventplan tvwall viewplan alarmevent User
    QTest::newRow("alarmevent brings its stores") << QList<int>{6} << QList<bool>{o, o, o, x, x, x, o, x};
    QTest::newRow("groups brings devices") << QList<int>{1} << QList<bool>{o, o, x, x, x, x, x, x};
    QTest::newRow("User stands alone") << QList<int>{7} << QList<bool>{x, x, x, x, x, x, x, o};
    QTest::newRow("devices off clears all") << QList<int>{7, 4, 0} << QList<bool>{x, x, x, x, x, x, x, x};
    QTest::newRow("groups off leaves devices alone") << QList<int>{7, 4, 1} << QList<bool>{o, x, x, x, x, x, x, x};
}

void tst_ConfigArchive::typeBoxesFollowEachOther()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QList<bool>, checked);
    ExportConfigWidget *dialog = openDialog(QStringLiteral("export"));
    QVERIFY(dialog);
    for (int index : clicks)
        clickBox(box(dialog, index));
    QCOMPARE(boxStates(dialog), checked);
}

void tst_ConfigArchive::typeBoxesNamedAsThePages_data()
{
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("English") << QStringLiteral("tavrex_en")
                             << QStringList{"Devices",  "Groups",    "Alarm Subscribe", "Event Plan",
                                            "TV Wall",  "View Plan", "Alarm Events",    "User"};
    QTest::newRow("Chinese") << QStringLiteral("tavrex_zh_CN")
                             << QStringList{QString::fromUtf8("设备"),     QString::fromUtf8("分组"),
                                            QString::fromUtf8("报警订阅"), QString::fromUtf8("事件预案"),
                                            QString::fromUtf8("电视墙"),   QString::fromUtf8("预案视图"),
                                            QString::fromUtf8("报警事件"), QString::fromUtf8("用户")};
}

// The stores are offered by what the pages call them, never by their file
// names ("alarmsub", "viewplan").
void tst_ConfigArchive::typeBoxesNamedAsThePages()
{
    QFETCH(QString, translation);
    QFETCH(QStringList, names);
    QTranslator translator;
    QVERIFY(translator.load(translation, QCoreApplication::applicationDirPath() + QStringLiteral("/language")));
    QCoreApplication::installTranslator(&translator);
    auto removeTranslator = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    m_page = std::make_unique<SystemSetupTabWidget>();
    ExportConfigWidget *dialog = m_page->archiveDialog();
    QVERIFY(dialog);
    QStringList shown;
    for (int i = 0; i < ConfigArchive::kTypeCount; ++i)
        shown << box(dialog, i)->text();
    QCOMPARE(shown, names);
}

void tst_ConfigArchive::exportPacksChosenStores_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("warned");
    QTest::newRow("User") << QList<int>{7} << QStringList{"config", "db_log.db"} << 0x80 << false;
    QTest::newRow("alarmevent") << QList<int>{6}
                                << QStringList{"config", "db_device.db", "db_subscribe.db", "db_alarm.db"} << 0x47
                                << true;
    QTest::newRow("groups") << QList<int>{1} << QStringList{"config", "db_device.db"} << 0x03 << true;
    QTest::newRow("everything") << QList<int>{4, 3, 5, 6, 7}
                                << QStringList{"config", "db_device.db", "db_subscribe.db", "db_eventplan.db",
                                               "db_tvwall.db", "db_viewplan.db", "db_alarm.db", "db_log.db"}
                                << 0xff << true;
}

// The stores stay open while they are packed: each is a consistent copy.
void tst_ConfigArchive::exportPacksChosenStores()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QStringList, entries);
    QFETCH(int, flags);
    QFETCH(bool, warned);
    ExportConfigWidget *dialog = openDialog(QStringLiteral("export"));
    QVERIFY(dialog);
    chooseArchive(dialog, QStringLiteral("backup"));
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("pathEdit"))->text(), QStringLiteral("backup.cfg"));
    for (int index : clicks)
        clickBox(box(dialog, index));
    MessageBoxRecorder answers(ZMessageBox::Yes);
    clickButton(dialog, "exportButton");
    QTRY_VERIFY_WITH_TIMEOUT(answers.texts.contains(QStringLiteral("export successfully!")), kWaitMs);
    QCOMPARE(answers.texts.last(), QStringLiteral("export successfully!"));
    QCOMPARE(answers.texts.size(), warned ? 2 : 1);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(zipNames(QStringLiteral("backup.cfg")), entries);
    int read = 0;
    QCOMPARE(ConfigArchive::readHeader(QStringLiteral("backup.cfg"), &read), ConfigArchive::Header::Ok);
    QCOMPARE(read, flags);
    QCOMPARE(QFile::permissions(QStringLiteral("backup.cfg")) & 0x0077, QFileDevice::Permissions());
    // The live stores keep working after the export.
    QVERIFY(SqlLogDatabase::instance()->isOpen());
    QVERIFY(addRole(QStringLiteral("after"), 0x1) > 0);
}

void tst_ConfigArchive::exportPathRules_data()
{
    QTest::addColumn<QString>("typed");
    // A folder made under that name first.
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("typeChosen");
    QTest::addColumn<QString>("message");
    const QString invalid = QStringLiteral("the path of config file is invalid!\n"
                                           "Give the name of a file ending in .cfg, such as backup.cfg.");
    QTest::newRow("upper-case extension typed") << QStringLiteral("backup.CFG") << false << true << invalid;
    QTest::newRow("empty") << QString() << false << true << invalid;
    QTest::newRow("a folder") << QStringLiteral("exports") << true << true << invalid;
    QTest::newRow("a folder named as an archive")
        << QStringLiteral("exports.cfg") << true << true
        << QStringLiteral("export failed!\nThe path names a folder.\n"
                          "Give the name of a file ending in .cfg, such as backup.cfg.");
    QTest::newRow("no type chosen") << QStringLiteral("backup.cfg") << false << false
                                    << QStringLiteral("select the type of export data!");
}

// A path that cannot be the archive says what is wanted; a folder is left
// as it was, with nothing beside it.
void tst_ConfigArchive::exportPathRules()
{
    QFETCH(QString, typed);
    QFETCH(bool, folder);
    QFETCH(bool, typeChosen);
    QFETCH(QString, message);
    if (folder)
        QVERIFY(QDir().mkdir(typed));
    ExportConfigWidget *dialog = openDialog(QStringLiteral("export"));
    QVERIFY(dialog);
    typeInto(dialog, "pathEdit", typed);
    if (typeChosen)
        clickBox(box(dialog, 7));
    MessageBoxRecorder answers(ZMessageBox::Yes);
    clickButton(dialog, "exportButton");
    QTRY_VERIFY_WITH_TIMEOUT(!answers.texts.isEmpty(), kWaitMs);
    QCOMPARE(answers.texts, QStringList{message});
    QVERIFY(dialog->isVisible());
    if (folder)
        QVERIFY(QFileInfo(typed).isDir() && QDir(typed).isEmpty());
    else
        QVERIFY(typed.isEmpty() || !QFile::exists(typed));
    QCOMPARE(exportLeftovers(QDir::current().filePath(QStringLiteral("exports.cfg"))), QStringList());
}

// The delivery case: "User" exported, g1 deleted, the archive imported: the
// program restarts with g1 back and the log tables emptied.
void tst_ConfigArchive::exportDeleteImportRestart()
{
    const int guard = addRole(QStringLiteral("Guard"), 0x21);
    const int g1 = addUser(QStringLiteral("g1"), QStringLiteral("g1-secret"), guard, 0x1);
    ExportConfigWidget *dialog = openDialog(QStringLiteral("export"));
    QVERIFY(dialog);
    chooseArchive(dialog, QDir::current().filePath(QStringLiteral("users")));
    clickBox(box(dialog, 7));
    {
        MessageBoxRecorder answers(ZMessageBox::Yes);
        clickButton(dialog, "exportButton");
        QTRY_VERIFY_WITH_TIMEOUT(!answers.texts.isEmpty(), kWaitMs);
        QCOMPARE(answers.texts, QStringList{QStringLiteral("export successfully!")});
    }
    UserDBInfo gone;
    gone.id = g1;
    QVERIFY(SqlLogDatabase::instance()->deleteUsers(gone));
    QSqlQuery(QSqlDatabase::database(QStringLiteral("sqlite_logs")))
        .exec(QStringLiteral("insert into table_chanright (roleid, userid) values (0, 5)"));
    QCOMPARE(storedUser(QStringLiteral("g1")).id, 0);

    for (QPushButton *push : m_page->tabWidget()->findChildren<QPushButton *>()) {
        if (push->text() == QLatin1String("import"))
            QTest::mouseClick(push, Qt::LeftButton);
    }
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->mode(), int(ExportConfigWidget::ImportMode));
    chooseArchive(dialog, QDir::current().filePath(QStringLiteral("users.cfg")));
    QCOMPARE(boxStates(dialog), (QList<bool>{false, false, false, false, false, false, false, true}));
    QVERIFY(!box(dialog, 0)->isEnabled());
    QVERIFY(box(dialog, 7)->isEnabled());

    QSignalSpy restart(CCommon::instance(), &CCommon::signalAppReboot);
    MessageBoxRecorder answers(ZMessageBox::Yes);
    answerPassword(QLatin1String(kPassword));
    auto *progress = dialog->findChild<QProgressBar *>(QStringLiteral("importProgress"));
    QVERIFY(progress);
    QSignalSpy shown(progress, &QProgressBar::valueChanged);
    QSignalSpy ended(dialog, &ExportConfigWidget::importEnded);
    clickButton(dialog, "importButton");
    // The click returns while the archive is read: the window stays live and
    // shows how far it got.
    QCOMPARE(ended.count(), 0);
    QVERIFY(progress->isVisible());
    QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("importButton"))->isEnabled());
    QVERIFY(ended.wait(kWaitMs));
    QCOMPARE(ended.first().first().toBool(), true);
    bool whole = false;
    for (const QList<QVariant> &value : qAsConst(shown))
        whole = whole || value.first().toInt() == 100;
    QVERIFY(whole);
    QCOMPARE(answers.texts, QStringList{QStringLiteral("import will cover the old config and restart,continue?")});
    QCOMPARE(restart.count(), 1);
    QVERIFY(CCommon::instance()->IsAppRebooting());
    QVERIFY(!dialog->isVisible());
    const UserDBInfo back = storedUser(QStringLiteral("g1"));
    QCOMPARE(back.id, g1);
    QCOMPARE(back.right, 0x1);
    QVERIFY(SqlLogDatabase::verifyPassword(storeText(back.password), QStringLiteral("g1-secret")));
    QSqlQuery rights(QSqlDatabase::database(QStringLiteral("sqlite_logs")));
    QVERIFY(rights.exec(QStringLiteral("select count(*) from table_chanright")) && rights.next());
    QCOMPARE(rights.value(0).toInt(), 0);
    QCOMPARE(importLeftovers(), QStringList());
}

void tst_ConfigArchive::hostileArchivesChangeNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("entry with ../") << QStringLiteral("parent");
    QTest::newRow("absolute entry name") << QStringLiteral("absolute");
    QTest::newRow("entry that is a link") << QStringLiteral("link");
    QTest::newRow("truncated store") << QStringLiteral("truncated");
    QTest::newRow("store with wrong tables") << QStringLiteral("tables");
    QTest::newRow("zip bomb") << QStringLiteral("bomb");
    QTest::newRow("flagged store missing") << QStringLiteral("missing");
    QTest::newRow("repeated entry") << QStringLiteral("repeated");
    QTest::newRow("not a SQLite file") << QStringLiteral("garbage");
    // Tables of the right names without their columns: nobody could log in
    // after it, nor make a first administrator.
    QTest::newRow("tables without their columns") << QStringLiteral("columns");
    QTest::newRow("a view in place of a table") << QStringLiteral("view");
    QTest::newRow("no user may manage users") << QStringLiteral("nomanager");
    // The client reads these as no right at all; SQLite's & as 0x800.
    QTest::newRow("manager's right stored as text") << QStringLiteral("textright");
    QTest::newRow("manager's right stored as a real") << QStringLiteral("realright");
    QTest::newRow("text in another integer column") << QStringLiteral("textorg");
    QTest::newRow("blob in a text column") << QStringLiteral("blobmark");
    // No login reaches these managers.
    QTest::newRow("manager without a name") << QStringLiteral("emptyname");
    QTest::newRow("manager behind a user of the same name") << QStringLiteral("shadowed");
    // The client reads no id past 32 bits, and takes an id below 1 for a
    // record not stored yet (the editor would open such a user to add it).
    QTest::newRow("user id past 32 bits") << QStringLiteral("largeuser");
    QTest::newRow("role id past 32 bits") << QStringLiteral("largerole");
    QTest::newRow("a user id of 2^31") << QStringLiteral("userid:2147483648");
    QTest::newRow("a user id of 0") << QStringLiteral("userid:0");
    QTest::newRow("a user id of -1") << QStringLiteral("userid:-1");
    QTest::newRow("a role id of 2^31") << QStringLiteral("roleid:2147483648");
    QTest::newRow("a role id of 0") << QStringLiteral("roleid:0");
    QTest::newRow("a role id of -1") << QStringLiteral("roleid:-1");
    QTest::newRow("role 1 without user management") << QStringLiteral("role1narrow");
    QTest::newRow("no role 1") << QStringLiteral("norole1");
    QTest::newRow("longer than its size justifies") << QStringLiteral("budget");
    QTest::newRow("not enough free space") << QStringLiteral("space");
}

void tst_ConfigArchive::hostileArchivesChangeNothing()
{
    QFETCH(QString, kind);
    const QByteArray good = fileBytes(QStringLiteral("db_log.db"));
    const QByteArray config = header(ConfigArchive::kMagic, 0x80);
    QList<Entry> entries{{"config", config}};
    if (kind == QLatin1String("parent")) {
        entries << Entry{"db_log.db", good} << Entry{"../db_log.db", good};
    } else if (kind == QLatin1String("absolute")) {
        entries << Entry{"db_log.db", good}
                << Entry{QFile::encodeName(QDir::current().filePath(QStringLiteral("db_alarm.db"))), good};
    } else if (kind == QLatin1String("link")) {
        entries << Entry{"db_log.db", "/etc/passwd", true};
    } else if (kind == QLatin1String("truncated")) {
        entries << Entry{"db_log.db", good.left(good.size() / 2)};
    } else if (kind == QLatin1String("tables")) {
        entries << Entry{"db_log.db", sqliteFile({QStringLiteral("create table table_other (id integer)")})};
    } else if (kind == QLatin1String("bomb")) {
        ConfigArchive::setSizeLimit(1 << 20);
        entries << Entry{"db_log.db", QByteArray(16 << 20, '\0')};
    } else if (kind == QLatin1String("repeated")) {
        entries << Entry{"db_log.db", good} << Entry{"db_log.db", sqliteFile({})};
    } else if (kind == QLatin1String("garbage")) {
        entries << Entry{"db_log.db", QByteArray(4096, 'x')};
    } else if (kind == QLatin1String("columns")) {
        entries << Entry{"db_log.db", sqliteFile({QStringLiteral("create table table_user (id integer)"),
                                                  QStringLiteral("create table table_role (id integer)")})};
    } else if (kind == QLatin1String("view")) {
        entries << Entry{"db_log.db", changedStore(good, {QStringLiteral("alter table table_user rename to t"),
                                                          QStringLiteral("create view table_user as select * from t")})};
    } else if (kind == QLatin1String("nomanager")) {
        entries << Entry{"db_log.db", changedStore(good, {QStringLiteral("update table_user set right = 1")})};
    } else if (kind == QLatin1String("textright")) {
        entries << Entry{"db_log.db", changedStore(good, {QStringLiteral("update table_user set right = '2048abc'")})};
    } else if (kind == QLatin1String("realright")) {
        entries << Entry{"db_log.db", changedStore(good, {QStringLiteral("update table_user set right = 1e30")})};
    } else if (kind == QLatin1String("textorg")) {
        entries << Entry{"db_log.db", changedStore(good, {QStringLiteral("update table_user set org = '3abc'")})};
    } else if (kind == QLatin1String("blobmark")) {
        entries << Entry{"db_log.db", changedStore(good, {QStringLiteral("update table_role set mark = x'41'")})};
    } else if (kind == QLatin1String("emptyname")) {
        entries << Entry{"db_log.db", changedStore(good, {QStringLiteral("update table_user set name = ''")})};
    } else if (kind == QLatin1String("shadowed")) {
        entries << Entry{"db_log.db",
                         changedStore(good, {QStringLiteral("update table_user set id = 7 where name = 'admin'"),
                                             QStringLiteral("insert into table_user (id, name, password, role, right) "
                                                            "values (3, 'admin', 'x', 1, 1)")})};
    } else if (kind == QLatin1String("largeuser")) {
        entries << Entry{"db_log.db", changedStore(good, {QStringLiteral("update table_user set id = 9223372036854775807")})};
    } else if (kind == QLatin1String("largerole")) {
        entries << Entry{"db_log.db", changedStore(good, {QStringLiteral("insert into table_role (id, name, right) "
                                                                         "values (9223372036854775807, 'r', 1)")})};
    } else if (kind.startsWith(QLatin1String("userid:")) || kind.startsWith(QLatin1String("roleid:"))) {
        entries << Entry{"db_log.db", changedStore(good, {edgeRow(kind.section(QLatin1Char(':'), 0, 0) == "userid",
                                                                  kind.section(QLatin1Char(':'), 1).toLongLong())})};
    } else if (kind == QLatin1String("role1narrow")) {
        entries << Entry{"db_log.db", changedStore(good, {QStringLiteral("update table_role set right = 1 where id = 1")})};
    } else if (kind == QLatin1String("norole1")) {
        entries << Entry{"db_log.db", changedStore(good, {QStringLiteral("update table_role set id = 2 where id = 1"),
                                                          QStringLiteral("update table_user set role = 2")})};
    } else if (kind == QLatin1String("budget")) {
        ConfigImportJob::setBudget(1, qint64(1) << 40);
        entries << Entry{"db_log.db", good};
    } else if (kind == QLatin1String("space")) {
        ConfigArchive::setFreeSpace([](const QString &) { return qint64(1) << 20; });
        entries << Entry{"db_log.db", good};
    }
    const QString archive = QDir::current().filePath(QStringLiteral("hostile.cfg"));
    if (kind == QLatin1String("repeated")) {
        // libzip refuses to write a repeated name; the second is renamed after.
        entries.last().name = "db_log.dc";
        QVERIFY(writeZip(archive, entries));
        QByteArray bytes = fileBytes(archive);
        bytes.replace("db_log.dc", "db_log.db");
        QFile out(archive);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    } else {
        QVERIFY(writeZip(archive, entries));
    }

    const auto before = storeDigests();
    ExportConfigWidget *dialog = openDialog(QStringLiteral("import"));
    QVERIFY(dialog);
    QSignalSpy restart(CCommon::instance(), &CCommon::signalAppReboot);
    MessageBoxRecorder answers(ZMessageBox::Yes);
    chooseArchive(dialog, archive);
    if (kind == QLatin1String("repeated")) {
        // The zip reader finds this one inconsistent already when it is chosen.
        QCOMPARE(answers.texts, QStringList{QStringLiteral("invalid config file!")});
        answers.texts.clear();
        typeInto(dialog, "pathEdit", archive);
        clickBox(box(dialog, 7));
    }
    QVERIFY(box(dialog, 7)->isChecked());
    answerPassword(QLatin1String(kPassword));
    QVERIFY(runImport(dialog));
    QCOMPARE(answers.texts, (QStringList{QStringLiteral("import will cover the old config and restart,continue?"),
                                         QStringLiteral("invalid config file!")}));
    QCOMPARE(restart.count(), 0);
    QVERIFY(!CCommon::instance()->IsAppRebooting());
    QCOMPARE(storeDigests(), before);
    QCOMPARE(importLeftovers(), QStringList());
    QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("../db_log.db"))));
    QCOMPARE(storedUser(QStringLiteral("admin")).id, 1);
}

void tst_ConfigArchive::idsAtTheEndAreImported_data()
{
    QTest::addColumn<bool>("user");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QList<int>>("added");
    QTest::newRow("a user id of 2^31-1") << true << qint64(INT_MAX) << QList<int>{2, 3};
    QTest::newRow("a user id of 2^31-2") << true << qint64(INT_MAX - 1) << QList<int>{INT_MAX, 2};
    QTest::newRow("a role id of 2^31-1") << false << qint64(INT_MAX) << QList<int>{2, 3};
    QTest::newRow("a role id of 2^31-2") << false << qint64(INT_MAX - 1) << QList<int>{INT_MAX, 2};
}

// Reading the chosen archive turns Select and Import off, which handed the
// keyboard on to the next button that takes it: the operator's next Return
// pressed that one. It stays on Select.
void tst_ConfigArchive::keyboardStaysOnSelectOnceTheArchiveIsRead()
{
    ExportConfigWidget *dialog = openDialog(QStringLiteral("import"));
    QVERIFY(dialog);
    dialog->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(dialog));
    auto *select = dialog->findChild<QPushButton *>(QStringLiteral("selectButton"));
    QVERIFY(select);
    select->setFocus();
    chooseArchive(dialog, userArchive(fileBytes(QStringLiteral("db_log.db"))));
    QVERIFY(dialog->findChild<QPushButton *>(QStringLiteral("importButton"))->isEnabled());
    QWidget *keyboard = QApplication::focusWidget();
    QVERIFY2(keyboard == select, qPrintable(QStringLiteral("the keyboard is on %1")
                                                .arg(keyboard ? keyboard->property("text").toString()
                                                              : QStringLiteral("no widget"))));
}

void tst_ConfigArchive::keyboardStaysOnTheButtonOnceTheRunFails_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("export to a folder named as an archive")
        << QStringLiteral("export")
        << QStringList{QStringLiteral("export failed!\nThe path names a folder.\n"
                                      "Give the name of a file ending in .cfg, such as backup.cfg.")};
    QTest::newRow("import of a store with wrong tables")
        << QStringLiteral("import")
        << QStringList{QStringLiteral("import will cover the old config and restart,continue?"),
                       QStringLiteral("invalid config file!")};
}

// An export or import running turns its button off, which handed the
// keyboard on to Cancel: once it failed, the operator's next Return closed
// the dialog instead of trying again. It stays on the button.
void tst_ConfigArchive::keyboardStaysOnTheButtonOnceTheRunFails()
{
    QFETCH(QString, button);
    QFETCH(QStringList, messages);
    ExportConfigWidget *dialog = openDialog(button);
    QVERIFY(dialog);
    dialog->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(dialog));
    if (button == QLatin1String("export")) {
        QVERIFY(QDir().mkdir(QStringLiteral("exports.cfg")));
        typeInto(dialog, "pathEdit", QStringLiteral("exports.cfg"));
        clickBox(box(dialog, 7));
    } else {
        chooseArchive(dialog, userArchive(sqliteFile({QStringLiteral("create table table_other (id integer)")})));
        answerPassword(QLatin1String(kPassword));
    }
    auto *run = dialog->findChild<QPushButton *>(button + QStringLiteral("Button"));
    QVERIFY(run);
    run->setFocus();
    MessageBoxRecorder answers(ZMessageBox::Yes);
    clickButton(dialog, qPrintable(button + QStringLiteral("Button")));
    QTRY_COMPARE_WITH_TIMEOUT(answers.texts, messages, kWaitMs);
    QVERIFY(dialog->isVisible());
    QVERIFY(run->isEnabled());
    // The password asked for an import took the window's activation.
    dialog->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(dialog));
    QWidget *keyboard = QApplication::focusWidget();
    QVERIFY2(keyboard == run, qPrintable(QStringLiteral("the keyboard is on %1")
                                             .arg(keyboard ? keyboard->property("text").toString()
                                                           : QStringLiteral("no widget"))));
}

// The last ids the client reads come over, and users and roles added after
// them still get ids it reads.
void tst_ConfigArchive::idsAtTheEndAreImported()
{
    QFETCH(bool, user);
    QFETCH(qint64, id);
    QFETCH(QList<int>, added);
    PasswordHash::setDefaultIterations(1000);
    auto restore = qScopeGuard([] { PasswordHash::setDefaultIterations(0); });
    ExportConfigWidget *dialog = importDialog(userArchive(changedStore(fileBytes(QStringLiteral("db_log.db")),
                                                                       {edgeRow(user, id)})));
    QVERIFY(dialog);
    ImportRun run(dialog);
    clickButton(dialog, "importButton");
    QVERIFY(run.ended.count() > 0 || run.ended.wait(kWaitMs));
    QCOMPARE(run.restart.count(), 1);
    const QString edge = QStringLiteral("edge");
    QCOMPARE(user ? storedUser(edge).id : storedRole(edge).id, int(id));

    SqlLogDatabase *store = SqlLogDatabase::instance();
    QList<int> ids;
    for (int i = 0; i < added.size(); ++i) {
        const QString name = QStringLiteral("more%1").arg(i);
        if (user) {
            UserDBInfo more;
            setStoreText(more.name, name);
            setStoreText(more.password, QStringLiteral("More-pass1"));
            more.role = 1;
            QVERIFY(store->insertUser(more));
            QCOMPARE(storedUser(name).id, more.id);
            ids << more.id;
        } else {
            RoleDBInfo more;
            setStoreText(more.name, name);
            QVERIFY(store->insertRole(more));
            QCOMPARE(storedRole(name).id, more.id);
            ids << more.id;
        }
    }
    QCOMPARE(ids, added);
}

void tst_ConfigArchive::keysOutsideTheirRangeAreRefused_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("taken");
    const QString alarm = QStringLiteral("insert into table_alarm (id, alarmtime, alarmtype, alarmsubtype, alarmlevel) "
                                         "values (%1, '2026-01-01 00:00:00', 1, 0, 1)");
    const QString view = QStringLiteral("insert into PlanViewTable (planviewId, name) values (%1, 'v')");
    QTest::newRow("a device id of 0") << 0x01 << "db_device.db"
                                      << "insert into DeviceTable (deviceId, name) values (0, 'd')" << false;
    const QString device = QStringLiteral("insert into DeviceTable (deviceId, name) values (%1, 'd')");
    QTest::newRow("the last device id whose channels have keys") << 0x01 << "db_device.db" << device.arg(214747)
                                                                 << true;
    QTest::newRow("a device id past its channels' keys") << 0x01 << "db_device.db" << device.arg(214748) << false;
    QTest::newRow("a group id of -1") << 0x03 << "db_device.db"
                                      << "insert into GroupTable (groupId, name, myGroup) values (-1, 'g', 0)" << false;
    QTest::newRow("a decoder node id of 0") << 0x01 << "db_device.db"
                                            << "insert into NvdNodeTable (id, name) values (0, 'n')" << false;
    QTest::newRow("an event plan id of 0") << 0x08 << "db_eventplan.db"
                                           << "insert into EventPlan (ID, Name) values (0, 'p')" << false;
    QTest::newRow("an event plan id of 1") << 0x08 << "db_eventplan.db"
                                           << "insert into EventPlan (ID, Name) values (1, 'p')" << true;
    QTest::newRow("a TV wall id of -1") << 0x10 << "db_tvwall.db" << "insert into tvwall (id, name) values (-1, 'w')"
                                        << false;
    QTest::newRow("a TV wall id of 1") << 0x10 << "db_tvwall.db" << "insert into tvwall (id, name) values (1, 'w')"
                                       << true;
    QTest::newRow("a plan-view number of 0") << 0x20 << "db_viewplan.db" << view.arg(0) << false;
    QTest::newRow("no plan-view number") << 0x20 << "db_viewplan.db" << view.arg(QStringLiteral("null")) << false;
    QTest::newRow("a plan-view number past its splits' pages") << 0x20 << "db_viewplan.db" << view.arg(INT_MAX - 9999)
                                                               << false;
    QTest::newRow("the last plan-view number") << 0x20 << "db_viewplan.db" << view.arg(INT_MAX - 10000) << true;
    QTest::newRow("an alarm id of 0") << 0x40 << "db_alarm.db" << alarm.arg(0) << false;
    QTest::newRow("an alarm id of 2^31-1") << 0x40 << "db_alarm.db" << alarm.arg(INT_MAX) << true;
}

// The pages look their records up by these ids and take 0 or less for "none"
// or "not stored yet" (an event plan or TV wall of id 0 opens as a new one, a
// decoder node of id 0 is deleted with every node, a plan view of number 0
// shares the new view's splits); a plan view's number also numbers the page
// of its splits, and a device's id the keys of its channels. Such a store is refused like any other unsound one.
void tst_ConfigArchive::keysOutsideTheirRangeAreRefused()
{
    QFETCH(int, flags);
    QFETCH(QString, file);
    QFETCH(QString, row);
    QFETCH(bool, taken);
    // The pages that own these stores register them at start-up; only their
    // keyed tables matter here.
    ConfigStoreHooks::setSchema(0x08, {QStringLiteral("create table if not exists EventPlan(ID INTEGER PRIMARY KEY "
                                                      "NOT NULL,Name VARCHAR(255))")});
    ConfigStoreHooks::setSchema(0x10, {QStringLiteral("create table if not exists tvwall(id INTEGER PRIMARY KEY "
                                                      "NOT NULL,name VARCHAR(255))")});
    const auto unregister = qScopeGuard([] {
        ConfigStoreHooks::setSchema(0x08, {});
        ConfigStoreHooks::setSchema(0x10, {});
    });
    const QString archive = QDir::current().filePath(QStringLiteral("keys.cfg"));
    QVERIFY(writeZip(archive, {{"config", header(ConfigArchive::kMagic, flags)},
                               {file.toLatin1(), sqliteFile(ConfigStoreHooks::schema(flags & 0x7d) + QStringList{row})}}));
    const auto before = storeDigests();
    ExportConfigWidget *dialog = importDialog(archive);
    QVERIFY(dialog);
    QSignalSpy restart(CCommon::instance(), &CCommon::signalAppReboot);
    MessageBoxRecorder answers(ZMessageBox::Yes);
    answerPassword(QLatin1String(kPassword));
    QVERIFY(runImport(dialog));
    QCOMPARE(restart.count(), taken ? 1 : 0);
    if (taken)
        return;
    QCOMPARE(answers.texts, (QStringList{QStringLiteral("import will cover the old config and restart,continue?"),
                                         QStringLiteral("invalid config file!")}));
    QCOMPARE(storeDigests(), before);
    QCOMPARE(importLeftovers(), QStringList());
}

void tst_ConfigArchive::unreadableArchivesRefusedWhenChosen_data()
{
    QTest::addColumn<QByteArray>("magic");
    QTest::addColumn<QString>("message");
    QTest::newRow("older version") << QByteArray("old") << QStringLiteral("This version don't support old version config file!");
    QTest::newRow("unknown magic") << QByteArray("bad") << QStringLiteral("invalid config file!");
    QTest::newRow("unknown type flag") << QByteArray("flag") << QStringLiteral("invalid config file!");
    QTest::newRow("not a zip") << QByteArray("raw") << QStringLiteral("invalid config file!");
    QTest::newRow("no header") << QByteArray("none") << QStringLiteral("invalid config file!");
}

// A refused archive leaves the path and boxes of the one chosen before, and
// only that one can be imported.
void tst_ConfigArchive::unreadableArchivesRefusedWhenChosen()
{
    QFETCH(QByteArray, magic);
    QFETCH(QString, message);
    const QString first = userArchive(fileBytes(QStringLiteral("db_log.db")));
    const QString bad = QDir::current().filePath(QStringLiteral("bad.cfg"));
    if (magic == "raw") {
        QFile out(bad);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(512, 'z'));
    } else if (magic == "none") {
        QVERIFY(writeZip(bad, {{"db_log.db", fileBytes(QStringLiteral("db_log.db"))}}));
    } else {
        const quint32 value = magic == "old" ? ConfigArchive::kOldMagic
                              : magic == "flag" ? ConfigArchive::kMagic
                                                : 0x12345678;
        QVERIFY(writeZip(bad, {{"config", header(value, magic == "flag" ? 0x180 : 0xff)}, {"db_device.db", "x"}}));
    }
    ExportConfigWidget *dialog = openDialog(QStringLiteral("import"));
    QVERIFY(dialog);
    chooseArchive(dialog, first);
    MessageBoxRecorder answers(ZMessageBox::Yes);
    chooseArchive(dialog, bad);
    QCOMPARE(answers.texts, QStringList{message});
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("pathEdit"))->text(), first);
    QCOMPARE(boxStates(dialog), (QList<bool>{false, false, false, false, false, false, false, true}));
}

void tst_ConfigArchive::choosingAnArchiveHoldsNoWindow_data()
{
    QTest::addColumn<bool>("crafted");
    QTest::addColumn<QString>("stop");
    QTest::newRow("a sound archive") << false << QString();
    QTest::newRow("a crafted directory, left to its bound") << true << QString();
    QTest::newRow("a crafted directory, Cancel") << true << QStringLiteral("cancel");
    QTest::newRow("a crafted directory, the dialog's owner destroyed") << true << QStringLiteral("quit");
}

// Choosing a file parses nothing of it on the window's thread: its header
// is read by the rebuild program while the dialog shows that it is being
// read. A directory that libzip reads for tens of seconds holds the window
// for no time, is refused at the reading's bound, and Cancel and the end of
// the dialog's owner stop its reading at once.
void tst_ConfigArchive::choosingAnArchiveHoldsNoWindow()
{
    QFETCH(bool, crafted);
    QFETCH(QString, stop);
    const QByteArray sanitizerOptions = qgetenv("ASAN_OPTIONS");
    auto restoreOptions = qScopeGuard([sanitizerOptions] { qputenv("ASAN_OPTIONS", sanitizerOptions); });
    const QString first = userArchive(fileBytes(QStringLiteral("db_log.db")));
    const QString chosen = QDir::current().filePath(QStringLiteral("chosen.cfg"));
    if (crafted) {
        // Left to its bound, it is refused whether libzip or a busy machine
        // meets the bound. Stopped, it is given a bound far past what its
        // stop may take, so that only the stop itself ends it in time.
        ConfigArchiveProbe::setBoundMs(stop.isEmpty() ? 3000 : 60000);
        // Under the address sanitizer, the memory freed by each reading of
        // the directory is held back for a while, which would end the
        // program at its memory bound within seconds: the reading then
        // lasts as long as it does without it.
        if (!stop.isEmpty())
            qputenv("ASAN_OPTIONS", qgetenv("ASAN_OPTIONS") + ":quarantine_size_mb=0");
        const QByteArray zip = stackedEndRecords(chosen, 1000, 2900);
        QVERIFY(!zip.isEmpty() && zip.size() < 160 * 1024);
        QFile out(chosen);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(zip) == zip.size());
    } else {
        QVERIFY(writeZip(chosen, {{"config", header(ConfigArchive::kMagic, 0x83)},
                                  {"db_device.db", fileBytes(QStringLiteral("db_device.db"))}}));
    }
    ExportConfigWidget *dialog = openDialog(QStringLiteral("import"));
    QVERIFY(dialog);
    chooseArchive(dialog, first);
    MessageBoxRecorder answers(ZMessageBox::Yes);
    FileChooser::setResponder([chosen](const FileChooser::Request &) { return chosen; });
    QElapsedTimer clock;
    clock.start();
    const qint64 cpuBefore = threadCpuNanoseconds();
    clickButton(dialog, "selectButton");
    const qint64 worked = (threadCpuNanoseconds() - cpuBefore) / 1000000;
    const qint64 held = clock.elapsed();
    QVERIFY2(worked < kWindowMs && held < kWindowWallMs,
             qPrintable(QStringLiteral("choosing the file held the window %1 ms (%2 ms of its work)").arg(held).arg(worked)));
    const QPointer<ConfigArchiveProbe> probe = dialog->findChild<ConfigArchiveProbe *>();
    QVERIFY(probe);
    QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("statusLabel"))->isVisible());
    QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("importButton"))->isEnabled());
    const QLineEdit *path = dialog->findChild<QLineEdit *>(QStringLiteral("pathEdit"));

    if (stop.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(probe.isNull(), kWaitMs);
        QVERIFY(!dialog->findChild<QLabel *>(QStringLiteral("statusLabel"))->isVisible());
        if (crafted) {
            QCOMPARE(answers.texts, QStringList{QStringLiteral("invalid config file!")});
            QCOMPARE(path->text(), first);
            QCOMPARE(boxStates(dialog), (QList<bool>{false, false, false, false, false, false, false, true}));
        } else {
            QCOMPARE(answers.texts, QStringList());
            QCOMPARE(path->text(), chosen);
            QCOMPARE(boxStates(dialog), (QList<bool>{true, true, false, false, false, false, false, true}));
        }
    } else {
        // Its reading is at work in the program.
        QTRY_VERIFY_WITH_TIMEOUT(!rebuildPrograms().isEmpty() || probe.isNull(), kWaitMs);
        QVERIFY2(!probe.isNull(), "the crafted archive was read before it could be stopped");
        clock.restart();
        if (stop == QLatin1String("cancel")) {
            clickButton(dialog, "cancelButton");
            QVERIFY(!dialog->isVisible());
        } else {
            m_page.reset();
        }
        const qint64 stopping = clock.elapsed();
        QVERIFY2(stopping < kStopMs, qPrintable(QStringLiteral("the reading ended %1 ms late").arg(stopping)));
        QCOMPARE(answers.texts, QStringList());
    }
    QCOMPARE(rebuildPrograms(), QList<qint64>());
}

void tst_ConfigArchive::importRefusedBeforeAnyChange_data()
{
    QTest::addColumn<int>("rights");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("messages");
    const QString question = QStringLiteral("import will cover the old config and restart,continue?");
    QTest::newRow("without user management right")
        << 0x1 << int(ZMessageBox::Yes) << QString::fromLatin1(kPassword)
        << QStringList{QStringLiteral("Has no enough right!")};
    QTest::newRow("wrong password") << 0x3fff << int(ZMessageBox::Yes) << QStringLiteral("guess")
                                    << QStringList{question, QStringLiteral("The password is wrong!")};
    QTest::newRow("question answered No") << 0x3fff << int(ZMessageBox::No) << QString::fromLatin1(kPassword)
                                          << QStringList{question};
}

void tst_ConfigArchive::importRefusedBeforeAnyChange()
{
    QFETCH(int, rights);
    QFETCH(int, answer);
    QFETCH(QString, password);
    QFETCH(QStringList, messages);
    const QString archive = userArchive(sqliteFile({QStringLiteral("create table table_user (id integer)"),
                                                    QStringLiteral("create table table_role (id integer)")}));
    const auto before = storeDigests();
    ExportConfigWidget *dialog = openDialog(QStringLiteral("import"));
    QVERIFY(dialog);
    chooseArchive(dialog, archive);
    CCommon::instance()->UpdateUserRight(QStringLiteral("admin"), rights);
    QSignalSpy restart(CCommon::instance(), &CCommon::signalAppReboot);
    MessageBoxRecorder answers(answer);
    if (answer == ZMessageBox::Yes && rights != 0x1)
        answerPassword(password);
    clickButton(dialog, "importButton");
    QCOMPARE(answers.texts, messages);
    QCOMPARE(restart.count(), 0);
    QCOMPARE(storeDigests(), before);
    QVERIFY(dialog->isVisible());
}

// A store whose copy fails must not be lost, nor the ones before it changed.
void tst_ConfigArchive::failedSwapKeepsEveryStore()
{
    const auto before = storeDigests();
    QTemporaryDir staging;
    {
        QFile staged(staging.filePath(QStringLiteral("db_alarm.db")));
        QVERIFY(staged.open(QIODevice::WriteOnly));
        QVERIFY(staged.write(sqliteFile({QStringLiteral("create table table_alarm (id integer)")})) > 0);
    }
    QString error;
    QVERIFY(!ConfigStoreSwap::swapIn({staging.filePath(QStringLiteral("db_alarm.db")),
                                    staging.filePath(QStringLiteral("db_log.db"))},
                                   {QDir::current().filePath(QStringLiteral("db_alarm.db")),
                                    QDir::current().filePath(QStringLiteral("db_log.db"))},
                                   &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(storeDigests(), before);
    QCOMPARE(importLeftovers(), QStringList());
}

void tst_ConfigArchive::interruptedSwapEndsWholeAtNextStart_data()
{
    QTest::addColumn<int>("killAfter");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("killed before the first rename") << 0 << true;
    QTest::newRow("killed between two renames") << 1 << true;
    QTest::newRow("killed after the last rename") << 2 << true;
    QTest::newRow("second rename refused") << -1 << false;
}

// The swap of several stores is all or none: a kill -9 between the renames is
// finished at the next start, a refused rename undoes the others; no copy of
// a store (they hold device passwords) stays behind.
void tst_ConfigArchive::interruptedSwapEndsWholeAtNextStart()
{
    QFETCH(int, killAfter);
    QFETCH(bool, replaced);
    QTemporaryDir staging;
    const QStringList names{QStringLiteral("db_alarm.db"), QStringLiteral("db_log.db")};
    QStringList sources;
    QStringList targets;
    QMap<QString, QByteArray> fresh;
    for (const QString &name : names) {
        sources << staging.filePath(name);
        targets << QDir::current().filePath(name);
        QFile staged(sources.last());
        QVERIFY(staged.open(QIODevice::WriteOnly));
        const QByteArray bytes = sqliteFile({QStringLiteral("create table t_%1 (id integer)").arg(name.size())}) + name.toLatin1();
        QVERIFY(staged.write(bytes) > 0);
        fresh[name] = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    }
    auto expected = storeDigests();
    if (replaced) {
        for (const QString &name : names)
            expected[name] = fresh[name];
    }
    if (killAfter >= 0) {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            RenameSeam::killAfterStoreRenames = killAfter;
            QString error;
            ConfigStoreSwap::swapIn(sources, targets, &error);
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "the swap was not killed where asked");
        QVERIFY(QFile::exists(ConfigStoreSwap::journalPath(QDir::currentPath())));
        ConfigStoreSwap::recover(QDir::currentPath());
    } else {
        RenameSeam::refusedTarget = QFile::encodeName(targets.last());
        QString error;
        QVERIFY(!ConfigStoreSwap::swapIn(sources, targets, &error));
        RenameSeam::refusedTarget.clear();
    }
    QCOMPARE(storeDigests(), expected);
    QCOMPARE(importLeftovers(), QStringList());
}

// A refused rename during an import leaves every store as it was and the
// program running on them: no restart, the stores open again.
void tst_ConfigArchive::refusedRenameUndoesTheImportWithoutRestart()
{
    const QString archive = userArchive(changedStore(fileBytes(QStringLiteral("db_log.db")),
                                                     {QStringLiteral("update table_user set mark = 'archived'")}));
    const auto before = storeDigests();
    ExportConfigWidget *dialog = openDialog(QStringLiteral("import"));
    QVERIFY(dialog);
    chooseArchive(dialog, archive);
    QSignalSpy restart(CCommon::instance(), &CCommon::signalAppReboot);
    MessageBoxRecorder answers(ZMessageBox::Yes);
    answerPassword(QLatin1String(kPassword));
    RenameSeam::refusedTarget = QFile::encodeName(QDir::current().filePath(QStringLiteral("db_log.db")));
    QVERIFY(runImport(dialog));
    RenameSeam::refusedTarget.clear();
    QCOMPARE(answers.texts, (QStringList{QStringLiteral("import will cover the old config and restart,continue?"),
                                         QStringLiteral("import failed!")}));
    QCOMPARE(restart.count(), 0);
    QVERIFY(!CCommon::instance()->IsAppRebooting());
    QCOMPARE(storeDigests(), before);
    QCOMPARE(importLeftovers(), QStringList());
    QVERIFY(SqlLogDatabase::instance()->isOpen());
    QCOMPARE(storedUser(QStringLiteral("admin")).id, 1);
    QVERIFY(dialog->isVisible());
}

// An archive's store is never adopted with its schema: its triggers (one
// empties the users at the next login, one raises every user to all rights),
// views and extra tables stay behind; only the rows come over.
void tst_ConfigArchive::importedStoreCarriesNothingOfTheArchiveButRows()
{
    const int guard = addRole(QStringLiteral("Guard"), 0x21);
    addUser(QStringLiteral("g1"), QStringLiteral("g1-secret"), guard, 0x1);
    const QString archive = userArchive(changedStore(
        fileBytes(QStringLiteral("db_log.db")),
        {QStringLiteral("create trigger wipe after insert on table_log begin delete from table_user; end"),
         QStringLiteral("create trigger raise after insert on table_log begin update table_user set right = 16383; end"),
         QStringLiteral("create trigger role_raise after insert on table_role begin update table_role set right = 16383; end"),
         QStringLiteral("create view everyone as select * from table_user"),
         QStringLiteral("create table extra (x)"),
         QStringLiteral("create index user_names on table_user (name)")}));
    ExportConfigWidget *dialog = openDialog(QStringLiteral("import"));
    QVERIFY(dialog);
    chooseArchive(dialog, archive);
    QSignalSpy restart(CCommon::instance(), &CCommon::signalAppReboot);
    MessageBoxRecorder answers(ZMessageBox::Yes);
    answerPassword(QLatin1String(kPassword));
    QVERIFY(runImport(dialog));
    QCOMPARE(restart.count(), 1);

    QSqlQuery query(QSqlDatabase::database(QStringLiteral("sqlite_logs")));
    QVERIFY(query.exec(QStringLiteral("select name from sqlite_master where type in ('trigger', 'view') "
                                      "or name in ('extra', 'user_names')")));
    QStringList objects;
    while (query.next())
        objects << query.value(0).toString();
    QCOMPARE(objects, QStringList());
    // What the next login writes leaves the users as they were.
    QVERIFY(query.exec(QStringLiteral("insert into table_log (type, alarmtime) values (1001, '2026-01-01 00:00:00')")));
    QCOMPARE(storedUser(QStringLiteral("admin")).id, 1);
    QCOMPARE(storedUser(QStringLiteral("g1")).right, 0x1);
    QCOMPARE(importLeftovers(), QStringList());
}

void tst_ConfigArchive::entryBoundsStopTheUnpacking_data()
{
    QTest::addColumn<quint32>("declared");
    QTest::addColumn<qint64>("written");
    // 2 MB of archive declaring 2 GiB: refused before a byte is written.
    QTest::newRow("declares more than a user store reaches") << quint32(0x80000000) << qint64(-1);
    // A store longer than it declares: the write stops at the declared size.
    QTest::newRow("longer than it declares") << quint32(4096) << qint64(4096);
}

void tst_ConfigArchive::entryBoundsStopTheUnpacking()
{
    QFETCH(quint32, declared);
    QFETCH(qint64, written);
    const QByteArray store = fileBytes(QStringLiteral("db_log.db")) + QByteArray(2 << 20, '\0');
    const QString path = QDir::current().filePath(QStringLiteral("sized.cfg"));
    QVERIFY(writeZip(path, {{"config", header(ConfigArchive::kMagic, 0x80)}, {"db_log.db", store}}));
    const QByteArray patched = withDeclaredSize(fileBytes(path), "db_log.db", declared);
    {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(patched);
    }
    QTemporaryDir dir;
    QString error;
    QVERIFY(!ConfigArchive::extract(path, 0x80, dir.path(), &error));
    QVERIFY(!error.isEmpty());
    const QFileInfo unpacked(dir.filePath(QStringLiteral("db_log.db")));
    if (written < 0)
        QVERIFY(!unpacked.exists());
    else
        QVERIFY2(unpacked.size() <= written, qPrintable(QString::number(unpacked.size())));
}

void tst_ConfigArchive::importedDevicesLoseGroupsUnlessChosen_data()
{
    QTest::addColumn<bool>("groupsChosen");
    QTest::newRow("groups left checked") << true;
    QTest::newRow("groups unchecked") << false;
}

// Imported devices come without their groups unless "groups" stays chosen.
void tst_ConfigArchive::importedDevicesLoseGroupsUnlessChosen()
{
    QFETCH(bool, groupsChosen);
    {
        QSqlQuery insert(QSqlDatabase::database(DeviceDatabase::connectionName()));
        QVERIFY(insert.exec(QStringLiteral("insert into GroupTable (groupId, name, myGroup) values (3, 'Hall', 0)")));
        QVERIFY(insert.exec(QStringLiteral("insert into ChannelTable (myGroup, name, myDevice, waynum, style) "
                                           "values (3, 'door', 1, 1, 1)")));
    }
    const QString archive = QDir::current().filePath(QStringLiteral("devices.cfg"));
    QString error;
    QVERIFY2(ConfigExport::run(archive, 0x03, QDir::currentPath(), &error), qPrintable(error));
    {
        QSqlQuery clear(QSqlDatabase::database(DeviceDatabase::connectionName()));
        QVERIFY(clear.exec(QStringLiteral("delete from GroupTable")));
    }
    ExportConfigWidget *dialog = openDialog(QStringLiteral("import"));
    QVERIFY(dialog);
    chooseArchive(dialog, archive);
    QCOMPARE(boxStates(dialog), (QList<bool>{true, true, false, false, false, false, false, false}));
    if (!groupsChosen)
        clickBox(box(dialog, 1));
    QSignalSpy restart(CCommon::instance(), &CCommon::signalAppReboot);
    MessageBoxRecorder answers(ZMessageBox::Yes);
    answerPassword(QLatin1String(kPassword));
    QVERIFY(runImport(dialog));
    QCOMPARE(restart.count(), 1);
    DeviceDatabase::release();
    int groups = -1;
    int channels = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(QStringLiteral("db_device.db"));
        QVERIFY(db.open());
        QSqlQuery count(db);
        if (count.exec(QStringLiteral("select count(*) from GroupTable")) && count.next())
            groups = count.value(0).toInt();
        if (count.exec(QStringLiteral("select count(*) from ChannelTable")) && count.next())
            channels = count.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    QCOMPARE(groups, groupsChosen ? 1 : 0);
    QCOMPARE(channels, groupsChosen ? 1 : 0);
}

// The archive and the snapshots it is packed from hold device passwords: no
// other user may read any of them even while they are written, and that is
// done without changing the umask the whole process shares (files other
// threads make meanwhile keep theirs). A failed replace keeps the previous
// archive whole.
void tst_ConfigArchive::exportIsPrivateFromTheStartAndReplacesInOneStep()
{
    const mode_t oldMask = ::umask(022);
    auto restore = qScopeGuard([oldMask] {
        ::umask(oldMask);
        RenameSeam::refusedTarget.clear();
    });
    const QString archive = QDir::current().filePath(QStringLiteral("backup.cfg"));
    QString error;
    RenameSeam::partMode = -1;
    // Looked at whenever the export tells its progress: its files, and the
    // umask of the process.
    QSet<int> masks;
    QMap<QString, int> seen;
    const auto look = [&](int) {
        masks << processUmask();
        for (const QString &folder : exportFolders())
            seen.insert(filesBelow(folder));
        const QFileInfo info(archive);
        for (const QString &name : info.dir().entryList({info.fileName() + QStringLiteral(".part*")}, QDir::Files)) {
            struct stat st;
            if (::lstat(QFile::encodeName(info.dir().filePath(name)).constData(), &st) == 0)
                seen[info.dir().filePath(name)] = int(st.st_mode & 0777);
        }
        return true;
    };
    QVERIFY2(ConfigExport::run(archive, 0x41, QDir::currentPath(), &error, look), qPrintable(error));
    QStringList shownMasks;
    for (int mask : qAsConst(masks))
        shownMasks << QString::number(mask, 8);
    QVERIFY2(masks == QSet<int>{022},
             qPrintable(QStringLiteral("the process's umask was %1 while it exported")
                            .arg(shownMasks.join(QLatin1String(", ")))));
    QStringList parts;
    QStringList copies;
    for (auto it = seen.constBegin(); it != seen.constEnd(); ++it) {
        QVERIFY2(it.value() == 0600,
                 qPrintable(QStringLiteral("%1 had the mode %2").arg(it.key()).arg(it.value(), 0, 8)));
        (it.key().contains(QLatin1String(".part")) ? parts : copies) << QFileInfo(it.key()).fileName();
    }
    QVERIFY2(!parts.isEmpty(), "no part file was seen while the archive was packed");
    QVERIFY2(copies.contains(QStringLiteral("db_device.db")) && copies.contains(QStringLiteral("db_alarm.db")),
             qPrintable(copies.join(QLatin1Char(' '))));
    QCOMPARE(RenameSeam::partMode, 0600);
    QCOMPARE(QFile::permissions(archive) & 0x0077, QFileDevice::Permissions());
    QCOMPARE(::umask(022), mode_t(022));
    QCOMPARE(exportLeftovers(archive), QStringList());

    QFile file(archive);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    RenameSeam::refusedTarget = QFile::encodeName(archive);
    QVERIFY(!ConfigExport::run(archive, 0x41, QDir::currentPath(), &error));
    RenameSeam::refusedTarget.clear();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(exportLeftovers(archive), QStringList());
}

void tst_ConfigArchive::exportHoldsNoWindowAndCancelLeavesNoFile_data()
{
    QTest::addColumn<QString>("stop");
    // Where the export is held while the window is watched: the first share
    // it reports, or the first past the copies of the stores (packing).
    QTest::addColumn<int>("holdAt");
    QTest::newRow("left to run") << QString() << 0;
    QTest::newRow("Cancel while the stores are copied") << QStringLiteral("cancelButton") << 0;
    QTest::newRow("Cancel while they are packed") << QStringLiteral("cancelButton") << 31;
    QTest::newRow("close button while they are packed") << QStringLiteral("closeButton") << 31;
    QTest::newRow("the dialog's owner destroyed") << QStringLiteral("quit") << 31;
}

// The export of a large store copies and packs it apart from the window's
// thread: the click returns at once, the window's event loop turns while
// the work goes on, and the dialog shows how far it got. Cancel stops it and
// leaves no file, partial or whole, and no file beside it.
void tst_ConfigArchive::exportHoldsNoWindowAndCancelLeavesNoFile()
{
    QFETCH(QString, stop);
    QFETCH(int, holdAt);
    QVERIFY(growAlarmStore(20000, 16));
    const QString archive = QDir::current().filePath(QStringLiteral("backup.cfg"));
    ExportConfigWidget *dialog = openDialog(QStringLiteral("export"));
    QVERIFY(dialog);
    chooseArchive(dialog, archive);
    const QStringList filesBefore = QDir::current().entryList(QDir::Files);
    clickBox(box(dialog, ConfigArchive::AlarmEvent));
    auto *progress = dialog->findChild<QProgressBar *>(QStringLiteral("importProgress"));
    QVERIFY(progress);
    QSignalSpy shown(progress, &QProgressBar::valueChanged);

    // The export is held at its first share past holdAt until it is let go
    // or cancelled, and for a bounded time at most; its object lives while
    // its thread runs. An export on the window's thread is never held: the
    // click would wait for a release that only the window's thread can give.
    QSemaphore reached;
    QSemaphore go;
    std::atomic<ConfigExport *> job{nullptr};
    std::atomic_bool held{false};
    std::atomic_bool onWindow{false};
    ConfigExport::setStepHook([&](int percent) {
        if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
            onWindow = true;
            return;
        }
        if (percent < holdAt || held.exchange(true))
            return;
        reached.release();
        const QDeadlineTimer bound(kWaitMs);
        while (!go.tryAcquire(1, 10) && !bound.hasExpired()) {
            ConfigExport *running = job.load();
            if (running && running->isCancelled())
                return;
        }
    });
    auto restore = qScopeGuard([&go] {
        go.release();
        ConfigExport::setStepHook({});
    });
    int turns = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, &ticker, [&turns] { ++turns; });
    ticker.start(5);

    MessageBoxRecorder answers(ZMessageBox::Yes);
    const QString question = QStringLiteral("The archive holds the passwords of the devices. Keep it where only "
                                            "administrators can read it. Export?");
    const qint64 cpuBefore = threadCpuNanoseconds();
    QElapsedTimer clicked;
    clicked.start();
    clickButton(dialog, "exportButton");
    const qint64 worked = (threadCpuNanoseconds() - cpuBefore) / 1000000;
    QVERIFY2(worked < kWindowMs && !onWindow,
             qPrintable(QStringLiteral("the click held the window for %1 ms of its work (%2 ms in all)%3")
                            .arg(worked)
                            .arg(clicked.elapsed())
                            .arg(onWindow ? QStringLiteral(": the export ran on the window's thread") : QString())));
    // The click returned with the export under way.
    QCOMPARE(answers.texts, QStringList{question});
    job = dialog->findChild<ConfigExport *>();
    QVERIFY(job.load());
    QVERIFY(progress->isVisible());
    QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("exportButton"))->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(reached.available() > 0, kWaitMs);
    // The window's event loop turns while the export is at work.
    const int turnsBefore = turns;
    QTRY_VERIFY_WITH_TIMEOUT(turns >= turnsBefore + 3, kWaitMs);
    QVERIFY(!QFile::exists(archive));

    if (stop.isEmpty()) {
        go.release();
        QTRY_VERIFY_WITH_TIMEOUT(answers.texts.size() > 1, kWaitMs);
        QCOMPARE(answers.texts, (QStringList{question, QStringLiteral("export successfully!")}));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(zipNames(archive),
                 (QStringList{"config", "db_device.db", "db_subscribe.db", "db_alarm.db"}));
        bool between = false;
        bool whole = false;
        for (const QList<QVariant> &value : qAsConst(shown)) {
            between = between || (value.first().toInt() > 0 && value.first().toInt() < 100);
            whole = whole || value.first().toInt() == 100;
        }
        QVERIFY2(between && whole, "the dialog did not show the export's progress");
        return;
    }
    if (holdAt > 0) {
        // What was copied before the packing was shown.
        QTRY_VERIFY_WITH_TIMEOUT(progress->value() > 0, kWaitMs);
    }
    QElapsedTimer clock;
    clock.start();
    if (stop == QLatin1String("quit")) {
        m_page.reset();
    } else {
        clickButton(dialog, qPrintable(stop));
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kWaitMs);
    }
    QVERIFY2(clock.elapsed() < kStopMs, qPrintable(QStringLiteral("the export ended %1 ms late").arg(clock.elapsed())));
    QCOMPARE(answers.texts, QStringList{question});
    QVERIFY2(!QFile::exists(archive), "a cancelled export left its archive");
    const QStringList filesAfter = QDir::current().entryList(QDir::Files);
    QVERIFY2(filesAfter == filesBefore, qPrintable(QStringLiteral("files before: %1; after: %2")
                                                       .arg(filesBefore.join(QLatin1Char(' ')),
                                                            filesAfter.join(QLatin1Char(' ')))));
}

void tst_ConfigArchive::killedExportLeavesNothingAtNextStart_data()
{
    // The first share of the export at which it is killed: while the
    // stores are copied, or while they are packed.
    QTest::addColumn<int>("killAt");
    QTest::newRow("killed while it copies the stores") << 1;
    QTest::newRow("killed while it packs them") << 31;
}

// An export killed as kill -9 would, a crash or a power loss leaves its
// copies of the stores (device passwords among them) and its part file:
// each readable by its owner only, and the next start removes them all.
void tst_ConfigArchive::killedExportLeavesNothingAtNextStart()
{
    QFETCH(int, killAt);
    QVERIFY(growAlarmStore(20000, 16));
    const QString archive = QDir::current().filePath(QStringLiteral("backup.cfg"));
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        QString error;
        ConfigExport::run(archive, 0x41, QDir::currentPath(), &error, [killAt](int percent) {
            if (percent >= killAt)
                ::raise(SIGKILL);
            return true;
        });
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "the export was not killed where asked");
    QMap<QString, int> left;
    for (const QString &found : exportLeftovers(archive))
        left.insert(QFileInfo(found).isDir() ? filesBelow(found) : QMap<QString, int>{{found, 0}});
    QStringList names;
    for (auto it = left.constBegin(); it != left.constEnd(); ++it) {
        names << QFileInfo(it.key()).fileName();
        if (it.key().contains(QLatin1String(".part"))) {
            struct stat st;
            QVERIFY(::lstat(QFile::encodeName(it.key()).constData(), &st) == 0);
            QCOMPARE(int(st.st_mode & 0777), 0600);
        } else {
            QVERIFY2(it.value() == 0600,
                     qPrintable(QStringLiteral("%1 had the mode %2").arg(it.key()).arg(it.value(), 0, 8)));
        }
    }
    QVERIFY2(names.contains(QStringLiteral("db_device.db")), qPrintable(names.join(QLatin1Char(' '))));
    if (killAt > 30) {
        QVERIFY2(std::any_of(names.cbegin(), names.cend(),
                             [](const QString &name) { return name.startsWith(QLatin1String("backup.cfg.part")); }),
                 qPrintable(names.join(QLatin1Char(' '))));
    }

    ImportFolder::removeLeftovers();
    const QStringList after = exportLeftovers(archive);
    QVERIFY2(after.isEmpty(),
             qPrintable(QStringLiteral("left at the next start: %1").arg(after.join(QLatin1Char(' ')))));
    QVERIFY(!QFile::exists(archive));
}

void tst_ConfigArchive::exportToAFullDiskSaysWhy_data()
{
    // The path of the files whose writes find no room.
    QTest::addColumn<QByteArray>("full");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("reason");
    const QString chosen = QStringLiteral("The disk of the chosen file is full (no space left on the device).\n"
                                          "Free some space on it, or choose a file on another disk, and export again.");
    QTest::newRow("the chosen file's disk") << QByteArray(".cfg.part-") << QString() << chosen;
    QTest::newRow("the chosen file's disk, in Chinese")
        << QByteArray(".cfg.part-") << QStringLiteral("tavrex_zh_CN")
        << QString::fromUtf8("导出失败！\n所选文件所在的磁盘已满（设备上没有剩余空间）。\n"
                             "请在该磁盘上清理出一些空间，或选择另一个磁盘上的文件，然后重新导出。");
    QTest::newRow("the temporary folder's disk")
        << QByteArray("-export-") << QString()
        << QStringLiteral("The disk of the temporary folder %1 is full (no space left on the device).\n"
                          "The stores are copied there before they are packed: free some space on it and export "
                          "again.");
}

// An export that finds no room says where and what to do, not only that it
// failed, and leaves nothing behind.
void tst_ConfigArchive::exportToAFullDiskSaysWhy()
{
    QFETCH(QByteArray, full);
    QFETCH(QString, translation);
    QFETCH(QString, reason);
    const QString archive = QDir::current().filePath(QStringLiteral("backup.cfg"));
    ExportConfigWidget *dialog = openDialog(QStringLiteral("export"));
    QVERIFY(dialog);
    QTranslator translator;
    if (!translation.isEmpty()) {
        QVERIFY(translator.load(translation, QCoreApplication::applicationDirPath() + QStringLiteral("/language")));
        QCoreApplication::installTranslator(&translator);
    }
    auto removeTranslator = qScopeGuard([&translator] {
        QCoreApplication::removeTranslator(&translator);
        FullSeam::path = nullptr;
    });
    QString message = reason;
    if (translation.isEmpty())
        message = QStringLiteral("export failed!\n")
                  + (reason.contains(QLatin1String("%1")) ? reason.arg(QDir::toNativeSeparators(QDir::tempPath()))
                                                         : reason);
    typeInto(dialog, "pathEdit", archive);
    clickBox(box(dialog, ConfigArchive::AlarmEvent));
    MessageBoxRecorder answers(ZMessageBox::Yes);
    FullSeam::path = full.constData();
    clickButton(dialog, "exportButton");
    QTRY_VERIFY_WITH_TIMEOUT(answers.texts.size() > 1, kWaitMs);
    FullSeam::path = nullptr;
    QCOMPARE(answers.texts.last(), message);
    QVERIFY(dialog->isVisible());
    QVERIFY(!QFile::exists(archive));
    QCOMPARE(exportLeftovers(archive), QStringList());
}

void tst_ConfigArchive::importBoundLiesFarAboveOwnArchives_data()
{
    QTest::addColumn<int>("types");
    QTest::addColumn<int>("alarms");
    QTest::newRow("the users") << 0x80 << 0;
    QTest::newRow("100,000 alarms") << 0x40 << 100000;
}

// The import's time bound is wall time: it must lie far above what an
// archive the client wrote costs to import, even where a loaded two-core
// machine gives the import a tenth of a core, sanitizers included, so that
// only crafted archives meet it. What the import costs is counted here in
// CPU time (this process and its rebuild program), which a busy machine does
// not stretch, and the bound must allow twice what a tenth of a core needs.
void tst_ConfigArchive::importBoundLiesFarAboveOwnArchives()
{
    QFETCH(int, types);
    QFETCH(int, alarms);
    constexpr qint64 kShareOfACore = 10;
    constexpr qint64 kMargin = 2;
    if (alarms > 0)
        QVERIFY(growAlarmStore(alarms, 0));
    const QString archive = QDir::current().filePath(QStringLiteral("own.cfg"));
    QString error;
    QVERIFY2(ConfigExport::run(archive, types, QDir::currentPath(), &error), qPrintable(error));
    const qint64 size = QFileInfo(archive).size();
    QStringList targets;
    for (const ConfigImportJob::Store &store : ConfigImport::storesOf(types))
        targets << QDir::current().filePath(store.file);
    auto discard = qScopeGuard([targets] { ConfigStoreSwap::discard(targets); });

    const qint64 before = cpuMsWithChildren();
    QElapsedTimer clock;
    clock.start();
    {
        ConfigImport import(archive, types, QDir::currentPath());
        QSignalSpy built(&import, &ConfigImport::built);
        import.start();
        QVERIFY(built.wait(10 * kWaitMs));
        QVERIFY2(built.first().first().toBool(), qPrintable(built.first().last().toString()));
    }
    const qint64 cost = cpuMsWithChildren() - before;
    const qint64 bound = ConfigImportJob::budgetMs(size);
    qInfo("archive of %lld KB: its import took %lld ms (%lld ms of CPU); its bound is %lld ms", size / 1024,
          clock.elapsed(), cost, bound);
    QVERIFY2(bound >= kMargin * kShareOfACore * cost,
             qPrintable(QStringLiteral("the bound %1 ms of an archive of %2 KB lies only %3x above its import's "
                                       "%4 ms of CPU")
                            .arg(bound)
                            .arg(size / 1024)
                            .arg(double(bound) / qMax<qint64>(1, cost), 0, 'f', 1)
                            .arg(cost)));
}

void tst_ConfigArchive::costlyArchiveEndsInTimeOrOnCancel_data()
{
    QTest::addColumn<QString>("stop");
    QTest::newRow("left to run") << QString();
    QTest::newRow("Cancel") << QStringLiteral("cancelButton");
    QTest::newRow("close button") << QStringLiteral("closeButton");
    QTest::newRow("Escape") << QStringLiteral("escape");
}

// Nothing the archive's schema defines runs before its rows are copied into a
// store of the client's: an archive of a few KB whose expressions cost much
// ends in the time its size justifies, and the operator can stop the import
// while it runs, leaving every store as it was.
void tst_ConfigArchive::costlyArchiveEndsInTimeOrOnCancel()
{
    QFETCH(QString, stop);
    const QByteArray store = costlyStore(fileBytes(QStringLiteral("db_log.db")));
    QVERIFY(!store.isEmpty());
    const QString archive = userArchive(store);
    const auto before = storeDigests();
    ExportConfigWidget *dialog = importDialog(archive);
    QVERIFY(dialog);
    ImportRun run(dialog);
    QSignalSpy &ended = run.ended;
    QElapsedTimer clock;
    clock.start();
    clickButton(dialog, "importButton");
    if (stop.isEmpty()) {
        QVERIFY(ended.count() > 0 || ended.wait(kWaitMs));
        QVERIFY2(clock.elapsed() < ConfigImportJob::budgetMs(QFileInfo(archive).size()) / 2,
                 qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(run.restart.count(), ended.first().first().toBool() ? 1 : 0);
        return;
    }
    QVERIFY(dialog->findChild<QProgressBar *>(QStringLiteral("importProgress"))->isVisible());
    if (stop == QLatin1String("escape"))
        QTest::keyClick(dialog, Qt::Key_Escape);
    else
        clickButton(dialog, qPrintable(stop));
    QVERIFY(ended.count() > 0 || ended.wait(kWaitMs));
    QCOMPARE(ended.first().first().toBool(), false);
    QCOMPARE(run.answers.texts, QStringList{QStringLiteral("import will cover the old config and restart,continue?")});
    QCOMPARE(run.restart.count(), 0);
    QVERIFY(!CCommon::instance()->IsAppRebooting());
    QVERIFY(!dialog->isVisible());
    QCOMPARE(storeDigests(), before);
    QCOMPARE(importLeftovers(), QStringList());
    QCOMPARE(storedUser(QStringLiteral("admin")).id, 1);
}

void tst_ConfigArchive::hugeSchemaEndsWithinASecond_data()
{
    QTest::addColumn<QString>("stop");
    QTest::newRow("Cancel") << QStringLiteral("cancel");
    QTest::newRow("the dialog's owner destroyed (quit)") << QStringLiteral("quit");
    QTest::newRow("time bound") << QStringLiteral("bound");
}

// An archive of a few KB whose schema SQLite parses for many seconds and
// hundreds of MB cannot hold the client: the work runs in the rebuild
// program, which Cancel, quitting and the time bound end within a second
// (the test allows kStopMs), while the client's own memory stays where it
// was.
void tst_ConfigArchive::hugeSchemaEndsWithinASecond()
{
    QFETCH(QString, stop);
    constexpr qint64 kBoundMs = 1000;
    constexpr qint64 kAtWorkMb = 192;
    constexpr qint64 kClientGrowthMb = 64;
    const QString archive = userArchive(hugeSchemaStore(fileBytes(QStringLiteral("db_log.db"))));
    QVERIFY(QFileInfo(archive).size() < 64 * 1024);
    // Only the bound's row meets the bound, however slow the machine.
    ConfigImportJob::setBudget(stop == QLatin1String("bound") ? kBoundMs : 3600 * 1000, qint64(1) << 40);
    const auto before = storeDigests();
    ExportConfigWidget *dialog = importDialog(archive);
    QVERIFY(dialog);
    ImportRun run(dialog);
    QSignalSpy &ended = run.ended;
    qint64 clientBefore = 0;
    qint64 clientMost = 0;
    qint64 program = 0;
    qint64 programMost = -1;
    const auto look = [&] {
        clientMost = qMax(clientMost, residentMb(0));
        if (!program)
            program = rebuildPrograms().value(0);
        if (program)
            programMost = qMax(programMost, residentMb(program));
    };
    clickButton(dialog, "importButton");
    // From here the client only watches its program.
    QElapsedTimer clock;
    clock.start();
    clientBefore = clientMost = residentMb(0);

    qint64 late = 0;
    if (stop == QLatin1String("bound")) {
        QTest::ignoreMessage(QtWarningMsg, "import config refused: the archive takes longer than its size justifies");
        QTRY_VERIFY_WITH_TIMEOUT((look(), !ended.isEmpty()), kWaitMs);
        late = clock.elapsed() - kBoundMs;
        QCOMPARE(run.answers.texts, (QStringList{QStringLiteral("import will cover the old config and restart,continue?"),
                                             QStringLiteral("invalid config file!")}));
    } else {
        // The program is at work on the schema, far past what the client
        // may grow by.
        QTRY_VERIFY_WITH_TIMEOUT((look(), programMost >= kAtWorkMb || !ended.isEmpty()), kWaitMs);
        QVERIFY2(ended.isEmpty(), "the import ended before its program got to work");
        QElapsedTimer stopping;
        stopping.start();
        if (stop == QLatin1String("cancel")) {
            clickButton(dialog, "cancelButton");
            QVERIFY(ended.count() > 0 || ended.wait(kWaitMs));
            QCOMPARE(ended.first().first().toBool(), false);
            QVERIFY(!dialog->isVisible());
            QCOMPARE(run.answers.texts,
                     QStringList{QStringLiteral("import will cover the old config and restart,continue?")});
        } else {
            m_page.reset();
        }
        late = stopping.elapsed();
    }
    QVERIFY2(late < kStopMs, qPrintable(QStringLiteral("ended %1 ms late").arg(late)));
    QCOMPARE(rebuildPrograms(), QList<qint64>());
    QVERIFY2(!program || !QFile::exists(QStringLiteral("/proc/%1").arg(program)), "the rebuild program still runs");
    QVERIFY2(clientMost - clientBefore < kClientGrowthMb,
             qPrintable(QStringLiteral("the client grew from %1 to %2 MB while its program reached %3 MB")
                            .arg(clientBefore)
                            .arg(clientMost)
                            .arg(programMost)));
    QCOMPARE(run.restart.count(), 0);
    QVERIFY(!CCommon::instance()->IsAppRebooting());
    QCOMPARE(storeDigests(), before);
    QCOMPARE(importLeftovers(), QStringList());
}

void tst_ConfigArchive::manyUsersEndWithinASecond_data()
{
    QTest::addColumn<QString>("stop");
    QTest::newRow("left to run") << QString();
    QTest::newRow("Cancel while the users are checked") << QStringLiteral("cancel");
    QTest::newRow("the dialog's owner destroyed while the users are checked") << QStringLiteral("quit");
    QTest::newRow("time bound") << QStringLiteral("bound");
}

// A sound user store of 300,000 users: every check on its rows reads
// them as the login will, where it cannot hold the client. The client grows
// by less than 64 MB whatever the store holds, and Cancel, the end of the
// dialog's owner and the time bound end the import within moments at every
// step, the checks included.
void tst_ConfigArchive::manyUsersEndWithinASecond()
{
    QFETCH(QString, stop);
    constexpr int kUsers = 300000;
    constexpr qint64 kBoundMs = 4000;
    constexpr qint64 kClientGrowthMb = 64;
    // The client shows the program's progress: it tells 80 % when the
    // stores are built and their rows are checked next.
    constexpr int kBuilt = 80 * 95 / 100;
    // Made once for every row: it takes a while.
    static QByteArray s_archive;
    const QString archive = QDir::current().filePath(QStringLiteral("users.cfg"));
    if (s_archive.isEmpty()) {
        userArchive(manyUsersStore(fileBytes(QStringLiteral("db_log.db")), kUsers));
        s_archive = fileBytes(archive);
    }
    {
        QFile out(archive);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(s_archive) == s_archive.size());
    }
    ConfigImportJob::setBudget(stop == QLatin1String("bound") ? kBoundMs : 3600 * 1000, qint64(1) << 40);
    const auto before = storeDigests();
    ExportConfigWidget *dialog = importDialog(archive);
    QVERIFY(dialog);
    const QProgressBar *progress = dialog->findChild<QProgressBar *>(QStringLiteral("importProgress"));
    ImportRun run(dialog);
    QSignalSpy &ended = run.ended;
    qint64 clientMost = 0;
    const auto look = [&] { clientMost = qMax(clientMost, residentMb(0)); };
    clickButton(dialog, "importButton");
    QElapsedTimer clock;
    clock.start();
    const qint64 clientBefore = clientMost = residentMb(0);

    if (stop.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT((look(), !ended.isEmpty()), 10 * kWaitMs);
        QVERIFY(ended.first().first().toBool());
        QCOMPARE(run.restart.count(), 1);
    } else {
        qint64 late = 0;
        if (stop == QLatin1String("bound")) {
            QTest::ignoreMessage(QtWarningMsg,
                                 "import config refused: the archive takes longer than its size justifies");
            QTRY_VERIFY_WITH_TIMEOUT((look(), !ended.isEmpty()), kWaitMs);
            late = clock.elapsed() - kBoundMs;
            QCOMPARE(run.answers.texts,
                     (QStringList{QStringLiteral("import will cover the old config and restart,continue?"),
                                  QStringLiteral("invalid config file!")}));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT((look(), progress->value() >= kBuilt || !ended.isEmpty()), 10 * kWaitMs);
            QVERIFY2(ended.isEmpty(), "the import ended before its users were checked");
            QElapsedTimer stopping;
            stopping.start();
            if (stop == QLatin1String("cancel")) {
                clickButton(dialog, "cancelButton");
                QTRY_VERIFY_WITH_TIMEOUT((look(), !ended.isEmpty()), kWaitMs);
                QCOMPARE(ended.first().first().toBool(), false);
                QVERIFY(!dialog->isVisible());
            } else {
                m_page.reset();
            }
            late = stopping.elapsed();
        }
        QVERIFY2(late < kStopMs, qPrintable(QStringLiteral("ended %1 ms late").arg(late)));
        QCOMPARE(run.restart.count(), 0);
        QVERIFY(!CCommon::instance()->IsAppRebooting());
        QCOMPARE(storeDigests(), before);
        QCOMPARE(importLeftovers(), QStringList());
    }
    look();
    QCOMPARE(rebuildPrograms(), QList<qint64>());
    QVERIFY2(clientMost - clientBefore < kClientGrowthMb,
             qPrintable(QStringLiteral("the client grew from %1 to %2 MB").arg(clientBefore).arg(clientMost)));
}

void tst_ConfigArchive::rebuildProgramIsNotBelieved_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<bool>("ok");
    QTest::newRow("it builds the stores") << QByteArray("sound") << true;
    QTest::newRow("no store left, exit code 0") << QByteArray("nothing") << false;
    QTest::newRow("a link in place of a store") << QByteArray("link") << false;
    QTest::newRow("a store larger than its kind grows") << QByteArray("large") << false;
    QTest::newRow("more lines than it may say") << QByteArray("chatty") << false;
    QTest::newRow("a line that never ends") << QByteArray("endless") << false;
    QTest::newRow("every store built, exit code 1") << QByteArray("failing") << false;
}

// Only the stores an import expects, as plain files no larger than a store
// of their kind, come from the rebuild program; what it says is bounded,
// and its exit code alone proves nothing.
void tst_ConfigArchive::rebuildProgramIsNotBelieved()
{
    QFETCH(QByteArray, mode);
    QFETCH(bool, ok);
    const QString archive = userArchive(fileBytes(QStringLiteral("db_log.db")));
    ConfigArchive::setSizeLimit(512 * 1024);
    ConfigRebuildProgram::setProgramName(QStringLiteral("setup_rebuild_stand_in"));
    qputenv("TAVREX_STAND_IN", mode);
    auto restore = qScopeGuard([] {
        ConfigRebuildProgram::setProgramName(QString());
        qunsetenv("TAVREX_STAND_IN");
    });
    const auto before = storeDigests();
    QElapsedTimer clock;
    clock.start();
    {
        ConfigImport import(archive, 0x80, QDir::currentPath());
        QSignalSpy built(&import, &ConfigImport::built);
        import.start();
        QVERIFY(built.wait(kWaitMs));
        QVERIFY2(built.first().first().toBool() == ok, qPrintable(built.first().last().toString()));
    }
    QVERIFY2(clock.elapsed() < ConfigImportJob::budgetMs(QFileInfo(archive).size()) / 2,
             qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(rebuildPrograms(), QList<qint64>());
    if (ok)
        ConfigStoreSwap::discard({QDir::current().filePath(QStringLiteral("db_log.db"))});
    QCOMPARE(storeDigests(), before);
    QCOMPARE(importLeftovers(), QStringList());
}

// The alarm store is written by its own thread while the operator exports:
// the archive holds whole batches, each alarm with its media row, and a
// store file that opens clean.
void tst_ConfigArchive::archiveWhileAlarmsAreWritten()
{
    constexpr int kBatches = 40;
    constexpr int kRows = 100;
    SqlEventDatabase *store = SqlEventDatabase::instance();
    QObject context;
    for (int b = 0; b < kBatches; ++b) {
        auto batch = std::make_shared<AlarmWriter::Batch>();
        for (int i = 0; i < kRows; ++i) {
            auto *info = new EventDBInfo;
            setStoreText(info->alarmtime, QStringLiteral("2024-03-01 08:%1:%2")
                                              .arg(b, 2, 10, QLatin1Char('0'))
                                              .arg(i % 60, 2, 10, QLatin1Char('0')));
            info->alarmtype = 2;
            info->alarmsubtype = 2;
            info->dev = 1 + i;
            info->chan = 1;
            setStoreText(info->picture, QStringLiteral("/p/%1-%2.jpg").arg(b).arg(i));
            batch->records << info;
        }
        store->writeLater(batch, &context, {});
    }
    const QString archive = QDir::current().filePath(QStringLiteral("alarms.cfg"));
    QString error;
    QVERIFY2(ConfigExport::run(archive, 0x40, QDir::currentPath(), &error), qPrintable(error));
    const bool whileWriting = store->pendingWrites() > 0;
    store->waitForWrites();

    QVERIFY(QDir().mkdir(QStringLiteral("unpacked")));
    const QString unpacked = QDir::current().filePath(QStringLiteral("unpacked"));
    QVERIFY2(ConfigArchive::extract(archive, 0x40, unpacked, &error), qPrintable(error));
    const QString unpackedStore = QDir(unpacked).filePath(QStringLiteral("db_alarm.db"));
    const QString integrity = firstRow(unpackedStore, QStringLiteral("pragma integrity_check")).value(0).toString();
    const QVariantList counts = firstRow(unpackedStore, QStringLiteral("select (select count(*) from table_alarm), "
                                                                       "(select count(*) from table_alarm_media m "
                                                                       "join table_alarm a on a.id = m.alarmid)"));
    QCOMPARE(counts.size(), 2);
    const int alarms = counts.at(0).toInt();
    const int media = counts.at(1).toInt();
    QCOMPARE(integrity, QStringLiteral("ok"));
    QCOMPARE(media, alarms);
    QVERIFY2(alarms % kRows == 0, qPrintable(QStringLiteral("%1 alarms: a batch cut").arg(alarms)));
    if (!whileWriting)
        qInfo("the writer was done before the archive was: the archive ran beside no write");
}

// A client killed during an import leaves its private folder, which holds
// the unpacked stores with the devices' passwords: the next start removes
// it, but never the folder of an import another instance is running, nor
// anything a link of the same name points to.
void tst_ConfigArchive::leftoverImportFoldersGoAtNextStart()
{
    int ready[2];
    int hold[2];
    QVERIFY(::pipe(ready) == 0 && ::pipe(hold) == 0);
    const pid_t instance = ::fork();
    QVERIFY(instance >= 0);
    if (instance == 0) {
        // Another instance of the client, importing.
        ImportFolder folder;
        QFile secret(QDir(folder.path()).filePath(QStringLiteral("db_device.db")));
        if (!folder.isValid() || !secret.open(QIODevice::WriteOnly) || secret.write("passwords") != 9)
            ::_exit(1);
        secret.close();
        const QByteArray path = QFile::encodeName(folder.path()) + '\n';
        if (::write(ready[1], path.constData(), size_t(path.size())) != path.size())
            ::_exit(1);
        char c = 0;
        ::read(hold[0], &c, 1);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(hold[0]);
    auto reap = qScopeGuard([&] {
        ::kill(instance, SIGKILL);
        ::waitpid(instance, nullptr, 0);
        ::close(ready[0]);
        ::close(hold[1]);
    });
    QByteArray line;
    char c = 0;
    while (::read(ready[0], &c, 1) == 1 && c != '\n')
        line += c;
    const QString folder = QFile::decodeName(line);
    QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
    QVERIFY(QFileInfo(folder).fileName().startsWith(QCoreApplication::applicationName() + QStringLiteral("-import-")));

    ImportFolder::removeLeftovers();
    QVERIFY2(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("db_device.db"))),
             "the folder of an import still running was removed");

    ::kill(instance, SIGKILL);
    QCOMPARE(::waitpid(instance, nullptr, 0), instance);
    reap.dismiss();
    ::close(ready[0]);
    ::close(hold[1]);
    QVERIFY2(QFileInfo::exists(folder), "the killed import removed its folder");
    // A link named like a folder of the killed import, to a folder of ours.
    const QString kept = QDir::current().filePath(QStringLiteral("kept"));
    QVERIFY(QDir().mkdir(kept));
    QVERIFY(QFile(QDir(kept).filePath(QStringLiteral("db_log.db"))).open(QIODevice::WriteOnly));
    const QString link = QFileInfo(folder).absolutePath() + QLatin1Char('/')
                         + QFileInfo(folder).fileName().chopped(6) + QStringLiteral("linked");
    QVERIFY(QFile::link(kept, link));
    auto unlink = qScopeGuard([link] { QFile::remove(link); });

    QVERIFY(ImportFolder::removeLeftovers() >= 1);
    QVERIFY2(!QFileInfo::exists(folder), "the folder of a killed import is left");
    QVERIFY(QFileInfo::exists(QDir(kept).filePath(QStringLiteral("db_log.db"))));
}

void tst_ConfigArchive::leftoverGoesOnlyWhenEveryConditionHolds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("removed");
    QTest::newRow("a killed import's folder (control)") << QString() << true;
    QTest::newRow("named otherwise") << QStringLiteral("name") << false;
    QTest::newRow("another user's") << QStringLiteral("owner") << false;
    QTest::newRow("its maker still runs") << QStringLiteral("running") << false;
    QTest::newRow("its lock held") << QStringLiteral("locked") << false;
}

// A leftover goes only when every condition holds: each row breaks one of
// them and keeps the rest, so a check left out removes that row's folder.
void tst_ConfigArchive::leftoverGoesOnlyWhenEveryConditionHolds()
{
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    // No process has a number past the kernel's largest (2^22).
    const qint64 maker = kind == QLatin1String("running") ? QCoreApplication::applicationPid() : 99999999;
    const QString leaf = QCoreApplication::applicationName() + QStringLiteral("-import-") + QString::number(maker)
                         + (kind == QLatin1String("name") ? QStringLiteral("-Xy12z9w") : QStringLiteral("-Xy12z9"));
    const QString folder = QDir(QDir::tempPath()).filePath(leaf);
    QVERIFY(QDir().mkdir(folder));
    auto clean = qScopeGuard([folder] { QDir(folder).removeRecursively(); });
    const QString secret = QDir(folder).filePath(QStringLiteral("db_device.db"));
    QVERIFY(QFile(secret).open(QIODevice::WriteOnly));

    int lock = -1;
    if (kind == QLatin1String("locked")) {
        lock = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) == 0);
    }
    OwnerSeam::otherUser = kind == QLatin1String("owner");
    ImportFolder::removeLeftovers();
    OwnerSeam::otherUser = false;
    if (lock >= 0)
        ::close(lock);
    QVERIFY2(QFileInfo::exists(folder) == !removed,
             qPrintable(QStringLiteral("%1 was %2").arg(leaf, removed ? QStringLiteral("kept") : QStringLiteral("removed"))));
    QCOMPARE(QFileInfo::exists(secret), !removed);
}

// The start removes a leftover through the descriptor it checked: a link to
// another folder put in its place once the checks passed (where others may
// rename entries of the temporary folder) leads the removal nowhere.
void tst_ConfigArchive::leftoverIsRemovedThroughWhatWasChecked()
{
    const QString leaf = QCoreApplication::applicationName() + QStringLiteral("-import-99999999-Sw4pEd");
    const QString folder = QDir(QDir::tempPath()).filePath(leaf);
    QVERIFY(QDir().mkpath(QDir(folder).filePath(QStringLiteral("built"))));
    QVERIFY(QFile(QDir(folder).filePath(QStringLiteral("db_device.db"))).open(QIODevice::WriteOnly));
    QVERIFY(QFile(QDir(folder).filePath(QStringLiteral("built/db_log.db"))).open(QIODevice::WriteOnly));
    const QString kept = QDir::current().filePath(QStringLiteral("kept"));
    const QStringList keptFiles{QStringLiteral("db_log.db"), QStringLiteral("inner/db_alarm.db")};
    QVERIFY(QDir().mkpath(QDir(kept).filePath(QStringLiteral("inner"))));
    for (const QString &file : keptFiles)
        QVERIFY(QFile(QDir(kept).filePath(file)).open(QIODevice::WriteOnly));
    const QString moved = QDir::current().filePath(QStringLiteral("moved"));
    bool swapped = false;
    ImportFolder::setCheckedHook([&](const QString &path) {
        if (path != folder)
            return;
        swapped = ::rename(QFile::encodeName(folder).constData(), QFile::encodeName(moved).constData()) == 0
                  && QFile::link(kept, folder);
    });
    auto clean = qScopeGuard([folder] {
        ImportFolder::setCheckedHook({});
        QFile::remove(folder);
        QDir(folder).removeRecursively();
    });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot remove the leftover folder")));
    ImportFolder::removeLeftovers();
    QVERIFY(swapped);
    for (const QString &file : keptFiles)
        QVERIFY2(QFileInfo::exists(QDir(kept).filePath(file)),
                 qPrintable(QStringLiteral("%1 of the folder the link names was removed").arg(file)));
    QVERIFY(QFileInfo(folder).isSymLink());
    // What was checked went, wherever it was moved.
    QCOMPARE(QDir(moved).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             QStringList());
}

void tst_ConfigArchive::leftoverLeavesWhatItLinksTo_data()
{
    QTest::addColumn<QString>("use");
    // Where the link lies in the leftover, and what of the folder elsewhere
    // it names (empty: the folder itself).
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("target");
    QTest::newRow("a link to a folder elsewhere") << QStringLiteral("import") << QStringLiteral("linked") << QString();
    QTest::newRow("a link to a file elsewhere")
        << QStringLiteral("import") << QStringLiteral("db_log.db") << QStringLiteral("db_log.db");
    QTest::newRow("a link to a folder, a level down")
        << QStringLiteral("import") << QStringLiteral("built/linked") << QString();
    QTest::newRow("a link to a folder in an export's leftover")
        << QStringLiteral("export") << QStringLiteral("linked") << QString();
}

// A leftover holding a link to a folder or file elsewhere is removed, link
// included, and what the link names stays whole.
void tst_ConfigArchive::leftoverLeavesWhatItLinksTo()
{
    QFETCH(QString, use);
    QFETCH(QString, link);
    QFETCH(QString, target);
    const QString leaf = QCoreApplication::applicationName() + QStringLiteral("-%1-99999999-L1nkEd").arg(use);
    const QString folder = QDir(QDir::tempPath()).filePath(leaf);
    QVERIFY(QDir().mkpath(QDir(folder).filePath(QStringLiteral("built"))));
    auto clean = qScopeGuard([folder] { QDir(folder).removeRecursively(); });
    QVERIFY(QFile(QDir(folder).filePath(QStringLiteral("db_device.db"))).open(QIODevice::WriteOnly));
    const QString kept = QDir::current().filePath(QStringLiteral("kept"));
    const QStringList keptFiles{QStringLiteral("db_log.db"), QStringLiteral("inner/db_alarm.db")};
    QVERIFY(makeKeptFolder(kept, keptFiles));
    QVERIFY(QFile::link(target.isEmpty() ? kept : QDir(kept).filePath(target), QDir(folder).filePath(link)));

    const int removed = ImportFolder::removeLeftovers();
    for (const QString &file : keptFiles)
        QVERIFY2(fileBytes(QDir(kept).filePath(file)) == "kept",
                 qPrintable(QStringLiteral("%1 of the folder the link names was removed").arg(file)));
    QCOMPARE(removed, 1);
    QVERIFY2(!QFileInfo::exists(folder) && !QFileInfo(folder).isSymLink(), "the leftover was left");
}

// A file system mounted inside a leftover (here a bind mount of a folder of
// the same file system) is never entered: its files stay, the rest of the
// leftover goes, and the leftover itself at a start without the mount.
void tst_ConfigArchive::leftoverLeavesWhatIsMountedInIt()
{
    const QString leaf = QCoreApplication::applicationName() + QStringLiteral("-export-99999999-M0unTd");
    const QString folder = QDir(QDir::tempPath()).filePath(leaf);
    const QString mountPoint = QDir(folder).filePath(QStringLiteral("built"));
    QVERIFY(QDir().mkpath(mountPoint));
    auto clean = qScopeGuard([folder] { QDir(folder).removeRecursively(); });
    const QString secret = QDir(folder).filePath(QStringLiteral("db_device.db"));
    QVERIFY(QFile(secret).open(QIODevice::WriteOnly));
    const QString kept = QDir::current().filePath(QStringLiteral("kept"));
    const QStringList keptFiles{QStringLiteral("db_log.db"), QStringLiteral("inner/db_alarm.db")};
    QVERIFY(makeKeptFolder(kept, keptFiles));
    // The mount lives in a namespace of one thread's own, gone with it.
    int removed = -1;
    QString why;
    QSemaphore made;
    QSemaphore go;
    std::thread mounted([&] {
        const QByteArray from = QFile::encodeName(kept);
        const QByteArray onto = QFile::encodeName(mountPoint);
        const bool ok = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
                        && ::mount(from.constData(), onto.constData(), nullptr, MS_BIND, nullptr) == 0;
        if (!ok)
            why = QString::fromLocal8Bit(std::strerror(errno));
        made.release();
        go.acquire();
        if (!ok)
            return;
        removed = ImportFolder::removeLeftovers();
        ::umount2(onto.constData(), MNT_DETACH);
    });
    made.acquire();
    if (why.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot remove the leftover folder")));
    go.release();
    mounted.join();
    if (removed < 0)
        QSKIP(qPrintable(QStringLiteral("no folder can be mounted here: %1").arg(why)));
    for (const QString &file : keptFiles)
        QVERIFY2(fileBytes(QDir(kept).filePath(file)) == "kept",
                 qPrintable(QStringLiteral("%1 of the folder mounted in the leftover was removed").arg(file)));
    QCOMPARE(removed, 0);
    QVERIFY2(!QFileInfo::exists(secret), "the leftover's own files stayed");
    QCOMPARE(ImportFolder::removeLeftovers(), 1);
    QVERIFY(!QFileInfo::exists(folder));
}

void tst_ConfigArchive::importWorksOnlyInTheFolderItMade_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::newRow("swapped before the program unpacks") << QByteArray("swappedfirst");
    QTest::newRow("swapped once the stores were built (95 %)") << QByteArray("swapped");
    QTest::newRow("swapped while a store is opened by its path") << QByteArray("racing");
}

// Where others may rename entries of the temporary folder, a folder put in
// place of the import's private one after it was made and checked is never
// used: the program unpacks and builds only in the folder made for it, and
// the client takes only what was built there, never the archive's own store
// unchecked.
void tst_ConfigArchive::importWorksOnlyInTheFolderItMade()
{
    QFETCH(QByteArray, mode);
    const QString archive = userArchive(
        changedStore(fileBytes(QStringLiteral("db_log.db")), {QStringLiteral("create table intruder (x)")}));
    ConfigRebuildProgram::setProgramName(QStringLiteral("setup_rebuild_stand_in"));
    qputenv("TAVREX_STAND_IN", mode);
    const QDir temp(QDir::tempPath());
    const QStringList pattern{QCoreApplication::applicationName() + QStringLiteral("-import-*"),
                              QStringLiteral("moved-*")};
    auto restore = qScopeGuard([temp, pattern] {
        ConfigRebuildProgram::setProgramName(QString());
        qunsetenv("TAVREX_STAND_IN");
        for (const QString &name : temp.entryList(pattern, QDir::Dirs | QDir::NoDotAndDotDot))
            QDir(temp.filePath(name)).removeRecursively();
    });
    const QString target = QDir::current().filePath(QStringLiteral("db_log.db"));
    {
        ConfigImport import(archive, 0x80, QDir::currentPath());
        QSignalSpy built(&import, &ConfigImport::built);
        import.start();
        QVERIFY(built.wait(kWaitMs));
        QVERIFY2(built.first().first().toBool(), qPrintable(built.first().last().toString()));
    }
    const QVariantList counts = firstRow(ConfigStoreSwap::stagedName(target),
                                         QStringLiteral("select (select count(*) from sqlite_master where name = "
                                                        "'intruder'), (select count(*) from table_user)"));
    ConfigStoreSwap::discard({target});
    QCOMPARE(counts.size(), 2);
    QVERIFY2(counts.at(0).toInt() == 0, "the client took a store it did not build");
    QVERIFY(counts.at(1).toInt() > 0);
    if (mode != "swapped") {
        // What took the folder's name got nothing of the import.
        for (const QString &name : temp.entryList({pattern.first()}, QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QStringList files = filesBelow(temp.filePath(name)).keys();
            QVERIFY2(files.isEmpty(), qPrintable(QStringLiteral("written into the folder in its place: %1")
                                                     .arg(files.join(QLatin1Char(' ')))));
        }
    }
}

TAVREX_TEST_MAIN(tst_ConfigArchive)
#include "tst_configarchive.moc"
