#pragma once

#include <QByteArray>
#include <QPair>
#include <QVector>

#include <cstddef>
#include <memory>

namespace LogicMdlTest {

// The bytes of a command's attachment as the module received it, kept as the
// runs that are not zero: the decoder blocks are mostly zero, and a scene
// plan is 15 MB, so the log keeps a few kilobytes of one instead of a copy.
struct LoggedBlock
{
    int size = 0;
    QVector<QPair<int, QByteArray>> runs;   // offset and bytes, ascending; zeros between
    qint64 storedBytes = 0;

    static std::shared_ptr<const LoggedBlock> capture(const void *data, size_t size);
    // Bytes [offset, offset + length) cut to the block; zeros outside the runs.
    QByteArray bytes(int offset, int length) const;
};

} // namespace LogicMdlTest
