#pragma once

#include <QString>

// The checks on the users and roles an import would put in place, made on
// the rows as the client will read them (through the user store's own
// reading, as the login does): the role 1 keeps the right to manage users,
// and some user holding that right can log in (a name of its own, the first
// user of that name); a new user or role still gets an id the client reads.
class ImportedAccounts
{
public:
    // Empty when the built user store file passes, else what fails.
    static QString problem(const QString &file);
};
