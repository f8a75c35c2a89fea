/*
 * Looks a field's bytes up among a few remembered ones and converts them only on a miss,
 * overwriting the slots in turn.
 */
#include "RecentTexts.h"

#include "CoreText.h"

#include <cstring>

QString RecentTexts::read(const char *field, int size)
{
    if (!field || size <= 0)
        return QString();
    return readBytes(field, int(qstrnlen(field, uint(size))));
}

QString RecentTexts::readBytes(const char *bytes, int count)
{
    for (const Entry &entry : m_entries) {
        // An unused slot also has size 0; its null text keeps it from matching an empty field.
        if (entry.bytes.size() == count && !entry.text.isNull()
            && std::memcmp(entry.bytes.constData(), bytes, size_t(count)) == 0)
            return entry.text;
    }
    Entry &entry = m_entries[m_next];
    m_next = (m_next + 1) % kEntries;
    entry.bytes = QByteArray(bytes, count);
    entry.text = readFieldBytes(bytes, count);
    return entry.text;
}
