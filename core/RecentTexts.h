#pragma once

#include <QByteArray>
#include <QString>

// The texts of the received fields read lately. A burst of alarms comes from a
// few devices within a few seconds: their notices share one string per
// device id and per time instead of making one per alarm. For one thread at a
// time; the strings it gives may travel anywhere.
class RecentTexts
{
public:
    // What readFieldText(field, size) gives.
    QString read(const char *field, int size);
    // The text of exactly count bytes of UTF-8 (a field's bytes up to its NUL).
    QString readBytes(const char *bytes, int count);
    template <int N>
    QString read(const char (&field)[N])
    {
        return read(field, N);
    }

private:
    struct Entry
    {
        QByteArray bytes;
        QString text;
    };
    static constexpr int kEntries = 8;
    Entry m_entries[kEntries];
    int m_next = 0;
};
