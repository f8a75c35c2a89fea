#pragma once

#include <QByteArray>
#include <QString>

class QFont;
class QTextCodec;

// Text helpers for the fixed-size 8-bit fields exchanged with the logic module
// and the stores.

// The text decoded with the "GBK" codec.
QString gbkToQString(const char *text);
// The text encoded with "GBK" into dest: at most size - 1 bytes and a NUL,
// never cutting a character in two.
void qStringToGbk(const QString &text, char *dest, int size);

// Encodes text with codec and cuts the result to at most maxBytes bytes without
// splitting a character.
QByteArray encodeCut(const QString &text, QTextCodec *codec, int maxBytes);

// The text of exactly count bytes of UTF-8; null for a null bytes. An empty
// text is the shared empty one, which allocates nothing.
QString readFieldBytes(const char *bytes, int count);

// Reads a received text field as UTF-8 up to the first NUL, at most size bytes.
QString readFieldText(const char *field, int size);
template <int N>
QString readFieldText(const char (&field)[N])
{
    return readFieldText(field, N);
}

// Writes text in the local 8-bit code page into a cleared field, cut so that
// the closing NUL still fits.
void writeFieldText(char *field, int size, const QString &text);
template <int N>
void writeFieldText(char (&field)[N], const QString &text)
{
    writeFieldText(field, N, text);
}

// The text elided on the right to width pixels when it is that wide or wider.
QString elideTextToWidth(const QFont &font, const QString &text, int width);
