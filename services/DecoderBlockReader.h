#pragma once

#include <QString>
#include <QTextCodec>

#include <cstdint>
#include <cstring>

// Reads the fields of a decoder's answer block in place, at any alignment.
class DecoderBlockReader
{
protected:
    explicit DecoderBlockReader(const char *block) : m_block(block) {}

    // A count read from the block, kept within 0 and the block's room.
    static int bounded(int n, int max) { return n < 0 ? 0 : (n > max ? max : n); }
    int readInt(int offset) const
    {
        int32_t v = 0;
        std::memcpy(&v, m_block + offset, sizeof v);
        return v;
    }
    // A NUL-terminated text of at most size bytes: Latin-1, or in the
    // locale's encoding where the decoder keeps names an operator typed.
    QString text(int offset, int size, bool local = false) const
    {
        const char *p = m_block + offset;
        const int len = int(qstrnlen(p, uint(size)));
        return local ? QTextCodec::codecForLocale()->toUnicode(p, len) : QString::fromLatin1(p, len);
    }

    const char *m_block;
};
