/*
 * Keeps a compact copy of a mostly zero memory block. Capture compares it chunk by chunk with
 * zeros and joins neighbouring non-zero chunks into runs; bytes rebuilds a requested range by
 * laying those runs over a zero-filled array.
 */
#include "LoggedBlock.h"

#include <climits>
#include <cstring>

namespace LogicMdlTest {

namespace {
constexpr size_t kChunk = 4096;
const char kZeros[kChunk] = {};
}

std::shared_ptr<const LoggedBlock> LoggedBlock::capture(const void *data, size_t size)
{
    auto block = std::make_shared<LoggedBlock>();
    // Null, empty or oversized input gives a block of size 0; offsets and sizes are kept as int.
    if (!data || size == 0 || size > size_t(INT_MAX))
        return block;
    block->size = int(size);
    const char *bytes = static_cast<const char *>(data);
    size_t runStart = 0;
    bool inRun = false;
    auto closeRun = [&](size_t end) {
        block->runs.append(qMakePair(int(runStart), QByteArray(bytes + runStart, int(end - runStart))));
        block->storedBytes += qint64(end - runStart);
        inRun = false;
    };
    // Of 10000 bytes with only byte 5000 set, the middle chunk is kept: one run at 4096 with 4096
    // bytes.
    for (size_t at = 0; at < size; at += kChunk) {
        const size_t n = qMin(kChunk, size - at);
        const bool zero = std::memcmp(bytes + at, kZeros, n) == 0;
        if (!zero && !inRun) {
            runStart = at;
            inRun = true;
        } else if (zero && inRun) {
            closeRun(at);
        }
    }
    if (inRun)
        closeRun(size);
    return block;
}

QByteArray LoggedBlock::bytes(int offset, int length) const
{
    const int from = qBound(0, offset, size);
    // The sum is taken in 64 bits so that a large length can't overflow. Offset 10 with length 100
    // in a block of 50 gives bytes 10 to 49.
    const int to = int(qBound<qint64>(from, qint64(offset) + qMax(0, length), size));
    QByteArray out(to - from, '\0');
    for (const auto &run : runs) {
        const int runEnd = run.first + run.second.size();
        const int a = qMax(from, run.first);
        const int b = qMin(to, runEnd);
        if (a < b)
            std::memcpy(out.data() + (a - from), run.second.constData() + (a - run.first), size_t(b - a));
    }
    return out;
}

} // namespace LogicMdlTest
