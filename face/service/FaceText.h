#pragma once

// Reading and writing the text fields of the logic module's face records:
// names, ID texts, addresses and remarks are GBK; library, person and face
// ids are written in the local 8-bit encoding and read as UTF-8. A field
// that is full without a NUL is read to its end and no further.

#include <QByteArray>
#include <QString>

#include <cstdint>

struct KORNET_FACE_IMAGE;

namespace FaceText {

QString gbk(const char *field, int size);
template <int N>
QString gbk(const char (&field)[N])
{
    return gbk(field, N);
}

// Clears the field, then writes the text cut to size - 1 bytes.
void setGbk(char *field, int size, const QString &text);
template <int N>
void setGbk(char (&field)[N], const QString &text)
{
    setGbk(field, N, text);
}

QString id(const char *field, int size);
template <int N>
QString id(const char (&field)[N])
{
    return id(field, N);
}

void setId(char *field, int size, const QString &text);
template <int N>
void setId(char (&field)[N], const QString &text)
{
    setId(field, N, text);
}

// A path in GBK, as the module takes file and folder paths. False when a
// character of it has no GBK form: the module would get "?" in its place and
// use another file than the one chosen.
bool gbkPath(const QString &path, QByteArray *bytes);

// "%1-%2-%3 %4:%5:%6" of year, month, day, hour, minute, second: the year
// with four digits, the others with two, zero-filled. The separators are
// those of the pattern given ("-", " ", ":" in the default).
QString timeText(const int32_t (&t)[6], const QString &pattern = QStringLiteral("%1-%2-%3 %4:%5:%6"));

// A free face slot has an empty face id.
bool isFreeSlot(const KORNET_FACE_IMAGE &face);

// Sex code (1 male, 2 female) as the pages show it; empty otherwise.
QString sexText(int sex);

} // namespace FaceText
