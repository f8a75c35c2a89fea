#pragma once

#include <QDateTime>
#include <QString>

// When a file came into being: its birth time where the file system keeps
// one, else the time it was last modified. Invalid when the file cannot be
// examined. A symbolic link is judged itself, not followed.
QDateTime fileCreationTime(const QString &path);
