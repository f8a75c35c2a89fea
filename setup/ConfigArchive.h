#pragma once

#include <QString>
#include <QStringList>

// The configuration archive ".cfg": a zip holding the 8-byte header "config"
// (magic and type flags, big-endian) and one SQLite store file per type.
// Reading trusts nothing in the file: only the expected entry names are
// taken, each store is checked before it may replace a live one.
class ConfigArchive
{
public:
    static constexpr quint32 kMagic = 0xE1E2E3E5;
    static constexpr quint32 kOldMagic = 0xE1E2E3E4;
    static constexpr int kTypeCount = 8;

    struct Type
    {
        int bit;
        const char *box;   // the check box text
        const char *file;  // the store file, or null ("groups" lives in the device store)
    };
    static const Type &type(int index);
    static int allTypes() { return 0xff; }

    enum class Header { Ok, NotAnArchive, Missing, OldVersion, Invalid };
    // The header of an archive and its flags (only bits 0 to 7 are valid).
    static Header readHeader(const QString &archive, int *flags);

    // Snapshots the stores of the flagged types in storeDir while they stay
    // open, and packs them with the header into archive.
    static bool write(const QString &archive, int flags, const QString &storeDir, QString *error);

    // Unpacks the store files of the wanted types into dir. Refuses the whole
    // archive on a header that does not flag them, a missing file, an entry
    // whose name is a path or a link, a repeated name, or an entry larger
    // than the size limit.
    static bool extract(const QString &archive, int wanted, const QString &dir, QString *error);

    // Opens the file read-only: it must pass SQLite's integrity check and
    // hold the tables its type is known by.
    static bool verifyStore(const QString &file, int bit, QString *error);

    // Puts every source in place of its target: all are copied next to
    // their targets first, then renamed over them. A failed copy leaves
    // every target as it was.
    static bool swapIn(const QStringList &sources, const QStringList &targets, QString *error);

    // The largest store an archive may unpack (tests lower it).
    static qint64 sizeLimit();
    static void setSizeLimit(qint64 bytes);
};
