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
    if (upper.contains(DeviceModels::kNvd))
        return 2;
    if (upper.contains(DeviceModels::kFaceWord))
        return 3;
    return 1;
}

bool SearchDeviceInfo::addressLess(const QString &a, const QString &b)
{
    const QStringList left = a.split(QLatin1Char('.'));
    const QStringList right = b.split(QLatin1Char('.'));
    const int common = qMin(left.size(), right.size());
    for (int i = 0; i < common; ++i) {
        const int l = left[i].toInt();
        const int r = right[i].toInt();
        if (l != r)
            return l < r;
    }
    return false;
}
