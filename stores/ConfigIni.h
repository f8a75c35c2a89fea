#pragma once

#include <QString>

// "config.ini" of the working folder, read afresh on every call so that what
// any other writer stored last is seen. The settings facade of the core and
// the stores' own clean-up read it through here.
class ConfigIni
{
public:
    // The file's absolute path; the file is created owner-only when missing.
    static QString path();
    // 0 when the key is missing or not a number.
    static int readInt(const QString &key);
    static QString readText(const QString &key);
};
