/*
 * Builds the whole series of answers to a record search at once. A base reply echoes the command's
 * fields and carries the result; each batch of segments is a copy of it with a count and a block
 * attached, and the bare base closes the series.
 */
#include "RecordSearchReplies.h"

#include "LogicMdlTestControl.h"
#include "RecordAttribute.h"
#include "RecordIndex.h"
#include "SimInstallation.h"

#include <cstring>

QList<Kavo_Proto_t> RecordSearchReplies::build(const Kavo_Proto_t &c, const SimInstallation &installation,
                                               const int *forcedResult, bool loseEnd)
{
    Kavo_Proto_t base;
    ClearKavoProto(base);
    base.nCode = c.nCode;
    base.nArg0 = c.nArg0;
    base.nArg7 = c.nArg7;
    base.nArg2 = c.nArg2;
    base.nArg4 = c.nArg4;
    base.nArg5 = c.nArg5;
    std::memcpy(base.szText1, c.szText1, sizeof base.szText1);

    const QString devId = QString::fromLocal8Bit(c.szText1, int(strnlen(c.szText1, sizeof c.szText1)));
    SimDevice device;
    int result = 0;
    if (!installation.loggedIn(devId, &device))
        result = LogicMdlTest::ErrNotLoggedIn;
    else if (c.nArg2 < 0 || c.nArg2 >= device.channels)
        result = LogicMdlTest::ErrBadChannel;
    // A forced result overrides both checks, so a forced 0 lets the search proceed even after one
    // of them failed.
    if (forcedResult)
        result = *forcedResult;
    base.nArg1 = result;

    QList<Kavo_Proto_t> replies;
    QList<RecordPlan::Span> found;
    // The times travel as 32-bit seconds; an unparsable time is all bits set.
    if (result == 0 && c.nArg4 != -1 && c.nArg5 != -1)
        found = RecordIndex::instance().segments(device, c.nArg2, qint64(uint32_t(c.nArg4)),
                                                 qint64(uint32_t(c.nArg5)));
    // With 35 segments the answers carry 16, 16 and 3, and nValue2 numbers them 1 to 35 across the
    // answers.
    for (int first = 0; first < found.size(); first += RecordIndex::kSegmentsPerAnswer) {
        const int count = qMin(RecordIndex::kSegmentsPerAnswer, found.size() - first);
        auto *block = static_cast<RecordAttribute *>(AllocKavoBlock(size_t(count) * sizeof(RecordAttribute)));
        // Without memory the batches stop here, but those already queued and the closing answer
        // still go out.
        if (!block)
            break;
        for (int i = 0; i < count; ++i) {
            RecordAttribute seg;
            seg.nValue0 = 1;
            seg.nValue1 = c.nArg2;
            seg.nValue2 = first + i + 1;
            seg.llStartTime = found[first + i].first;
            seg.llEndTime = found[first + i].second;
            seg.nLength = int32_t(sizeof(RecordAttribute));
            std::memcpy(block + i, &seg, sizeof seg);
        }
        Kavo_Proto_t r = base;
        r.nArg6 = count;
        r.pBuffer = block;
        replies << r;
    }
    // Only a successful search can lose its end; a failed one still sends its error. A successful
    // search without segments then gets no answer at all.
    if (!loseEnd || result != 0)
        replies << base;
    return replies;
}
