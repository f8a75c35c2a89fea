/*
 * Turns a face comparison record into a notice: ids and scores come from the head of the record's
 * block, the feature from behind them. Counts named by the record are checked against the block's
 * size before anything is read. The notice gets copies, and the record's buffer is freed at the
 * end whatever was read.
 */
#include "VisitorMatchNotice.h"

#include "CoreLog.h"
#include "DEVICENOTICE.h"
#include "KavoOwnership.h"
#include "Kavo_Proto_t.h"

#include <QDebug>

#include <cstring>
#include <new>

namespace {
int intAt(const char *block, size_t offset)
{
    // Copied bytewise, since an offset into the block need not be aligned for an int.
    int32_t value;
    std::memcpy(&value, block + offset, sizeof value);
    return value;
}
}

void VisitorMatchNotice::convert(Kavo_Proto_t &rec, size_t blockBytes, DEVICENOTICE &n)
{
    n.nSubKind = rec.nCode;
    n.nWindow = rec.nArg4;
    n.nExtra60 = 0;
    const char *block = static_cast<const char *>(rec.pBuffer);
    if (!block)
        blockBytes = 0;

    const int claimed = KavoClampedCount(rec.nArg2, LM_VISITOR_MAX_CANDIDATES);
    // Only whole candidates count; a null block has room for none.
    const int fits = int(blockBytes / LM_VISITOR_CANDIDATE_SIZE);
    const int count = qMin(claimed, fits);
    if (count < rec.nArg2)
        qCWarning(lcCore).noquote() << QStringLiteral("face comparison: %1 candidates; %2 are read").arg(rec.nArg2).arg(count);
    if (count > 0) {
        n.pMatchIds = new (std::nothrow) int[size_t(count)];
        n.pMatchScores = new (std::nothrow) int[size_t(count)];
        if (n.pMatchIds && n.pMatchScores) {
            for (int i = 0; i < count; ++i) {
                n.pMatchIds[i] = intAt(block, size_t(i) * LM_VISITOR_CANDIDATE_SIZE);
                n.pMatchScores[i] = intAt(block, size_t(i) * LM_VISITOR_CANDIDATE_SIZE + 4);
            }
            // Set only once both arrays exist, so the count never promises entries that are not
            // there.
            n.nExtra60 = count;
        } else {
            delete[] n.pMatchIds;
            delete[] n.pMatchScores;
            n.pMatchIds = n.pMatchScores = nullptr;
        }
    }

    // The feature follows the candidates the record claims.
    const size_t featureAt = size_t(claimed) * LM_VISITOR_CANDIDATE_SIZE;
    if (rec.nArg3 > LM_FACE_FEATURE_MAX_UNITS)
        qCWarning(lcCore).noquote() << QStringLiteral("face comparison: a feature of %1 units is refused").arg(rec.nArg3);
    else if (rec.nArg3 > 0 && count == claimed && featureAt + size_t(rec.nArg3) * 4 <= blockBytes) {
        const size_t bytes = size_t(rec.nArg3) * 4;
        n.pData = AllocKavoBlock(bytes);
        if (n.pData) {
            std::memcpy(n.pData, block + featureAt, bytes);
            n.nCount = rec.nArg3;
        }
    }

    FreeKavoBlock(rec.pBuffer);
    // Cleared so that the freed block cannot be reached through the record again.
    rec.pBuffer = nullptr;
}
