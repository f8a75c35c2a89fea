/*
 * Converts between fixed-size char fields and QString, reading at most size - 1 bytes and writing
 * text that ends in a zero byte.
 */
#include "GateText.h"

#include <QTextCodec>

namespace GateText {

QString fromField(const char *field, int size)
{
    return QString::fromUtf8(field, int(qstrnlen(field, uint(size - 1))));
}

QString gbkFromField(const char *field, int size)
{
    const QByteArray bytes(field, int(qstrnlen(field, uint(size - 1))));
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    return gbk ? gbk->toUnicode(bytes) : QString::fromLatin1(bytes);
}

void toField(char *field, int size, const QString &text)
{
    QByteArray utf8 = text.toUtf8();
    if (utf8.size() > size - 1) {
        // With size 8 and three 3-byte characters, cut goes from 7 back to 6 and two whole
        // characters remain.
        int cut = size - 1;
        // Continuation bytes are 10xxxxxx: step back to a character's start.
        while (cut > 0 && (uchar(utf8.at(cut)) & 0xC0) == 0x80)
            --cut;
        utf8.truncate(cut);
    }
    std::memset(field, 0, size_t(size));
    std::memcpy(field, utf8.constData(), size_t(utf8.size()));
}

} // namespace GateText
