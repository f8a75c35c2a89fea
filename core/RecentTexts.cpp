#include "RecentTexts.h"

#include "CoreText.h"

#include <cstring>

QString RecentTexts::read(const char *field, int size)
{
    if (!field || size <= 0)
        return QString();
    const int bytes = int(qstrnlen(field, uint(size)));
    for (const Entry &entry : m_entries) {
        if (entry.bytes.size() == bytes && !entry.text.isNull()
            && std::memcmp(entry.bytes.constData(), field, size_t(bytes)) == 0)
            return entry.text;
    }
    Entry &entry = m_entries[m_next];
    m_next = (m_next + 1) % kEntries;
    entry.bytes = QByteArray(field, bytes);
    entry.text = readFieldText(field, size);
    return entry.text;
}
