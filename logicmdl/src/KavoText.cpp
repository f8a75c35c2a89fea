/*
 * Reads and writes text fields and integers in raw record memory, staying inside the size given
 * for a text field, and formats the current time.
 */
#include "KavoText.h"

#include <QDateTime>

#include <cstring>

QByteArray KavoText::read(const char *field, size_t size)
{
    if (!field)
        return {};
    // The size bounds the scan, so a field filled to its last byte needs no terminator.
    size_t n = 0;
    while (n < size && field[n])
        ++n;
    return QByteArray(field, int(n));
}

void KavoText::write(char *field, size_t size, const QByteArray &text)
{
    if (!field || size == 0)
        return;
    std::memset(field, 0, size);
    const size_t n = qMin(size - 1, size_t(text.size()));
    std::memcpy(field, text.constData(), n);
}

int KavoText::readInt(const void *block, size_t offset)
{
    int32_t v = 0;
    // Copying bytewise allows offsets that are not aligned for an int.
    std::memcpy(&v, static_cast<const char *>(block) + offset, sizeof v);
    return v;
}

void KavoText::writeInt(void *block, size_t offset, int value)
{
    const int32_t v = value;
    std::memcpy(static_cast<char *>(block) + offset, &v, sizeof v);
}

QByteArray KavoText::timeText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
}
