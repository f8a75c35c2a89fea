#pragma once

#include <QString>

// Stored forms of user passwords, each at most 63 characters:
//   "$pb2$<iterations>$<salt>$<key>"  PBKDF2-HMAC-SHA256, 12-byte salt, 24-byte key
//   "$s2$<salt>$<digest>"             older: SHA-256 of salt + UTF-8 password
// salt, key and digest in base64 without padding. Any other value is a plain
// password from an older file.
class PasswordHash
{
public:
    static constexpr int kIterations = 100000;

    // The current form of plain with a fresh random salt, at
    // defaultIterations() unless a count is given.
    static QString hash(const QString &plain);
    static QString hash(const QString &plain, int iterations);
    static bool isHashed(const QString &stored);
    static bool isCurrentForm(const QString &stored);
    // Compares in constant time.
    static bool verify(const QString &stored, const QString &typed);
    // The older single-digest form; only tests and old files make it.
    static QString legacyHash(const QString &plain);

    // The count hash() takes when given none: kIterations, unless a test
    // lowered it so that the users it stores cost little. A stored value
    // carries its own count, so verify() reads any of them. 0 restores
    // kIterations.
    static int defaultIterations();
    static void setDefaultIterations(int iterations);
};
