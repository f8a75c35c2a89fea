#pragma once

#include <QCoreApplication>
#include <QString>

class QLineEdit;

// The characters that user and role names may not hold. Passwords are not
// checked: they are hashed and bound, never pasted into anything.
class NameCharacters
{
    Q_DECLARE_TR_FUNCTIONS(NameCharacters)
public:
    static bool hasForbidden(const QString &text);
    // What a name may hold, naming the characters it may not.
    static QString rule();
    // Tells the refusal beside the field, under it, without taking the focus
    // from it: the keys typed next still go to the field.
    static void tellRefused(QLineEdit *field, const QString &refusal);
};
