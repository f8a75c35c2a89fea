#pragma once

#include <QString>
#include <QStringList>

// The files directly in folder (no links, no subfolders) whose base name
// begins with prefix and whose suffix fits kind (2: bmp, jpg, png; any other
// kind: dav), both compared without regard to case; absolute paths with
// native separators, in name order. A missing folder gives none.
QStringList listPrefixedFiles(const QString &folder, const QString &prefix, int kind);
