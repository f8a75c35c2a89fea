/*
 * Holds both ends of the exchange between the client and the rebuild program. The client sends
 * encode()'s bytes, decode() restores the task, and run() sets the limits, unpacks the archive and
 * builds the stores one by one. What progressLine() and refusalLine() write, readLine() parses.
 */
#include "ConfigRebuildTask.h"

#include "ConfigArchive.h"
#include "ConfigStoreRebuild.h"

#include <QDataStream>
#include <QDir>
#include <QIODevice>

#include <sqlite3.h>

namespace {

constexpr quint32 kTaskMagic = 0x54525431;
// Unpacking takes most of the time; building the stores the rest.
constexpr int kUnpackShare = 70;
const char kProgress[] = "progress ";
const char kRefused[] = "refused ";
constexpr int kRefusalChars = 300;

// One short line of printable characters.
QString printable(const QString &why)
{
    QString text = why.left(kRefusalChars);
    // A line end inside the text would break the message in two for the reader, so it becomes a
    // blank as well.
    for (QChar &c : text) {
        if (!c.isPrint())
            c = QLatin1Char(' ');
    }
    return text;
}

// Far more than the eight types an archive can hold.
constexpr qint32 kMostStores = 64;

} // namespace

QByteArray ConfigRebuildTask::encode() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The stream carries no field names: version, field order and the fixed qint32 widths must
    // match decode() exactly.
    out.setVersion(QDataStream::Qt_5_15);
    out << kTaskMagic << archive << qint32(types) << unpackDir << builtDir << sizeLimit << room << memory
        << qint32(stores.size());
    for (const Store &store : stores)
        out << qint32(store.bit) << store.file << store.schema << store.tables;
    return bytes;
}

bool ConfigRebuildTask::decode(const QByteArray &bytes, ConfigRebuildTask *task)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_15);
    quint32 magic = 0;
    qint32 types = 0;
    // Filled aside and copied at the very end, so that the caller's task is untouched when the
    // bytes are refused.
    ConfigRebuildTask read;
    in >> magic;
    if (magic != kTaskMagic)
        return false;
    qint32 count = 0;
    in >> read.archive >> types >> read.unpackDir >> read.builtDir >> read.sizeLimit >> read.room >> read.memory
        >> count;
    if (count < 0 || count > kMostStores)
        return false;
    for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        Store store;
        qint32 bit = 0;
        in >> bit >> store.file >> store.schema >> store.tables;
        store.bit = bit;
        read.stores << store;
    }
    // Bytes left over after the last store refuse the task just as missing ones do.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return false;
    read.types = types;
    *task = read;
    return true;
}

bool ConfigRebuildTask::run(QString *error, const std::function<void(int percent)> &progress) const
{
    // For a memory of 1 GiB the limit is 768 MiB; a memory of 0 sets none.
    if (memory > 0)
        sqlite3_hard_heap_limit64(memory / 4 * 3);
    ConfigArchive::setSizeLimit(sizeLimit);
    const qint64 free = room;
    // Answers every path with the free space the client passed in the task, not with a measurement
    // of its own.
    ConfigArchive::setFreeSpace([free](const QString &) { return free; });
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
        if (!ConfigStoreRebuild::rebuild(QDir(unpackDir).filePath(store.file), store.schema, store.tables,
                                         QDir(builtDir).filePath(store.file), error))
            return false;
        // Integer shares: four stores tell 77, 85, 92 and 100. The closing tell(100) is then
        // dropped as a repeat and counts only when there are no stores.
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
    return kRefused + printable(why).toUtf8() + '\n';
}

bool ConfigRebuildTask::readLine(const QByteArray &line, int *percent, QString *refusal)
{
    if (line.startsWith(kProgress)) {
        // sizeof counts the terminating null, hence the minus one: "progress 42" is cut after 9
        // characters and leaves "42".
        const QByteArray digits = line.mid(int(sizeof kProgress) - 1);
        bool ok = false;
        const int value = digits.toInt(&ok);
        // The length check also refuses padded numbers such as 0042, which toInt() would accept.
        if (!ok || digits.size() > 3 || value < 0 || value > 100)
            return false;
        *percent = value;
        return true;
    }
    if (line.startsWith(kRefused)) {
        *refusal = printable(QString::fromUtf8(line.mid(int(sizeof kRefused) - 1)));
        return true;
    }
    return false;
}
