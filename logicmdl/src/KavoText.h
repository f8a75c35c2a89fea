#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

// Fixed-size text fields of the module's records: NUL-terminated inside their
// field, written cut to the field's size minus one.
class KavoText
{
public:
    template <size_t N>
    static QByteArray read(const char (&field)[N]) { return read(field, N); }
    static QByteArray read(const char *field, size_t size);
    template <size_t N>
    static void write(char (&field)[N], const QByteArray &text) { write(field, N, text); }
    static void write(char *field, size_t size, const QByteArray &text);

    // Little-endian integers at a byte offset of a raw block.
    static int readInt(const void *block, size_t offset);
    static void writeInt(void *block, size_t offset, int value);

    static QByteArray timeText();   // "yyyy-MM-dd hh:mm:ss", local time, now
};
