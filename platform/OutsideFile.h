#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// A file from outside (picked by an operator, or written from a device's
// bytes), read without trusting its path twice: it is opened once, without
// following a last link and without blocking, and judged on the opened
// descriptor, so that a FIFO, a device or a link swapped in after a check is
// never waited on or followed.
enum class OutsideFileRead { Ok, NotAFile, TooLarge };

// Opens the file at path into file when it is a regular file of at most
// maxBytes, with its size as judged in size. NotAFile also when it cannot be
// opened.
OutsideFileRead openOutsideFile(const QString &path, qint64 maxBytes, QFile *file, qint64 *size);

// Reads such a file into bytes: its size as judged, never more (a file that
// grows meanwhile is read as it was). Bytes is empty unless Ok.
OutsideFileRead readOutsideFile(const QString &path, qint64 maxBytes, QByteArray *bytes);
// The same from a file openOutsideFile opened and judged at size, from its
// start.
OutsideFileRead readOutsideFile(QFile *file, qint64 size, QByteArray *bytes);
