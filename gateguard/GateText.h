#pragma once

#include <QByteArray>
#include <QString>

#include <cstring>

// The zero-terminated text fields of the terminal's person records: UTF-8,
// at most one byte less than the field.
namespace GateText {

QString fromField(const char *field, int size);
QString gbkFromField(const char *field, int size);
// At most size - 1 bytes, cut before a character that would not fit whole.
void toField(char *field, int size, const QString &text);

template <int N>
QString read(const char (&field)[N])
{
    return fromField(field, N);
}

template <int N>
QString readGbk(const char (&field)[N])
{
    return gbkFromField(field, N);
}

template <int N>
void write(char (&field)[N], const QString &text)
{
    toField(field, N, text);
}

} // namespace GateText
