#pragma once

#include <QByteArray>
#include <QString>
#include <QTextCodec>

#include <cstdint>
#include <cstring>

// Reads the decoder's monitor-information answer (its outputs) in place.
// Counts are bounded by the room of the block.
class DecoderMonitorInfo
{
public:
    static constexpr int kSize = 205956;
    static constexpr int kEntriesAt = 4;
    static constexpr int kEntrySize = 1608;
    static constexpr int kMaxEntries = 128;

    explicit DecoderMonitorInfo(const char *block) : m_block(block) {}

    int count() const
    {
        const int n = readInt(0);
        return n < 0 ? 0 : (n > kMaxEntries ? kMaxEntries : n);
    }
    // 1 enabled, 2 disabled.
    int state(int i) const { return readInt(kEntriesAt + i * kEntrySize); }
    QString outputId(int i) const { return text(kEntriesAt + i * kEntrySize + 4, 48, false); }
    QString displayName(int i) const { return text(kEntriesAt + i * kEntrySize + 52, 64, true); }

private:
    int readInt(int offset) const
    {
        int32_t v = 0;
        std::memcpy(&v, m_block + offset, sizeof v);
        return v;
    }
    QString text(int offset, int size, bool local) const
    {
        const char *p = m_block + offset;
        const int len = int(qstrnlen(p, uint(size)));
        return local ? QTextCodec::codecForLocale()->toUnicode(p, len) : QString::fromLatin1(p, len);
    }

    const char *m_block;
};
