/*
 * Serves a picture's bytes from one position, which seek, read and next move, out of either a byte
 * array or a file. For a file, peek and read call fill to slide a window along whenever the wanted
 * bytes lie outside it, and next goes through peek. The window starts small and may grow only
 * after widen(), so a decode reserves heldBytes() first. A pointer into the window is good only
 * until the next fill, which moves or replaces its bytes.
 */
#include "PictureSource.h"

#include <QIODevice>

#include <cstring>

PictureSource::PictureSource(const QByteArray &bytes)
    : m_bytes(bytes)
    , m_size(bytes.size())
{
}

PictureSource::PictureSource(QIODevice *file, qint64 size, qint64 windowBytes)
    : m_file(file)
    , m_size(qMax<qint64>(size, 0))
    , m_capacity(qMin(kHeadWindowBytes, windowBytes))
    , m_mostWindow(windowBytes)
{
}

qint64 PictureSource::heldBytes() const
{
    // The widest window counts even before widen(), since the reservation has to be made ahead of
    // it.
    return m_file ? m_mostWindow : m_size;
}

bool PictureSource::seek(qint64 position)
{
    if (position < 0 || position > m_size)
        return false;
    m_position = position;
    return true;
}

const uchar *PictureSource::peek(qint64 count)
{
    // Comparing with what is left, instead of adding count to the position, keeps a huge count
    // from overflowing.
    if (count < 0 || count > m_size - m_position)
        return nullptr;
    if (!m_file)
        return reinterpret_cast<const uchar *>(m_bytes.constData()) + m_position;
    if (m_position < m_windowAt || m_position + count > m_windowAt + m_windowBytes) {
        if (!fill(count))
            return nullptr;
    }
    return m_window.data() + (m_position - m_windowAt);
}

bool PictureSource::read(void *out, qint64 count)
{
    if (count < 0 || count > m_size - m_position)
        return false;
    if (!m_file) {
        std::memcpy(out, m_bytes.constData() + m_position, size_t(count));
        m_position += count;
        return true;
    }
    // Unlike peek, a read may be longer than the window: 10000 bytes through an empty window of
    // 4096 are copied as 4096, 4096 and 1808. When the file ends early the position goes back,
    // though out may already be partly written.
    const qint64 from = m_position;
    auto *to = static_cast<uchar *>(out);
    while (count > 0) {
        if (m_position < m_windowAt || m_position >= m_windowAt + m_windowBytes) {
            if (!fill(1)) {
                m_position = from;
                return false;
            }
        }
        const qint64 step = qMin(count, m_windowAt + m_windowBytes - m_position);
        std::memcpy(to, m_window.data() + (m_position - m_windowAt), size_t(step));
        to += step;
        m_position += step;
        count -= step;
    }
    return true;
}

const uchar *PictureSource::next(qint64 *count)
{
    const qint64 left = m_size - m_position;
    const qint64 wanted = m_file ? qMin(left, m_capacity) : left;
    const uchar *bytes = wanted > 0 ? peek(wanted) : nullptr;
    *count = bytes ? wanted : 0;
    m_position += *count;
    return bytes;
}

// The window moved to the position, the bytes it holds from there on kept,
// and filled from the file as far as it goes, at least count bytes.
bool PictureSource::fill(qint64 count)
{
    if (count > m_capacity)
        return false;
    if (qint64(m_window.size()) < m_capacity)
        m_window.resize(size_t(m_capacity));
    // With 4096 bytes held from 0 and the position at 4000, the last 96 move to the front and
    // reading goes on at file offset 4096.
    qint64 kept = 0;
    if (m_position >= m_windowAt && m_position < m_windowAt + m_windowBytes) {
        kept = m_windowAt + m_windowBytes - m_position;
        std::memmove(m_window.data(), m_window.data() + (m_position - m_windowAt), size_t(kept));
    }
    m_windowAt = m_position;
    m_windowBytes = kept;
    const qint64 wanted = qMin(m_capacity, m_size - m_windowAt);
    if (m_file->pos() != m_windowAt + m_windowBytes && !m_file->seek(m_windowAt + m_windowBytes))
        return false;
    while (m_windowBytes < wanted) {
        const qint64 got = m_file->read(reinterpret_cast<char *>(m_window.data()) + m_windowBytes,
                                        wanted - m_windowBytes);
        if (got <= 0)
            break;
        m_windowBytes += got;
    }
    return m_windowBytes >= count;
}
