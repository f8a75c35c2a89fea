/*
 * Gives the family conversions one way to read raw blocks and to settle who owns them. Claimed
 * counts are cut to the block's byte size. A block leaves its record freed, wiped and freed, or
 * moved into the notice's pData, and each way clears pBuffer so that the record no longer refers
 * to it.
 */
#include "NoticeConversion.h"

#include "CoreLog.h"
#include "DEVICENOTICE.h"
#include "KavoOwnership.h"
#include "Kavo_Proto_t.h"

#include <QDebug>

#include <cstring>
#include <limits>

namespace NoticeBlocks {

int intAt(const void *block, int byteOffset)
{
    // Copied out because the offset need not be aligned for an int. Nothing is checked here;
    // holdsIntAt tells beforehand whether the block reaches that far.
    int32_t value;
    std::memcpy(&value, static_cast<const char *>(block) + byteOffset, sizeof value);
    return value;
}

bool holdsIntAt(size_t blockBytes, int byteOffset)
{
    return size_t(byteOffset) + sizeof(int32_t) <= blockBytes;
}

void addOneAt(void *block, size_t blockBytes, size_t byteOffset)
{
    if (byteOffset + sizeof(int32_t) > blockBytes)
        return;
    int32_t value;
    char *p = static_cast<char *>(block) + byteOffset;
    std::memcpy(&value, p, sizeof value);
    // Raised as the module's unsigned counter would, without overflow.
    value = int32_t(uint32_t(value) + 1u);
    std::memcpy(p, &value, sizeof value);
}

int countWithin(int claimed, size_t blockBytes, size_t itemBytes, int code)
{
    // With 100 bytes and items of 16, 6 fit: a claim of 10 gives 6 and a warning, a claim of -1
    // gives 0. itemBytes must not be 0.
    const int fits = int(qMin<size_t>(blockBytes / itemBytes, size_t(std::numeric_limits<int>::max())));
    if (claimed <= fits)
        return qMax(claimed, 0);
    qCWarning(lcCore).noquote() << QStringLiteral("report %1: %2 items do not fit the block; %3 are read")
                                .arg(code).arg(claimed).arg(fits);
    return fits;
}

void *copyBlock(const void *src, size_t bytes)
{
    void *dst = AllocKavoBlock(bytes);
    if (dst && src)
        std::memcpy(dst, src, bytes);
    return dst;
}

void freeBuffer(Kavo_Proto_t &rec)
{
    FreeKavoBlock(rec.pBuffer);
    rec.pBuffer = nullptr;
}

void freeWiped(Kavo_Proto_t &rec, size_t blockBytes)
{
    FreeKavoReceivedBlock(rec.nCode, rec.nArg2, rec.pBuffer, blockBytes);
    rec.pBuffer = nullptr;
}

void handOn(Kavo_Proto_t &rec, DEVICENOTICE &n)
{
    // Ownership moves with the pointer; left in the record as well, the block would have two
    // owners.
    n.pData = rec.pBuffer;
    rec.pBuffer = nullptr;
}

void handOnWhole(Kavo_Proto_t &rec, DEVICENOTICE &n, size_t blockBytes, size_t needed)
{
    // A null block is not an error: it passes on to handOn and pData becomes null.
    if (rec.pBuffer && blockBytes < needed) {
        qCWarning(lcCore).noquote() << QStringLiteral("reply %1: a block of %2 bytes is shorter than %3; dropped")
                                    .arg(rec.nCode).arg(blockBytes).arg(needed);
        freeWiped(rec, blockBytes);
        return;
    }
    handOn(rec, n);
}

QString number(int value)
{
    return QStringLiteral("%1").arg(value, 0);
}

} // namespace NoticeBlocks
