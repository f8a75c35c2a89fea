/*
 * Converts between QString and fixed-size 8-bit fields. Both field writers cut through encodeCut,
 * which shortens only at character boundaries, and keep one byte back for the NUL; readFieldText
 * finds where a field ends and leaves the decoding to readFieldBytes. A separate helper elides
 * text for display.
 */
#include "CoreText.h"

#include <QFontMetrics>
#include <QTextCodec>

#include <cstring>

QString gbkToQString(const char *text)
{
    QTextCodec *codec = QTextCodec::codecForName("GBK");
    if (!text)
        return QString();
    return codec ? codec->toUnicode(text) : QString::fromLocal8Bit(text);
}

QByteArray encodeCut(const QString &text, QTextCodec *codec, int maxBytes)
{
    if (!codec)
        codec = QTextCodec::codecForLocale();
    QByteArray all = codec->fromUnicode(text);
    if (all.size() <= maxBytes)
        return all;
    // Grow the prefix one character (code point) at a time so that no
    // multi-byte sequence is ever split.
    QByteArray out;
    for (int i = 0; i < text.size();) {
        // A surrogate pair is taken as one character. A two-byte piece with one byte of room left
        // ends the loop, so the result can be shorter than maxBytes.
        const int len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QByteArray piece = codec->fromUnicode(text.mid(i, len));
        if (out.size() + piece.size() > maxBytes)
            break;
        out += piece;
        i += len;
    }
    return out;
}

void qStringToGbk(const QString &text, char *dest, int size)
{
    if (!dest || size <= 0)
        return;
    const QByteArray bytes = encodeCut(text, QTextCodec::codecForName("GBK"), size - 1);
    std::memcpy(dest, bytes.constData(), size_t(bytes.size()));
    dest[bytes.size()] = '\0';
}

QString readFieldBytes(const char *bytes, int count)
{
    if (!bytes)
        return QString();
    if (count <= 0)
        return QString(QLatin1String(""));
    return QString::fromUtf8(bytes, count);
}

QString readFieldText(const char *field, int size)
{
    if (!field || size <= 0)
        return QString();
    // The search stops at size, so a field filled to its last byte needs no NUL.
    return readFieldBytes(field, int(qstrnlen(field, uint(size))));
}

void writeFieldText(char *field, int size, const QString &text)
{
    if (!field || size <= 0)
        return;
    const QByteArray bytes = encodeCut(text, QTextCodec::codecForLocale(), size - 1);
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
    field[bytes.size()] = '\0';
}

QString elideTextToWidth(const QFont &font, const QString &text, int width)
{
    QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) < width)
        return text;
    // A text exactly as wide as the room is elided too; Qt keeps it whole.
    const QString elided = metrics.elidedText(text, Qt::ElideRight, width);
    // One pixel less forces the cut: a text 100 pixels wide in a width of 100 is elided to 99.
    return elided == text ? metrics.elidedText(text, Qt::ElideRight, width - 1) : elided;
}
