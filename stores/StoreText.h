#pragma once

#include "CoreText.h"

#include <QString>
#include <QTextCodec>

#include <cstring>

// The stores keep texts as UTF-8 in fixed-size NUL-terminated fields.

// Clears the field and writes text into it, cut on a character boundary so
// that the closing NUL still fits.
template <int N>
void setStoreText(char (&field)[N], const QString &text)
{
    static QTextCodec *const utf8 = QTextCodec::codecForName("UTF-8");
    std::memset(field, 0, N);
    const QByteArray bytes = encodeCut(text, utf8, N - 1);
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

template <int N>
QString storeText(const char (&field)[N])
{
    return readFieldText(field, N);
}

// Bounded copy between fields: at most size - 1 bytes, never ending inside a
// UTF-8 sequence, the rest of the target cleared.
inline void copyStoreText(char *target, const char *source, int size)
{
    int len = int(qstrnlen(source, uint(size)));
    if (len > size - 1) {
        len = size - 1;
        while (len > 0 && (static_cast<unsigned char>(source[len]) & 0xC0) == 0x80)
            --len;
    }
    std::memmove(target, source, size_t(len));
    std::memset(target + len, 0, size_t(size - len));
}

template <int N>
void copyStoreText(char (&target)[N], const char (&source)[N])
{
    copyStoreText(target, source, N);
}
