/*
 * Turns passwords into salted strings that describe themselves, and checks typed passwords against
 * them. Hashing writes a marker, the salt and, for PBKDF2, the count into the text; parse() reads
 * them back, and every check goes by the form it reports. A value that parse() does not accept is
 * compared as plain text. The one piece of shared state is the atomic default count, which affects
 * new hashes only.
 */
#include "PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

#include <atomic>

namespace {

const QString kPbkdf2Marker = QStringLiteral("pb2");
const QString kSha256Marker = QStringLiteral("s2");
// 12 and 24 bytes give 16 and 32 base64 characters without padding. With a seven-digit count the
// text is 5 + 7 + 1 + 16 + 1 + 32 = 62 characters, within the limit of 63 in parse(); a longer
// salt or key would break it.
constexpr int kSaltBytes = 12;
constexpr int kKeyBytes = 24;
constexpr int kLegacySaltBytes = 9;
constexpr int kMinSaltBytes = 8;
// A stored value is read from a local file; a huge count must not hang a login.
constexpr int kMaxIterations = 5000000;

std::atomic<int> g_defaultIterations{PasswordHash::kIterations};

const QByteArray::Base64Options kBase64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // system() draws from the operating system's generator; bounded(256) yields 0 to 255, one full
    // byte.
    for (int i = 0; i < size; ++i)
        bytes[i] = char(QRandomGenerator::system()->bounded(256));
    return bytes;
}

bool decode(const QString &text, QByteArray &out)
{
    if (text.isEmpty())
        return false;
    auto result = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return false;
    // out is written only after the whole text has decoded.
    out = *result;
    return true;
}

bool constantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    // Differences are gathered without leaving the loop, so the time does not tell where the first
    // one lies.
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

QByteArray pbkdf2(const QString &plain, const QByteArray &salt, int iterations, int keyBytes)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, plain.toUtf8(), salt,
                                              iterations, quint64(keyBytes));
}

QByteArray sha256(const QByteArray &salt, const QString &plain)
{
    return QCryptographicHash::hash(salt + plain.toUtf8(), QCryptographicHash::Sha256);
}

struct Parsed
{
    enum Form { None, Pbkdf2, Sha256 } form = None;
    int iterations = 0;
    QByteArray salt;
    QByteArray digest;
};

// The form is set last, after all checks. On a failed check salt or digest may already be filled,
// so callers must look at form first.
Parsed parse(const QString &stored)
{
    Parsed parsed;
    if (!stored.startsWith(QLatin1Char('$')) || stored.size() > 63)
        return parsed;
    // The leading "$" yields an empty first part: "$pb2$100$salt$key" splits into five parts, with
    // the marker at index 1.
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() == 5 && parts.at(1) == kPbkdf2Marker) {
        bool ok = false;
        const int iterations = parts.at(2).toInt(&ok);
        // Comparing with the number written back refuses other spellings of a count, such as
        // "0100" or "+100".
        if (!ok || iterations < 1 || iterations > kMaxIterations || parts.at(2) != QString::number(iterations))
            return parsed;
        if (!decode(parts.at(3), parsed.salt) || !decode(parts.at(4), parsed.digest))
            return parsed;
        if (parsed.salt.size() < kMinSaltBytes || parsed.digest.size() < 16)
            return parsed;
        parsed.iterations = iterations;
        parsed.form = Parsed::Pbkdf2;
    } else if (parts.size() == 4 && parts.at(1) == kSha256Marker) {
        if (!decode(parts.at(2), parsed.salt) || !decode(parts.at(3), parsed.digest))
            return parsed;
        if (parsed.salt.size() < kMinSaltBytes || parsed.digest.size() != 32)
            return parsed;
        parsed.form = Parsed::Sha256;
    }
    return parsed;
}

} // namespace

QString PasswordHash::hash(const QString &plain)
{
    return hash(plain, g_defaultIterations.load());
}

QString PasswordHash::hash(const QString &plain, int iterations)
{
    // Keeps the count within what parse() accepts: 0 becomes 1, and 9000000 becomes 5000000.
    iterations = qBound(1, iterations, kMaxIterations);
    const QByteArray salt = randomBytes(kSaltBytes);
    const QByteArray key = pbkdf2(plain, salt, iterations, kKeyBytes);
    return QStringLiteral("$%1$%2$%3$%4")
        .arg(kPbkdf2Marker, QString::number(iterations), QString::fromLatin1(salt.toBase64(kBase64)),
             QString::fromLatin1(key.toBase64(kBase64)));
}

QString PasswordHash::legacyHash(const QString &plain)
{
    const QByteArray salt = randomBytes(kLegacySaltBytes);
    return QStringLiteral("$%1$%2$%3")
        .arg(kSha256Marker, QString::fromLatin1(salt.toBase64(kBase64)),
             QString::fromLatin1(sha256(salt, plain).toBase64(kBase64)));
}

bool PasswordHash::isHashed(const QString &stored)
{
    return parse(stored).form != Parsed::None;
}

bool PasswordHash::isCurrentForm(const QString &stored)
{
    return parse(stored).form == Parsed::Pbkdf2;
}

bool PasswordHash::verify(const QString &stored, const QString &typed)
{
    const Parsed parsed = parse(stored);
    switch (parsed.form) {
    case Parsed::Pbkdf2:
        // The key is derived at the stored digest's length, so digests of a length other than
        // kKeyBytes can be verified too.
        return constantTimeEquals(pbkdf2(typed, parsed.salt, parsed.iterations, parsed.digest.size()),
                                  parsed.digest);
    case Parsed::Sha256:
        return constantTimeEquals(sha256(parsed.salt, typed), parsed.digest);
    case Parsed::None:
        break;
    }
    // A plain value: compare digests so that the time does not depend on
    // where the texts differ.
    return constantTimeEquals(QCryptographicHash::hash(stored.toUtf8(), QCryptographicHash::Sha256),
                              QCryptographicHash::hash(typed.toUtf8(), QCryptographicHash::Sha256));
}

int PasswordHash::defaultIterations()
{
    return g_defaultIterations.load();
}

void PasswordHash::setDefaultIterations(int iterations)
{
    // Zero and negative counts restore kIterations; larger ones are capped at kMaxIterations.
    g_defaultIterations.store(iterations > 0 ? qMin(iterations, kMaxIterations) : kIterations);
}
