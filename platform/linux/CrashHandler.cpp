/*
 * Writes a text dump when the process takes a fatal signal, and limits how many dumps stay in the
 * folder. install() copies the folder and the UTC offset into globals, prunes old dumps, warms up
 * the unwinder and registers the handler last, so the handler finds all of it ready. On a signal
 * onFatalSignal() lets one thread through; writeDump() names the file by local time, fills it and
 * prunes again. The signal is then raised once more with its default action, which ends the
 * process.
 */
#include "CrashHandler.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <atomic>
#include <csignal>
#include <cstring>

#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// Everything the signal handler touches is prepared at install time: it may
// only call async-signal-safe functions and must not allocate or lock.
namespace {

// SIGABRT is among them so that abort(), and with it a failed assertion, leaves a dump too.
const int fatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Bounds the path array writeDump() keeps on its stack; install() refuses a longer folder.
constexpr size_t maxFolder = 4000;
char g_folder[maxFolder + 1];
size_t g_folderLength = 0;
// Seconds east of UTC, taken at install: localtime() may lock or allocate and so has no place in
// the handler.
std::atomic<long> g_utcOffset{0};
// Set by the first crashing thread and not cleared again, as the process ends after it.
std::atomic_flag g_handling = ATOMIC_FLAG_INIT;
// Room to run on when the crash is a stack overflow.
alignas(16) char g_alternateStack[64 * 1024];

constexpr int stampLength = 14;
constexpr int dumpNameLength = stampLength + 4;

// write() may take only part of the text, so the rest is offered again; on an error the dump
// simply stays shorter.
void writeAll(int fd, const char *text, size_t length)
{
    while (length > 0) {
        const ssize_t n = ::write(fd, text, length);
        if (n <= 0)
            return;
        text += n;
        length -= size_t(n);
    }
}

void writeText(int fd, const char *text)
{
    writeAll(fd, text, std::strlen(text));
}

// Fills the digits from the end backwards: 255 in base 16 gives 'f', then 'f' before it. The
// do-while makes 0 come out as "0".
void writeNumber(int fd, unsigned long long value, int base)
{
    char digits[32];
    int i = sizeof digits;
    do {
        const int d = int(value % unsigned(base));
        digits[--i] = char(d < 10 ? '0' + d : 'a' + d - 10);
        value /= unsigned(base);
    } while (value != 0 && i > 0);
    writeAll(fd, digits + i, sizeof digits - size_t(i));
}

// Exactly width digits with leading zeros and no NUL: 7 in width 2 gives "07".
void putDigits(char *out, long long value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
}

// "yyyyMMddHHmmss.dmp" and a NUL into out (dumpNameLength + 1 bytes).
void formatDumpName(long long secs, char *out)
{
    long long days = secs / 86400;
    long long rest = secs % 86400;
    // Division truncates towards zero, so a time before 1970 needs a day borrowed: -1 becomes day
    // -1, second 86399.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Civil date from a day count (proleptic Gregorian calendar).
    days += 719468;
    // Counts in eras of 400 years (146097 days) whose years start on 1 March, which puts the leap
    // day last. Day 0 becomes 719468: era 4, doe 135080, yoe 369, doy 306, mp 10, hence 1 January
    // 1970.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months run from March as 0, and five of them in a row take 153 days. January and February
    // are 10 and 11 and belong to the next civil year, hence the 1 added to the year below.
    const long long mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);

    putDigits(out, year, 4);
    putDigits(out + 4, month, 2);
    putDigits(out + 6, day, 2);
    putDigits(out + 8, rest / 3600, 2);
    putDigits(out + 10, rest / 60 % 60, 2);
    putDigits(out + 12, rest % 60, 2);
    std::memcpy(out + stampLength, ".dmp", 5);
}

// Pruning deletes by this test alone, so a file such as "core.dmp" is left in place. The length
// check keeps the digit loop within the name.
bool isDumpName(const char *name)
{
    if (std::strlen(name) != size_t(dumpNameLength))
        return false;
    for (int i = 0; i < stampLength; ++i) {
        if (name[i] < '0' || name[i] > '9')
            return false;
    }
    return std::strcmp(name + stampLength, ".dmp") == 0;
}

// The record getdents64 fills in: the name runs on past d_name[1] to its NUL, and the next record
// starts d_reclen bytes after this one.
struct LinuxDirent64
{
    unsigned long long d_ino;
    long long d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[1];
};

// Calls visit(name) for every entry of the open folder fd, from the start.
template <typename Visit>
void forEachEntry(int dirFd, Visit visit)
{
    // Static to spare the alternate stack; g_handling keeps a second thread out of it.
    alignas(8) static char buffer[8192];
    ::lseek(dirFd, 0, SEEK_SET);
    for (;;) {
        // The bare system call, because opendir() allocates. Both the end of the folder (0) and an
        // error stop the walk.
        const long n = ::syscall(SYS_getdents64, dirFd, buffer, sizeof buffer);
        if (n <= 0)
            return;
        for (long pos = 0; pos < n;) {
            const auto *entry = reinterpret_cast<const LinuxDirent64 *>(buffer + pos);
            visit(entry->d_name);
            pos += entry->d_reclen;
        }
    }
}

// Keeps the newest keptDumps dumps. The names sort by time, so the tenth
// newest name is the line below which everything goes.
void pruneInHandler()
{
    const int dirFd = ::open(g_folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return;
    // Sorted newest first, filled by insertion during the first walk.
    static char newest[CrashHandler::keptDumps][dumpNameLength + 1];
    int held = 0;
    int total = 0;
    forEachEntry(dirFd, [&](const char *name) {
        if (!isDumpName(name))
            return;
        ++total;
        // Climbs past the older names: with 03 and 01 held, 02 stops at index 1 and 01 moves down
        // to 2.
        int at = held;
        while (at > 0 && std::strcmp(name, newest[at - 1]) > 0)
            --at;
        if (at >= CrashHandler::keptDumps)
            return;
        // While there is room the free slot is the last one to fill; once full, the oldest name
        // drops out.
        const int last = held < CrashHandler::keptDumps ? held : CrashHandler::keptDumps - 1;
        for (int i = last; i > at; --i)
            std::memcpy(newest[i], newest[i - 1], dumpNameLength + 1);
        std::memcpy(newest[at], name, dumpNameLength + 1);
        if (held < CrashHandler::keptDumps)
            ++held;
    });
    // Only then is the list full and its last entry a valid line. That entry itself stays, as just
    // smaller names are deleted.
    if (total > CrashHandler::keptDumps) {
        const char *line = newest[CrashHandler::keptDumps - 1];
        forEachEntry(dirFd, [&](const char *name) {
            if (isDumpName(name) && std::strcmp(name, line) < 0)
                ::unlinkat(dirFd, name, 0);
        });
    }
    ::close(dirFd);
}

// The mappings let the raw addresses of the backtrace be matched to a library and an offset
// afterwards.
void copyProcessMaps(int fd)
{
    const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0)
        return;
    static char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(maps, buffer, sizeof buffer);
        if (n <= 0)
            break;
        writeAll(fd, buffer, size_t(n));
    }
    ::close(maps);
}

const char *signalName(int sig);

void writeDump(int sig, const siginfo_t *info)
{
    // The two extra bytes hold the slash and the NUL.
    char path[maxFolder + dumpNameLength + 2];
    std::memcpy(path, g_folder, g_folderLength);
    path[g_folderLength] = '/';
    formatDumpName(static_cast<long long>(::time(nullptr)) + g_utcOffset.load(),
                   path + g_folderLength + 1);

    // O_NOFOLLOW makes the open fail when a link has the dump's name, instead of writing through
    // it.
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    // A replaced file keeps its old mode otherwise.
    ::fchmod(fd, 0600);

    writeText(fd, "Fatal signal ");
    writeNumber(fd, unsigned(sig), 10);
    writeText(fd, " (");
    writeText(fd, signalName(sig));
    writeText(fd, ") code ");
    // The code is negative for signals a thread sends, as abort() does; writeNumber() takes no
    // sign, so it is written apart.
    const int code = info ? info->si_code : 0;
    if (code < 0)
        writeText(fd, "-");
    writeNumber(fd, unsigned(code < 0 ? -code : code), 10);
    writeText(fd, " address 0x");
    writeNumber(fd, info ? reinterpret_cast<unsigned long long>(info->si_addr) : 0, 16);
    writeText(fd, " pid ");
    writeNumber(fd, unsigned(::getpid()), 10);
    writeText(fd, " thread ");
    writeNumber(fd, unsigned(::syscall(SYS_gettid)), 10);
    writeText(fd, "\n\nBacktrace:\n");

    void *frames[128];
    const int count = ::backtrace(frames, 128);
    ::backtrace_symbols_fd(frames, count, fd);

    writeText(fd, "\nMemory map:\n");
    copyProcessMaps(fd);
    ::close(fd);

    pruneInHandler();
}

const char *signalName(int sig)
{
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "?";
    }
}

void onFatalSignal(int sig, siginfo_t *info, void *)
{
    // A second thread that crashes meanwhile waits for the first to end the
    // process.
    if (g_handling.test_and_set()) {
        for (;;)
            ::pause();
    }
    const int savedErrno = errno;
    writeDump(sig, info);
    writeText(STDERR_FILENO, "Application Exception!!!\n");
    errno = savedErrno;

    // With the default action back, the parent sees the real signal as the cause of death. The
    // signal is blocked while this handler runs, so the raised one strikes on return.
    struct sigaction plain;
    std::memset(&plain, 0, sizeof plain);
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    ::sigaction(sig, &plain, nullptr);
    ::raise(sig);
}

} // namespace

// An empty folder means the current one. The path is made absolute because the current folder may
// change before a crash.
bool CrashHandler::install(const QString &folder)
{
    const QString dir = QDir(folder.isEmpty() ? QDir::currentPath() : folder).absolutePath();
    const QByteArray encoded = QFile::encodeName(dir);
    if (encoded.isEmpty() || size_t(encoded.size()) > maxFolder)
        return false;
    std::memcpy(g_folder, encoded.constData(), size_t(encoded.size()));
    g_folder[encoded.size()] = '\0';
    g_folderLength = size_t(encoded.size());
    g_utcOffset.store(QDateTime::currentDateTime().offsetFromUtc());

    pruneDumps(dir);

    // The first backtrace() loads the unwinder, which allocates: do it now.
    void *warmUp[4];
    ::backtrace(warmUp, 4);

    // sigaltstack() sets the stack for the calling thread alone.
    stack_t stack;
    std::memset(&stack, 0, sizeof stack);
    stack.ss_sp = g_alternateStack;
    stack.ss_size = sizeof g_alternateStack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    // sigaction() stands before "&& ok" so that the remaining signals are still registered after
    // one was refused.
    bool ok = true;
    for (int sig : fatalSignals)
        ok = ::sigaction(sig, &action, nullptr) == 0 && ok;
    return ok;
}

// The counterpart of pruneInHandler() for normal running, where Qt may allocate. Names sort by
// time, so everything from index keptDumps on is oldest.
void CrashHandler::pruneDumps(const QString &folder)
{
    QDir dir(folder);
    QStringList dumps;
    for (const QString &name : dir.entryList({QStringLiteral("*.dmp")}, QDir::Files | QDir::System)) {
        if (isDumpName(QFile::encodeName(name).constData()))
            dumps.append(name);
    }
    std::sort(dumps.begin(), dumps.end(), std::greater<QString>());
    for (int i = keptDumps; i < dumps.size(); ++i)
        dir.remove(dumps.at(i));
}

// Expects the UTC offset already added: 0 gives "19700101000000.dmp".
QByteArray CrashHandler::dumpNameFor(qint64 localSecs)
{
    char name[dumpNameLength + 1];
    formatDumpName(localSecs, name);
    return QByteArray(name, dumpNameLength);
}
