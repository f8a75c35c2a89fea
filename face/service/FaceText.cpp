/*
 * Converts between fixed-size char fields and QString, without any shared state. Readers stop at
 * the first NUL or at the field's size. Writers zero the whole field first, so no tail of an
 * older, longer text stays behind the new one.
 */
#include "FaceText.h"

#include "CoreText.h"
#include "KORNET_FACE_RESULT.h"

#include <QCoreApplication>
#include <QTextCodec>

#include <cstring>

namespace FaceText {

bool gbkPath(const QString &path, QByteArray *bytes)
{
    QTextCodec *codec = QTextCodec::codecForName("GBK");
    if (!codec)
        return false;
    const QByteArray encoded = codec->fromUnicode(path);
    // fromUnicode substitutes what GBK lacks instead of failing, so only the round trip reveals a
    // loss; *bytes is then left untouched.
    if (codec->toUnicode(encoded) != path)
        return false;
    if (bytes)
        *bytes = encoded;
    return true;
}

QString gbk(const char *field, int size)
{
    if (!field || size <= 0)
        return QString();
    const int length = int(qstrnlen(field, uint(size)));
    QTextCodec *codec = QTextCodec::codecForName("GBK");
    // Without a GBK codec this falls back to the local encoding, whereas gbkPath refuses.
    return codec ? codec->toUnicode(field, length) : QString::fromLocal8Bit(field, length);
}

void setGbk(char *field, int size, const QString &text)
{
    if (!field || size <= 0)
        return;
    std::memset(field, 0, size_t(size));
    qStringToGbk(text, field, size);
}

QString id(const char *field, int size)
{
    return readFieldText(field, size);
}

void setId(char *field, int size, const QString &text)
{
    if (!field || size <= 0)
        return;
    std::memset(field, 0, size_t(size));
    writeFieldText(field, size, text);
}

QString timeText(const int32_t (&t)[6], const QString &pattern)
{
    // Each arg() fills the lowest marker left, so the calls must follow the order of t: {2024, 3,
    // 5, 7, 8, 9} gives "2024-03-05 07:08:09".
    return pattern.arg(t[0], 4, 10, QLatin1Char('0'))
        .arg(t[1], 2, 10, QLatin1Char('0'))
        .arg(t[2], 2, 10, QLatin1Char('0'))
        .arg(t[3], 2, 10, QLatin1Char('0'))
        .arg(t[4], 2, 10, QLatin1Char('0'))
        .arg(t[5], 2, 10, QLatin1Char('0'));
}

bool isFreeSlot(const KORNET_FACE_IMAGE &face)
{
    return face.szFaceId[0] == '\0';
}

QString sexText(int sex)
{
    if (sex == 1)
        return QCoreApplication::translate("FaceText", "Male");
    if (sex == 2)
        return QCoreApplication::translate("FaceText", "Female");
    return QString();
}

} // namespace FaceText
