#pragma once

#include <QString>

// The checks on the users and roles an import would put in place, made on
// the rows as the client will read them (through the user store's own
// reading, as the login does): the role 1 keeps the right to manage users,
// and some user holding that right can log in (a name of its own, the first
// user of that name); every user and role has an id from 1 to 2^31-1 (the
// pages take an id below 1 for a record not stored yet, and the client reads
// no id past 32 bits). The rows are read one at a time; only the names seen
// so far are kept.
class ImportedAccounts
{
public:
    // Empty when the built user store file passes, else what fails.
    // manageRight: the right bit that manages users.
    static QString problem(const QString &file, int manageRight);
};
