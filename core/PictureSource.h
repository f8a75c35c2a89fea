#pragma once

#include <QByteArray>

#include <vector>

class QIODevice;

// The bytes of a picture from outside, as its reader asks for them: held in
// memory (bytes a device sent, or a file read whole for a caller that keeps
// them or may send them on as they are), or read from a file's descriptor,
// opened and checked once, through a window (kWindowBytes unless the reader
// asks for less), so that a decode never holds a file whole. The
// file's size is the one judged when it was opened: a file that grows
// meanwhile is read as it was, one that shrinks ends where it ends.
class PictureSource
{
public:
    static constexpr qint64 kWindowBytes = 256 * 1024;
    // The window before the decode has reserved its memory: a header, and
    // the chunks before a PNG's rows, are read through this much.
    static constexpr qint64 kHeadWindowBytes = 4 * 1024;

    explicit PictureSource(const QByteArray &bytes);
    // The file, opened and judged at size by the caller, is read from where
    // the source is seeked to (its start at first), never past size, through
    // a window of at most windowBytes once widened.
    PictureSource(QIODevice *file, qint64 size, qint64 windowBytes = kWindowBytes);
    PictureSource(const PictureSource &) = delete;
    PictureSource &operator=(const PictureSource &) = delete;

    qint64 size() const { return m_size; }
    // The most of the picture's bytes the source holds at once: what a
    // decode reserves for them.
    qint64 heldBytes() const;
    // The decode has reserved heldBytes(): the window may grow to it.
    void widen() { m_capacity = m_mostWindow; }

    qint64 position() const { return m_position; }
    // False past the end.
    bool seek(qint64 position);
    // count bytes (at most the window's size) from the position, which
    // stays; nullptr when fewer are there.
    const uchar *peek(qint64 count);
    // Copies count bytes from the position to out and moves past them;
    // false, having moved nowhere, when fewer are there.
    bool read(void *out, qint64 count);
    // The bytes from the position on, as many as the window holds (all that
    // are left of bytes in memory), moving past them; nullptr, count 0, at
    // the end or where the file ends early. They stay valid until the
    // source is read again.
    const uchar *next(qint64 *count);

private:
    bool fill(qint64 count);

    QByteArray m_bytes;
    QIODevice *m_file = nullptr;
    qint64 m_size = 0;
    qint64 m_position = 0;
    // The file's bytes from m_windowAt on, m_windowBytes of them, in a
    // window of at most m_capacity.
    std::vector<uchar> m_window;
    qint64 m_capacity = kHeadWindowBytes;
    qint64 m_mostWindow = kWindowBytes;
    qint64 m_windowAt = 0;
    qint64 m_windowBytes = 0;
};
