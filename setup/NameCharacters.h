#pragma once

#include <QString>

// The characters that user and role names may not hold. Passwords are not
// checked: they are hashed and bound, never pasted into anything.
class NameCharacters
{
public:
    static bool hasForbidden(const QString &text);
};
