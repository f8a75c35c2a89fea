#pragma once

#include <QString>
#include <QStringList>

#include <functional>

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
    // The types in their order in the archive and on the dialog.
    enum TypeIndex { Devices, Groups, AlarmSub, EventPlan, TvWall, ViewPlan, AlarmEvent, User };
    // The bit of each type in the header's flags, which also names the
    // type's store wherever a store is asked for by type.
    enum TypeBit : int {
        DevicesBit = 0x01,
        GroupsBit = 0x02,
        AlarmSubBit = 0x04,
        EventPlanBit = 0x08,
        TvWallBit = 0x10,
        ViewPlanBit = 0x20,
        AlarmEventBit = 0x40,
        UserBit = 0x80,
    };

    struct Type
    {
        int bit;
        const char *box;   // the check box text
        const char *file;  // the store file, or null ("groups" lives in the device store)
        qint64 reach;      // the largest file a store of this kind grows to here
    };
    static const Type &type(int index);
    static int allTypes() { return 0xff; }

    enum class Header { Ok, NotAnArchive, Missing, OldVersion, Invalid };
    // The header of an archive and its flags (only bits 0 to 7 are valid).
    static Header readHeader(const QString &archive, int *flags);

    // progress gets a share done, 0 to 100, as it grows and between blocks;
    // when it answers false the work stops and fails.
    using Progress = std::function<bool(int percent)>;

    // Why a write failed, as the operator is told.
    enum class Failure {
        Other,
        Stopped,
        // The archive's name is a folder's.
        NotAFile,
        // The disk of the archive, or of the snapshots, has no room left.
        ArchiveDiskFull,
        SnapshotDiskFull,
    };

    // Snapshots the stores of the flagged types in storeDir while they stay
    // open, into the private folder staging (a path through its descriptor,
    // ImportFolder::heldPath), and packs them with the header into archive.
    // Every copy is readable by its owner only from its creation, and the
    // process's umask is left alone. The archive appears only whole: it is
    // packed into a part file beside it, whose name staging holds until the
    // part is gone (removeLeftoverPart); on a failure or a stop no file is
    // left beside it, and an archive of that name from before stays as it was.
    static bool write(const QString &archive, int flags, const QString &storeDir, const QString &staging,
                      QString *error, const Progress &progress = {}, Failure *failure = nullptr);
    // Removes the part file that the staging folder open as folder names,
    // left by a write that was killed: only a plain file of this user,
    // named as a part file is, no link followed.
    static void removeLeftoverPart(int folder);

    // Unpacks the store files of the wanted types into dir. Refuses the whole
    // archive on a header that does not flag them, a missing file, an entry
    // whose name is a path or a link, a repeated name, an entry larger than
    // a store of its type grows (or than the size limit), entries that do
    // not fit the free space of dir, or an entry longer than it declares.
    // progress gets the share unpacked (see Progress).
    static bool extract(const QString &archive, int wanted, const QString &dir, QString *error,
                        const Progress &progress = {});

    // The largest store an archive may unpack whatever its type (tests lower it).
    static qint64 sizeLimit();
    static void setSizeLimit(qint64 bytes);
    // The largest store of a type: what it grows to here, within the limit.
    static qint64 reach(int typeBit);
    // The free bytes of a folder (tests answer it).
    using FreeSpace = std::function<qint64(const QString &dir)>;
    static qint64 freeSpace(const QString &dir);
    static void setFreeSpace(FreeSpace probe);
};
