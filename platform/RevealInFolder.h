#pragma once

#include <QString>
#include <QStringList>

// Shows the operator where a file lies: the desktop's file manager opens the
// folder that holds it. Only a path whose folder is, after canonicalising,
// one of allowedFolders or lies below one is shown; anything else is refused
// and false returned. The file itself need not exist yet. No shell and no
// command text is involved.
bool revealInFolder(const QString &path, const QStringList &allowedFolders);
