/*
 * Creates the file empty if it is missing, then lets only its owner read and write.
 */
#include "SecureFile.h"

#include <QFile>

bool ensureOwnerOnlyFile(const QString &path)
{
    QFile file(path);
    if (!file.exists()) {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
        file.close();
    }
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
