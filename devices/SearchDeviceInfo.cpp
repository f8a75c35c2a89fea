/*
 * Turns the raw bytes of a network search into typed records and gives their addresses a numeric
 * order. decodeBlock() cuts the block into pieces of fixed size and hands each to decode(), which
 * reads the fields at fixed offsets and refuses a record with an unusable port or address. Refused
 * records are left out, so the result may be shorter than the claimed count.
 */
#include "SearchDeviceInfo.h"

#include "DeviceModels.h"

#include <QHostAddress>
#include <QTextCodec>

#include <cstring>

namespace {

constexpr int kAddressOffset = 4;
constexpr int kAddressSize = 128;
constexpr int kPortOffset = 132;
constexpr int kModelOffset = 520;
constexpr int kModelSize = 32;
constexpr int kReverseOffset = 552;
constexpr int kSerialOffset = 556;
constexpr int kSerialSize = 64;

int intAt(const QByteArray &record, int offset)
{
    int32_t value = 0;
    // Copied rather than read through a cast pointer, since the field may not be aligned for an
    // int. The bytes are taken in the machine's own order.
    std::memcpy(&value, record.constData() + offset, sizeof value);
    return value;
}

// Up to the first NUL, never past the field.
QString textAt(const QByteArray &record, int offset, int size)
{
    const char *field = record.constData() + offset;
    const int length = int(qstrnlen(field, uint(size)));
    return QTextCodec::codecForLocale()->toUnicode(field, length);
}

} // namespace

bool SearchDeviceInfo::decode(const QByteArray &record, SearchDeviceInfo *out)
{
    // The reads below do no range check of their own and rely on this one: the last field ends at
    // 556 + 64 = 620.
    if (record.size() != kRecordSize)
        return false;
    SearchDeviceInfo info;
    info.raw = record;
    info.manufacturer = intAt(record, 0);
    info.ip = textAt(record, kAddressOffset, kAddressSize).trimmed();
    info.port = intAt(record, kPortOffset);
    info.model = textAt(record, kModelOffset, kModelSize);
    info.reverseRegistration = intAt(record, kReverseOffset);
    info.serial = textAt(record, kSerialOffset, kSerialSize);
    // out is written only after both checks, so a refused record leaves the caller's object as it
    // was.
    if (info.port < 1 || info.port > 65535)
        return false;
    if (info.ip.isEmpty() || QHostAddress(info.ip).isNull())
        return false;
    *out = info;
    return true;
}

QList<SearchDeviceInfo> SearchDeviceInfo::decodeBlock(const void *block, qint64 byteCount, int count)
{
    QList<SearchDeviceInfo> found;
    if (!block || byteCount <= 0 || count <= 0)
        return found;
    // The smaller of claim and content wins: 1500 bytes with a count of 5 give 2 records, and the
    // last 260 bytes are not read.
    const qint64 whole = qMin<qint64>(count, byteCount / kRecordSize);
    const char *bytes = static_cast<const char *>(block);
    for (qint64 i = 0; i < whole; ++i) {
        SearchDeviceInfo info;
        if (decode(QByteArray(bytes + i * kRecordSize, kRecordSize), &info))
            found << info;
    }
    return found;
}

int SearchDeviceInfo::deviceKind() const
{
    const QString upper = model.toUpper();
    // Tested before the face word, so a model that holds both counts as 2.
    if (upper.contains(DeviceModels::kNvd))
        return 2;
    if (upper.contains(DeviceModels::kFaceWord))
        return 3;
    return 1;
}

bool SearchDeviceInfo::addressLess(const QString &a, const QString &b)
{
    return addressPartsLess(addressParts(a), addressParts(b));
}

QVector<int> SearchDeviceInfo::addressParts(const QString &address)
{
    QVector<int> parts;
    for (const QStringRef &part : address.splitRef(QLatin1Char('.')))
        parts.append(part.toInt());
    return parts;
}

bool SearchDeviceInfo::addressPartsLess(const QVector<int> &a, const QVector<int> &b)
{
    const int common = qMin(a.size(), b.size());
    for (int i = 0; i < common; ++i) {
        // The first differing part decides, as a number: a last part of 9 comes before 10, which
        // text order would reverse.
        if (a[i] != b[i])
            return a[i] < b[i];
    }
    return false;
}
